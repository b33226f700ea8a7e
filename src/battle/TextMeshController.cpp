#include "battle/TextMeshController.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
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
    // Numbers asked for near this one a moment ago: start a step above the highest of them.
    origin_ = tr.position();
    startedAt_ = Time::time;
    Vec3 start = origin_;
    // The list is in start order: numbers started longer than the moment ago can never share a
    // start with this one or a later one, so they leave from the front and only the last
    // moment's few are looked at.
    while (!recent_.empty()) {
        const TextMeshController* first = recent_.front().Get();
        if (first && !(startedAt_ - first->startedAt_ > kSameMoment)) break;
        recent_.pop_front();
    }
    for (const Ref<TextMeshController>& r : recent_) {
        const TextMeshController* other = r.Get();
        if (!other || startedAt_ - other->startedAt_ > kSameMoment || other->startedAt_ > startedAt_) continue;
        const Vec3 d = other->origin_ - origin_;
        if (d.x * d.x + d.y * d.y > kSameSpot * kSameSpot) continue;
        start.y = std::max(start.y, other->start_.y + kStaggerStep);
    }
    start_ = start;
    recent_.emplace_back(this);
    tr.SetPosition(start);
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
