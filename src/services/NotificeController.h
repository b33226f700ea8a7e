#pragma once
// A floating notice: red text that rises 1 unit, grows to full size and fades out, then
// removes itself (about 1.75 s of game time). The creator sets `type` right after creating it;
// the text comes from the catalogue when the notice starts.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class GameObject;
class TextMesh;

class NotificeController : public Behaviour {
public:
    Ref<TextMesh> textmesh;
    /// Catalogue index (see Text).
    int type = 0;
    /// Current opacity.
    float a = 1.0f;

    /// The notice text of a type; type 0 reads GameManager::key_stage now.
    static std::string Text(int type);

    /// The standard notice template: a notice object at a world position (under `parent` if
    /// given) with its text starting at `startScale`, already holding `type`.
    static NotificeController* Create(int type, Vec3 position, GameObject* parent = nullptr,
                                      float startScale = 0.6f);

    static constexpr float kRise = 1.0f;
    static constexpr float kRiseSeconds = 0.5f;
    static constexpr float kGrowDelay = 0.1f;
    static constexpr float kGrowSeconds = 0.25f;
    static constexpr float kFadeStep = 0.1f;      // opacity lost per step
    static constexpr float kFadeInterval = 0.1f;  // seconds between steps

protected:
    void Start() override;

private:
    void Grow();
    void FadeStep();
};
