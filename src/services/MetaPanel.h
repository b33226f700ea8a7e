#pragma once
// The common shape of every panel between battles (map panels, hero screens, store screens).
// Written once here so each panel only adds its own content:
//
//   GameObject* Build() {                                   // the prefab builder
//       auto f = MetaPanel::BuildFrame({.name = "systemCastle", .title = "Castle"});
//       auto* c = f.root->AddComponent<SystemCastleController>();   // derives from MetaPanel
//       c->Attach(f);                      // board + btnclose; the close button calls OnclickClose
//       ... content as children of f.board ...
//       return f.root;
//   }
//   void SystemCastleController::Start() { OpenBoard([self = Ref(this)] { ... tutorial1 ... }); }
//   void SystemCastleController::OnclickClose() { if (!CloseBoard()) return; ...sound, map calls... }
//
// Layout of a frame (names are the play-script names): root (the controller's object, named
// after the panel) → "Shield" (dimmed full-screen backdrop that swallows taps behind the panel)
// and "Board" (the body that opens and closes: the parchment frame "panelframe", the title text
// "Title" and the close button "btnclose" in its top-right corner).
//
// Depths: the root sits where the opener puts it (map panels at pointMid's origin); the shield
// is 0.5 behind the root, the board's content at and in front of it.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "services/Notice.h"

class GameObject;

class MetaPanel : public Behaviour {
public:
    /// The panel body that scales on open and close.
    Ref<GameObject> board;
    /// The close button (its click area is switched off while the panel closes).
    Ref<GameObject> btnclose;

    struct FrameDef {
        std::string name = "Panel";
        std::string title{};
        /// Board size in world units (the frame sprite is stretched to it).
        Vec2 size{6.4f, 4.4f};
        bool closeButton = true;
    };
    struct Frame {
        GameObject* root = nullptr;
        GameObject* board = nullptr;
        GameObject* btnclose = nullptr;  // null without a close button
    };
    /// Builds root + shield + board with frame, title and close button. The close button calls
    /// the root's MetaPanel::OnclickClose (virtual) once a controller has been attached.
    static Frame BuildFrame(const FrameDef& def);
    /// Takes the frame's board and close button.
    void Attach(const Frame& frame);

    /// The close button's handler; the default plays the button sound and closes the board.
    /// Panels override it with their own close rules (calling CloseBoard first).
    virtual void OnclickClose();

    /// The index of the button that opened the panel, given by the opener right after creating
    /// it (before Start). The shop reads it as its `typeShop`; other panels ignore it.
    virtual void SetOpenIndex(int /*index*/) {}

    /// Opening animation: board scale 0.1 → 1 in 0.5 s, back-out; `onOpened` runs when it ends.
    void OpenBoard(std::function<void()> onOpened = {});
    /// The close guard plus the closing animation: the first call disables btnclose, seals the
    /// panel (from then on no button of it takes a tap), shrinks the board (0.5 s, back-in) and
    /// destroys the panel's root; it returns true. Any later call (a double tap, a second close
    /// path) does nothing and returns false.
    bool CloseBoard();
    /// Removes the panel at once (no animation), also guarded.
    bool CloseNow();
    bool closing() const { return closing_; }

    /// For a panel opened on top of `under`: hides `under`'s close button until this panel is
    /// gone. The shield in front of it takes every tap, so a visible button there would do nothing.
    void CoverPanel(MetaPanel* under);
    void OnDestroy() override;

    /// A notice (the notice template, NotificeController) in front of this panel, at
    /// the panel's x, resting where its plate covers none of the panel's texts.
    void ShowNotifice(Notice notice);

    // ---- The tutorial hand (resource "Tutorial") ----
    /// The tutorial's module tells the hand its arrow kind (0 or 1) and the screen whose action
    /// its tap performs. Until one is set, a hand is placed but does nothing on tap.
    using TutorialHook = std::function<void(GameObject& hand, int arrowKind, Behaviour& target)>;
    static void SetTutorialHook(TutorialHook hook);
    /// Creates the hand under `parent` at world (anchor.x, anchor.y, -2) with the arrow kind and
    /// target. Returns none (and does nothing) while the resource "Tutorial" does not exist.
    static GameObject* PlaceTutorialHand(GameObject* parent, Vec3 anchorWorld, int arrowKind,
                                         Behaviour& target);

    static constexpr float kNoticeZ = -4;
    static constexpr float kSealZ = -3;
    static constexpr float kTutorialZ = -2;

private:
    void Seal();
    bool closing_ = false;
    Ref<MetaPanel> covered_;
};
