#include "meta/map/CameraSelectMapController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/UiPicking.h"
#include "engine/render/Camera.h"

void CameraSelectMapController::SetPos(Vec3 p) {
    transform().localPosition = {p.x, 0, kZ};
}

void CameraSelectMapController::Update() {
    DragStep();
}

void CameraSelectMapController::DragStep() {
    // The pointer: the first touch if there is one, else the mouse.
    const bool touching = Input::touchCount() > 0;
    const Vec2 screen = touching ? Input::GetTouch(0).position : Input::mousePosition();
    const bool dragging = touching ? Input::GetTouch(0).phase == TouchPhase::Moved : Input::GetMouseButton(0);

    if (!dragging) {
        Move = false;
        return;
    }
    const Camera* cam = gameObject().GetComponent<Camera>();
    const Vec3 world = cam ? cam->ScreenToWorldPoint(screen) : Camera::MainScreenToWorld(screen);
    if (UiPicking::AreaAt(world) == nullptr) {
        const Vec3 camPos = transform().position();
        Diference = world - camPos;
        if (!Move) {
            Move = true;
            Origin = world;
        }
        transform().localPosition = {std::clamp(Origin.x - Diference.x, kMinX, kMaxX), 0, kZ};
    } else {
        Move = false;
    }
}
