// A single player's race with a horse of the stable, through the real
// windows: a new game of one human, the stable window, the jockey's orders,
// the entries window with the owner's horse in light cyan, the race, the
// purse share and the results. Every modal window is answered by a script
// that gives up (closing what is open) rather than hang.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include "game/main_window.h"
#include "platform/text_format.h"
#include "support/fakes.h"
#include "support/modal_script.h"
#include "support/stock_game.h"
#include "support/temp_dir.h"
#include "ui/core/rorod.h"

using namespace verdano;

namespace {

using testing::Click;
using testing::Control;
using testing::ModalScript;

// An upper limit, not a delay: the wait ends as soon as its condition holds.
constexpr int kRaceTimeoutMs = 30000;
// Records follow one another without separators, so horse n starts at byte (n - 1) * 119: horse 3
// at byte 238.
constexpr std::size_t kHorseLength = 119;

}  // namespace

class OwnerRaceTest : public QObject {
    Q_OBJECT
private slots:
    // Plays two races in one game. The second builds on the first: the horse that ran all-out must
    // rest, and the cash and message boxes carry on from where race 1 left them.
    void aSinglePlayerRunsAHorseOfTheStable() {
        // Without the game's own horse file the test fails rather than being skipped.
        const QByteArray assets = qgetenv("VERDANO_ASSETS");
        QVERIFY2(!assets.isEmpty(), "VERDANO_ASSETS is not set");
        const std::string horses = testing::TempDir::ReadFrom(std::string(assets.constData()) + "/HORSES.VD");
        // Twelve records are 1428 bytes; a shorter file stops the test before a game is built on
        // it.
        QVERIFY(horses.size() >= 12 * kHorseLength);

        testing::StockGame game(horses, 64);  // the owner's horse runs second
        QVERIFY(QTest::qWaitForWindowExposed(&game.window));
        ModalScript script;

        // Steps are queued by window name before the action is triggered, because trigger does not
        // return until the modal windows are closed; the clicks happen inside it.
        script.Then("GetNames", [&](QWidget* w) { Click(Control<QPushButton>(w, "Command1(0)", script)); });
        script.Then("EditName", [&](QWidget* w) { Click(Control<QPushButton>(w, "Command1", script)); });
        script.Start();
        game.window.Action("mnuNew")->trigger();
        // Trouble met inside a step is gathered in errors and checked here, where a failure ends
        // the test function itself.
        QVERIFY2(script.errors.isEmpty(), qPrintable(script.errors.join("; ")));
        QCOMPARE(game.state.HumanPlayers, std::int16_t{1});
        // Slots run from 1 to 10 and 0 marks an empty one. The count is used below as the number
        // of stable rows.
        int owned = 0;
        for (int k = 1; k <= 10; ++k) owned += game.state.StableHorses[k] > 0 ? 1 : 0;
        QVERIFY(owned > 0);

        // The steps fill these by reference while the windows are open; they are read after the
        // race, when those windows are gone.
        int enteredHorse = 0;
        QString enteredName;
        bool cyan = false;
        script.Then("RaceType", [&](QWidget* w) { Click(Control<QPushButton>(w, "Command1", script)); });
        script.Then("Stable", [&](QWidget* w) {
            // Every horse of a new game has never started: all may run.
            for (int r = 0; r < owned; ++r)
                if (!Control<QPushButton>(w, QString("Command1(%1)").arg(r), script)->isVisible())
                    script.Fail(QString("row %1 has no entry button").arg(r));
            if (auto* name = Control<QLabel>(w, "Label2(0)", script)) enteredName = name->text().trimmed();
            // Rows count from 0 and stable slots from 1, so row 0 is slot 1. The number and name
            // are noted before the click that enters the horse.
            enteredHorse = game.state.StableHorses[1];
            Click(Control<QPushButton>(w, "Command1(0)", script));
        });
        // Opens on top of the stable window, out of the click on Command1(0). The second option is
        // the all-out ride, which the rest code in the horse file later confirms.
        script.Then("Jockey", [&](QWidget* w) {
            Click(Control<QRadioButton>(w, "Option1(2)", script));
            Click(Control<QPushButton>(w, "Command1", script));
        });
        script.Then("Entries", [&](QWidget* w) {
            for (int i = 0; i < game.state.FieldSize; ++i) {
                // The number is text with leading zeros, so it is compared as a value: "007"
                // matches horse 7.
                if (std::stoi(game.state.RaceField[i].Number) != enteredHorse) continue;
                auto* label = Control<QLabel>(w, QString("Label1(%1)").arg(i), script);
                // A missing label leaves cyan false, and the check after the race fails.
                cyan = label && label->palette().color(QPalette::WindowText) == QColor(0, 255, 255);
            }
            // Not a claiming race: the owner's click on the name is refused.
            Click(Control<QLabel>(w, "Label9", script));
            Click(Control<QPushButton>(w, "Command1", script));
        });
        // Comes up once the race has been run, so this step is still open when trigger returns and
        // is answered during the wait below.
        script.Then("Payoffs", [&](QWidget* w) { Click(Control<QPushButton>(w, "Command1", script)); });
        script.Start();
        game.window.Action("mnuNewGame")->trigger();
        QVERIFY(!game.state.View.MenusEnabled);
        // One millisecond per tick shortens the race. Timer1 is set directly, while Timer2 takes
        // its interval from the view, so Refresh has to follow.
        game.window.Timer1()->setInterval(1);
        game.state.View.Timer2Interval = 1;
        game.window.Refresh();
        // Enabled menus alone would not prove the race done: a timer could still tick, or the
        // payoffs window still wait. Going on too early would let race 1 run into race 2.
        QTRY_VERIFY_WITH_TIMEOUT(game.state.View.MenusEnabled && !game.window.Timer1()->isActive() &&
                                     !game.window.Timer2()->isActive() && script.Finished() &&
                                     QApplication::activeModalWidget() == nullptr,
                                 kRaceTimeoutMs);
        QVERIFY2(script.errors.isEmpty(), qPrintable(script.errors.join("; ")));

        QVERIFY(cyan);
        QCOMPARE(game.state.EnteredHorseNo, ZeroPad(enteredHorse, 3));
        QCOMPARE(game.state.EntryFee, std::int16_t{1000});
        // The horse must stand in the field exactly once, neither left out nor drawn a second time
        // as an ordinary runner.
        int runs = 0;
        for (int i = 0; i < game.state.FieldSize; ++i) runs += std::stoi(game.state.RaceField[i].Number) == enteredHorse;
        QCOMPARE(runs, 1);
        // The fee taken, the share (if any) paid, nothing else.
        QCOMPARE(game.state.PlayerCash[1], 100000 - 1000 + game.state.OwnerPurseWon);
        // Compares the beginning of a text only, since what follows, such as the place or a sum,
        // varies.
        auto said = [&](const std::string& start) {
            for (const auto& m : game.fakes.dialogs.shown)
                if (m.text.rfind(start, 0) == 0) return true;
            return false;
        };
        QVERIFY(said("Your horse, " + enteredName.toUpper().toStdString() + ", is entered in this race."));
        QVERIFY(said("This is not a Claiming Race!"));
        // With this seed the horse runs in the money today; any place is checked by the board.
        QCOMPARE(said("Congratulations!  Your horse, " + enteredName.toUpper().toStdString() + ", finished "),
                 game.state.OwnerPurseWon > 0);
        // The board holds runner numbers from 1, so number 5 is field index 4. The bound on
        // FieldSize comes first to keep the lookup inside the field. A horse not among the four is
        // not compared.
        static const char* kWords[] = {"first", "second", "third", "fourth"};
        for (int p = 0; p < 4; ++p)
            if (std::stoi(game.state.View.BoardNumbers[p]) - 1 < game.state.FieldSize &&
                std::stoi(game.state.RaceField[std::stoi(game.state.View.BoardNumbers[p]) - 1].Number) == enteredHorse)
                QCOMPARE(game.state.FinishWord, std::string(kWords[p]));
        // An all-out mile: rest code 9 in the horse file, one start more.
        const std::string after = game.dir.ReadFile("HORSES.VD");
        const std::string record = after.substr((enteredHorse - 1) * kHorseLength, kHorseLength);
        // Offset 39 is column 40 counted from 1.
        QCOMPARE(record.substr(39, 1), std::string("9"));
        const std::string before = horses.substr((enteredHorse - 1) * kHorseLength, kHorseLength);
        // Four digits of starts, then five for the race number. A horse with 0012 before must now
        // read 001300001, this being race 1.
        QCOMPARE(record.substr(98, 9), ZeroPad(std::stoi(before.substr(98, 4)) + 1, 4) + "00001");

        // ---- Race 2, a claiming race: the horse rests, the owner claims a runner ----
        game.window.Action("mnuClaiming")->trigger();
        // Filled while the windows of race 2 are open and checked after it.
        QString restTip;
        int claimed = 0;
        script.Then("RaceType", [&](QWidget* w) { Click(Control<QPushButton>(w, "Command1", script)); });
        // No horse is entered this time, so the script has no jockey step.
        script.Then("Stable", [&](QWidget* w) {
            if (auto* row = Control<QLabel>(w, "Label2(0)", script)) restTip = row->toolTip();
            Click(Control<QPushButton>(w, "Command2", script));  // None
        });
        script.Then("Entries", [&](QWidget* w) {
            // The click on the picture picks field index 1, the second runner; the click on Label9
            // then claims that one, so the order matters.
            Click(Control<QLabel>(w, "Image1(1)", script));
            claimed = std::stoi(game.state.RaceField[1].Number);
            Click(Control<QLabel>(w, "Label9", script));  // the question is answered Yes
            Click(Control<QPushButton>(w, "Command1", script));
        });
        script.Then("Payoffs", [&](QWidget* w) { Click(Control<QPushButton>(w, "Command1", script)); });
        // Boxes from race 1 stay in the list; the search for the claim report starts after them.
        const std::size_t boxesBefore = game.fakes.dialogs.shown.size();
        const std::int32_t cashBefore = game.state.PlayerCash[1];
        script.Start();
        game.window.Action("mnuNewGame")->trigger();
        game.window.Timer1()->setInterval(1);
        game.state.View.Timer2Interval = 1;
        game.window.Refresh();
        QTRY_VERIFY_WITH_TIMEOUT(game.state.View.MenusEnabled && !game.window.Timer1()->isActive() &&
                                     !game.window.Timer2()->isActive() && script.Finished() &&
                                     QApplication::activeModalWidget() == nullptr,
                                 kRaceTimeoutMs);
        QVERIFY2(script.errors.isEmpty(), qPrintable(script.errors.join("; ")));
        // The numbers fit race + rest code + 2: 1 + 9 + 2 = 12.
        QCOMPARE(restTip, QString("Rests until race 12"));  // all-out after race 1
        // The 1000 of race 1 must not linger when no horse is entered.
        QCOMPARE(game.state.EntryFee, std::int16_t{0});
        // The claim costs 50000 and nothing else moves the cash: no entry fee, no bet.
        QCOMPARE(game.state.PlayerCash[1], cashBefore - 50000);
        // Any of the ten slots will do; the test does not fix where a claimed horse is put.
        bool owns = false;
        for (int k = 1; k <= 10; ++k) owns = owns || game.state.StableHorses[k] == claimed;
        QVERIFY(owns);
        QString report;
        // Without a matching box the report stays empty and the check below fails.
        for (std::size_t b = boxesBefore; b < game.fakes.dialogs.shown.size(); ++b)
            if (game.fakes.dialogs.shown[b].text.rfind("The Following Horses were Claimed for $50,000:", 0) == 0)
                report = QString::fromLatin1(game.fakes.dialogs.shown[b].text.c_str());
        // Names are padded with blanks in the state, so both are trimmed to match the report's
        // wording.
        const std::string name = Trim(game.state.RaceField[1].Name) + " (by " + Trim(game.state.PlayerNames[1]) + ")";
        QVERIFY2(report.contains(QString::fromLatin1(name.c_str())), qPrintable(report));
        // A flag left standing would carry the claim over to the next race.
        for (int i = 0; i < game.state.FieldSize; ++i) QCOMPARE(game.state.RaceField[i].ClaimFlag, std::int16_t{0});
    }
};

QTEST_MAIN(OwnerRaceTest)
#include "owner_race_test.moc"
