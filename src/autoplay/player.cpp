#include "autoplay/player.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <utility>

#include "ui/cp865.h"
#include "ui/program_end.h"

namespace tovalind::autoplay {
namespace {

constexpr std::int64_t kMicros = VirtualClock::kMicros;
// How rarely the player asks to quit at the main menu: most games should see the year's end.
constexpr std::uint64_t kQuitOneIn = 12000;

std::int64_t micros(double seconds) {
    return static_cast<std::int64_t>(std::llround(seconds * kMicros));
}

enum class Item { None, Alone, InARow };

static_assert(sizeof(Cell) == 2 && offsetof(Cell, code) == 0, "a cell is its code, then its colour");

// The screen's cells as bytes, code then colour, from a row's column 1 on: the rows lie one after
// another, so one search of bytes passes many rows.
const unsigned char* cellBytes(const Screen& s, int row) {
    return reinterpret_cast<const unsigned char*>(&s.cell(row, 1));
}

// What the cells around a mark ('.' or ')') make of the one before it: a menu item is a digit
// alone before ". ", or a digit or small letter alone before ")" ("a) Beholde den"); "12.5 " and
// "2.5" are none. A digit before a word ("1.Vejret") is one only in a row of such, as a table's
// "1.Tristan" is no menu. The cells from two before the mark to one after it are all on its row.
Item menuItemAt(const unsigned char* mark) {
    auto code = [&](int cells) { return mark[cells * static_cast<int>(sizeof(Cell))]; };
    const std::uint8_t key = code(-1);
    const bool digit = isDigitCode(key);
    if (!digit && !(key >= 'a' && key <= 'z')) return Item::None;
    if (isWordCode(code(-2))) return Item::None;
    if (code(0) == ')') return Item::Alone;
    const std::uint8_t next = code(1);
    if (!digit) return Item::None;
    if (next == ' ') return Item::Alone;
    return isWordCode(next) && !isDigitCode(next) ? Item::InARow : Item::None;
}

// Where a code stands on rows first..last, one after another, from one column to another on each
// row. The rows' cells are searched as bytes; a colour that happens to be the code is passed over.
class CodeSearch {
public:
    CodeSearch(const Screen& s, char code, int first, int last, int fromColumn, int toColumn)
        : code_(code),
          first_(first),
          fromColumn_(fromColumn),
          toColumn_(toColumn),
          base_(cellBytes(s, first)),
          at_(base_),
          end_(base_ + static_cast<std::size_t>(last - first + 1) * kColumns * sizeof(Cell)) {
        next();
    }
    // Past the last row once there are no more.
    int row() const { return row_; }
    int column() const { return column_; }
    // The found cell's code, its colour and its neighbours' after it.
    const unsigned char* cell() const { return at_ - 1; }
    void next() {
        while (const void* found = std::memchr(at_, code_, static_cast<std::size_t>(end_ - at_))) {
            const auto byte = static_cast<std::size_t>(static_cast<const unsigned char*>(found) - base_);
            at_ = base_ + byte + 1;
            if (byte % sizeof(Cell) != 0) continue;
            const auto cell = static_cast<int>(byte / sizeof(Cell));
            row_ = first_ + cell / kColumns;
            column_ = 1 + cell % kColumns;
            if (column_ >= fromColumn_ && column_ <= toColumn_) return;
        }
        at_ = end_;
        row_ = kRows + 1;
    }

private:
    char code_;
    int first_;
    int fromColumn_;
    int toColumn_;
    const unsigned char* base_;
    const unsigned char* at_;
    const unsigned char* end_;
    int row_ = 0;
    int column_ = 0;
};

// Whether one of rows first..last holds the text (plain ASCII), within the row; rows off the
// screen hold nothing. Where its first character stands, the rest is compared in the cells after
// it, and only a whole match is asked whether it lies within its row: most first characters
// begin no match.
bool rowsHold(const Screen& s, int first, int last, std::string_view text) {
    first = std::max(first, 1);
    last = std::min(last, kRows);
    const auto length = static_cast<std::ptrdiff_t>(text.size());
    if (first > last || length > s.width()) return false;
    constexpr std::ptrdiff_t kCell = sizeof(Cell);
    const unsigned char* base = cellBytes(s, first);
    const unsigned char* end = base + static_cast<std::ptrdiff_t>(last - first + 1) * kColumns * kCell;
    const std::ptrdiff_t lastStart = s.width() - length;  // the last column it can begin at, from 0
    for (const unsigned char* at = base;;) {
        const auto* found =
            static_cast<const unsigned char*>(std::memchr(at, text[0], static_cast<std::size_t>(end - at)));
        if (found == nullptr) return false;
        at = found + 1;
        const std::ptrdiff_t byte = found - base;
        if (byte % kCell != 0) continue;
        // A text that would run past the last row's end begins in its last columns, as would any
        // found after it.
        if (end - found < length * kCell) return false;
        std::ptrdiff_t same = 1;
        while (same < length && found[same * kCell] == static_cast<unsigned char>(text[same])) ++same;
        if (same == length && byte / kCell % kColumns <= lastStart) return true;
    }
}

// The keys of a menu on the screen, each once, into `keys`, whose room is kept from one menu to
// the next. A menu stands above the cursor, which the game leaves after its last item or on the
// line of its question.
void menuKeys(const Screen& screen, std::string& keys) {
    keys.clear();
    auto add = [&](char key) {
        if (keys.find(key) == std::string::npos) keys += key;
    };
    const int last = std::min(22, screen.cursorRow());
    if (last < 2) return;
    // Only where a point or a bracket stands can an item begin, one column before it, and all its
    // cells are on the row: the mark stands from column 3 to one before the last. A row's points
    // are looked at before its brackets, and a row with neither is passed.
    CodeSearch points(screen, '.', 2, last, 3, screen.width() - 1);
    CodeSearch brackets(screen, ')', 2, last, 3, screen.width() - 1);
    for (int row = std::min(points.row(), brackets.row()); row <= last;
         row = std::min(points.row(), brackets.row())) {
        char firstInARow = 0;
        int inARow = 0;
        // Each search's own loop, so the compiler keeps both searches where they are.
        auto take = [&](CodeSearch& marks) {
            for (; marks.row() == row; marks.next()) {
                const Item item = menuItemAt(marks.cell());
                if (item == Item::None) continue;
                const char key = static_cast<char>(marks.cell()[-static_cast<int>(sizeof(Cell))]);
                if (item == Item::Alone) {
                    add(key);
                } else if (++inARow == 1) {
                    firstInARow = key;
                } else {
                    if (inARow == 2) add(firstInARow);
                    add(key);
                }
            }
        };
        take(points);
        take(brackets);
    }
}

constexpr std::string_view kMenuKeys = "123456789ABCDabcd";
constexpr std::string_view kYesNo = "JNjn+-";
constexpr std::array<char32_t, 12> kDanish = {U'æ', U'ø', U'å', U'Æ', U'Ø',      U'Å',
                                              U'é', U'ü', U'€', U'½', U'\u00A0', U'\U0001F600'};
constexpr std::array<std::string_view, 8> kNames = {"Anna", "Bo",    "Carl", "Søren",
                                                    "Åse",  "Dorte", "E",    "Mads Ærø"};

}  // namespace

PlayerPlatform::PlayerPlatform(std::uint64_t seed, int players, bool mayQuit)
    : dice_(seed), players_(players), mayQuit_(mayQuit) {
    // A day somewhere in four decades, at any time of day, so some games pass midnight.
    startDate_ = Date{1985 + static_cast<int>(dice_.below(40)), 1 + static_cast<int>(dice_.below(12)),
                      1 + static_cast<int>(dice_.below(28))};
    clock_.set(static_cast<std::int64_t>(dice_.below(86400)) * kMicros);
}

void PlayerPlatform::present(const Display& display) {
    screen_ = &display.text;
    graphics_ = display.graphicsMode;
}

void PlayerPlatform::giveUp(std::string_view why) {
    stuck_ = std::string(why);
    throw ProgramEnd{ProgramEnd::Reason::DeviceGone};
}

void PlayerPlatform::tooManyKeys() {
    giveUp("the game has not ended after " + std::to_string(keyLimit_) + " keys");
}

std::optional<Key> PlayerPlatform::pollKey() {
    // No key is a constant copied whole, for the same reason as a key (see KeyBuffer).
    static constexpr std::optional<Key> kNoKey;
    if (!buffer_.empty()) return handOver();
    if (--busyLeft_ < 0) [[unlikely]]
        giveUp("the game polls for keys without ever waiting");
    return kNoKey;
}

std::optional<Key> PlayerPlatform::handOver() {
    busyLeft_ = kBusyLimit;
    const std::optional<Key> key = buffer_.take();
    ++keys_;
    if (callCheck_ != nullptr) callCheck_(check_);
    if (keyLimit_ > 0 && keys_ > keyLimit_) [[unlikely]]
        tooManyKeys();
    return key;
}

void PlayerPlatform::waitForKeyOrTick() {
    busyLeft_ = kBusyLimit;
    if (!buffer_.empty()) return;
    clock_.toNextTick();
    if (idleTicks_ > 0) {
        --idleTicks_;
        return;
    }
    decide();
}

std::int64_t PlayerPlatform::ticksSinceMidnight() {
    if (--busyLeft_ < 0) [[unlikely]]
        giveUp("the game reads the clock without ever waiting");
    return clock_.ticksSinceMidnight();
}

Date PlayerPlatform::today() {
    using namespace std::chrono;
    const auto start = sys_days{year{startDate_.year} / startDate_.month / startDate_.day};
    const auto date = year_month_day{start + days{clock_.micros() / (86400 * kMicros)}};
    return Date{static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                static_cast<int>(static_cast<unsigned>(date.day()))};
}

void PlayerPlatform::tone(double, double ticks) {
    if (!(ticks > 0.0)) return;
    // A run of tones mostly sounds each for the same while: its move of the clock is made once,
    // and the clock moved on by it as by a pause.
    if (ticks != toneTicks_) {
        toneTicks_ = ticks;
        tone_ = VirtualClock::Step(micros(ticks / kTicksPerSecond));
    }
    clock_.advance(tone_);
}

void PlayerPlatform::pause(double seconds) {
    // The game pauses for the same while again and again (the horse race at every step), so that
    // path carries nothing of the making of another step. The last pause is never zero or less,
    // but for the start's zero, whose step moves nothing.
    if (seconds != pauseSeconds_) [[unlikely]]
        return pauseAnew(seconds);
    clock_.advance(pause_);
}

void PlayerPlatform::pauseAnew(double seconds) {
    if (!(seconds > 0.0)) return;
    pauseSeconds_ = seconds;
    pause_ = VirtualClock::Step(micros(seconds));
    clock_.advance(pause_);
}

PlayerPlatform::Ask PlayerPlatform::classify() {
    if (screen_ == nullptr) return Ask::Unknown;
    const Screen& s = *screen_;
    // A screen that has not changed asks the same as before; the cursor moves without a write.
    const Looked looked{s.version(), s.cursorRow(), s.cursorVisible(), graphics_};
    if (looked == classifiedAt_) return classified_;
    classifiedAt_ = looked;
    classified_ = classifyNow(s);
    return classified_;
}

PlayerPlatform::Ask PlayerPlatform::classifyNow(const Screen& s) {
    const int row = s.cursorRow();
    if (s.cursorVisible()) {
        if (!rowsHold(s, row, row, "Hvad hedder")) return Ask::Input;
        const ScreenRow here(s, row);
        nameNumber_ = here.has("rste") ? 1 : here.has("anden") ? 2 : 3;
        return Ask::Name;
    }
    // The question is on the cursor's row or the one above.
    if (rowsHold(s, row - 1, row, "J/N")) return Ask::YesNo;
    if (rowsHold(s, row - 1, row, "Enter")) return Ask::EnterSpace;
    if (!graphics_ && s.cell(19, 7).code == 'Z' && s.cell(19, 8).code == '.') return Ask::MainMenu;
    menuKeys(s, menuKeys_);
    if (!menuKeys_.empty()) return Ask::SubMenu;
    // Away from the cursor, a "Tryk Enter" at the foot of the screen is still a hint.
    enterShown_ = rowsHold(s, 22, 23, "Enter");
    return Ask::Unknown;
}

void PlayerPlatform::decide() {
    while (!typing_.empty()) {
        const Key key = typing_.take();
        // The rest of an answer can land on the main menu; only the player's own choice quits.
        if ((key == U'Z' || key == U'z') && classify() == Ask::MainMenu) continue;
        return press(key);
    }
    if (dice_.oneIn(300)) {
        // The player looks away for a while; the game keeps polling.
        idleTicks_ = 1 + static_cast<int>(dice_.below(60));
        return;
    }
    if (dice_.oneIn(500)) {
        // Keys typed ahead, before the game asks for them.
        const auto n = 2 + dice_.below(kTypedAhead - 1);
        for (std::uint64_t i = 0; i < n; ++i) press(noise(true));
        return;
    }
    const Ask ask = classify();
    // Only an answer typed right after the last one can be the same question asked again.
    // The questions of one page come one after another; anything else starts another page.
    if (ask != Ask::Input) {
        questionRow_ = 0;
        askedAgain_ = 0;
        pageRow_ = 0;
    }
    const bool careless = dice_.oneIn(20);
    auto pick = [&](std::string_view keys) {
        press(static_cast<unsigned char>(keys[dice_.below(keys.size())]));
    };
    switch (ask) {
        case Ask::Name:
            typeName();
            return decide();
        case Ask::YesNo:
            if (careless) break;
            return pick(kYesNo);
        case Ask::EnterSpace:
            if (careless) break;
            return press(dice_.oneIn(2) ? kEnter : kSpace);
        case Ask::MainMenu:
            if (mayQuit_ && dice_.oneIn(kQuitOneIn)) return press(dice_.oneIn(2) ? U'Z' : U'z');
            if (careless) return press(noise(true));
            return press(mainMenuKey(*screen_));
        case Ask::SubMenu: {
            if (careless) break;
            const Key key = static_cast<unsigned char>(menuKeys_[dice_.below(menuKeys_.size())]);
            // The game takes a letter in either case.
            return press(key >= U'a' && key <= U'z' && dice_.oneIn(2) ? key - 32 : key);
        }
        case Ask::Input:
            // Careless at an answer: a stray key lands in front of what is typed.
            if (dice_.oneIn(30)) break;
            typeAnswer();
            return decide();
        case Ask::Unknown: {
            // A screen it cannot make out: mostly one key, as most questions take one.
            const auto roll = dice_.below(100);
            if (roll < 15) {
                typeAnswer();
                return decide();
            }
            if (roll < (enterShown_ ? 65u : 40u)) return press(dice_.oneIn(2) ? kEnter : kSpace);
            if (roll < (enterShown_ ? 80u : 70u)) {
                if (const auto key = keyFromScreen()) return press(*key);
            }
            break;
        }
    }
    press(noise(false));
}

Key PlayerPlatform::mainMenuKey(const Screen& s) {
    auto pick = [&] {
        return static_cast<Key>(static_cast<unsigned char>(kMenuKeys[dice_.below(kMenuKeys.size())]));
    };
    const Key key = pick();
    // A place the menu does not list now (item n stands at row 4 + n, column 7) is mostly passed
    // over, as a reader would; now and then it is pressed all the same.
    const bool listed = key < U'1' || key > U'9' || s.cell(4 + static_cast<int>(key - U'0'), 7).code == key;
    return listed || dice_.oneIn(4) ? key : pick();
}

void PlayerPlatform::typeName() {
    std::u32string& text = typing_.keys;
    typing_.clear();
    if (nameNumber_ > players_) {
        // No more players: the empty name ends the list.
    } else if (dice_.oneIn(12)) {
        for (int i = 0; i < 20 + static_cast<int>(dice_.below(6)); ++i) text += U'x';  // too long
    } else {
        text = decodeUtf8(kNames[dice_.below(kNames.size())]);
    }
    text += kEnter;
}

void PlayerPlatform::typeAnswer() {
    // The same question again, where the last answer was typed: the game refused it.
    const int row = screen_ == nullptr ? 0 : screen_->cursorRow();
    const int column = screen_ == nullptr ? 0 : screen_->cursorColumn();
    askedAgain_ = row != 0 && row == questionRow_ && column == questionColumn_ ? askedAgain_ + 1 : 0;
    questionRow_ = row;
    questionColumn_ = column;
    if (askedAgain_ == 0) readForQuestion_ = false;
    std::u32string& text = typing_.keys;
    typing_.clear();
    // A player asked again reads the screen harder.
    const std::uint64_t readPercent = askedAgain_ == 0 ? 70 : askedAgain_ == 1 ? 85 : 95;
    if (dice_.below(100) >= readPercent || !typeFromScreen(text)) inventAnswer(text);
    text += kEnter;
}

void PlayerPlatform::inventAnswer(std::u32string& text) {
    auto digits = [&](int n) {
        for (int i = 0; i < n; ++i) text += static_cast<char32_t>(U'0' + dice_.below(10));
    };
    const auto kind = dice_.below(100);
    if (kind < 33) {
        digits(1 + static_cast<int>(dice_.below(3)));  // a small amount, mostly in range
    } else if (kind < 53) {
        digits(4 + static_cast<int>(dice_.below(4)));
    } else if (kind < 61) {
        text += U'-';
        digits(1 + static_cast<int>(dice_.below(6)));
    } else if (kind < 67) {
        digits(static_cast<int>(dice_.below(3)));
        text += dice_.oneIn(3) ? U',' : U'.';  // a comma is no decimal point
        digits(1 + static_cast<int>(dice_.below(2)));
    } else if (kind < 72) {
        constexpr std::array<std::u32string_view, 6> kHuge = {U"1E+30",  U"99999999999", U"1E39",
                                                              U"-1E+38", U"3.4E+38",     U"1e-50"};
        const std::u32string_view huge = kHuge[dice_.below(kHuge.size())];
        text.append(huge.begin(), huge.end());
    } else if (kind < 81) {
        // Enter alone.
    } else if (kind < 91) {
        const auto n = 1 + dice_.below(8);
        for (std::uint64_t i = 0; i < n; ++i)
            text += dice_.oneIn(5) ? kDanish[dice_.below(6)] : static_cast<char32_t>(U'a' + dice_.below(26));
    } else if (kind < 92) {
        digits(70 + static_cast<int>(dice_.below(20)));  // longer than the row
    } else {
        digits(2);
        text += kBackspace;
        digits(1);
    }
}

const ScreenReading& PlayerPlatform::reading() {
    const Screen& s = *screen_;
    // Asked again, the player remembers what it read for the question.
    if (askedAgain_ > 0 && readForQuestion_) return reading_;
    readForQuestion_ = true;
    if (s.version() == readVersion_ && graphics_ == readGraphics_) return reading_;
    readVersion_ = s.version();
    const int row = s.cursorRow();
    // It reads what stands above the question and the question's own line. A further question
    // lower down a page it has read: only the lines since the last one, or around this one.
    // A question higher up, or another screen mode, is another page.
    if (pageRow_ > 0 && row >= pageRow_ && graphics_ == readGraphics_) {
        reading_.reread(s, std::max(1, std::min(pageRow_ + 1, row - 4)), row);
    } else {
        reading_.read(s, row);
    }
    pageRow_ = row;
    readGraphics_ = graphics_;
    return reading_;
}

bool PlayerPlatform::typeFromScreen(std::u32string& text) {
    if (screen_ == nullptr) return false;
    const ScreenReading& r = reading();
    // Where it looks first, in percent: the choices the screen offers, the heads of its lists, its
    // numbers, any word; asked again, it goes for the choices more.
    constexpr std::array<ScreenReading::Kind, 4> kKinds = {ScreenReading::kOption, ScreenReading::kListHead,
                                                           ScreenReading::kNumber, ScreenReading::kAnyWord};
    constexpr std::array<std::array<std::uint64_t, 4>, 2> kLooks = {{{30, 25, 25, 20}, {60, 15, 15, 10}}};
    const auto& looks = kLooks[askedAgain_ == 0 ? 0 : 1];
    std::uint64_t roll = dice_.below(100);
    std::size_t first = 0;
    while (roll >= looks[first]) roll -= looks[first++];
    // Numbers and words mostly near the question, as a person reads the lines just above it; the
    // choices and lists wherever they stand.
    const int cursor = screen_->cursorRow();
    const bool near = dice_.oneIn(2);
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        const ScreenReading::Kind kind = kKinds[(first + i) % kKinds.size()];
        const bool anywhere = !near || kind == ScreenReading::kOption || kind == ScreenReading::kListHead;
        const int from = anywhere ? 1 : std::max(1, cursor - 4);
        const int to = anywhere ? kRows : cursor;
        const std::size_t n = r.count(kind, from, to);
        if (n == 0) continue;
        // Asked again, the first choice offered is often the safe one ("100 500 ...").
        const bool safest = kind == ScreenReading::kOption && askedAgain_ >= 1 && dice_.oneIn(2);
        r.append(kind, from, to, safest ? 0 : dice_.below(n), text);
        // A part of an amount the screen shows, as for a sum to deposit or to borrow.
        if (kind == ScreenReading::kNumber && dice_.oneIn(3)) partOf(text);
        return true;
    }
    return false;
}

