#include "shell/saved_game_format.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "ui/cp865.h"
#include "ui/format.h"

namespace tovalind {
namespace {

// The check sum is kept exactly, modulo a prime below 10^7, so it is a whole number the file's
// seven digits hold exactly. 10 is a primitive root of it: a digit changed at any place of a
// number, or in its exponent, always changes the sum.
constexpr std::uint64_t kModulus = 9999943;
constexpr std::uint64_t kCheckConstant = 2718281;
// Three names of 19 characters of code 255 at most: the check stays below 10^7.
constexpr std::uint32_t kNameMultiple = 317;
constexpr std::size_t kMaxNameLength = 19;
// A blank or minus, nine digits (".00" and seven), a point and "E+nn".
constexpr std::size_t kMaxNumberLength = 15;
constexpr int kMaxDigits = 9;
// The name check stands between the first hundred numbers and the rest.
constexpr std::size_t kNumbersBeforeNameCheck = 100;

constexpr std::uint64_t powMod(std::uint64_t base, unsigned exponent) {
    std::uint64_t result = 1;
    base %= kModulus;
    while (exponent > 0) {
        if (exponent & 1u) result = result * base % kModulus;
        base = base * base % kModulus;
        exponent >>= 1u;
    }
    return result;
}
constexpr std::uint64_t kInverseTen = powMod(10, kModulus - 2);
static_assert(10 * kInverseTen % kModulus == 1);

// A number exactly as its text says: ±digits × 10^exponent.
struct Decimal {
    bool negative = false;
    std::uint64_t digits = 0;
    int exponent = 0;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Only the forms the writer makes: a blank or a minus, digits with at most one point, and an
// exponent "E+nn" or "E-nn".
std::optional<Decimal> readDecimal(std::string_view text) {
    if (text.size() < 2 || text.size() > kMaxNumberLength) return std::nullopt;
    if (text[0] != ' ' && text[0] != '-') return std::nullopt;
    Decimal d;
    d.negative = text[0] == '-';
    std::size_t i = 1;
    int count = 0;
    int decimals = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            if (++count > kMaxDigits) return std::nullopt;
            d.digits = d.digits * 10 + static_cast<std::uint64_t>(c - '0');
            if (point) ++decimals;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (count == 0) return std::nullopt;
    int exponent = 0;
    if (i < text.size()) {
        const std::string_view tail = text.substr(i);
        if (tail.size() != 4 || tail[0] != 'E' || (tail[1] != '+' && tail[1] != '-') || !isDigit(tail[2]) ||
            !isDigit(tail[3])) {
            return std::nullopt;
        }
        exponent = (tail[2] - '0') * 10 + (tail[3] - '0');
        if (tail[1] == '-') exponent = -exponent;
    }
    d.exponent = exponent - decimals;
    return d;
}

std::uint64_t residue(const Decimal& d) {
    const std::uint64_t scale = d.exponent >= 0 ? powMod(10, static_cast<unsigned>(d.exponent))
                                                : powMod(kInverseTen, static_cast<unsigned>(-d.exponent));
    const std::uint64_t r = d.digits % kModulus * scale % kModulus;
    return d.negative ? (kModulus - r) % kModulus : r;
}

class CheckSum {
public:
    void add(const Decimal& d, bool subtract) {
        const std::uint64_t r = residue(d);
        sum_ = (sum_ + (subtract ? kModulus - r : r)) % kModulus;
    }
    std::string text() const { return numberText(static_cast<float>((sum_ + kCheckConstant) % kModulus)); }

private:
    std::uint64_t sum_ = 0;
};

// How a number is written: as it is, with its sign turned, or (the mortgage) with its sign turned
// when the same player's bank balance is a loan. Each is its own undoing and costs no digit.
enum class Form { Keep, Flip, BankSign };
struct Field {
    Form form;
    bool subtract;  // from the check sum
};
constexpr Field kKeepAdd{Form::Keep, false};
constexpr Field kKeepSub{Form::Keep, true};
constexpr Field kFlipAdd{Form::Flip, false};
constexpr Field kFlipSub{Form::Flip, true};
constexpr Field kMortgage{Form::BankSign, false};

float transform(Form form, float value, float bank) {
    switch (form) {
        case Form::Keep:
            return value;
        case Form::Flip:
            return -value;
        case Form::BankSign:
            return bank < 0.0f ? -value : value;
    }
    return value;
}

struct NumberLine {
    float* value;
    Field field;
    const float* bank = nullptr;  // the balance a BankSign line goes by, as read
};

// The two numbers of each player record that the game never uses.
using Reserved = std::array<float, 2 * (kMaxPlayers + 1)>;

void addPlayerRecord(std::vector<NumberLine>& lines, GameState& s, Reserved& reserved, int p) {
    const auto add = [&](float& value, Field field) { lines.push_back({&value, field}); };
    add(s.job[p], kKeepAdd);
    add(s.housingType[p], kFlipSub);
    add(s.homeTown[p], kKeepSub);
    add(s.cash[p], kFlipAdd);
    add(s.bankBalance[p], kFlipSub);
    add(s.propertyValue[p], kKeepAdd);
    lines.push_back({&s.mortgage[p], kMortgage, &s.bankBalance[p]});
    add(s.rent[p], kKeepSub);
    add(s.monthlySalary[p], kFlipAdd);
    add(s.taxAllowance[p], kKeepAdd);
    add(reserved[2 * p], kFlipSub);
    add(reserved[2 * p + 1], kKeepAdd);
    add(s.monthlyExpenses[p], kFlipSub);
    add(s.skipTurns[p], kKeepAdd);
    add(s.amphetamineGrams[p], kFlipSub);
    add(s.amphetamineCost[p], kKeepAdd);
    add(s.pistolCount[p], kFlipAdd);
    add(s.pistolCost[p], kKeepSub);
    add(s.insurancePremium[p], kFlipAdd);
    add(s.burglaryCount[p], kKeepSub);
    add(s.auctionBid[static_cast<std::size_t>(p)], kFlipSub);
    add(s.purchaseDay[p], kKeepAdd);
    add(s.downPayment[p], kFlipAdd);
    add(s.goldCost[p], kKeepSub);
    add(s.goldGrams[p], kFlipSub);
    add(s.financeLoanSum[p], kKeepAdd);
    add(s.financeDebt[p], kFlipSub);
    add(s.financeInstalment[p], kKeepAdd);
    add(s.financeDueMonth[p], kFlipAdd);
    add(s.reminderLevel[p], kKeepSub);
}

// Every stored number in the order of the file, lines 4 to 206 without the name check.
std::vector<NumberLine> numberLines(GameState& s, Reserved& reserved) {
    std::vector<NumberLine> lines;
    lines.reserve(202);
    const auto add = [&](float& value, Field field) { lines.push_back({&value, field}); };
    add(s.playerCount, kFlipAdd);
    add(s.currentPlayer, kKeepSub);
    add(s.month, kFlipSub);
    add(s.day, kKeepAdd);
    add(s.actionCount, kFlipAdd);
    add(s.phase, kKeepSub);
    add(s.groupAuctionState, kFlipAdd);
    for (int p = kMaxPlayers; p >= 1; --p) addPlayerRecord(lines, s, reserved, p);
    add(s.auctionBid[4], kFlipAdd);
    add(s.burglaryBaseMonth, kKeepSub);
    add(s.goldPrice, kFlipAdd);
    for (int k = 1; k <= kCompanies; ++k) {
        add(s.sharePrice[k], kFlipAdd);
        add(s.referencePrice[k], kKeepSub);
        add(s.startPrice[k], kFlipSub);
    }
    for (int p = 1; p <= kMaxPlayers; ++p) {
        for (int k = 1; k <= kCompanies; ++k) {
            add(s.shareHolding[p][k], k % 2 == 1 ? kFlipAdd : kKeepAdd);
            add(s.shareCost[p][k], k % 2 == 1 ? kKeepSub : kFlipSub);
        }
    }
    for (int p = 1; p <= kMaxPlayers; ++p) {
        for (int i = 1; i <= kItems; ++i) add(s.itemValue[p][i], i % 2 == 1 ? kFlipAdd : kKeepSub);
    }
    return lines;
}

// The characters a name can be typed with.
std::optional<std::uint8_t> nameCode(char32_t ch) {
    if (ch < 0x20 || ch == 0x7F) return std::nullopt;
    return unicodeToCp865(ch);
}

// A name as the file holds it, with its character codes added to `codes`; none when it is not a
// name the game could have taken.
std::optional<std::string> readName(std::string_view line, std::uint32_t& codes) {
    if (line.size() > 4 * kMaxNameLength) return std::nullopt;
    const std::u32string name = decodeUtf8(line);
    if (name.size() > kMaxNameLength) return std::nullopt;
    for (char32_t ch : name) {
        const auto code = nameCode(ch);
        if (!code) return std::nullopt;
        codes += *code;
    }
    return encodeUtf8(name);
}

// What the reader will take: a character it would refuse becomes "?".
std::string storableName(const std::string& name) {
    std::u32string kept = decodeUtf8(name);
    if (kept.size() > kMaxNameLength) kept.resize(kMaxNameLength);
    for (char32_t& ch : kept) {
        if (!nameCode(ch)) ch = U'?';
    }
    return encodeUtf8(kept);
}

std::string nameCheckText(std::uint32_t codes) {
    return numberText(static_cast<float>(codes * kNameMultiple));
}

// The game cannot hold these, but a save must never be lost to them.
float finite(float value) {
    if (std::isnan(value)) return 0.0f;
    if (std::isinf(value)) return std::copysign(std::numeric_limits<float>::max(), value);
    return value;
}

bool splitLines(std::string_view text, std::array<std::string_view, kSavedGameLines>& lines) {
    std::size_t at = 0;
    for (std::string_view& line : lines) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) return false;
        line = text.substr(at, end - at);
        // A file whose line ends lost their CR on the way still loads.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        at = end + 1;
    }
    return at == text.size();
}

bool whole(float value, float low, float high) {
    return value >= low && value <= high && std::floor(value) == value;
}

// The values the game counts with or looks tables up by must be ones it can reach.
bool playable(const GameState& s) {
    if (!whole(s.playerCount, 1.0f, 3.0f) || !whole(s.currentPlayer, 1.0f, s.playerCount)) return false;
    if (!whole(s.month, 1.0f, 12.0f) || !whole(s.phase, 0.0f, 16.0f)) return false;
    if (!whole(s.groupAuctionState, 0.0f, 3.0f)) return false;
    for (int p = 1; p <= kMaxPlayers; ++p) {
        if (!whole(s.job[p], 0.0f, static_cast<float>(kUnemployed))) return false;
        if (!whole(s.housingType[p], 0.0f, static_cast<float>(kHousingTypes.size() - 1))) return false;
        if (!whole(s.homeTown[p], 0.0f, static_cast<float>(kTowns.size() - 1))) return false;
        if (s.playerName[p].empty() != (p > s.players())) return false;
    }
    return true;
}

}  // namespace

