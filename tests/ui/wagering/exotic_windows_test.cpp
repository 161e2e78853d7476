// The exotic wagers in the windows: the Settings item kept between starts,
// the ticket window's quote and its Place, the results' Exotics button and
// the Bets window's lines; with the option off none of them is there.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

#include "game/main_window.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "ui/core/rorod.h"
#include "ui/wagering/bets.h"
#include "ui/wagering/exotic_ticket.h"
#include "ui/wagering/payoffs.h"
#include "wagering/bets.h"
#include "wagering/exotic_pools.h"
#include "wagering/multi_race_pools.h"

using namespace verdano;

namespace {

// Fills a state with a race of eight, four seats with $500 each and the option on. The exotic
// pools are seeded last, when the field and the pool amounts are already in place.
void SetUpRace(MeetingState& state, const std::filesystem::path& dir) {
    state.AppDir = dir;
    state.FieldSize = 8;
    state.RaceFurlongs = 6;
    state.RaceId = "RACE00007";
    state.ExoticWagers = true;
    for (int i = 0; i < 8; ++i) {
        state.RaceField[i] = testing::MakeHorse(i + 1, "Horse " + std::to_string(i + 1));
        state.PoolAmounts(i, 1) = 1000 * (8 - i);
    }
    for (int i = 0; i < 4; ++i) state.View.BoardNumbers[i] = std::to_string(i + 1);
    const char* names[] = {"Ann", "Bob", "Automaton", "Handicapper"};
    for (int seat = 1; seat <= 4; ++seat) {
        state.PlayerNames[seat] = names[seat - 1];
        state.PlayerCash[seat] = 500;
    }
    state.CurrentPlayer = 1;
    SeedExoticPools(state);
}

}  // namespace

