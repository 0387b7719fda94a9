#pragma once

class QThreadPool;

// The threads that work split into many slices at once runs on (a box read decoded on every
// core, a box filled). Not Qt's global pool: Qt splits large fills and picture scaling over that
// pool's threads while the window's thread waits for them, so slices queued there would hold up
// a paint for as long as they run.
QThreadPool &vlSlicePool();
