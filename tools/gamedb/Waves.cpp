#include "Waves.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "Balance.h"

namespace gamedb {
namespace {

using namespace balance;

/// Small fixed generator (splitmix64): the layout depends only on the seed, never on the
/// platform's standard library.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// Uniform in [0, n).
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }

private:
    uint64_t state_;
};

constexpr double kRangedShare = 0.35;  // of the regular rows, where the pool has both
constexpr int kLanes = 7;
// The mine's closing bombers carry a few goblins' worth of gold, not a boss's.
constexpr double kMineBossGold = 3;

struct StagePlan {
    int strength;  // normal stage whose expected player the rows are scaled to
    int rows;
    std::vector<const EnemyKind*> bosses;
    double coins;
    int quality;
    bool dragonIsland;
    uint64_t seed;
    double factor;  // calibrated enemy strength
};

bool IsRanged(const EnemyKind& k) {
    return k.kind == Kind::Ranged;
}

/// Spawn times: waves of rising size, a short gap inside a wave, a pause between waves. Gaps
/// are fractional and summed before rounding, so the pace falls smoothly from stage to stage.
std::vector<int> SpawnTimes(int strength, int regular, int bosses) {
    const int waveSize = 4 + strength / kWaveGrowth;
    const double progress = double(strength - 1) / (kNormalStages - 1);
    const double gap = kGapStart + (kGapEnd - kGapStart) * progress;
    const double pause = kPauseStart + (kPauseEnd - kPauseStart) * progress;
    std::vector<int> times;
    double clock = kFirstSpawn;
    int last = kFirstSpawn - 1;
    for (int i = 0; i < regular; ++i) {
        if (i > 0) clock += i % waveSize == 0 ? pause : gap;
        last = std::max(last + 1, static_cast<int>(std::lround(clock)));
        times.push_back(last);
    }
    for (int b = 0; b < bosses; ++b) {
        last += b == 0 ? kBossDelay : 3;
        times.push_back(last);
    }
    return times;
}

const EnemyKind& PickKind(int strength, Rng& rng) {
    std::vector<const EnemyKind*> melee, ranged;
    for (const EnemyKind& k : Roster()) {
        if (k.from > strength || k.to < strength) continue;
        // A kind is more common in its first stages, so each new one is noticed.
        const int weight = strength - k.from < 3 ? 2 : 1;
        for (int w = 0; w < weight; ++w) (IsRanged(k) ? ranged : melee).push_back(&k);
    }
    const bool wantRanged = rng.Below(1000) < kRangedShare * 1000;
    const auto& group = (wantRanged && !ranged.empty()) || melee.empty() ? ranged : melee;
    return *group[rng.Below(static_cast<int>(group.size()))];
}

int ShowGold(int goldnum) {
    if (goldnum < 30) return 1;
    if (goldnum < 200) return 2;
    if (goldnum < 2000) return 3;
    if (goldnum < 20000) return 4;
    return 5;
}

