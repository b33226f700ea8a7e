#include "engine/services/desktop/DesktopUi.h"

#include <cctype>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/input/ClickArea.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/time/Time.h"

namespace {

// Sprites of assets/art/services (100 px per world unit).
constexpr const char* kWhite = "svc_white";    // 16 x 16 px
constexpr const char* kPanel = "svc_panel";    // 800 x 460 px
constexpr const char* kButton = "svc_button";  // 240 x 80 px
constexpr const char* kButtonQuiet = "svc_button_quiet";
constexpr const char* kAdArt = "svc_ad_art";  // 640 x 360 px
constexpr Vec2 kButtonSize{2.4f, 0.8f};
// Covers the view with room to spare for letterboxing.
constexpr Vec2 kCover{16.0f, 9.6f};
constexpr Color kInk = {0.165f, 0.102f, 0.071f, 1.0f};

// Keeps a box centred on the main camera (battle cameras pan).
class FollowCamera : public Behaviour {
protected:
    void Start() override { Follow(); }
    void LateUpdate() override { Follow(); }

private:
    void Follow() {
        if (Camera* cam = Camera::main()) {
            const Vec3 c = cam->transform().position();
            Vec3 p = transform().position();
            transform().SetPosition({c.x, c.y, p.z});
        }
    }
};

// Real-time timers of the desktop services.
class RealTimers : public Behaviour {
public:
    struct Timer {
        double due;
        std::function<void()> fn;
    };
    std::vector<Timer> timers;

protected:
    void Update() override {
        std::vector<std::function<void()>> due;
        for (size_t i = 0; i < timers.size();) {
            if (Time::unscaledTimeExact + 1e-9 >= timers[i].due) {
                due.push_back(std::move(timers[i].fn));
                timers.erase(timers.begin() + static_cast<long>(i));
            } else {
                ++i;
            }
        }
        for (auto& fn : due) fn();
    }
};

class AdCountdown : public Behaviour {
public:
    float remaining = 0;
    bool rewarded = false;
    Ref<TextMesh> label;
    std::function<void(bool)> onEnd;

    void Finish(bool ranToEnd) {
        if (done_) return;
        done_ = true;
        Destroy(&gameObject());
        if (onEnd) onEnd(ranToEnd);
    }

protected:
    void Start() override { Refresh(); }
    void Update() override {
        if (done_) return;
        remaining -= Time::unscaledDeltaTime;
        if (remaining <= 0) {
            Finish(true);
            return;
        }
        Refresh();
    }

private:
    void Refresh() {
        if (TextMesh* t = label.Get()) {
            const int secs = static_cast<int>(std::ceil(std::max(remaining, 0.0f)));
            t->text = (rewarded ? "Reward in " : "Ad ends in ") + std::to_string(secs) + " s";
        }
    }
    bool done_ = false;
};

GameObject* Child(GameObject* parent, const char* name, Vec3 local) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().localPosition = local;
    return g;
}

TextMesh* AddText(GameObject* g, const std::string& text, float size, Color color, bool bold, bool outline) {
    auto* t = g->AddComponent<TextMesh>(text);
    t->characterSize = size;
    t->color = color;
    t->bold = bold;
    t->outline = outline;
    return t;
}

// A box still unanswered when its scene unloads gives its quiet answer, so the service waiting
// for it (a purchase, the review prompt) is never left hanging.
class UnansweredChoice final : public Component {
public:
    std::shared_ptr<bool> closed;
    std::function<void()> quietChoice;

protected:
    void OnDestroy() override {
        if (!closed || *closed) return;
        *closed = true;
        if (quietChoice) MainThread::Post(std::move(quietChoice));
    }
};

// A box's buttons take no tap in its first kArmSeconds (frame time, so a replay agrees): the
// second click of a double click on the button that opened it would otherwise answer it unread
// (the store's "Buy" lies exactly under the shop's).
class ModalArming final : public Behaviour {
public:
    std::vector<Ref<ClickArea>> buttons;

protected:
    void Update() override {
        if (armed_) return;
        elapsed_ += Time::unscaledDeltaTime;
        if (elapsed_ < DesktopUi::kArmSeconds) return;
        armed_ = true;
        for (const Ref<ClickArea>& b : buttons)
            if (ClickArea* a = b.Get()) a->interactable = true;
    }

private:
    float elapsed_ = 0;
    bool armed_ = false;
};

// Boxes are screen overlays: above everything, taking taps first. `keepAcrossScenes` for the ad,
// which runs to its end whatever the game does; a dialog belongs to the scene that raised it.
GameObject* MakeRoot(const char* name, float z, bool keepAcrossScenes) {
    GameObject* root = GameObject::Create(name);
    Vec3 at{0, 0, z};
    if (Camera* cam = Camera::main()) {
        const Vec3 c = cam->transform().position();
        at = {c.x, c.y, z};
    }
    root->transform().localPosition = at;
    root->AddComponent<FollowCamera>();
    root->AddComponent<ScreenOverlay>();
    if (keepAcrossScenes) DontDestroyOnLoad(root);
    return root;
}

// A screen-wide backdrop that swallows taps meant for what lies under the box.
void AddBlocker(GameObject* root, Color color) {
    GameObject* dim = Child(root, "blocker", {0, 0, 0});
    auto* s = dim->AddComponent<SpriteRenderer>(kWhite);
    s->color = color;
    s->size = {kCover.x / 0.16f, kCover.y / 0.16f};
    auto* area = dim->AddComponent<ClickArea>();
    area->size = kCover;
    area->onClick = [](GameObject&) {};
}

