#pragma once
// The castle panel "SelectMap/3": the castle's level and figures now and at the next level, the
// price, and the upgrade button. The rule itself is CastleRules::Upgrade; this panel shows it,
// plays the sounds and the effect, refreshes the map's castle marker and places the tutorial
// hand of the castle step.
#include <array>

#include "data/TableRecords.h"
#include "meta/map/MapPanel.h"

class GameObject;
class TextMesh;

class SystemCastleController : public MapPanel {
public:
    /// The next-level part (gains and price), hidden at the top level.
    Ref<GameObject> Next;
    Ref<TextMesh> textMeshLevelCastle;
    /// Attack, defence and hit points now.
    std::array<Ref<TextMesh>, 3> textMeshInfoCastle;
    /// Their gains at the next level.
    std::array<Ref<TextMesh>, 3> textMeshIncrease;
    Ref<TextMesh> textMeshPrice;
    /// Where the upgrade effect appears.
    Ref<GameObject> PosEff;
    /// The upgrade button (the tutorial hand points at it).
    Ref<GameObject> btnUpgrade;

    TownGrade InfoCastleNow;
    TownGrade InfoCastleAfter;
    int price = 0;
    /// The tutorial hand shown in this panel, or none.
    Ref<GameObject> _tutorial;

    static constexpr const char* kEffect = "Effect/EffUpTown";
    static constexpr const char* kSpriteUpgrade = "summonbut";
    static constexpr int kTutorialCastle = 3;  // Tutorial step that shows the hand here
    static constexpr int kTutorialHero = 4;    // the step the hand's tap moves on to

    /// Reads both grade rows and writes every text.
    void SetCastle();
    void OnclickUpgrade();
    void OnclickClose() override;
    /// The hand on the upgrade button while Tutorial is 3.
    void tutorial1();

protected:
    void Start() override;
};
