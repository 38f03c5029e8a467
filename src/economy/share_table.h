// The table of the ten companies' prices beside one player's holdings.
#pragma once

#include "state/game.h"

namespace tovalind {

// Draws the table on rows 4-18 of a screen already framed by drawScreenFrame, for one player's
// holdings and what they cost; afterwards every price counts as seen (referencePrice).
void showShareTable(Game& g, const PerCompany& holding, const PerCompany& cost);
// Clears the screen and draws the standard frame with the table's bars and headings, which read
// the same every time, as one page: stamped after the frame, they cost a stamp more.
void drawShareTablePage(Machine& m);
// The table's companies alone, on a page drawShareTablePage drew.
void showShareRows(Game& g, const PerCompany& holding, const PerCompany& cost);

}  // namespace tovalind
