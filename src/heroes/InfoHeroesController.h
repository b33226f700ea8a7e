#pragma once
// The hero detail panel ("SelectMap/InfoHeroes"): the hero's animated figure, card, stars,
// soul stones and skills, its four figures with the next level's gains, and the buttons that
// level it up, evolve it (or turn a five-star hero's soul stones into diamonds), browse to the
// previous or next hero and open its skill panel.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "heroes/HeroContent.h"
#include "heroes/HeroFigures.h"
#include "heroes/HeroRules.h"
#include "services/MetaPanel.h"

class GameObject;
class SkeletonAnimation;
class SpriteRenderer;
class SystemHeroesController;
class TextMesh;

class InfoHeroesController : public MetaPanel {
public:
    static constexpr const char* kUpgradeSkill = "SelectMap/UpgradeSkill";
    static constexpr const char* kEffHero = "Effect/EffHero";
    static constexpr const char* kStand = "stand";
    static constexpr const char* kSpriteUpgrade = "summonbut";
    static constexpr const auto& nameFrame = HeroContent::kCardFrame;
    static constexpr const auto& nameIconHr = HeroContent::kCardPortrait;
    static constexpr const auto& maxStone = HeroRules::maxStone;

    int idHr = 0;
    Ref<SystemHeroesController> systemHero;
    Ref<GameObject> btnUpgrade;
    Ref<GameObject> btnEvovel;
    Ref<GameObject> LockHeroes;
    Ref<GameObject> allSkill;
    std::array<Ref<GameObject>, 3> lockSkills;
    std::array<Ref<SpriteRenderer>, 3> spriteSkills;
    std::array<Ref<SpriteRenderer>, 5> stars;
    Ref<SpriteRenderer> spriteFrame;
    Ref<SpriteRenderer> spriteHr;
    Ref<SkeletonAnimation> skeletonHeroes;
    Ref<TextMesh> textMeshName;
    Ref<TextMesh> textMeshLevel;
    Ref<TextMesh> textMeshSoulStone;
    Ref<TextMesh> textMeshprice;
    std::array<Ref<TextMesh>, 4> textMeshInfo;      // attack, interval, crit, armour penetration
    std::array<Ref<TextMesh>, 4> textMeshInfoNext;  // their next-level gains
    Ref<SpriteRenderer> clipStone;
    Ref<GameObject> _tutorial;

    // The figures shown and this hero's equipment as the panel counts it.
    float atkHr = 0, atkHrNext = 0, arp = 0, arpNext = 0, crit = 0, critNext = 0, atkSpeed = 0;
    float AtkHeroes = 0, ArmorPenetrationHeroes = 0, CritHeroes = 0;
    int price = 0;
    int priceStone = 0;

    void OnclickBack();
    void OnclickNext();
    void OnclickUpgradeLevelHr();
    void OnclickEvolve();
    void OnclickUpgradeSkill();
    /// The skill panel changed a skill: the figures again.
    void SettextAgain();
    void OnclickClose() override;

    void GetItem();
    void SetSkeletonHeroes();
    void SetInfoHeroes();
    void SetpriceHero();
    void SetSoulStones();
    void SettextInfo();
    void SettextWhenHeroesLock();

protected:
    void Start() override;

private:
    void ShowHero();
    void ShowFigures(const HeroFigures::Figures& f);
    void EffHero();
    void SetTutorial();
};
