#include "services/NotificeController.h"

#include <array>

#include "engine/core/GameObject.h"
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
}  // namespace

std::string NotificeController::Text(int type) {
    if (type == 0)
        return "You can upgrade your castle after passed " + std::to_string(GameManager::key_stage + 1) +
               " level!";
    if (type > 0 && type < static_cast<int>(kTexts.size())) return kTexts[type];
    return kOtherText;
}

NotificeController* NotificeController::Create(int type, Vec3 position, GameObject* parent,
                                               float startScale) {
    GameObject* g = GameObject::Create("Notice", parent);
    g->transform().SetPosition(position);
    g->transform().localScale = {startScale, startScale, 1};
    auto* text = g->AddComponent<TextMesh>();
    text->characterSize = 0.4f;
    text->bold = true;
    text->outline = true;
    text->color = {1, 0, 0, 1};
    auto* notice = g->AddComponent<NotificeController>();
    notice->textmesh = text;
    notice->type = type;
    return notice;
}

void NotificeController::Start() {
    const std::string shown = Text(type);
    if (TextMesh* t = textmesh.Get()) t->text = shown;
    UiJournal::AddNotice(shown);
    Transform& tr = transform();
    const Vec3 to = tr.position() + Vec3{0, kRise, 0};
    Tweens::Move(tr, to, kRiseSeconds)
        .SetEase(Ease::Linear)
        .OnComplete([self = Ref<NotificeController>(this)] {
            if (NotificeController* n = self.Get())
                Tweens::DelayedCall(*n, kGrowDelay, [self] {
                    if (NotificeController* m = self.Get()) m->Grow();
                });
        });
}

void NotificeController::Grow() {
    TextMesh* t = textmesh.Get();
    Transform& target = t ? t->transform() : transform();
    Tweens::Scale(target, 1.0f, kGrowSeconds)
        .SetEase(Ease::Linear)
        .OnComplete([self = Ref<NotificeController>(this)] {
            if (NotificeController* n = self.Get()) n->FadeStep();
        });
}

void NotificeController::FadeStep() {
    a -= kFadeStep;  // single precision: the tenth step lands just below 0
    if (a < 0) {
        Destroy(&gameObject());
        return;
    }
    if (TextMesh* t = textmesh.Get()) t->color = {1, 0, 0, a};
    Invoke("FadeStep", kFadeInterval, [this] { FadeStep(); });
}
