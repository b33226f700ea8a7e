#pragma once
// Which backdrop a battle is fought in: the world map's region of the stage (24 stages each,
// meadow, forest, snow, desert, volcano), the goblin mine, or Dragon island.
#include <array>

struct BattleBackdrop {
    const char* sky;
    const char* far;     // the far layer (mountains, the mine's wall, the island's sea)
    const char* trees;   // the line behind the field
    const char* ground;  // the field
    bool windmill;       // the meadow's windmill on the far layer
};

namespace Backdrops {

inline constexpr int kStagesPerRegion = 24;
inline constexpr int kRegionCount = 5;

inline constexpr std::array<BattleBackdrop, kRegionCount> kRegions{{
    {"bgSky", "bgMountains", "bgTreeline", "bgGround", true},
    {"bgSkyForest", "bgMountainsForest", "bgTreelineForest", "bgGroundForest", false},
    {"bgSkySnow", "bgMountainsSnow", "bgTreelineSnow", "bgGroundSnow", false},
    {"bgSkyDesert", "bgMountainsDesert", "bgTreelineDesert", "bgGroundDesert", false},
    {"bgSkyVolcano", "bgMountainsVolcano", "bgTreelineVolcano", "bgGroundVolcano", false},
}};
inline constexpr BattleBackdrop kGoblinMine{"bgSkyMine", "bgMineWall", "bgMineProps", "bgGroundMine", false};
inline constexpr BattleBackdrop kDragonIsland{"bgSkyIsland", "bgIslandSea", "bgTreelineIsland",
                                              "bgGroundIsland", false};

/// The region (0..4) of a normal stage 0..119; out-of-range stages clamp to the ends.
int RegionOf(int stage);
/// The backdrop of a battle of `stage` (a Dragon island step when `isDragon`).
const BattleBackdrop& For(int stage, bool isDragon);

}  // namespace Backdrops
