#pragma once
// The video gift panel ("SelectMap/SystemGift"): shows the gift drawn when it opens (35
// diamonds, or 2 soul stones of an unlocked hero) and pays it once a rewarded video has been
// watched through App.Ad. Either way the result is a native alert, in Vietnamese on a
// Vietnamese device, and the panel goes. A skipped video reports nothing: the panel stays.
#include <vector>

#include "engine/core/Object.h"
#include "services/GiftReward.h"
#include "services/MetaPanel.h"

class SpriteRenderer;

class SystemGiftController : public MetaPanel {
public:
    static constexpr const char* kResource = "SelectMap/SystemGift";

    /// The two gift pictures; one is shown.
    Ref<GameObject> bonusSoul;
    Ref<GameObject> bonusDiamond;
    /// The head of the hero whose soul stones the gift holds.
    Ref<SpriteRenderer> spriteHead;
    /// Unlocked hero indices of the last draw.
    std::vector<int> listTam;
    /// The hero index of a soul gift (shared with the direct rewarded video).
    static inline int& typeSoul = GiftReward::typeSoul;

    /// Button sound, then a rewarded video; its completion pays or apologises and removes the panel.
    void OnclickWatch();
    /// What a finished video request does (true: watched to the end). Public for the completion.
    void OnWatched(bool watched);
    /// Removes the panel.
    void OnclickClose() override;

protected:
    void Start() override;
};
