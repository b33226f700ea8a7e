/*
 * Spends a simulated player's coins, stars, diamonds and soul stones through the game's rules
 * modules and counts the purchases in SpendTotals. The state is shared and static: helpers read
 * GameManager and DataController directly, while changes go through rules calls on Live().
 * SpendAll repeats the enabled steps until a full pass changes nothing, so each step must report
 * whether it achieved something. Equipping, item upgrades and coin purchases for heroes look only
 * at allHeroBattle, so the team set by PickTeam decides where those resources go. CheckState reads
 * the same state and names the first broken rule.
 */
#include "Spender.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "data/ReadDataController.h"
#include "heroes/HeroRules.h"
#include "meta/castle/CastleRules.h"
#include "meta/chest/ChestRules.h"
#include "meta/equipment/EquipmentRules.h"
#include "meta/talent/TalentRules.h"
#include "meta/totem/TotemRules.h"
#include "state/DataController.h"
#include "state/GameManager.h"
#include "state/Progress.h"

namespace {

// The spender plays on the process's own progress and game database, as the panels do.
Progress& Live() {
    return Progress::Live();
}
const DataService& Data() {
    return ReadDataController::Service();
}

// The pointer leads into ItemBags itself, so use it before anything changes the bag. An id that is
// not there, such as the negative one of an empty slot, gives nullptr.
const ItemController* Item(int itemId) {
    for (const ItemController& i : DataController::ItemBags)
        if (i.ItemID == itemId) return &i;
    return nullptr;
}

// How much the player likes an item: a higher band first, then a higher level.
int Worth(int itemId) {
    const ItemController* i = Item(itemId);
    // A band 3 item of level 5 scores 305 and beats a band 2 item of level 20 with 220. The band
    // decides only while levels stay below 100. An unknown id scores -1.
    return i ? EquipmentRules::Band(i->TypeOfItem) * 100 + i->LevelItem : -1;
}

// Every team hero's slots get the best free item that fits, when it beats what they wear.
bool EquipBest(SpendTotals& t) {
    bool any = false;
    for (int h : GameManager::allHeroBattle) {
        if (!HeroRules::IsHero(h) || !HeroRules::IsOwned(Live(), h)) continue;
        for (int slot = 0; slot < EquipmentRules::kSlotCount; ++slot) {
            int best = -1;
            // BagFor is asked again for each slot, after any Equip before it, so the choice
            // follows the bag as it stands now. On equal worth the first item stays.
            for (int id : EquipmentRules::BagFor(Live(), slot))
                if (best < 0 || Worth(id) > Worth(best)) best = id;
            const int worn = EquipmentRules::SlotItem(Live(), h, slot);
            // An equal item does not replace the worn one. Otherwise two equal items could change
            // places in each pass, and SpendAll would never come to rest.
            if (best < 0 || (worn >= 0 && Worth(worn) >= Worth(best))) continue;
            if (EquipmentRules::Equip(Live(), h, slot, best)) ++t.equips, any = true;
        }
    }
    return any;
}

// The worn item of the team that is lowest in level (and below the top), or -1.
int ItemToUpgrade() {
    int best = -1;
    for (int h : GameManager::allHeroBattle) {
        if (!HeroRules::IsHero(h) || !HeroRules::IsOwned(Live(), h)) continue;
        for (int slot = 0; slot < EquipmentRules::kSlotCount; ++slot) {
            const int id = EquipmentRules::SlotItem(Live(), h, slot);
            const ItemController* i = Item(id);
            // Skips empty slots as well, because Item finds nothing for them. So best only ever
            // holds an id that Item can find, and the next line may use its result directly.
            if (!i || i->LevelItem >= EquipmentRules::kMaxLevel) continue;
            // Levels 4, 2 and 2 choose the first item of level 2, in team order and then slot
            // order.
            if (best < 0 || i->LevelItem < Item(best)->LevelItem) best = id;
        }
    }
    return best;
}

// One coin upgrade of `itemId` with the five least worth free items as sacrifices, ticked and
// confirmed as the upgrade panel does.
bool UpgradeItem(int itemId, SpendTotals& t) {
    // Works in a fixed order: clear old ticks, tick the sacrifices, confirm, attempt, clear again.
    // With too few free items it stops before touching any tick.
    std::vector<int> spare = EquipmentRules::FreeItems(Live());
    if (static_cast<int>(spare.size()) < EquipmentRules::kSacrifices) return false;
    std::stable_sort(spare.begin(), spare.end(), [](int a, int b) { return Worth(a) < Worth(b); });
    // Whatever is still ticked from before is unticked first.
    for (const int id : std::vector<int>(GameManager::idItemUpgrade)) EquipmentRules::SetTicked(Live(), id);
    for (int k = 0; k < EquipmentRules::kSacrifices; ++k) EquipmentRules::SetTicked(Live(), spare[k]);
    EquipmentRules::Confirmed confirmed = EquipmentRules::Confirm(Live(), itemId);
    const auto result = EquipmentRules::Attempt(Live(), itemId, confirmed, EquipmentRules::Pay::Coin);
    // Clears what is still ticked after the attempt, so that a refused one leaves no sacrifices
    // selected.
    for (const int id : std::vector<int>(GameManager::idItemUpgrade)) EquipmentRules::SetTicked(Live(), id);
    if (result == EquipmentRules::AttemptResult::Upgraded) ++t.itemUpgrades;
    // A failed attempt that lost its stake still counts and returns true, because it used up
    // resources. Any other result returns false, which ends the coin loop in SpendAll instead of
    // repeating a refused attempt.
    if (result == EquipmentRules::AttemptResult::Upgraded ||
        result == EquipmentRules::AttemptResult::FailedLost) {
        ++t.itemAttempts;
        return true;
    }
    return false;
}

// A purchase the coin step may make: its price and what buying it does.
struct CoinBuy {
    enum Kind { Castle, HeroLevel, Skill, ItemUpgrade } kind = Castle;
    // For ItemUpgrade, hero holds the item id instead of a hero; skill is used by Skill alone.
    int hero = -1, skill = -1;
    int price = 0;
    double weight = 1;
};

std::vector<CoinBuy> CoinCandidates(const SpendPolicy& p) {
    std::vector<CoinBuy> out;
    if (CastleRules::CanGrow(GameManager::levelCastle, GameManager::key_stage))
        if (auto info = CastleRules::Info(GameManager::levelCastle, Data()); info && !info->isMax)
            out.push_back({CoinBuy::Castle, -1, -1, info->price, p.castle});
    for (int h : GameManager::allHeroBattle) {
        if (!HeroRules::IsHero(h) || !HeroRules::IsOwned(Live(), h)) continue;
        // A hero may not pass the castle: at hero level 12 and castle level 12 there is no offer
        // until the castle grows.
        if (GameManager::levelHero[h] < GameManager::levelCastle)
            if (auto price = HeroRules::LevelUpPrice(Live(), Data(), h))
                out.push_back({CoinBuy::HeroLevel, h, -1, *price, p.heroLevel});
        const int cap = HeroRules::LevelCanUpgrade(Live(), h);
        for (int s = 0; s < GameManager::kSkillsPerHero; ++s) {
            const int level = HeroRules::SkillLevel(Live(), h, s);
            if (!HeroRules::SkillUnlocked(Live(), h, s) || level >= cap) continue;
            if (auto price = HeroRules::SkillPrice(Data(), s, level))
                out.push_back({CoinBuy::Skill, h, s, *price, p.skill});
        }
    }
    // Needs enough free items for the sacrifices, as UpgradeItem would otherwise refuse and end
    // the coin loop.
    if (p.itemUpgrade > 0 &&
        static_cast<int>(EquipmentRules::FreeItems(Live()).size()) >= EquipmentRules::kSacrifices)
        if (const int id = ItemToUpgrade(); id >= 0)
            out.push_back({CoinBuy::ItemUpgrade, id, -1, EquipmentRules::kPriceCoin, p.itemUpgrade});
    return out;
}

// One coin purchase, the cheapest by price / weight among those the coins pay for.
bool BuyWithCoins(const SpendPolicy& p, SpendTotals& t) {
    std::optional<CoinBuy> best;
    double bestScore = std::numeric_limits<double>::max();
    for (const CoinBuy& c : CoinCandidates(p)) {
        // A weight of zero or less switches off that kind of purchase and keeps the division below
        // valid.
        if (c.weight <= 0 || c.price > GameManager::totalCoin) continue;
        // A price of 400 with weight 2 scores 200 and wins over a price of 300 with weight 1. On
        // equal scores the earlier candidate stays, so the castle goes before heroes.
        const double score = c.price / c.weight;
        if (score < bestScore) bestScore = score, best = c;
    }
    if (!best) return false;
    const int before = GameManager::totalCoin;
    bool bought = false;
    switch (best->kind) {
        case CoinBuy::Castle:
            bought = CastleRules::Upgrade(Live(), Data()) == CastleRules::UpgradeResult::Upgraded;
            if (bought) ++t.castleLevels;
            break;
        case CoinBuy::HeroLevel:
            bought = HeroRules::LevelUp(Live(), Data(), best->hero) == HeroRules::LevelUpResult::LevelledUp;
            if (bought) ++t.heroLevels;
            break;
        case CoinBuy::Skill:
            bought = HeroRules::UpgradeSkill(Live(), Data(), best->hero, best->skill,
                                             HeroRules::LevelCanUpgrade(Live(), best->hero)) ==
                     HeroRules::SkillResult::Raised;
            if (bought) ++t.skillLevels;
            break;
        case CoinBuy::ItemUpgrade:
            bought = UpgradeItem(best->hero, t);
            break;
    }
    // Takes the cost from the change in the balance, so coins lost in a failed item upgrade are
    // counted too.
    t.coins += before - GameManager::totalCoin;
    return bought;
}

bool Evolve(SpendTotals& t) {
    bool any = false;
    for (int h = 0; h < GameManager::kHeroCount; ++h) {
        if (!HeroRules::IsOwned(Live(), h) || GameManager::soulStone[h] <= 0) continue;
        // Below the top star a hero needs the full price in stones. At kMaxStars that test is
        // passed over, and Evolve is tried with whatever stones are left.
        if (GameManager::levelStarHero[h] < HeroRules::kMaxStars &&
            GameManager::soulStone[h] < HeroRules::PriceStone(Live(), h))
            continue;
        // Each hero evolves at most once per call. Returning true brings another pass of SpendAll,
        // where a hero with enough stones can go on.
        if (HeroRules::Evolve(Live(), h) == HeroRules::EvolveResult::Evolved) ++t.evolutions, any = true;
    }
    return any;
}

bool BuyTalent(SpendTotals& t) {
    int best = -1;
    for (int i = 0; i < TalentRules::kCount; ++i) {
        if (!TalentRules::IsAvailable(Live(), i) || TalentRules::Level(Live(), i) >= TalentRules::kMaxLevel)
            continue;
        if (TalentRules::Cost(Live(), i) > GameManager::totalStars) continue;
        // Takes the cheapest affordable talent, and the lowest index among equal costs.
        if (best < 0 || TalentRules::Cost(Live(), i) < TalentRules::Cost(Live(), best)) best = i;
    }
    if (best < 0) return false;
    const int before = GameManager::totalStars;
    if (TalentRules::Buy(Live(), best) != TalentRules::BuyResult::Bought) return false;
    t.stars += before - GameManager::totalStars;
    ++t.talents;
    return true;
}

// A chest draw: ten at once when the diamonds allow (cheaper per draw), else one.
bool OpenChest(const SpendPolicy& p, SpendTotals& t) {
    // With 1000 diamonds and a reserve of 200, 800 may be spent. A reserve larger than the holding
    // makes this negative, and no draw is chosen.
    const int spare = GameManager::totalDiamond - p.diamondReserve;
    int draw = -1;
    if (spare >= ChestRules::price[ChestRules::kDrawTen])
        draw = ChestRules::kDrawTen;
    else if (spare >= ChestRules::price[ChestRules::kDrawOne])
        draw = ChestRules::kDrawOne;
    if (draw < 0) return false;
    const int before = GameManager::totalDiamond;
    const auto rewards = ChestRules::OpenChest(Live(), draw);
    if (!rewards) return false;
    t.diamonds += before - GameManager::totalDiamond;
    t.chestDraws += static_cast<int>(rewards->size());
    for (const ChestRules::ChestReward& r : *rewards)
        if (r.newHero) ++t.heroesUnlocked;
    return true;
}

bool RaiseTotem(const SpendPolicy& p, SpendTotals& t) {
    int best = -1;
    for (int i = 0; i < TotemRules::kCount; ++i) {
        const auto price = TotemRules::Price(Live(), i);
        if (!price || *price > GameManager::totalDiamond - p.diamondReserve) continue;
        // Raises the lowest totem, not the cheapest, so levels grow evenly: of levels 3, 1 and 1
        // the second totem is chosen.
        if (best < 0 || TotemRules::Level(Live(), i) < TotemRules::Level(Live(), best)) best = i;
    }
    if (best < 0) return false;
    const int before = GameManager::totalDiamond;
    if (TotemRules::Raise(Live(), best) != TotemRules::RaiseResult::Raised) return false;
    t.diamonds += before - GameManager::totalDiamond;
    ++t.totems;
    return true;
}

template <typename T>
void Read(const nlohmann::json& j, const char* key, T& into) {
    // A key that is absent leaves the field's present value alone. A value of the wrong type
    // throws, and LoadPolicy turns that into its error text.
    if (j.contains(key)) into = j.at(key).get<T>();
}

}  // namespace

