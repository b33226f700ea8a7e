/*
 * Maps a stage to its backdrop: the dragon flag wins over the mine, and other stages divide by 24,
 * so stage 50 gives region 2.
 */
#include "battle/prefabs/Backdrops.h"

#include <algorithm>

#include "state/GameManager.h"

namespace Backdrops {

int RegionOf(int stage) {
    return std::clamp(stage / kStagesPerRegion, 0, kRegionCount - 1);
}

const BattleBackdrop& For(int stage, bool isDragon) {
    if (isDragon) return kDragonIsland;
    if (stage == GameManager::kGoblinMineStage) return kGoblinMine;
    return kRegions[static_cast<size_t>(RegionOf(std::max(stage, 0)))];
}

}  // namespace Backdrops
