#pragma once
// A floating notice: red text on a plate that rises 1 unit, grows to full size and fades out,
// then removes itself (about 1.75 s of game time). The creator sets `type` right after creating
// it; the text comes from the catalogue when the notice starts. One notice shows at a time: a
// new one replaces the one showing, so a repeated refusal never stacks.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "services/Notice.h"

class GameObject;
class SpriteRenderer;
class TextMesh;

class NotificeController : public Behaviour {
public:
    Ref<TextMesh> textmesh;
    /// The plate behind the text (fades with it).
    Ref<SpriteRenderer> plate;
    /// The panel the notice was placed over (none on the map).
    Ref<GameObject> over;
    /// Catalogue index (see Text).
    int type = 0;
    /// Current opacity.
    float a = 1.0f;

    /// The notice text of a type; type 0 reads GameManager::key_stage now.
    static std::string Text(int type);

    /// The standard notice template: a notice object at a world position (under `parent` if
    /// given) with its text starting at `startScale`, already holding the notice's type.
    static NotificeController* Create(Notice notice, Vec3 position, GameObject* parent = nullptr,
                                      float startScale = 0.6f);
    /// A notice over `panel` (or over the whole scene when none) at x: it comes to rest in the
    /// first band (below the panel, above it, mid-screen) where its plate covers none of the
    /// panel's texts, so the figure the player is reading stays in sight.
    static NotificeController* Show(Notice notice, GameObject* panel, float x, float z);
    /// Where Show lets a notice over `panel` come to rest (its centre, at full size).
    static Vec2 RestingPlace(const GameObject* panel, float x);
    /// The world rectangle of a plate resting at `centre`.
    static Rect PlateRect(Vec2 centre);
    /// The notice on screen now, if any.
    static NotificeController* Showing();

    static constexpr float kRise = 1.0f;
    static constexpr float kRiseSeconds = 0.5f;
    static constexpr float kGrowDelay = 0.1f;
    static constexpr float kGrowSeconds = 0.25f;
    static constexpr float kFadeStep = 0.1f;      // opacity lost per step
    static constexpr float kFadeInterval = 0.1f;  // seconds between steps
    /// The plate at full size (the "noticeplate" sprite's own size) and the text's box on it.
    static constexpr Vec2 kPlateSize{6.4f, 0.6f};
    static constexpr Vec2 kTextBox{5.8f, 0.4f};

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Grow();
    void FadeStep();
};