std::string encodeSavedGame(const GameState& state) {
    GameState s = state;
    Reserved reserved{};
    std::string out;
    const auto line = [&out](std::string_view text) {
        out += text;
        out += "\r\n";
    };
    std::uint32_t codes = 0;
    for (int p = 1; p <= kMaxPlayers; ++p) {
        const std::string name = storableName(s.playerName[p]);
        readName(name, codes);
        line(name);
    }
    CheckSum sum;
    const std::vector<NumberLine> numbers = numberLines(s, reserved);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i == kNumbersBeforeNameCheck) line(nameCheckText(codes));
        const NumberLine& n = numbers[i];
        const float bank = n.bank ? *n.bank : 0.0f;
        const std::string text = numberText(transform(n.field.form, finite(*n.value), bank));
        // The sum, and the mortgage's sign, go by the numbers as written, as the reader sees them.
        sum.add(readDecimal(text).value(), n.field.subtract);
        *n.value = transform(n.field.form, parseNumber(text).value(), bank);
        line(text);
    }
    line(sum.text());
    return out;
}

bool decodeSavedGame(std::string_view text, GameState& s) {
    if (text.size() > kMaxSavedGameBytes) return false;
    std::array<std::string_view, kSavedGameLines> lines;
    if (!splitLines(text, lines)) return false;
    std::uint32_t codes = 0;
    for (int p = 1; p <= kMaxPlayers; ++p) {
        auto name = readName(lines[static_cast<std::size_t>(p - 1)], codes);
        if (!name) return false;
        s.playerName[p] = std::move(*name);
    }
    Reserved reserved{};
    const std::vector<NumberLine> numbers = numberLines(s, reserved);
    CheckSum sum;
    std::size_t at = 3;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i == kNumbersBeforeNameCheck && lines[at++] != nameCheckText(codes)) return false;
        const NumberLine& n = numbers[i];
        const std::string_view number = lines[at++];
        const auto exact = readDecimal(number);
        const auto value = parseNumber(number);
        if (!exact || !value) return false;
        sum.add(*exact, n.field.subtract);
        *n.value = transform(n.field.form, *value, n.bank ? *n.bank : 0.0f);
    }
    if (lines[at] != sum.text()) return false;
    return playable(s);
}

}  // namespace tovalind