namespace Spender {

// The fields are set one after another, so after a false result p may hold a mix of old and new
// values and should not be used.
bool LoadPolicy(const std::string& path, SpendPolicy& p, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "--policy: cannot read " + path;
        return false;
    }
    // A new setting needs an entry here as well as a Read call below; without the entry, files
    // that use it are rejected.
    static constexpr std::array kKeys{"castle",         "heroLevel", "skill",       "totems",
                                      "diamondReserve", "evolve",    "talents",     "equip",
                                      "itemUpgrade",    "chests",    "dragonPerDay"};
    try {
        const nlohmann::json j = nlohmann::json::parse(in);
        // An empty array or a bare null would pass the key check below and quietly leave the
        // policy unchanged.
        if (!j.is_object()) throw std::runtime_error("not a JSON object");
        for (const auto& [key, value] : j.items())
            if (std::find(kKeys.begin(), kKeys.end(), key) == kKeys.end())
                throw std::runtime_error("unknown key \"" + key + "\"");
        Read(j, "castle", p.castle);
        Read(j, "heroLevel", p.heroLevel);
        Read(j, "skill", p.skill);
        Read(j, "totems", p.totems);
        Read(j, "diamondReserve", p.diamondReserve);
        Read(j, "evolve", p.evolve);
        Read(j, "talents", p.talents);
        Read(j, "equip", p.equip);
        Read(j, "itemUpgrade", p.itemUpgrade);
        Read(j, "chests", p.chests);
        Read(j, "dragonPerDay", p.dragonPerDay);
    } catch (const std::exception& e) {
        error = "--policy: " + path + ": " + e.what();
        return false;
    }
    return true;
}

