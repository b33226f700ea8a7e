#pragma once
// The plain records of the store. Field names and order are also those of their JSON forms
// (local save and cloud record), so keep them as they are.
#include "engine/core/Math.h"

/// The six equipment slots of one hero: the `ItemID` equipped in each, -1 when empty.
struct HeroesBag {
    int BagID = 0;  // hero index 0..10
    int IDItem1 = -1;
    int IDItem2 = -1;
    int IDItem3 = -1;
    int IDItem4 = -1;
    int IDItem5 = -1;
    int IDItem6 = -1;

    static constexpr int kSlotCount = 6;

    static HeroesBag Create(int BagID, int IDItem1, int IDItem2, int IDItem3, int IDItem4, int IDItem5,
                            int IDItem6) {
        return {BagID, IDItem1, IDItem2, IDItem3, IDItem4, IDItem5, IDItem6};
    }
    /// Slot 0..5 (IDItem1..IDItem6).
    int& Slot(int i);
    int Slot(int i) const;

    bool operator==(const HeroesBag&) const = default;
};

/// One item: an owned one (`ItemBags`) or a catalogue entry (`Items`, where ItemID = type).
struct ItemController {
    int ItemID = 0;
    int TypeOfItem = 0;  // equipment type 0..34
    int LevelItem = 1;   // upgrade level, 1 for a new item
    int isUse = 0;       // 1 while equipped on a hero

    static ItemController Create(int ItemID, int typeOfItem, int LevelItem, int isUse) {
        return {ItemID, typeOfItem, LevelItem, isUse};
    }

    bool operator==(const ItemController&) const = default;
};

/// The skill levels of one hero in memory: skills 1..3 in x, y, z; w is carried along.
struct LevelSkillHeroes {
    float x = 1, y = 1, z = 1, w = 1;

    constexpr LevelSkillHeroes() = default;
    constexpr LevelSkillHeroes(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    constexpr Vector4 ConvertToVector4() const { return {x, y, z, w}; }

    bool operator==(const LevelSkillHeroes&) const = default;
};

/// The same four values in the form the cloud record carries.
struct LevelSkillHero {
    float x = 1, y = 1, z = 1, w = 1;

    constexpr LevelSkillHero() = default;
    constexpr LevelSkillHero(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr explicit LevelSkillHero(const LevelSkillHeroes& v) : x(v.x), y(v.y), z(v.z), w(v.w) {}

    constexpr LevelSkillHeroes ConvertToVector4() const { return {x, y, z, w}; }

    bool operator==(const LevelSkillHero&) const = default;
};
