/*
 * Checks the saved game from the text format up to the dialogs that write and load it. The first
 * tests encode a GameState, decode it into another and compare the stored values, or damage the
 * text and expect a refusal. The later ones play whole sessions with scripted keys against a real
 * file, covering hostile contents, pipes, directories and links at the save's name, failed writes
 * and repeated saves. The fixture gives each test its own current directory, since the game finds
 * its save by a bare name.
 */
#include "shell/saved_game.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cfloat>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "shell/saved_game_format.h"
#include "support/headless_game.h"
#include "ui/format.h"

namespace tovalind {
namespace {

namespace fs = std::filesystem;
using testing::HeadlessGame;

// Each test plays in a fresh directory of its own, as the game keeps its save in the current one.
class SavedGame : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so it needs a writable string; afterwards `pattern`
        // holds the name of the directory it made.
        std::string pattern = (fs::temp_directory_path() / "tovalind-save-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // The old directory must be noted before the move, as TearDown has to find its way back.
        home_ = fs::current_path();
        fs::current_path(dir_);
    }
    void TearDown() override {
        // Leaves the directory before removing it, so that the process does not stay in one that
        // no longer exists.
        fs::current_path(home_);
        fs::remove_all(dir_);
    }

    static std::string readFile(const fs::path& path) {
        // Binary mode keeps each CR LF as it stands, which the format tests depend on. A file that
        // cannot be opened reads as empty text.
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void writeFile(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        // Lists whatever lies in the directory, so a leftover temporary file is seen under
        // whatever name it has. The order is unspecified, which does not matter to callers that
        // expect at most one entry.
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        return names;
    }

    fs::path dir_;
    fs::path home_;
};

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        // Text after the last CR LF is dropped: "Anna\r\n 26" gives just "Anna". A test that needs
        // to notice such a remainder joins the lines again and compares.
        if (end == std::string::npos) break;
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    // Undoes splitLines for a text that ends in CR LF, so a test can change one line and put the
    // file together again.
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// The number a value comes back as: what its seven-digit text says.
float asWritten(float value) {
    // 12345678 is written as 1.234568E+07 and comes back as 12345680. value() throws if the text
    // does not parse, so a bad number cannot slip by as a zero.
    return parseNumber(numberText(value)).value();
}

// Every stored value, named, so a value put on the wrong line is seen as well as a lost one.
std::vector<std::pair<std::string, float>> storedNumbers(const GameState& s) {
    // The order here is the list's own and need not be that of the file. What counts is that two
    // calls give the same names in the same order, since the values are compared by index. The
    // outside bid is slot 4 of auctionBid and is named here because the loop over players stops at
    // 3.
    std::vector<std::pair<std::string, float>> v = {
        {"playerCount", s.playerCount},
        {"currentPlayer", s.currentPlayer},
        {"month", s.month},
        {"day", s.day},
        {"actionCount", s.actionCount},
        {"phase", s.phase},
        {"groupAuctionState", s.groupAuctionState},
        {"outsideBid", s.auctionBid[4]},
        {"burglaryBaseMonth", s.burglaryBaseMonth},
        {"goldPrice", s.goldPrice},
    };
    for (int p = 1; p <= 3; ++p) {
        // The player's number is added to each name, giving "cash2" or "shareHolding2,5" in a
        // failure message.
        const std::string n = std::to_string(p);
        const std::pair<const char*, float> record[] = {
            {"job", s.job[p]},
            {"housingType", s.housingType[p]},
            {"homeTown", s.homeTown[p]},
            {"cash", s.cash[p]},
            {"bankBalance", s.bankBalance[p]},
            {"propertyValue", s.propertyValue[p]},
            {"mortgage", s.mortgage[p]},
            {"rent", s.rent[p]},
            {"monthlySalary", s.monthlySalary[p]},
            {"taxAllowance", s.taxAllowance[p]},
            {"monthlyExpenses", s.monthlyExpenses[p]},
            {"skipTurns", s.skipTurns[p]},
            {"amphetamineGrams", s.amphetamineGrams[p]},
            {"amphetamineCost", s.amphetamineCost[p]},
            {"pistolCount", s.pistolCount[p]},
            {"pistolCost", s.pistolCost[p]},
            {"insurancePremium", s.insurancePremium[p]},
            {"burglaryCount", s.burglaryCount[p]},
            {"auctionBid", s.auctionBid[static_cast<std::size_t>(p)]},
            {"purchaseDay", s.purchaseDay[p]},
            {"downPayment", s.downPayment[p]},
            {"goldCost", s.goldCost[p]},
            {"goldGrams", s.goldGrams[p]},
            {"financeLoanSum", s.financeLoanSum[p]},
            {"financeDebt", s.financeDebt[p]},
            {"financeInstalment", s.financeInstalment[p]},
            {"financeDueMonth", s.financeDueMonth[p]},
            {"reminderLevel", s.reminderLevel[p]},
        };
        for (const auto& [name, value] : record) v.emplace_back(name + n, value);
        for (int k = 1; k <= 10; ++k) {
            v.emplace_back("shareHolding" + n + "," + std::to_string(k), s.shareHolding[p][k]);
            v.emplace_back("shareCost" + n + "," + std::to_string(k), s.shareCost[p][k]);
        }
        for (int i = 1; i <= 4; ++i)
            v.emplace_back("itemValue" + n + "," + std::to_string(i), s.itemValue[p][i]);
    }
    for (int k = 1; k <= 10; ++k) {
        v.emplace_back("sharePrice" + std::to_string(k), s.sharePrice[k]);
        v.emplace_back("referencePrice" + std::to_string(k), s.referencePrice[k]);
        v.emplace_back("startPrice" + std::to_string(k), s.startPrice[k]);
    }
    return v;
}

// A three-player game in which every stored value differs from every other, with debts, loans,
// fractions, and amounts past what seven digits hold.
GameState richGame() {
    HeadlessGame t;
    t.newGame(3);
    // A copy, so the state outlives the game it was taken from, which ends with this function.
    GameState s = t.state();
    // Slot 0 is unused. The names mix letters of one, two and three bytes, and the last has 19
    // characters; a name of 20 is refused in a later test.
    s.playerName = {"", "Søren", "Æble ☺ Ø", std::string(19, 'z')};
    s.currentPlayer = 2;
    // Month 12, phase 16 and auction state 3 are the highest that load; a later test has 13, 17
    // and 4 refused. The jobs below likewise end at 21 and the housing types at 7.
    s.month = 12;
    s.day = 31;
    s.actionCount = 17;
    s.phase = 16;
    s.groupAuctionState = 3;
    s.auctionBid[4] = 4321;
    s.goldPrice = 1099;
    // Counts on through 18 fields for each of three players, so those fields get 1 to 54 and two
    // of them swapped would show.
    float next = 1.0f;
    for (int p = 1; p <= 3; ++p) {
        s.job[p] = static_cast<float>(18 + p);
        s.housingType[p] = static_cast<float>(4 + p);
        s.homeTown[p] = static_cast<float>(p);
        s.cash[p] = -1234.5f * static_cast<float>(p);
        // Player 2's balance is a loan and the other two are positive, so both signs are stored.
        // -25000.25 has exactly seven digits and must come back unrounded.
        s.bankBalance[p] = p == 2 ? -25000.25f : 98765.5f * static_cast<float>(p);
        s.propertyValue[p] = 2.5e6f + static_cast<float>(p);
        s.mortgage[p] = 1.75e6f + static_cast<float>(p);
        s.financeDebt[p] = 10500.0f * 1.05f * static_cast<float>(p);  // a loan with a fraction
        s.goldGrams[p] = 0.125f * static_cast<float>(p);
        s.shareHolding[p][1] = 12345678.0f * static_cast<float>(p);  // past seven digits
        s.shareHolding[p][2] = 3.0e12f * static_cast<float>(p);
        s.shareCost[p][3] = 1.0f / 3.0f * static_cast<float>(p);
        for (int i = 1; i <= 4; ++i)
            s.itemValue[p][i] = 100000.0f * static_cast<float>(p) + static_cast<float>(i);
        for (float* f : {&s.rent[p], &s.monthlySalary[p], &s.taxAllowance[p], &s.monthlyExpenses[p],
                         &s.skipTurns[p], &s.amphetamineGrams[p], &s.amphetamineCost[p], &s.pistolCount[p],
                         &s.pistolCost[p], &s.insurancePremium[p], &s.burglaryCount[p], &s.purchaseDay[p],
                         &s.downPayment[p], &s.goldCost[p], &s.financeLoanSum[p], &s.financeInstalment[p],
                         &s.financeDueMonth[p], &s.reminderLevel[p]}) {
            *f = next;
            next += 1.0f;
        }
        s.auctionBid[static_cast<std::size_t>(p)] = 700.0f + static_cast<float>(p);
    }
    for (int k = 1; k <= 10; ++k) {
        s.sharePrice[k] = 30.0f + static_cast<float>(k);
        s.referencePrice[k] = 60.5f + static_cast<float>(k);
        s.startPrice[k] = 90.0f + static_cast<float>(k);
    }
    return s;
}

// The far ends of what a float holds, on every line that is not an index.
GameState extremeGame() {
    HeadlessGame t;
    t.newGame(2);
    GameState s = t.state();
    const float extremes[] = {FLT_MAX, -FLT_MAX,   FLT_MIN,     -FLT_MIN,    FLT_TRUE_MIN, -FLT_TRUE_MIN,
                              1e-30f,  9999999.0f, 10000000.0f, 16777217.0f, -0.001f,      0.5f};
    std::size_t i = 0;
    // Goes round the table of twelve. A player takes 12 + 10 + 4 = 26 values, which is two more
    // than two rounds, so the same field gets another extreme for the next player: cash is
    // FLT_MAX, then FLT_MIN, then FLT_TRUE_MIN.
    const auto pick = [&] { return extremes[i++ % std::size(extremes)]; };
    for (int p = 1; p <= 3; ++p) {
        for (float* f : {&s.cash[p], &s.bankBalance[p], &s.propertyValue[p], &s.mortgage[p], &s.rent[p],
                         &s.monthlySalary[p], &s.financeDebt[p], &s.goldGrams[p], &s.goldCost[p],
                         &s.financeDueMonth[p], &s.skipTurns[p], &s.pistolCount[p]}) {
            *f = pick();
        }
        for (int k = 1; k <= 10; ++k) s.shareHolding[p][k] = pick();
        for (int k = 1; k <= 4; ++k) s.itemValue[p][k] = pick();
    }
    for (int k = 1; k <= 10; ++k) s.sharePrice[k] = pick();
    // The day and the action count may hold the ends of the float range and still load, unlike the
    // fields set further down.
    s.day = -FLT_MAX;
    s.actionCount = FLT_MAX;
    s.goldPrice = FLT_TRUE_MIN;
    s.burglaryBaseMonth = -1e30f;
    // These are held to a range when a save is loaded, so they must stay inside it or the whole
    // game would be refused. They are put at its ends where they can be: month 1, phase 0, jobs 1
    // and 21, housing 1 and 7, towns 1 and 7.
    s.currentPlayer = 2;
    s.month = 1;
    s.phase = 0;
    s.job = {0, 1, 21, 0};
    s.housingType = {0, 1, 7, 0};
    s.homeTown = {0, 7, 1, 0};
    return s;
}

GameState oneGame() {
    HeadlessGame t;
    t.newGame(1);
    GameState s = t.state();
    s.playerName[1] = "Anna";
    // A day of two digits, which FileLayout looks for as " 26".
    s.day = 26;
    return s;
}

TEST_F(SavedGame, EveryStoredValueComesBackAsWritten) {
    for (const GameState& before : {oneGame(), richGame(), extremeGame()}) {
        const std::string text = encodeSavedGame(before);
        GameState after;
        ASSERT_TRUE(decodeSavedGame(text, after)) << text;
        for (int p = 1; p <= 3; ++p) EXPECT_EQ(after.playerName[p], before.playerName[p]);
        const auto want = storedNumbers(before);
        const auto got = storedNumbers(after);
        for (std::size_t i = 0; i < want.size(); ++i) {
            // The expected value goes through the same seven-digit text, so a larger number is
            // compared with its rounded form and not with the original. The name tells which field
            // went wrong.
            EXPECT_EQ(got[i].second, asWritten(want[i].second)) << want[i].first;
        }
    }
}

TEST_F(SavedGame, NumbersOfSevenDigitsComeBackExactly) {
    const GameState before = richGame();
    GameState after;
    ASSERT_TRUE(decodeSavedGame(encodeSavedGame(before), after));
    // -1234.5 * 3 = -3703.5, five digits that survive the text exactly.
    EXPECT_EQ(after.cash[3], -3703.5f);
    EXPECT_EQ(after.bankBalance[2], -25000.25f);
    EXPECT_EQ(after.mortgage[2], before.mortgage[2]);  // the line above it is a loan
    EXPECT_EQ(after.mortgage[3], before.mortgage[3]);
    EXPECT_EQ(after.goldGrams[1], 0.125f);
    // 10500 * 1.05 = 11025, a loan with its interest added.
    EXPECT_EQ(after.financeDebt[1], 11025.0f);
    EXPECT_EQ(after.shareHolding[2][2], 6.0e12f);
    // Past seven digits a value comes back as the game shows it, and the save still loads.
    EXPECT_EQ(after.shareHolding[1][1], 12345680.0f);
}

TEST_F(SavedGame, FileLayout) {
    const std::string text = encodeSavedGame(oneGame());
    const auto lines = splitLines(text);
    // Three lines of names and 204 of numbers. Slots without a player still take their lines, so
    // the length is the same for a game of one, two or three.
    ASSERT_EQ(lines.size(), 207u);
    EXPECT_EQ(joinLines(lines), text);  // every line ends in CR LF, nothing after the last
    EXPECT_EQ(lines[0], "Anna");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[6], " 26");                                      // day, as it is
    EXPECT_EQ(lines[101], numberText(oneGame().burglaryBaseMonth));  // as it is too
    for (std::size_t i = 3; i < lines.size(); ++i) {
        // i counts from 0, and the message gives the line as an editor would number it.
        EXPECT_TRUE(parseNumber(lines[i]).has_value()) << i + 1 << ": " << lines[i];
        // The longest number has a place for the sign, seven digits with a point, and an exponent:
        // " 1.234568E+07" is 1 + 8 + 4 = 13 characters.
        EXPECT_LE(lines[i].size(), 13u) << i + 1;
    }
    const std::string big = encodeSavedGame(richGame());
    // This is 12345678, player 1's holding in the first company, in its rounded form.
    EXPECT_NE(big.find("1.234568E+07\r\n"), std::string::npos);
}

TEST_F(SavedGame, NotANumberOrInfinityIsSavedAsTheNearestValueThatLoads) {
    GameState s = richGame();
    // Such values have no number text that loads, and one of them would otherwise cost the player
    // the whole save. Not-a-number becomes 0, and an infinity becomes the largest float of the
    // same sign.
    s.cash[1] = std::numeric_limits<float>::quiet_NaN();
    s.bankBalance[1] = -std::numeric_limits<float>::infinity();
    s.goldPrice = std::numeric_limits<float>::infinity();
    GameState after;
    ASSERT_TRUE(decodeSavedGame(encodeSavedGame(s), after));
    EXPECT_EQ(after.cash[1], 0.0f);
    // FLT_MAX is about 3.4028235E+38 and is written as 3.402823E+38. The text is slightly smaller,
    // so it still fits a float when it is read back.
    EXPECT_EQ(after.bankBalance[1], asWritten(-FLT_MAX));
    EXPECT_EQ(after.goldPrice, asWritten(FLT_MAX));
}

TEST_F(SavedGame, ChangingAnyDigitOrAnyNameCharacterIsRefused) {
    for (const GameState& s : {richGame(), extremeGame()}) {
        const auto lines = splitLines(encodeSavedGame(s));
        GameState scratch;
        // The unchanged lines must load first; otherwise the refusals below could come from
        // splitting and joining instead of from the changed character.
        ASSERT_TRUE(decodeSavedGame(joinLines(lines), scratch));
        int changes = 0;
        for (std::size_t l = 3; l < lines.size(); ++l) {
            for (std::size_t c = 0; c < lines[l].size(); ++c) {
                // Only digits are replaced here; signs, points, exponent letters and spaces stay
                // as they are.
                if (lines[l][c] < '0' || lines[l][c] > '9') continue;
                for (char d = '0'; d <= '9'; ++d) {
                    if (d == lines[l][c]) continue;
                    // Starts from the untouched lines each time, so exactly one character differs
                    // from a save that loads.
                    auto changed = lines;
                    changed[l][c] = d;
                    EXPECT_FALSE(decodeSavedGame(joinLines(changed), scratch)) << l + 1 << ": " << changed[l];
                    ++changes;
                }
            }
        }
        // Shows that the loops really had digits to change, as an empty run would pass without
        // testing anything.
        EXPECT_GT(changes, 1000);
        for (std::size_t l = 0; l < 3; ++l) {
            // c counts bytes. In "Søren" the ø is two bytes, so changing one of them also leaves
            // broken UTF-8, which must be refused just the same.
            for (std::size_t c = 0; c < lines[l].size(); ++c) {
                for (char to : {'a', 'Z', ' ', '#'}) {
                    if (to == lines[l][c]) continue;
                    auto changed = lines;
                    changed[l][c] = to;
                    EXPECT_FALSE(decodeSavedGame(joinLines(changed), scratch)) << l + 1 << ": " << changed[l];
                }
            }
        }
    }
}

// Files whose checks pass but whose values the game could never reach: the check sum is no lock,
// so what the game counts with or looks up must be in range too.
TEST_F(SavedGame, ValuesNoGameReachesAreRefusedEvenWithRightChecks) {
    const std::vector<std::pair<const char*, void (*)(GameState&)>> cases = {
        {"no players", [](GameState& s) { s.playerCount = 0; }},
        {"four players", [](GameState& s) { s.playerCount = 4; }},
        {"half a player", [](GameState& s) { s.playerCount = 2.5f; }},
        {"player 3 of 2", [](GameState& s) { s.currentPlayer = 3; }},
        {"player 0", [](GameState& s) { s.currentPlayer = 0; }},
        {"month 13", [](GameState& s) { s.month = 13; }},
        {"phase 17", [](GameState& s) { s.phase = 17; }},
        {"auction state 4", [](GameState& s) { s.groupAuctionState = 4; }},
        {"job 22", [](GameState& s) { s.job[1] = 22; }},
        {"job of a huge number", [](GameState& s) { s.job[3] = 3e38f; }},
        {"housing -1", [](GameState& s) { s.housingType[2] = -1; }},
        {"town 8", [](GameState& s) { s.homeTown[1] = 8; }},
        {"a third name in a two-player game", [](GameState& s) { s.playerName[3] = "Carl"; }},
        {"an empty first name", [](GameState& s) { s.playerName[1] = ""; }},
    };
    HeadlessGame t;
    t.newGame(2);
    GameState scratch;
    // The unchanged game must load, so that each refusal below is due to the one field its case
    // changes.
    ASSERT_TRUE(decodeSavedGame(encodeSavedGame(t.state()), scratch));
    for (const auto& [name, change] : cases) {
        // A new copy for each case. The bad value is encoded like any other and gets matching
        // checks, so it has to be the range test that refuses it.
        GameState s = t.state();
        change(s);
        EXPECT_FALSE(decodeSavedGame(encodeSavedGame(s), scratch)) << name;
    }
}

// True when some screen the player saw had `text` on row `r` after the frame's first column.
bool shown(const HeadlessGame& t, int r, std::string_view text) {
    // Looks through the screens in the order they were shown and takes the text at whatever column
    // it starts. A notice that was drawn over later is still found.
    for (const Screen& screen : t.platform.presented()) {
        if (screen.rowText(r).find(text) != std::string::npos) return true;
    }
    return false;
}

// A start that answers "J" to the continue question, run until the script runs out.
struct Continued {
    std::unique_ptr<HeadlessGame> game;
    ProgramEnd ended;
    // Lets a test write t->row(1) for the game and t.ended for how it ended.
    HeadlessGame* operator->() const { return game.get(); }
};

Continued continueGame(const std::string& keysAfter = "enter\n") {
    // The first "n" answers the question that comes before the one about continuing. The keys
    // after "j" serve whatever follows: the error screen, or the first menu.
    auto t = std::make_unique<HeadlessGame>("type n\ntype j\n" + keysAfter);
    // Played in a statement of its own, before the pointer is moved into the result. Calling
    // play() inside the braces after std::move(t) would go through a null pointer.
    const ProgramEnd ended = t->play();
    return {std::move(t), ended};
}

TEST_F(SavedGame, HostileFilesEndAtTheErrorScreenAndStayOnDisk) {
    const auto valid = splitLines(encodeSavedGame(richGame()));
    // Lines are counted from 1 here, so withLine(20, ...) replaces lines[19]. The rest of the file
    // stays valid.
    const auto withLine = [&](std::size_t line, const std::string& text) {
        auto lines = valid;
        lines[line - 1] = text;
        return joinLines(lines);
    };
    std::string binary;
    // A fixed formula, so a failure can be repeated: the bytes begin 13, 252. As 7919 is odd, each
    // stretch of 256 bytes holds every byte value once, control characters and line ends included.
    for (int i = 0; i < 5000; ++i) binary.push_back(static_cast<char>((i * 7919 + 13) % 256));
    std::string tenThousand;
    for (int i = 0; i < 10000; ++i) tenThousand += " 0\r\n";
    const std::vector<std::pair<const char*, std::string>> files = {
        {"empty", ""},
        {"binary bytes", binary},
        {"a million characters on a line", std::string(1000000, '7') + "\r\n"},
        {"10000 lines", tenThousand},
        {"too short", joinLines({valid.begin(), valid.begin() + 150})},
        {"no line end after the last line", joinLines(valid).substr(0, joinLines(valid).size() - 2)},
        {"a line after the last", joinLines(valid) + " 0\r\n"},
        {"text for a number", withLine(20, "femten")},
        {"an empty number line", withLine(20, "")},
        {"not a number", withLine(20, "NaN")},
        {"infinity", withLine(20, " Inf")},
        {"an exponent beyond float", withLine(20, " 1E+39")},
        {"a mantissa beyond float", withLine(20, " 9.999999E+38")},
        {"a control character in a name", withLine(1, "An\x01na")},
        {"broken UTF-8 in a name", withLine(2, "\xC3(")},
        {"a name of 20 characters", withLine(3, std::string(20, 'z'))},
    };
    for (const auto& [name, text] : files) {
        writeFile(kSaveFileName, text);
        const auto t = continueGame();
        EXPECT_EQ(t.ended.reason, ProgramEnd::Reason::Error) << name;
        EXPECT_EQ(t.ended.errorCode, 0) << name;
        EXPECT_EQ(t->row(1), "Hardware error at offset F040:000C") << name;
        EXPECT_EQ(t->row(2), "Error-code :  0   0") << name;
        // A refused save is left as it was, byte for byte. A save that loads is removed instead,
        // as the test of the quit dialog shows.
        EXPECT_EQ(readFile(kSaveFileName), text) << name;
    }
}

TEST_F(SavedGame, WhatStandsAtTheNameButIsNoFileIsRefusedWithoutWaiting) {
    ASSERT_EQ(::mkfifo(kSaveFileName, 0600), 0);  // opening a pipe for reading would wait forever
    EXPECT_EQ(continueGame().ended.reason, ProgramEnd::Reason::Error);
    // Clears the name for the next kind of entry.
    fs::remove(kSaveFileName);
    fs::create_directory(kSaveFileName);
    EXPECT_EQ(continueGame().ended.reason, ProgramEnd::Reason::Error);
    fs::remove(kSaveFileName);
    // The link leads to a save that would load, so it is refused for being a link and not for what
    // it holds. Its target must still be there afterwards.
    writeFile("elsewhere", encodeSavedGame(richGame()));
    fs::create_symlink("elsewhere", kSaveFileName);
    EXPECT_EQ(continueGame().ended.reason, ProgramEnd::Reason::Error);
    EXPECT_TRUE(fs::exists("elsewhere"));
}

TEST_F(SavedGame, QuitDialogSavesAndTheNextStartContinuesOnce) {
    // "z" asks whether to quit, the first "j" agrees, and the second accepts the save. The
    // "screen" lines stand where the two questions are on view, so that both can be looked for
    // afterwards.
    HeadlessGame t("type z\nscreen\ntype j\nscreen\ntype j\n");
    t.newGame(2);
    GameState& s = t.state();
    s.currentPlayer = 2;
    s.month = 4;
    s.day = 2;
    s.cash[2] = 4321;
    s.shareHolding[1][5] = 15000;
    // Set unlike the values a start gives them. If they were stored after all, the checks at the
    // end would find 0 and 1 instead of the fresh 1 and 0.
    s.newspaperFresh = 0;
    s.jobTaken[3] = 1;
    s.leader = 2;
    const ProgramEnd end = t.fromMenu();
    EXPECT_EQ(end.reason, ProgramEnd::Reason::Finished);
    EXPECT_EQ(t.at(21, 3, 64), "Spillet er nu gemt til en senere lejlighed. Tak for denne gang. ");
    EXPECT_TRUE(shown(t, 19, "     Z. Afslut/gem spil    Slut J/N"));
    EXPECT_TRUE(shown(t, 19, "     Z. Afslut/gem spil    Gem spil J/N"));
    EXPECT_EQ(entries(), std::vector<std::string>{kSaveFileName});  // no temporary file left over

    // No keys follow the "j", so the script runs out at the first menu and the state is still as
    // it was loaded.
    const auto c = continueGame("");
    // Loading a game takes its file away, so the same save cannot be continued a second time.
    EXPECT_FALSE(fs::exists(kSaveFileName));
    const GameState& loaded = c->state();
    EXPECT_EQ(loaded.playerName[1], "Anna");
    EXPECT_EQ(loaded.playerName[2], "Bo");
    EXPECT_EQ(loaded.playerName[3], "");
    EXPECT_EQ(loaded.playerCount, 2.0f);
    EXPECT_EQ(loaded.month, 4.0f);
    EXPECT_EQ(loaded.day, 2.0f);
    EXPECT_EQ(loaded.cash[2], 4321.0f);
    EXPECT_EQ(loaded.shareHolding[1][5], 15000.0f);
    EXPECT_EQ(c->at(2, 3, 18), "Det er nu Bo's tur");  // the saved player has the first turn
    EXPECT_EQ(c->at(2, 66, 8), " 2 April");
    // Not stored: they start again.
    EXPECT_EQ(loaded.newspaperFresh, 1.0f);
    EXPECT_EQ(loaded.jobTaken[3], 0.0f);
    EXPECT_EQ(loaded.eventCount, 28.0f);

    // Asks to continue once more, now without a save. The third screen shown says that there is
    // none, and the start goes on to ask for names as for a new game.
    HeadlessGame again("type n\ntype j\nscreen\ntype A\nenter\nenter\n");
    again.play();
    EXPECT_EQ(again.platform.presented().at(2).rowText(23), "Der findes ikke noget gemt spil ...");
    EXPECT_EQ(again.state().playerName[1], "A");
}

}  // namespace
}  // namespace tovalind

