#include "games/horse_race.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "ui/draw_commands.h"
#include "ui/format.h"
#include "ui/frames.h"
#include "ui/input_line.h"
#include "ui/pixel_draw.h"

namespace tovalind {
namespace {

constexpr int kRunners = 5;
constexpr int kFinish = 300;
constexpr int kStart = 27;
constexpr float kMaxStake = 3000.0f;
constexpr int kMaxBets = 3;
// The old loop ran as fast as the machine let it; a race now takes about a quarter of a minute.
constexpr double kStepSeconds = 0.0125;

constexpr const char* kHorseOutline =
    "BM12,12u2r1u1r1u3l1u1r6u1r1u1r1u1r1d1r3d1l2d1l1d1l1d2r1d4l1u3l6d1l1d1l1d1l1u2";

struct Race {
    std::array<std::string, kRunners + 1> name;
    RaceOdds odds{};
    std::array<float, kRunners + 1> bets{};
    std::array<int, kRunners + 1> x{};
    // The greatest x, how many runners stand there and, when one alone does, which: the leader
    // mark asks every fifth step for the runner strictly ahead of all others, and a step moves one
    // runner a pixel, so it is followed move by move instead of looked for among all five.
    int topX = 0;
    int atTop = 0;
    int topRunner = 0;
    int leader = 1;
    bool leaderMarked = false;
    // The two horses: those made once on a blank screen, where every race starts, or those
    // drawn for this race on one that was not, kept beside them.
    const std::array<ReadyPicture, 2>* pictures = nullptr;
    std::array<ReadyPicture, 2> drawnPictures;
    // Each runner's horse as it moves along its lane.
    std::array<RightMoves, kRunners + 1> lanes;
};

int laneY(int runner) {
    return 15 + 15 * runner;
}

const ReadyPicture& pictureOf(const Race& race, int runner) {
    return (*race.pictures)[runner % 2 != 0 ? 0 : 1];
}

// The runner strictly ahead of all others, or 0 on a tie for the lead.
int soleLeader(const Race& race) {
    return race.atTop == 1 ? race.topRunner : 0;
}

bool finished(const Race& race) {
    return race.topX >= kFinish;
}

// Inline asked for: the step loop moves a runner at every step, and left to itself the compiler
// called it.
inline void move(Race& race, int runner) {
    const int x = ++race.x[static_cast<std::size_t>(runner)];
    if (x >= race.topX) {
        // The runner kept is asked for only while it stands there alone.
        race.atTop = x > race.topX ? 1 : race.atTop + 1;
        race.topX = x;
        race.topRunner = runner;
    }
    // Nothing else draws in the lanes while the horses run.
    race.lanes[static_cast<std::size_t>(runner)].put(x);
}

// Five names from the table, in rising order of their place in it, after three swaps.
void pickRunners(Game& g, Race& race) {
    std::array<int, kRunners + 1> at{};
    at[1] = 1 + static_cast<int>(g.draw(3.0f));
    at[2] = at[1] + 1 + static_cast<int>(g.draw(5.0f));
    at[3] = at[2] + 1 + static_cast<int>(g.draw(2.0f));
    at[4] = at[3] + 1 + static_cast<int>(g.draw(4.0f));
    at[5] = at[4] + 1 + static_cast<int>(g.draw(6.0f));
    auto& names = g.s.horseName;
    for (int entry : {1, 7, 9}) {
        std::swap(names[static_cast<std::size_t>(entry)], names[1 + static_cast<std::size_t>(g.draw(20.0f))]);
    }
    for (int i = 1; i <= kRunners; ++i) race.name[i] = names[static_cast<std::size_t>(at[i])];
}

// The horse is drawn at the top left, within the rectangle it is captured from.
constexpr int kHorseLeft = 11;
constexpr int kHorseTop = 0;

ReadyPicture drawHorse(FrameBuffer& fb, int fill) {
    Pen pen;
    drawCommands(fb, pen, std::string(kHorseOutline) + "bu4 br4 p" + std::to_string(fill) + ",3", 3);
    return ReadyPicture(capturePicture(fb, kHorseLeft, kHorseTop, 25, 12));
}

// Every race draws its two horses, one over the other, on a screen just cleared: drawn there once,
// they come out the same each time.
const std::array<ReadyPicture, 2>& horsesOnBlank() {
    static const std::array<ReadyPicture, 2> pictures = [] {
        FrameBuffer fb;
        ReadyPicture first = drawHorse(fb, 1);
        return std::array<ReadyPicture, 2>{std::move(first), drawHorse(fb, 2)};
    }();
    return pictures;
}

void drawHorses(Game& g, Race& race) {
    FrameBuffer& fb = g.m.pixels();
    if (!fb.blank()) {
        ReadyPicture first = drawHorse(fb, 1);
        race.drawnPictures = {std::move(first), drawHorse(fb, 2)};
        race.pictures = &race.drawnPictures;
        return;
    }
    race.pictures = &horsesOnBlank();
    // The drawing leaves the second horse where both were drawn.
    putPicture(fb, kHorseLeft, kHorseTop, (*race.pictures)[1]);
}

void drawTrack(Game& g, Race& race) {
    printAt(g.m, 1, 1, "    "_codes);
    printAt(g.m, 2, 1, "Indsats maximalt kr. 3000 og kun 3 gange"_codes);
    race.topX = kStart;
    race.atTop = kRunners;
    for (int i = 1; i <= kRunners; ++i) {
        race.x[i] = kStart;
        putPicture(g.m.pixels(), kStart, laneY(i), pictureOf(race, i));
        race.lanes[i] = RightMoves(g.m.pixels(), pictureOf(race, i), laneY(i));
    }
    for (int i = 1; i <= kRunners; ++i) printAt(g.m, 3 + 2 * i, 1, plainNumber(static_cast<float>(i)));
    FrameBuffer& fb = g.m.pixels();
    drawLine(fb, 0, 20, 315, 20, 3);
    drawLine(fb, 20, 20, 20, 115, 3);
    drawLine(fb, 315, 20, 315, 115, 3);
    drawLine(fb, 0, 115, 315, 115, 3);
    drawLine(fb, 0, 20, 0, 115, 3);
}

// The favourites: while a coin says so and fewer than two runners stand at 3 or less, one of
// runners 1, 3 and 5 is made a favourite.
void makeFavourites(Game& g, RaceOdds& odds) {
    for (;;) {
        if (g.rnd() <= 0.5f) return;
        int low = 0;
        for (int i = 1; i <= kRunners; ++i) low += odds[i] <= 3.0f ? 1 : 0;
        if (low >= 2) return;
        if (odds[1] > 2.5f) {
            odds[1] = 2.0f;
        } else if (odds[3] > 2.5f) {
            odds[3] = 1.7f;
        } else if (odds[5] > 2.5f) {
            odds[5] = 1.8f;
        } else {
            return;
        }
    }
}

void setOdds(Game& g, Race& race) {
    g.m.reseedFromClock();
    for (int i = 1; i <= kRunners; ++i) race.odds[i] = 2.0f + g.draw(8.0f);
    lowerOdds(g, race.odds);
    if (g.rnd() > 0.95f) {
        const int k = 1 + static_cast<int>(g.draw(5.0f));
        race.odds[static_cast<std::size_t>(k)] += g.draw(5.0f);
    }
    makeFavourites(g, race.odds);
    for (int i = 1; i <= kRunners; ++i) {
        printAt(g.m, 16 + i, 1, numberText(static_cast<float>(i)) + "." + race.name[i]);
        printAt(g.m, 16 + i, 20, "Odds:" + oddsText(race.odds[i]));
    }
}

// The runner asked for, or 0 when the betting ends.
int askRunner(Game& g) {
    for (;;) {
        printAt(g.m, 23, 13, "   "_codes);
        g.m.screen().locate(23, 1);
        const double typed =
            std::nearbyint(static_cast<double>(inputNumber(g.m, "Hvilken hest "_codes, {false})));
        if (typed == 0.0) return 0;
        if (typed >= 1.0 && typed <= kRunners) return static_cast<int>(typed);
    }
}

// The stake, or 0 when the betting ends.
float askStake(Game& g, float cash) {
    for (;;) {
        printAt(g.m, 23, 25, blankCodes(15));
        g.m.screen().locate(23, 17);
        const float stake = inputNumber(g.m, "Sats kr."_codes, {false});
        if (stake == 0.0f) return 0.0f;
        const char* refusal = nullptr;
        if (stake < 0.0f || stake > kMaxStake) {
            refusal = "Forkert sats";
        } else if (stake > cash) {
            refusal = "Det har du ikke";
        } else {
            return stake;
        }
        printAt(g.m, 23, 25, refusal);
        g.m.pause(2.0);
    }
}

// True when at least one stake was placed.
bool takeBets(Game& g, Race& race, float& cash) {
    bool placed = false;
    for (int bet = 0; bet < kMaxBets; ++bet) {
        const int runner = askRunner(g);
        if (runner == 0) break;
        const float stake = askStake(g, cash);
        if (stake == 0.0f) break;
        cash -= stake;
        race.bets[runner] += stake;
        placed = true;
        const float pays = std::floor(race.odds[runner] * race.bets[runner]);
        printAt(g.m, 16 + runner, 32, "Kr" + maskNumber(pays, 6));
    }
    return placed;
}

// The runner strictly ahead of all others in `value`, or 0 on a tie for the top.
template <class Values>
int soleTop(const Values& value) {
    int best = 1;
    bool tie = false;
    for (int i = 2; i <= kRunners; ++i) {
        if (value[i] > value[best]) {
            best = i;
            tie = false;
        } else if (value[i] == value[best]) {
            tie = true;
        }
    }
    return tie ? 0 : best;
}

void markLeader(Machine& m, Race& race) {
    const int previous = race.leader;
    if (const int ahead = soleLeader(race)) race.leader = ahead;
    Screen& screen = m.screen();
    screen.locate(16 + race.leader, 29);
    // Mostly the leader stays, and the mark drawn for it five steps ago would be drawn again
    // the same: nothing else writes beside the odds while the horses run.
    if (race.leader != previous || !race.leaderMarked) screen.putCode(17);
    race.leaderMarked = true;
    screen.lineFeed();
    if (race.leader != previous) printAt(m, 16 + previous, 29, " "_codes);
}

// Once every 30 steps the runner in best form gains a pixel; low odds help, leading does not.
// The generator is left as the move found it: the step after it reseeds from the clock, which
// overwrites the state whenever the clock has moved on since the step before, and when it has not,
// that step's draw and the state after it are the step before's (see StepDraw).
void formMove(Game& g, Race& race) {
    const std::uint32_t found = g.m.random().state();
    g.m.reseedFromClock();
    std::array<float, kRunners + 1> form{};
    for (int i = 1; i <= kRunners; ++i) {
        form[i] = 15.0f * g.rnd() - race.odds[i] - (i == race.leader ? 3.0f : 0.0f);
    }
    g.m.random().setState(found);
    if (const int best = soleTop(form)) move(race, best);
}

// The runner a step moves: it reseeds from the clock and draws once, so the runner and the
// generator's state after it follow from the clock's reading alone. The clock moves on only every
// few steps, and the steps between take both from the one before: the generator still holds that
// state, as nothing else draws between steps but the form move, which puts it back.
class StepDraw {
public:
    int runner(Machine& m) {
        const std::int64_t ticks = m.clockTicks();
        if (ticks != ticks_) [[unlikely]] {
            ticks_ = ticks;
            m.random().reseed(Machine::timerOf(ticks));
            // INT(5 x RND) as the whole part of a number never negative: the rounding down a
            // float needs was much of a step.
            runner_ = 1 + static_cast<int>(5.0f * m.rnd());
        }
        return runner_;
    }

private:
    // No clock reads this.
    std::int64_t ticks_ = std::numeric_limits<std::int64_t>::min();
    int runner_ = 1;
};

void run(Game& g, Race& race) {
    Machine& m = g.m;
    printAt(m, 23, 1, "... og hestene er i gang       "_codes);
    StepDraw draw;
    int step = 0;
    while (!finished(race)) {
        m.pause(kStepSeconds);
        if (step == 30) {
            formMove(g, race);
            step = 0;
        }
        ++step;
        // Every step reseeds, so the steps within one clock tick move the same runner.
        move(race, draw.runner(m));
        if (step % 5 == 0) markLeader(m, race);
    }
}

void payOut(Game& g, Race& race, float& cash) {
    int winner = 0;
    for (int i = 1; i <= kRunners; ++i) {
        if (race.x[i] >= kFinish) winner = i;
    }
    printAt(g.m, 3 + 2 * winner, 15, "Vinder: " + race.name[winner]);
    printAt(g.m, 23, 1, blankCodes(39));
    const float win = std::floor(race.odds[winner] * race.bets[winner]);
    g.m.screen().locate(23, 1);
    if (race.bets[winner] > 0.0f) {
        g.m.screen().printLine("Du vandt kr." + plainNumber(win) + " Tryk Enter");
    } else {
        g.m.screen().printLine("Du vandt ikke noget ...      Tryk Enter"_codes);
    }
    for (int row = 17; row <= 21; ++row) printAt(g.m, row, 29, " "_codes);
    g.m.screen().locate(16 + winner, 29);
    g.m.screen().putCode(17);
    g.m.screen().lineFeed();
    cash += win;
    for (;;) {
        const Key key = g.m.waitKey();
        if (key == kEnter || key == kSpace) return;
    }
}

}  // namespace

void lowerOdds(Game& g, RaceOdds& odds) {
    float sum = 0.0f;
    for (int i = 1; i <= kRunners; ++i) sum += odds[i];
    if (sum <= 20.0f) return;
    for (int i = 1; i <= kRunners; ++i) {
        float& o = odds[i];
        o -= 1.0f;
        if (o < 2.0f) {
            o = 1.0f + g.draw(5.0f) / 10.0f;
            // The old interpreter's AND drew the coin whatever the odds.
            const bool coin = g.rnd() > 0.5f;
            if (o == 1.0f && coin) o = 1.5f;
        }
        if (g.rnd() < 0.5f) o += 0.5f;
    }
}

std::string oddsText(float odds) {
    // Ten times a float is exact as a double, so rounding that to a whole number, halves to even
    // as printf rounds them, gives printf's digits without printf: every race shows five odds.
    const double tenths = std::nearbyint(static_cast<double>(odds) * 10.0);
    if (!(tenths >= 0.0 && tenths < 1e6)) {
        char text[64];
        std::snprintf(text, sizeof text, "%4.1f", static_cast<double>(odds));
        return std::strlen(text) > 4 ? "%" + std::string(text) : std::string(text);
    }
    auto n = static_cast<long>(tenths);
    char text[16];
    char* const end = text + sizeof text;
    char* at = end;
    *--at = static_cast<char>('0' + n % 10);
    *--at = '.';
    do {
        n /= 10;
        *--at = static_cast<char>('0' + n % 10);
    } while (n >= 10);
    while (end - at < 4) *--at = ' ';
    const std::string shown(at, end);
    return shown.size() > 4 ? "%" + shown : shown;
}

void horseRace(Game& g, float& cash) {
    g.m.setGraphicsMode(true);
    g.m.setGraphicsColours(1, 0);
    Race race;
    // The horses go first, while the screen is blank; the title lies beside them.
    drawHorses(g, race);
    printAt(g.m, 1, 9, "Klampenborg Galop-bane"_codes);
    pickRunners(g, race);
    drawTrack(g, race);
    setOdds(g, race);
    if (takeBets(g, race, cash)) {
        run(g, race);
        payOut(g, race, cash);
    }
    printAt(g.m, 23, 1, blankCodes(39));
    g.m.discardKeys(20);
    g.m.setGraphicsMode(false);
    g.m.screen().setColour(10, 0);
}

}  // namespace tovalind