// The stable name a play script taps: "btn" and the label's letters and digits.
std::string ButtonName(const std::string& label) {
    std::string name = "btn";
    for (char c : label)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
}

GameObject* AddButton(GameObject* parent, const std::string& label, Vec3 local, bool primary, float scale,
                      std::function<void()> onPress, const std::string& name = {}) {
    GameObject* b = Child(parent, (name.empty() ? ButtonName(label) : name).c_str(), local);
    b->transform().localScale = {scale, scale, 1};
    b->AddComponent<SpriteRenderer>(primary ? kButton : kButtonQuiet);
    auto* area = b->AddComponent<ClickArea>();
    area->size = kButtonSize;
    area->onClick = [fn = std::move(onPress)](GameObject&) { fn(); };
    AddText(Child(b, "label", {0, 0.02f, -0.01f}), label, 0.3f, Color::White(), true, true)->box = {2.0f,
                                                                                                    0.5f};
    return b;
}

}  // namespace

namespace DesktopUi {

GameObject* ShowModal(const std::string& title, const std::string& message, std::vector<Button> buttons) {
    GameObject* root = MakeRoot("Desktop dialog", kModalZ, false);
    AddBlocker(root, {0, 0, 0, 0.55f});
    Child(root, "panel", {0, 0, -0.01f})->AddComponent<SpriteRenderer>(kPanel);  // 8 x 4.6 units
    AddText(Child(root, "title", {0, 1.6f, -0.02f}), title, 0.42f, kInk, true, false)->box = {7.2f, 0.55f};
    AddText(Child(root, "message", {0, 0.55f, -0.02f}), message, 0.3f, kInk, false, false)->box = {7.2f,
                                                                                                   1.5f};

    if (buttons.empty()) buttons.push_back({"OK", {}, true});
    if (buttons.size() > 4) buttons.resize(4);
    auto closed = std::make_shared<bool>(false);
    const Ref<GameObject> box(root);
    auto* unanswered = root->AddComponent<UnansweredChoice>();
    unanswered->closed = closed;
    // The first quiet button ("Cancel", "Later"), else the only answer there is.
    unanswered->quietChoice = buttons.back().onPress;
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
        if (!it->primary) unanswered->quietChoice = it->onPress;
    auto* arming = root->AddComponent<ModalArming>();
    const size_t n = buttons.size();
    for (size_t i = 0; i < n; ++i) {
        const bool twoRows = n > 2;
        const float y = twoRows ? (i < 2 ? -0.85f : -1.7f) : -1.45f;
        const size_t inRow = twoRows ? (i < 2 ? 2 : n - 2) : n;
        const size_t col = twoRows ? i % 2 : i;
        const float x = inRow == 1 ? 0.0f : (col == 0 ? -1.45f : 1.45f);
        GameObject* b = AddButton(
            root, buttons[i].label, {x, y, -0.02f}, buttons[i].primary, 1.0f,
            [closed, box, fn = buttons[i].onPress] {
                if (*closed) return;  // two taps in one frame choose once
                *closed = true;
                Destroy(box.Get());
                if (fn) fn();
            },
            buttons[i].name);
        auto* area = b->GetComponent<ClickArea>();
        area->interactable = false;
        arming->buttons.emplace_back(area);
    }
    return root;
}

GameObject* ShowAd(bool rewarded, float seconds, std::function<void(bool)> onEnd) {
    GameObject* root = MakeRoot("Desktop ad", kAdZ, true);
    AddBlocker(root, {0.06f, 0.07f, 0.10f, 1.0f});
    Child(root, "art", {0, 0, -0.01f})->AddComponent<SpriteRenderer>(kAdArt);
    AddText(Child(root, "headline", {0, 1.1f, -0.02f}), "Test advertisement", 0.55f, Color::White(), true,
            true);
    AddText(Child(root, "body", {0, 0.3f, -0.02f}), "The desktop build shows this in place of a real ad.",
            0.3f, Color::White(), false, true)
        ->box = {6.0f, 0.8f};
    auto* tag = AddText(Child(root, "tag", {-6.1f, 3.24f, -0.02f}), "Advertisement", 0.25f, Color::White(),
                        false, true);
    tag->anchor = TextAnchor::MiddleLeft;

    auto* countdown = root->AddComponent<AdCountdown>();
    countdown->remaining = seconds;
    countdown->rewarded = rewarded;
    countdown->onEnd = std::move(onEnd);
    auto* label =
        AddText(Child(root, "countdown", {6.1f, 3.24f, -0.02f}), "", 0.28f, Color::White(), true, true);
    label->anchor = TextAnchor::MiddleRight;
    countdown->label = label;

    const Ref<AdCountdown> ad(countdown);
    AddButton(root, rewarded ? "Skip" : "Close", {5.4f, -3.22f, -0.02f}, false, 0.55f, [ad] {
        if (AdCountdown* a = ad.Get()) a->Finish(false);
    });
    return root;
}

void After(float seconds, std::function<void()> fn) {
    static Ref<RealTimers> host;
    if (!host) {
        GameObject* g = GameObject::Create("Desktop services");
        DontDestroyOnLoad(g);
        host = g->AddComponent<RealTimers>();
    }
    host->timers.push_back({Time::unscaledTimeExact + seconds, std::move(fn)});
}

}  // namespace DesktopUi
