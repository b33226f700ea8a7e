/*
 * Turns short definitions into child objects with a configured component, so prefab code need not
 * set up each object by hand. Sprite, Text and Shield go through Child, which parents and places
 * the object; InkLabel goes through Text, and Button passes its definition on to UiButton. Sprite
 * and the text builders return the component, the others the game object.
 */
#include "battle/prefabs/PrefabKit.h"

#include "engine/core/GameObject.h"
#include "engine/input/ClickArea.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiButton.h"

namespace PrefabKit {

GameObject* Child(GameObject* parent, const std::string& name, Vec3 localPosition) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().localPosition = localPosition;
    return g;
}

SpriteRenderer* Sprite(GameObject* parent, const SpriteDef& def) {
    GameObject* g = Child(parent, def.name, def.localPosition);
    auto* s = g->AddComponent<SpriteRenderer>(def.key);
    s->size = def.size;
    s->sortingOrder = def.sortingOrder;
    s->color = def.color;
    return s;
}

TextMesh* Text(GameObject* parent, const TextDef& def) {
    GameObject* g = Child(parent, def.name, def.localPosition);
    auto* t = g->AddComponent<TextMesh>(def.text);
    t->characterSize = def.size;
    t->color = def.color;
    t->anchor = def.anchor;
    t->bold = def.bold;
    t->outline = def.outline;
    t->sortingOrder = def.sortingOrder;
    t->box = def.box;
    return t;
}

TextMesh* InkLabel(GameObject* parent, const std::string& name, Vec3 at, float size, TextAnchor anchor,
                   Color color) {
    return Text(parent, {.name = name,
                         .localPosition = at,
                         .size = size,
                         .color = color,
                         .anchor = anchor,
                         .outline = false});
}

GameObject* Button(GameObject* parent, const std::string& name, const std::string& sprite, Vec3 localPosition,
                   const std::string& label, std::function<void()> onClick, int sortingOrder) {
    UiButtonDef def;
    def.name = name;
    def.parent = parent;
    def.localPosition = localPosition;
    def.sprite = sprite;
    def.sortingOrder = sortingOrder;
    def.label = label;
    def.labelSize = 0.28f;
    def.labelOutline = true;
    // The button's callback receives the tapped object, which is dropped here. The test lets a
    // caller pass an empty function: calling one would throw, so such a button simply does
    // nothing.
    def.onClick = [fn = std::move(onClick)](GameObject&) {
        if (fn) fn();
    };
    return UiButton::Create(def);
}

GameObject* Shield(GameObject* parent, Vec2 size) {
    // Set back in z and drawn at order -1, so the panel's own content lies in front of it.
    GameObject* g = Child(parent, "Shield", {0, 0, 0.5f});
    auto* dim = g->AddComponent<SpriteRenderer>("white");
    dim->color = {0, 0, 0, 0.45f};
    // "white" is 16 px = 0.16 units.
    dim->size = {size.x / 0.16f, size.y / 0.16f};
    dim->sortingOrder = -1;
    auto* area = g->AddComponent<ClickArea>();
    // The click area takes plain units while the sprite takes a scale: the default 14 × 8 is used
    // as it is here but became 87.5 × 50 above.
    area->size = size;
    return g;
}

}  // namespace PrefabKit
