#pragma once
// A coin, diamond or MP pickup: waits a moment, flies to its counter on the HUD and pays out
// on arrival.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameObject;

class AllDropController : public Behaviour {
public:
    static constexpr int kCoin = 0;
    static constexpr int kDiamond = 1;
    static constexpr int kMP = 2;

    /// 0 coin, 1 diamond, 2 MP.
    int type = kCoin;
    /// What it pays.
    int number = 0;
    Ref<GameObject> posCoin;
    Ref<GameObject> posMP;
    Ref<GameObject> _UIGamePlay;

    void AfterOneSecond();
    /// Coin or diamond arrival.
    void CompleteWay();
    /// MP arrival.
    void CompleteWay2();

protected:
    void Start() override;
};
