/*
 * Pans the battle camera while the player drags and glides it back to rest afterwards; on a
 * background layer the same component shifts the layer to imitate a slower view. Both run in
 * LateUpdate, chosen by type. Dragging decides which half of UpdateCamera runs, and the Move and
 * isMoveZero flags make the grab and the return each start once.
 */
#include "battle/CameraGamePlay.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/ClickArea.h"
#include "engine/input/Input.h"
#include "engine/input/UiPicking.h"
#include "engine/render/Camera.h"

void CameraGamePlay::LateUpdate() {
    if (type == 0)
        UpdateCamera();
    else
        UpdateLayer();
}

float CameraGamePlay::LayerViewX(float cameraX) {
    // Within the camera's own limits of -1.8 to 4.4 this gives -0.36 to 0.88, so the clamp matters
    // just for positions beyond them.
    return Mathf::Clamp(cameraX / 5.0f, -1.2f, 2.0f);
}

void CameraGamePlay::UpdateLayer() {
    // The layer was drawn by a camera of its own at LayerViewX; with one camera, the same picture
    // comes from offsetting the layer by the difference of the two views.
    Camera* cam = Camera::main();
    if (!cam) return;
    const float cx = cam->transform().position().x;
    Vec3 p = transform().position();
    // With the camera at 4 the layer's view is at 0.8, so the layer moves to 3.2 and seems to
    // scroll at a fifth of the speed.
    p.x = cx - LayerViewX(cx);
    p.y = 0;
    transform().SetPosition(p);
}

bool CameraGamePlay::Dragging() const {
    const bool touching = Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Moved;
    if (!touching && !Input::GetMouseButton(0)) return false;
    // Buttons and panels take the pointer; the battlefield itself does not.
    const ClickArea* area = UiPicking::AreaUnderPointer();
    return !area || area->gameObject().name == "Arena";
}

void CameraGamePlay::UpdateCamera() {
    Transform& t = transform();
    if (!Dragging()) {
        Move = false;
        // Keeps a new tween from being started on each idle frame. The flag begins false, so an
        // untouched camera also glides to rest at the start.
        if (!isMoveZero) {
            isMoveZero = true;
            const float x = t.position().x;
            // Dividing by the speed keeps the pace constant: from 4.4 the way back is 4.9 units
            // and takes 1.225 seconds.
            const float duration = std::fabs(x - kRestX) / kReturnSpeed;
            Ref<CameraGamePlay> self(this);
            a = Tweens::Float(
                    *this, [self] { return self ? self->transform().position().x : 0.0f; },
                    [self](float nx) {
                        if (!self) return;
                        Vec3 p = self->transform().position();
                        p.x = nx;
                        self->transform().SetPosition(p);
                    },
                    kRestX, duration)
                    .SetEase(Ease::Linear);
        }
        return;
    }
    const Vec3 pointer = Input::mouseWorldPosition();
    Diference = pointer - t.position();
    if (!Move) {
        Move = true;
        // The return tween writes the same x and would pull against the drag.
        a.Kill();
        isMoveZero = false;
        Origin = pointer;
    }
    // Equals the camera position plus Origin - pointer, which keeps the grabbed point under the
    // pointer. With the camera at 0, a grab at 2 and the pointer now at 1.5, the camera moves to
    // 0.5.
    t.SetPosition({Mathf::Clamp(Origin.x - Diference.x, kMinX, kMaxX), 0, -10});
}
