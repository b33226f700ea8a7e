// The hero detail panel "SelectMap/InfoHeroes" and the level-up / evolve burst "Effect/EffHero".
#include <string>

#include "battle/prefabs/PrefabKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/ClickArea.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Tween.h"
#include "heroes/HeroContent.h"
#include "heroes/HeroPrefabs.h"
#include "heroes/InfoHeroesController.h"
#include "services/MetaPanel.h"

using namespace PrefabKit;

namespace {

// The offsets here are in the panel board's local space. A lower z lies nearer the viewer, so the
// figure at z -0.02 stands in front of the card at z 0.
constexpr Vec3 kCard{-3.9f, 0.55f, 0};
// Sizes only the portrait, the frame and the dim over a locked hero. The card object itself is not
// scaled, so the star, bar and text offsets in BuildCard are plain board units and need adjusting
// by hand when this changes.
constexpr float kCardScale = 0.95f;
constexpr Vec3 kFigure{-1.55f, -0.95f, -0.02f};
constexpr float kFigureScale = 1.5f;
constexpr Color kGain = Color::FromRGBA8(0x3e, 0x7a, 0x22);
// Row order of the figures: label i stands beside textMeshInfo[i] and textMeshInfoNext[i], so
// reordering these names alone would mislabel the numbers.
constexpr std::array<const char*, 4> kFigureNames{"Attack", "Attack interval (s)", "Crit chance (%)",
                                                  "Armor penetration (%)"};

// Builds the card on the left and leaves references to its changeable parts in the controller, so
// that the same objects can be redrawn for another hero. Sorting orders stack the parts: portrait
// 3, frame 4, stars and stone bar 5, texts 6, and the padlock with its hint above them at 7 and 8.
void BuildCard(GameObject* body, InfoHeroesController* c) {
    GameObject* card = Child(body, "Card", kCard);
    c->spriteHr = Sprite(card, {.name = "Portrait",
                                .key = HeroContent::kCardPortrait[0],
                                .size = {kCardScale, kCardScale},
                                .sortingOrder = 3});
    c->spriteFrame = Sprite(
        card, {.name = "Frame", .key = "cardframe1", .size = {kCardScale, kCardScale}, .sortingOrder = 4});
    c->textMeshName =
        Text(card, {.name = "Name", .localPosition = {0, 0.9f, -0.005f}, .size = 0.3f, .sortingOrder = 6});
    // Five stars centred on the card: x runs -0.64, -0.32, 0, 0.32, 0.64. Index 0 is the leftmost
    // one.
    for (int i = 0; i < 5; ++i)
        c->stars[i] = Sprite(card, {.name = "Star" + std::to_string(i),
                                    .key = HeroContent::kStarOff,
                                    .localPosition = {-0.64f + 0.32f * static_cast<float>(i), -1.45f, 0},
                                    .size = {0.9f, 0.9f},
                                    .sortingOrder = 5});
    // Soul stones towards the next star.
    Sprite(card, {.name = "StoneBarBg",
                  .key = "barbg",
                  .localPosition = {0, -1.85f, 0},
                  .size = {0.62f, 0.75f},
                  .sortingOrder = 4});
    // Shares its place and size with the grey "barbg" behind it and draws one order higher, so the
    // uncovered part of the background shows as the empty share. Move or resize both together.
    c->clipStone = Sprite(card, {.name = "StoneBar",
                                 .key = "barpurple",
                                 .localPosition = {0, -1.85f, -0.005f},
                                 .size = {0.62f, 0.75f},
                                 .sortingOrder = 5});
    c->textMeshSoulStone = Text(
        card, {.name = "SoulStone", .localPosition = {0, -1.85f, -0.01f}, .size = 0.18f, .sortingOrder = 6});
    // Dim, padlock and hint hang under one parent, so switching LockHeroes on or off changes all
    // three at once.
    GameObject* lock = Child(card, "LockHeroes", {0, 0, -0.02f});
    // The dim covers the portrait inside the frame's window (148 x 208 of the 160 x 220 card);
    // "white" is 16 px.
    constexpr float kWindowW = 144 * kCardScale / 16, kWindowH = 204 * kCardScale / 16;
    // The size is a factor on the 16 px sprite: 144 * 0.95 / 16 = 8.55 wide and 204 * 0.95 / 16 =
    // about 12.11 high. At 0.45 alpha the portrait still shows through.
    Sprite(lock, {.name = "Dim",
                  .key = "white",
                  .size = {kWindowW, kWindowH},
                  .sortingOrder = 6,
                  .color = {0, 0, 0, 0.45f}});
    Sprite(lock, {.name = "Lock", .key = "iconLock", .size = {1.3f, 1.3f}, .sortingOrder = 7});
    Text(lock, {.name = "Hint",
                .text = "Find this hero in chests",
                .localPosition = {0, -0.75f, -0.005f},
                .size = 0.15f,
                .sortingOrder = 8,
                .box = {1.3f, 0.4f}});
    c->LockHeroes = lock;
}

// Lays out the level line and four rows below it at y 1.6, 1.08, 0.56 and 0.04. Only the labels
// get their text here; the values and gains start empty and are filled through the controller.
void BuildFigures(GameObject* body, InfoHeroesController* c) {
    c->textMeshLevel = InkLabel(body, "Level", {0.35f, 2.25f, 0}, 0.32f);
    for (int i = 0; i < 4; ++i) {
        const float y = 1.6f - 0.52f * static_cast<float>(i);
        InkLabel(body, "Label" + std::to_string(i), {0.35f, y, 0}, 0.23f)->text = kFigureNames[i];
        // The value ends at x 3.95 and the gain begins at 4.1, so the 0.15 gap between them holds
        // however many digits either one has.
        c->textMeshInfo[i] =
            InkLabel(body, "Info" + std::to_string(i), {3.95f, y, 0}, 0.25f, TextAnchor::MiddleRight);
        c->textMeshInfoNext[i] = InkLabel(body, "InfoNext" + std::to_string(i), {4.1f, y, 0}, 0.21f,
                                          TextAnchor::MiddleLeft, kGain);
    }
}

void BuildSkills(GameObject* body, InfoHeroesController* c) {
    GameObject* skills = Child(body, "allSkill", {0, -0.92f, 0});
    InkLabel(skills, "SkillsTitle", {0.35f, 0.45f, 0}, 0.23f)->text = "Skills";
    for (int i = 0; i < 3; ++i) {
        // The icons stand at x 0.75, 1.7 and 2.65, which leaves the space up to the button at
        // 4.05.
        const Vec3 at{0.75f + 0.95f * static_cast<float>(i), -0.2f, 0};
        c->spriteSkills[i] = Sprite(skills, {.name = "Skill" + std::to_string(i),
                                             .key = "SylwynSkill1",
                                             .localPosition = at,
                                             .size = {0.65f, 0.65f},
                                             .sortingOrder = 3});
        // The arrow binds before the ampersand, so this stores the address of the padlock's game
        // object rather than of its sprite. The controller can then switch the padlock as a whole.
        c->lockSkills[i] = &Sprite(skills, {.name = "SkillLock" + std::to_string(i),
                                            .key = "iconLock",
                                            .localPosition = at + Vec3{0, 0, -0.005f},
                                            .size = {0.6f, 0.6f},
                                            .sortingOrder = 4})
                                ->gameObject();
    }
    // The button's callback keeps a Ref and tests it at each tap. A captured raw pointer would
    // dangle if the controller were destroyed before the button.
    Ref<InfoHeroesController> self(c);
    Button(skills, "btnSkill", "anniu", {4.05f, -0.2f, -0.01f}, "Skills", [self] {
        if (self) self->OnclickUpgradeSkill();
    });
    c->allSkill = skills;
}

// Adds the level-up, evolve and browse buttons. Only the first two are stored in the controller,
// which can therefore change them per hero; the arrows need no more than their callbacks.
void BuildButtons(GameObject* body, InfoHeroesController* c) {
    Ref<InfoHeroesController> self(c);
    // The button's own label stays empty because it carries two lines: the "Level up" caption at y
    // 0.1 and, below it, the coin with the price at y -0.13. Being children, they grow with the
    // 1.15 scale.
    GameObject* up = Button(body, "btnUpgrade", "summonbut", {1.35f, -2.3f, -0.01f}, "", [self] {
        if (self) self->OnclickUpgradeLevelHr();
    });
    up->transform().localScale = {1.15f, 1.15f, 1};
    Text(up, {.name = "Caption",
              .text = "Level up",
              .localPosition = {0.12f, 0.1f, -0.005f},
              .size = 0.2f,
              .sortingOrder = 12});
    Sprite(up, {.name = "CoinIcon",
                .key = "coin1",
                .localPosition = {-0.5f, -0.12f, -0.005f},
                .size = {0.35f, 0.35f},
                .sortingOrder = 12});
    c->textMeshprice = Text(up, {.name = "Price",
                                 .localPosition = {0.12f, -0.13f, -0.005f},
                                 .size = 0.19f,
                                 .color = kGold,
                                 .sortingOrder = 12});
    c->btnUpgrade = up;
    c->btnEvovel = Button(body, "btnEvovel", "anniu", {3.75f, -2.3f, -0.01f}, "Evolve", [self] {
        if (self) self->OnclickEvolve();
    });
    c->btnEvovel->transform().localScale = {1.15f, 1.15f, 1};
    Button(body, "btnBack", "iconArrowLeft", {-5.2f, 0.55f, -0.01f}, "", [self] {
        if (self) self->OnclickBack();
    });
    Button(body, "btnNextHero", "iconArrowRight", {-0.55f, 0.55f, -0.01f}, "", [self] {
        if (self) self->OnclickNext();
    });
}

// Builds the whole panel without knowing its hero: idHr keeps its default 0 until
// SystemHeroesController::checkHeroes sets it on the finished instance. Nothing built here may
// therefore depend on the hero.
GameObject* BuildInfoHeroes() {
    MetaPanel::Frame p =
        MetaPanel::BuildFrame({.name = "InfoHeroes", .title = "Hero", .size = {11.2f, 6.6f}});
    auto* c = p.root->AddComponent<InfoHeroesController>();
    Ref<InfoHeroesController> self(c);
    c->Attach(p);
    BuildCard(p.board, c);
    GameObject* figure = Child(p.board, "Figure", kFigure);
    // Scaling the parent enlarges the ledge and the skeleton together, offsets included, so the
    // feet stay on the ledge when kFigureScale changes.
    figure->transform().localScale = {kFigureScale, kFigureScale, 1};
    Sprite(figure,
           {.name = "Ledge", .key = "HeroLedge", .localPosition = {0, 0.02f, 0.05f}, .sortingOrder = 3});
    GameObject* rig = Child(figure, "Skeleton");
    auto* skeleton = rig->AddComponent<SkeletonAnimation>();
    skeleton->sortingOrder = 4;
    c->skeletonHeroes = skeleton;
    BuildFigures(p.board, c);
    BuildSkills(p.board, c);
    BuildButtons(p.board, c);
    return p.root;
}

// A golden ring that swells and fades round the figure's middle, with a flash inside: the hero
// grew stronger. Its origin is the figure's feet.
Tween FadeOut(SpriteRenderer* sprite, float seconds) {
    // The tween may still run when the sprite is gone, so both callbacks test this Ref. The getter
    // has to return some colour even then and falls back to white.
    Ref<SpriteRenderer> r(sprite);
    return Tweens::Fade(
        *sprite, [r] { return r ? r->color : Color::White(); },
        [r](Color col) {
            if (r) r->color = col;
        },
        0, seconds);
}

// Ring and flash run side by side: the ring grows from 0.5 to 2.4 in 0.55 s, the flash from 2 to 4
// in 0.4 s, each fading out over its own growth time.
GameObject* BuildEffHero() {
    constexpr Vec3 kMiddle{0, 1.3f, 0};
    GameObject* root = GameObject::Create("EffHero");
    SpriteRenderer* ring =
        Sprite(root, {.name = "Ring", .key = "HeroFxRingGold", .localPosition = kMiddle, .sortingOrder = 20});
    ring->transform().localScale = {0.5f, 0.5f, 1};
    Tweens::Scale(ring->transform(), 2.4f, 0.55f).SetEase(Ease::OutQuad);
    FadeOut(ring, 0.55f);
    SpriteRenderer* flash = Sprite(root, {.name = "Flash",
                                          .key = "HeroFlash",
                                          .localPosition = kMiddle + Vec3{0, 0, -0.01f},
                                          .sortingOrder = 21});
    flash->transform().localScale = {2, 2, 1};
    Tweens::Scale(flash->transform(), 4.0f, 0.4f).SetEase(Ease::OutQuad);
    FadeOut(flash, 0.4f);
    Ref<GameObject> self(root);
    // The burst removes itself after 0.6 s, just past the longer tween of 0.55 s. Lengthen this
    // delay along with the tweens, or the effect is cut off. The Ref covers a root that was
    // destroyed earlier.
    Tweens::DelayedCall(*root, 0.6f, [self] {
        if (GameObject* g = self.Get()) Destroy(g);
    });
    return root;
}

}  // namespace

namespace HeroPrefabs {
// Hands over the builder functions without calling them; a panel or burst is built when its name
// is instantiated. It has to run before anything asks for either name.
void RegisterInfo() {
    Resources::Register("SelectMap/InfoHeroes", BuildInfoHeroes);
    Resources::Register(InfoHeroesController::kEffHero, BuildEffHero);
}
}  // namespace HeroPrefabs
