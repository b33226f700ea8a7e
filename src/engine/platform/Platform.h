#pragma once
// Small facts and duties that differ between the platforms the game runs on; each platform's
// folder (linux/, web/) implements them.

namespace Platform {

/// False only when the platform knows there is no network (no interface up, a browser offline).
bool NetworkUp();

/// Makes the data folder's latest writes durable where files live in memory first (the
/// browser's storage is written back only when asked). Cheap to call after every save.
void PersistData();

/// How many worker threads start-up work (decoding the atlas) may use; 0 where there are none.
unsigned WorkerThreads();

/// Milliseconds since the process (or the page) started, or -1 when the platform cannot tell.
double MillisecondsSinceStart();

}  // namespace Platform
