/*
 * Plays visits to the job centre in scripted headless games and checks the screen against the
 * state they leave behind. A typical test sets up a player, a month and the taken jobs, runs
 * visitJobCentre, and reads the offer back from fixed rows of the screen. What is drawn depends on
 * the clock and on lastDrawnJob, so several tests sweep many start times and count how often a
 * branch came up; a sweep that hardly reached it fails. One test works out the whole chain of
 * attempts by itself and compares the generator's final state.
 */
#include "places/job_centre.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "places/clock_starts.h"
#include "ui/random.h"

namespace tovalind {
namespace {

using testing::HeadlessGame;
using testing::numberAt;
using testing::shows;
using testing::startAt;

TEST(JobCentre, ApplicantCounts) {
    struct Case {
        float salary;
        const char* goodWord;
        float housingType;
        float applicants;
    };
    // The first two rows differ only in the good word, which brings 8 applicants down to 2; the
    // first and third differ only in the housing type, 8 against 3. For type 5 a salary of 11000
    // gives 2 and 12000 gives 3, so the count steps up between them.
    const Case cases[] = {
        {35000, "", 1, 8}, {35000, "JA", 1, 2}, {35000, "", 5, 3}, {35000, "NEJ", 5, 3},
        {7999, "", 1, 2},  {11000, "", 5, 2},   {12000, "", 5, 3}, {16000, "NEJ", 1, 4},
    };
    for (const Case& c : cases) {
        GameState s;
        s.goodWordFlag = c.goodWord;
        s.housingType[2] = c.housingType;
        EXPECT_EQ(applicantCount(s, 2, c.salary), c.applicants) << c.salary << " " << c.goodWord;
        // Counting uses the word up: the flag reads NEJ afterwards even where it went in as JA.
        EXPECT_EQ(s.goodWordFlag, "NEJ");
    }
}

TEST(JobCentre, StatusLine) {
    HeadlessGame idle;
    idle.newGame(1);
    // With every job taken no offer can follow, so the visit needs no answers from a script.
    idle.state().jobTaken.fill(1);
    idle.run(visitJobCentre);
    EXPECT_EQ(idle.at(5, 3, 36), "Velkommen i arbejdsformidlingen Anna");
    // The text is 19 columns wide, the ø counting as one, so 11 blanks fill the 30 that are read;
    // no salary follows for a player without a job.
    EXPECT_EQ(idle.at(6, 3, 30), "Du er nu Arbejdsløs" + std::string(11, ' '));

    HeadlessGame working;
    working.newGame(1);
    working.state().jobTaken.fill(1);
    working.state().job[1] = 3;
    working.state().monthlySalary[1] = 11500;
    working.run(visitJobCentre);
    EXPECT_EQ(working.at(6, 3, 55), "Du er nu Parkeringsvagt med en månedsløn på kr. 11500  ");
}

struct Offer {
    int job;
    float salary;
};

// Reads the offer back off the screen and finds the job's number by its name. Without an offer on
// row 8 the result is empty and nothing fails; a name that is not in the table is empty too, but
// adds a failure, so callers may take an empty result as no vacancy.
std::optional<Offer> shownOffer(const HeadlessGame& t) {
    if (!shows(t, 8, "Der er en ledig stilling som ")) return std::nullopt;
    std::string name = t.at(8, 32, 20);
    while (name.back() == ' ') name.pop_back();
    for (int j = 1; j <= 20; ++j) {
        if (kJobs[j].name == name) return Offer{j, numberAt(t, 9, 26, 8)};
    }
    ADD_FAILURE() << "no such job: " << name;
    return std::nullopt;
}

// Whatever the clock draws: a free job, in January only the four, a salary drawn around the
// job's own, no more than the ceiling and no less than what the player earns.
TEST(JobCentre, OffersKeepToTheRules) {
    struct Case {
        float month, job, salary, ceiling;
    };
    const Case cases[] = {
        {1, kUnemployed, 0, 14000}, {6, kUnemployed, 0, 14000}, {6, 3, 13000, 17000},
        {6, 2, 15000, 21000},       {9, 8, 18000, 99999},
    };
    for (const Case& c : cases) {
        int offers = 0;
        // startAt counts in tenths of a second, so the 80 starts lie 0.7 seconds apart and spread
        // over 55.3 seconds, nearly the whole range of seconds the seed can take.
        for (int start = 0; start < 80; ++start) {
            HeadlessGame t(startAt(start * 7) + "type n\n");
            t.newGame(1);
            GameState& s = t.state();
            s.month = c.month;
            s.job[1] = c.job;
            s.monthlySalary[1] = c.salary;
            s.jobTaken[16] = 1;
            // Taking job 1 leaves three of January's four, 3, 4 and 12, which is why the January
            // check names only those.
            s.jobTaken[1] = 1;
            // Without this the centre could offer players the job they already hold.
            if (c.job != kUnemployed) s.jobTaken[static_cast<int>(c.job)] = 1;
            t.run(visitJobCentre);
            const std::optional<Offer> offer = shownOffer(t);
            if (!offer) {
                EXPECT_TRUE(shows(t, 8, "Det lader til, at der ikke er nogle ledige job i øjeblikket."));
                EXPECT_EQ(s.bankBalance[1], 0.0f);
                continue;
            }
            ++offers;
            // The bottom of the range: the job's own salary, no upward draw, the full downward
            // draw of 2499, 40 for each month and 1 for player 1. In June that is 2258 below the
            // job's own. The upper limit adds both draws of up to 2499 and a last one of up to 9,
            // which gives 2749 above it.
            const float lowest = kJobs[offer->job].baseSalary - 2499 + 40 * c.month + 1;
            EXPECT_EQ(s.jobTaken[offer->job], 0.0f) << offer->job;
            if (c.month == 1) {
                EXPECT_TRUE(offer->job == 3 || offer->job == 4 || offer->job == 12) << offer->job;
            }
            EXPECT_LE(offer->salary, c.ceiling);
            EXPECT_GE(offer->salary, c.salary);
            EXPECT_GE(offer->salary, lowest);
            EXPECT_LE(offer->salary, lowest + 4998 + 9);
            EXPECT_EQ(s.lastDrawnJob, static_cast<float>(offer->job));
            EXPECT_TRUE(shows(t, 19, "Der er trukket 100 kr. på din bankkonto til dækning af porto m.v."));
            // Answering n to an offer costs 100 kr., while a visit without any offer is free.
            EXPECT_EQ(s.bankBalance[1], -100.0f);
            EXPECT_EQ(s.job[1], c.job);
        }
        EXPECT_GT(offers, 5) << "month " << c.month << " salary " << c.salary;
    }
}

TEST(JobCentre, NoVacancyWhenEveryOpenJobIsTaken) {
    for (float month : {1.0f, 6.0f}) {
        HeadlessGame t(startAt(33) + "type j\n");
        t.newGame(1);
        GameState& s = t.state();
        s.month = month;
        // In January only four jobs are open, so taking those is enough; in other months all of
        // them must go.
        if (month == 1) {
            for (int j : {1, 3, 4, 12}) s.jobTaken[j] = 1;
        } else {
            s.jobTaken.fill(1);
        }
        t.run(visitJobCentre);
        EXPECT_TRUE(shows(t, 9, "Du må prøve igen senere ...")) << month;
        EXPECT_EQ(s.bankBalance[1], 0.0f);
        EXPECT_EQ(s.job[1], static_cast<float>(kUnemployed));
        // The 201st attempt reseeds before it gives up, and draws nothing.
        Random last;
        // The seed is the last job drawn times the whole second within the minute: job 7 at 75.4
        // seconds past midnight gives 7 * 15 = 105. Reading the timer after the run works only
        // while it still shows the second of the last attempt.
        last.reseed(s.lastDrawnJob * std::fmod(std::floor(t.machine.timer()), 60.0f));
        EXPECT_EQ(t.machine.random().state(), last.state()) << month;
    }
}

// With the good word there are two applicants; guessing 1 is right half of the time.
TEST(JobCentre, ApplyingWithTheGoodWord) {
    int atOnce = 0, right = 0, wrong = 0;
    for (int start = 0; start < 120; ++start) {
        // 9 is no possible guess among 2 applicants, so a 1 follows it, and the check on row 12
        // makes sure that the 1 is what counted.
        HeadlessGame t(startAt(start * 7) + "type j\ntype 9\ntype 1\n");
        t.newGame(1);
        GameState& s = t.state();
        s.job[1] = 3;
        s.monthlySalary[1] = 10000;
        s.jobTaken[3] = 1;
        s.goodWordFlag = "JA";
        t.run(visitJobCentre);
        const std::optional<Offer> offer = shownOffer(t);
        if (!offer) continue;
        EXPECT_EQ(s.jobTaken[3], 1.0f);  // the job left behind is not set free
        if (shows(t, 10, "Tillykke. Du er hermed antaget som ")) {
            // A job given without a guess pays under 12000 and does not use the good word: the
            // flag stays JA, whereas the guessing branch leaves NEJ.
            ++atOnce;
            EXPECT_LT(offer->salary, 12000.0f);
            EXPECT_EQ(s.goodWordFlag, "JA");
        } else {
            EXPECT_TRUE(shows(t, 10, "blandt 2 ansøgerne.")) << t.row(10);
            EXPECT_EQ(t.at(12, 35, 3), " 1 ");
            EXPECT_EQ(s.goodWordFlag, "NEJ");
            if (shows(t, 14, "Hurra. Du gættede rigtigt og fik jobbet")) {
                ++right;
            } else {
                ++wrong;
                EXPECT_TRUE(shows(t, 14, "Desværre. Det rigtige var  2 "));
                // A wrong guess costs 50 kr. and keeps job 3, so the checks below the branches,
                // which expect the new job and an untouched balance, must be skipped.
                EXPECT_EQ(s.bankBalance[1], -50.0f);
                EXPECT_EQ(s.job[1], 3.0f);
                continue;
            }
        }
        EXPECT_EQ(s.job[1], static_cast<float>(offer->job));
        EXPECT_EQ(s.monthlySalary[1], offer->salary);
        EXPECT_EQ(s.jobTaken[offer->job], 1.0f);
        EXPECT_EQ(s.bankBalance[1], 0.0f);
    }
    EXPECT_GT(atOnce, 0);
    EXPECT_GT(right, 2);
    EXPECT_GT(wrong, 2);
}

// The centre seeds from the whole second and the last job drawn: within one second every visit
// draws alike, and the only difference between two players is their number in the salary.
TEST(JobCentre, OwnReseedAndThePlayersNumber) {
    auto visit = [](const std::string& start, int player) {
        auto t = std::make_unique<HeadlessGame>(start + "type n\n");
        t->newGame(3);
        t->state().currentPlayer = static_cast<float>(player);
        // Fixing the last job makes the first seed depend on the clock alone: 7 * 12 = 84 in
        // second 12.
        t->state().lastDrawnJob = 7;
        t->run(visitJobCentre);
        return t;
    };
    int compared = 0;
    for (int second = 1; second < 60; ++second) {
        const auto early = visit(startAt(second * 10 + 2), 1);
        const auto late = visit(startAt(second * 10 + 8), 1);
        const auto third = visit(startAt(second * 10 + 5), 3);
        const std::optional<Offer> a = shownOffer(*early), b = shownOffer(*late), c = shownOffer(*third);
        // This must stop the test on a mismatch, because b is read below as soon as a has a value.
        ASSERT_EQ(a.has_value(), b.has_value());
        if (!a) continue;
        EXPECT_EQ(a->job, b->job);
        EXPECT_EQ(a->salary, b->salary);
        if (!c) continue;
        ++compared;
        EXPECT_EQ(c->job, a->job);
        // The player's number is added to the salary, so player 3 is offered 3 - 1 = 2 kr. more
        // than player 1.
        EXPECT_EQ(c->salary, a->salary + 2);
    }
    EXPECT_GT(compared, 10);
}

// A clock that moves on while the attempts read it, a tick every few readings, and keeps them.
class RunningClock : public HeadlessPlatform {
public:
    RunningClock(std::string_view script, int readsPerTick)
        : HeadlessPlatform(Script::parse(script)), readsPerTick_(readsPerTick) {}
    std::int64_t ticksSinceMidnight() override {
        // The integer division holds the clock still for a group of readings: with 3 per tick,
        // readings 0 to 2 add nothing and readings 3 to 5 add one tick.
        const std::int64_t ticks = HeadlessPlatform::ticksSinceMidnight() + reads_++ / readsPerTick_;
        readings.push_back(ticks);
        return ticks;
    }
    // Entry i is taken as the clock of attempt i, which holds only if the centre reads the clock
    // once per attempt and not before the first.
    std::vector<std::int64_t> readings;

private:
    int readsPerTick_;
    std::int64_t reads_ = 0;
};

// The attempts one after another as the rules tell them, each reseeding from its own clock
// reading: the job and the generator's state where they end.
struct Attempts {
    float lastDrawn;
    std::uint32_t state;
    bool offered;
};
// Holds for player 1 without a job: the 1 added to the salary is the player's number. The order of
// the draws must match the centre's, since each moves the generator on.
Attempts attemptsByTheRules(const GameState& s, const std::vector<std::int64_t>& readings) {
    const auto seconds = [&](std::size_t i) {
        const auto timer = static_cast<float>(static_cast<double>(readings.at(i)) / kTicksPerSecond);
        return std::fmod(std::floor(timer), 60.0f);
    };
    Random r;
    float last = s.lastDrawnJob;
    for (std::size_t i = 0; i < 200; ++i) {
        r.reseed(last * seconds(i));
        const int job = static_cast<int>(std::floor(20.0f * r.next())) + 1;
        // Stored before the taken check, because a job that is passed over still seeds the next
        // attempt.
        last = static_cast<float>(job);
        if (s.jobTaken[job] == 1.0f) continue;
        float salary = std::floor(2500.0f * r.next()) + kJobs[job].baseSalary;
        salary -= std::floor(2500.0f * r.next());
        salary += 40.0f * s.month + 1.0f;
        salary += std::floor(10.0f * r.next());
        if (salary <= 14000.0f) {  // the ceiling of the unemployed
            r.next();              // the luck of the answer N
            return {last, r.state(), true};
        }
    }
    r.reseed(last * seconds(200));
    return {last, r.state(), false};
}

// The attempts go round the same jobs while the clock shows the same second; when it moves on,
// they draw anew from where they stand.
TEST(JobCentre, AttemptsFollowAMovingClock) {
    int offered = 0, none = 0;
    for (int start = 0; start < 40; ++start) {
        for (int readsPerTick : {1, 3, 7}) {
            RunningClock clock(startAt(start * 13) + "type n\n", readsPerTick);
            Machine machine(clock);
            Game game(machine);
            HeadlessGame setup;
            setup.newGame(1);
            game.s = setup.state();
            game.s.month = 6;
            // The remainder runs from 0 to 20, so the first seed is also tried with 0, which makes
            // it 0 at any second.
            game.s.lastDrawnJob = static_cast<float>(start % 21);
            // Few jobs open, and of them only the poorly paid ones within the ceiling.
            game.s.jobTaken.fill(1);
            for (int j : {2, 9, 14}) game.s.jobTaken[j] = 0;
            // The visit overwrites lastDrawnJob, and the expected attempts must start from the
            // value it had before.
            const GameState before = game.s;
            // The script holds a single answer; when it runs out the front end ends the game by
            // throwing, and game.s can still be compared.
            try {
                visitJobCentre(game);
            } catch (const ProgramEnd&) {
            }
            const Attempts expected = attemptsByTheRules(before, clock.readings);
            EXPECT_EQ(game.s.lastDrawnJob, expected.lastDrawn) << start << " " << readsPerTick;
            EXPECT_EQ(machine.random().state(), expected.state) << start << " " << readsPerTick;
            ++(expected.offered ? offered : none);
        }
    }
    EXPECT_GT(offered, 5);
    EXPECT_GT(none, 5);
}

TEST(JobCentre, FromTheMainMenuTheTurnPasses) {
    HeadlessGame t("type 2\nenter\n");
    t.newGame(2);
    t.state().jobTaken.fill(1);
    t.fromMenu();
    EXPECT_EQ(t.state().currentPlayer, 2.0f);
    bool waited = false;
    // The turn has already passed when the run ends, so the message is looked for in all the
    // screens shown; both rows must stand on the same one.
    for (const Screen& screen : t.platform.presented()) {
        waited |= screen.rowText(23).find("Tryk Enter/Space") != std::string::npos &&
                  screen.rowText(9).find("Du må prøve igen senere ...") != std::string::npos;
    }
    EXPECT_TRUE(waited);
}

}  // namespace
}  // namespace tovalind
