#include "heroes/HeroPanelKit.h"

#include "battle/prefabs/PrefabKit.h"
#include "engine/core/GameObject.h"
#include "engine/input/ClickArea.h"
#include "engine/render/SpriteRenderer.h"
#include "services/NotificeController.h"

using namespace PrefabKit;

namespace HeroPanelKit {
namespace {
constexpr Vec2 kFrameSize{6.4f, 4.4f};
}

PanelParts Frame(const FrameDef& def) {
    PanelParts parts;
    parts.root = GameObject::Create(def.name);
    Shield(parts.root);
    parts.body = Child(parts.root, "Body");
    Sprite(parts.body, {.name = "Frame", .key = "panelframe", .size = def.frameScale, .sortingOrder = 1});
    const float top = kFrameSize.y * def.frameScale.y / 2;
    const float right = kFrameSize.x * def.frameScale.x / 2;
    Text(parts.body, {.name = "Title",
                      .text = def.title,
                      .localPosition = {0, top - 0.38f, 0},
                      .size = 0.42f,
                      .color = kGold});
    GameObject* close =
        Button(parts.body, "btnclose", "btnClose", {right - 0.3f, top - 0.3f, -0.01f}, "", def.onClose);
    parts.btnclose = close->GetComponent<ClickArea>();
    return parts;
}

Vec3 Above(GameObject& panel) {
    return panel.transform().position() + Vec3{0, 0, -1};
}

void Notice(GameObject& panel, int type) {
    if (type == 0) return;
    NotificeController::Create(type, {panel.transform().position().x, 0, -4});
}

GameObject* ParentOf(GameObject& panel) {
    Transform* p = panel.transform().parent();
    return p ? &p->gameObject() : nullptr;
}

}  // namespace HeroPanelKit
