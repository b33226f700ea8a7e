#pragma once
// The battle's hub: resets the battle, runs the totem choice, owns the MP pool and the coin
// counter, puts the heroes on the castle, casts skills that are paid for, the speed, auto and
// pause buttons, and the win and lose sequences. Its object carries the tag "UIGamePlay".
#include <array>
#include <string>

#include "battle/BattleRules.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

class AudioSource;
class BattleHeroCardBase;
class CastleController;
class EnemyController;
class GameObject;
class SpawnEnemyController;
class SpriteRenderer;
class TextMesh;

class UIGamePlayController : public Behaviour {
public:
    static constexpr int maxMP = BattleRules::maxMP;
    static constexpr std::array<int, 11> MPAllHeroes = BattleRules::MPAllHeroes;
    /// Height (and depth) of each hero slot on the castle.
    static constexpr std::array<float, 4> posXhero{1.55f, 0.6f, -1.2f, -2.3f};

    int countT = 0;
    int crrStage = 0;
    int countMP = 0;
    /// Percent hero 8's passive adds to every MP gain; the team does not change during a battle.
    float energyPassivePercent = 0;
    std::array<Ref<GameObject>, 4> heroes;
    Tween _tween;
    int _size = 0;
    Ref<GameObject> _tutorial;

    /// Auto aim of the crossbow; kept from battle to battle while the program runs.
    static bool isAuto;
    /// Battles ended in this run; paces interstitials and the rating prompt.
    static int countAds;

    // ---- Scene references.
    Ref<SpriteRenderer> spriteTimeScale;
    Ref<TextMesh> textMeshCoinStage;
    Ref<SpriteRenderer> clipMP;
    Ref<SpriteRenderer> totem;
    /// Template of the floating MP-gain number.
    std::string textMP = "Text/MP";
    Ref<GameObject> btnPause;
    Ref<GameObject> pointMid;
    Ref<GameObject> pointSkillWin;
    std::array<Ref<BattleHeroCardBase>, 4> heroCards;
    Ref<CastleController> castle;
    Ref<SpawnEnemyController> spawnEnemy;
    Ref<AudioSource> MusicGamePlay;
    Ref<SpriteRenderer> spriteAuto;

    /// The coin counter as displayed; setting it writes the HUD text.
    int Size() const { return _size; }
    void SetSize(int value);

    void InstanceHeroes(int idHr, int idPos);
    void OnclickSkillHeroes(GameObject& uiitem);
    void checkUseSkill(int id);
    void AddMP(int number);
    void SetClipMP();
    void ShowCoinStage(int coin);
    void OnclickTimeScale();
    void SetTimeScale();
    void ChangeAuto();
    void OnclickPause();
    /// The pause panel over a running battle (not over one already paused, starting or ended);
    /// the back key and the game leaving the screen (background, lost focus) use it.
    void PauseIfRunning();
    void AfterSelectTotem();
    void CompleteTotem();
    void WinStage();
    void Lose();
    void InstanceSheep(EnemyController& enemy, float _maxHP, float _curHpEnemy);
    void BuffHPCastle();

    /// True once the win or the lose sequence has begun (only the first one runs).
    bool Ended() const { return ended_; }

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    void SetTotemWhenStart();
    void SetMusicGamePlay();
    void SetAttackSpeedTotem();
    void SetAttackTotem();
    void SetArmorTotem();
    void SetCritTotem();
    void tutorial1();
    Routine ChangeColorClip();
    Routine AfterWin();
    Routine AfterLose();
    void DestroyTutorial();
    GameObject* OpenPanel(const std::string& resource);

    bool ended_ = false;
};
