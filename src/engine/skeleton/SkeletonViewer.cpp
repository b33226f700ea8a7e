/*
 * Builds a small scene that shows one skeleton above a ground line, with a caption and a line for
 * keyframe events. Registration stores a callback that creates the objects and hands their
 * components to a controller. The controller subscribes to the skeleton on start and from then on
 * reacts to its callbacks: a completed animation may start the next one, an event shows its name
 * for a moment. Check is a separate step that reports a bad skeleton or animation name before the
 * scene is used.
 */
#include "engine/skeleton/SkeletonViewer.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/time/Time.h"

namespace {

// Shared by the ground line and the figure, so the skeleton's origin stands on the line.
constexpr float kGroundY = -1.5f;
constexpr float kEventFlashSeconds = 0.6f;
constexpr float kFigureScale = 2.0f;

/// Plays the chosen animation (or each in turn) and keeps the caption up to date.
class ViewerController : public Behaviour {
public:
    Ref<SkeletonAnimation> skeleton;
    Ref<TextMesh> caption;
    Ref<TextMesh> eventText;
    std::string skeletonName;
    // Empty means play all animations in turn.
    std::string animation;

protected:
    // Reads the fields that Build assigns after AddComponent, so they must be set before it runs.
    // Without a valid skeleton it subscribes to nothing, which is why Play and PlayNext can use
    // the skeleton unchecked.
    void Start() override {
        SkeletonAnimation* s = skeleton.Get();
        if (!s || !s->valid()) {
            SetCaption("Skeleton \"" + skeletonName + "\" could not be loaded");
            return;
        }
        s->AddCompleteListener(
            [this](const TrackEntry&) {
                // A named animation stays on; only the empty name moves on.
                if (animation.empty()) PlayNext();
            },
            this);
        s->AddEventListener(
            [this](const TrackEntry&, const SkeletonEvent& e) {
                if (TextMesh* t = eventText.Get()) t->text = "event \"" + e.name + "\"";
                // A new event replaces the text and restarts the full time.
                flash_ = kEventFlashSeconds;
            },
            this);
        if (!animation.empty())
            Play(animation);
        else
            PlayNext();
    }

    void Update() override {
        // Once the time is used up, later frames stop here, so the text is cleared just once. With
        // frames of 0.25 s, 0.6 goes to 0.35, 0.1 and -0.15, and the third frame clears it.
        if (flash_ <= 0) return;
        flash_ -= Time::deltaTime;
        if (flash_ <= 0)
            if (TextMesh* t = eventText.Get()) t->text.clear();
    }

private:
    void Play(const std::string& name) {
        SkeletonAnimation* s = skeleton.Get();
        s->SetAnimation(0, name, true);
        SetCaption(skeletonName + " - " + name);
    }
    void PlayNext() {
        const auto& anims = skeleton->data()->animations;
        if (anims.empty()) {
            SetCaption(skeletonName + " (no animations)");
            return;
        }
        // Wraps the index: with three animations it runs 0, 1, 2, and then 3 % 3 is 0 again. The
        // empty check above must come first, since % 0 is undefined.
        next_ %= anims.size();
        Play(anims[next_++].name);
    }
    void SetCaption(const std::string& text) {
        if (TextMesh* t = caption.Get()) t->text = text;
    }

    // Index of the animation to play next; may equal the count until PlayNext wraps it.
    size_t next_ = 0;
    float flash_ = 0;
};

void Build(const std::string& skeletonName, const std::string& animation) {
    GameObject* cam = GameObject::Create("Main Camera");
    // Depth is set by z: from -10 the ground at 1 is 11 units away, the figure at 0 is 10 and the
    // texts at -1 are 9.
    cam->transform().localPosition = {0, 0, -10};
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();

    GameObject* ground = GameObject::Create("Ground");
    ground->transform().localPosition = {0, kGroundY, 1};
    auto* line = ground->AddComponent<SpriteRenderer>("white");
    line->size = {90, 0.15f};
    line->color = Color::FromRGBA8(90, 100, 120);

    GameObject* figure = GameObject::Create(skeletonName);
    figure->transform().localPosition = {0, kGroundY, 0};
    figure->transform().localScale = {kFigureScale, kFigureScale, 1};  // big enough to judge the details
    auto* skeleton = figure->AddComponent<SkeletonAnimation>(skeletonName);

    GameObject* captionObj = GameObject::Create("Caption");
    captionObj->transform().localPosition = {0, 3.0f, -1};
    auto* caption = captionObj->AddComponent<TextMesh>();
    caption->characterSize = 0.35f;

    GameObject* eventObj = GameObject::Create("Event");
    eventObj->transform().localPosition = {0, 2.5f, -1};
    auto* eventText = eventObj->AddComponent<TextMesh>();
    eventText->characterSize = 0.28f;
    eventText->color = Color::FromRGBA8(255, 210, 90);

    auto* controller = GameObject::Create("SkeletonViewer")->AddComponent<ViewerController>();
    controller->skeleton = skeleton;
    controller->caption = caption;
    controller->eventText = eventText;
    controller->skeletonName = skeletonName;
    controller->animation = animation;
}

}  // namespace

namespace SkeletonViewer {

bool Check(const std::string& skeleton, const std::string& animation, std::string& error) {
    // Goes through the cache, so a later Load of the same name reuses this result.
    auto data = SkeletonData::Load(skeleton);
    if (!data) {
        error = "skeleton \"" + skeleton + "\" could not be loaded";
        return false;
    }
    // An empty animation is valid and means all of them, so it is not looked up.
    if (!animation.empty() && !data->FindAnimation(animation)) {
        error = "skeleton \"" + skeleton + "\" has no animation \"" + animation + "\"";
        return false;
    }
    return true;
}

void RegisterScene(const std::string& skeleton, const std::string& animation) {
    // The lambda captures both strings by value, as it may run long after the arguments are gone.
    SceneManager::Register(kSceneName, [skeleton, animation] { Build(skeleton, animation); });
}

}  // namespace SkeletonViewer
