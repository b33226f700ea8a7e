/*
 * Describes each record type through a Table specialization that walks its fields and hands pairs
 * of column name and field reference to a visitor. ColumnList and ColumnCount run that same walk
 * over a throwaway record, so a SELECT list, its column count and a reader that fills fields by
 * position agree as long as they all go through Fields. The wave tables build their walks from two
 * shared helpers, so a change there reaches several tables at once.
 */
#pragma once
// The schema of the game database, written once: for each record type its table name and its
// columns in order. `Table<T>::Fields(record, visit)` calls `visit("column", record.field)` for
// every column, so the reader (DataService), the writer (tools/gamedb) and the tests share one
// list. The field's C++ type gives the column type: int -> INTEGER, float -> REAL,
// std::string -> TEXT.
//
// Include this only in .cpp files; DataService.h does not need it.
#include <string>
#include <type_traits>

#include "data/TableRecords.h"

// Left undefined on purpose of the language: using Table with a record type that has no
// specialization below stops at compile time instead of giving an empty column list.
template <typename T>
struct Table;

// The match is exact, so F must be the bare field type. A visitor that takes its field by
// reference or const has to strip both first, or the assertion fires.
template <typename F>
constexpr const char* ColumnType() {
    if constexpr (std::is_same_v<F, int>) {
        return "INTEGER";
    } else if constexpr (std::is_same_v<F, float>) {
        return "REAL";
    } else {
        // The condition depends on F, so it is checked only when this branch is instantiated; a
        // plain static_assert(false) could reject the template outright.
        static_assert(std::is_same_v<F, std::string>, "columns are int, float or std::string");
        return "TEXT";
    }
}

// The walk follows the record's column order, not the hero index order that PriceOf uses, so the
// two lists must not be aligned with each other.
template <>
struct Table<BuyHeroRank> {
    static constexpr const char* name = "BuyHeroRank";
    // R is deduced, so a const record passes const field references to the visitor for writing
    // out, and a mutable one lets the visitor fill the fields. The visitor is called once per
    // column as the same object, so it can keep a running position or text between calls.
    template <typename R, typename V>
    static void Fields(R& r, V&& v) {
        v("level", r.level);
        v("Sylwyn", r.Sylwyn);
        v("Brontel", r.Brontel);
        v("Frostelle", r.Frostelle);
        v("Valorim", r.Valorim);
        v("Drizka", r.Drizka);
        v("Korvak", r.Korvak);
        v("Kenshar", r.Kenshar);
        v("LunaraNightshade", r.LunaraNightshade);
        v("Panda", r.Panda);
        v("DemonHunter", r.DemonHunter);
        v("Corsaire", r.Corsaire);
    }
};

template <>
struct Table<BuySkillRank> {
    static constexpr const char* name = "BuySkillRank";
    template <typename R, typename V>
    static void Fields(R& r, V&& v) {
        v("skilllevel", r.skilllevel);
        v("skillgold1", r.skillgold1);
        v("skillgold2", r.skillgold2);
        v("skillgold3", r.skillgold3);
    }
};

// The level key is StarLv here, not level as in some other tables, so a lookup by level needs the
// key's name for each table.
template <>
struct Table<EquipmentBase> {
    static constexpr const char* name = "EquipmentBase";
    template <typename R, typename V>
    static void Fields(R& r, V&& v) {
        v("StarLv", r.StarLv);
        v("addHp", r.addHp);
        v("attack", r.attack);
        v("defense", r.defense);
        v("armorpenetration", r.armorpenetration);
        v("avoid", r.avoid);
        v("attackspeed", r.attackspeed);
        v("critrate", r.critrate);
    }
};

// attackspeed is an int in this record but a float in EquipmentBase. The column type follows the
// field, so the same name gives INTEGER here and REAL there.
template <>
struct Table<HeroBasics> {
    static constexpr const char* name = "HeroBasics";
    template <typename R, typename V>
    static void Fields(R& r, V&& v) {
        v("level", r.level);
        v("attack", r.attack);
        v("armorpenetration", r.armorpenetration);
        v("critrate", r.critrate);
        v("critdouble", r.critdouble);
        v("attackspeed", r.attackspeed);
    }
};

// Most effects are a value followed by its time column, but friendmovespeed has no time partner
// and attack2 is a second value, so the columns cannot be walked blindly in pairs.
template <>
struct Table<SkillBasics> {
    static constexpr const char* name = "SkillBasics";
    template <typename R, typename V>
    static void Fields(R& r, V&& v) {
        v("Level", r.Level);
        v("addHp", r.addHp);
        v("attack", r.attack);
        v("attack2", r.attack2);
        v("attacktimes", r.attacktimes);
        v("enemyattack", r.enemyattack);
        v("enemyattacktime", r.enemyattacktime);
        v("enemydefense", r.enemydefense);
        v("enemydefensetime", r.enemydefensetime);
        v("enemyarmorpenetration", r.enemyarmorpenetration);
        v("enemyarmorpenetrationtime", r.enemyarmorpenetrationtime);
        v("enemyavoid", r.enemyavoid);
        v("enemyavoidtime", r.enemyavoidtime);
        v("enemycritrate", r.enemycritrate);
        v("enemycritratetime", r.enemycritratetime);
        v("enemycritdouble", r.enemycritdouble);
        v("enemycritdoubletime", r.enemycritdoubletime);
        v("enemyattackspeed", r.enemyattackspeed);
        v("enemyattackspeedtime", r.enemyattackspeedtime);
        v("enemymovespeed", r.enemymovespeed);
        v("enemymovespeedtime", r.enemymovespeedtime);
        v("friendattack", r.friendattack);
        v("friendattacktime", r.friendattacktime);
        v("frienddefense", r.frienddefense);
        v("frienddefensetime", r.frienddefensetime);
        v("friendarmorpenetration", r.friendarmorpenetration);
        v("friendarmorpenetrationtime", r.friendarmorpenetrationtime);
        v("friendavoid", r.friendavoid);
        v("friendavoidtime", r.friendavoidtime);
        v("friendcritrate", r.friendcritrate);
        v("friendcritratetime", r.friendcritratetime);
        v("friendcritdouble", r.friendcritdouble);
        v("friendcritdoubletime", r.friendcritdoubletime);
        v("friendattackspeed", r.friendattackspeed);
        v("friendattackspeedtime", r.friendattackspeedtime);
        v("friendmovespeed", r.friendmovespeed);
        v("magic", r.magic);
        v("towndefense", r.towndefense);
    }
};

