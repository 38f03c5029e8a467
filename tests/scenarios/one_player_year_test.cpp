#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/headless_game.h"
#include "ui/format.h"

namespace tovalind {
namespace {

using testing::HeadlessGame;

// A player who does nothing all year but read the stock newspaper.
std::string newspaperReadersYear() {
    std::string script = "start 1990-03-05 10:00:00.00\ntype n\ntype n\ntype Anna\nenter\nenter\n";
    // Each fifth action is a chance event: the keys between "b" and Enter answer whatever it asks
    // (a J/N with "-", a wallet's A/B with "b", a number with -1) and are ignored elsewhere.
    for (int i = 0; i < 6000; ++i) script += "type b\nkey 8\ntype -1\nenter\n";
    return script;
}

TEST(OnePlayerYear, RunsFromStartUpToTheRanking) {
    HeadlessGame t(newspaperReadersYear());
    const ProgramEnd end = t.play();
    EXPECT_EQ(end.reason, ProgramEnd::Reason::Finished);
    EXPECT_FALSE(t.platform.scriptDone()) << "the year should end by itself";

    std::set<std::string> salaryMonths, editions;
    for (const Screen& screen : t.platform.presented()) {
        const std::string message = screen.rowText(21);
        const auto at = message.find("Løn for ");
        if (at != std::string::npos) salaryMonths.insert(message.substr(at));
        const std::string item = screen.rowText(16);
        const auto b = item.find("B. Børsens ");
        if (b != std::string::npos) editions.insert(item.substr(b, item.find(" udgave") - b));
    }
    EXPECT_EQ(salaryMonths.size(), 11u);  // February to December
    EXPECT_EQ(editions.size(), 12u);

    const GameState& s = t.state();
    EXPECT_EQ(s.month, 1.0f);
    EXPECT_EQ(s.phase, 2.0f);
    EXPECT_EQ(t.row(1), "Spillet er nu slut - der er gået et år.");
    EXPECT_EQ(t.at(3, 60, 20), "Dags Dato 05.03.1990");
    EXPECT_EQ(t.at(6, 1, 4), "Anna");
    EXPECT_EQ(t.at(6, 25, 10), maskNumber(s.totalAssets[1], 10));
    EXPECT_LT(s.totalAssets[1], 0.0f);  // papers, rent and expenses on no income
    EXPECT_EQ(t.at(6, 50, 8), "Vinder !");
    EXPECT_EQ(t.at(21, 3, 44), "Spillet er nu afsluttet. Tak for denne gang.");
}

}  // namespace
}  // namespace tovalind
