// The events that ask the player something: a found wallet, offers, a quiz, a gift and a bet.
#include <cmath>
#include <string>

#include "chance/events.h"
#include "ui/format.h"
#include "ui/frames.h"
#include "ui/input_line.h"
#include "ui/keys.h"

namespace tovalind {
namespace {

// These events put a question to the current player and book the outcome in cash, bank account or
// property at once. Single keys are read through askYesNo, which leaves the key in the state's
// answer and takes all but J as a no, or through waitForAOrB; amounts come from inputNumber. The
// wallet is the longest path: foundWallet leads to walletQuestion, which checks the answer and
// hands it to walletVerdict to pay or fine. Events that may not apply clear eventHandled first and
// set it once they go ahead, so a return before that leaves the turn to something else.
bool askYesNo(Game& g) {
    float mode = 0.0f;
    readChoiceKey(g.m, mode, g.s.answer);
    return g.s.answer == "J";
}

// Other keys are passed over and small letters count as capitals, so the caller need only test for
// one of the two.
Key waitForAOrB(Game& g) {
    for (;;) {
        const Key key = upperKey(g.m.waitKey());
        if (key == U'A' || key == U'B') return key;
    }
}

// The wallet's sum questions: right within 500 either way of the true amount.
bool guessedWithin500(Game& g, float truth) {
    g.m.screen().locate(16, 40);
    const float guess = inputNumber(g.m, "Beløb kr."_codes);
    // Rounding down shifts the limits by less than a krone. With 1000.50 in truth, a guess of 500
    // gives 500 and is right, while 1501 gives -501 and is wrong.
    const float difference = std::floor(truth - guess);
    return difference >= -500.0f && difference <= 500.0f;
}

// Each verdict comes a second after the answer; a wrong one says why.
void walletVerdict(Game& g, bool right, float found, float fine, std::string_view rightText,
                   const std::string& why) {
    GameState& s = g.s;
    const int p = s.current();
    g.m.pause(1.0);
    if (right) {
        say(g, 18, rightText);
        // The money found is added only here; until the verdict the player has not been given it.
        s.cash[p] += found;
        return;
    }
    say(g, 18, "Desværre. Den gik ikke. Du må betale bøden"_codes);
    say(g, 19, why);
    // A wrong answer costs the fine alone, as the found money was never added and needn't be taken
    // back.
    s.cash[p] -= fine;
}

void walletQuestion(Game& g, const EventCall& call, float found, float fine) {
    GameState& s = g.s;
    const int p = s.current();
    // 1 asks about the bank, 3 about shares, and what is left about cash.
    const float question = 1.0f + g.draw(3.0f);
    if (question != 3.0f) {
        const bool aboutBank = question == 1.0f;
        say(g, 15,
            aboutBank ? "Spørgsmålet lyder: Hvad er din bank-beholdning nu"
                      : "Spørgsmålet lyder: Hvad har du i kontanter lige nu ?");
        say(g, 16, "Der accepteres +/- kr. 500"_codes);
        // Read before the verdict changes the cash, so both the check and the text of a wrong
        // answer use the amount the player had when asked.
        const float truth = aboutBank ? s.bankBalance[p] : s.cash[p];
        const bool right = guessedWithin500(g, truth);
        walletVerdict(g, right, found, fine, "OK. Det var godt gættet - du slipper",
                      "Du havde kr. " + plainNumber(truth));
        return;
    }
    say(g, 15, "Spørgsmålet lyder: Har du aktier i "_codes, companyName(call.company), " ?"_codes);
    say(g, 16, "Svar J/N"_codes);
    const bool saidYes = askYesNo(g);
    // The holding was noted when the flow drew the company, and it is the same company that the
    // question names.
    const bool holds = call.holding > 0.0f;
    // The answer is right when it agrees with the facts, so a no from a player without shares wins
    // too. The texts follow the holding, not the answer.
    walletVerdict(g, saidYes == holds, found, fine,
                  holds ? "OK. Det var godt gættet, du havde aktier."
                        : "OK. Det var godt gættet, du havde ingen aktier der.",
                  holds ? "Du havde nemlig aktier der." : "Du havde nemlig ingen aktier der.");
}

}  // namespace

void foundWallet(Game& g, EventCall& call) {
    GameState& s = g.s;
    const int p = s.current();
    s.eventHandled = 0.0f;
    // Leaves before anything is printed, with eventHandled still 0, so that another text can take
    // the rows.
    if (g.rnd() <= 0.5f) return;
    s.eventHandled = 1.0f;
    const float found = 599.0f + g.draw(3000.0f);
    say(g, 4, "Du har fundet en tegnebog med kr. "_codes, plainChars(found));
    say(g, 6, "Hvad vil du gøre:"_codes);
    say(g, 8, "     a) Gå til politiet og aflevere den"_codes);
    say(g, 9, "     b) Beholde den "_codes);
    if (waitForAOrB(g) == U'A') {
        // A tenth, rounded down, plus one: 2599 gives 259 + 1 = 260.
        const float reward = 1.0f + std::floor(found / 10.0f);
        say(g, 11, "OK. Da du er ærlig får du en findeløn på kr. "_codes, plainChars(reward));
        say(g, 13, "Beløbet udbetales kontant"_codes);
        s.cash[p] += reward;
        return;
    }
    // Rounded down before it is scaled: 1610 gives 1368, and at scale 2 a fine of 2736. So the
    // fine can be greater than the money found.
    const float fine = s.eventScale * std::floor(0.85f * found);
    say(g, 11, "OK. Så du vælger at beholde den. Hvad med samvittigheden !!!"_codes);
    g.m.pause(1.0);
    say(g, 12, "Derfor får du et spørgsmål !"_codes);
    g.m.pause(1.0);
    say(g, 13, "- Gætter du rigtigt, slipper du og kan beholde pengene"_codes);
    g.m.pause(1.0);
    say(g, 14, "- Gætter du forkert, får du en bøde på "_codes, plainChars(fine));
    g.m.pause(1.0);
    walletQuestion(g, call, found, fine);
}

void extraBankLoan(Game& g, EventCall&) {
    GameState& s = g.s;
    const int p = s.current();
    s.eventHandled = 0.0f;
    if (g.rnd() <= 0.5f) return;
    s.eventHandled = 1.0f;
    const float amount = 1000.0f * (1.0f + g.draw(5.0f));
    say(g, 4, "Du tilbydes ekstraordinært at låne kr."_codes, plainChars(amount), " af banken uden"_codes);
    say(g, 5, "beregning af gebyr. Vil du det  J/N "_codes);
    if (askYesNo(g)) {
        say(g, 7, "Du har hermed lånt pengene. Brug dem nu fornuftigt !"_codes);
        // The loan moves the sum from the account to the cash, which leaves the two together
        // unchanged. It may take the account below zero, and no separate debt is noted.
        s.bankBalance[p] -= amount;
        s.cash[p] += amount;
    } else {
        say(g, 7, "Ok. Det må du selv om - det var jo kun et tilbud "_codes);
    }
}

void taxQuiz(Game& g, EventCall&) {
    GameState& s = g.s;
    const int p = s.current();
    const int town = static_cast<int>(s.homeTown[p]);
    // The town's number is checked before it is used as an index. Number 0, or one past the table,
    // gives a percentage of 0 instead of a read outside it.
    const float percent = town >= 1 && town < static_cast<int>(kTowns.size())
                              ? kTowns[static_cast<std::size_t>(town)].taxPercent
                              : 0.0f;
    say(g, 4, "Skattevæsenet holder udsalg for specielt udvalgte"_codes);
    say(g, 5, "Hvis du kan gætte din nuværende trækprocent får du 1000 kr."_codes);
    say(g, 7, "Jeg tror min trækprocent er på "_codes);
    float guess = 0.0f;
    // Zero is both the start value and the sign for no guess, so the loop runs at least once and
    // ends with the first number that isn't zero.
    while (guess == 0.0f) {
        // A guess of nothing is asked again, on a clean line.
        printAtSameLine(g.m, 7, 34, std::string(46, ' '));
        // The prompt is 31 characters from column 3, so the answer belongs at column 34. The
        // prompt has ended its line and the 46 blanks have moved the cursor on, so it must be set
        // back before each try.
        g.m.screen().locate(7, 34);
        guess = inputNumber(g.m, "");
    }
    // There is no leeway here, unlike in the wallet's questions: the guess must equal the town's
    // percentage exactly.
    if (guess == percent) {
        say(g, 9, "Det var flot. Du får de 1000 kr. kontant"_codes);
        s.cash[p] += 1000.0f;
    } else {
        say(g, 9, "Desværre. Den var "_codes, plainChars(percent));
    }
}

void donation(Game& g, EventCall&) {
    GameState& s = g.s;
    const int p = s.current();
    say(g, 4, "Giv et bidrag til Verdensnaturfonden. Alle beløb er velkomne"_codes);
    printAtSameLine(g.m, 6, 3, "Jeg giver kr. "_codes);
    const float gift = inputNumber(g.m, ""_codes);
    float taken = 0.0f;
    // Zero or less is dealt with first, so the later cases have a real gift to judge, and the
    // bound for a stingy one is drawn only for them. That bound changes each time: a draw of 10
    // makes it 15 and lets a gift of 20 pass, a draw of 30 makes it 35 and costs the giver 100.
    if (gift <= 0.0f) {
        say(g, 8, "Din lømmel. Sådan leger vi ikke her. Vi tager selv en femhundrede-mand"_codes);
        taken = 500.0f;
    } else if (gift < 5.0f + g.draw(35.0f)) {
        say(g, 8, "Gamle gnier. Som straf tager vi selv kr. 100"_codes);
        taken = 100.0f;
    } else if (gift <= 1000.0f) {
        say(g, 8, "Tusinde mange tak. Kan du virkelig undvære så meget !!!!!"_codes);
        taken = gift;
    } else {
        say(g, 8, "Meget pænt af dig, men vi modtager kun op til 1000 kr."_codes);
        taken = 1000.0f;
    }
    // All four outcomes end here, so the account pays between just above 0 and 1000, whatever was
    // typed, and the cash is not touched.
    s.bankBalance[p] -= taken;
}

void trottingBet(Game& g, EventCall&) {
    GameState& s = g.s;
    const int p = s.current();
    say(g, 4, "En god ven siger til dig at han skal på travbanen."_codes);
    say(g, 5, "Han siger også:"_codes);
    say(g, 6, "Hvis du vil sætte 2000 kr. på spil, kan følgende ske:"_codes);
    say(g, 7, "- Enter 4-dobler jeg beløbet på travbanen"_codes);
    say(g, 8, "- eller også taber jeg beløbet"_codes);
    say(g, 9, "Vil du satse J/N"_codes);
    g.m.screen().locate(12, 3);
    if (!askYesNo(g)) {
        say(g, 12, "Ok. Det må du jo om. Hvis du ikke vil tjene penge ..."_codes);
        return;
    }
    g.m.pause(2.0);
    // The money is looked for only after a yes. Just 2000 is enough, but what stands in the bank
    // doesn't count.
    if (s.cash[p] < 2000.0f) {
        say(g, 12, "Du har ikke kr. 2000 i kontanter lige nu"_codes);
        return;
    }
    g.m.reseedFromClock();
    if (g.rnd() > 0.4f) {
        say(g, 12, "Hurra. Det var en ven af format. Han fir-doblede dit beløb"_codes);
        // Four times the stake is 8000, and the stake was never taken off, so the gain is 6000: a
        // player with 5000 ends with 11000, or with 3000 after a loss.
        s.cash[p] += 6000.0f;
    } else {
        say(g, 12, "Desværre. Din ven er nu kun en bekendt. Han tabte det hele"_codes);
        s.cash[p] -= 2000.0f;
    }
}

void carRepairOrMazdaOffer(Game& g, EventCall&) {
    GameState& s = g.s;
    const int p = s.current();
    s.eventHandled = 0.0f;
    if (g.rnd() > 0.4f) {
        s.eventHandled = 1.0f;
        // The scale works on the fixed 1000 alone; the draw is added as it is.
        const float cost = s.eventScale * 1000.0f + g.draw(1000.0f);
        say(g, 4, "Der er noget galt med din bil, så du må sende den på værksted."_codes);
        say(g, 6, "Det koster kr."_codes, plainChars(cost),
            " at få den lavet, som du må betale kontant"_codes);
        if (cost > s.cash[p]) {
            say(g, 8, "Du har ikke så mange kontanter, så vi må tage kontakt med"_codes);
            say(g, 9, "din bank. "_codes);
            say(g, 10, "Herved løber der kr. 700 på i administrationsomkostninger"_codes);
            say(g, 12, "Beløbet er trukket."_codes);
            // The whole repair goes to the bank with the fee on top, and the cash stays: a cost of
            // 1800 takes 2500 from the account.
            s.bankBalance[p] -= cost + 700.0f;
        } else {
            say(g, 8, "Du betalte da du hentede bilen igen."_codes);
            s.cash[p] -= cost;
        }
        return;
    }
    // A reference into the state, so setting it to zero further down takes the car from the
    // player.
    float& mazda = s.itemValue[p][1];
    // Without a car there is nothing to buy. The event ends before it prints, with eventHandled at
    // 0.
    if (mazda <= 0.0f) return;
    s.eventHandled = 1.0f;
    say(g, 4, "Du er blevet kontaktet af en mand, der vil købe din Mazda."_codes);
    g.m.pause(1.0);
    // The value plus 7.2 %, rounded down, plus a draw: 40010 gives 42890, and with a draw of 500
    // the offer is 43390.
    const float offer = g.draw(987.0f) + std::floor(1.072f * mazda);
    say(g, 6, "Han siger: Jeg vil give kr."_codes, plainChars(offer), "for den lige nu og her."_codes);
    say(g, 8, "Vil du sælge den J/N"_codes);
    if (!askYesNo(g)) {
        say(g, 10, "Ja. Ja. Det må du også selv om. Det er din bil."_codes);
        return;
    }
    say(g, 10, "Jamen, det er jo helt fint, siger manden. Giv mig nøglerne"_codes);
    say(g, 11, "og papirerne og du får pengene kontant."_codes);
    g.m.pause(1.0);
    // The offer was worked out before this, so clearing the value doesn't change what is paid.
    mazda = 0.0f;
    s.cash[p] += offer;
    say(g, 13, "Din bil er hermed solgt."_codes);
}

}  // namespace tovalind
