#pragma once
// The lose panel: pays the coin and diamond bonuses of what was picked up, shows the drop row,
// and offers replay and home.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameObject;
class TextMesh;

class SystemLoseController : public Behaviour {
public:
    int diamond = 0;
    int coinBonus = 0;
    int diamonBonus = 0;
    int percentGold = 0;
    int count = 0;

    Ref<GameObject> body;
    Ref<GameObject> pointItem;
    Ref<TextMesh> textMeshCoin;
    Ref<TextMesh> textMeshCoinBonus;
    Ref<TextMesh> textMeshDiamond;
    Ref<TextMesh> textMeshDiamondBonus;
    Ref<GameObject> btnReplay;

    void OnclickReplay();
    void OnclickHome();

protected:
    void Start() override;

private:
    bool leaving_ = false;
};
