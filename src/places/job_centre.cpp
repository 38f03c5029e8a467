#include "places/job_centre.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "ui/format.h"
#include "ui/frames.h"
#include "ui/keys.h"

namespace tovalind {
namespace {

constexpr int kAttempts = 200;

struct Vacancy {
    int job;
    float salary;
};

ScreenCodes jobName(float job) {
    return kJobCodes[static_cast<std::size_t>(job)];
}

// The better the player is paid already, the better the jobs on offer.
float salaryCeiling(float salary) {
    if (salary <= 0.0f) return 14000.0f;
    if (salary < 14000.0f) return 17000.0f;
    if (salary < 17000.0f) return 21000.0f;
    return 99999.0f;
}

// Only the jobs that need no training are open in January.
bool openInJanuary(int job) {
    return job == 1 || job == 3 || job == 4 || job == 12;
}

// The seconds of the time of day, as the clock shows them.
float secondsOf(float timer) {
    // A whole number of seconds in a day leaves the same remainder in integers as fmod, and
    // cutting off the fraction of a time never negative is INT.
    if (timer >= 0.0f && timer < 16777216.0f)
        return static_cast<float>(static_cast<std::int32_t>(timer) % 60);
    return std::fmod(std::floor(timer), 60.0f);
}

// The attempts read the clock 200 times a visit, and it seldom moves between two of them: its
// seconds are worked out again only when it did.
class ClockSeconds {
public:
    explicit ClockSeconds(Machine& m) : m_(m) {}
    float read() {
        const float timer = m_.timer();
        if (timer != timer_) {
            timer_ = timer;
            seconds_ = secondsOf(timer);
        }
        return seconds_;
    }

private:
    Machine& m_;
    float timer_ = std::numeric_limits<float>::quiet_NaN();
    float seconds_ = 0.0f;
};

// While the clock shows the same second, an attempt depends on the job drawn before it alone, and
// a visit goes round the same few jobs until the clock moves on. A refused attempt is kept by the
// job it started from and taken again from there without its reseed and draws: however the
// attempts end, the generator is reseeded or drawn from anew after them.
class RefusedAttempts {
public:
    // Forgets them all when the seconds are others than before.
    void at(float seconds) {
        const auto bits = std::bit_cast<std::uint32_t>(seconds);
        if (bits == secondsBits_ && known_) return;
        secondsBits_ = bits;
        known_ = true;
        next_.fill(0);
    }
    // The job the refused attempt from `from` drew, or 0 when none is kept (0 is no job).
    int after(int from) const { return next_[static_cast<std::size_t>(from)]; }
    void keep(int from, int job) {
        if (from != 0) next_[static_cast<std::size_t>(from)] = static_cast<std::uint8_t>(job);
    }

private:
    std::uint32_t secondsBits_ = 0;
    bool known_ = false;
    std::array<std::uint8_t, kJobs.size()> next_{};
};

// The last job drawn as a job's number, or 0 when it is none (a new game's, say).
int jobNumber(float lastDrawn) {
    const bool whole = lastDrawn >= 1.0f && lastDrawn < static_cast<float>(kJobs.size()) &&
                       lastDrawn == static_cast<float>(static_cast<int>(lastDrawn));
    return whole ? static_cast<int>(lastDrawn) : 0;
}

std::optional<Vacancy> drawVacancy(Game& g) {
    GameState& s = g.s;
    const int p = g.player();
    const float ceiling = salaryCeiling(s.monthlySalary[p]);
    ClockSeconds clock(g.m);
    RefusedAttempts refused;
    int last = jobNumber(s.lastDrawnJob);
    bool blanked = false;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        const float seconds = clock.read();
        refused.at(seconds);
        if (const int job = refused.after(last)) {
            last = job;
            s.lastDrawnJob = static_cast<float>(job);
            continue;
        }
        // Seeded from the last job drawn, so a visit within one second can go round in a circle.
        g.m.random().reseed(s.lastDrawnJob * seconds);
        const int job = static_cast<int>(g.draw(20.0f)) + 1;
        const int from = last;
        last = job;
        s.lastDrawnJob = static_cast<float>(job);
        if (s.jobTaken[job] == 1.0f || (s.month == 1.0f && !openInJanuary(job))) {
            refused.keep(from, job);
            continue;
        }
        // Nothing else writes the row while the attempts run, so blanking it again changes nothing.
        if (!blanked) printAt(g.m, 8, 3, blankCodes(70));
        blanked = true;
        float salary = g.draw(2500.0f) + kJobs[job].baseSalary;
        salary -= g.draw(2500.0f);
        salary += 40.0f * s.month + static_cast<float>(p);
        salary += g.draw(10.0f);
        if (salary > ceiling || salary < s.monthlySalary[p]) {
            refused.keep(from, job);
            continue;
        }
        return Vacancy{job, salary};
    }
    // The attempt that finds the count used up has already reseeded.
    g.m.random().reseed(s.lastDrawnJob * clock.read());
    return std::nullopt;
}

// The title and the greeting up to the player's name, which follows at the cursor.
void headingTexts(Screen& s) {
    printAt(s, 3, 23, "D a g e n s    j o b - t i l b u d"_codes);
    printAtSameLine(s, 5, 3, "Velkommen i arbejdsformidlingen "_codes);
}

void hire(GameState& s, int p, const Vacancy& v) {
    // The job left behind stays marked: nobody is offered it again unless its holder is fired.
    s.jobTaken[v.job] = 1.0f;
    s.job[p] = static_cast<float>(v.job);
    s.monthlySalary[p] = v.salary;
}

void guessYourPlace(Game& g, const Vacancy& v) {
    GameState& s = g.s;
    const int p = g.player();
    const float count = applicantCount(s, p, v.salary);
    printAt(g.m, 10, 3, "For at få jobbet skal du gætte din placering blandt"_codes, plainChars(count),
            "ansøgerne."_codes);
    g.m.reseedFromClock();
    const float place = g.draw(count) + 1.0f;
    printAtSameLine(g.m, 12, 3, "Og du gætter på at du er nummer "_codes);
    float mode = count;
    readChoiceKey(g.m, mode, s.answer);
    const float guess = static_cast<float>(s.answer[0] - '0');
    printAt(g.m, 12, 35, plainChars(guess));
    if (guess == place) {
        printAt(g.m, 14, 3, "Hurra. Du gættede rigtigt og fik jobbet"_codes);
        printAt(g.m, 15, 3, "Du er nu "_codes, jobName(static_cast<float>(v.job)));
        hire(s, p, v);
        return;
    }
    printAt(g.m, 14, 3, "Desværre. Det rigtige var "_codes, plainChars(place));
    printAt(g.m, 15, 3, "Bedre held næste gang"_codes);
    printAt(g.m, 16, 3, "Der er trukket 50 kr. på din bankkonto til dækning af porto m.v"_codes);
    s.bankBalance[p] -= 50.0f;
}

}  // namespace

