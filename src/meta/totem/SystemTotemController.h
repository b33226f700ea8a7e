#pragma once
// The totem panel "SelectMap/2": the six totems with their levels, the chosen one's bonus and
// price, and the raise button. Its logic is TotemRules; this panel shows them and plays the
// sounds and the effect.
#include <array>

#include "meta/totem/TotemRules.h"
#include "services/MetaPanel.h"

class GameObject;
class TextMesh;

class SystemTotemController : public MetaPanel {
public:
    /// The selection frame, moved onto the chosen totem.
    Ref<GameObject> Selected;
    /// The six totem buttons, each with an IndexController (index = t).
    std::array<Ref<GameObject>, TotemRules::kCount> posTotem;
    Ref<TextMesh> textMeshDesTotem;
    std::array<Ref<TextMesh>, TotemRules::kCount> textMeshLevelTotem;
    Ref<TextMesh> textMeshPrice;
    Ref<GameObject> btnUpgrade;
    Ref<GameObject> iconPrice;  // the diamond beside the price
    static constexpr const char* kSpriteUpgrade = "summonbut";

    int idTt = 0;
    int price = 0;

    static constexpr const auto& destotem = TotemRules::destotem;
    static constexpr const char* kEffect = "Effect/EffUpTotem";

    void OnclickTotem(GameObject& button);
    void Setselected();
    void SetTotem();
    void OnclickUpgradeTotem();
    void OnclickClose() override;

protected:
    void Start() override;
};
