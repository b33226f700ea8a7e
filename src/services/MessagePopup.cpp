/*
 * Builds the message dialog in code and handles its text and closing. RegisterPrefab registers
 * BuildPopup as the builder for kResource, and BuildPopup assembles a shade, a framed board, a
 * text and a button. The popup component keeps a reference to the text for SetMessage, and the
 * button leads to OnClose.
 */
#include "services/MessagePopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/ClickArea.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/UiPanel.h"

namespace {

constexpr Color kInk = {0.165f, 0.102f, 0.071f, 1.0f};

GameObject* Child(GameObject* parent, const char* name, Vec3 local) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().localPosition = local;
    return g;
}

GameObject* BuildPopup() {
    GameObject* root = GameObject::Create(MessagePopup::kResource);
    auto* popup = root->AddComponent<MessagePopup>();

    // Dims the screen and keeps taps from reaching what is under the dialog.
    GameObject* shade = Child(root, "shade", {0, 0, 0});
    auto* dim = shade->AddComponent<SpriteRenderer>("white");
    dim->color = {0, 0, 0, 0.5f};
    // The size multiplies the sprite: 100 x 0.16 = 16 and 60 x 0.16 = 9.6 units, the same area as
    // the click block below.
    dim->size = {100, 60};  // "white" is 0.16 units square
    auto* block = shade->AddComponent<ClickArea>();
    block->size = {16, 9.6f};
    // The empty handler means that tapping the shade does not close the dialog.
    block->onClick = [](GameObject&) {};

    GameObject* board = Child(root, "board", {0, 0, -0.01f});
    board->AddComponent<SpriteRenderer>("panelframe");  // 6.4 x 4.4 units
    UiPanel::Open(*board);

    auto* text = Child(board, "txtMessage", {0, 0.4f, -0.01f})->AddComponent<TextMesh>();
    text->characterSize = 0.34f;
    text->color = kInk;
    text->bold = true;
    // Inside the frame's rim, above the button.
    text->box = {5.2f, 2.3f};
    popup->txtMessage = text;

    GameObject* close = Child(board, "btnClose", {0, -1.35f, -0.01f});
    close->AddComponent<SpriteRenderer>("anniu");  // 1.6 x 0.6 units
    auto* area = close->AddComponent<ClickArea>();
    area->size = {1.6f, 0.6f};
    // Holds a Ref rather than the raw pointer, so a tap arriving after the popup is gone does
    // nothing.
    area->onClick = [ref = Ref<MessagePopup>(popup)](GameObject&) {
        if (MessagePopup* p = ref.Get()) p->OnClose();
    };
    auto* label = Child(close, "label", {0, 0.03f, -0.01f})->AddComponent<TextMesh>("OK");
    label->characterSize = 0.3f;
    label->bold = true;
    label->outline = true;
    label->box = {1.3f, 0.4f};
    return root;
}

}  // namespace

void MessagePopup::SetMessage(const std::string& text) {
    if (TextMesh* t = txtMessage.Get()) t->text = text;
}

void MessagePopup::OnClose() {
    // The component sits on the root object, so the shade and board go with it.
    Destroy(&gameObject());
}

void MessagePopup::RegisterPrefab() {
    Resources::Register(kResource, BuildPopup);
}
