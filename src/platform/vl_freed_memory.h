#pragma once

// Sets how the C library keeps freed memory; once, at the start of the process, before the
// company's lists pass through it. See the definition for why.
void vlKeepFreedMemoryReturnable();

// Starts the thread that hands freed memory back to the system, from the window's thread so that
// it runs at the window's priority. See vlTrimFreedMemory.
void vlStartMemoryTrimmer();

// Hands the memory freed so far back to the system, on the trimming thread.
void vlTrimFreedMemory();

// Whether a trim is under way or waiting for its thread.
bool vlTrimming();
