// Every value of the game state by name, for checks that look at all of them.
#pragma once

#include "state/game_state.h"

namespace tovalind::autoplay {

// Calls visit(name, member) for every member of the state, numbers and texts alike; a test makes
// sure none is left out.
template <class State, class Visit>
void visitState(State& s, Visit&& visit) {
    // The visitor gets the member itself, not a copy, so over a state that isn't const it can
    // write as well as read. It has to take every kind of member here: single numbers, the text in
    // answer, and arrays. The order is fixed by these lines, so two walks over two states meet the
    // same names at the same places and can be compared step by step.
    visit("playerCount", s.playerCount);
    visit("currentPlayer", s.currentPlayer);
    visit("month", s.month);
    visit("previousMonth", s.previousMonth);
    visit("day", s.day);
    visit("phase", s.phase);
    visit("phasesPerMonth", s.phasesPerMonth);
    visit("actionCount", s.actionCount);
    visit("newspaperFresh", s.newspaperFresh);
    visit("goldPrice", s.goldPrice);
    visit("sharePrice", s.sharePrice);
    visit("startPrice", s.startPrice);
    visit("referencePrice", s.referencePrice);
    visit("jobTaken", s.jobTaken);
    visit("auctionBid", s.auctionBid);
    visit("auctionItem", s.auctionItem);
    visit("groupAuctionState", s.groupAuctionState);
    visit("outsideBidCount", s.outsideBidCount);
    visit("burglaryBaseMonth", s.burglaryBaseMonth);
    visit("leader", s.leader);
    visit("leadMargin", s.leadMargin);
    visit("goodWordFlag", s.goodWordFlag);
    visit("sideMessage", s.sideMessage);
    visit("clickFreq", s.clickFreq);
    visit("clickTicks", s.clickTicks);
    visit("sirenOn", s.sirenOn);
    visit("answer", s.answer);
    visit("maxPlayers", s.maxPlayers);

    // From here come values held per player: the events index cash, bankBalance, rent and others
    // with the current player's number, so a visitor gets the whole array under one name, not one
    // player's entry.
    visit("playerName", s.playerName);
    visit("cash", s.cash);
    visit("bankBalance", s.bankBalance);
    visit("job", s.job);
    visit("monthlySalary", s.monthlySalary);
    visit("taxAllowance", s.taxAllowance);
    visit("monthlyExpenses", s.monthlyExpenses);
    visit("housingType", s.housingType);
    visit("homeTown", s.homeTown);
    visit("rent", s.rent);
    visit("propertyValue", s.propertyValue);
    visit("mortgage", s.mortgage);
    visit("downPayment", s.downPayment);
    visit("purchaseDay", s.purchaseDay);
    visit("homePrizeWon", s.homePrizeWon);
    visit("videoRent", s.videoRent);
    visit("insurancePremium", s.insurancePremium);
    visit("goldGrams", s.goldGrams);
    visit("goldCost", s.goldCost);
    visit("amphetamineGrams", s.amphetamineGrams);
    visit("amphetamineCost", s.amphetamineCost);
    visit("pistolCount", s.pistolCount);
    visit("pistolCost", s.pistolCost);
    visit("burglaryCount", s.burglaryCount);
    visit("financeLoanSum", s.financeLoanSum);
    visit("financeDebt", s.financeDebt);
    visit("financeInstalment", s.financeInstalment);
    visit("financeDueMonth", s.financeDueMonth);
    visit("reminderLevel", s.reminderLevel);
    visit("skipTurns", s.skipTurns);
    visit("totalAssets", s.totalAssets);

    visit("shareHolding", s.shareHolding);
    visit("shareCost", s.shareCost);
    // This one has two indices, player first and item second, so a visitor that goes through
    // arrays must go down one level more than for cash.
    visit("itemValue", s.itemValue);
    visit("horseName", s.horseName);

    visit("eventCount", s.eventCount);
    visit("eventNumber", s.eventNumber);
    visit("lastEvent", s.lastEvent);
    visit("eventScale", s.eventScale);
    visit("eventHandled", s.eventHandled);
    // Despite the name, this and nextWindfall hold the row last used: the event steps the number
    // on before it reads its table. Both must be kept between turns for the tables to go round.
    visit("nextMisdeed", s.nextMisdeed);
    visit("nextWindfall", s.nextWindfall);

    visit("lastDrawnJob", s.lastDrawnJob);
    visit("lastPersonMet", s.lastPersonMet);
}

}  // namespace tovalind::autoplay
