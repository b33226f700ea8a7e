#pragma once
// The hero roster (the map's panel 0, "SelectMap/0"): one entry per hero; a tap opens the
// hero's detail panel.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "services/MetaPanel.h"
#include "state/GameManager.h"

class GameObject;
class HeroesInfoController;

class SystemHeroesController : public MetaPanel {
public:
    static constexpr const char* kInfoHeroes = "SelectMap/InfoHeroes";

    std::array<Ref<HeroesInfoController>, GameManager::kHeroCount> boardHero;
    Ref<GameObject> _tutorial;

    void OnclickHeroes(GameObject& item);
    /// Opens hero idHr's detail panel over the roster (also the tutorial).
    void checkHeroes(int idHr);
    /// Redraws roster entry idH after a level-up or evolve.
    void SetHeroAgain(int idH);
    void OnclickClose() override;
    /// The detail panel closed at tutorial step 6: a hand on the roster's close button.
    void TutorialClose();

protected:
    void Start() override;

private:
    void SetTutorial();
};