namespace tovalind {
namespace {

TEST_F(SavedGame, QuitWithoutSavingWritesNothing) {
    // "+" and "-" do as well as "j" and "n": the first confirms quitting, the second declines the
    // save.
    HeadlessGame t("type Z\ntype +\ntype -\n");
    t.newGame(1);
    EXPECT_EQ(t.fromMenu().reason, ProgramEnd::Reason::Finished);
    EXPECT_EQ(t.at(21, 3, 45), "Spillet er nu afsluttet. Tak for denne gang. ");
    EXPECT_TRUE(entries().empty());
}

TEST_F(SavedGame, ASaveThatCannotBeWrittenIsNotReportedAndTheGameGoesOn) {
    fs::create_directory(kSaveFileName);  // nothing can be renamed over a directory
    // A file inside shows that the failed save left the directory's contents alone; it is read
    // back below.
    writeFile(fs::path(kSaveFileName) / "keep", "x");
    HeadlessGame t("type z\ntype j\ntype j\nscreen\nenter\nscreen\n");
    t.newGame(2);
    t.state().currentPlayer = 2;
    t.fromMenu();
    EXPECT_TRUE(shown(t, 21, "║ Spillet kunne ikke gemmes. Spillet fortsætter."));
    EXPECT_FALSE(shown(t, 21, "gemt til en senere lejlighed"));
    EXPECT_EQ(t.at(2, 3, 18), "Det er nu Bo's tur");  // the same player plays on
    // The question whether to save is wiped from the menu's row when play goes on.
    EXPECT_EQ(t.at(19, 29, 12), std::string(12, ' '));
    EXPECT_EQ(entries(), std::vector<std::string>{kSaveFileName});  // the temporary file is gone
    EXPECT_EQ(readFile(fs::path(kSaveFileName) / "keep"), "x");

    // A place that does not exist makes write return false, which is how the caller learns of the
    // failure.
    EXPECT_FALSE(SaveFile((dir_ / "missing").string()).write("x"));
}

TEST_F(SavedGame, ALinkAtTheNameIsReplacedNotFollowed) {
    writeFile("other", "precious");
    fs::create_symlink("other", kSaveFileName);
    HeadlessGame t;
    t.newGame(1);
    // Renaming the finished file over the name replaces the link itself. Writing through the link
    // would have overwritten "other" instead.
    ASSERT_TRUE(saveGame(t.game));
    EXPECT_FALSE(fs::is_symlink(kSaveFileName));
    EXPECT_EQ(readFile("other"), "precious");
    EXPECT_EQ(readFile(kSaveFileName), encodeSavedGame(t.state()));
}

TEST_F(SavedGame, SavingAgainReplacesTheOldSave) {
    HeadlessGame t;
    t.newGame(1);
    ASSERT_TRUE(saveGame(t.game));
    t.state().cash[1] = 777;
    ASSERT_TRUE(saveGame(t.game));
    // The file matches the state with the cash of 777, so the second save took the place of the
    // first, and the single entry shows that no copy was left beside it.
    EXPECT_EQ(readFile(kSaveFileName), encodeSavedGame(t.state()));
    EXPECT_EQ(entries().size(), 1u);
}

// The seed saves are files an earlier build wrote: a change of the format that would refuse a
// player's save, or read a value from it wrongly, shows here first.
TEST_F(SavedGame, EarlierSavesStillLoad) {
    // Found from the source directory, since the current directory is the test's own empty one.
    const fs::path seeds = fs::path(TOVALIND_SOURCE_DIR) / "fuzz" / "seeds";
    for (const char* name : {"save-one-player.gem", "save-three-players.gem", "save-extremes.gem"}) {
        GameState s;
        // These three need only load; the values are checked below for the game of three players.
        EXPECT_TRUE(decodeSavedGame(readFile(seeds / name), s)) << name;
    }
    GameState s;
    ASSERT_TRUE(decodeSavedGame(readFile(seeds / "save-three-players.gem"), s));
    EXPECT_EQ(s.playerName[1], "Søren");
    EXPECT_EQ(s.playerName[3], "Æble ☺ Ø");
    EXPECT_EQ(s.currentPlayer, 3.0f);
    EXPECT_EQ(s.month, 7.0f);
    EXPECT_EQ(s.phase, 9.0f);
    EXPECT_EQ(s.bankBalance[2], -25000.25f);
    EXPECT_EQ(s.mortgage[2], 1750000.0f);  // its bank balance is a loan
    EXPECT_EQ(s.mortgage[1], 400000.0f);
    EXPECT_EQ(s.propertyValue[2], 2500000.0f);
    // The file already holds the rounded form of a number past seven digits, and reading must not
    // change it further.
    EXPECT_EQ(s.shareHolding[1][1], 12345680.0f);
    EXPECT_EQ(s.financeDebt[3], 11025.5f);
    EXPECT_EQ(s.goldGrams[1], 0.125f);
    EXPECT_EQ(s.itemValue[2][3], 250000.0f);
    EXPECT_EQ(s.cash[3], 100.0f);
}

}  // namespace
}  // namespace tovalind
