// The chance flow's pieces and the event of every slot.
#pragma once

#include <string_view>

#include "state/game.h"
#include "ui/frames.h"
#include "ui/screen.h"

namespace tovalind {

// What the flow hands an event, and what the event tells it back.
struct EventCall {
    int company = 0;        // drawn for the share events
    float holding = 0.0f;   // the player's holding in that company at the draw
    bool leftFlow = false;  // the player went on to another place; the flow does no more
};

using ChanceEvent = void (*)(Game&, EventCall&);

// The flow after the slot is drawn: frame, wealth class, repeat rule, event, fallback, budget, wait.
void playChanceEvent(Game& g, float drawnSlot);
float wealthClass(float totalAssets);
std::string_view companyName(int company);
// Every event text starts at column 3 and ends its line.
void say(Game& g, int row, std::string_view text);
void say(Game& g, int row, ScreenCodes text);
// Pieces, texts, codes or numbers' characters, printed one after another as the line joined.
template <class First, class Second, class... More>
void say(Game& g, int row, const First& first, const Second& second, const More&... more) {
    printAt(g.m, row, 3, first, second, more...);
}

// Money, luck and expenses.
void classLotteryOrLift(Game& g, EventCall& call);
void restaurantBill(Game& g, EventCall& call);
void videoRental(Game& g, EventCall& call);
void misdeedFine(Game& g, EventCall& call);
void windfallLetter(Game& g, EventCall& call);
void homePrizeOrInheritance(Game& g, EventCall& call);
void blackWork(Game& g, EventCall& call);
void widowsBallOrSlotMachines(Game& g, EventCall& call);

// Shares.
void crosswordPrize(Game& g, EventCall& call);
void neighbourLoanOrTip(Game& g, EventCall& call);
void shareDividend(Game& g, EventCall& call);
void shareRedemption(Game& g, EventCall& call);

// Questions and offers.
void foundWallet(Game& g, EventCall& call);
void extraBankLoan(Game& g, EventCall& call);
void taxQuiz(Game& g, EventCall& call);
void donation(Game& g, EventCall& call);
void trottingBet(Game& g, EventCall& call);
void carRepairOrMazdaOffer(Game& g, EventCall& call);

// Notices.
void municipalityNotice(Game& g, EventCall& call);
void bankOrInsuranceNotice(Game& g, EventCall& call);

// Work and health.
void goldOrDismissal(Game& g, EventCall& call);
void payRiseOrGoodWord(Game& g, EventCall& call);
void payCut(Game& g, EventCall& call);
void jobEvent(Game& g, EventCall& call);

// The police.
void stimulantsAndTrafficPolice(Game& g, EventCall& call);
void pistolForAFriend(Game& g, EventCall& call);

}  // namespace tovalind
