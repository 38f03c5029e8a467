// The whole state of a game: game-wide values, one slot per player, and the tables that move.
#pragma once

#include <array>
#include <string>

#include "state/tables.h"

namespace tovalind {

constexpr int kMaxPlayers = 3;

// Slots 1-3; slot 0 is never used, so the code reads like the game counts.
template <class T>
using PerPlayer = std::array<T, kMaxPlayers + 1>;
using PerCompany = std::array<float, kCompanies + 1>;
using PerItem = std::array<float, kItems + 1>;

struct GameState {
    // Game-wide values.
    float playerCount = 0.0f;
    float month = 1.0f;
    float previousMonth = 0.0f;  // the month before the last month change; not saved
    float phasesPerMonth = 16.0f;
    float newspaperFresh = 0.0f;
    float goldPrice = 0.0f;
    PerCompany startPrice{};
    std::array<float, 21> jobTaken{};
    std::array<float, 5> auctionBid{};  // players 1-3 and, in slot 4, the outside bidder
    float auctionItem = 0.0f;
    float groupAuctionState = 0.0f;
    float outsideBidCount = 0.0f;
    float burglaryBaseMonth = 0.0f;
    float leader = 0.0f;
    float leadMargin = 0.0f;
    float clickFreq = 0.0f;
    float clickTicks = 0.0f;
    float sirenOn = 0.0f;

    // Per-player values.
    PerPlayer<float> job{};
    PerPlayer<float> monthlySalary{};
    PerPlayer<float> monthlyExpenses{};
    PerPlayer<float> housingType{};
    PerPlayer<float> homeTown{};
    PerPlayer<float> rent{};
    PerPlayer<float> propertyValue{};
    PerPlayer<float> mortgage{};
    PerPlayer<float> downPayment{};
    PerPlayer<float> purchaseDay{};
    PerPlayer<float> homePrizeWon{};
    PerPlayer<float> videoRent{};
    PerPlayer<float> insurancePremium{};
    PerPlayer<float> goldGrams{};
    PerPlayer<float> goldCost{};
    PerPlayer<float> amphetamineGrams{};
    PerPlayer<float> amphetamineCost{};
    PerPlayer<float> pistolCount{};
    PerPlayer<float> pistolCost{};
    PerPlayer<float> burglaryCount{};
    PerPlayer<float> financeLoanSum{};
    PerPlayer<float> financeDebt{};
    PerPlayer<float> financeInstalment{};
    PerPlayer<float> financeDueMonth{};
    PerPlayer<float> reminderLevel{};
    PerPlayer<float> skipTurns{};

    // Per-player tables.
    PerPlayer<PerCompany> shareHolding{};
    PerPlayer<PerCompany> shareCost{};
    PerPlayer<PerItem> itemValue{};

    // The chance events' own cycle (the event drawn and the last one are among the busy numbers).
    float eventCount = 0.0f;
    float eventScale = 0.0f;
    float eventHandled = 0.0f;
    float nextMisdeed = 0.0f;
    float nextWindfall = 0.0f;

    // The district's memory between visits.
    float lastPersonMet = 0.0f;

    // The numbers that nearly every action moves lie last among the numbers: the rule checks
    // compare the others first and, when only these changed, look again at these alone.
    float currentPlayer = 0.0f;
    float day = 0.0f;
    float phase = 0.0f;
    float actionCount = 0.0f;
    PerCompany sharePrice{};
    PerCompany referencePrice{};
    PerPlayer<float> cash{};
    PerPlayer<float> bankBalance{};
    PerPlayer<float> taxAllowance{};
    PerPlayer<float> totalAssets{};
    float eventNumber = 0.0f;
    float lastEvent = 0.0f;
    float lastDrawnJob = 0.0f;  // the job centre's memory between visits

    // The texts and maxPlayers lie after the numbers, so that the numbers are one block.
    std::string goodWordFlag;
    std::array<std::string, 6> sideMessage{};
    std::string answer;
    int maxPlayers = kMaxPlayers;
    PerPlayer<std::string> playerName{};
    // The horse race reorders the horses for good.
    std::array<std::string, kHorses + 1> horseName{};

    int players() const { return static_cast<int>(playerCount); }
    int current() const { return static_cast<int>(currentPlayer); }
};

// Puts the fixed tables in (the share prices and the horses start from them).
void fillFixedTables(GameState& s);

// Recomputes every player's totalAssets, then the leader and the lead margin.
void recomputeAssets(GameState& s);
// What a player's shares are worth at today's prices, each holding floored on its own.
float shareValueOf(const GameState& s, int player);
// A player's total assets at today's prices; illegal goods never count.
float totalAssetsOf(const GameState& s, int player);

// The nominal value of a holding at a price: INT(price x nominal / 100).
float holdingValue(float price, float nominal);

}  // namespace tovalind
