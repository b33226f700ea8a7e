#pragma once
// The scene builder of "SelectMap" and its layout.
#include "engine/core/Math.h"

namespace MapScene {

// World depths (lower is nearer the camera).
inline constexpr float kZStages = 1;
inline constexpr float kZHud = 0;
inline constexpr float kZPointMid = -1;

// The stage path: 120 icons from x = -4.3 to about 68.9, so the camera's range (-0.2 .. 64.3)
// shows the first icon near the left edge and the last near the right edge, clear of the side
// buttons.
inline constexpr float kFirstStageX = -4.3f;
inline constexpr float kStageSpacing = 0.615f;
inline constexpr float kPathMidY = -0.3f;
inline constexpr float kPathSwing = 1.15f;
inline constexpr float kStageIconSize = 0.58f;  // the tap box
inline constexpr float kStageIconScale = 0.8f;  // of the medallion sprite

// The bars and the side columns, in camera-local units.
inline constexpr float kTopBarY = 3.25f;
inline constexpr float kLowerBarY = -3.05f;
inline constexpr float kLowerBarSpacing = 1.32f;
// The side buttons: a row at each end of the screen under the top bar.
inline constexpr float kSideRowY = 2.25f;
inline constexpr float kSideRowRightX = 5.75f;
inline constexpr float kSideRowSpacing = 1.2f;
inline constexpr Vec2 kHudLabelBox{1.15f, 0.5f};

/// World position of stage icon `idStg` (0..119).
Vec3 StagePosition(int idStg);

/// Builds the scene (registered as "SelectMap").
void BuildScene();

}  // namespace MapScene
