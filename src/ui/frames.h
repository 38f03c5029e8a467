// The two screen frames every screen of the game is drawn in.
#pragma once

#include "ui/machine.h"

namespace tovalind {

// Clears the screen and draws the standard frame on rows 1-22.
void drawScreenFrame(Machine& m);
// Clears the screen and draws the main menu's frame, with its title row, two panels and message row.
void drawMenuFrame(Machine& m);
// The main menu's frame drawn cell by cell, for a stamp that holds more than the frame.
void menuFrameCells(Screen& s);
// A double rule of `length` "═" between its two ends (either may be empty).
std::string doubleRule(std::string_view left, int length, std::string_view right);
// Prints text at (row, column) and ends the line, as most of the game's texts do.
void printAt(Screen& s, int row, int column, std::string_view text);
void printAt(Machine& m, int row, int column, std::string_view text);
// Prints text at (row, column) and leaves the cursor after it.
void printAtSameLine(Screen& s, int row, int column, std::string_view text);
void printAtSameLine(Machine& m, int row, int column, std::string_view text);

}  // namespace tovalind
