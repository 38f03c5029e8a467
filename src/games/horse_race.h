// "3. Galopbanen" at the amusement park: five horses, up to three bets, on the pixel screen.
#pragma once

#include <array>
#include <string>

#include "state/game.h"

namespace tovalind {

// Shuffles the horse names a little, shows the odds, takes the bets from the cash, runs the race
// and pays; returns with the text screen back. The caller charges the entrance.
void horseRace(Game& g, float& cash);

// Odds of runners 1-5 (slot 0 unused).
using RaceOdds = std::array<float, 6>;
// When the five starting odds add up to more than 20, every runner's odds come down.
void lowerOdds(Game& g, RaceOdds& odds);
// A runner's odds as the race shows them, as "%4.1f" writes them: four places, one decimal, and
// a "%" before one that needs more.
std::string oddsText(float odds);

}  // namespace tovalind
