#pragma once
// Base of the panels the map hands a reference back to (castle "SelectMap/3", chests
// "SelectMap/5", missions "SelectMap/6", item purchase "SelectMap/GetItem"): derive the panel's
// controller from MapPanel instead of MetaPanel. Right after instantiating any panel, before its
// Start, SelectMapController looks for a MapPanel on the panel's root (or below it) and sets
// `_SelectMapCon`; the panel then calls the map's marker and tutorial operations through it:
//
//   if (SelectMapController* map = _SelectMapCon.Get()) map->SetCastlePointRed();
//
// `_SelectMapCon` reads as none when the panel was built without a map (tests, the gallery).
#include "engine/core/Object.h"
#include "services/MetaPanel.h"

class SelectMapController;

class MapPanel : public MetaPanel {
public:
    Ref<SelectMapController> _SelectMapCon;
};
