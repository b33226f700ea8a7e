#pragma once
// One plain record per table of the game database (Vorlash.db). Field names and order are the
// table's column names and order; "integer" columns are int, "real" columns float, "text"
// columns std::string. Tables.h lists the same fields for reading and writing.
#include <string>

struct BuyHeroRank {
    int level = 0;
    int Sylwyn = 0;
    int Brontel = 0;
    int Frostelle = 0;
    int Valorim = 0;
    int Drizka = 0;
    int Korvak = 0;
    int Kenshar = 0;
    int LunaraNightshade = 0;
    int Panda = 0;
    int DemonHunter = 0;
    int Corsaire = 0;

    /// Level-up price of hero index 0..10 (the columns are not in hero order); 0 outside that range.
    int PriceOf(int heroIndex) const;
};

struct BuySkillRank {
    int skilllevel = 0;
    int skillgold1 = 0;
    int skillgold2 = 0;
    int skillgold3 = 0;
};

struct EquipmentBase {
    int StarLv = 0;
    int addHp = 0;
    int attack = 0;
    int defense = 0;
    float armorpenetration = 0;
    float avoid = 0;
    float attackspeed = 0;
    float critrate = 0;
};

struct HeroBasics {
    int level = 0;
    int attack = 0;
    float armorpenetration = 0;
    float critrate = 0;
    float critdouble = 0;
    int attackspeed = 0;
};

struct SkillBasics {
    int Level = 0;
    float addHp = 0;
    float attack = 0;
    float attack2 = 0;
    int attacktimes = 0;
    float enemyattack = 0;
    int enemyattacktime = 0;
    float enemydefense = 0;
    int enemydefensetime = 0;
    float enemyarmorpenetration = 0;
    int enemyarmorpenetrationtime = 0;
    float enemyavoid = 0;
    int enemyavoidtime = 0;
    float enemycritrate = 0;
    int enemycritratetime = 0;
    float enemycritdouble = 0;
    int enemycritdoubletime = 0;
    float enemyattackspeed = 0;
    int enemyattackspeedtime = 0;
    int enemymovespeed = 0;
    int enemymovespeedtime = 0;
    float friendattack = 0;
    int friendattacktime = 0;
    float frienddefense = 0;
    int frienddefensetime = 0;
    float friendarmorpenetration = 0;
    int friendarmorpenetrationtime = 0;
    float friendavoid = 0;
    int friendavoidtime = 0;
    float friendcritrate = 0;
    int friendcritratetime = 0;
    float friendcritdouble = 0;
    int friendcritdoubletime = 0;
    float friendattackspeed = 0;
    int friendattackspeedtime = 0;
    int friendmovespeed = 0;
    float magic = 0;
    float towndefense = 0;
};

struct TownGrade {
    int level = 0;
    int attack = 0;
    int defense = 0;
    float avoid = 0;
    float critrate = 0;
    float critdouble = 0;
    int attackspeed = 0;
    int maxhp = 0;
    int gold = 0;
};

struct RewardData {
    int tongguan = 0;
    int tongguanjl = 0;
    int starNum = 0;
    int starNumjl = 0;
    int killOrc = 0;
    int killOrcjl = 0;
    int skillnum = 0;
    int skillnumjl = 0;
};

/// One enemy to spawn in a normal stage.
struct level1 {
    int uid = 0;
    int id = 0;
    std::string actortype;
    std::string nickname;
    int time = 0;
    int line = 0;
    int distance = 0;
    int maxhp = 0;
    int attack = 0;
    int defense = 0;
    int armorpenetration = 0;
    int avoid = 0;
    int critrate = 0;
    float critdouble = 0;
    float attackspeed = 0;
    int attackdistance = 0;
    int attacktype = 0;
    int movespeed = 0;
    int skillid = 0;
    int skillpro = 0;
    int goldpro = 0;
    int goldnum = 0;
    int magicpro = 0;
    int magicnum = 0;
    int cardid = 0;
    int cardpro = 0;
    int energy = 0;
    int showgoldnum = 0;
    int isboss = 0;
    int equipcolor = 0;
    int equiphud = 0;
};

/// One enemy of the goblin mine: the wave columns without uid, equipcolor and equiphud.
struct level2 {
    int id = 0;
    std::string actortype;
    std::string nickname;
    int time = 0;
    int line = 0;
    int distance = 0;
    int maxhp = 0;
    int attack = 0;
    int defense = 0;
    int armorpenetration = 0;
    int avoid = 0;
    int critrate = 0;
    float critdouble = 0;
    float attackspeed = 0;
    int attackdistance = 0;
    int attacktype = 0;
    int movespeed = 0;
    int skillid = 0;
    int skillpro = 0;
    int goldpro = 0;
    int goldnum = 0;
    int magicpro = 0;
    int magicnum = 0;
    int cardid = 0;
    int cardpro = 0;
    int energy = 0;
    int showgoldnum = 0;
    int isboss = 0;
};

/// One enemy of a Dragon island stage: the same columns as level1.
struct level3 : level1 {};
