/*
 * Loads the wave rows of the current stage, spawns one enemy per row at its time and counts deaths
 * until the stage is won. Start picks one of three tables and sets the totals; StartSpawnEnemy
 * copies the timing out of that table and runs the coroutine, which creates the enemies. Each
 * enemy gets its statistics by row index and reports back through OnDeath. StartSpawnEnemy must
 * come after Start, since with no rows loaded it would spawn nothing and its guard would refuse a
 * second try.
 */
#include "battle/SpawnEnemyController.h"

#include "battle/BattleModule.h"
#include "battle/BattleRules.h"
#include "battle/EnemyController.h"
#include "battle/UIGamePlayController.h"
#include "data/ReadDataController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/TextMesh.h"
#include "state/Counter.h"
#include "state/GameManager.h"

void SpawnEnemyController::Start() {
    crrStage = GameManager::stage;
    DataService& ds = ReadDataController::Service();
    // The stage number is tested before the dragon flag, so a stage from kGoblinMineStage up uses
    // the second table whatever the flag says. StartSpawnEnemy and InstanceChild make the same
    // choice and have to stay in step with this one.
    if (crrStage >= GameManager::kGoblinMineStage) {
        DataInstance2 = ds.GetWave2();
        sumStage = static_cast<int>(DataInstance2.size());
    } else if (GameManager::isDragon) {
        // Each ladder step plays its own wave set.
        DataInstance3 = ds.GetWave3(crrStage + 1);
        sumStage = static_cast<int>(DataInstance3.size());
    } else {
        // Stages count from 0 here but the wave sets from 1, so stage 0 loads set 1.
        DataInstance = ds.GetWave(crrStage + 1);
        sumStage = static_cast<int>(DataInstance.size());
    }
    if (sumStage == 0) Log::Warn("stage {} has no wave rows; it cannot be won", crrStage);
    sumEnemyInstance = sumStage;
    SetTextInstance();
}

void SpawnEnemyController::StartSpawnEnemy() {
    if (started_) return;
    started_ = true;
    std::vector<int> times;
    std::vector<std::string> kinds;
    std::vector<int> lines;
    // The three row types are unrelated structs with the same three fields, so a generic lambda
    // reads them all. The lists keep row order, which lets a list index serve later as the row
    // index.
    auto take = [&](const auto& rows) {
        for (const auto& r : rows) {
            times.push_back(r.time);
            kinds.push_back(r.actortype);
            lines.push_back(r.line);
        }
    };
    if (crrStage >= GameManager::kGoblinMineStage)
        take(DataInstance2);
    else if (GameManager::isDragon)
        take(DataInstance3);
    else
        take(DataInstance);
    StartCoroutine(SpawnEnemy(std::move(times), std::move(kinds), std::move(lines)));
}

// The lists are taken by value because the coroutine outlives the call that starts it; references
// to the caller's locals would dangle after the first wait.
Routine SpawnEnemyController::SpawnEnemy(std::vector<int> times, std::vector<std::string> kinds,
                                         std::vector<int> lines) {
    int previous = 0;
    for (size_t i = 0; i < times.size(); ++i) {
        const int gap = BattleRules::SpawnGap(previous, times[i]);
        // A row with no gap still waits one frame, so enemies due together appear on successive
        // frames in row order.
        if (gap <= 0)
            co_await NextFrame();
        else
            co_await WaitSeconds(static_cast<float>(gap));
        previous = times[i];
        InstanceEnemy(kinds[i], lines[i], static_cast<int>(i));
    }
}

void SpawnEnemyController::InstanceEnemy(const std::string& nameEnemy, int line, int id) {
    InstanceChild(BattleRules::EnemyResourceNumber(nameEnemy), line, id);
}

void SpawnEnemyController::InstanceChild(int type, int line, int id) {
    GameObject* obj = Resources::Instantiate("Enemy/" + std::to_string(type), {kSpawnX, LaneHeight(line), 0});
    if (!obj) return;
    auto* enemy = obj->GetComponent<EnemyController>();
    if (!enemy) {
        Log::Error("resource Enemy/{} has no EnemyController", type);
        Destroy(obj);
        return;
    }
    // The handler holds a checked reference, so a death reported after the spawner is gone is
    // ignored.
    Ref<SpawnEnemyController> self(this);
    enemy->AddEnemyKilled([self](EnemyController& e) {
        if (self) self->OnDeath(e);
    });
    const size_t i = static_cast<size_t>(id);
    // The flag is read again here, so it must not change during the battle: the other table would
    // be empty and at() would throw.
    if (crrStage < GameManager::kGoblinMineStage) {
        if (GameManager::isDragon)
            enemy->SetDataEnemy3(DataInstance3.at(i));
        else
            enemy->SetDataEnemy(DataInstance.at(i));
    } else {
        enemy->SetDataEnemy2(DataInstance2.at(i));
    }
    GameManager::AllEnemy.emplace_back(obj);
    sumEnemyInstance -= 1;
    BattleReport::CountSpawn();
    SetTextInstance();
}

void SpawnEnemyController::OnDeath(EnemyController&) {
    countDie += 1;
    BattleReport::CountKill();
    // The win needs as many deaths as there were rows, and checkWin keeps it from being reported
    // twice.
    if (!checkWin && countDie == sumStage) {
        checkWin = true;
        if (UIGamePlayController* ui = _UIGamePlay.Get()) ui->WinStage();
    }
    Counter::Add(GameManager::progressMission[2], 1);
}

void SpawnEnemyController::ShowSheep(EnemyController& enemy, float maxHP, float curHpEnemy) {
    GameObject* obj = Resources::Instantiate("Enemy/sheep", enemy.transform().position());
    if (!obj) return;
    auto* sheep = obj->GetComponent<EnemyController>();
    if (!sheep) {
        Destroy(obj);
        return;
    }
    // The link to the hidden enemy lets the sheep hand back to it. Health is copied over so the
    // sheep starts with the values it was given, and the bar is redrawn after both are set.
    sheep->_parent = &enemy;
    sheep->_maxHP = maxHP;
    sheep->curHpEnemy = curHpEnemy;
    sheep->SetClipHP();
    Ref<SpawnEnemyController> self(this);
    // A sheep's death counts like an enemy's. Its creation changes neither the spawn count nor the
    // number still to come, since it stands in for an enemy already counted.
    sheep->AddEnemyKilled([self](EnemyController& e) {
        if (self) self->OnDeath(e);
    });
    GameManager::AllEnemy.emplace_back(obj);
}

void SpawnEnemyController::SetTextInstance() {
    if (TextMesh* t = textMeshInstance.Get()) t->text = std::to_string(sumEnemyInstance);
}
