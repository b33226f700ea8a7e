#pragma once
// Builders of the store's panels, registered by resource name.
namespace StorePrefabs {
void Register();
}  // namespace StorePrefabs
