#pragma once
// The talent panel "SelectMap/1": sixteen talents in four branches, the chosen one's name,
// description and price, the upgrade and the free reset. Its logic is TalentRules; this panel
// shows them and plays the sounds and the effect.
#include <array>

#include "meta/talent/TalentRules.h"
#include "services/MetaPanel.h"

class GameObject;
class SpriteRenderer;
class TextMesh;

class SystemTalentController : public MetaPanel {
public:
    /// The selection frame, moved onto the chosen talent's icon.
    Ref<GameObject> selected;
    /// Per talent: the level badge, shown from level 1.
    std::array<Ref<GameObject>, TalentRules::kCount> boxPrice;
    /// Per talent: its icon (sprite, click area and IndexController with index = i).
    std::array<Ref<GameObject>, TalentRules::kCount> posIconSkillTree;
    Ref<TextMesh> textMeshStars;
    Ref<TextMesh> textMeshNameSkill;
    Ref<TextMesh> textmeshDes;
    Ref<TextMesh> textMeshUpgrade;
    Ref<GameObject> btnUpgrade;
    static constexpr const char* kSpriteUpgrade = "summonbut";
    std::array<Ref<TextMesh>, TalentRules::kCount> textMeshlevelTalent;
    /// The large icon of the chosen talent.
    Ref<SpriteRenderer> spriteIcon;

    int indexTree = 0;
    int numberStar = 0;

    static constexpr const auto& nameSkillTree = TalentRules::nameSkillTree;
    static constexpr const auto& desSkillTree = TalentRules::desSkillTree;
    static constexpr const auto& nameicon = TalentRules::nameicon;
    static constexpr const auto& nameiconGray = TalentRules::nameiconGray;

    static constexpr const char* kEffect = "Effect/EffUpTalent";
    /// The effect appears this far from the chosen icon's centre.
    static constexpr Vec3 kEffectOffset{0.11f, 0.1f, 0};

    /// Icons, click areas, level badges and level texts of all sixteen talents.
    void SetIcon();
    void OnclickTalent(GameObject& button);
    void SetAfterClick();
    void SetTextPriceStar();
    void SetTextStars();
    void OnclickUpgrade();
    void SetWhenUpgrade();
    void OnclickReset();
    void OnclickClose() override;

protected:
    void Start() override;
};
