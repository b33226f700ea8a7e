#pragma once
// The video gift's draw: an even chance of 35 diamonds or 2 soul stones of one unlocked hero.
// What is drawn waits in the progress's BonusGift (1 diamonds, 0 soul stones) and
// GiftReward::typeSoul until a watched video pays it (GiftReward::Grant).
#include <vector>

struct Progress;

namespace VideoGiftRules {

/// Draws 0..9: above 4 is the diamond gift. Otherwise the soul gift, for a hero drawn evenly
/// from the unlocked ones (`listTam` gets their indices in order). With no hero unlocked (a
/// damaged save) the gift is diamonds.
void Draw(Progress& progress, std::vector<int>& listTam);

}  // namespace VideoGiftRules
