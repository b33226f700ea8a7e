// The scene "SelectMap": the long landscape with the 120 stage icons on its path, the camera
// that carries the top bar, the lower bar and the side buttons, and the panels' anchor.
#include "meta/map/MapScene.h"

#include <cmath>
#include <functional>
#include <string>

#include "battle/prefabs/PrefabKit.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/input/ClickArea.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "meta/map/CameraSelectMapController.h"
#include "meta/map/MapArt.h"
#include "meta/map/MapAutoplay.h"
#include "meta/map/MapModule.h"
#include "meta/map/SelectMapController.h"
#include "meta/map/StageController.h"
#include "services/IndexController.h"
#include "services/TimeApi.h"

using namespace PrefabKit;

namespace MapScene {

// Stages advance 0.615 in x per id, so stage 0 stands at x -4.3 and stage 119 at about 68.9. The
// two waves together move y at most 1.5 from -0.3, which keeps the icon centres between -1.8 and
// 1.2, below the side buttons at 2.25 and above the lower bar at -3.05. Raising kPathSwing uses up
// that gap.
Vec3 StagePosition(int idStg) {
    const float t = static_cast<float>(idStg);
    const float x = kFirstStageX + t * kStageSpacing;
    // The path winds up and down between the bars; a slow second wave keeps it from looking regular.
    const float y = kPathMidY + kPathSwing * std::sin(t * 0.82f) + 0.35f * std::sin(t * 0.23f + 1.0f);
    return {x, y, kZStages};
}

namespace {

using MapCall = void (SelectMapController::*)();

// Turns a member function into a button callback. The Ref is resolved at each press rather than
// here, so a press after the controller is destroyed does nothing. Handlers that take an argument
// need their own lambda, as in the two bars.
std::function<void()> Call(Ref<SelectMapController> map, MapCall fn) {
    return [map, fn] {
        if (SelectMapController* m = map.Get()) (m->*fn)();
    };
}

// A counter's room in its well, between the icon and the plus button: the largest count shrinks
// to fit instead of running under the button.
constexpr Vec2 kCounterBox{1.4f, 0.4f};

// A HUD button with the map's handler; `index` goes on an IndexController when >= 0.
GameObject* HudButton(GameObject* parent, const std::string& name, const std::string& sprite, Vec3 at,
                      const std::string& label, std::function<void()> onClick, int index = -1) {
    GameObject* b = Button(parent, name, sprite, at, label, std::move(onClick), 20);
    if (index >= 0) b->AddComponent<IndexController>(index);
    if (TextMesh* l = b->transform().Find("Label")
                          ? b->transform().Find("Label")->gameObject().GetComponent<TextMesh>()
                          : nullptr) {
        // One size for every label under a HUD button: a box wider than the icon, so a long word
        // ("Community", "Equipment") wraps or fits instead of shrinking below the others.
        l->characterSize = 0.2f;
        // At 1.15 wide the box stays under the 1.2 spacing of the side rows and the 1.32 of the
        // lower bar, so neighbouring labels do not run into each other.
        l->box = kHudLabelBox;
        l->gameObject().transform().localPosition = {0, -0.5f, -0.01f};
    }
    return b;
}

// Hangs the dot on the button so that it moves with it, and returns the object because the
// controller switches it with SetActive. SetCastlePointRed and SetPointRedMission decide its state
// when the map starts.
GameObject* RedMarker(GameObject* button) {
    SpriteRenderer* dot = Sprite(button, {.name = "pointRed",
                                          .key = kMarkerSprite,
                                          .localPosition = {0.36f, 0.36f, -0.02f},
                                          .sortingOrder = 24});
    return &dot->gameObject();
}

// Creates the icons and hands each StageController its sprite, number text, camera controller and
// panel anchor. Ids start at 0 while object names start at 1, so Stage1 carries idStg 0.
void BuildStages(SelectMapController& map, CameraSelectMapController& cam, GameObject* pointMid) {
    GameObject* path = GameObject::Create("Stages");
    for (int i = 0; i < SelectMapController::kStageCount; ++i) {
        const Vec3 at = StagePosition(i);
        GameObject* icon = Child(path, "Stage" + std::to_string(i + 1), at);
        auto* sr = icon->AddComponent<SpriteRenderer>(std::string(StageController::nameSprite[0]));
        sr->sortingOrder = 10;
        sr->size = {kStageIconScale, kStageIconScale};
        auto* stage = icon->AddComponent<StageController>();
        stage->idStg = i;
        stage->spriteStg = sr;
        stage->textMeshStage = Text(icon, {.name = "Number",
                                           .localPosition = {0, -0.02f, -0.01f},
                                           .size = 0.21f,
                                           .color = Color::White(),
                                           .sortingOrder = 12});
        stage->pointMid = pointMid;
        stage->CMRSelectMap = &cam;
        auto* area = icon->AddComponent<ClickArea>();
        // The 0.58 tap box is narrower than the 0.615 step in x, so the boxes of neighbouring
        // stages do not overlap even where the path is level, and a tap hits one stage.
        area->size = {kStageIconSize, kStageIconSize};
        Ref<StageController> self(stage);
        area->onClick = [self](GameObject&) {
            if (StageController* s = self.Get()) s->OnclickMyseft();
        };
        if (i == 0) map.stage1 = icon;
        if (i == 1) map.stage2 = icon;
    }
}

void BuildTopBar(SelectMapController& map, GameObject* hud) {
    Ref<SelectMapController> self(&map);
    GameObject* bar = Child(hud, "TopBar", {0, kTopBarY, 0});
    // Each counter sits in its own parchment well of the band (coins, diamonds, stars).
    Sprite(bar, {.name = "Band", .key = kTopBarSprite, .sortingOrder = 15});

    Sprite(bar, {.name = "CoinIcon",
                 .key = "coin1",
                 .localPosition = {-5.3f, 0, -0.01f},
                 .size = {0.55f, 0.55f},
                 .sortingOrder = 17});
    // With the left anchor the 1.4 wide box spans x -4.95 to -3.55, and so ends before the plus
    // button centred at -3.25.
    map.textMeshCoin = Text(bar, {.name = "Coin",
                                  .text = "0",
                                  .localPosition = {-4.95f, 0, -0.01f},
                                  .size = 0.26f,
                                  .anchor = TextAnchor::MiddleLeft,
                                  .sortingOrder = 18,
                                  .box = kCounterBox});
    // The index, 0 for coins and 1 for diamonds, goes to OnclickAdd, which passes it to the shop
    // as its open index, and to the button's IndexController; keep the two numbers equal.
    HudButton(
        bar, "btnCoinAdd", "iconPlus", {-3.25f, 0, -0.02f}, "",
        [self] {
            if (self) self->OnclickAdd(0);
        },
        0)
        ->transform()
        .localScale = {0.55f, 0.55f, 1};

    Sprite(bar, {.name = "DiamondIcon",
                 .key = "diamond",
                 .localPosition = {-2.0f, 0, -0.01f},
                 .size = {0.55f, 0.55f},
                 .sortingOrder = 17});
    map.textMeshDiamond = Text(bar, {.name = "Diamond",
                                     .text = "0",
                                     .localPosition = {-1.65f, 0, -0.01f},
                                     .size = 0.26f,
                                     .anchor = TextAnchor::MiddleLeft,
                                     .sortingOrder = 18,
                                     .box = kCounterBox});
    HudButton(
        bar, "btnDiamondAdd", "iconPlus", {0.15f, 0, -0.02f}, "",
        [self] {
            if (self) self->OnclickAdd(1);
        },
        1)
        ->transform()
        .localScale = {0.55f, 0.55f, 1};

    Sprite(bar, {.name = "StarIcon",
                 .key = "starwin",
                 .localPosition = {1.42f, 0, -0.01f},
                 .size = {0.5f, 0.5f},
                 .sortingOrder = 17});
    map.textMeshStars = Text(bar, {.name = "Stars",
                                   .text = "0 /3",
                                   .localPosition = {1.77f, 0, -0.01f},
                                   .size = 0.26f,
                                   .anchor = TextAnchor::MiddleLeft,
                                   .sortingOrder = 18,
                                   .box = kCounterBox});

    GameObject* sound = HudButton(bar, "btnSound", "soundopen", {5.6f, 0, -0.02f}, "",
                                  Call(self, &SelectMapController::OnclickBtnSound));
    sound->transform().localScale = {0.7f, 0.7f, 1};
    map.spriteSound = sound->GetComponent<SpriteRenderer>();
}

// A button's position in kLowerBar is also its panel number: pressing id 3 runs
// OnclickBtnLower(3), which loads "SelectMap/3". Reordering the table therefore changes which
// panel a button opens, unless the kPanel constants and the registered names change with it.
void BuildLowerBar(SelectMapController& map, GameObject* hud) {
    Ref<SelectMapController> self(&map);
    GameObject* bar = Child(hud, "LowerBar", {0, kLowerBarY, 0});
    Sprite(bar, {.name = "Band", .key = kLowerBarSprite, .sortingOrder = 15});
    for (int id = 0; id < kLowerBarButtons; ++id) {
        const LowerBarButton& def = kLowerBar[static_cast<size_t>(id)];
        // Centres the row on x 0 whatever the count: five buttons would stand at -2.64, -1.32, 0,
        // 1.32 and 2.64. Dividing by 2.0f keeps the half step that an even count needs.
        const float x = (static_cast<float>(id) - (kLowerBarButtons - 1) / 2.0f) * kLowerBarSpacing;
        GameObject* b = HudButton(
            bar, def.name, def.sprite, {x, 0.08f, -0.02f}, def.label,
            [self, id] {
                if (self) self->OnclickBtnLower(id);
            },
            id);
        // The controller needs these objects later: the buttons as anchors for the tutorial hand,
        // the red dots to switch them on and off.
        if (id == SelectMapController::kPanelCastle) {
            map.btnCastle = b;
            map.pointRedCastle = RedMarker(b);
        }
        if (id == SelectMapController::kPanelMissions) map.pointRedMission = RedMarker(b);
        if (id == SelectMapController::kPanelChests) map.btnPub = b;
        if (id == 0) map.btnHero = b;
    }
}

void BuildSideButtons(SelectMapController& map, GameObject* hud) {
    Ref<SelectMapController> self(&map);
    // Two rows under the top bar, above the stage path's reach, so no stage passes under them
    // wherever the map is dragged. Left: offers and links.
    GameObject* left = Child(hud, "LeftColumn", {-kSideRowRightX, kSideRowY, 0});
    HudButton(left, "btnMonthCard", kMonthCardSprite, {0, 0, 0}, "Month Card",
              Call(self, &SelectMapController::OnclickMonthCard));
    map.Gift = HudButton(left, "Gift", kGiftSprite, {kSideRowSpacing, 0, 0}, "Free Gift",
                         Call(self, &SelectMapController::OnclickGiftVideo));
    HudButton(left, "btnTakeItem", kTakeItemSprite, {2 * kSideRowSpacing, 0, 0}, "Items",
              Call(self, &SelectMapController::OnclickTakeItem));
    // Right: places to play and links.
    GameObject* right = Child(hud, "RightColumn", {kSideRowRightX, kSideRowY, 0});
    // This row grows to the left from x 5.75, so its leftmost button stands at 2.15. The object is
    // kept because Start hides it below kDragonIslandFrom.
    map.DragonIsland = HudButton(right, "DragonIsland", kDragonSprite, {-3 * kSideRowSpacing, 0, 0}, "Dragon Island",
                                 Call(self, &SelectMapController::OnclickDragonIsland));
    HudButton(right, "btnGoblinMine", kMineSprite, {-2 * kSideRowSpacing, 0, 0}, "Goblin Mine",
              Call(self, &SelectMapController::OnclickGoblinMine));
    HudButton(right, "btnRate", kRateSprite, {-kSideRowSpacing, 0, 0}, "Rate",
              Call(self, &SelectMapController::RateGame));
    map.giftCode = HudButton(right, "btnGiftCode", kSocialSprite, {0, 0, 0}, "Community",
                             Call(self, &SelectMapController::OpenGiftCode));
}

// The camera comes first because the HUD and pointMid are its children and the stages refer to its
// controller. The map controller must exist before the four helpers near the end, which store
// buttons, texts and markers in it for later use.
void Build() {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->transform().localPosition = {CameraSelectMapController::kMinX, 0, CameraSelectMapController::kZ};
    camObj->AddComponent<Camera>();
    auto* cam = camObj->AddComponent<CameraSelectMapController>();

    BuildLandscape();

    // Everything that stays on screen rides on the camera (its local z is 10 nearer than world 0).
    GameObject* hud = Child(camObj, "Hud", {0, 0, -CameraSelectMapController::kZ + kZHud});
    // Subtracting the camera's own z cancels it: the HUD ends at world z 0 and pointMid at -1,
    // nearer the camera than the HUD and the stages at 1, so panels placed there lie in front.
    GameObject* pointMid = Child(camObj, "pointMid", {0, 0, -CameraSelectMapController::kZ + kZPointMid});

    GameObject* root = GameObject::Create("SelectMap");
    auto* map = root->AddComponent<SelectMapController>();
    map->pointMid = pointMid;
    map->CMRSelectMap = cam;
    map->OnlineTimeUrl = TimeQuery::UrlFromSettings();

    GameObject* music = Child(root, "MusicSelectMap");
    auto* source = music->AddComponent<AudioSource>();
    source->clip = kMusicClip;
    source->loop = true;
    map->MusicSelectMap = source;

    BuildStages(*map, *cam, pointMid);
    BuildTopBar(*map, hud);
    BuildLowerBar(*map, hud);
    BuildSideButtons(*map, hud);

    // Read once, while building, so SetAutoplay has to be called before the scene is built; a
    // later change leaves the current map as it is.
    if (MapModule::Autoplay()) root->AddComponent<MapAutoplay>();
}

}  // namespace

void BuildScene() {
    Build();
}

}  // namespace MapScene
