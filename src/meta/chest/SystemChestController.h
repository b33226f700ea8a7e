#pragma once
// The chest panel "SelectMap/5": three hero banners that take turns every 3 s, the single and
// ten draws (ChestRules::OpenChest pays, draws and grants), and the tutorial's hands of the
// free chest (on the single draw, then on the close button).
#include <array>

#include "meta/map/MapPanel.h"

class GameObject;

class SystemChestController : public MapPanel {
public:
    static constexpr const char* kResource = "SelectMap/5";
    static constexpr const char* kRewardView = "SelectMap/BonusChest";

    Ref<GameObject> BGHero1, BGHero2, BGHero3;
    /// The page marker under the banners.
    Ref<GameObject> curPage;
    /// Tutorial anchors: the single-draw button and the close button.
    Ref<GameObject> pointOneTime, pointClose;
    int idHr = 0;
    static constexpr std::array<int, 2> price{180, 1500};
    Ref<GameObject> _tutorial;

    static constexpr float kBannerPeriod = 3.0f;
    static constexpr float kBannerSlide = 0.5f;
    static constexpr float kPageSlide = 0.25f;
    static constexpr float kBannerOut = -7.0f;
    static constexpr float kBannerIn = 7.0f;
    /// Half the width of the window the banners show through (they are clipped outside it).
    static constexpr float kBannerWindow = 2.8f;

    /// The draw buttons: `index` 0 single, 1 ten.
    void OnclickOpen(GameObject& button);
    void checkChest(int idC);
    void ChangeBgHero();
    void SetPosBGHero();
    void tutorial1();
    void tutorialClose();
    void OnclickClose() override;
    void Delete();
    void DestroyTutorial();

protected:
    void Start() override;
    void LateUpdate() override;
};
