// The mission panel "SelectMap/6": four rows "Mission0".."Mission3" (one per kind, each with
// its icon, name, progress, reward and button "btnReceive" + kind), the flying token and the
// floating reward number.
#include "meta/mission/MissionPrefabs.h"

#include <array>
#include <string>

#include "battle/TextMeshController.h"
#include "battle/prefabs/PrefabKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/UiButton.h"
#include "meta/mission/BonusMissionController.h"
#include "meta/mission/MissionRules.h"
#include "meta/mission/RewardToken.h"
#include "meta/mission/SystemMissionController.h"

using namespace PrefabKit;

namespace {

constexpr Vec2 kPanelSize{8.8f, 6.2f};
// Row k sits at 1.4 - k, one unit below the row before it. There is one entry per mission kind, so
// a further kind needs a further height here.
constexpr std::array<float, 4> kRowY{1.4f, 0.4f, -0.6f, -1.6f};
// Between the row's icon and its reward, and between the reward and the claim button: the
// largest rewards ("X 222000") must not run under the button.
constexpr Vec2 kNameBox{3.3f, 0.32f};
// The reward text starts at x 1.05, so this width ends it at 2.15, left of the button centred at
// 3.05.
constexpr Vec2 kRewardBox{1.1f, 0.4f};
// Default colour of the floating number; InstanceReward replaces it when the reward is diamonds.
constexpr Color kCoinText = Color::FromRGBA8(0xff, 0xd2, 0x4a);
// Heavy enough that the panel's impulses fling a token about two units up.
constexpr float kTokenMass = 100.0f;

// Builds row k under the board and hands its meshes and button to a BonusMissionController. Name,
// progress, reward and button state are left blank or provisional here, since the controller fills
// them from the rules in its Start.
GameObject* BuildRow(GameObject* board, SystemMissionController& panel, int k) {
    GameObject* row = Child(board, "Mission" + std::to_string(k), {0, kRowY[static_cast<size_t>(k)], -0.02f});
    auto* c = row->AddComponent<BonusMissionController>();
    // The kind has to be set before the controller's Start, which uses it to look up the row; left
    // at 0, each row would show the stage mission.
    c->typeOfMission = k;
    c->_systemMission = &panel;
    Sprite(row, {.name = "Plate", .key = "missionRow", .sortingOrder = 2});
    Sprite(row, {.name = "Icon",
                 .key = "missionIcon" + std::to_string(k),
                 .localPosition = {-3.35f, 0, -0.01f},
                 .size = {0.8f, 0.8f},
                 .sortingOrder = 3});
    // Name and progress share a left edge at -2.8. With boxes 0.32 high centred at 0.17 and -0.19,
    // they span 0.01 to 0.33 and -0.35 to -0.03, so the two lines do not touch.
    c->texhMeshnameMission = Text(row, {.name = "Name",
                                        .localPosition = {-2.8f, 0.17f, -0.01f},
                                        .size = 0.26f,
                                        .color = kInk,
                                        .anchor = TextAnchor::MiddleLeft,
                                        .outline = false,
                                        .box = kNameBox});
    c->textMeshProgress = Text(row, {.name = "Progress",
                                     .localPosition = {-2.8f, -0.19f, -0.01f},
                                     .size = 0.21f,
                                     .color = kInk,
                                     .anchor = TextAnchor::MiddleLeft,
                                     .bold = false,
                                     .outline = false,
                                     .box = kNameBox});
    // The icon is fixed at build time by kind, so it must agree with the diamonds flag that
    // MissionRules::Row sets for the same kind.
    Sprite(row, {.name = "RewardIcon",
                 .key = k == MissionRules::kKindSkills ? "diamond" : "coin1",
                 .localPosition = {0.75f, 0, -0.01f},
                 .size = {0.55f, 0.55f},
                 .sortingOrder = 3});
    c->texhMeshCoin = Text(row, {.name = "Reward",
                                 .localPosition = {1.05f, 0, -0.01f},
                                 .size = 0.26f,
                                 .color = kInk,
                                 .anchor = TextAnchor::MiddleLeft,
                                 .outline = false,
                                 .box = kRewardBox});
    // The click handler holds a Ref instead of a raw pointer, so a click that arrives after the
    // controller is gone does nothing.
    Ref<BonusMissionController> self(c);
    UiButtonDef b;
    b.name = "btnReceive" + std::to_string(k);
    b.parent = row;
    b.localPosition = {3.05f, 0, -0.02f};
    // Starts with the greyed look; SetTextAndSprite swaps in "summonbut" once the step can be
    // claimed.
    b.sprite = "yilingbut";
    b.sortingOrder = 10;
    b.label = "Receive";
    b.labelSize = 0.26f;
    b.labelOutline = true;
    b.onClick = [self](GameObject&) {
        if (self) self->OnclickReceive();
    };
    GameObject* button = UiButton::Create(b);
    c->buttonReceive = button;
    // The label is looked up by its child name so that the controller can change "Receive" to
    // "Max" when the ladder is finished.
    if (Transform* label = button->transform().Find("Label"))
        c->textMeshReceive = label->gameObject().GetComponent<TextMesh>();
    return row;
}

GameObject* BuildPanel() {
    MetaPanel::Frame f =
        MetaPanel::BuildFrame({.name = "systemMission", .title = "Missions", .size = kPanelSize});
    auto* c = f.root->AddComponent<SystemMissionController>();
    c->Attach(f);
    // kKinds must not exceed the four entries of rows and of kRowY, both of which are indexed by
    // k.
    for (int k = 0; k < MissionRules::kKinds; ++k)
        c->rows[static_cast<size_t>(k)] = BuildRow(f.board, *c, k)->GetComponent<BonusMissionController>();
    return f.root;
}

// Builds the token at rest: InstanceDrop adds the impulse after creating it, and RewardToken
// handles the fade and removal.
GameObject* BuildToken() {
    GameObject* root = GameObject::Create("bnsReward");
    auto* body = root->AddComponent<Rigidbody2D>();
    body->SetMass(kTokenMass);
    auto* token = root->AddComponent<RewardToken>();
    // The coin is the default picture, and InstanceDrop changes it to "diamond" for diamond
    // rewards. Order 30 draws it above the row's sprites and button, which use 2 to 10.
    token->sprite =
        Sprite(root, {.name = "Sprite", .key = "coin1", .size = {0.5f, 0.5f}, .sortingOrder = 30});
    return root;
}

GameObject* BuildNumber() {
    GameObject* root = GameObject::Create("textMeshReward");
    auto* c = root->AddComponent<TextMeshController>();
    c->type = 2;  // shows the text as set
    // Order 31 keeps the number in front of the tokens, which are drawn at 30. The text itself is
    // set by InstanceReward.
    c->textMesh = Text(root, {.name = "Number", .size = 0.45f, .color = kCoinText, .sortingOrder = 31});
    return root;
}

}  // namespace

namespace MissionPrefabs {

// Has to run before the panel is opened or a reward is shown, because both create their objects by
// these names. Using the constants of SystemMissionController keeps registration and lookup on the
// same strings.
void Register() {
    Resources::Register(SystemMissionController::kResource, BuildPanel);
    Resources::Register(SystemMissionController::bnsReward, BuildToken);
    Resources::Register(SystemMissionController::textMeshReward, BuildNumber);
}

}  // namespace MissionPrefabs
