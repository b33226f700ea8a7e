#pragma once
// One entry of the hero roster: the hero's head in a frame by stars, its name and level, its
// three skill icons with their locks, and a mark while the hero is in the battle team.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameObject;
class SpriteRenderer;
class TextMesh;

class HeroesInfoController : public Behaviour {
public:
    int idHr = 0;
    std::array<Ref<GameObject>, 3> lockSkills;
    std::array<Ref<SpriteRenderer>, 3> spriteSkills;
    Ref<SpriteRenderer> spriteFrame;
    Ref<SpriteRenderer> spriteHr;
    Ref<TextMesh> textMeshLevel;
    Ref<TextMesh> textMeshNameHero;
    Ref<GameObject> battle;

    /// Draws the entry from the hero's progress. Marks and locks are only ever hidden or shown
    /// one way: the team mark is never hidden, a skill lock never shown again.
    void checkHeroes();

protected:
    void Start() override;
};
