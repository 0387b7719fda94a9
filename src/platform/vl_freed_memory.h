#pragma once

// Sets how the C library keeps freed memory; once, at the start of the process, before the
// company's lists pass through it. See the definition for why.
void vlKeepFreedMemoryReturnable();
