// The battle scene "GamePlay": camera with the HUD, sky and parallax layer, the field, the
// castle, the spawner, the battle controller and the panel anchor.
//
// World layout: the castle stands at the left (its wall front at x = -3.3); enemies enter at
// x = 7 on lanes from y = -1.8 to 0; the camera rests at x = -0.5 and pans from -1.8 to 4.4.
// Depth: sky and layers far behind (z 60..95), the field at z 50, castle art at z 2, units at
// z = y (about -2.3..1.6), drops and numbers at -3, the HUD at -15 and panels at -18.
#include <array>
#include <string>

#include "battle/BattleAutoplay.h"
#include "battle/BattleHooks.h"
#include "battle/BattleModule.h"
#include "battle/BattleTags.h"
#include "battle/CameraGamePlay.h"
#include "battle/CastleController.h"
#include "battle/RotateController.h"
#include "battle/SpawnEnemyController.h"
#include "battle/UIGamePlayController.h"
#include "battle/prefabs/Backdrops.h"
#include "battle/prefabs/BattlePrefabs.h"
#include "battle/prefabs/PrefabKit.h"
#include "data/ReadDataController.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/ClickArea.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "services/AudioController.h"
#include "state/GameManager.h"

using namespace PrefabKit;

namespace {

constexpr Vec3 kCastlePosition{-5.2f, 0.2f, 0};
constexpr float kCameraRestX = CameraGamePlay::kRestX;

// Returns the camera object because the HUD is later attached to it. The sky is its child at local
// z = 105, which is world z = 95 with the camera at -10, and it has the lowest sorting order of
// the scene.
GameObject* BuildCamera(const BattleBackdrop& backdrop) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().localPosition = {kCameraRestX, 0, -10};
    auto* camera = cam->AddComponent<Camera>();
    camera->backgroundColor = Color::FromRGBA8(0x9f, 0xd8, 0xf2);
    cam->AddComponent<CameraGamePlay>()->type = 0;
    // The sky moves with the camera: it is the far backdrop, not a place.
    Sprite(cam, {.name = "Sky",
                 .key = backdrop.sky,
                 .localPosition = {0, 0, 105},
                 .size = {5.2f, 2.9f},
                 .sortingOrder = -100});
    return cam;
}

void BuildField(const BattleBackdrop& backdrop) {
    // The far layer drifts at a fifth of the camera's pace.
    GameObject* layer = GameObject::Create("BackgroundLayer");
    // The far layer has its own CameraGamePlay of type 1, so whatever hangs under it drifts with
    // it, while the objects under "Field" stay fixed in the world.
    layer->transform().localPosition = {0, 0, 90};
    layer->AddComponent<CameraGamePlay>()->type = 1;
    // Two copies side by side, centred at x = -3 and 7.2, because the camera pans over 6.2 units.
    for (int i = 0; i < 2; ++i) {
        Sprite(layer, {.name = "Mountains" + std::to_string(i),
                       .key = backdrop.far,
                       .localPosition = {-3.0f + i * 10.2f, 1.35f, 0},
                       .size = {1, 1},
                       .sortingOrder = -90});
    }
    if (backdrop.windmill) {
        GameObject* mill = Child(layer, "Windmill", {5.6f, 1.05f, -0.5f});
        mill->AddComponent<SpriteRenderer>("bgWindmill")->sortingOrder = -89;
        // The sails are a child of their own so that they turn while the mill stands still. A full
        // turn ends at the angle it began with, so restarting the tween shows no jump.
        GameObject* sails = Child(mill, "Sails", {0.02f, 0.62f, -0.01f});
        sails->AddComponent<SpriteRenderer>("bgWindmillSails")->sortingOrder = -88;
        // A slow turn reads better far away than the quick spin of decoration type 0.
        Tweens::Rotate(sails->transform(), {0, 0, -360}, 9.0f)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Restart);
    }

    GameObject* field = GameObject::Create("Field");
    field->transform().localPosition = {0, 0, 50};
    // Positions are relative to the field at z = 50: the treeline lies at world z = 55, behind the
    // ground at 50, and its sorting order of -80 against -70 agrees with that.
    for (int i = 0; i < 2; ++i) {
        Sprite(field, {.name = "Treeline" + std::to_string(i),
                       .key = backdrop.trees,
                       .localPosition = {-2.6f + i * 10.2f, 1.2f, 5},
                       .sortingOrder = -80});
        Sprite(field, {.name = "Ground" + std::to_string(i),
                       .key = backdrop.ground,
                       .localPosition = {-2.6f + i * 10.2f, -1.95f, 0},
                       .sortingOrder = -70});
    }
    // Fireflies over the grass.
    constexpr std::array<Vec3, 6> kFlies{{{-1.5f, 0.9f, -1},
                                          {1.2f, 0.6f, -1},
                                          {3.6f, 1.0f, -1},
                                          {5.8f, 0.7f, -1},
                                          {8.2f, 0.95f, -1},
                                          {0.2f, -2.9f, -30}}};
    // Even flies get movement 2 and odd ones 1, so neighbours in the list do not move alike. Five
    // hover at world z = 49, just before the ground; the last, low on the screen, is at z = 20.
    for (size_t i = 0; i < kFlies.size(); ++i) {
        GameObject* fly = Child(field, "Firefly" + std::to_string(i), kFlies[i]);
        fly->AddComponent<SpriteRenderer>("decoFirefly")->sortingOrder = -60;
        fly->AddComponent<RotateController>()->typeMove = static_cast<int>(i % 2 == 0 ? 2 : 1);
    }

    // The battlefield is what a touch aims at in manual mode.
    GameObject* arena = GameObject::Create("Arena");
    arena->layer = 0;
    arena->transform().localPosition = {3.0f, 0, 60};
    // The area covers x from -9 to 15 and y from -4 to 4. It stays fixed in the world, so it is
    // made wide enough for the camera's pan.
    auto* pick = arena->AddComponent<ClickArea>();
    pick->size = {24, 8};
}

