#include "battle/TextMeshController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/time/Random.h"
#include "engine/tween/Tween.h"

void TextMeshController::Start() {
    if (TextMesh* t = textMesh.Get()) {
        // Built by insertion: GCC 12 raises a false -Wrestrict alarm on short literal assignments.
        if (type == 0 || type == 1) {
            std::string label = std::to_string(numberTextMesh);
            label.insert(label.begin(), type == 0 ? '+' : '-');
            t->text = std::move(label);
        }
    }
    Transform& tr = transform();
    const float rise = Random::Range(0.6f, 1.2f);
    Vec3 to = tr.position();
    to.y += rise;
    Tweens::Move(tr, to, 1.0f).SetEase(Ease::Linear).OnComplete([self = Ref<TextMeshController>(this)] {
        if (self) self->CompleteWay();
    });
}

void TextMeshController::CompleteWay() {
    Destroy(&gameObject());
}
