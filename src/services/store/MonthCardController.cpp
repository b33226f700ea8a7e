/*
 * Draws the month card panel and turns a tap into a claim or a purchase. MonthCardRules decides
 * both from the live progress and today's date, so a button does what its look promises. Start
 * draws once, and Update redraws when the purchase or claim days differ from those last drawn.
 */
#include "services/store/MonthCardController.h"

#include "engine/core/GameObject.h"
#include "engine/input/ClickArea.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "services/App.h"
#include "services/AudioController.h"
#include "services/IndexController.h"
#include "services/TimeApi.h"
#include "services/store/IapController.h"
#include "services/store/StoreDate.h"
#include "state/GameManager.h"
#include "state/Progress.h"

using MonthCardRules::Look;

void MonthCardController::Start() {
    OpenBoard();
    SetMonthCard();
}

void MonthCardController::Update() {
    if (shownBought_ != GameManager::MonthCardBonus || shownClaimed_ != GameManager::countDayMonthCard)
        SetMonthCard();
}

void MonthCardController::SetMonthCard() {
    // Remembered on each draw; otherwise Update would see a difference and redraw every frame.
    shownBought_ = GameManager::MonthCardBonus;
    shownClaimed_ = GameManager::countDayMonthCard;
    const DateTimeValue today = StoreDate::Today();
    for (int i = 0; i < kCards; ++i) {
        const Look look = MonthCardRules::LookOf(Progress::Live(), i, today);
        if (GameObject* b = btnBuy[i].Get()) {
            if (auto* s = b->GetComponent<SpriteRenderer>())
                s->SetSprite(look == Look::Received ? kSpriteReceived : kSpriteButton);
            if (auto* area = b->GetComponent<ClickArea>()) area->interactable = look != Look::Received;
        }
        if (TextMesh* t = textMeshBuy[i].Get())
            t->text = look == Look::ForSale   ? priceMonthCard[i]
                      : look == Look::Receive ? kReceiveText
                                              : kReceivedText;
    }
}

void MonthCardController::OnclickBtnBuy(GameObject& button) {
    AudioController::Play(&AudioController::SoundButtonAll);
    const auto* index = button.GetComponent<IndexController>();
    // A button without an IndexController gives -1, which the range check below turns away.
    const int card = index ? index->index : -1;
    if (card < 0 || card >= kCards) return;
    // Press has already paid a claim when it returns. Only Buy leaves work here, and the card
    // itself starts when the purchase is reported completed.
    if (MonthCardRules::Press(Progress::Live(), card, StoreDate::Today()) == MonthCardRules::Tap::Buy)
        if (IapController* iap = App::Iap.Get()) iap->Buy(MonthCardRules::kProducts[card]);
    SetMonthCard();
}