// Returns the controller with its own parts filled in; its link to the battle controller is set
// later, in BuildScene.
CastleController* BuildCastle() {
    GameObject* root = GameObject::Create("Castle");
    root->SetTag(BattleTags::kCastle);
    root->layer = Layers::NameToLayer(BattleTags::kLayerCastle);
    root->transform().localPosition = kCastlePosition;
    auto* box = root->AddComponent<BoxCollider2D>();
    // The right edge is the wall front: -5.2 + 0.4 + 1.5 = -3.3. In y the box runs from -2.7 to
    // 2.3, which takes in the enemy lanes from -1.8 to 0. Moving the castle or changing the box
    // shifts both.
    box->size = {3.0f, 5.0f};
    box->offset = {0.4f, -0.4f};

    Sprite(root, {.name = "Art", .key = "castle", .localPosition = {-0.1f, -0.4f, 2.0f}, .sortingOrder = -5});
    // Slightly behind the castle art in both depth and sorting order, so the walls cover the foot
    // of the flag.
    GameObject* flag = Child(root, "Flag", {-0.55f, 2.2f, 2.05f});
    flag->AddComponent<SpriteRenderer>("castleFlag")->sortingOrder = -6;
    flag->AddComponent<RotateController>()->typeMove = 1;

    auto* c = root->AddComponent<CastleController>();
    // World z = -12 puts the bar in front of the units and drops but behind the HUD at -15.
    GameObject* hp = Child(root, "HealthBar", {0.25f, 3.05f, -12.0f});
    Sprite(hp, {.name = "Back", .key = "barbg", .size = {0.6f, 0.6f}, .sortingOrder = 20});
    c->clipHealthHouse = Sprite(hp, {.name = "Fill",
                                     .key = "bargreen",
                                     .localPosition = {0, 0, -0.01f},
                                     .size = {0.6f, 0.6f},
                                     .sortingOrder = 21});
    // The stars stand to the right of the bar at x = 1.3, 1.72 and 2.14, and spriteStars keeps
    // them in that order from left to right.
    for (int i = 0; i < 3; ++i) {
        c->spriteStars[static_cast<size_t>(i)] =
            Sprite(hp, {.name = "Star" + std::to_string(i),
                        .key = "starwin",
                        .localPosition = {1.3f + 0.42f * static_cast<float>(i), 0, -0.02f},
                        .size = {0.55f, 0.55f},
                        .sortingOrder = 22});
    }
    Sprite(hp, {.name = "LevelBadge",
                .key = "castleBadge",
                .localPosition = {-1.2f, 0, -0.02f},
                .sortingOrder = 22});
    c->textMeshlevelCastle = Text(hp, {.name = "Level",
                                       .text = "1",
                                       .localPosition = {-1.2f, -0.02f, -0.03f},
                                       .size = 0.26f,
                                       .sortingOrder = 23});
    c->collider = box;
    return c;
}

