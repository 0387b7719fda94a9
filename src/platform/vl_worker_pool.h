#pragma once

class QThreadPool;

// The threads the application's own long tasks run on (a list decoded, a sync planned, memory let
// go of, a file sent), below the window's thread in priority. Not Qt's global pool: Qt splits
// large fills and picture scaling over that pool's threads while the window's thread waits for
// them, so a long task queued there holds up a paint for as long as it runs. Short tasks the
// window waits for (a picture decoded, an animation's frame drawn) stay on Qt's pool.
QThreadPool &vlWorkerPool();

// Puts the calling thread below the window's thread in priority: a thread that decodes a
// company's list must leave the window's thread the processor they share.
void vlBelowWindowThread();

// Starts the threads of the worker pool, the slice pool and Qt's pool ahead, below the window's
// thread, to stay for the application's run.
void vlStartWorkers();
