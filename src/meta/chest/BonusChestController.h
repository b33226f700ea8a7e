#pragma once
// The chest's reward view "SelectMap/BonusChest": the chest bursts open ("attack", then
// "attack2" looping) and the rewards come out, the one of a single draw at once, the ten of a
// ten-draw 0.15 s apart in two rows of five. Everything shown was granted by ChestRules when
// the draw was paid; the view only reveals it. "Draw again" pays and draws through
// ChestRules::DrawAgain; a tap on the reward area closes the view.
#include <string>
#include <vector>

#include "engine/time/Routine.h"
#include "meta/chest/ChestRules.h"
#include "services/MetaPanel.h"

class GameObject;
class SkeletonAnimation;
class SystemChestController;
class TextMesh;
struct TrackEntry;

class BonusChestController : public MetaPanel {
public:
    static constexpr const char* kResource = "SelectMap/BonusChest";
    static constexpr const char* kReward = "SelectMap/ItemBonus";
    /// Depth of the view in front of the panel that opens it.
    static constexpr float kInFront = -0.6f;
    static constexpr float kRevealStep = 0.15f;

    Ref<SkeletonAnimation> skeletonChest;
    /// 0 single draw, 1 ten draws (set by the opener).
    int numberItem = 0;
    int randomType = 0, randomColor = 0;
    /// The draw-again button.
    Ref<GameObject> Btn;
    Ref<GameObject> itemBN;
    Ref<SystemChestController> systemChest;
    Ref<GameObject> box;
    /// The reward area: parent of the reward icons, its click area closes the view.
    Ref<GameObject> Point;
    Ref<TextMesh> textMeshPrice, textMeshBtn;
    Ref<GameObject> _tutorial;

    /// The rewards to reveal (already granted); `tutorialDraw` for the tutorial's free chest.
    void SetDraw(std::vector<ChestRules::ChestReward> rewards, bool tutorialDraw = false);
    const std::vector<ChestRules::ChestReward>& draw() const { return rewards_; }

    void CompleteAnimChest();
    void AnimComplete(const TrackEntry& entry);
    void InstanceItemOne();
    Routine InstanceItemBonusSLL();
    void OnclickBtn();
    void OnclickOK();
    void tutorialClose();

    /// Where reward i of a ten-draw sits under Point.
    static Vec3 TenDrawPosition(int i);

protected:
    void Start() override;

private:
    GameObject* Reveal(int i, Vec3 at);
    void SetPointArea(bool enabled);
    void ShowBtn(int numberItem);

    std::vector<ChestRules::ChestReward> rewards_;
    std::vector<Ref<GameObject>> shown_;
    bool tutorialDraw_ = false;
};