// Carries the parts from BuildHud to BuildScene, which hands them to the controllers.
struct Hud {
    GameObject* root;
    SpriteRenderer* mp;
    TextMesh* coins;
    TextMesh* remaining;
    SpriteRenderer* speed;
    SpriteRenderer* autoAim;
    GameObject* pause;
    SpriteRenderer* totem;
    GameObject* pointMid;
    std::array<GameObject*, 4> cards;
};

Hud BuildHud(GameObject* camera, UIGamePlayController& ui) {
    Hud h{};
    // As a child of the camera the HUD follows every pan. Local z = -5 under a camera at -10 gives
    // the HUD's world depth of -15.
    h.root = Child(camera, "HUD", {0, 0, -5});
    // The button callbacks outlive this function, so they hold a Ref and test it at each press
    // instead of keeping the plain reference.
    Ref<UIGamePlayController> self(&ui);

    // MP, bottom left.
    GameObject* mp = Child(h.root, "MP", {-4.35f, -3.2f, 0});
    Sprite(mp, {.name = "Back", .key = "barbg", .sortingOrder = 40});
    h.mp =
        Sprite(mp, {.name = "Fill", .key = "barblue", .localPosition = {0, 0, -0.01f}, .sortingOrder = 41});
    Sprite(mp, {.name = "Orb",
                .key = "dropMP",
                .localPosition = {-1.75f, 0, -0.02f},
                .size = {1.2f, 1.2f},
                .sortingOrder = 42});
    // An empty marker at the orb's x. It is not part of Hud, so its tag is the way to find it; the
    // coin counter's posCoin works the same way.
    GameObject* posMP = Child(mp, "posMP", {-1.75f, 0, 0});
    posMP->SetTag(BattleTags::kPosMP);
    Text(mp,
         {.name = "Label", .text = "MP", .localPosition = {0, 0, -0.03f}, .size = 0.24f, .sortingOrder = 43});

    // Coins and enemies still to come, top centre.
    GameObject* top = Child(h.root, "Counters", {-1.3f, 3.2f, 0});
    Sprite(top, {.name = "CoinIcon", .key = "coin1", .size = {0.7f, 0.7f}, .sortingOrder = 40});
    GameObject* posCoin = Child(top, "posCoin");
    posCoin->SetTag(BattleTags::kPosCoin);
    // Anchored on the left, so a longer number grows to the right. The box ends at 0.35 + 1.6 =
    // 1.95, short of the enemy icon centred at 2.4.
    h.coins = Text(top, {.name = "Coins",
                         .text = "0",
                         .localPosition = {0.35f, 0, -0.01f},
                         .size = 0.32f,
                         .anchor = TextAnchor::MiddleLeft,
                         .sortingOrder = 41,
                         .box = {1.6f, 0.45f}});  // up to the enemy icon
    Sprite(top, {.name = "EnemyIcon", .key = "hudEnemy", .localPosition = {2.4f, 0, 0}, .sortingOrder = 40});
    h.remaining = Text(top, {.name = "Remaining",
                             .text = "0",
                             .localPosition = {2.75f, 0, -0.01f},
                             .size = 0.32f,
                             .anchor = TextAnchor::MiddleLeft,
                             .sortingOrder = 41,
                             .box = {1.0f, 0.45f}});  // up to the auto button

    // Buttons, top right.
    GameObject* autoBtn = Button(h.root, "btnAuto", "AutoOn", {3.55f, 3.2f, 0}, "", [self] {
        if (self) self->ChangeAuto();
    });
    // Looks on the button object itself, so it relies on Button putting the picture there and not
    // on a child. The speed button below relies on the same.
    h.autoAim = autoBtn->GetComponent<SpriteRenderer>();
    GameObject* speedBtn = Button(h.root, "btnSpeed", "X1en", {4.7f, 3.2f, 0}, "", [self] {
        if (self) self->OnclickTimeScale();
    });
    speedBtn->transform().localScale = {0.8f, 0.8f, 1};
    h.speed = speedBtn->GetComponent<SpriteRenderer>();
    h.pause = Button(h.root, "btnPause", "btnPause", {5.7f, 3.2f, 0}, "", [self] {
        if (self) self->OnclickPause();
    });
    h.pause->transform().localScale = {0.8f, 0.8f, 1};

    // The chosen totem flies from the middle of the screen to its corner.
    GameObject* totem = Child(h.root, "Totem", {0, 0, -0.5f});
    h.totem = totem->AddComponent<SpriteRenderer>("TotemEnergy");
    h.totem->sortingOrder = 45;
    // Hidden at first, so the totem does not cover the middle of the screen before one is chosen.
    totem->SetActive(false);

    // Empty anchors at x = 1.7, 2.85, 4.0 and 5.15, bottom right; the card builder in BuildScene
    // fills them.
    for (int i = 0; i < 4; ++i)
        h.cards[static_cast<size_t>(i)] =
            Child(h.root, "pointCard" + std::to_string(i), {1.7f + 1.15f * static_cast<float>(i), -2.85f, 0});
    // World z = -15 - 3 = -18, the depth of the panels, in front of the rest of the HUD.
    h.pointMid = Child(h.root, "pointMid", {0, 0, -3});
    return h;
}