// Goes round again after any success, because a later step can open something for an earlier one:
// a hero won from a chest may be ready to evolve. It ends only if each step returns false once it
// can do no more.
void SpendAll(const SpendPolicy& p, SpendTotals& t) {
    for (bool again = true; again;) {
        again = false;
        if (p.evolve) again |= Evolve(t);
        if (p.equip) again |= EquipBest(t);
        while (BuyWithCoins(p, t)) again = true;
        if (p.talents)
            while (BuyTalent(t)) again = true;
        // Chests come before totems, so totems get only the diamonds left when no further draw is
        // possible.
        if (p.chests)
            while (OpenChest(p, t)) again = true;
        if (p.totems)
            while (RaiseTotem(p, t)) again = true;
    }
}

void PickTeam() {
    std::vector<int> owned;
    for (int h = 0; h < GameManager::kHeroCount; ++h)
        if (HeroRules::IsOwned(Live(), h)) owned.push_back(h);
    // Stars count before level: a hero with 3 stars at level 5 goes ahead of one with 2 stars at
    // level 30. Full ties stay in index order.
    std::stable_sort(owned.begin(), owned.end(), [](int a, int b) {
        if (GameManager::levelStarHero[a] != GameManager::levelStarHero[b])
            return GameManager::levelStarHero[a] > GameManager::levelStarHero[b];
        return GameManager::levelHero[a] > GameManager::levelHero[b];
    });
    owned.resize(std::min<size_t>(owned.size(), GameManager::kTeamSlots));
    // Out with whoever is not among the strongest, then in with those missing.
    for (int s = 0; s < GameManager::kTeamSlots; ++s) {
        // Slots are emptied before anyone is picked, since a full team has no room for a newcomer.
        // Heroes who stay are not touched.
        const int h = GameManager::allHeroBattle[s];
        if (h >= 0 && std::find(owned.begin(), owned.end(), h) == owned.end())
            HeroRules::UnpickSlot(Live(), s);
    }
    for (int h : owned)
        if (!HeroRules::InTeam(Live(), h)) HeroRules::PickHero(Live(), h);
}