/// Fills the statistics of one row (level1, level2 or level3) from its kind, scaled to the stage.
template <typename Row>
void FillEnemy(Row& r, const EnemyKind& kind, double standardHp, double hpShare, const PlayerPower& player,
               double goldnum, int strength, bool dragonIsland, double factor) {
    const Archetype& a = ArchetypeOf(kind.kind);
    const bool boss = kind.kind == Kind::Bomber || kind.kind == Kind::Dragon;
    r.actortype = kind.actortype;
    r.nickname = kind.nickname;
    r.distance = 0;
    r.maxhp =
        std::max(1, static_cast<int>(std::lround(standardHp * a.hp * VariantHp(kind.variant) * hpShare)));
    // The calibrated strength factor raises the blows by its square root (exact on every machine).
    r.attack = std::max(1, static_cast<int>(std::lround(a.damage * VariantDamage(kind.variant) *
                                                        player.castleHp * std::sqrt(factor))));
    r.defense = static_cast<int>(std::lround(a.armour * VariantArmour(kind.variant) * player.meanHit));
    r.armorpenetration = 0;
    r.avoid = 0;
    r.critrate = 0;
    r.critdouble = 1.5f;
    r.attackspeed = static_cast<float>(a.interval);
    r.attackdistance = a.reach;
    r.attacktype = a.attacktype;
    r.movespeed = a.movespeed;
    r.skillid = 0;
    r.skillpro = 0;
    r.goldpro = a.goldChance;
    r.showgoldnum = ShowGold(static_cast<int>(goldnum));
    // A multiple of the pickup count: the pickups share the amount by integer division.
    r.goldnum =
        std::max(r.showgoldnum, static_cast<int>(std::lround(goldnum / r.showgoldnum)) * r.showgoldnum);
    r.magicpro = dragonIsland && !boss ? a.diamondChance * 5 / 2 : a.diamondChance;
    if (boss) {
        r.magicnum = dragonIsland ? 20 + strength / 4 : 10 + strength / 5;
    } else {
        r.magicnum = kind.kind == Kind::Brute ? 2 + strength / 30 : 1 + strength / 40;
    }
    r.cardid = 0;
    r.cardpro = 0;
    r.energy = a.energy;
    r.isboss = boss ? 1 : 0;
    if constexpr (requires { r.equiphud; }) {
        r.equiphud = dragonIsland ? (boss ? 100 : a.itemChance * 2) : a.itemChance;
    }
}

std::vector<level1> BuildStage(const StagePlan& plan, StageReport& report) {
    Rng rng(plan.seed);
    const int bosses = static_cast<int>(plan.bosses.size());
    const int regular = plan.rows - bosses;
    const std::vector<int> times = SpawnTimes(plan.strength, regular, bosses);

    std::vector<const EnemyKind*> kinds;
    for (int i = 0; i < regular; ++i) kinds.push_back(&PickKind(plan.strength, rng));
    for (const EnemyKind* b : plan.bosses) kinds.push_back(b);

    const int seconds = std::max(1, times[regular - 1] - times[0] + 2);
    const PlayerPower player = ExpectedPlayer(plan.strength, seconds);
    const double challenge = Challenge(plan.strength);
    // Effective HP units of the regular rows (armour makes a unit of HP count for more).
    double units = 0;
    for (int i = 0; i < regular; ++i) {
        const Archetype& a = ArchetypeOf(kinds[i]->kind);
        units +=
            a.hp * VariantHp(kinds[i]->variant) / ArmourFactor(a.armour * VariantArmour(kinds[i]->variant));
    }
    const double standardHp = plan.factor * challenge * player.Total() * seconds / units;
    // Bosses are measured against the average row, so the pool's make-up does not move them.
    const double averageRowHp = standardHp * units / regular;
    const double bossShare = bosses > 1 ? 0.6 : 1.0;  // two bosses share a little more than one's HP
    // A boss takes only the square root of the calibrated factor on its hit points, as on its
    // blows: a boss that is merely tougher makes a longer battle, not a harder one.
    const double bossHp = averageRowHp / std::sqrt(plan.factor);

    double goldWeight = 0;
    for (const EnemyKind* k : kinds) {
        const Archetype& a = ArchetypeOf(k->kind);
        goldWeight += a.gold * a.goldChance / 100.0;
    }

    std::vector<level1> rows(plan.rows);
    int lane = -1;
    for (int i = 0; i < plan.rows; ++i) {
        level1& r = rows[i];
        r.id = i + 1;
        r.time = times[i];
        int next = rng.Below(kLanes - 1);
        if (lane >= 0 && next >= lane) ++next;  // never the previous row's lane
        lane = lane < 0 ? rng.Below(kLanes) : next;
        r.line = lane;
        const Archetype& a = ArchetypeOf(kinds[i]->kind);
        FillEnemy(r, *kinds[i], i >= regular ? bossHp : standardHp, i >= regular ? bossShare : 1.0,
                  player, plan.coins * a.gold / goldWeight, plan.strength, plan.dragonIsland, plan.factor);
        r.equipcolor = plan.quality;
    }

    report.strength = plan.strength;
    report.rows = plan.rows;
    report.seconds = seconds;
    report.challenge = challenge;
    report.factor = plan.factor;
    report.playerDps = player.Total();
    report.standardHp = standardHp;
    report.castleHp = player.castleHp;
    report.coins = plan.coins;
    report.hpTotal = standardHp * units;
    report.averageRowHp = averageRowHp;
    return rows;
}

