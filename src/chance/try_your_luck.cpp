/*
 * Picks a random event from a numbered table and plays it for the current player. tryYourLuck
 * draws the slot; playChanceEvent swaps out a repeat, draws a company where the slot asks for one
 * and calls the event. The event answers through shared state: eventHandled at zero brings the
 * windfall letter instead, and leftFlow means it has finished the turn's budget and key wait
 * itself.
 */
#include "chance/try_your_luck.h"

#include <array>

#include "chance/events.h"
#include "shell/bookkeeping.h"
#include "ui/frames.h"
#include "ui/keys.h"

namespace tovalind {
namespace {

struct EventSlot {
    ChanceEvent run;
    bool drawsCompany;  // the flow draws a company, and the player's holding in it, first
};

// Slot 15 comes twice: it also takes every draw that repeats the last slot.
constexpr int kRepeatSlot = 15;

// The position is the slot number, so moving a line changes what a draw means. A function listed
// in two neighbouring slots is drawn from both.
constexpr std::array<EventSlot, 29> kEventTable = {{
    {nullptr, false},
    {classLotteryOrLift, false},
    {restaurantBill, false},
    {crosswordPrize, true},
    {goldOrDismissal, false},
    {neighbourLoanOrTip, false},
    {payRiseOrGoodWord, false},
    {foundWallet, true},
    {municipalityNotice, false},
    {videoRental, false},
    {shareDividend, true},
    {misdeedFine, false},
    {misdeedFine, false},
    {windfallLetter, false},
    {windfallLetter, false},
    {extraBankLoan, false},
    {taxQuiz, false},
    {homePrizeOrInheritance, false},
    {donation, false},
    {payCut, false},
    {trottingBet, false},
    {shareRedemption, true},
    {bankOrInsuranceNotice, false},
    {jobEvent, false},
    {carRepairOrMazdaOffer, false},
    {stimulantsAndTrafficPolice, false},
    {pistolForAFriend, false},
    {blackWork, false},
    {widowsBallOrSlotMachines, false},
}};

// Slot 0 is an empty place, so 28 of the 29 can be drawn.
constexpr float kSlots = static_cast<float>(kEventTable.size() - 1);

// Anything outside 1 to 28 falls back to 15, so the empty slot 0 is never called.
int slotIndex(float slot) {
    const int n = static_cast<int>(slot);
    return n >= 1 && n < static_cast<int>(kEventTable.size()) ? n : kRepeatSlot;
}

}  // namespace

// Each higher limit overrides the one before: 250000 passes the first two and ends at 3, while
// exactly 35000 stays at 1.
float wealthClass(float totalAssets) {
    float scale = 1.0f;
    if (totalAssets > 35000.0f) scale = 2.0f;
    if (totalAssets > 200000.0f) scale = 3.0f;
    if (totalAssets > 500000.0f) scale = 4.0f;
    // A deep debt is treated as a fortune of its own.
    if (totalAssets < -20000.0f) scale = 2.0f;
    return scale;
}

std::string_view companyName(int company) {
    if (company < 1 || company > kCompanies) return {};
    return kCompanyTable[static_cast<std::size_t>(company)].name;
}

void say(Game& g, int row, std::string_view text) {
    printAt(g.m, row, 3, text);
}

void say(Game& g, int row, ScreenCodes text) {
    printAt(g.m, row, 3, text);
}

void playChanceEvent(Game& g, float drawnSlot) {
    GameState& s = g.s;
    const int p = s.current();
    s.eventNumber = drawnSlot;
    drawScreenFrame(g.m);
    printAt(g.m, 2, 3, "Kære "_codes, s.playerName[p]);
    printAt(g.m, 2, 30, "P R Ø V    L Y K K E N"_codes);
    s.eventScale = wealthClass(s.totalAssets[p]);
    // With 9 drawn twice running the second becomes 15, and 15 is what is remembered, so a third 9
    // plays as itself.
    if (s.eventNumber == s.lastEvent) s.eventNumber = static_cast<float>(kRepeatSlot);
    s.lastEvent = s.eventNumber;

    const EventSlot& slot = kEventTable[static_cast<std::size_t>(slotIndex(s.eventNumber))];
    EventCall call;
    if (slot.drawsCompany) {
        call.company = 1 + static_cast<int>(g.draw(10.0f));
        call.holding = s.shareHolding[p][call.company];
    }
    // Set before the call, so an event only has to clear it when it declines, as payCut does.
    s.eventHandled = 1.0f;
    slot.run(g, call);
    if (call.leftFlow) return;
    // An event that does not fit the player leaves the letter in its place.
    if (s.eventHandled == 0.0f) {
        EventCall letter;
        windfallLetter(g, letter);
    }
    recomputeBudget(g);
    waitEnterSpace(g.m);
}

void tryYourLuck(Game& g) {
    g.m.reseedFromClock();
    playChanceEvent(g, 1.0f + g.draw(kSlots));
}

}  // namespace tovalind
