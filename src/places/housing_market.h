// The housing market: the day's property offer, selling the property owned, and social flats.
#pragma once

#include "state/game.h"

namespace tovalind {

// The figures of a property offer, from its value and its mortgage percentage.
struct HousingOffer {
    float value;
    float mortgage;
    float rent;
    float downPayment;
    float price;
};
HousingOffer housingOffer(float value, float percentage);

// `todayNumber` is 30 x month + day, or 99999 for an unemployed player (who may not buy).
// Ends with the wait for Enter or Space, except when the player walks straight out.
void visitHousingMarket(Game& g, float todayNumber);

}  // namespace tovalind
