/*
 * Runs the mission panel's reward show, marker update and closing. InstanceReward records the
 * reward type, puts up the number and starts InstanceDrop, which reads that type while it releases
 * the tokens one by one.
 */
#include "meta/mission/SystemMissionController.h"

#include "battle/TextMeshController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/time/Random.h"
#include "engine/ui/NumberText.h"
#include "meta/map/SelectMapController.h"
#include "services/AudioController.h"

namespace {
constexpr Color kDiamondText{0, 1, 1, 1};
}

void SystemMissionController::Start() {
    OpenBoard();
}

void SystemMissionController::InstanceReward(int type, int bonus) {
    _typebns = type;
    const Vec3 p = transform().position();
    // The show uses the panel's x but a fixed height of 0, and sits 0.8 nearer than the panel so
    // that it is not hidden behind it.
    const Vec3 at{p.x, 0, p.z + kShowInFront};
    if (GameObject* n = Resources::Instantiate(textMeshReward, at)) {
        if (auto* c = n->GetComponent<TextMeshController>()) {
            c->numberTextMesh = bonus;
            if (TextMesh* t = c->textMesh.Get()) {
                // The text is written directly because this number template displays whatever its
                // mesh holds.
                t->text = NumberText::Count(bonus);
                if (type == 1) t->color = kDiamondText;
            }
        }
    }
    StartCoroutine(InstanceDrop());
}

Routine SystemMissionController::InstanceDrop() {
    for (int i = 0; i < kTokens; ++i) {
        const Vec3 p = transform().position();
        if (GameObject* token = Resources::Instantiate(bnsReward, {p.x, 0, p.z + kShowInFront})) {
            if (_typebns == 1)
                if (auto* s = token->GetComponentInChildren<SpriteRenderer>()) s->SetSprite("diamond");
            const float u = Random::Range(-kImpulseX, kImpulseX);
            const float v = Random::Range(kImpulseYMin, kImpulseYMax);
            // Upward impulse is 420 * 1.5 to 420 * 2, or 630 to 840; on a mass of 100 that gives
            // 6.3 to 8.4 units per second, with at most 2.52 sideways.
            if (auto* body = token->GetComponent<Rigidbody2D>())
                body->AddForce(Vec2{u, v} * kImpulse, ForceMode2D::Impulse);
        }
        // Spaces the tokens out; fifteen waits of 0.005 add up to a nominal 0.075 seconds.
        co_await WaitSeconds(kTokenStep);
    }
}

void SystemMissionController::SetPointRed() {
    // The map sets this reference just after creating the panel; without it the marker update is
    // skipped.
    if (SelectMapController* map = _SelectMapCon.Get()) map->SetPointRedMission();
}

void SystemMissionController::OnclickClose() {
    if (closing()) return;
    AudioController::Play(&AudioController::SoundButtonAll);
    CloseBoard();
}

void SystemMissionController::Delete() {
    Destroy(&gameObject());
}