std::vector<level2> BuildMine(const std::vector<StageReport>& normal, double factor) {
    static const char* kGoblins[] = {"gebulinzhan1", "gebulinwu1", "gebulinzhan2", "gebulinwu2",
                                     "gebulinzhan3", "gebulinwu3", "gebulinzhan4", "gebulinwu4"};
    std::vector<level2> rows;
    Rng rng(0x6d696e65);
    int lane = 3;
    for (int i = 0; i < kMineRows; ++i) {
        const bool last = i >= kMineRows - 2;
        const int strength = kMineFromStage + (kMineToStage - kMineFromStage) * i / (kMineRows - 1);
        const char* name = last ? (i == kMineRows - 1 ? "gebulinboom2" : "gebulinboom1")
                                : kGoblins[std::min(7, i * 8 / (kMineRows - 2))];
        const EnemyKind* kind = nullptr;
        for (const EnemyKind& k : Roster())
            if (std::string(k.actortype) == name) kind = &k;
        const PlayerPower player = ExpectedPlayer(strength, normal[strength - 1].seconds);
        const Archetype& a = ArchetypeOf(kind->kind);
        level2 r;
        const StageReport& like = normal[strength - 1];
        // The stage's own calibrated strength is in its average row; the mine's factor comes on top.
        FillEnemy(r, *kind, like.averageRowHp * factor, last ? 0.5 : 1.0, player,
                  kMineCoinShare * StageCoins(strength) * std::min(a.gold, kMineBossGold), strength, false,
                  factor * like.factor);
        r.id = i + 1;
        r.time = kFirstSpawn + kMineGap * i;
        lane = (lane + 1 + rng.Below(kLanes - 1)) % kLanes;
        r.line = lane;
        r.goldpro = 100;   // every goblin pays
        r.movespeed = 70;  // they rush for the gold
        rows.push_back(r);
    }
    return rows;
}

}  // namespace

WaveTables BuildWaves(const StrengthTable& factors) {
    WaveTables out;
    int uid = 1;
    for (int s = 1; s <= kNormalStages; ++s) {
        StagePlan plan{s, StageRows(s), {}, StageCoins(s), ItemQuality(s), false, 1000u + s, factors.normal[s - 1]};
        if (s % kBossEvery == 0) plan.bosses = BossesOf(s);
        StageReport report;
        report.stage = s;
        for (level1& r : BuildStage(plan, report)) {
            r.uid = uid++;
            out.normal.push_back(r);
        }
        out.normalStages.push_back(report);
    }
    uid = 1;
    for (int d = 1; d <= kDragonStages; ++d) {
        const int strength = DragonEquivalentStage(d);
        StagePlan plan{strength,
                       DragonStageRows(d),
                       {&DragonOf(d)},
                       kDragonCoinShare * StageCoins(strength),
                       ItemQuality(strength),
                       true,
                       5000u + d,
                       factors.dragon[d - 1]};
        StageReport report;
        report.stage = d;
        for (level1& r : BuildStage(plan, report)) {
            level3 row;
            static_cast<level1&>(row) = r;
            row.uid = uid++;
            out.dragon.push_back(row);
        }
        out.dragonStages.push_back(report);
    }
    out.mine = BuildMine(out.normalStages, factors.mine);
    return out;
}

}  // namespace gamedb
