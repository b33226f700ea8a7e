#pragma once
// The Dragon island panel ("SelectMap/Dragon"): the 100-step ladder's next stage, start, and
// the diamond-priced reset.
#include "engine/core/Component.h"
#include "services/MetaPanel.h"

class GameObject;
class TextMesh;

class SelectStageDragon : public MetaPanel {
public:
    Ref<TextMesh> textMeshLevel;
    /// The start button: its sprite and click area.
    Ref<GameObject> btnUpgrade;
    Ref<TextMesh> txtCostReset;

    static constexpr int kLadderStages = 100;

    void OnclickStart();
    void OnClickResetDragon();
    void OnclickClose() override;

protected:
    void Start() override;
    void Update() override;

private:
    void SetStartButton(bool open);
    bool leaving_ = false;
};