// Each test builds its own state, fakes and windows, but the stored settings are shared by them
// all, so a test that switches the option writes false back at its end.
class ExoticWindowsTest : public QObject {
    Q_OBJECT
    testing::TempDir settings_;

private slots:
    // QSettings::setPath does not reach QSettings objects made before it, so it runs here, ahead
    // of every other slot. The tests thus keep away from the user's own settings, and the
    // directory is a member so that it lasts as long as they do.
    void initTestCase() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(settings_.path()));
    }

    void settingsItemBeforeSharpPublicAndKept() {
        // Three starts of the program: the first finds nothing stored and the option off, and
        // switches it on; the next two must find it on. State and window are new on each pass, so
        // the value can only come from what was kept.
        for (bool expect : {false, true, true}) {
            testing::FakePorts fakes;
            MeetingState state;
            StartProgram(state, "/tmp");
            Rorod window(state, fakes.ports);
            QAction* item = window.Action("mnuExoticWagers");
            QVERIFY(item);
            const auto actions = window.findChild<QMenu*>("mnuOptions")->actions();
            // The item must stand next to last in the menu, so an entry added below it makes this
            // fail.
            QCOMPARE(actions.at(actions.size() - 2), item);
            QCOMPARE(item->isChecked(), expect);
            QCOMPARE(state.ExoticWagers, expect);
            if (!expect) item->trigger();
            QVERIFY(state.ExoticWagers);
        }
        QSettings(QStringLiteral("verdano"), QStringLiteral("verdano")).setValue("ExoticWagers", false);
    }

    void ticketWindowQuotesAndPlaces() {
        testing::TempDir dir;
        testing::FakePorts fakes;
        MeetingState state;
        SetUpRace(state, dir.path());
        ExoticTicketWindow window(state, fakes.ports);
        auto* way = window.findChild<QComboBox*>("cboWay");
        way->setCurrentIndex(1);  // Box
        window.findChild<QLineEdit*>("txtPlace(0)")->setText("1 2 3 4");
        window.findChild<QLineEdit*>("txtUnit")->setText("2");
        // A box counts every order of the horses: 4 * 3 * 2 * 1 = 24, at $2 each $48. Four horses
        // over three places also make 24, so the count does not tell which pool the window starts
        // on.
        QCOMPARE(window.findChild<QLabel*>("lblQuote")->text(), QString("24 combinations, $48"));
        // The window is never shown, so isVisible() would be false for every field; isVisibleTo()
        // tells whether this one was itself hidden.
        QVERIFY(!window.findChild<QLineEdit*>("txtPlace(1)")->isVisibleTo(&window));
        window.findChild<QPushButton*>("cmdPlace")->click();
        QCOMPARE(state.PlayerCash[1], 500 - 48);
        QCOMPARE(static_cast<int>(state.Exotics.Tickets.size()), 1);
        QVERIFY(fakes.dialogs.shown.empty());

        // $21 a combination is $504, past Ann's $452: refused in a box.
        window.findChild<QLineEdit*>("txtUnit")->setText("21");
        window.findChild<QPushButton*>("cmdPlace")->click();
        QCOMPARE(static_cast<int>(fakes.dialogs.shown.size()), 1);
        QCOMPARE(fakes.dialogs.shown[0].text, std::string(kFundsMessage));
        QCOMPARE(state.PlayerCash[1], 452);
    }

    void dailyDoubleTicketPlacedAndListed() {
        testing::TempDir dir;
        testing::FakePorts fakes;
        MeetingState state;
        SetUpRace(state, dir.path());
        // Races 7, 8 and 9 with fields of 8, 7 and 6; the shrinking fields let a number be good in
        // one leg and not in the next.
        for (int k = 0; k < 3; ++k) {
            RaceAhead r;
            r.Race = 7 + k;
            r.FieldSize = static_cast<std::int16_t>(8 - k);
            state.Exotics.Ahead.push_back(r);
        }
        SeeMultiRaceLeg(state, 7);
        ExoticTicketWindow window(state, fakes.ports);
        auto* pool = window.findChild<QComboBox*>("cboPool");
        QCOMPARE(pool->findText("Daily Double") >= 0 && pool->findText("Pick 3") >= 0, true);
        // findText gives -1 for a missing entry, and setCurrentIndex(-1) would just clear the
        // choice, so both names are checked first.
        pool->setCurrentIndex(pool->findText("Daily Double"));
        window.findChild<QComboBox*>("cboWay")->setCurrentIndex(2);  // Key
        window.findChild<QLineEdit*>("txtPlace(0)")->setText("1");
        window.findChild<QLineEdit*>("txtPlace(1)")->setText("2 3 9");  // no 9 in the next race's seven
        window.findChild<QLineEdit*>("txtUnit")->setText("2");
        // The 9 is dropped and the ticket still quoted: 1 with 2 and 1 with 3 are 2 combinations,
        // at $2 each $4.
        QCOMPARE(window.findChild<QLabel*>("lblQuote")->text(), QString("2 combinations, $4"));
        window.findChild<QPushButton*>("cmdPlace")->click();
        QCOMPARE(state.PlayerCash[1], 496);
        QCOMPARE(static_cast<int>(state.Exotics.MultiTickets.size()), 1);
        // $1 a combination is under the double's $2: refused in a box.
        window.findChild<QLineEdit*>("txtUnit")->setText("1");
        // Two combinations at $1 cost $2, well within Ann's $496, so it is the unit that is
        // refused and not the total.
        window.findChild<QPushButton*>("cmdPlace")->click();
        QCOMPARE(static_cast<int>(fakes.dialogs.shown.size()), 1);
        QCOMPARE(fakes.dialogs.shown[0].text, std::string("The minimum is $2 a combination.  No bet was placed."));
        Bets bets(state, fakes.ports);
        const auto* list = bets.findChild<QListWidget*>("List1");
        bool listed = false;
        for (int i = 0; i < list->count(); ++i) listed = listed || list->item(i)->text() == "$2 DD 1/2,3 ($4) race 7  open";
        QVERIFY(listed);
    }

    void turningTheOptionOffRefundsOpenDoubles() {
        testing::FakePorts fakes;
        MeetingState state;
        StartProgram(state, "/tmp");
        Rorod window(state, fakes.ports);
        QAction* item = window.Action("mnuExoticWagers");
        // The stored option may be either way, so it is first put on; the later trigger then turns
        // it off.
        if (!item->isChecked()) item->trigger();
        // Put straight into the state without charging the seat, so the refund shows as a plain
        // gain of 30 over the cash read below.
        ExoticTicket t;
        t.Seat = 2;
        t.Pool = ExoticPool::PickThree;
        t.Cost = 30;
        state.Exotics.MultiTickets.push_back(t);
        const std::int32_t cash = state.PlayerCash[2];
        item->trigger();
        QVERIFY(!state.ExoticWagers);
        QCOMPARE(state.PlayerCash[2], cash + 30);
        QVERIFY(state.Exotics.MultiTickets.empty());
        QCOMPARE(static_cast<int>(fakes.dialogs.shown.size()), 1);
        QCOMPARE(fakes.dialogs.shown[0].title, std::string(kMultiRefundTitle));
        QSettings(QStringLiteral("verdano"), QStringLiteral("verdano")).setValue("ExoticWagers", false);
    }

    void resultsButtonAndBetsLinesOnlyWithTheOption() {
        testing::TempDir dir;
        for (bool on : {false, true}) {
            testing::FakePorts fakes;
            MeetingState state;
            SetUpRace(state, dir.path());
            RecordExotic(state, 1, ExoticPool::Trifecta, StraightLegs(ExoticPool::Trifecta, {0, 1, 2}), 1);
            SettleExotics(state, {0, 1, 2, 3}, 7);
            // The ticket is recorded and settled with the option on in both passes and only then
            // is the option set, so the windows differ by the option alone.
            state.ExoticWagers = on;
            Payoffs results(state, fakes.ports);
            auto* button = results.findChild<QPushButton*>("cmdExotics");
            QCOMPARE(button != nullptr, on);
            state.BetsViewMode = 2;
            Bets bets(state, fakes.ports);
            const auto* list = bets.findChild<QListWidget*>("List1");
            bool listed = false;
            for (int i = 0; i < list->count(); ++i) listed = listed || list->item(i)->text().startsWith("$1 Tri 1/2/3");
            QCOMPARE(listed, on);
            if (!on) continue;
            button->click();
            QCOMPARE(static_cast<int>(fakes.dialogs.shown.size()), 1);
            QCOMPARE(fakes.dialogs.shown[0].title, std::string(kExoticResultsTitle));
            QCOMPARE(fakes.dialogs.shown[0].text, ExoticResultsText(state));
            QVERIFY(fakes.dialogs.shown[0].columns);
        }
    }
};

// The class is defined in this .cpp, so moc's output has to be included after it.
QTEST_MAIN(ExoticWindowsTest)
#include "exotic_windows_test.moc"
