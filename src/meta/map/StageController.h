#pragma once
// One stage icon on the map (120 of them): its face by stars, its number, the battle marker on
// the next stage to play, and the camera's start position.
#include <array>

#include "engine/core/Component.h"

class GameObject;
class SpriteRenderer;
class TextMesh;
class CameraSelectMapController;

class StageController : public Behaviour {
public:
    /// Stage index 0..119; the label shows idStg + 1.
    int idStg = 0;
    Ref<SpriteRenderer> spriteStg;
    Ref<TextMesh> textMeshStage;
    /// Icon sprite by stars earned (0..3).
    static constexpr std::array<const char*, 4> nameSprite{"levelIce0", "levelIce1", "levelIce2",
                                                           "levelIce3"};
    Ref<GameObject> pointMid;
    Ref<CameraSelectMapController> CMRSelectMap;

    /// The battle marker sits at the icon's position plus this offset.
    static constexpr float kMarkerDx = -0.15f, kMarkerDy = 0.45f;
    /// Camera placement for the next stage: the left end below stage 15, the right end from 110.
    static constexpr int kLeftEndBelow = 15, kRightEndFrom = 110;

    void SetStage();
    void OnclickMyseft();

protected:
    void Start() override;
};
