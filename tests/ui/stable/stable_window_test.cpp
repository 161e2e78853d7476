// The stable and jockey windows' wiring: the rows show the presenter's
// horses, the entry button opens the jockey window and its answer decides
// the entry, and the File menu's Net Worth shows its box. With
// VERDANO_SHOTS set, pictures of both windows are saved there.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "game/main_window.h"
#include "game/settings.h"
#include "support/accessibility.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "stable/appraisal.h"
#include "ui/core/rorod.h"
#include "ui/platform/qt_ports.h"
#include "ui/stable/jockey.h"
#include "ui/stable/stable.h"

using namespace verdano;

namespace {

// Looks a control up by its object name at any depth below the window. A miss gives null after a
// warning with the name; the tests mostly use the pointer at once, so that warning is what tells
// which control was absent.
template <typename T>
T* Control(QWidget& window, const QString& name) {
    T* w = window.findChild<T*>(name);
    if (!w) qWarning("missing control %s", qPrintable(name));
    return w;
}

// Does nothing when VERDANO_SHOTS is unset or empty, so an ordinary run writes no pictures. The
// folder has to exist already, since saving a pixmap creates none.
void SaveShot(QWidget& window, const QString& name) {
    const QByteArray dir = qgetenv("VERDANO_SHOTS");
    if (!dir.isEmpty()) window.grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

// Acts on the next modal window once it is up.
void WhenModal(const QString& name, std::function<void(QWidget*)> act, int tries = 400) {
    // Must be called before the step that opens the window: a modal window holds up its caller,
    // and this timer then fires inside the modal's own event loop. The capture is by value because
    // name, act and tries have to outlive this call; what act itself refers to must still be alive
    // when it runs.
    QTimer::singleShot(5, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        // The name has to match as well, so another box that happens to be up is left alone and
        // the polling goes on.
        if (modal && modal->isVisible() && modal->objectName() == name) return act(modal);
        // Each retry queues a new shot with one try fewer. From 400 that makes 401 looks 5 ms
        // apart, about two seconds; after that act is never called, which a test sees only by what
        // act failed to set.
        if (tries > 0) WhenModal(name, act, tries - 1);
    });
}

// Horse 1 never ran, horse 2 won twice and ran in race 10 (rest code 4),
// horse 3 a maiden with a start; horse 9 is not in the file.
void WriteStableHorses(const testing::TempDir& dir) {
    // Horse number n sits at index n - 1. Horse 4 stays plain and is in no stable slot, and with
    // four records in the file horse 9 lies past its end.
    auto horses = testing::PlainHorses(4);
    horses[0].Name = "Never Started";
    // Names are held padded to 25 characters; "Never Started" has 13, so 12 spaces follow. The
    // row's label is later compared with that padding in place.
    horses[0].Name.resize(25, ' ');
    horses[1].Name = "Two Time Winner";
    horses[1].Name.resize(25, ' ');
    horses[1].Colour = "G";
    horses[1].Starts = 5;
    horses[1].Firsts = 2;
    horses[1].Seconds = 1;
    horses[1].Earnings = 45600;
    horses[1].LastRaceNo = 10;
    horses[2].Colour = "R";
    horses[2].Starts = 1;
    horses[2].LastRaceNo = 3;
    testing::WriteHorseFile(dir, horses);
    // The rest code of horse 2 (column 40) as the race history writes it.
    std::string bytes = dir.ReadFile("HORSES.VD");
    // A record takes 119 bytes, so horse 2 starts at offset 119 and its column 40, counted from
    // one, is 39 further on, at byte 158. The file has to be written first, as this changes the
    // one byte in the finished text.
    bytes[119 + 39] = '4';
    dir.WriteFile("HORSES.VD", bytes);
}

// The common start of the stable tests: one human in seat 1 with $100,000 and a stable with gaps
// in it. Seats and stable slots count from one, while the window's rows count from zero.
MeetingState OwnerState(const testing::TempDir& dir) {
    MeetingState s;
    s.AppDir = dir.path();
    s.HumanPlayers = 1;
    // Race 12 matters to the rows: horse 2 is due back in race 16, so it is still resting in this
    // one.
    s.RaceId = "RACE00012";
    s.RaceCondition = RaceClass::Allowance;
    s.Purse = 20000;
    s.FieldSize = 10;
    s.View.DistanceText = "1 Mile";
    s.View.ConditionsText = "Allowance.  Purse $20,000.\r\nFor three year olds and upward.";
    s.PlayerNames[1] = "Ann";
    for (int seat = 1; seat <= 4; ++seat) s.PlayerCash[seat] = 100000;
    // Slots 2 and 4 are left at their default so that the window has gaps to close. Slots 1, 3, 5
    // and 6 become rows 0 to 3, holding horses 1, 9, 2 and 3 in that order.
    s.StableHorses[1] = 1;
    s.StableHorses[3] = 9;
    s.StableHorses[5] = 2;
    s.StableHorses[6] = 3;
    return s;
}

}  // namespace