void PlayerPlatform::partOf(std::u32string& text) {
    // Whole amounts of up to nine digits only; a decimal or a negative number stays as it is.
    if (text.size() < 2 || text.size() > 9) return;
    std::uint64_t amount = 0;
    for (const char32_t c : text) {
        if (c < U'0' || c > U'9') return;
        amount = 10 * amount + (c - U'0');
    }
    amount /= 2 + dice_.below(9);
    text.clear();
    do {
        text.insert(text.begin(), static_cast<char32_t>(U'0' + amount % 10));
        amount /= 10;
    } while (amount > 0);
}

std::optional<Key> PlayerPlatform::keyFromScreen() {
    if (screen_ == nullptr) return std::nullopt;
    const ScreenReading& r = reading();
    const int cursor = screen_->cursorRow();
    const int from = dice_.oneIn(2) ? std::max(1, cursor - 4) : 1;
    const auto kind = dice_.oneIn(2) ? ScreenReading::kNumber : ScreenReading::kAnyWord;
    const std::size_t n = r.count(kind, from, kRows);
    if (n == 0) return std::nullopt;
    std::u32string word;
    r.append(kind, from, kRows, dice_.below(n), word);
    return word[0];
}

Key PlayerPlatform::noise(bool noQuit) {
    const auto kind = dice_.below(100);
    if (kind < 60) {
        for (;;) {
            const Key key = static_cast<Key>(32 + dice_.below(95));
            // A stray Z at the main menu would end most games long before the year does.
            if (!noQuit || (key != U'Z' && key != U'z')) return key;
        }
    }
    if (kind < 70) return kEnter;
    if (kind < 75) return kBackspace;
    if (kind < 78) return kEscape;
    if (kind < 86) return kDanish[dice_.below(kDanish.size())];
    if (kind < 90) return static_cast<Key>(1 + dice_.below(31));
    if (kind < 92) return 127;
    return static_cast<Key>(U'0' + dice_.below(10));
}

}  // namespace tovalind::autoplay
