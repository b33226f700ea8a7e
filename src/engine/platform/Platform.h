#pragma once
// Small facts and duties that differ between the platforms the game runs on; each platform's
// folder (linux/, web/) implements them.

namespace Platform {

/// False only when the platform knows there is no network (no interface up, a browser offline).
bool NetworkUp();

/// Makes the data folder's latest writes durable where files live in memory first (the
/// browser's storage is written back only when asked). Cheap to call after every save.
void PersistData();

}  // namespace Platform
