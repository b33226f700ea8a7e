/*
 * Maps a slot number to its IDItem field, by reference so a slot can be changed through its index
 * as well as read.
 */
#include "state/Records.h"

#include <cassert>

int& HeroesBag::Slot(int i) {
    assert(i >= 0 && i < kSlotCount);
    switch (i) {
        case 0:
            return IDItem1;
        case 1:
            return IDItem2;
        case 2:
            return IDItem3;
        case 3:
            return IDItem4;
        case 4:
            return IDItem5;
        default:
            return IDItem6;
    }
}

int HeroesBag::Slot(int i) const {
    return const_cast<HeroesBag*>(this)->Slot(i);
}
