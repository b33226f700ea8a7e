/*
 * Connects the talent panel's widgets to TalentRules. indexTree holds the chosen talent and
 * everything on the detail side is drawn from it, while SetIcon redraws the whole tree. A click on
 * an icon only moves the choice; an upgrade or a reset changes the live progress first and then
 * calls the setters whose texts or icons depend on it. The setters keep no copy of the levels, so
 * they can be called again at any time.
 */
#include "meta/talent/SystemTalentController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/ClickArea.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/NumberText.h"
#include "services/AudioController.h"
#include "services/ButtonLook.h"
#include "services/IndexController.h"
#include "state/GameManager.h"
#include "state/Progress.h"

namespace {
// About this many characters fit a line of the description area.
constexpr size_t kLineChars = 24;
}  // namespace

void SystemTalentController::Start() {
    indexTree = 0;
    OpenBoard();
    SetIcon();
    SetAfterClick();
    SetTextStars();
}

void SystemTalentController::SetIcon() {
    for (int i = 0; i < TalentRules::kCount; ++i) {
        const bool learned = TalentRules::Level(Progress::Live(), i) >= 1;
        // A learned talent stays open even if the one before it has no level. The badge below
        // follows learned alone, so an open talent at level 0 has a coloured icon but no badge.
        const bool open = learned || TalentRules::IsAvailable(Progress::Live(), i);
        if (GameObject* icon = posIconSkillTree[i].Get()) {
            if (auto* sprite = icon->GetComponent<SpriteRenderer>())
                sprite->SetSprite(open ? nameicon[i] : nameiconGray[i]);
            // A locked talent cannot even be chosen.
            if (auto* box = icon->GetComponent<ClickArea>()) box->interactable = open;
        }
        if (GameObject* box = boxPrice[i].Get()) box->SetActive(learned);
        if (TextMesh* t = textMeshlevelTalent[i].Get())
            t->text = std::to_string(TalentRules::Level(Progress::Live(), i));
    }
}

void SystemTalentController::OnclickTalent(GameObject& button) {
    AudioController::Play(&AudioController::SoundButtonAll);
    // A button without an index, or with one out of range, leaves the choice as it was, which
    // keeps indexTree valid for the array reads that follow.
    if (auto* index = button.GetComponent<IndexController>())
        if (index->index >= 0 && index->index < TalentRules::kCount) indexTree = index->index;
    SetAfterClick();
}

void SystemTalentController::SetAfterClick() {
    if (SpriteRenderer* s = spriteIcon.Get()) s->SetSprite(nameicon[indexTree]);
    GameObject* frame = selected.Get();
    GameObject* icon = posIconSkillTree[indexTree].Get();
    if (frame && icon) {
        // The frame becomes a child of the icon, so its local position, scale included, has to be
        // reset to sit exactly on the new parent.
        frame->transform().SetParent(&icon->transform(), false);
        frame->transform().localPosition = {0, 0, 0};
        frame->transform().localScale = {1, 1, 1};
    }
    if (TextMesh* t = textMeshNameSkill.Get()) t->text = nameSkillTree[indexTree];
    SetTextPriceStar();
}

void SystemTalentController::SetTextPriceStar() {
    numberStar = TalentRules::Cost(Progress::Live(), indexTree);
    // Ready is given no label below, so the price on the button comes from this line.
    if (TextMesh* t = textMeshUpgrade.Get()) t->text = TalentRules::UpgradeText(Progress::Live(), indexTree);
    if (TalentRules::Level(Progress::Live(), indexTree) >= TalentRules::kMaxLevel)
        ButtonLook::Finished(btnUpgrade.Get(), TalentRules::UpgradeText(Progress::Live(), indexTree));
    else
        ButtonLook::Ready(btnUpgrade.Get(), kSpriteUpgrade);
    if (TextMesh* t = textmeshDes.Get())
        t->text = TextLayout::WordWrap(TalentRules::Description(Progress::Live(), indexTree), kLineChars);
}

void SystemTalentController::SetTextStars() {
    if (TextMesh* t = textMeshStars.Get()) t->text = NumberText::Count(GameManager::totalStars);
}

void SystemTalentController::OnclickUpgrade() {
    AudioController::Play(&AudioController::SoundButtonAll);
    // A finished or locked talent ends here with just the click sound. Buy makes the same checks
    // for callers that do not come through the panel.
    if (TalentRules::Level(Progress::Live(), indexTree) >= TalentRules::kMaxLevel ||
        !TalentRules::IsAvailable(Progress::Live(), indexTree))
        return;
    SetWhenUpgrade();
}

void SystemTalentController::SetWhenUpgrade() {
    const TalentRules::BuyResult result = TalentRules::Buy(Progress::Live(), indexTree);
    if (const std::optional<Notice> notice = TalentRules::NoticeFor(result)) ShowNotifice(*notice);
    if (result != TalentRules::BuyResult::Bought) return;
    AudioController::Play(&AudioController::SoundSuccess);
    if (GameObject* icon = posIconSkillTree[indexTree].Get())
        Resources::Instantiate(kEffect, icon->transform().position() + kEffectOffset);
    // All icons are redrawn because the first level of a talent also opens the next one in its
    // branch.
    SetIcon();
    SetTextPriceStar();
    SetTextStars();
}

void SystemTalentController::OnclickReset() {
    AudioController::Play(&AudioController::SoundButtonAll);
    TalentRules::Reset(Progress::Live());
    // After a reset only the four branch roots are open, so the old choice may be locked now;
    // talent 0 is a root. The redraw has to follow Reset to show level 0 and "UPGRADE 2".
    indexTree = 0;
    SetAfterClick();
    SetIcon();
    SetTextStars();
}

void SystemTalentController::OnclickClose() {
    // This panel closes without the button sound.
    CloseBoard();
}