// Each slot builds its own folder, ports and state, so the tests depend on no order among
// themselves. The window works on the caller's MeetingState, which the tests read back after their
// clicks; the state is therefore declared before the window and outlives it.
class StableWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Covers the kinds of row in one stable: a horse that never ran, one that cannot be read, one
    // that rests and one free to enter, then a row past the end of the list.
    void rowsShowTheStableAndOnlyRunnersHaveAnEntryButton() {
        testing::TempDir dir;
        WriteStableHorses(dir);
        testing::FakePorts fakes;
        MeetingState state = OwnerState(dir);
        Stable window(state, fakes.ports);
        window.show();
        // A child widget counts as visible only once its window is shown, so the isVisible checks
        // below would mean nothing before this.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QString("Enter a Horse from your Stable in this Race"));
        // Compacted: 1, 9, 2, 3; horse 9 cannot be read, so row 1 stays empty.
        QCOMPARE(state.StableCount, std::int16_t{4});
        QCOMPARE(Control<QLabel>(window, "Label2(0)")->text(), QString("Never Started            "));
        QVERIFY(!Control<QLabel>(window, "Label2(1)")->isVisible());
        QVERIFY(!Control<QPushButton>(window, "Command1(1)")->isVisible());
        // The figures are the starts, firsts and seconds written above, 5, 2 and 1, then two
        // zeros, and 45600 shown with its comma.
        QCOMPARE(Control<QLabel>(window, "Label3(2)")->text(), QString("Record: 5-2-1-0-0  $45,600"));
        QVERIFY(Control<QPushButton>(window, "Command1(0)")->isVisible());
        // Race 10 with rest code 4: back in race 16.
        QVERIFY(!Control<QPushButton>(window, "Command1(2)")->isVisible());
        // The resting horse keeps its row and picture; only the entry button goes, and the tooltip
        // on the picture gives the reason.
        QCOMPARE(Control<QLabel>(window, "Image1(2)")->toolTip(), QString("Rests until race 16"));
        QVERIFY(Control<QPushButton>(window, "Command1(3)")->isVisible());
        QVERIFY(!Control<QLabel>(window, "Label2(4)")->isVisible());
        QCOMPARE(Control<QLabel>(window, "Label7(2)")->text(), QString("10 Horse Field"));
        for (const char* name : {"Command2", "Command3", "Command4", "Command5", "Command6"})
            QVERIFY(Control<QPushButton>(window, name)->isVisible());
        SaveShot(window, "stable");
        const QStringList problems = testing::AccessibilityProblems(&window);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        // Accessible names drop the padding that the label's text keeps, so a screen reader hears
        // "Enter Never Started" without the 12 spaces.
        QCOMPARE(testing::AccessibleName(&window, "Command1(0)"), QString("Enter Never Started"));
        QCOMPARE(testing::AccessibleName(&window, "Image1(2)"), QString("Two Time Winner picture"));

        // Net Worth from the window; the appraisal armed and answered by a row click.
        QTest::mouseClick(Control<QPushButton>(window, "Command6"), Qt::LeftButton);
        QCOMPARE(QString::fromStdString(fakes.dialogs.shown.back().title), QString("Net Worth"));
        // Command5 only arms the appraisal; the next click on a row chooses the horse. Horse 2
        // also shows that a resting horse can be appraised. The check stops at the dollar sign,
        // leaving the amount open.
        QTest::mouseClick(Control<QPushButton>(window, "Command5"), Qt::LeftButton);
        QTest::mouseClick(Control<QLabel>(window, "Image1(2)"), Qt::LeftButton);
        QVERIFY(QString::fromStdString(fakes.dialogs.shown.back().text)
                    .startsWith("The approximate sale value of TWO TIME WINNER is $"));
        QVERIFY(window.isVisible());
    }

    // Each small button has its access key, and Escape leaves as None does.
    void accessKeysAndEscape() {
        testing::TempDir dir;
        WriteStableHorses(dir);
        testing::FakePorts fakes;
        MeetingState state = OwnerState(dir);
        // Set beforehand so that the last check proves something: the number must have been
        // cleared by the time Escape has closed the window, not merely never filled in.
        state.EnteredHorseNo = "001";
        Stable window(state, fakes.ports);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const std::pair<Qt::Key, const char*> keys[] = {
            {Qt::Key_W, "Net Worth"}, {Qt::Key_A, "Verdano"}, {Qt::Key_P, "Verdano"}};
        for (const auto& [key, title] : keys) {
            // Two of the keys open a box titled "Verdano", so the title alone could not tell a new
            // box from the one before. The count must rise by exactly one for each key.
            const std::size_t before = fakes.dialogs.shown.size();
            QTest::keyClick(&window, key, Qt::AltModifier);
            // The count is polled, since the box need not be up by the time keyClick returns.
            QTRY_COMPARE(fakes.dialogs.shown.size(), before + 1);
            QCOMPARE(QString::fromStdString(fakes.dialogs.shown.back().title), QString(title));
        }
        // The ampersand marks the access key in a caption and must not reach the spoken name.
        for (const char* name : {"Label4", "Label5(0)", "Label5(1)", "Label5(2)", "Label5(3)"})
            QVERIFY2(!testing::AccessibleName(&window, name).contains('&'), name);
        QVERIFY(window.isVisible());
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        // A plain QDialog answers Escape with Rejected. This window ends with Accepted even when
        // no horse goes in, so a caller has to look at EnteredHorseNo to tell the two apart.
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QVERIFY(state.EnteredHorseNo.empty());  // no horse entered
    }

    // Alt+F on a horse's name opens that horse's form book.
    void altFOpensTheFormOfTheHorseInFocus() {
        testing::TempDir dir;
        WriteStableHorses(dir);
        testing::FakePorts fakes;
        MeetingState state = OwnerState(dir);
        Stable window(state, fakes.ports);
        window.show();
        // Only the active window can give a child the keyboard focus, so the window is activated
        // and waited for before setFocus below.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QLabel* name = nullptr;
        // The row is found by its text rather than by a fixed number, so the test does not rest on
        // how the slots were closed up. The loop ends at the first match.
        for (int r = 0; r < 10 && !name; ++r) {
            auto* label = window.findChild<QLabel*>(QString("Label2(%1)").arg(r));
            if (label && label->isVisible() && label->text().contains("Two Time Winner", Qt::CaseInsensitive)) name = label;
        }
        QVERIFY(name);
        name->setFocus();
        QTRY_VERIFY(name->hasFocus());
        QString caption;
        // Queued before the key is pressed. It keeps the title in caption, which lives in the
        // test, and closes the form so that the modal loop can end.
        WhenModal("Form", [&](QWidget* form) {
            caption = form->windowTitle();
            form->close();
        });
        // The key goes to the window and not to the label: which horse's form opens is decided by
        // where the focus stands.
        QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(!caption.isEmpty());
        QVERIFY2(caption.contains("Two Time Winner", Qt::CaseInsensitive), qPrintable(caption));
    }

    // A race held to its own horses (a series race): the window asks the
    // race's hook, and a horse it will not take is refused with its box
    // before the jockey window or the fee.
    void aHeldRaceRefusesAHorseItWillNotTake() {
        // A hook that takes horse 1 alone and has one fixed reason for the others. It is handed
        // over as a pointer, so it is declared ahead of the window and outlives it.
        struct OnlyHorseOne final : RaceSetup {
            bool Restricted() const override { return true; }
            bool MayRun(int horse) const override { return horse == 1; }
            std::string WhyNot(int horse) const override { return horse == 1 ? "" : "Not this one."; }
        } setup;
        testing::TempDir dir;
        WriteStableHorses(dir);
        testing::FakePorts fakes;
        MeetingState state = OwnerState(dir);
        Stable window(state, fakes.ports, nullptr, &setup);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The hook does not hide the button: horse 3 can be asked for, and the refusal comes on
        // the click.
        QVERIFY(Control<QPushButton>(window, "Command1(3)")->isVisible());
        // No WhenModal is queued here, so nothing would answer a jockey window if one opened; the
        // refusal has to come before it.
        QTest::mouseClick(Control<QPushButton>(window, "Command1(3)"), Qt::LeftButton);
        QCOMPARE(fakes.dialogs.shown.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(fakes.dialogs.shown.back().text), QString("Not this one."));
        QVERIFY(window.isVisible());
        QCOMPARE(state.PlayerCash[1], 100000);
        QVERIFY(state.EnteredHorseNo.empty());
    }

    // Goes through the same button twice, first backing out and then entering, so the second pass
    // also shows that a cancelled try leaves the stable window usable.
    void anEntryGoesThroughTheJockeyWindow() {
        testing::TempDir dir;
        WriteStableHorses(dir);
        testing::FakePorts fakes;
        MeetingState state = OwnerState(dir);
        Stable window(state, fakes.ports);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Cancel: the stable window stays, nothing is charged.
        bool sawJockey = false;
        // The click on the entry button does not return until the jockey window has closed, which
        // is why sawJockey can be checked right after it without waiting.
        WhenModal("Jockey", [&](QWidget* w) {
            sawJockey = true;
            QCOMPARE(w->windowTitle(), QString("Jockey's Instructions"));
            QVERIFY(Control<QRadioButton>(*w, "Option1(1)")->isChecked());
            SaveShot(*w, "jockey");
            const QStringList problems = testing::AccessibilityProblems(w);
            // QVERIFY on its own would print only its expression, so the problems found are logged
            // first.
            if (!problems.isEmpty()) qWarning("%s", qPrintable(problems.join('\n')));
            QVERIFY(problems.isEmpty());
            QTest::mouseClick(Control<QPushButton>(*w, "Command2"), Qt::LeftButton);
        });
        QTest::mouseClick(Control<QPushButton>(window, "Command1(3)"), Qt::LeftButton);
        QVERIFY(sawJockey);
        QVERIFY(window.isVisible());
        QCOMPARE(state.PlayerCash[1], 100000);
        QCOMPARE(state.EntryFee, std::int16_t{0});
        QVERIFY(fakes.dialogs.shown.empty());

        // All-out: entered, the fee taken, the window gone.
        WhenModal("Jockey", [&](QWidget* w) {
            QTest::mouseClick(Control<QRadioButton>(*w, "Option1(2)"), Qt::LeftButton);
            QTest::mouseClick(Control<QPushButton>(*w, "Command1"), Qt::LeftButton);
        });
        QTest::mouseClick(Control<QPushButton>(window, "Command1(3)"), Qt::LeftButton);
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QVERIFY(!window.isVisible());
        // The third button, Option1(2), must leave 1 in JockeyOrders: the stored order is not the
        // button's index.
        QCOMPARE(state.JockeyOrders, std::int16_t{1});
        // The horse is kept as three digits with leading zeros, so horse 3 becomes "003".
        QCOMPARE(state.EnteredHorseNo, std::string("003"));
        // The fee comes off once: 100,000 less 1,000. The cancelled try before it took nothing.
        QCOMPARE(state.PlayerCash[1], 99000);
        QCOMPARE(fakes.dialogs.shown.back().text,
                 std::string("Your horse, HORSE 3, is entered in this race.  The $1,000 entry fee has been "
                             "deducted from your cash balance."));
    }

    // The sale's box opens over the stable as it now stands: the horse sold
    // gone from the list, the ones after it moved up, the price in the cash.
    void aSaleClosesTheListUpBeforeItsBox() {
        testing::TempDir dir;
        WriteStableHorses(dir);
        MeetingState state = OwnerState(dir);
        // What the stable window showed at the moment a box opened. Looking after the click would
        // be too late, as only the final state is left by then.
        struct AtTheBox {
            bool row0Shown = false;
            QString row1, row2;
            std::int32_t cash = 0;
        };
        std::vector<AtTheBox> seen;
        // Stays null until the window is exposed; the watcher passes over a box that opens
        // earlier, so seen begins with the first box after that.
        Stable* shown = nullptr;
        // A dialog fake that calls watch before it records the box and answers it, so the watcher
        // sees the window just as it stands behind the open box. The using line keeps the base's
        // other Message forms reachable, which the override would otherwise hide.
        class Watching : public testing::FakeDialogs {
        public:
            using Dialogs::Message;
            Answer Message(const std::string& text, const std::string& title, Icon icon, Buttons buttons,
                           Answer defaultButton) override {
                if (watch) watch();
                return FakeDialogs::Message(text, title, icon, buttons, defaultButton);
            }
            std::function<void()> watch;
        } dialogs;
        testing::FakePorts fakes;
        // The same set of ports as the other tests use, but with the watching dialogs in place of
        // those inside fakes.
        Ports ports{dialogs, fakes.sound, fakes.printer, fakes.help, fakes.random};
        dialogs.watch = [&] {
            if (!shown) return;
            // A hidden name gives an empty string, so an empty row in a snapshot means that the
            // row is not shown, whatever text its label still holds.
            auto row = [&](int r) {
                QLabel* name = Control<QLabel>(*shown, QString("Label2(%1)").arg(r));
                return name->isVisible() ? name->text().trimmed() : QString();
            };
            seen.push_back({!row(0).isEmpty(), row(1), row(2), state.PlayerCash[1]});
        };
        Stable window(state, ports);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        shown = &window;
        // Rows: Never Started, (horse 9 unreadable), Two Time Winner, Horse 3.
        fakes.random.values = {0.0f};
        // One answer for each box in turn: Ok to the first, Yes to the question whether to sell,
        // Ok to the box with the price. Together with the fixed random value this makes the price
        // come out at $2,500 each time.
        dialogs.answers = {Answer::Ok, Answer::Yes, Answer::Ok};
        QTest::mouseClick(Control<QPushButton>(window, "Command4"), Qt::LeftButton);
        QTest::mouseClick(Control<QLabel>(window, "Label2(0)"), Qt::LeftButton);
        QCOMPARE(dialogs.shown.size(), std::size_t{3});
        QCOMPARE(dialogs.shown[2].text,
                 std::string("Your horse, NEVER STARTED, fetched $2,500 at the auction.  The sale price has been "
                             "added to your cash balance."));
        QCOMPARE(seen.size(), std::size_t{3});
        // The question still over the whole stable; the sale's box over the
        // list closed up (the unreadable horse 9 now in row 0, hidden).
        QVERIFY(seen[1].row0Shown);
        // The second snapshot, seen[1], is the question: nothing has moved yet, so horse 2 is
        // still in row 2 and the cash is untouched.
        QCOMPARE(seen[1].row2, QString("Two Time Winner"));
        QCOMPARE(seen[1].cash, 100000);
        QVERIFY(!seen[2].row0Shown);
        // With horse 1 gone the list is 9, 2, 3, so horse 2 moves from row 2 to row 1 and horse 3
        // from row 3 to row 2. The cash is already 100,000 + 2,500, which shows that the sale is
        // complete before its box opens.
        QCOMPARE(seen[2].row1, QString("Two Time Winner"));
        QCOMPARE(seen[2].row2, QString("Horse 3"));
        QCOMPARE(seen[2].cash, 102500);
        QCOMPARE(state.PlayerCash[1], 102500);
    }

    // The players and the cash are set after the window is built, so Refresh has to come before
    // the menu is used: triggering a disabled action does nothing, and no box would open.
    void netWorthOnTheFileMenu() {
        testing::TempDir dir;
        WriteStableHorses(dir);
        testing::FakePorts fakes;
        MeetingState state;
        StartProgram(state, dir.path());
        Rorod window(state, fakes.ports);
        state.HumanPlayers = 1;
        state.PlayerNames = OwnerState(dir).PlayerNames;
        state.PlayerCash[1] = 100000;
        state.View.NetWorthEnabled = true;
        window.Refresh();
        window.Action("mnuWorth")->trigger();
        QCOMPARE(fakes.dialogs.shown.size(), std::size_t{1});
        QCOMPARE(fakes.dialogs.shown[0].title, std::string("Net Worth"));
        // The first 25 characters are the name line, the cash line and the dollar sign that opens
        // the next one; the figure after it is left unchecked.
        QCOMPARE(fakes.dialogs.shown[0].text.substr(0, 25), std::string("Ann:\r\n$  100,000  Cash\r\n$"));
    }

    // Ten horses: rows 0-4 on the left, 5-9 on the right, top to bottom.
    void aFullStableInTwoColumns() {
        testing::TempDir dir;
        auto horses = testing::PlainHorses(10);
        const char* coats[] = {"G", "B", "R"};
        for (int k = 0; k < 10; ++k) {
            horses[static_cast<std::size_t>(k)].Colour = coats[k % 3];
            horses[static_cast<std::size_t>(k)].Starts = static_cast<std::int16_t>(k * 3);
            // Wins run 0, 1, 2, 3 and start again, so the horses at 0, 4 and 8 have none. Those
            // are the three rows that must keep their entry button in the maiden race below.
            horses[static_cast<std::size_t>(k)].Firsts = static_cast<std::int16_t>(k % 4);
            horses[static_cast<std::size_t>(k)].Earnings = 7300 * k * k;
        }
        testing::WriteHorseFile(dir, horses);
        testing::FakePorts fakes;
        MeetingState state = OwnerState(dir);
        state.RaceCondition = RaceClass::ClaimingMaiden;
        // Fills all ten slots over what OwnerState put there, so there are no gaps and row r holds
        // horse r + 1.
        for (int k = 1; k <= 10; ++k) state.StableHorses[k] = static_cast<std::int16_t>(k);
        Stable window(state, fakes.ports);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (int r = 0; r < 10; ++r) {
            auto* picture = Control<QLabel>(window, QString("Image1(%1)").arg(r));
            QVERIFY(picture->isVisible());
            // Compares two truths, so it fails both for a row of the first five on the right and
            // for one of the last five on the left.
            QCOMPARE(picture->x() > window.width() / 2, r >= 5);
            // Rows 0 and 5 head their columns and have no row above to compare with.
            if (r % 5) QVERIFY(picture->y() > Control<QLabel>(window, QString("Image1(%1)").arg(r - 1))->y());
            // A maiden race: only the horses without a win have a button.
            QCOMPARE(Control<QPushButton>(window, QString("Command1(%1)").arg(r))->isVisible(), r % 4 == 0);
        }
        SaveShot(window, "stable_full");
    }

    // The race's conditions stand whole above the rows, for every race type,
    // the claiming races' three lines included.
    void everyRacesConditionsFitAboveTheRows() {
        testing::TempDir dir;
        WriteStableHorses(dir);
        testing::FakePorts fakes;
        for (const RaceClass type : {RaceClass::Allowance, RaceClass::AllowanceMaiden, RaceClass::Claiming,
                                     RaceClass::ClaimingMaiden, RaceClass::Stakes}) {
            // A fresh state and window for each race type, so nothing is carried over from the
            // last one; the folder and the fakes are shared.
            MeetingState state = OwnerState(dir);
            state.RaceCondition = type;
            state.View.ConditionsText = ConditionsText(type, 12);
            Stable window(state, fakes.ports);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            auto* conditions = Control<QLabel>(window, "Label7(1)");
            // The state's text ends its lines with \r\n while the label holds plain \n, so the
            // expected text is converted before the two are compared.
            const QString text = QString::fromStdString(state.View.ConditionsText).replace("\r\n", "\n");
            QCOMPARE(conditions->text(), text);
            // Asks how tall the wrapped text would be at the label's real width. If that is more
            // than the label's height, the last line would be cut off.
            QVERIFY2(conditions->heightForWidth(conditions->width()) <= conditions->height(), qPrintable(text));
            const QRect field = Control<QLabel>(window, "Label7(2)")->geometry();
            QVERIFY(Control<QLabel>(window, "Label7(0)")->geometry().bottom() < conditions->y());
            QVERIFY(conditions->geometry().bottom() < field.top());
            QVERIFY(field.bottom() < Control<QLabel>(window, "Image1(0)")->y());
            // With four horses row 4 is hidden, but its geometry is still laid out, so it stands
            // for the foot of a full left column.
            QVERIFY(Control<QLabel>(window, "Image1(4)")->geometry().bottom() < Control<QPushButton>(window, "Command2")->y());
        }
    }

    // The real box, as the player sees it.
    void netWorthBoxOnScreen() {
        testing::TempDir dir;
        WriteStableHorses(dir);
        MeetingState state = OwnerState(dir);
        const char* names[] = {"", "Ann", "Random Picks", "Automaton", "Handicapper"};
        for (int seat = 1; seat <= 4; ++seat) state.PlayerNames[seat] = names[seat];
        // A five-digit and a seven-digit sum beside the six-digit ones, so the amounts differ in
        // length and would not line up without padding and a fixed pitch.
        state.PlayerCash[2] = 98765;
        state.PlayerCash[3] = 1234567;
        QString shown;
        bool fixedPitch = false;
        // The message box carries no object name, hence the empty string. QFontInfo reports the
        // font really in use, where QFont would only repeat what was asked for.
        WhenModal("", [&](QWidget* box) {
            SaveShot(*box, "networth");
            shown = box->windowTitle();
            // The money lines are laid out by the digit: a fixed pitch shows them in columns.
            for (QLabel* label : box->findChildren<QLabel*>())
                if (label->text().startsWith("Ann:")) fixedPitch = QFontInfo(label->font()).fixedPitch();
            box->close();
        });
        QtDialogs dialogs;
        // Returns only when the box has been closed, so shown and fixedPitch are already filled in
        // by the lines below.
        ShowNetWorth(state, dialogs);
        QCOMPARE(shown, QString("Net Worth"));
        QVERIFY(fixedPitch);
    }
};

// Supplies main with a QApplication and runs the private slots one after another. The .moc file
// has to be included after the class, because a class with Q_OBJECT is defined here in a source
// file.
QTEST_MAIN(StableWindowTest)
#include "stable_window_test.moc"
