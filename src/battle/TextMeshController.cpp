#include "battle/TextMeshController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/time/Random.h"
#include "engine/tween/Tween.h"

void TextMeshController::Start() {
    if (TextMesh* t = textMesh.Get()) {
        // Appending (rather than "+" + ...) keeps GCC 12's -Wrestrict false alarm away.
        if (type == 0 || type == 1) {
            t->text = type == 0 ? "+" : "-";
            t->text += std::to_string(numberTextMesh);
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