// The order matters: the tags and layers are registered before objects use them, and the battle
// controller exists before the HUD, whose buttons call it. The links between the controllers come
// last, once both ends exist.
void BuildScene() {
    BattleTags::Register();
    // The sound effects live in one object for the whole run; a battle started on its own makes it.
    if (!AudioController::Instance) GameObject::Create("Sound")->AddComponent<AudioController>();
    ReadDataController::Service();

    // The stage and the dragon flag are read once here, so the sky and the field come from the
    // same backdrop. The reference points into constant tables and stays valid.
    const BattleBackdrop& backdrop = Backdrops::For(GameManager::stage, GameManager::isDragon);
    GameObject* camera = BuildCamera(backdrop);
    BuildField(backdrop);

    // The spawner starts first: it has read its rows before the controller may start the waves.
    GameObject* spawnObj = GameObject::Create("SpawnEnemy");
    auto* spawner = spawnObj->AddComponent<SpawnEnemyController>();
    CastleController* castle = BuildCastle();

    GameObject* uiObj = GameObject::Create("UIGamePlay");
    uiObj->SetTag(BattleTags::kUIGamePlay);
    auto* music = uiObj->AddComponent<AudioSource>();
    // The source is only set up here; the battle controller receives it below as MusicGamePlay.
    music->clip = "MusicGamePlay";
    music->loop = true;
    auto* ui = uiObj->AddComponent<UIGamePlayController>();

    const Hud hud = BuildHud(camera, *ui);
    ui->spriteTimeScale = hud.speed;
    ui->textMeshCoinStage = hud.coins;
    ui->clipMP = hud.mp;
    ui->totem = hud.totem;
    ui->btnPause = hud.pause;
    ui->pointMid = hud.pointMid;
    // The first card's anchor doubles as pointSkillWin, so moving the cards moves that point too.
    ui->pointSkillWin = hud.cards[0];
    ui->castle = castle;
    ui->spawnEnemy = spawner;
    ui->MusicGamePlay = music;
    ui->spriteAuto = hud.autoAim;
    // The links run both ways: the battle controller knows the spawner and the castle, and both
    // point back to it.
    spawner->_UIGamePlay = ui;
    spawner->textMeshInstance = hud.remaining;
    castle->_UIGamePlay = ui;

    // The cards come from a builder supplied through BattleModule. Without one the four anchors
    // stay empty, and when it returns null for a slot, that slot's entry in heroCards is left as
    // it was. A returned card gets its slot number and its controller here, after it has been
    // built.
    if (const auto& build = BattleModule::GetCardBuilder())
        for (int slot = 0; slot < 4; ++slot)
            if (BattleHeroCardBase* card = build(*hud.cards[static_cast<size_t>(slot)], slot, *ui)) {
                card->typeOfCard = slot;
                card->UIGamePlay = ui;
                ui->heroCards[static_cast<size_t>(slot)] = card;
            }

    // Added after the wiring, so autoplay gets a controller that already has its castle, spawner
    // and cards.
    if (BattleModule::Autoplay()) uiObj->AddComponent<BattleAutoplay>()->ui = ui;
}

}  // namespace

namespace BattlePrefabs {

// The name must match the scene that the loading screen opens before a battle.
void RegisterScene() {
    SceneManager::Register("GamePlay", BuildScene);
}

}  // namespace BattlePrefabs
