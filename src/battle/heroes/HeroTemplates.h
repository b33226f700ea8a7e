#pragma once
// What each hero's template is made of: its skeleton and the resources of its normal attack,
// second attack and skill, by hero index. The looks and projectile kinds follow the skill texts.
#include <array>

#include "battle/ItemDrop.h"

namespace HeroTemplates {

inline constexpr int kHeroCount = 11;

struct Template {
    const char* skeleton;  // assets/skeletons/NAME.json
    const char* bullet;    // normal attack
    const char* bullet2;   // second attack (Destiny: the falling shots, a look only)
    const char* skill;     // skill projectile, skill effect or the look placed at each target
};

inline constexpr std::array<Template, kHeroCount> kTemplates{{
    {"hero_sylwyn", "HeroBullet/SylwynArrow", "HeroBullet/SylwynArrowGold", "HeroBullet/SylwynPowerArrow"},
    {"hero_brontel", "HeroBullet/BrontelSpark", "HeroBullet/BrontelThunderBall", "HeroEffect/BrontelStrike"},
    {"hero_korvak", "HeroBullet/KorvakJavelin", "HeroBullet/KorvakJavelinBig", "HeroBullet/KorvakBear"},
    {"hero_lunara", "HeroBullet/LunaraStarBolt", "HeroBullet/LunaraStarBig", "HeroEffect/LunaraStarfall"},
    {"hero_kenshar", "HeroBullet/KensharSlash", "", "HeroEffect/KensharBlades"},
    {"hero_panda", "HeroBullet/PandaFireball", "HeroBullet/PandaFireBig", "HeroEffect/PandaSlam"},
    {"hero_corsaire", "HeroBullet/CorsaireShot", "HeroEffect/CorsaireRain", ""},
    {"hero_frostelle", "HeroBullet/FrostelleShard", "HeroBullet/FrostelleShardBig",
     "HeroEffect/FrostelleNova"},
    {"hero_valorim", "HeroBullet/ValorimLight", "HeroBullet/ValorimLightBig", "HeroEffect/ValorimHeal"},
    {"hero_demonhunter", "HeroBullet/DemonGlaive", "HeroBullet/DemonGlaiveBig", "HeroEffect/DemonBurst"},
    {"hero_drizka", "HeroBullet/DrizkaThorn", "HeroBullet/DrizkaSeedBig", "HeroEffect/DrizkaRoots"},
}};

/// The icon of each special item type 0..10 (the equipment icons of those types).
inline constexpr std::array<const char*, 11> nameSpriteItem{
    ItemDrop::nameSpriteWeapon[0], ItemDrop::nameSpriteWeapon[1], ItemDrop::nameSpriteWeapon[2],
    ItemDrop::nameSpriteWeapon[3], ItemDrop::nameSpriteWeapon[4], ItemDrop::nameSpriteWeapon[5],
    ItemDrop::nameSpriteWeapon[6], ItemDrop::nameSpriteWeapon[7], ItemDrop::nameSpriteWeapon[8],
    ItemDrop::nameSpriteWeapon[9], ItemDrop::nameSpriteWeapon[10]};

/// The resource that shows the special item over a hero's head.
inline constexpr const char* kItemOnHead = "ItemOnHead";
/// The thunder of special item 9.
inline constexpr const char* kEffThunder = "Effect/EffThunder";

}  // namespace HeroTemplates
