/*
 * Picks a price column by an explicit switch, because hero index and column position differ: index
 * 2 reads Korvak, while the third price column in the record is Frostelle.
 */
#include "data/TableRecords.h"

int BuyHeroRank::PriceOf(int heroIndex) const {
    switch (heroIndex) {
        case 0:
            return Sylwyn;
        case 1:
            return Brontel;
        case 2:
            return Korvak;
        case 3:
            return LunaraNightshade;
        case 4:
            return Kenshar;
        case 5:
            return Panda;
        case 6:
            return Corsaire;
        case 7:
            return Frostelle;
        case 8:
            return Valorim;
        case 9:
            return DemonHunter;
        case 10:
            return Drizka;
        default:
            return 0;
    }
}
