/*
 * Connects the totem panel's widgets to TotemRules. idTt holds the chosen totem: Setselected puts
 * the frame on it and SetTotem redraws price, button, levels and description. A click on a totem
 * changes idTt and calls both, while an upgrade runs TotemRules::Raise on the live progress and
 * needs only SetTotem, because the choice stays.
 */
#include "meta/totem/SystemTotemController.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextMesh.h"
#include "services/AudioController.h"
#include "services/ButtonLook.h"
#include "services/IndexController.h"
#include "state/Progress.h"

namespace {
// About this many characters fit a line of the description area.
constexpr size_t kLineChars = 44;
}  // namespace

void SystemTotemController::Start() {
    OpenBoard();
    Setselected();
    SetTotem();
}

void SystemTotemController::Setselected() {
    GameObject* frame = Selected.Get();
    GameObject* totem = posTotem[idTt].Get();
    // Frame and totem are both needed; if either is missing, the frame stays where it was.
    if (!frame || !totem) return;
    frame->transform().SetParent(&totem->transform(), false);
    frame->transform().localPosition = {0, 0, 0};
    frame->transform().localScale = {1, 1, 1};
}

void SystemTotemController::SetTotem() {
    // Price may hold no value. The field then becomes 0, and the button takes its finished look
    // with the text from PriceText.
    price = TotemRules::Price(Progress::Live(), idTt).value_or(0);
    if (TextMesh* t = textMeshPrice.Get()) t->text = TotemRules::PriceText(Progress::Live(), idTt);
    // The reference is tested before it is followed, so priceLine is null when there is no price
    // text.
    GameObject* priceLine = textMeshPrice ? &textMeshPrice->gameObject() : nullptr;
    if (TotemRules::Price(Progress::Live(), idTt))
        ButtonLook::Ready(btnUpgrade.Get(), kSpriteUpgrade, "Upgrade", {priceLine, iconPrice.Get()});
    else
        ButtonLook::Finished(btnUpgrade.Get(), TotemRules::PriceText(Progress::Live(), idTt),
                             {priceLine, iconPrice.Get()});
    for (int i = 0; i < TotemRules::kCount; ++i)
        if (TextMesh* t = textMeshLevelTotem[i].Get()) t->text = TotemRules::LevelText(Progress::Live(), i);
    if (TextMesh* t = textMeshDesTotem.Get())
        t->text = TextLayout::WordWrap(TotemRules::Description(Progress::Live(), idTt), kLineChars);
}

void SystemTotemController::OnclickTotem(GameObject& button) {
    AudioController::Play(&AudioController::SoundButtonAll);
    if (auto* index = button.GetComponent<IndexController>())
        if (index->index >= 0 && index->index < TotemRules::kCount) idTt = index->index;
    Setselected();
    SetTotem();
}

void SystemTotemController::OnclickUpgradeTotem() {
    AudioController::Play(&AudioController::SoundButtonAll);
    // Nothing is checked beforehand: Raise decides, and its result selects both the notice and
    // whether the success sound, effect and redraw follow.
    const TotemRules::RaiseResult result = TotemRules::Raise(Progress::Live(), idTt);
    if (const std::optional<Notice> notice = TotemRules::NoticeFor(result)) ShowNotifice(*notice);
    if (result != TotemRules::RaiseResult::Raised) return;
    AudioController::Play(&AudioController::SoundSuccess);
    if (GameObject* totem = posTotem[idTt].Get())
        Resources::Instantiate(kEffect, totem->transform().position());
    SetTotem();
}

void SystemTotemController::OnclickClose() {
    // The sound comes after the attempt, so a click that CloseBoard turns down stays silent.
    if (!CloseBoard()) return;
    AudioController::Play(&AudioController::SoundButtonAll);
}
