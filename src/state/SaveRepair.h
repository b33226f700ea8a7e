#pragma once
// Brings loaded progress back inside the bounds the screens and the battle rely on. A local
// load and a cloud restore both end here, so a record from either source gets the same checks.
//
// The screens index tables with these values (talent and totem levels, stars, hero indices in
// the team, item ids in the slots) without checking them, so a hand-edited or damaged save must
// not reach them out of range. Each kind of repair logs one line.
namespace SaveRepair {

/// What the repair may rely on.
struct Trust {
    /// False when some owned items could not be read: a slot naming an item that is not in the
    /// list may then name one of those, so slots are left as they are.
    bool ownedItemsComplete = true;
};

/// Repairs GameManager and DataController in place. Returns the number of values changed.
int Repair(const Trust& trust = {});

/// Brings the worn marks in line with the slots (part of Repair, when the owned items read
/// whole): an id standing in a second slot leaves the later one, and every owned item's isUse
/// becomes 1 exactly when a slot holds it (a worn mark with no slot would hide the item for good,
/// a slot without the mark would offer it to the bag and the upgrade). Returns the values changed.
int SettleWearing();

}  // namespace SaveRepair
