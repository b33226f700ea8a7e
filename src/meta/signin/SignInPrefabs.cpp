// The sign-in panel "SelectMap/SignIn": fourteen day tiles "Day1".."Day14" in two rows, each
// with its reward drawn (coins, diamonds or the hero's head on its star plate) and its claimed
// mark, the frame "Selected" and the claim button "btnReceive".
#include "meta/signin/SignInPrefabs.h"

#include <string>

#include "battle/prefabs/PrefabKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/NumberText.h"
#include "engine/ui/UiButton.h"
#include "meta/signin/SignInController.h"
#include "meta/signin/SignInRules.h"

using namespace PrefabKit;

namespace {

constexpr Vec2 kPanelSize{8.8f, 6.0f};
// Seven tiles centred on 0 put the outer columns at x = -3.45 and 3.45, within the panel's half
// width of 4.4.
constexpr float kTileStep = 1.15f;
constexpr float kRowTop = 1.05f, kRowBottom = -0.65f;

std::string Amount(int n) {
    return NumberText::Count(n);
}

// Each kind of reward draws its own picture and leaves one string, the hero's name or the amount,
// for the text line that both share at the foot of the tile.
void DrawReward(GameObject* tile, const SignInRules::DayReward& r) {
    using Kind = SignInRules::DayReward::Kind;
    std::string text;
    // hero is a usable index only for this kind: its default is -1, which cast to size_t would
    // read far outside the name tables. The head lies over the plate both by z and by sorting
    // order.
    if (r.kind == Kind::Hero) {
        Sprite(tile, {.name = "Plate",
                      .key = "Herosbg" + std::to_string(r.stars),
                      .localPosition = {0, 0.02f, -0.01f},
                      .size = {0.62f, 0.62f},
                      .sortingOrder = 4});
        Sprite(tile, {.name = "Head",
                      .key = GameManager::nameIconHr[static_cast<size_t>(r.hero)],
                      .localPosition = {0, 0.02f, -0.02f},
                      .size = {0.6f, 0.6f},
                      .sortingOrder = 5});
        text = GameManager::nameHr[static_cast<size_t>(r.hero)];
    } else {
        const bool coins = r.kind == Kind::Coins;
        // The picture grows with the amount, on separate scales for the two currencies: 5000 coins
        // give "coin1", 20000 and 50000 give "coin2", 100000 gives "coin3"; 200 diamonds give
        // "diamond1", 300 "diamond2" and 500 "diamond3".
        const int tier = r.amount >= (coins ? 100000 : 500) ? 3 : r.amount >= (coins ? 20000 : 300) ? 2 : 1;
        Sprite(tile, {.name = "Icon",
                      .key = (coins ? "coin" : "diamond") + std::to_string(tier),
                      .localPosition = {0, 0.02f, -0.01f},
                      .size = {0.7f, 0.7f},
                      .sortingOrder = 4});
        text = Amount(r.amount);
    }
    Text(tile, {.name = "Amount",
                .text = text,
                .localPosition = {0, -0.47f, -0.02f},
                .size = 0.2f,
                .sortingOrder = 6,
                .box = {0.85f, 0.25f}});
}

GameObject* BuildPanel() {
    MetaPanel::Frame f =
        MetaPanel::BuildFrame({.name = "SignIn", .title = "Daily Sign-In", .size = kPanelSize});
    auto* c = f.root->AddComponent<SignInController>();
    c->Attach(f);
    for (int i = 0; i < GameManager::kSignInDays; ++i) {
        // For i = 9 the column is 2, so "Day10" stands at x = (2 - 3) x 1.15 = -1.15 in the bottom
        // row.
        const int col = i % 7;
        const float x = (static_cast<float>(col) - 3.0f) * kTileStep;
        const float y = i < 7 ? kRowTop : kRowBottom;
        GameObject* tile = Child(f.board, "Day" + std::to_string(i + 1), {x, y, -0.02f});
        Sprite(tile, {.name = "Tile", .key = "signInDay", .sortingOrder = 3});
        Text(tile, {.name = "Label",
                    .text = "Day " + std::to_string(i + 1),
                    .localPosition = {0, 0.5f, -0.01f},
                    .size = 0.18f,
                    .color = kInk,
                    .outline = false,
                    .sortingOrder = 6,
                    .box = {0.85f, 0.22f}});
        DrawReward(tile, SignInRules::kRewards[static_cast<size_t>(i)]);
        SpriteRenderer* mark = Sprite(tile, {.name = "Received",
                                             .key = "iconTick",
                                             .localPosition = {0.22f, -0.15f, -0.04f},
                                             .size = {0.6f, 0.6f},
                                             .sortingOrder = 8});
        // Start sets the marks of unlocked days only, so a locked day relies on being hidden here.
        mark->gameObject().SetActive(false);
        // Both arrays use the calendar index, the same one as kRewards, so countPos can address
        // tile, mark and reward alike.
        c->posBonus[static_cast<size_t>(i)] = tile;
        c->imgReceived[static_cast<size_t>(i)] = &mark->gameObject();
    }
    // A child of the board like the tiles, which is why Start can copy a tile's local position to
    // it. Order 9 keeps it above the marks at 8.
    c->Selected =
        &Sprite(f.board, {.name = "Selected", .key = "signInSelected", .sortingOrder = 9})->gameObject();

    Ref<SignInController> self(c);
    UiButtonDef b;
    b.name = "btnReceive";
    b.parent = f.board;
    b.localPosition = {0, -2.15f, -0.05f};
    // Sprite and label match the enabled look of SetButton, which sets them again as soon as Start
    // runs.
    b.sprite = "summonbut";
    b.spriteSize = {1.3f, 1.3f};
    b.sortingOrder = 10;
    b.label = "Receive";
    b.labelSize = 0.3f;
    b.labelOutline = true;
    b.onClick = [self](GameObject&) {
        if (self) self->OnclickReceive();
    };
    GameObject* button = UiButton::Create(b);
    c->btnReceive = button;
    // The label is found by name. If it is absent, textMeshbtnReceive stays empty and SetButton
    // leaves the text alone.
    if (Transform* label = button->transform().Find("Label"))
        c->textMeshbtnReceive = label->gameObject().GetComponent<TextMesh>();
    return f.root;
}

}  // namespace

namespace SignInPrefabs {

void Register() {
    Resources::Register(SignInController::kResource, BuildPanel);
}

}  // namespace SignInPrefabs
