#pragma once
// One chest reward in the reward view: its picture (coins or diamonds by tier, or the hero's
// head on the tier's coins), and its text. Shows what ChestRules granted; grants nothing.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "meta/chest/ChestRules.h"
#include "state/GameManager.h"

class SpriteRenderer;
class TextMesh;

class ItemBonus : public Behaviour {
public:
    int type = 0;
    int color = 0;
    int idHr = -1;
    /// The granted reward this icon shows (set by the view before Start).
    ChestRules::ChestReward reward;
    Ref<TextMesh> textMesh;
    Ref<SpriteRenderer> spriteIcon;
    Ref<SpriteRenderer> spriteBG;
    Ref<SpriteRenderer> spriteFrame;

    static constexpr std::array<const char*, 3> nameSpriteCoin{"coin1", "coin2", "coin3"};
    static constexpr std::array<const char*, 3> nameSpriteDiamond{"diamond1", "diamond2", "diamond3"};
    static constexpr const auto& nameSpriteHero = GameManager::nameIconHr;
    static constexpr std::array<const char*, 3> nameSpriteFrame{"rewardFrame1", "rewardFrame2",
                                                                "rewardFrame3"};
    static constexpr const auto& numberCoin = ChestRules::numberCoin;
    static constexpr const auto& numberDiamond = ChestRules::numberDiamond;

    void SetItemBonus();

protected:
    void Start() override;
};
