/*
 * Builds the common frame of a panel and runs its opening, closing and covering. BuildFrame only
 * creates objects; the caller then adds its controller to the root and passes the frame to Attach,
 * which gives OpenBoard and CloseBoard their board. CloseBoard and CloseNow share the closing_
 * flag, which nothing here sets back to false, so the first of them wins. Both end in the root
 * being destroyed, and OnDestroy then gives a covered panel its close button back.
 */
#include "services/MetaPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/ClickArea.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiPanel.h"
#include "services/AudioController.h"
#include "services/NotificeController.h"

namespace {

constexpr Vec2 kFrameSprite{6.4f, 4.4f};  // "panelframe" at scale 1
constexpr Vec2 kShield{14, 8};
constexpr float kWhiteUnits = 0.16f;  // "white" is 16 px
constexpr Color kTitleGold = Color::FromRGBA8(0xff, 0xe3, 0x8a);

// One hook shared by all panels. It is an empty function until SetTutorialHook fills it, so
// PlaceTutorialHand tests it before the call.
MetaPanel::TutorialHook& Hook() {
    static MetaPanel::TutorialHook hook;
    return hook;
}

}  // namespace

MetaPanel::Frame MetaPanel::BuildFrame(const FrameDef& def) {
    Frame f;
    f.root = GameObject::Create(def.name);

    GameObject* shield = GameObject::Create("Shield", f.root);
    shield->transform().localPosition = {0, 0, 0.5f};
    auto* dim = shield->AddComponent<SpriteRenderer>("white");
    dim->color = {0, 0, 0, 0.45f};
    // The size is a multiple of the sprite's own size: 14 / 0.16 = 87.5 across and 8 / 0.16 = 50
    // up cover 14 by 8 units.
    dim->size = {kShield.x / kWhiteUnits, kShield.y / kWhiteUnits};
    dim->sortingOrder = -1;
    shield->AddComponent<ClickArea>()->size = kShield;

    f.board = GameObject::Create("Board", f.root);
    GameObject* frame = GameObject::Create("Frame", f.board);
    auto* sr = frame->AddComponent<SpriteRenderer>("panelframe");
    // The default board of 6.4 by 4.4 gives a factor of 1 on both axes.
    sr->size = {def.size.x / kFrameSprite.x, def.size.y / kFrameSprite.y};
    sr->sortingOrder = 1;

    const float top = def.size.y / 2;
    const float right = def.size.x / 2;
    if (!def.title.empty()) {
        GameObject* title = GameObject::Create("Title", f.board);
        title->transform().localPosition = {0, top - 0.58f, -0.01f};
        auto* t = title->AddComponent<TextMesh>(def.title);
        t->characterSize = 0.42f;
        t->color = kTitleGold;
        t->bold = true;
        t->outline = true;
        t->sortingOrder = 5;
    }
    if (def.closeButton) {
        UiButtonDef b;
        b.name = "btnclose";
        b.parent = f.board;
        // Measured from the board's centre: the default board has right 3.2 and top 2.2, so the
        // button sits at (2.95, 1.95).
        b.localPosition = {right - 0.25f, top - 0.25f, -0.05f};
        b.sprite = "btnClose";
        b.spriteSize = {0.8f, 0.8f};
        b.sortingOrder = 12;
        // The controller does not exist yet at this point, so the click looks it up on the root.
        // The Ref lets a click after the root is gone do nothing.
        Ref<GameObject> root(f.root);
        b.onClick = [root](GameObject&) {
            if (GameObject* r = root.Get())
                if (auto* p = r->GetComponent<MetaPanel>()) p->OnclickClose();
        };
        f.btnclose = UiButton::Create(b);
    }
    return f;
}

void MetaPanel::Attach(const Frame& frame) {
    board = frame.board;
    btnclose = frame.btnclose;
}

void MetaPanel::OnclickClose() {
    // Checked here as well as in CloseBoard so that a second tap does not play the sound again.
    if (closing_) return;
    AudioController::Play(&AudioController::SoundButtonAll);
    CloseBoard();
}

void MetaPanel::OpenBoard(std::function<void()> onOpened) {
    GameObject* b = board.Get();
    if (!b) {
        // With no board there is nothing to animate, but the caller's next step must still run.
        if (onOpened) onOpened();
        return;
    }
    Tween t = UiPanel::Open(*b);
    if (onOpened) t.OnComplete(std::move(onOpened));
}

bool MetaPanel::CloseBoard() {
    if (closing_) return false;
    // Set before anything else, so a close requested during the steps below is refused.
    closing_ = true;
    Seal();
    ClickArea* area = nullptr;
    if (GameObject* c = btnclose.Get()) area = c->GetComponent<ClickArea>();
    if (GameObject* b = board.Get())
        UiPanel::Close(gameObject(), *b, area);
    else
        Destroy(&gameObject());
    return true;
}

void MetaPanel::Seal() {
    // An invisible area in front of the whole panel takes every tap while it shrinks, so no
    // button of it (bought levels, claims, purchases) acts after closing began, whatever the
    // panel set its buttons to. Notices stay in front of it.
    GameObject* seal = GameObject::Create("Seal", &gameObject());
    // This depth is local to the root, while notices and the tutorial hand are placed at world
    // depths. The order -4, -3, -2 therefore counts on a root near z 0.
    seal->transform().localPosition = {0, 0, kSealZ};
    seal->AddComponent<ClickArea>()->size = kShield;
}

bool MetaPanel::CloseNow() {
    if (closing_) return false;
    closing_ = true;
    Destroy(&gameObject());
    return true;
}

void MetaPanel::CoverPanel(MetaPanel* under) {
    if (!under) return;
    covered_ = Ref<MetaPanel>(under);
    if (GameObject* b = under->btnclose.Get()) b->SetActive(false);
}

// A panel that overrides this must call it too, or the close button of the panel below stays
// hidden. Either the lower panel or its button may already be gone, so both are checked.
void MetaPanel::OnDestroy() {
    if (MetaPanel* under = covered_.Get())
        if (GameObject* b = under->btnclose.Get()) b->SetActive(true);
}

void MetaPanel::ShowNotifice(Notice notice) {
    NotificeController::Show(notice, &gameObject(), transform().position().x, kNoticeZ);
}

void MetaPanel::SetTutorialHook(TutorialHook hook) {
    Hook() = std::move(hook);
}

GameObject* MetaPanel::PlaceTutorialHand(GameObject* parent, Vec3 anchorWorld, int arrowKind,
                                         Behaviour& target) {
    if (!Resources::Exists("Tutorial")) return nullptr;
    GameObject* hand = Resources::Instantiate("Tutorial", parent);
    if (!hand) return nullptr;
    // Only x and y of the anchor count; its z is replaced by the hand's fixed depth.
    hand->transform().SetPosition({anchorWorld.x, anchorWorld.y, kTutorialZ});
    if (const TutorialHook& hook = Hook()) hook(*hand, arrowKind, target);
    return hand;
}
