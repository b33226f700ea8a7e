/*
 * Scrolls the map so that the world point caught at the start of a drag stays under the pointer.
 * Move and startedOnArea_ carry the drag's state from frame to frame.
 */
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
    const TouchPhase phase = touching ? Input::GetTouch(0).phase : TouchPhase::Ended;
    const bool dragging = touching ? phase == TouchPhase::Moved : Input::GetMouseButton(0);
    const bool pressed = touching ? phase == TouchPhase::Began : Input::GetMouseButtonDown(0);
    if (!touching && !Input::GetMouseButton(0)) startedOnArea_ = false;
    if (!dragging && !pressed) {
        Move = false;
        return;
    }
    const Camera* cam = gameObject().GetComponent<Camera>();
    const Vec3 world = cam ? cam->ScreenToWorldPoint(screen) : Camera::MainScreenToWorld(screen);
    const bool overArea = UiPicking::AreaAt(world) != nullptr;
    // A press that lands on a button or an icon belongs to it for its whole length.
    if (pressed) startedOnArea_ = overArea;
    if (dragging && !overArea && !startedOnArea_) {
        const Vec3 camPos = transform().position();
        Diference = world - camPos;
        if (!Move) {
            Move = true;
            Origin = world;
        }
        // With the camera at 10, Origin at 12 and the pointer now at 11, Diference is 1 and the
        // camera goes to 11, which brings 12 back under the pointer.
        transform().localPosition = {std::clamp(Origin.x - Diference.x, kMinX, kMaxX), 0, kZ};
    } else {
        // Ending the drag here makes the next free frame take a new Origin, so the map does not
        // jump after crossing a button.
        Move = false;
    }
}
