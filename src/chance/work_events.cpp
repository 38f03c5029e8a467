// The events of the player's work: a prize or the sack, a rise or a good word, a cut, the job's own.
#include <cmath>
#include <string>

#include "chance/events.h"
#include "places/job_centre.h"
#include "shell/bookkeeping.h"
#include "ui/format.h"
#include "ui/frames.h"
#include "ui/input_line.h"
#include "ui/keys.h"

namespace tovalind {
namespace {

int jobOf(const GameState& s) {
    return static_cast<int>(s.job[s.current()]);
}

// Zero and kUnemployed both count as no job, which keeps jobOf usable as an index into kJobs and
// jobTaken wherever this is true.
bool holdsAJob(const GameState& s) {
    const int job = jobOf(s);
    return job >= 1 && job < kUnemployed;
}

// The job goes back to the job centre, and the player with it.
void fire(GameState& s) {
    const int p = s.current();
    // The place is freed while s.job still names it; after the next line the old number is gone.
    if (holdsAJob(s)) s.jobTaken[static_cast<std::size_t>(jobOf(s))] = 0.0f;
    s.job[p] = static_cast<float>(kUnemployed);
    s.monthlySalary[p] = 0.0f;
}

// The severance comes only in the last months of the year, when a new job is hard to find.
constexpr float kSeveranceAfterMonth = 8.0f;

}  // namespace

// Holding a job decides between gaining and losing: without one the player gets a gram of gold,
// with one the job goes, sometimes with half a month's pay.
void goldOrDismissal(Game& g, EventCall&) {
    GameState& s = g.s;
    const int p = s.current();
    if (!holdsAJob(s)) {
        say(g, 4, "T i l l y k k e "_codes);
        say(g, 6, "Du har netop vundet et gram guld i en udenlandsk konkurrence."_codes);
        say(g, 7, "Guldet opbevares i din box."_codes);
        s.goldGrams[p] += 1.0f;
        return;
    }
    say(g, 4, "Du er ikke til at arbejde sammen med, siger dine kolleger. Der"_codes);
    say(g, 5,
        "er derfor ingen anden udvej end at fyre dig som " +
            std::string(kJobs[static_cast<std::size_t>(jobOf(s))].name));
    g.m.pause(1.0);
    // Drawn before the month is looked at, so the draw is used up in every month.
    const bool severance = g.rnd() > 0.6f;
    // Month 8 itself does not count; the first month that can pay is 9.
    if (severance && s.month > kSeveranceAfterMonth) {
        say(g, 7, "Men fortvivl ikke helt. Du får en måneds ekstra-løn (-50% skat)."_codes);
        // Half the salary, 7500 for 15001, must be paid before fire sets the salary to zero.
        s.bankBalance[p] += std::floor(s.monthlySalary[p] / 2.0f);
    } else {
        say(g, 7, "Og det er uden løn ..."_codes);
    }
    fire(s);
}

// With a job, the salary rises and playChanceEvent finishes the turn. Without one, the job centre
// visit takes over, and this method does the finishing itself.
void payRiseOrGoodWord(Game& g, EventCall& call) {
    GameState& s = g.s;
    const int p = s.current();
    if (holdsAJob(s)) {
        say(g, 4, "Du har været en god medarbejder. Derfor får du et special-tillæg"_codes);
        say(g, 5, "på 5% oven i din løn"_codes);
        const float rise = std::floor(5.0f * s.monthlySalary[p] / 100.0f);
        say(g, 6, "Tillægget udgør kr. "_codes, plainChars(rise));
        s.monthlySalary[p] += rise;
        say(g, 8, "Din løn er nu på kr."_codes, plainChars(s.monthlySalary[p]));
        return;
    }
    say(g, 4, "Da du er arbejdsløs tilbydes du ekstra-ordinært at søge dagens"_codes);
    say(g, 5, "stilling. Der vil blive lagt et godt ord ind for dig."_codes);
    say(g, 7, "Og der er kun 2 ansøgere, hvis du er hurtig "_codes);
    say(g, 9, "Tryk ENTER/SPACE"_codes);
    // Set ahead of the visit so that it already stands when visitJobCentre runs.
    s.goodWordFlag = "JA";
    waitEnterSpace(g.m);
    // The visit goes on as from the main menu's job centre key.
    visitJobCentre(g);
    recomputeBudget(g);
    waitEnterSpace(g.m);
    // The budget and the key wait are done above; this flag stops playChanceEvent from doing them
    // a second time.
    call.leftFlow = true;
}

void payCut(Game& g, EventCall&) {
    GameState& s = g.s;
    const int p = s.current();
    if (s.monthlySalary[p] <= 0.0f) {
        // Without a salary there is nothing to cut. Clearing the flag before anything is printed
        // lets playChanceEvent show the windfall letter in this event's place.
        s.eventHandled = 0.0f;
        return;
    }
    // Rounds down: 10001 becomes 9500.95 and then 9500, and the message shows the stored amount.
    s.monthlySalary[p] = std::floor(0.95f * s.monthlySalary[p]);
    say(g, 4, "Nu ligger landet sådan, at det går meget dårligt i dit firma"_codes);
    say(g, 5, "for tiden. Derfor må du gå lidt ned i løn."_codes);
    say(g, 7, "Din løn er herefter kr. "_codes, plainChars(s.monthlySalary[p]));
}

namespace {

void unemployedAdvice(Game& g) {
    say(g, 4, "Er du ikke træt af at være arbejdsløs. "_codes);
    say(g, 6, "For at kunne klare sig i dette spil, er det en fordel i det"_codes);
    say(g, 7, "mindste at have et job. Det burde du se at få dig"_codes);
    g.m.pause(1.0);
    say(g, 9, "... Bare et godt råd ..."_codes);
}

void influenza(Game& g) {
    GameState& s = g.s;
    const int p = s.current();
    say(g, 4, "Du har uheldigvis fået influenza. "_codes);
    say(g, 5, "Så efter du har været til lægen og på apoteket går du hjem "_codes);
    say(g, 6, "i seng, hvor du ligger i 2 omgange."_codes);
    say(g, 8, "På apoteket kostede det 120 kr."_codes);
    // The 120 kr. leave the cash whatever is there, so 100 becomes -20.
    s.cash[p] -= 120.0f;
    s.skipTurns[p] = 2.0f;
}

void accidentAtWork(Game& g) {
    GameState& s = g.s;
    const int p = s.current();
    say(g, 4, "I forbindelse med dit job er du faldet og har slået din"_codes);
    if (g.rnd() > 0.5f) {
        say(g, 5, "højre arm. Du må derfor blive hjemme 3 omgange."_codes);
        s.skipTurns[p] = 3.0f;
    } else {
        say(g, 5, "byld. Du må derfor blive hjemme et par dage."_codes);
        s.skipTurns[p] = 2.0f;
    }
}

// The salary chooses the direction: 25000 falls to 15000 and would climb back to 25000 next time.
// Exactly 20000 still counts as low and rises.
void footballerForm(Game& g) {
    GameState& s = g.s;
    const int p = s.current();
    if (s.monthlySalary[p] > 20000.0f) {
        say(g, 4, "Din træner siger at du spiller meget dårlig for tiden. Derfor"_codes);
        say(g, 5, "må du gå kr. 10.000 ned i løn om måneden."_codes);
        s.monthlySalary[p] -= 10000.0f;
    } else {
        say(g, 4, "Din træner siger at du spiller strålende for tiden. Derfor"_codes);
        say(g, 5, "får du kr. 10.000 ekstra i løn om måneden."_codes);
        s.monthlySalary[p] += 10000.0f;
    }
    say(g, 7, "Din løn er nu kr. "_codes, plainChars(s.monthlySalary[p]));
}

constexpr float kLowestSalaryDemand = -1.0e9f;

// The answer has three ends: too much above the salary is refused and changes nothing, a fair rise
// is given, and a figure below the salary is given too.
void programmerDemand(Game& g) {
    GameState& s = g.s;
    const int p = s.current();
    say(g, 4, "Du klarer dig ganske godt som programmør, og du er netop nu"_codes);
    say(g, 5, "til samtale med din chef. Han spørger:"_codes);
    // Any demand goes, but one so far below nothing that the yearly rises would run it past the
    // largest number is asked again.
    float demand = 0.0f;
    for (;;) {
        printAtSameLine(g.m, 6, 3, "Hvor meget vil du have i månedsløn fremover ?"_codes);
        demand = inputNumber(g.m, ""_codes);
        if (demand >= kLowestSalaryDemand) break;
        // Blanks out the old question and answer from column 3 before it is asked again on the
        // same row.
        printAtSameLine(g.m, 6, 3, std::string(77, ' '));
    }
    // The margin is drawn only after the answer: with a salary of 15000 and a draw of 200, 17200
    // is granted and 17201 refused.
    if (demand - s.monthlySalary[p] > 2000.0f + g.draw(500.0f)) {
        say(g, 8, "Du er sgu grov. Så meget vil jeg ikke give dig. Du får ikke"_codes);
        say(g, 9, "en krone. Farvel !!!"_codes);
        return;
    }
    say(g, 8, "Det er da helt i orden, så det får du"_codes);
    // Compared while the old salary still stands; after the assignment below it could never be
    // true.
    if (demand < s.monthlySalary[p]) say(g, 9, "dit fjols - du går jo ned i løn !!"_codes);
    say(g, 10, "Din løn er nu kr. "_codes, plainChars(demand));
    s.monthlySalary[p] = demand;
}

void itChiefFired(Game& g) {
    say(g, 4, "Som EDB-chef har man et stort ansvar - du kunne ikke klare"_codes);
    say(g, 5, "dit. Så efter utallige fiaskoer fyres du uden løn"_codes);
    fire(g.s);
}

constexpr int kParkingAttendant = 3;

void policemanDemoted(Game& g) {
    GameState& s = g.s;
    const int p = s.current();
    say(g, 4, "I din tjenste har du såret 4 forbrydere noget så for-"_codes);
    say(g, 5, "færdeligt - du bliver derfor degraderet til parkerings-vagt"_codes);
    s.monthlySalary[p] = std::floor(s.monthlySalary[p] / 1.5f);
    say(g, 7, "Din løn er nu kr."_codes, plainChars(s.monthlySalary[p]));
    // Job 13 is the one jobEvent sends here, so this frees the player's own old place.
    s.jobTaken[13] = 0.0f;
    s.job[p] = static_cast<float>(kParkingAttendant);
    // Marked taken whoever else may hold it already.
    s.jobTaken[kParkingAttendant] = 1.0f;
}

}  // namespace

// The job number chooses the scene. A number with no case prints nothing, yet the event still
// counts as handled, so no letter follows.
void jobEvent(Game& g, EventCall&) {
    switch (jobOf(g.s)) {
        case kUnemployed:
            unemployedAdvice(g);
            break;
        case 1:
        case 2:
        case 3:
        case 9:
        case 17:
        case 19:
            influenza(g);
            break;
        case 4:
        case 5:
        case 6:
        case 10:
        case 12:
        case 14:
        case 15:
        case 16:
        case 18:
        case 20:
            accidentAtWork(g);
            break;
        case 7:
            footballerForm(g);
            break;
        case 8:
            programmerDemand(g);
            break;
        case 11:
            itChiefFired(g);
            break;
        case 13:
            policemanDemoted(g);
            break;
        default:
            break;
    }
}

}  // namespace tovalind
