#include "services/GiftReward.h"

#include "engine/core/Log.h"
#include "state/Counter.h"
#include "state/GameManager.h"

void GiftReward::Grant() {
    if (GameManager::BonusGift == 1) {
        Counter::Add(GameManager::totalDiamond, kDiamonds);
        return;
    }
    if (typeSoul < 0 || typeSoul >= GameManager::kHeroCount) {
        Log::Error("soul gift for hero index {} is out of range; nothing granted", typeSoul);
        return;
    }
    Counter::Add(GameManager::soulStone[typeSoul], kSoulStones);
}

const char* GiftReward::SuccessText(bool vietnamese) {
    return vietnamese ? "Chúc mừng bạn đã nhận quà thành công!" : "The Gift has been received successfully!";
}

const char* GiftReward::ErrorText(bool vietnamese) {
    return vietnamese ? "Đã xảy ra lỗi khi xử lý yêu cầu này. Vui lòng thử lại sau."
                      : "An error occurred, please try again later.";
}