std::string CheckState() {
    auto negative = [](const char* name, int v) {
        return v < 0 ? std::string(name) + " is " + std::to_string(v) : "";
    };
    // The first entry fixes the pair type, which the braced entries after it take over.
    for (auto [name, v] : {std::pair{"totalCoin", GameManager::totalCoin},
                           {"totalDiamond", GameManager::totalDiamond},
                           {"totalStars", GameManager::totalStars}})
        if (auto e = negative(name, v); !e.empty()) return e;
    for (int h = 0; h < GameManager::kHeroCount; ++h)
        if (GameManager::soulStone[h] < 0) return "soulStone[" + std::to_string(h) + "] is negative";
    // Collects worn items from all heroes, not just the team. The list must be complete before the
    // bag check below, which relies on it to tell worn items from free ones.
    std::vector<int> worn;
    for (int h = 0; h < GameManager::kHeroCount; ++h)
        for (int slot = 0; slot < EquipmentRules::kSlotCount; ++slot)
            if (const int id = EquipmentRules::SlotItem(Live(), h, slot); id >= 0) {
                if (std::find(worn.begin(), worn.end(), id) != worn.end())
                    return "item " + std::to_string(id) + " stands in two slots";
                if (!Item(id))
                    return "slot " + std::to_string(slot) + " of hero " + std::to_string(h) +
                           " holds a lost item";
                worn.push_back(id);
            }
    for (const ItemController& i : DataController::ItemBags) {
        const bool inSlot = std::find(worn.begin(), worn.end(), i.ItemID) != worn.end();
        // Checks both directions: a worn item must have isUse 1 and a free one 0, so any other
        // number is reported too.
        if (i.isUse != (inSlot ? 1 : 0))
            return "item " + std::to_string(i.ItemID) + " has isUse " + std::to_string(i.isUse) +
                   (inSlot ? " but is worn" : " but is in no slot");
    }
    return {};
}

// Writes hero:level:stars for each filled slot, such as "3:12:2|7:9:1". Empty slots are left out,
// so the place in the text is not the slot number. It contains no comma, so it can stand unquoted
// in a CSV field.
std::string TeamText() {
    std::string out;
    for (int h : GameManager::allHeroBattle) {
        if (h < 0) continue;
        if (!out.empty()) out += '|';
        out += std::to_string(h) + ":" + std::to_string(GameManager::levelHero[h]) + ":" +
               std::to_string(GameManager::levelStarHero[h]);
    }
    return out;
}

}  // namespace Spender
