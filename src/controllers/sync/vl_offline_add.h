#pragma once

// When an add in offline mode ends for its caller: once the record is in the box, its first
// sending started (Kept), or once that first sending has ended too (Sent: an import, which reports
// its rows together, so a refusal reaches it).
enum class VLOfflineAdd { Kept, Sent };
