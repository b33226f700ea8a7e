// Area effects ("Effect/EffBrontel", "EffPanda", "EffGlacine", "EffSheep"), the stun stars
// "Effect/EffSock", the hit spark "Effect/EffHit", and the floating numbers "Text/...".
#include <array>

#include "battle/CompleteSkeletonAnim.h"
#include "battle/RotateController.h"
#include "battle/TextMeshController.h"
#include "battle/prefabs/BattlePrefabs.h"
#include "battle/prefabs/PrefabKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"

using namespace PrefabKit;

namespace {

struct EffectLook {
    const char* resource;
    const char* skeleton;
    int type;  // CompleteSkeletonAnim type
};

// Lightning strikes at once (radius 2, stun); the panda's fire pulses three times (radius 2.2);
// the ice burst hits on its keyframe (radius 2.5); the sheep's puff and the hit spark only show.
constexpr std::array<EffectLook, 5> kEffects{{
    {"Effect/EffBrontel", "EffBrontel", 3},
    {"Effect/EffPanda", "EffPanda", 6},
    {"Effect/EffGlacine", "EffGlacine", 4},
    {"Effect/EffSheep", "EffSheep", 0},
    {"Effect/EffHit", "EffHit", 0},
}};

// The animation runs once on track 0, without looping. Each skeleton in the table must therefore
// have an animation named "animation". The controller gets the type and the skeleton after that
// animation has been set.
GameObject* BuildEffect(const EffectLook& look) {
    GameObject* root = GameObject::Create(look.resource);
    auto* skeleton = root->AddComponent<SkeletonAnimation>(look.skeleton);
    skeleton->sortingOrder = 8;
    skeleton->SetAnimation(0, "animation", false);
    auto* c = root->AddComponent<CompleteSkeletonAnim>();
    c->type = look.type;
    c->skeleton = skeleton;
    return root;
}

// The stars turn on a child, so the root keeps its own rotation and can be placed freely. Unlike
// the effects in the table, this one has no skeleton and no CompleteSkeletonAnim.
GameObject* BuildStun() {
    GameObject* root = GameObject::Create("EffSock");
    GameObject* stars = Child(root, "Stars", {0, 0, -0.08f});
    stars->AddComponent<SpriteRenderer>("effStunStars")->sortingOrder = 9;
    stars->AddComponent<RotateController>()->typeMove = 3;
    return root;
}

struct NumberLook {
    const char* resource;
    int type;  // 0 "+N", 1 "-N"
    Color color;
    float size;
};

// Only "Text/Blood" is shown as a loss, with type 1; the other four are gains.
constexpr std::array<NumberLook, 5> kNumbers{{
    {"Text/Blood", 1, Color::FromRGBA8(0xff, 0x5a, 0x3c), 0.3f},
    {"Text/Coin", 0, Color::FromRGBA8(0xff, 0xd2, 0x4a), 0.3f},
    {"Text/Diamond", 0, Color::FromRGBA8(0x7f, 0xe0, 0xff), 0.3f},
    {"Text/MP", 0, Color::FromRGBA8(0x7f, 0xc8, 0xff), 0.28f},
    {"Text/HPAdd", 0, Color::FromRGBA8(0x9b, 0xe0, 0x5a), 0.34f},
}};

// The text is left unset here, and the controller gets the TextMesh along with the sign type. At z
// = -3.5 and sorting order 30 the number is drawn over the drops, which use about -3 and orders 11
// to 14.
GameObject* BuildNumber(const NumberLook& look) {
    GameObject* root = GameObject::Create(look.resource);
    TextMesh* text = Text(root, {.name = "Number",
                                 .localPosition = {0, 0, -3.5f},
                                 .size = look.size,
                                 .color = look.color,
                                 .sortingOrder = 30});
    auto* c = root->AddComponent<TextMeshController>();
    c->type = look.type;
    c->textMesh = text;
    return root;
}

}  // namespace

namespace BattlePrefabs {

// The lambdas keep references to the table's entries. That works because kEffects has static
// storage and outlives them; a table local to this function would leave them dangling.
void RegisterEffects() {
    for (const EffectLook& e : kEffects) Resources::Register(e.resource, [&e] { return BuildEffect(e); });
    Resources::Register("Effect/EffSock", BuildStun);
}

// As with the effects, the captured references rely on kNumbers having static storage.
void RegisterTexts() {
    for (const NumberLook& n : kNumbers) Resources::Register(n.resource, [&n] { return BuildNumber(n); });
}

}  // namespace BattlePrefabs
