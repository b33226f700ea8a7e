#pragma once
// The battle team panel ("SelectMap/systemBattle"), opened by the world map's stage icons: a
// card per hero, the four team slots, the two hero packs while they are not bought, and the
// start button that enters the battle through "LoadingGamePlay".
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "services/MetaPanel.h"
#include "state/GameManager.h"

class GameObject;
class HeroesCardController;
class HeroesSelectedController;

class SystemBattleController : public MetaPanel {
public:
    static constexpr const char* kPackPrefix = "SelectMap/";
    static constexpr std::array<const char*, GameManager::kPacks> kPackPanels{"packLunara", "packMiss"};
    /// Where the body goes when no pack is left to offer.
    static constexpr Vec3 kBoardWithoutPacks{0, -0.3f, 0};

    std::array<Ref<GameObject>, GameManager::kHeroCount> imageTickUnit;
    /// The hero cards, redrawn when a pack bought from this panel brings its hero.
    std::array<Ref<HeroesCardController>, GameManager::kHeroCount> cards;
    std::array<Ref<HeroesSelectedController>, GameManager::kTeamSlots> UnitSelected;
    std::array<Ref<GameObject>, GameManager::kPacks> Packs;
    Ref<GameObject> pointBattle;  // tutorial: the start button
    Ref<GameObject> pointHero1;   // tutorial: hero 1's card
    Ref<GameObject> pointHero2;   // tutorial: hero 2's card
    Ref<GameObject> _tutorial;

    void OnclickPickHero(GameObject& item);
    /// Puts hero idbtn into the first free slot or takes it out of the team (also the tutorial).
    void CheckPickHero(int idbtn);
    void OnclickHeroesSelected(GameObject& item);
    void OnclickPackLunara();
    void OnclickPackMiss();
    void LoadResourcePack(const std::string& name);
    void OnclickClose() override;
    /// Enters the battle (also the tutorial).
    void OnclickStart();
    /// The voice of a hero joining the team.
    void checkSound(int idHero);
    /// Shows every filled slot and the ticks of its heroes; hides nothing.
    void checkPicked();
    /// Hides the offers of bought packs and places what is left.
    void SetPack();
    void SetTutorial();

protected:
    void Start() override;
    void Update() override;

private:
    bool starting_ = false;
    std::array<int, GameManager::kPacks> shownPacks_{};
};
