#include "autoplay/player.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/cp865.h"
#include "ui/program_end.h"

namespace tovalind::autoplay {
namespace {

constexpr std::int64_t kMicros = 1'000'000;
// A game that polls this often without ever waiting, or reads the clock this often, has hung.
constexpr std::int64_t kBusyLimit = 5'000'000;
// How rarely the player asks to quit at the main menu: most games should see the year's end.
constexpr std::uint64_t kQuitOneIn = 12000;

std::int64_t tickOf(std::int64_t micros) {
    return micros * 182 / (10 * kMicros);
}

// The first microsecond of a tick: 182 ticks in 10 seconds.
std::int64_t tickStart(std::int64_t tick) {
    return (tick * 10 * kMicros + 181) / 182;
}

std::int64_t micros(double seconds) {
    return static_cast<std::int64_t>(std::llround(seconds * kMicros));
}

// Whether the row holds the text, in the screen's own codes (the text is plain ASCII).
bool rowHas(const Screen& screen, int row, std::string_view text) {
    if (row < 1 || row > kRows) return false;
    const int last = kColumns - static_cast<int>(text.size()) + 1;
    for (int column = 1; column <= last; ++column) {
        bool match = true;
        for (std::size_t i = 0; i < text.size() && match; ++i)
            match = screen.cell(row, column + static_cast<int>(i)).code == static_cast<std::uint8_t>(text[i]);
        if (match) return true;
    }
    return false;
}

bool isDigitCode(std::uint8_t code) {
    return code >= '0' && code <= '9';
}

bool isWordCode(std::uint8_t code) {
    return isDigitCode(code) || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
}

// The digits of a menu on the screen: a digit alone, then ". " (so "12.5 " is no menu item).
std::string menuDigits(const Screen& screen) {
    std::string digits;
    for (int row = 2; row <= 22; ++row) {
        for (int column = 2; column <= kColumns - 2; ++column) {
            const std::uint8_t code = screen.cell(row, column).code;
            if (!isDigitCode(code) || isWordCode(screen.cell(row, column - 1).code)) continue;
            if (screen.cell(row, column + 1).code != '.' || screen.cell(row, column + 2).code != ' ')
                continue;
            if (digits.find(static_cast<char>(code)) == std::string::npos) digits += static_cast<char>(code);
        }
    }
    return digits;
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
    micros_ = static_cast<std::int64_t>(dice_.below(86400)) * kMicros;
}

void PlayerPlatform::present(const Display& display) {
    screen_ = &display.text;
    graphics_ = display.graphicsMode;
}

void PlayerPlatform::giveUp(const std::string& why) {
    stuck_ = why;
    throw ProgramEnd{ProgramEnd::Reason::DeviceGone};
}

std::optional<Key> PlayerPlatform::pollKey() {
    if (buffer_.empty()) {
        if (++emptyPolls_ > kBusyLimit) giveUp("the game polls for keys without ever waiting");
        return std::nullopt;
    }
    emptyPolls_ = 0;
    const Key key = buffer_.front();
    buffer_.pop_front();
    ++keys_;
    if (onKey_) onKey_();
    if (keyLimit_ > 0 && keys_ > keyLimit_)
        giveUp("the game has not ended after " + std::to_string(keyLimit_) + " keys");
    return key;
}

void PlayerPlatform::waitForKeyOrTick() {
    emptyPolls_ = 0;
    if (!buffer_.empty()) return;
    micros_ = tickStart(tickOf(micros_) + 1);
    if (idleTicks_ > 0) {
        --idleTicks_;
        return;
    }
    decide();
}

std::int64_t PlayerPlatform::ticksSinceMidnight() {
    if (++emptyPolls_ > kBusyLimit) giveUp("the game reads the clock without ever waiting");
    return tickOf(micros_) % kTicksPerDay;
}

Date PlayerPlatform::today() {
    using namespace std::chrono;
    const auto start = sys_days{year{startDate_.year} / startDate_.month / startDate_.day};
    const auto date = year_month_day{start + days{micros_ / (86400 * kMicros)}};
    return Date{static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                static_cast<int>(static_cast<unsigned>(date.day()))};
}

void PlayerPlatform::tone(double, double ticks) {
    if (ticks > 0.0) micros_ += micros(ticks / kTicksPerSecond);
}

void PlayerPlatform::pause(double seconds) {
    if (seconds > 0.0) micros_ += micros(seconds);
}

PlayerPlatform::Ask PlayerPlatform::classify() {
    if (screen_ == nullptr) return Ask::Unknown;
    const Screen& s = *screen_;
    // A screen that has not changed asks the same as before.
    if (s.version() == classifiedVersion_ && graphics_ == classifiedGraphics_) return classified_;
    classifiedVersion_ = s.version();
    classifiedGraphics_ = graphics_;
    classified_ = classifyNow(s);
    return classified_;
}

PlayerPlatform::Ask PlayerPlatform::classifyNow(const Screen& s) {
    const int row = s.cursorRow();
    if (s.cursorVisible()) {
        if (!rowHas(s, row, "Hvad hedder")) return Ask::Input;
        nameNumber_ = rowHas(s, row, "rste") ? 1 : rowHas(s, row, "anden") ? 2 : 3;
        return Ask::Name;
    }
    if (rowHas(s, row, "J/N") || rowHas(s, row - 1, "J/N")) return Ask::YesNo;
    if (rowHas(s, row, "Enter") || rowHas(s, row - 1, "Enter")) return Ask::EnterSpace;
    if (!graphics_ && s.cell(19, 7).code == 'Z' && s.cell(19, 8).code == '.') return Ask::MainMenu;
    menuDigits_ = menuDigits(s);
    return menuDigits_.empty() ? Ask::Unknown : Ask::SubMenu;
}

void PlayerPlatform::decide() {
    while (!typing_.empty()) {
        const Key key = typing_.front();
        typing_.pop_front();
        // The rest of an answer can land on the main menu; only the player's own choice quits.
        if ((key == U'Z' || key == U'z') && classify() == Ask::MainMenu) continue;
        buffer_.push_back(key);
        return;
    }
    if (dice_.oneIn(300)) {
        // The player looks away for a while; the game keeps polling.
        idleTicks_ = 1 + static_cast<int>(dice_.below(60));
        return;
    }
    if (dice_.oneIn(500)) {
        // Keys typed ahead, before the game asks for them.
        const auto n = 2 + dice_.below(24);
        for (std::uint64_t i = 0; i < n; ++i) buffer_.push_back(noise(true));
        return;
    }
    const Ask ask = classify();
    const bool careless = dice_.oneIn(10);
    auto pick = [&](std::string_view keys) {
        buffer_.push_back(static_cast<unsigned char>(keys[dice_.below(keys.size())]));
    };
    switch (ask) {
        case Ask::Name:
            typeAnswer(true);
            return decide();
        case Ask::YesNo:
            if (careless) break;
            return pick(kYesNo);
        case Ask::EnterSpace:
            if (careless) break;
            return buffer_.push_back(dice_.oneIn(2) ? kEnter : kSpace);
        case Ask::MainMenu:
            if (mayQuit_ && dice_.oneIn(kQuitOneIn)) return buffer_.push_back(dice_.oneIn(2) ? U'Z' : U'z');
            if (careless) return buffer_.push_back(noise(true));
            return pick(kMenuKeys);
        case Ask::SubMenu:
            if (careless) break;
            return pick(menuDigits_);
        case Ask::Input:
            if (careless) break;
            typeAnswer(false);
            return decide();
        case Ask::Unknown:
            if (dice_.oneIn(2)) {
                typeAnswer(false);
                return decide();
            }
            break;
    }
    buffer_.push_back(noise(false));
}

void PlayerPlatform::typeAnswer(bool name) {
    std::u32string text;
    auto digits = [&](int n) {
        for (int i = 0; i < n; ++i) text += static_cast<char32_t>(U'0' + dice_.below(10));
    };
    if (name) {
        if (nameNumber_ > players_) {
            // No more players: the empty name ends the list.
        } else if (dice_.oneIn(12)) {
            for (int i = 0; i < 20 + static_cast<int>(dice_.below(6)); ++i) text += U'x';  // too long
        } else {
            text = decodeUtf8(kNames[dice_.below(kNames.size())]);
        }
    } else if (dice_.oneIn(3) && typeFromScreen(text)) {
        // Something the screen offers: an amount, a bet's name, a horse.
    } else {
        const auto kind = dice_.below(100);
        if (kind < 30) {
            digits(1 + static_cast<int>(dice_.below(3)));  // a small amount, mostly in range
        } else if (kind < 50) {
            digits(4 + static_cast<int>(dice_.below(4)));
        } else if (kind < 58) {
            text += U'-';
            digits(1 + static_cast<int>(dice_.below(6)));
        } else if (kind < 63) {
            digits(static_cast<int>(dice_.below(3)));
            text += dice_.oneIn(3) ? U',' : U'.';  // a comma is no decimal point
            digits(1 + static_cast<int>(dice_.below(2)));
        } else if (kind < 68) {
            constexpr std::array<std::u32string_view, 6> kHuge = {U"1E+30",  U"99999999999", U"1E39",
                                                                  U"-1E+38", U"3.4E+38",     U"1e-50"};
            const std::u32string_view huge = kHuge[dice_.below(kHuge.size())];
            text.append(huge.begin(), huge.end());
        } else if (kind < 78) {
            // Enter alone.
        } else if (kind < 88) {
            const auto n = 1 + dice_.below(8);
            for (std::uint64_t i = 0; i < n; ++i)
                text +=
                    dice_.oneIn(5) ? kDanish[dice_.below(6)] : static_cast<char32_t>(U'a' + dice_.below(26));
        } else if (kind < 93) {
            digits(70 + static_cast<int>(dice_.below(20)));  // longer than the row
        } else {
            digits(2);
            text += kBackspace;
            digits(1);
        }
    }
    typing_.insert(typing_.end(), text.begin(), text.end());
    typing_.push_back(kEnter);
}

bool PlayerPlatform::typeFromScreen(std::u32string& text) {
    if (screen_ == nullptr) return false;
    // The words of the screen: runs of ASCII letters and digits.
    std::vector<std::pair<int, int>> words;  // row and first column; the word runs to its end
    const Screen& s = *screen_;
    // Mostly what stands near the question, as a person reads the lines just above it.
    const bool near = dice_.oneIn(2);
    const int from = near ? std::max(1, s.cursorRow() - 4) : 1;
    const int to = near ? s.cursorRow() : kRows;
    for (int row = from; row <= to; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            if (!isWordCode(s.cell(row, column).code)) continue;
            if (column == 1 || !isWordCode(s.cell(row, column - 1).code)) words.emplace_back(row, column);
        }
    }
    if (words.empty()) return false;
    const auto [row, first] = words[dice_.below(words.size())];
    for (int column = first; column <= kColumns && isWordCode(s.cell(row, column).code); ++column)
        text += static_cast<char32_t>(s.cell(row, column).code);
    return true;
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