float applicantCount(GameState& s, int p, float salary) {
    float count = std::floor(salary / 4000.0f);
    if (count < 2.0f) count = 2.0f;
    if (s.goodWordFlag == "JA") count = 2.0f;
    s.goodWordFlag = "NEJ";
    if (s.housingType[p] == 5.0f && count > 3.0f) count = 3.0f;
    return count;
}

void visitJobCentre(Game& g) {
    GameState& s = g.s;
    const int p = g.player();
    drawScreenFrame(g.m);
    static const Stamp heading(headingTexts);
    heading.drawOn(g.m.screen());
    g.m.screen().printLine(s.playerName[p]);
    if (s.monthlySalary[p] > 0.0f) {
        printAt(g.m, 6, 3, "Du er nu "_codes, jobName(s.job[p]), " med en månedsløn på kr."_codes,
                plainChars(s.monthlySalary[p]));
    } else {
        printAt(g.m, 6, 3, "Du er nu "_codes, jobName(s.job[p]));
    }

    const std::optional<Vacancy> vacancy = drawVacancy(g);
    if (!vacancy) {
        printAt(g.m, 8, 3, "Det lader til, at der ikke er nogle ledige job i øjeblikket."_codes);
        printAt(g.m, 9, 3, "Du må prøve igen senere ..."_codes);
        return;
    }
    printAt(g.m, 8, 3, "Der er en ledig stilling som "_codes, jobName(static_cast<float>(vacancy->job)));
    printAt(g.m, 9, 3, "med en månedsløn på kr."_codes, plainChars(vacancy->salary));
    g.m.pause(1.0);
    printAt(g.m, 10, 3, "Vil du søge jobbet, svar J/N"_codes);
    float mode = 0.0f;
    readChoiceKey(g.m, mode, s.answer);

    const float luck = g.rnd();
    if (s.answer == "J" && luck < 0.15f && vacancy->salary < 12000.0f) {
        printAt(g.m, 10, 3, "Tillykke. Du er hermed antaget som "_codes,
                jobName(static_cast<float>(vacancy->job)));
        hire(s, p, *vacancy);
        return;
    }
    if (s.answer == "J") {
        guessYourPlace(g, *vacancy);
        return;
    }
    printAt(g.m, 18, 3, "OK. Så er din tur slut"_codes);
    printAt(g.m, 19, 3, "Der er trukket 100 kr. på din bankkonto til dækning af porto m.v."_codes);
    s.bankBalance[p] -= 100.0f;
}

}  // namespace tovalind
