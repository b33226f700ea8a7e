#pragma once
// The sixteen talents: four branches of four, levels 0 to 5, the next level costing
// (level + 2) stars; a talent is open once the one before it in its branch has a level.
// A free reset gives back every star earned in the stages passed. The panel's buttons and the
// campaign simulator call the same operations on the progress they play.
#include <array>
#include <optional>
#include <string>

#include "services/Notice.h"
#include "state/GameManager.h"

struct Progress;

namespace TalentRules {

inline constexpr int kCount = GameManager::kTalentCount;
inline constexpr int kMaxLevel = 5;
inline constexpr int kBranchSize = 4;
inline constexpr int kGrayIcons = 25;

/// Talent i = 4 x branch + position; position 0 is the branch's root.
inline constexpr std::array<const char*, kCount> nameSkillTree{
    "Power Shot",      "Fatal Shot",      "Armor Shot",      "Super Shot",
    "Strong HP",       "Strong Defense",  "Immune Injur",    "Nature protection",
    "Heroes Strength", "Heroes Accurate", "Heroes Armor",    "Heroes Fast",
    "Robert",          "Quick cooling",   "Energy Recovery", "Fortune"};
/// {0} is replaced by the value of the current level.
inline constexpr std::array<const char*, kCount> desSkillTree{"Increase attack of castle: {0}%",
                                                              "Increase crit chance of castle: {0}%",
                                                              "Increase armor penetration of castle: {0}%",
                                                              "Increase attack speed of castle: {0}%",
                                                              "Increase HP of castle: {0}",
                                                              "Increase defense of castle: {0}%",
                                                              "Increase immune injur of castle: {0}%",
                                                              "Increase HP of castle: {0}%",
                                                              "Increase attack of heroes: {0}%",
                                                              "Increase crit chance of heroes: {0}%",
                                                              "Increase armor penetration of heroes: {0}%",
                                                              "Increase attack speed of heroes: {0}%",
                                                              "Increase bonus coins: {0}%",
                                                              "Reduce skill cooldown: {0}%",
                                                              "Increase Energy: {0}%",
                                                              "Increase Diamond: {0}%"};
inline constexpr std::array<const char*, kCount> nameicon{
    "ic1-1", "ic1-2", "ic1-3", "ic1-4", "ic2-1", "ic2-2", "ic2-3", "ic2-4",
    "ic3-1", "ic3-2", "ic3-3", "ic3-4", "ic4-1", "ic4-2", "ic4-3", "ic4-4"};
/// Locked icons; talent i shows entry i.
inline constexpr std::array<const char*, kGrayIcons> nameiconGray{
    "gray1",  "gray2",  "gray3",  "gray4",  "gray5",  "gray6",  "gray7",  "gray8",  "gray9",
    "gray10", "gray11", "gray12", "gray13", "gray14", "gray15", "gray16", "gray17", "gray18",
    "gray19", "gray20", "gray21", "gray22", "gray23", "gray24", "gray25"};

/// levelTalent[i] read within 0..5 (a damaged save must not read past the value table).
int Level(const Progress& progress, int i);
/// Open: a branch root, or the talent before it has level 1 or more.
bool IsAvailable(const Progress& progress, int i);
/// Stars for the next level: level + 2.
int Cost(const Progress& progress, int i);
/// InfoTalent at the current level (0 before the first level).
int Value(const Progress& progress, int i);
/// The description with the current value.
std::string Description(const Progress& progress, int i);
/// "UPGRADE " + cost, or "MAX LEVEL" at level 5.
std::string UpgradeText(const Progress& progress, int i);

enum class BuyResult {
    Bought,
    Refused,  // level 5 or locked: only the button sound
    NotEnoughStars,
};
/// Buys the next level of talent i: pays Cost(i) in stars and raises the level, in the same
/// step.
BuyResult Buy(Progress& progress, int i);
/// The notice a refused purchase shows, if any.
std::optional<Notice> NoticeFor(BuyResult result);

/// Every star earned so far: key_star of each stage passed.
int StarsEarned(const Progress& progress);
/// Every talent back to level 0 and the stars back to StarsEarned(). Free, no confirmation.
void Reset(Progress& progress);

}  // namespace TalentRules
