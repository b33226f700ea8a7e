#pragma once
// Turns the wave rows of the battle into enemies, counts their deaths, reports the win once,
// creates the sheep that stands in for a bewitched enemy and shows how many enemies are still
// to come.
#include <string>
#include <vector>

#include "data/TableRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class EnemyController;
class TextMesh;
class UIGamePlayController;

class SpawnEnemyController : public Behaviour {
public:
    int crrStage = 0;
    std::vector<level1> DataInstance;
    std::vector<level2> DataInstance2;
    std::vector<level3> DataInstance3;
    int sumStage = 0;
    int sumEnemyInstance = 0;
    int countDie = 0;
    bool checkWin = false;
    Ref<UIGamePlayController> _UIGamePlay;
    Ref<TextMesh> textMeshInstance;

    /// Starts the waves (once, after the totem choice).
    void StartSpawnEnemy();
    void InstanceEnemy(const std::string& nameEnemy, int line, int id);
    void InstanceChild(int type, int line, int id);
    void OnDeath(EnemyController& sender);
    void ShowSheep(EnemyController& enemy, float maxHP, float curHpEnemy);
    void SetTextInstance();

    /// Where a lane's enemies appear.
    static constexpr float kSpawnX = 7.0f;
    static constexpr float LaneHeight(int line) { return static_cast<float>(line) * 0.3f - 1.8f; }

protected:
    void Start() override;

private:
    Routine SpawnEnemy(std::vector<int> times, std::vector<std::string> kinds, std::vector<int> lines);
    bool started_ = false;
};
