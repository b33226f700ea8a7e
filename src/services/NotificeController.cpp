/*
 * Shows one floating notice at a time and takes it through its whole life. Show asks RestingPlace
 * for a free height and has Create build the notice one rise below it. Start then fills in the
 * text and begins a chain in which each stage starts the next: rise, short wait, Grow, then
 * FadeStep until the object destroys itself. Current() holds the notice on screen; Create replaces
 * it and OnDestroy clears it.
 */
#include "services/NotificeController.h"

#include <array>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiJournal.h"
#include "state/GameManager.h"

namespace {
// Types 1..14; type 0 is built from key_stage, anything else is the network notice.
constexpr std::array<const char*, 15> kTexts{
    "",
    "Upgrade your castle first!",
    "Item less than 5",
    "Not enough stars!",
    "Max!",
    "Not enough coins!",
    "Not enough diamonds!",
    "Not enough soul stones!",
    "Upgrade your hero first!",
    "Unlock this hero first!",
    "Unlock after pass 5 level!",
    "Unlock after pass 8 level!",
    "Unlock after pass 10 levels!",
    "Please coming tomorrow!",
    "Upgrade Item failed!",
};
constexpr const char* kOtherText = "Please check your network";

// Resting heights, tried in order: the strip under a panel, the one over it, the middle.
constexpr std::array<float, 3> kBands{-3.22f, 3.22f, 0.0f};

Ref<NotificeController>& Current() {
    static Ref<NotificeController> current;
    return current;
}

// Walks up the parents, beginning with the object itself, so the root counts as being under
// itself.
bool IsUnder(const GameObject* obj, const GameObject* root) {
    for (const Transform* t = &obj->transform(); t; t = t->parent())
        if (&t->gameObject() == root) return true;
    return false;
}

// The comparisons are strict, so rectangles that only share an edge do not overlap.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
}  // namespace

std::string NotificeController::Text(int type) {
    // The stage is read at the moment of the call: a key_stage of 4 gives "passed 5 level!".
    if (type == 0)
        return "You can upgrade your castle after passed " + std::to_string(GameManager::key_stage + 1) +
               " level!";
    // The range check keeps the index inside the table; -1 or 15 falls through to the network
    // text.
    if (type > 0 && type < static_cast<int>(kTexts.size())) return kTexts[type];
    return kOtherText;
}

NotificeController* NotificeController::Create(Notice kind, Vec3 position, GameObject* parent,
                                               float startScale) {
    if (NotificeController* old = Current().Get()) Destroy(&old->gameObject());
    GameObject* g = GameObject::Create("Notice", parent);
    g->transform().SetPosition(position);
    g->transform().localScale = {startScale, startScale, 1};
    auto* text = g->AddComponent<TextMesh>();
    text->characterSize = 0.34f;
    text->box = kTextBox;
    text->bold = true;
    text->color = {1, 0, 0, 1};
    text->sortingOrder = 41;
    GameObject* back = GameObject::Create("Plate", g);
    back->transform().localPosition = {0, 0, 0.01f};
    auto* plate = back->AddComponent<SpriteRenderer>("noticeplate");
    plate->sortingOrder = 40;
    auto* notice = g->AddComponent<NotificeController>();
    notice->textmesh = text;
    notice->plate = plate;
    // Must be set before Start runs, because Start turns it into the text.
    notice->type = static_cast<int>(kind);
    Current() = Ref<NotificeController>(notice);
    return notice;
}

Rect NotificeController::PlateRect(Vec2 centre) {
    return {centre.x - kPlateSize.x / 2, centre.y - kPlateSize.y / 2, kPlateSize.x, kPlateSize.y};
}

Vec2 NotificeController::RestingPlace(const GameObject* panel, float x) {
    std::vector<Rect> texts;
    for (const auto& obj : Engine::Objects()) {
        // Notices are skipped by name, so the one about to be replaced does not push the new one
        // to another band.
        if (obj->isDestroying() || !obj->activeInHierarchy() || obj->name == "Notice") continue;
        // Without a panel, the texts of the whole scene count.
        if (panel && !IsUnder(obj.get(), panel)) continue;
        for (const TextMesh* t : obj->GetComponents<TextMesh>())
            if (t->enabled() && !t->text.empty()) texts.push_back(t->WorldRect());
    }
    // The first free band wins, so with no texts at all the notice rests at -3.22.
    for (const float y : kBands) {
        const Rect plate = PlateRect({x, y});
        bool clear = true;
        for (const Rect& r : texts) clear = clear && !Overlaps(plate, r);
        if (clear) return {x, y};
    }
    // Every band covers some text, so the notice takes the first one rather than not showing.
    return {x, kBands[0]};
}

NotificeController* NotificeController::Show(Notice kind, GameObject* panel, float x, float z) {
    const Vec2 rest = RestingPlace(panel, x);
    // Starts lower by the distance Start will move it: for a rest at -3.22 it begins at -4.22 and
    // rises 1 unit.
    NotificeController* n = Create(kind, {rest.x, rest.y - kRise, z});
    n->over = Ref<GameObject>(panel);
    return n;
}

NotificeController* NotificeController::Showing() {
    return Current().Get();
}

void NotificeController::OnDestroy() {
    // A replaced notice may be torn down after the new one is registered; the comparison keeps it
    // from clearing the new entry.
    if (Current().Get() == this) Current() = {};
}

void NotificeController::Start() {
    const std::string shown = Text(type);
    if (TextMesh* t = textmesh.Get()) t->text = shown;
    UiJournal::AddNotice(shown);
    Transform& tr = transform();
    // The target comes from the position at start time, so the notice must already be placed by
    // then.
    const Vec3 to = tr.position() + Vec3{0, kRise, 0};
    Tweens::Move(tr, to, kRiseSeconds)
        .SetEase(Ease::Linear)
        .OnComplete([self = Ref<NotificeController>(this)] {
            // A newer notice can destroy this one during the rise or the wait, so each callback
            // goes through the Ref again before using it.
            if (NotificeController* n = self.Get())
                Tweens::DelayedCall(*n, kGrowDelay, [self] {
                    if (NotificeController* m = self.Get()) m->Grow();
                });
        });
}

void NotificeController::Grow() {
    TextMesh* t = textmesh.Get();
    // Create puts the text on the notice object itself and the plate below it, so scaling the
    // text's transform grows both from 0.6 to 1.
    Transform& target = t ? t->transform() : transform();
    Tweens::Scale(target, 1.0f, kGrowSeconds)
        .SetEase(Ease::Linear)
        .OnComplete([self = Ref<NotificeController>(this)] {
            if (NotificeController* n = self.Get()) n->FadeStep();
        });
}

void NotificeController::FadeStep() {
    // The first step comes as soon as the growth ends, so ten steps need nine waits. With 0.5 s
    // rise, 0.1 s wait and 0.25 s growth that makes 0.85 + 0.9 = 1.75 s.
    a -= kFadeStep;  // single precision: the tenth step lands just below 0
    if (a < 0) {
        Destroy(&gameObject());
        return;
    }
    if (TextMesh* t = textmesh.Get()) t->color = {1, 0, 0, a};
    // Only the opacity changes here, so the plate keeps its own colour.
    if (SpriteRenderer* p = plate.Get()) p->color.a = a;
    Invoke("FadeStep", kFadeInterval, [this] { FadeStep(); });
}
