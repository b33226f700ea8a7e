#pragma once
// The start panel of a normal battle from stage index 7 on: draws one of the six totems and
// lets the player redraw it, as often as they like, before the fight.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameObject;
class SpriteRenderer;
class TextMesh;

class SystemStartController : public Behaviour {
public:
    Ref<GameObject> _UIGamePlay;
    Ref<GameObject> body;
    Ref<SpriteRenderer> spriteTotem;
    Ref<TextMesh> textMeshNameTotem;
    Ref<TextMesh> textMeshLevelTotem;
    Ref<TextMesh> textMeshDesTotem;

    static constexpr std::array<const char*, 6> nameTotem{"Spirit Totem", "Wind Totem",  "Fortune Totem",
                                                          "War Totem",    "Stone Totem", "Hunter Totem"};
    static constexpr std::array<const char*, 6> desTotem{
        "MP increased by ",
        "The speed of castle and heroes increased by ",
        "Gold dropoed increased by ",
        "Attack of castle and heroes increased by ",
        "Armor of castle increased by ",
        "Armor penetration of castle and crit chance of heroes increased by ",
    };

    void randomTotemStart();
    void OnclickChange();
    void OnclickAttack();

protected:
    void Start() override;

private:
    bool attacked_ = false;
};
