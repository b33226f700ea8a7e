#pragma once
// The rewarded-video gift, shared by the map's gift panel and the direct rewarded video:
// 35 diamonds when the progress's BonusGift is 1, otherwise 2 soul stones of hero typeSoul.
struct Progress;

struct GiftReward {
    /// Hero index whose soul stones a soul gift holds (the gift panel draws it; its own
    /// `typeSoul` refers to this one).
    static inline int typeSoul = 0;

    static constexpr int kDiamonds = 35;
    static constexpr int kSoulStones = 2;

    /// Grants the pending gift to `progress`. A hero index out of range grants nothing (one log
    /// line).
    static void Grant(Progress& progress);

    static const char* SuccessText(bool vietnamese);
    static const char* ErrorText(bool vietnamese);
};
