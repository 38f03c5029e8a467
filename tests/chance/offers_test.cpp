/*
 * Plays chance events with scripted keys and random draws fixed in advance, then checks the Danish
 * screen text and what happened to the player's money. A test builds a ChanceGame from a key
 * script, adjusts the state, and calls play with an event number and conditions on the draws in
 * the order the event takes them. Player 1 starts with 100 kroner in cash and 0 in the bank, so
 * the expected amounts are offsets from that. State has to be set before play, and screen rows are
 * read after it.
 */
#include <gtest/gtest.h>

#include "chance_support.h"

namespace tovalind {
namespace {

using testing::above;
using testing::anyDraw;
using testing::atMost;
using testing::ChanceGame;
using testing::drawn;

// The flow's company, the wallet's 50 %, a wallet of 1000 kroner and the question.
std::vector<testing::DrawCheck> walletWith(int question) {
    // The order has to match the event's own draws. A 2 here means company 3 by INT(10 x RND) + 1,
    // which is S.A.S, and the share question depends on that. The question is numbered from 1 but
    // drawn from 0, so question 3 needs a draw of 2.
    return {drawn(10, 2), above(0.5f), drawn(3000, 401), drawn(3, static_cast<float>(question - 1))};
}

// Handing the wallet in pays 101 on top of the 100 at the start, hence 201.
TEST(Offers, WalletHandedIn) {
    ChanceGame t("type x\ntype a\n");
    t.play(7, walletWith(1));
    EXPECT_EQ(t.line(4), "Du har fundet en tegnebog med kr.  1000");
    EXPECT_EQ(t.line(11), "OK. Da du er ærlig får du en findeløn på kr.  101");
    EXPECT_EQ(t.cash(), 201.0f);
}

// With 1000 in the bank, guesses of 500 and 1500 both win. The two edges differ at half a krone:
// 499.5 still wins, while 1500.5 is fined.
TEST(Offers, WalletBankQuestionAllowsFiveHundredEitherWay) {
    struct Case {
        // May hold several script lines. The test adds the first "type" and the last "enter", so
        // an entry can carry refused answers ahead of the one that counts.
        const char* typed;
        bool right;
    };
    // Text and a number beyond any amount are asked again.
    for (const Case& c : {Case{"500", true}, Case{"1500", true}, Case{"499.5", true}, Case{"1500.5", false},
                          Case{"abc\nenter\ntype 1e39\nenter\ntype 1200", true}}) {
        ChanceGame t(std::string("type b\ntype ") + c.typed + "\nenter\n");
        t.bank() = 1000;
        t.play(7, walletWith(1));
        EXPECT_EQ(t.line(14), "- Gætter du forkert, får du en bøde på  850");
        EXPECT_EQ(t.at(16, 40, 11), "Beløb kr.? ");
        if (c.right) {
            EXPECT_EQ(t.line(18), "OK. Det var godt gættet - du slipper") << c.typed;
            // The finder keeps the wallet's 1000: 100 + 1000.
            EXPECT_EQ(t.cash(), 1100.0f) << c.typed;
        } else {
            EXPECT_EQ(t.line(18), "Desværre. Den gik ikke. Du må betale bøden") << c.typed;
            EXPECT_EQ(t.line(19), "Du havde kr.  1000");
            // The fine is taken from cash even when that goes below zero: 100 - 850 = -750.
            EXPECT_EQ(t.cash(), 100.0f - 850) << c.typed;
        }
    }
}

TEST(Offers, WalletCashAndShareQuestions) {
    // 700 is 600 away from the 100 in cash and loses. The doubled fine of 2 x 850 = 1700 then
    // leaves -1600.
    ChanceGame cash("type b\ntype 700\nenter\n");
    cash.state().totalAssets[1] = 40000;  // class 2 doubles the fine
    cash.play(7, walletWith(2));
    EXPECT_EQ(cash.line(19), "Du havde kr.  100");
    EXPECT_EQ(cash.cash(), 100.0f - 1700);

    struct Case {
        float holding;
        const char* key;
        const char* verdict;
        const char* why;
        float cash;
    };
    // The + key counts as a yes, like j. Both right answers keep the 1000, both wrong ones pay the
    // single fine of 850.
    for (const Case& c :
         {Case{0, "n", "OK. Det var godt gættet, du havde ingen aktier der.", "", 1100},
          Case{1000, "+", "OK. Det var godt gættet, du havde aktier.", "", 1100},
          Case{1000, "n", "Desværre. Den gik ikke. Du må betale bøden", "Du havde nemlig aktier der.", -750},
          Case{0, "j", "Desværre. Den gik ikke. Du må betale bøden", "Du havde nemlig ingen aktier der.",
               -750}}) {
        // A yes/no answer takes effect on the key itself, so no enter follows it as it does after
        // an amount.
        ChanceGame t(std::string("type b\ntype ") + c.key + "\n");
        t.state().shareHolding[1][3] = c.holding;
        t.play(7, walletWith(3));
        EXPECT_EQ(t.line(15), "Spørgsmålet lyder: Har du aktier i S.A.S ?");
        EXPECT_EQ(t.line(18), c.verdict);
        EXPECT_EQ(t.line(19), c.why);
        EXPECT_EQ(t.cash(), c.cash);
    }
}

TEST(Offers, HalfTheWalletsAndLoansAreTheWindfallLetter) {
    ChanceGame wallet;
    // The wallet event draws its company before the 50 % toss, so a placeholder must fill that
    // position. The loan event tosses first and needs none.
    wallet.play(7, {anyDraw(), atMost(0.5f)});
    EXPECT_EQ(wallet.line(4), "Du har netop modtaget et brev hvori der står, at du");
    ChanceGame loan;
    loan.play(15, {atMost(0.5f)});
    EXPECT_EQ(loan.line(4), "Du har netop modtaget et brev hvori der står, at du");
    EXPECT_EQ(loan.bank(), 0.0f);
}

TEST(Offers, ExtraBankLoan) {
    for (const char* key : {"j", "n"}) {
        ChanceGame t(std::string("type ") + key + "\n");
        // A draw of 2 gives an offer of 3000. A yes books it on both sides, 3000 more in cash and
        // 3000 less in the bank, with no fee; a no leaves both alone.
        t.play(15, {above(0.5f), drawn(5, 2)});
        EXPECT_EQ(t.line(4), "Du tilbydes ekstraordinært at låne kr. 3000  af banken uden");
        if (key[0] == 'j') {
            EXPECT_EQ(t.line(7), "Du har hermed lånt pengene. Brug dem nu fornuftigt !");
            EXPECT_EQ(t.bank(), -3000.0f);
            EXPECT_EQ(t.cash(), 3100.0f);
        } else {
            EXPECT_EQ(t.bank(), 0.0f);
            EXPECT_EQ(t.cash(), 100.0f);
        }
    }
}

TEST(Offers, MunicipalityNotice) {
    struct Case {
        float property;
        float rent;
        const char* seventh;  // row 7, or the letter's first row for the windfall
        float rentAfter;
        float bank;
    };
    // A rent of 4000 is still raised, by 10 % to 4400. Half a krone more brings the letter instead
    // and the rent stays. The owner of property worth 250000 pays 250, a thousandth of it, through
    // the bank.
    for (const Case& c : {Case{0, 4000, "Din husleje stiger med 10 % til kr. 4400", 4400, 0},
                          Case{0, 4000.5f, "Du har netop modtaget et brev hvori der står, at du", 4000.5f, 0},
                          Case{250000, 0, "kr. 250 , som er trukket på din bank-konto", 0, -250}}) {
        ChanceGame t;
        t.state().propertyValue[1] = c.property;
        t.state().rent[1] = c.rent;
        t.play(8, {drawn(10, 5)});
        // The letter begins on row 4, while the notices are checked on row 7.
        EXPECT_EQ(t.line(c.rent > 4000 ? 4 : 7), c.seventh) << c.rent;
        EXPECT_EQ(t.state().rent[1], c.rentAfter);
        EXPECT_EQ(t.bank(), c.bank);
    }
    ChanceGame parents;
    // With the rent set to 0 the event takes a third path: the draw of 1234 turns into a debt of
    // 2234, which is 1000 more, and it is charged to the bank account.
    parents.state().rent[1] = 0;
    parents.play(8, {drawn(5000, 1234)});
    EXPECT_EQ(parents.line(8), "som du skylder, ialt kr. 2234");
    EXPECT_EQ(parents.bank(), -2234.0f);
}

TEST(Offers, TaxQuizAsksAgainForNothing) {
    // Three answers are given: nothing, 0 and 52. The first two are asked again and do not cost
    // the prize.
    ChanceGame right("enter\ntype 0\nenter\ntype 52\nenter\n");
    right.play(16);
    EXPECT_EQ(right.at(7, 34, 5), "? 52 ");  // the refused 0 is gone
    EXPECT_EQ(right.line(9), "Det var flot. Du får de 1000 kr. kontant");
    EXPECT_EQ(right.cash(), 1100.0f);

    ChanceGame wrong("type 46\nenter\n");
    wrong.play(16);
    EXPECT_EQ(wrong.line(9), "Desværre. Den var  52");
    EXPECT_EQ(wrong.cash(), 100.0f);
}

// A gift of 0 or less costs 500, the small gift of 4 costs 100, and 1001 is cut to 1000. The money
// leaves the bank account even from a balance of 0, and the cash stays at 100.
TEST(Offers, DonationTakesFromTheBank) {
    struct Case {
        const char* typed;
        const char* reply;
        float taken;
    };
    for (const Case& c :
         {Case{"0", "Din lømmel. Sådan leger vi ikke her. Vi tager selv en femhundrede-mand", 500},
          Case{"-50", "Din lømmel. Sådan leger vi ikke her. Vi tager selv en femhundrede-mand", 500},
          Case{"4", "Gamle gnier. Som straf tager vi selv kr. 100", 100},
          Case{"1000", "Tusinde mange tak. Kan du virkelig undvære så meget !!!!!", 1000},
          Case{"1001", "Meget pænt af dig, men vi modtager kun op til 1000 kr.", 1000},
          Case{"x\nenter\ntype 40", "Tusinde mange tak. Kan du virkelig undvære så meget !!!!!", 40}}) {
        ChanceGame t(std::string("type ") + c.typed + "\nenter\n");
        t.play(18);
        EXPECT_EQ(t.line(8), c.reply) << c.typed;
        EXPECT_EQ(t.bank(), -c.taken) << c.typed;
        EXPECT_EQ(t.cash(), 100.0f);
    }
}

// The stake is 2000 in cash, so 1999 is turned away with nothing booked. A win makes it 8000, a
// loss 0.
TEST(Offers, TrottingBet) {
    ChanceGame no("type n\n");
    no.cash() = 5000;
    no.play(20);
    EXPECT_EQ(no.line(12), "Ok. Det må du jo om. Hvis du ikke vil tjene penge ...");
    EXPECT_EQ(no.cash(), 5000.0f);

    ChanceGame poor("type j\n");
    poor.cash() = 1999;
    poor.play(20);
    EXPECT_EQ(poor.line(12), "Du har ikke kr. 2000 i kontanter lige nu");
    EXPECT_EQ(poor.cash(), 1999.0f);

    // The bet's outcome follows the clock; either way it is booked as it says.
    bool won = false, lost = false;
    // Start times one second apart are tried until both outcomes have turned up, 20 at most. The
    // added zero keeps the seconds two digits wide.
    for (int second = 0; second < 20 && !(won && lost); ++second) {
        ChanceGame t("start 2000-01-01 12:00:" + std::string(second < 10 ? "0" : "") +
                     std::to_string(second) + ".00\ntype j\n");
        t.cash() = 2000;
        t.play(20);
        if (t.line(12) == "Hurra. Det var en ven af format. Han fir-doblede dit beløb") {
            won = true;
            EXPECT_EQ(t.cash(), 8000.0f);
        } else {
            // A text that is neither outcome also ends up here and fails on the next comparison.
            lost = true;
            EXPECT_EQ(t.line(12), "Desværre. Din ven er nu kun en bekendt. Han tabte det hele");
            EXPECT_EQ(t.cash(), 0.0f);
        }
    }
    // Without these two checks, a loop that met one outcome would pass with the other never
    // tested.
    EXPECT_TRUE(won);
    EXPECT_TRUE(lost);
}

TEST(Offers, BankReliefForSmallDebts) {
    struct Case {
        float bank;
        float after;
    };
    // Relief needs a debt above 0 and below 20000. It is 12 % in whole kroner: 1000 gives 120, and
    // 19999 gives 2399.88, which counts as 2399 and leaves 17600 owed.
    for (const Case& c : {Case{-20000, -20000}, Case{0, 0}, Case{-1000, -880}, Case{-19999, -17600}}) {
        ChanceGame t;
        t.bank() = c.bank;
        t.play(22, {above(0.5f)});
        EXPECT_EQ(t.bank(), c.after) << c.bank;
        EXPECT_EQ(t.line(10), c.after == c.bank ? "Du får desværre ikke eftergivet noget, min ven !!"
                                                : "Du får p.g.a. ovennævnte eftergivet et års renter,");
    }
}

TEST(Offers, InsuranceNoticeOrAParty) {
    ChanceGame insured;
    // A reference into the running game, so reads after play see the new values.
    GameState& s = insured.state();
    s.insurancePremium[1] = 350;
    s.sharePrice[5] = 265;
    // The premium goes up by 2 %, from 350 to 357, and the monthly expenses follow as 500 plus the
    // new premium.
    insured.play(22, {atMost(0.5f)});
    EXPECT_EQ(insured.line(11), "Månedspræmien er nu kr. 357");
    EXPECT_EQ(s.sharePrice[5], 264.0f);
    EXPECT_EQ(s.monthlyExpenses[1], 500.0f + 357);

    ChanceGame party;
    // The same draw leads to the party when there is no insurance, and the event must not create a
    // premium.
    party.play(22, {atMost(0.5f)});
    EXPECT_EQ(party.line(8), ".. prøv at søge det, sagde han ..");
    EXPECT_EQ(party.state().insurancePremium[1], 0.0f);
}

TEST(Offers, CarRepairInCashOrThroughTheBank) {
    // The draw of 500 makes the repair cost 1500. A player one krone short pays through the bank
    // instead: 1500 + 700 = 2200, with the cash untouched.
    for (const float cash : {1500.0f, 1499.0f}) {
        ChanceGame t;
        t.cash() = cash;
        t.play(24, {above(0.4f), drawn(1000, 500)});
        EXPECT_EQ(t.line(6), "Det koster kr. 1500  at få den lavet, som du må betale kontant");
        if (cash == 1500.0f) {
            EXPECT_EQ(t.line(8), "Du betalte da du hentede bilen igen.");
            EXPECT_EQ(t.cash(), 0.0f);
        } else {
            EXPECT_EQ(t.line(10), "Herved løber der kr. 700 på i administrationsomkostninger");
            EXPECT_EQ(t.cash(), 1499.0f);
            EXPECT_EQ(t.bank(), -2200.0f);
        }
    }
}

TEST(Offers, OfferForTheMazdaOrTheLetter) {
    for (const char* key : {"j", "n"}) {
        ChanceGame t(std::string("type ") + key + "\n");
        t.state().itemValue[1][1] = 10000;
        // For a car worth 10000, a draw of 80 makes the offer 10800. A sale pays that in cash, 100
        // + 10800, and sets the car's value to 0; a refusal changes neither.
        t.play(24, {atMost(0.4f), drawn(987, 80)});
        EXPECT_EQ(t.line(6), "Han siger: Jeg vil give kr. 10800 for den lige nu og her.");
        const bool sold = key[0] == 'j';
        EXPECT_EQ(t.state().itemValue[1][1], sold ? 0.0f : 10000.0f);
        EXPECT_EQ(t.cash(), sold ? 10900.0f : 100.0f);
    }
    ChanceGame noCar;
    // Without a car the same draw ends in the letter.
    noCar.play(24, {atMost(0.4f)});
    EXPECT_EQ(noCar.line(4), "Du har netop modtaget et brev hvori der står, at du");
}

}  // namespace
}  // namespace tovalind
