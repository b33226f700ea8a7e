/*
 * Builds the two loading scenes in code: camera, backdrop, title, the team's cards before a
 * battle, and a bar whose renderer is handed to the LoadingController. RegisterScenes ties each
 * scene name to BuildLoadingScene with a fixed loading type, and that type picks the backdrop,
 * title and cards. Stage, team, stars and levels are read from GameManager once, during the build,
 * so they must be set before the builder runs.
 */
#include "battle/loading/LoadingModule.h"

#include <algorithm>
#include <string>

#include "battle/loading/LoadingController.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "state/GameManager.h"

namespace LoadingModule {
namespace {

// Layout in world units (the camera shows 12.8 x 7.2 around the origin).
constexpr float kTitleY = 2.75f;
constexpr float kCardsY = 0.35f;
constexpr float kCardSpacing = 2.3f;
constexpr float kBarY = -2.75f;
constexpr float kBarStartX = -1;  // clip x: -1 shows nothing, 0 the whole bar
constexpr Color kTitleGold = Color::FromRGBA8(0xff, 0xe3, 0x8a);

// `pos` is local to `parent`; without a parent it is the world position.
GameObject* Sprite(const std::string& name, const std::string& key, Vec3 pos, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().localPosition = pos;
    go->AddComponent<SpriteRenderer>(key);
    return go;
}

TextMesh* Text(const std::string& name, const std::string& text, Vec3 pos, float size,
               GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().localPosition = pos;
    auto* t = go->AddComponent<TextMesh>(text);
    t->characterSize = size;
    t->outline = true;
    return t;
}

/// The battle team as cards: portrait, a frame by stars, name and level.
void TeamCards(GameObject* root) {
    int heroes[GameManager::kTeamSlots];
    int n = 0;
    // Packs the valid ids to the front in team order, so an unused slot leaves no gap: ids 3, -1,
    // 7 give two cards.
    for (int h : GameManager::allHeroBattle)
        if (h >= 0 && h < GameManager::kHeroCount) heroes[n++] = h;
    for (int i = 0; i < n; ++i) {
        const int h = heroes[i];
        // Centres the row on x = 0 for any count: three cards stand at -2.3, 0 and 2.3, two at
        // -1.15 and 1.15.
        const float x = (static_cast<float>(i) - static_cast<float>(n - 1) / 2) * kCardSpacing;
        // The icon name must end in a four-letter word, since the last four characters are cut off
        // unchecked.
        const std::string word = std::string(GameManager::nameIconHr[h]);
        // "SylwynHead" -> "SylwynCard": the portrait of the same hero.
        const std::string card = word.substr(0, word.size() - 4) + "Card";
        GameObject* slot = Sprite("Hero" + std::to_string(i), card, {x, kCardsY, 0}, root);
        const int stars = std::clamp(GameManager::levelStarHero[h], 1, 5);
        // The camera looks from z = -10, so a smaller z is nearer: frame over portrait, texts over
        // frame.
        Sprite("Frame", "cardframe" + std::to_string(stars), {0, 0, -0.01f}, slot);
        TextMesh* name = Text("Name", GameManager::nameHr[h], {0, -1.45f, -0.02f}, 0.34f, slot);
        name->bold = true;
        name->box = {kCardSpacing - 0.2f, 0.45f};  // under its own card, clear of the next
        Text("Level", "Lv " + std::to_string(GameManager::levelHero[h]), {0, -1.85f, -0.02f}, 0.26f, slot);
    }
}

}  // namespace

// The dragon flag is tested first because the island counts its own steps in the same `stage`.
// Stages are stored from 0 and shown from 1, so stage 0 reads "Stage 1".
std::string LoadingTitle(int typeOfLoading) {
    if (typeOfLoading != LoadingController::kToGamePlay) return "World Map";
    if (GameManager::isDragon) return "Dragon Island - Stage " + std::to_string(GameManager::stage + 1);
    if (GameManager::stage == GameManager::kGoblinMineStage) return "Goblin Mine";
    return "Stage " + std::to_string(GameManager::stage + 1);
}

GameObject* BuildLoadingScene(int typeOfLoading) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform().localPosition = {0, 0, -10};
    cam->AddComponent<Camera>();

    GameObject* root = GameObject::Create("Loading");
    const bool toMap = typeOfLoading != LoadingController::kToGamePlay;
    // The map loader shows the world map unrolled on a table, its title in the panels' gold.
    Sprite("Backdrop", toMap ? "LoadingMapBackdrop" : "LoadingBackdrop", {0, 0, 5}, root);
    TextMesh* title = Text("Title", LoadingTitle(typeOfLoading), {0, kTitleY, 0}, 0.62f, root);
    title->bold = true;
    if (toMap) title->color = kTitleGold;
    if (typeOfLoading == LoadingController::kToGamePlay) TeamCards(root);

    GameObject* barBg = Sprite("BarBackground", "barbg", {0, kBarY, 0}, root);
    GameObject* bar = Sprite("Bar", "bar", {0, 0, -0.01f}, barBg);
    auto* clip = bar->GetComponent<SpriteRenderer>();
    // Starts empty. The controller's 60 steps of 1.665 hundredths add up to 0.999, which brings x
    // from -1 to just under 0.
    clip->clip = {kBarStartX, 0, 1, 1};
    Text("Caption", "Loading...", {0, 0.45f, -0.02f}, 0.3f, barBg);

    auto* loading = root->AddComponent<LoadingController>();
    loading->typeOfLoading = typeOfLoading;
    loading->clipBar = clip;
    return root;
}

void RegisterScenes() {
    SceneManager::Register(kLoadingGamePlay, [] { BuildLoadingScene(LoadingController::kToGamePlay); });
    SceneManager::Register(kLoadingSelectMap, [] { BuildLoadingScene(LoadingController::kToSelectMap); });
}

}  // namespace LoadingModule
