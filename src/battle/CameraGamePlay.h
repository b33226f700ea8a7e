#pragma once
// Horizontal panning of the battle camera by dragging, with limits and a return to the rest
// position; on a background layer (type != 0), the slower parallax of that layer.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

class CameraGamePlay : public Behaviour {
public:
    /// 0 on the battle camera; non-zero on a background layer.
    int type = 0;
    Vec3 Origin;
    Vec3 Diference;
    bool Move = false;
    bool isMoveZero = false;
    Tween a;

    /// The drag limits and the rest position of the camera.
    static constexpr float kMinX = -1.8f;
    static constexpr float kMaxX = 4.4f;
    static constexpr float kRestX = -0.5f;
    static constexpr float kReturnSpeed = 4.0f;

protected:
    void LateUpdate() override;

private:
    void UpdateCamera();
    void UpdateLayer();
    bool Dragging() const;
    /// Where a background layer's own view would sit for the camera at `cameraX`.
    static float LayerViewX(float cameraX);
};
