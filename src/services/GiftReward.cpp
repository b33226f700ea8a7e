/*
 * Credits the pending gift to a progress's wallet and supplies the result texts in Vietnamese or
 * English.
 */
#include "services/GiftReward.h"

#include "engine/core/Log.h"
#include "state/Progress.h"

void GiftReward::Grant(Progress& progress) {
    // The diamond gift returns before typeSoul is checked, so it does not need a valid hero.
    // BonusGift is not reset here: a second call pays again.
    if (progress.BonusGift == 1) {
        progress.wallet.Grant(Currency::Diamond, kDiamonds);
        return;
    }
    if (typeSoul < 0 || typeSoul >= GameManager::kHeroCount) {
        Log::Error("soul gift for hero index {} is out of range; nothing granted", typeSoul);
        return;
    }
    progress.wallet.GrantStones(typeSoul, kSoulStones);
}

const char* GiftReward::SuccessText(bool vietnamese) {
    return vietnamese ? "Chúc mừng bạn đã nhận quà thành công!" : "The Gift has been received successfully!";
}

const char* GiftReward::ErrorText(bool vietnamese) {
    return vietnamese ? "Đã xảy ra lỗi khi xử lý yêu cầu này. Vui lòng thử lại sau."
                      : "An error occurred, please try again later.";
}
