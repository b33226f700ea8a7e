#pragma once
// What the map is drawn with: sprite keys, the lower bar's buttons, the regions of the
// landscape, and the landscape builder.
#include <array>
#include <string_view>

#include "battle/prefabs/Backdrops.h"

namespace MapScene {

inline constexpr const char* kMusicClip = "MusicSelectMap";
inline constexpr const char* kTopBarSprite = "mapTopBar";
inline constexpr const char* kLowerBarSprite = "mapLowerBar";
inline constexpr const char* kMarkerSprite = "pointRed";
inline constexpr const char* kIconBattleSprite = "IconBattle";
inline constexpr const char* kMonthCardSprite = "mapBtnMonthCard";
inline constexpr const char* kGiftSprite = "mapBtnGift";
inline constexpr const char* kTakeItemSprite = "mapBtnTakeItem";
inline constexpr const char* kDragonSprite = "mapBtnDragon";
inline constexpr const char* kMineSprite = "mapBtnMine";
inline constexpr const char* kRateSprite = "mapBtnRate";
inline constexpr const char* kSocialSprite = "mapBtnSocial";

struct LowerBarButton {
    const char* name;
    const char* sprite;
    const char* label;
};
inline constexpr int kLowerBarButtons = 7;
/// Indexed by panel number.
inline constexpr std::array<LowerBarButton, kLowerBarButtons> kLowerBar{{
    {"btnHero", "mapBtnHero", "Heroes"},
    {"btnTalent", "mapBtnTalent", "Talents"},
    {"btnTotem", "mapBtnTotem", "Totems"},
    {"btnCastle", "mapBtnCastle", "Castle"},
    {"btnEquip", "mapBtnEquip", "Equipment"},
    {"btnPub", "mapBtnPub", "Chests"},
    {"btnMission", "mapBtnMission", "Missions"},
}};

// The landscape's regions, 24 stages each, left to right; each region's battles are fought on
// its own backdrop (Backdrops).
inline constexpr int kRegionCount = Backdrops::kRegionCount;
inline constexpr int kStagesPerRegion = Backdrops::kStagesPerRegion;
inline constexpr std::array<const char*, kRegionCount> kRegionNames{"Meadow", "Forest", "Snow", "Desert",
                                                                    "Volcano"};
/// The region of a normal stage (0..119).
inline int RegionOf(int idStg) {
    return Backdrops::RegionOf(idStg);
}

/// Builds the landscape objects (world space, behind the stage icons).
void BuildLandscape();

}  // namespace MapScene