template <>
struct Table<TownGrade> {
    static constexpr const char* name = "TownGrade";
    template <typename R, typename V>
    static void Fields(R& r, V&& v) {
        v("level", r.level);
        v("attack", r.attack);
        v("defense", r.defense);
        v("avoid", r.avoid);
        v("critrate", r.critrate);
        v("critdouble", r.critdouble);
        v("attackspeed", r.attackspeed);
        v("maxhp", r.maxhp);
        v("gold", r.gold);
    }
};

// The columns alternate between a name and the same name ending in jl, four pairs in all, and
// tongguan is the first of them.
template <>
struct Table<RewardData> {
    static constexpr const char* name = "RewardData";
    template <typename R, typename V>
    static void Fields(R& r, V&& v) {
        v("tongguan", r.tongguan);
        v("tongguanjl", r.tongguanjl);
        v("starNum", r.starNum);
        v("starNumjl", r.starNumjl);
        v("killOrc", r.killOrc);
        v("killOrcjl", r.killOrcjl);
        v("skillnum", r.skillnum);
        v("skillnumjl", r.skillnumjl);
    }
};

/// The wave columns shared by all three wave tables, from `id` to `isboss`.
template <typename R, typename V>
void WaveBodyFields(R& r, V&& v) {
    // These 28 columns start at position 1 in level1 and level3, after uid, but at position 0 in
    // level2. Adding or moving one here changes the layout of all three tables.
    v("id", r.id);
    v("actortype", r.actortype);
    v("nickname", r.nickname);
    v("time", r.time);
    v("line", r.line);
    v("distance", r.distance);
    v("maxhp", r.maxhp);
    v("attack", r.attack);
    v("defense", r.defense);
    v("armorpenetration", r.armorpenetration);
    v("avoid", r.avoid);
    v("critrate", r.critrate);
    v("critdouble", r.critdouble);
    v("attackspeed", r.attackspeed);
    v("attackdistance", r.attackdistance);
    v("attacktype", r.attacktype);
    v("movespeed", r.movespeed);
    v("skillid", r.skillid);
    v("skillpro", r.skillpro);
    v("goldpro", r.goldpro);
    v("goldnum", r.goldnum);
    v("magicpro", r.magicpro);
    v("magicnum", r.magicnum);
    v("cardid", r.cardid);
    v("cardpro", r.cardpro);
    v("energy", r.energy);
    v("showgoldnum", r.showgoldnum);
    v("isboss", r.isboss);
}

/// level1 and level3: uid, the shared columns, then the item drop columns.
template <typename R, typename V>
void StageWaveFields(R& r, V&& v) {
    v("uid", r.uid);
    // v is passed as an lvalue, not forwarded, because it is called again below for the last two
    // columns and must keep its state. With the 28 shared columns this makes 31.
    WaveBodyFields(r, v);
    v("equipcolor", r.equipcolor);
    v("equiphud", r.equiphud);
}

template <>
struct Table<level1> {
    static constexpr const char* name = "level1";
    template <typename R, typename V>
    static void Fields(R& r, V&& v) {
        StageWaveFields(r, v);
    }
};

// level2 has no uid member, so it calls the shared body directly; StageWaveFields would not
// compile for it.
template <>
struct Table<level2> {
    static constexpr const char* name = "level2";
    template <typename R, typename V>
    static void Fields(R& r, V&& v) {
        WaveBodyFields(r, v);
    }
};

// level3 derives from level1, but template specializations are not inherited, so it needs its own
// entry with its own table name. The field access still resolves to the inherited members.
template <>
struct Table<level3> {
    static constexpr const char* name = "level3";
    template <typename R, typename V>
    static void Fields(R& r, V&& v) {
        StageWaveFields(r, v);
    }
};

/// "a, b, c": the table's columns in order, for SELECT lists.
template <typename T>
std::string ColumnList() {
    std::string out;
    // The probe's values are never read; it exists only because Fields needs a record to take
    // references from.
    T probe{};
    // The second parameter is auto& because one walk passes int, float and std::string fields. The
    // separator goes in only once out has text, so BuySkillRank gives "skilllevel, skillgold1,
    // skillgold2, skillgold3" with no comma at either end.
    Table<T>::Fields(probe, [&out](const char* column, auto&) {
        if (!out.empty()) out += ", ";
        out += column;
    });
    return out;
}

/// Number of columns of the table.
template <typename T>
int ColumnCount() {
    // Counting through the same walk keeps the number in step with ColumnList: 4 for BuySkillRank,
    // 31 for level1.
    int n = 0;
    T probe{};
    Table<T>::Fields(probe, [&n](const char*, auto&) { ++n; });
    return n;
}
