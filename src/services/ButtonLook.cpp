/*
 * Switches an upgrade button between its finished, locked and usable looks through its sprite,
 * label, click area and companion objects. Finished may create a label, and Ready later recognises
 * it by its wording through ReadsMax, as no flag is stored. With a null button the companion
 * objects are still hidden or shown.
 */
#include "services/ButtonLook.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/input/ClickArea.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace {

// Null entries are skipped, so callers may pass objects a screen does not have.
void SetShown(std::initializer_list<GameObject*> objects, bool shown) {
    for (GameObject* g : objects)
        if (g) g->SetActive(shown);
}

void SetFace(GameObject& button, const std::string& sprite) {
    if (auto* sr = button.GetComponent<SpriteRenderer>()) sr->SetSprite(sprite);
}

TextMesh* Label(GameObject& button, bool make) {
    if (Transform* t = button.transform().Find("Label"))
        if (auto* text = t->gameObject().GetComponent<TextMesh>()) return text;
    // Ready passes false when it only wants to inspect a label, so that no empty one is created.
    if (!make) return nullptr;
    GameObject* label = GameObject::Create("Label", &button);
    auto* text = label->AddComponent<TextMesh>();
    text->characterSize = 0.28f;
    text->bold = true;
    if (auto* sr = button.GetComponent<SpriteRenderer>()) {
        // Drawn one order above the button's face. The box scales with the sprite: a face of 2 x 1
        // units gives a text box of 1.64 x 0.62.
        text->sortingOrder = sr->sortingOrder + 1;
        const Vec2 size = sr->LocalSize();
        text->box = {size.x * 0.82f, size.y * 0.62f};
    }
    return text;
}

}  // namespace

namespace ButtonLook {

void Finished(GameObject* button, const std::string& word, std::initializer_list<GameObject*> hide) {
    SetShown(hide, false);
    if (!button) return;
    SetFace(*button, kGreySprite);
    if (TextMesh* label = Label(*button, true)) {
        label->text = word;
        // Ready may have hidden this label earlier, so it is switched on again.
        label->gameObject().SetActive(true);
    }
    if (auto* area = button->GetComponent<ClickArea>()) area->SetEnabled(false);
}

void Locked(GameObject* button, std::initializer_list<GameObject*> hide) {
    SetShown(hide, false);
    if (button) SetFace(*button, kGreySprite);
}

void Ready(GameObject* button, const std::string& sprite, const std::string& label,
           std::initializer_list<GameObject*> show) {
    SetShown(show, true);
    if (!button) return;
    SetFace(*button, sprite);
    if (!label.empty()) {
        if (TextMesh* text = Label(*button, true)) text->text = label;
    } else if (TextMesh* text = Label(*button, false); text && ReadsMax(text->text)) {
        text->gameObject().SetActive(false);  // the label Finished gave a button that had none
    }
    if (auto* area = button->GetComponent<ClickArea>()) area->SetEnabled(true);
}

bool ReadsMax(const std::string& label) {
    std::string lower;
    // The cast to unsigned char matters for non-ASCII text: passing a negative char to tolower is
    // undefined.
    for (const char c : label) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "max" || lower == "max level";
}

}  // namespace ButtonLook
