#pragma once
// Sprite keys and texts the hero screens share: frames by stars, the star pictures, the card
// portraits and the skeleton of each hero's animated figure.
#include <array>
#include <string>

#include "battle/heroes/HeroTemplates.h"
#include "heroes/HeroRules.h"
#include "state/Progress.h"

namespace HeroContent {

/// Roster and team-slot frames by stars (index = stars - 1).
inline constexpr std::array<const char*, 5> kHeroFrame{"Herosbg1", "Herosbg2", "Herosbg3", "Herosbg4",
                                                       "Herosbg5"};
/// Card frames by stars (index = stars - 1).
inline constexpr std::array<const char*, 5> kCardFrame{"cardframe1", "cardframe2", "cardframe3", "cardframe4",
                                                       "cardframe5"};
inline constexpr const char* kStarOn = "starCard";
inline constexpr const char* kStarOff = "notstar";

/// Card portrait by hero index.
inline constexpr std::array<const char*, 11> kCardPortrait{
    "SylwynCard",   "BrontelCard",   "KorvakCard",  "LunaraNightshadeCard", "KensharCard", "PandaCard",
    "CorsaireCard", "FrostelleCard", "ValorimCard", "DemonHunterCard",      "DrizkaCard"};

/// The frame of hero h by its stars.
inline const char* HeroFrame(int h) {
    return kHeroFrame[HeroRules::Stars(Progress::Live(), h) - 1];
}
inline const char* CardFrame(int h) {
    return kCardFrame[HeroRules::Stars(Progress::Live(), h) - 1];
}

/// "SkeletonHeroes/" followed by the hero index names the figure's data: the battle rig of that
/// hero (assets/skeletons/NAME.json). Empty for an unknown index.
inline std::string SkeletonHeroes(int h) {
    return HeroRules::IsHero(h) ? HeroTemplates::kTemplates[h].skeleton : "";
}

}  // namespace HeroContent
