#pragma once
// The skill panel of one hero ("SelectMap/UpgradeSkill"), opened from its detail panel: the
// three skills with icon, name, description, level and the coins for the next level. A skill
// unlocks with stars (1, 3, 5) and can be raised up to half the hero's level.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "services/MetaPanel.h"
#include "state/GameManager.h"

class ClickArea;
class GameObject;
class InfoHeroesController;
class SpriteRenderer;
class TextMesh;

class UpgradeSkillController : public MetaPanel {
public:
    using SkillTexts =
        std::array<std::array<const char*, GameManager::kSkillsPerHero>, GameManager::kHeroCount>;
    /// The skill names are the game's (also shown on the battle's cards).
    static constexpr const SkillTexts& nameSkills = GameManager::nameSkill;
    static const SkillTexts desSkills;
    /// The face of an upgrade button that can be used.
    static constexpr const char* kSpriteUpgrade = "summonbut";

    int idHr = 0;
    Ref<InfoHeroesController> _InfoHeroes;
    /// levelHero / 2, fixed when the panel opens.
    int levelCanUpgrade = 0;
    std::array<Ref<GameObject>, 3> lockSkills;
    std::array<Ref<ClickArea>, 3> btnUpgrade;
    std::array<Ref<SpriteRenderer>, 3> spriteSkill;
    std::array<Ref<TextMesh>, 3> nameSkill;
    std::array<Ref<TextMesh>, 3> textMeshLevelSkill;
    std::array<Ref<TextMesh>, 3> textMeshprice;
    std::array<Ref<TextMesh>, 3> textMeshDesSkill;

    void SetUpgrade();
    void SetPriceUpgradeSkill();
    /// A tap on an upgrade button; its index component is the skill 0..2.
    void OnclickUpgrade(GameObject& item);
    void OnclickClose() override;

protected:
    void Start() override;
};
