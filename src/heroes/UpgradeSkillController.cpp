/*
 * Shows a hero's three skills and lets the player raise them. Drawing takes two passes: SetUpgrade
 * writes levels, icons, names and descriptions and opens unlocked skills, then
 * SetPriceUpgradeSkill writes the prices and picks each button's look. A tap finds its skill
 * through the button's index component, leaves the decision and the change to HeroRules, and runs
 * both passes again whatever the answer. Levels and unlocks are read from Progress::Live() on
 * every pass, so the panel holds no copy that could go stale.
 */
#include "heroes/UpgradeSkillController.h"

#include <optional>
#include <string>

#include "data/ReadDataController.h"
#include "engine/core/GameObject.h"
#include "engine/input/ClickArea.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/NumberText.h"
#include "heroes/HeroRules.h"
#include "heroes/InfoHeroesController.h"
#include "services/AudioController.h"
#include "services/ButtonLook.h"
#include "services/IndexController.h"
#include "state/Progress.h"

// Rows follow the hero number and columns the skill number, in the same order as
// GameManager::nameSkill. Changing the order of one table without the other would put a
// description under the wrong skill name.
const UpgradeSkillController::SkillTexts UpgradeSkillController::desSkills{{
    {"Shoot a straight arrow cause huge damage and repel to target enemy", "Increase her attack",
     "Cause huge damage and repel to target enemy"},
    {"Call thunder cause damage to all enemies", "Increase armor penetration of him",
     "Cause damage to all enemies in region and make them dizzy 3 seconds"},
    {"Call bear cause huge damage and repel to enemy", "Increase crit chance of him",
     "Cause damage to all enemies with his range and make them dizzy 2 seconds"},
    {"Call star fall cause huge damage to all enemies", "Increase his attack and armor penetration",
     "Cause huge damage to all enemies and make them dizzy 3.5 seconds"},
    {"Cause huge damage many times with his range", "Increase his attack",
     "Cause huge damage to all enemies"},
    {"Cause huge damage with his range and make them dizzy 4 seconds", "Increase armor penetration of him",
     "Cause huge fire damage with his range"},
    {"Cause 10 times damage with his range", "Increase her attack and all the basic data rise 1.2 times",
     "Cause huge damage to all enemies and make them dizzy 2.5 seconds"},
    {"Cause huge damage and slow 50% speed in 3 seconds to all enemies in region", "Regain more energy",
     "Cause huge damage and slow 30% speed in 3 seconds to all enemies in region"},
    {"Restore HP of castle", "Increase armor of castle",
     "Cause huge damage with his range and make them dizzy 5 seconds"},
    {"Cause huge damage and repel to all enemies in region", "Increase attack speed",
     "Cause huge damage and repel to all enemies with his range"},
    {"Cause huge damage all enemies and make them dizzy for 2 seconds",
     "Increase her attack and armor penetration", "Cause huge damage and reduce 50% move speed in 4 seconds"},
}};

namespace {
// Longest line, in characters, that WordWrap is asked for when it breaks a description.
constexpr size_t kDescriptionChars = 46;
}

// idHr must be set before this runs, since the level limit, the texts and the prices all depend on
// it.
void UpgradeSkillController::Start() {
    levelCanUpgrade = HeroRules::LevelCanUpgrade(Progress::Live(), idHr);
    OpenBoard();
    SetUpgrade();
    SetPriceUpgradeSkill();
}

void UpgradeSkillController::SetUpgrade() {
    const int h = idHr;
    // h indexes the sprite, name and description tables directly, so a number outside the roster
    // has to stop here.
    if (!HeroRules::IsHero(h)) return;
    for (int i = 0; i < 3; ++i) {
        if (TextMesh* t = textMeshLevelSkill[i].Get())
            t->text = "Lv: " + std::to_string(HeroRules::SkillLevel(Progress::Live(), h, i));
        if (SpriteRenderer* s = spriteSkill[i].Get()) s->SetSprite(GameManager::nameSpriteSkill[h][i]);
        if (TextMesh* t = nameSkill[i].Get()) t->text = nameSkills[h][i];
        if (TextMesh* t = textMeshDesSkill[i].Get())
            t->text = TextLayout::WordWrap(desSkills[h][i], kDescriptionChars);
        // Locks start shown and buttons disabled; this never locks again.
        if (HeroRules::SkillUnlocked(Progress::Live(), h, i)) {
            if (GameObject* lock = lockSkills[i].Get()) lock->SetActive(false);
            if (ClickArea* b = btnUpgrade[i].Get()) b->SetEnabled(true);
        }
    }
}

// Chooses one of three looks for each button. The lock is tested first, so a skill that still
// needs stars looks locked even though a price exists for its next level; only an unlocked skill
// can show "Max" or the usable face.
void UpgradeSkillController::SetPriceUpgradeSkill() {
    for (int i = 0; i < 3; ++i) {
        TextMesh* t = textMeshprice[i].Get();
        if (!t) continue;
        // The price belongs to the step up from the current level. An empty result means there is
        // no further level to buy, which hides the price text here and leads to the "Max" look
        // below.
        const std::optional<int> price = HeroRules::SkillPrice(
            ReadDataController::Service(), i, HeroRules::SkillLevel(Progress::Live(), idHr, i));
        t->gameObject().SetActive(price.has_value());
        if (price) t->text = NumberText::Count(*price);
        ClickArea* area = btnUpgrade[i].Get();
        if (!area) continue;
        GameObject& button = area->gameObject();
        // The coin is looked up by name among the button's children, so the builder's name for it
        // has to match this string. Without such a child the look functions are handed a null
        // entry.
        Transform* coin = button.transform().Find("CoinIcon");
        GameObject* coinObj = coin ? &coin->gameObject() : nullptr;
        if (!HeroRules::SkillUnlocked(Progress::Live(), idHr, i))
            ButtonLook::Locked(&button, {coinObj, &t->gameObject()});
        else if (!price)
            ButtonLook::Finished(&button, "Max", {coinObj});
        else
            ButtonLook::Ready(&button, kSpriteUpgrade, {}, {coinObj});
    }
}

void UpgradeSkillController::OnclickUpgrade(GameObject& item) {
    AudioController::Play(&AudioController::SoundButtonAll);
    const auto* index = item.GetComponent<IndexController>();
    // An object without an index names no skill, so the tap ends after the click sound.
    if (!index) return;
    const HeroRules::SkillResult result = HeroRules::UpgradeSkill(
        Progress::Live(), ReadDataController::Service(), idHr, index->index, levelCanUpgrade);
    // A refusal for which NoticeFor has no text changes nothing on screen and plays no further
    // sound.
    if (result == HeroRules::SkillResult::Raised)
        AudioController::Play(&AudioController::SoundSuccess);
    else if (const std::optional<Notice> notice = HeroRules::NoticeFor(result))
        ShowNotifice(*notice);
    // The detail panel that opened this one is refreshed too, as it may still be on screen
    // beneath.
    if (InfoHeroesController* info = _InfoHeroes.Get()) info->SettextAgain();
    SetUpgrade();
    SetPriceUpgradeSkill();
}

void UpgradeSkillController::OnclickClose() {
    // Ignores further taps while the panel is already closing, so the sound and CloseBoard aren't
    // triggered twice.
    if (closing()) return;
    AudioController::Play(&AudioController::SoundButtonAll);
    CloseBoard();
}
