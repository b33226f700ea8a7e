#pragma once
// The store as JSON, for the --report flag and for tests.
#include <string>

namespace StateReport {

/// A JSON object with two members:
///  "GameManager": every saved, run-time and battle-statistics field under its own name
///     (int arrays as arrays, levelSkilHero as objects with x, y, z, w, AllEnemy as the names of
///     the enemy objects, null for one already destroyed);
///  "DataController": "HeroesBag", "Items" and "ItemBags" as arrays of records with the
///     records' field names.
/// Compact text; the caller embeds it in its own report.
std::string ToJson();

/// The report's "ui" member, a JSON object:
///  "panels": resource names of the open panels, oldest first (UiJournal::OpenPanels);
///  "tappable": names of the click areas a tap would reach now, nearest the camera first
///     (UiPicking::Tappable);
///  "notices": texts of the notices and message dialogs shown during the run, in order.
std::string UiJson();

}  // namespace StateReport
