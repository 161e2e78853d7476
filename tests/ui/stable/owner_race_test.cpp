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
#include <fstream>

#include "core/main_window.h"
#include "platform/text_format.h"
#include "support/fakes.h"
#include "support/modal_script.h"
#include "support/temp_dir.h"
#include "ui/core/rorod.h"

using namespace verdano;

namespace {

using testing::Click;
using testing::Control;
using testing::ModalScript;
using testing::SeededRandom;

constexpr int kRaceTimeoutMs = 30000;
constexpr std::size_t kHorseLength = 119;

}  // namespace

class OwnerRaceTest : public QObject {
    Q_OBJECT
private slots:
    void aSinglePlayerRunsAHorseOfTheStable() {
        const QByteArray assets = qgetenv("VERDANO_ASSETS");
        QVERIFY2(!assets.isEmpty(), "VERDANO_ASSETS is not set");
        std::ifstream stock(std::string(assets.constData()) + "/HORSES.VD", std::ios::binary);
        const std::string horses((std::istreambuf_iterator<char>(stock)), {});
        QVERIFY(horses.size() >= 12 * kHorseLength);

        testing::TempDir dir;
        dir.WriteFile("HORSES.VD", horses);
        testing::FakePorts fakes;
        SeededRandom random(64);  // the owner's horse runs second
        Ports ports{fakes.dialogs, fakes.sound, fakes.printer, fakes.help, random};
        GameState state;
        StartProgram(state, dir.path());
        Rorod window(state, ports);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ModalScript script;

        script.Then("GetNames", [&](QWidget* w) { Click(Control<QPushButton>(w, "Command1(0)", script)); });
        script.Then("EditName", [&](QWidget* w) { Click(Control<QPushButton>(w, "Command1", script)); });
        script.Start();
        window.Action("mnuNew")->trigger();
        QVERIFY2(script.errors.isEmpty(), qPrintable(script.errors.join("; ")));
        QCOMPARE(state.HumanPlayers, std::int16_t{1});
        int owned = 0;
        for (int k = 1; k <= 10; ++k) owned += state.StableHorses[k] > 0 ? 1 : 0;
        QVERIFY(owned > 0);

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
            enteredHorse = state.StableHorses[1];
            Click(Control<QPushButton>(w, "Command1(0)", script));
        });
        script.Then("Jockey", [&](QWidget* w) {
            Click(Control<QRadioButton>(w, "Option1(2)", script));
            Click(Control<QPushButton>(w, "Command1", script));
        });
        script.Then("Entries", [&](QWidget* w) {
            for (int i = 0; i < state.FieldSize; ++i) {
                if (std::stoi(state.RaceField[i].Number) != enteredHorse) continue;
                auto* label = Control<QLabel>(w, QString("Label1(%1)").arg(i), script);
                cyan = label && label->palette().color(QPalette::WindowText) == QColor(0, 255, 255);
            }
            // Not a claiming race: the owner's click on the name is refused.
            Click(Control<QLabel>(w, "Label9", script));
            Click(Control<QPushButton>(w, "Command1", script));
        });
        script.Then("Payoffs", [&](QWidget* w) { Click(Control<QPushButton>(w, "Command1", script)); });
        script.Start();
        window.Action("mnuNewGame")->trigger();
        QVERIFY(!state.View.MenusEnabled);
        window.Timer1()->setInterval(1);
        state.View.Timer2Interval = 1;
        window.Refresh();
        QTRY_VERIFY_WITH_TIMEOUT(state.View.MenusEnabled && !window.Timer1()->isActive() &&
                                     !window.Timer2()->isActive() && script.Finished() &&
                                     QApplication::activeModalWidget() == nullptr,
                                 kRaceTimeoutMs);
        QVERIFY2(script.errors.isEmpty(), qPrintable(script.errors.join("; ")));

        QVERIFY(cyan);
        QCOMPARE(state.EnteredHorseNo, ZeroPad(enteredHorse, 3));
        QCOMPARE(state.EntryFee, std::int16_t{1000});
        int runs = 0;
        for (int i = 0; i < state.FieldSize; ++i) runs += std::stoi(state.RaceField[i].Number) == enteredHorse;
        QCOMPARE(runs, 1);
        // The fee taken, the share (if any) paid, nothing else.
        QCOMPARE(state.PlayerCash[1], 100000 - 1000 + state.OwnerPurseWon);
        auto said = [&](const std::string& start) {
            for (const auto& m : fakes.dialogs.shown)
                if (m.text.rfind(start, 0) == 0) return true;
            return false;
        };
        QVERIFY(said("Your horse, " + enteredName.toUpper().toStdString() + ", is entered in this race."));
        QVERIFY(said("This is not a Claiming Race!"));
        // With this seed the horse runs in the money today; any place is checked by the board.
        QCOMPARE(said("Congratulations!  Your horse, " + enteredName.toUpper().toStdString() + ", finished "),
                 state.OwnerPurseWon > 0);
        static const char* kWords[] = {"first", "second", "third", "fourth"};
        for (int p = 0; p < 4; ++p)
            if (std::stoi(state.View.BoardNumbers[p]) - 1 < state.FieldSize &&
                std::stoi(state.RaceField[std::stoi(state.View.BoardNumbers[p]) - 1].Number) == enteredHorse)
                QCOMPARE(state.FinishWord, std::string(kWords[p]));
        // An all-out mile: rest code 9 in the horse file, one start more.
        const std::string after = dir.ReadFile("HORSES.VD");
        const std::string record = after.substr((enteredHorse - 1) * kHorseLength, kHorseLength);
        QCOMPARE(record.substr(39, 1), std::string("9"));
        const std::string before = horses.substr((enteredHorse - 1) * kHorseLength, kHorseLength);
        QCOMPARE(record.substr(98, 9), ZeroPad(std::stoi(before.substr(98, 4)) + 1, 4) + "00001");

        // ---- Race 2, a claiming race: the horse rests, the owner claims a runner ----
        window.Action("mnuClaiming")->trigger();
        QString restTip;
        int claimed = 0;
        script.Then("RaceType", [&](QWidget* w) { Click(Control<QPushButton>(w, "Command1", script)); });
        script.Then("Stable", [&](QWidget* w) {
            if (auto* row = Control<QLabel>(w, "Label2(0)", script)) restTip = row->toolTip();
            Click(Control<QPushButton>(w, "Command2", script));  // None
        });
        script.Then("Entries", [&](QWidget* w) {
            Click(Control<QLabel>(w, "Image1(1)", script));
            claimed = std::stoi(state.RaceField[1].Number);
            Click(Control<QLabel>(w, "Label9", script));  // the question is answered Yes
            Click(Control<QPushButton>(w, "Command1", script));
        });
        script.Then("Payoffs", [&](QWidget* w) { Click(Control<QPushButton>(w, "Command1", script)); });
        const std::size_t boxesBefore = fakes.dialogs.shown.size();
        const std::int32_t cashBefore = state.PlayerCash[1];
        script.Start();
        window.Action("mnuNewGame")->trigger();
        window.Timer1()->setInterval(1);
        state.View.Timer2Interval = 1;
        window.Refresh();
        QTRY_VERIFY_WITH_TIMEOUT(state.View.MenusEnabled && !window.Timer1()->isActive() &&
                                     !window.Timer2()->isActive() && script.Finished() &&
                                     QApplication::activeModalWidget() == nullptr,
                                 kRaceTimeoutMs);
        QVERIFY2(script.errors.isEmpty(), qPrintable(script.errors.join("; ")));
        QCOMPARE(restTip, QString("Rests until race 12"));  // all-out after race 1
        QCOMPARE(state.EntryFee, std::int16_t{0});
        QCOMPARE(state.PlayerCash[1], cashBefore - 50000);
        bool owns = false;
        for (int k = 1; k <= 10; ++k) owns = owns || state.StableHorses[k] == claimed;
        QVERIFY(owns);
        QString report;
        for (std::size_t b = boxesBefore; b < fakes.dialogs.shown.size(); ++b)
            if (fakes.dialogs.shown[b].text.rfind("The Following Horses were Claimed for $50,000:", 0) == 0)
                report = QString::fromLatin1(fakes.dialogs.shown[b].text.c_str());
        const std::string name = Trim(state.RaceField[1].Name) + " (by " + Trim(state.PlayerNames[1]) + ")";
        QVERIFY2(report.contains(QString::fromLatin1(name.c_str())), qPrintable(report));
        for (int i = 0; i < state.FieldSize; ++i) QCOMPARE(state.RaceField[i].ClaimFlag, std::int16_t{0});
    }
};

QTEST_MAIN(OwnerRaceTest)
#include "owner_race_test.moc"
