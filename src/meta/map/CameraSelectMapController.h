#pragma once
// The map camera: drag scrolling along x. A drag that starts on a click area does not scroll
// at all, and one that passes over a click area pauses there, so buttons and stage icons keep
// their taps. Mouse and touch alike (a touch scrolls on its "moved" frames).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CameraSelectMapController : public Behaviour {
public:
    /// World point under the pointer when the drag began.
    Vec3 Origin;
    /// Pointer world point minus camera position, this frame.
    Vec3 Diference;
    /// A drag is in progress.
    bool Move = false;

    static constexpr float kMinX = -0.2f;
    static constexpr float kMaxX = 64.3f;
    static constexpr float kZ = -10;

    /// The camera goes to (p.x, 0, -10).
    void SetPos(Vec3 p);
    /// One frame of drag scrolling (run by Update).
    void DragStep();

protected:
    void Update() override;

private:
    bool startedOnArea_ = false;
};
