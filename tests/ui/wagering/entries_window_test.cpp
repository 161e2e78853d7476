// The entries window's wiring: its controls under their names, and clicks
// and Enter reaching the presenter.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QtTest>

#include "support/fakes.h"
#include "support/temp_dir.h"
#include "ui/core/accessibility.h"
#include "ui/core/rorod.h"
#include "ui/wagering/entries.h"
#include "wagering/wagering_fixture.h"

using namespace verdano;

namespace {

// A race of the given number of runners with one human in seat 1 and $10,000 for each seat. Runner
// i, counted from zero, is horse i + 1, so the number on the screen is one more than the index in
// a control's name.
MeetingState RaceOf(int field, const std::filesystem::path& dir) {
    MeetingState s;
    s.AppDir = dir;
    s.FieldSize = static_cast<std::int16_t>(field);
    s.HumanPlayers = 1;
    s.RaceId = "RACE00012";
    // Horse 3 is the player's own entry; its caption, Label1(2), is expected in its own colour.
    s.EnteredHorseNo = "003";
    const char* names[] = {"", "Ann", "Random Picks", "Automaton", "Handicapper"};
    for (int seat = 1; seat <= 4; ++seat) {
        s.PlayerNames[seat] = names[seat];
        s.PlayerCash[seat] = 10000;
    }
    for (int i = 0; i < field; ++i) {
        s.RaceField[i] = testing::MakeHorse(i + 1, "Horse " + std::to_string(i + 1));
        // Each runner gets a different picture, its number set at every tenth place: runner 2 has
        // picture 6 at place 20. The row test later compares the screen with ArtPicture(3 * i).
        s.View.Image1Art[i * 10] = 3 * i;
    }
    return s;
}

// Gives null after a warning when no child of that type has the name, so a QVERIFY around it
// checks both the name and the kind of control.
template <typename T>
T* Control(QWidget& window, const QString& name) {
    T* w = window.findChild<T*>(name);
    if (!w) qWarning("missing control %s", qPrintable(name));
    return w;
}

}  // namespace

class EntriesWindowTest : public QObject {
    Q_OBJECT
private slots:
    void everyControlIsThereUnderItsName() {
        testing::TempDir dir;
        testing::FakePorts fakes;
        MeetingState state = RaceOf(8, dir.path());
        Entries window(state, fakes.ports);
        QCOMPARE(window.objectName(), QString("Entries"));
        QCOMPARE(window.windowTitle(), QString("Race #12 Entries"));
        // All twelve rows exist whatever the size of the field; with eight runners the rows from
        // index 8 on are only hidden, as the checks after show() confirm.
        for (int i = 0; i < 12; ++i) {
            for (const char* name : {"Image1", "Label1", "Label2", "Label5"})
                QVERIFY(Control<QLabel>(window, QString("%1(%2)").arg(name).arg(i)));
            // Label4 is a button in spite of its name, so it is looked up apart from the labels.
            QVERIFY(Control<QPushButton>(window, QString("Label4(%1)").arg(i)));
        }
        for (const char* name : {"Image2(0)", "Image2(1)", "Label3", "Label7", "Label10", "Label9",
                                 "Label11(0)", "Label11(1)", "Label12", "Label6"})
            QVERIFY(Control<QLabel>(window, name));
        QVERIFY(Control<QLineEdit>(window, "Text1"));
        QVERIFY(Control<QListWidget>(window, "List1"));
        for (int k = 1; k <= 7; ++k)
            QVERIFY(Control<QPushButton>(window, QString("Command%1").arg(k)));

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(Control<QLabel>(window, "Label1(7)")->isVisible());
        QVERIFY(!Control<QLabel>(window, "Label1(8)")->isVisible());
        QVERIFY(!Control<QPushButton>(window, "Label4(8)")->isVisible());
        // The name keeps its padding to 25 characters after the number and the dashes.
        QCOMPARE(Control<QLabel>(window, "Label1(0)")->text(),
                 QString("#1--Horse 1                  "));
        QCOMPARE(Control<QLabel>(window, "Label3")->text(), QString("Win Pool"));
        QCOMPARE(Control<QPushButton>(window, "Command5")->text(), QString("Ann: $10,000"));
        QCOMPARE(Control<QLabel>(window, "Label1(2)")->palette().color(QPalette::WindowText),
                 QColor(0, 255, 255));
        // The folder holds no race history here, so the list shows its one line for a runner
        // without past performances.
        QCOMPARE(Control<QListWidget>(window, "List1")->item(0)->text(),
                 QString("  < No Past Performances Available >"));
        QVERIFY(!Control<QLineEdit>(window, "Text1")->isVisible());
        // Names are shown as typed, never read as markup.
        for (QLabel* label : window.findChildren<QLabel*>())
            QCOMPARE(label->textFormat(), Qt::PlainText);
    }

    // Rows where the rules put them, each runner with its own picture,
    // pixel-sharp and clear of its neighbours, and every text whole.
    void runnerRowsAsTheRulesPlaceThem() {
        // The smallest and the largest field used here: five rows leave the most height for each
        // picture, twelve the least.
        for (int field : {5, 12}) {
            testing::TempDir dir;
            testing::FakePorts fakes;
            MeetingState state = RaceOf(field, dir.path());
            // Fills all 25 characters of a name, to try the caption's width on the last row.
            state.RaceField[field - 1].Name = "Sir Bartholomew Fitzwilli";
            std::string history;
            for (int race = 1; race <= 30; ++race)
                history += testing::HistoryRecord("001", race, "1M  ", 200 + race);
            // Written before the window is built, so the thirty races are there when it first
            // reads the first runner's lines. So many are needed to make the list longer than its
            // box.
            dir.WriteFile("RACES.VD", history);
            Entries window(state, fakes.ports);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // The first runner's lines stay scrolled where the player put them.
            QScrollBar* scroll = Control<QListWidget>(window, "List1")->verticalScrollBar();
            scroll->setValue(scroll->maximum());
            const int scrolled = scroll->value();
            // Without room to scroll the value would be 0 before and after, and the later
            // comparison would hold without proving anything.
            QVERIFY(scrolled > 0);
            for (int k = 0; k < 3; ++k) window.Presenter().PressArrow(1);
            state.PoolAmounts(1, 4) = 1;  // a thin quinella: a four-figure price
            // The pool amount was changed behind the window's back. Turning one pool on and then
            // back makes it draw the quinella again with the new price, and also shows that
            // turning pools leaves the list's scroll alone.
            QTest::mouseClick(Control<QLabel>(window, "Image2(1)"), Qt::LeftButton);
            QTest::mouseClick(Control<QLabel>(window, "Image2(0)"), Qt::LeftButton);
            // Makes sure the wide case really came up; with a short price the width checks below
            // would pass too easily.
            QVERIFY(Control<QLabel>(window, "Label5(1)")->text().size() >= 7);
            QCOMPARE(scroll->value(), scrolled);
            // Whole-number division: 250 / 5 gives 50 pixels a row and 250 / 12 gives 20, with the
            // remainder left unused at the foot.
            const int pitch = 250 / field;
            // The padding at the end of a name is not seen, so it is cut off before the text is
            // measured.
            auto fits = [](QWidget* w, const QString& text, int room) {
                QString shown = text;
                while (shown.endsWith(' ')) shown.chop(1);
                return QFontMetrics(w->font()).horizontalAdvance(shown) <= room;
            };
            for (int i = 0; i < field; ++i) {
                auto* image = Control<QLabel>(window, QString("Image1(%1)").arg(i));
                auto* caption = Control<QLabel>(window, QString("Label1(%1)").arg(i));
                auto* odds = Control<QLabel>(window, QString("Label2(%1)").arg(i));
                auto* button = Control<QPushButton>(window, QString("Label4(%1)").arg(i));
                auto* figure = Control<QLabel>(window, QString("Label5(%1)").arg(i));
                QCOMPARE(image->y(), pitch * i);
                QVERIFY(image->height() <= pitch);
                QCOMPARE(caption->geometry(), QRect(50, pitch * i + 10, 200, caption->height()));
                QCOMPARE(odds->geometry(), QRect(255, pitch * i + 10, 30, odds->height()));
                QVERIFY(odds->alignment() & Qt::AlignRight);
                // The bet buttons stand in two columns of six, 33 pixels apart. Runner 7 is the
                // second one in the right column, at x 452 and y 50 + 33 = 83; the button's height
                // of 30 leaves 3 pixels between neighbours.
                QCOMPARE(button->geometry().topLeft(),
                         i < 6 ? QPoint(312, 50 + 33 * i) : QPoint(452, 50 + 33 * (i - 6)));
                QCOMPARE(button->height(), 30);
                QCOMPARE(figure->geometry(), QRect(button->x() + 36, button->y(), 92, figure->height()));
                QVERIFY2(fits(caption, caption->text(), caption->width()), qPrintable(caption->text()));
                QVERIFY2(fits(odds, odds->text(), odds->width()), qPrintable(odds->text()));
                QVERIFY2(fits(figure, figure->text(), figure->width()), qPrintable(figure->text()));
                // Six pixels of the button's width are kept back from the text for its edges.
                QVERIFY(fits(button, button->text(), button->width() - 6));

                // Its own stride picture, scaled without blending a colour.
                const QImage shown = image->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
                const QImage art = Rorod::ArtPicture(3 * i).toImage().convertToFormat(QImage::Format_ARGB32);
                // The colours of the original picture. Smooth scaling would mix neighbouring
                // pixels into new colours, so every pixel shown must be one of these. Both images
                // are turned into the same format first, as otherwise the pixel values could not
                // be compared.
                QSet<QRgb> palette;
                for (int y = 0; y < art.height(); ++y)
                    for (int x = 0; x < art.width(); ++x) palette.insert(art.pixel(x, y));
                for (int y = 0; y < shown.height(); ++y)
                    for (int x = 0; x < shown.width(); ++x) QVERIFY(palette.contains(shown.pixel(x, y)));
                if (i > 0) {
                    auto* above = Control<QLabel>(window, QString("Image1(%1)").arg(i - 1));
                    // Neighbouring pictures may not overlap, and the next check makes sure that
                    // they differ, so one picture repeated down the column would fail.
                    QVERIFY(!above->geometry().intersects(image->geometry()));
                    QVERIFY(above->pixmap().toImage() != image->pixmap().toImage());
                }
            }
        }
    }

    // Follows one bet from the click to the pool, the cash and the count of slips, then starts the
    // race. The arrows come first and must end on the win pool, since the bet goes into whichever
    // pool is in view.
    void aBetByClickAndEnterThenStartRace() {
        testing::TempDir dir;
        testing::FakePorts fakes;
        MeetingState state = RaceOf(8, dir.path());
        Entries window(state, fakes.ports);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QTest::mouseClick(Control<QLabel>(window, "Image2(1)"), Qt::LeftButton);
        QCOMPARE(Control<QLabel>(window, "Label3")->text(), QString("Place Pool"));
        QTest::mouseClick(Control<QLabel>(window, "Image2(0)"), Qt::LeftButton);
        QCOMPARE(window.Presenter().PoolView(), 1);

        QTest::mouseClick(Control<QPushButton>(window, "Label4(4)"), Qt::LeftButton);
        auto* text1 = Control<QLineEdit>(window, "Text1");
        QVERIFY(text1->isVisible());
        // The two buttons give way while an amount is asked for, and Text1 takes the focus.
        QVERIFY(!Control<QPushButton>(window, "Command5")->isVisible());
        QVERIFY(!Control<QPushButton>(window, "Command6")->isVisible());
        // Start Race waits for the amount.
        QTest::mouseClick(Control<QPushButton>(window, "Command1"), Qt::LeftButton);
        // The click is refused while the amount is open: the window stays and the focus is in the
        // box, ready for typing.
        QVERIFY(window.isVisible());
        QVERIFY(text1->hasFocus());

        const int bets = state.BetCount;
        // The pool may already hold money before the player bets, so the checks below measure the
        // change and not a fixed total. The first index is the runner, the second the pool, where
        // 1 is the win pool.
        const std::int32_t before = state.PoolAmounts(4, 1);
        QTest::keyClicks(text1, "50");
        QTest::keyClick(text1, Qt::Key_Return);
        QCOMPARE(state.BetCount, bets + 1);
        QCOMPARE(state.PoolAmounts(4, 1), before + 50);
        QVERIFY(!text1->isVisible());
        QVERIFY(text1->text().isEmpty());
        // 10,000 less the 50 bet. The amount keeps its width, so the shorter figure has one space
        // more in front of it.
        QCOMPARE(Control<QPushButton>(window, "Command5")->text(), QString("Ann:  $9,950"));
        QCOMPARE(Control<QLabel>(window, "Label5(4)")->text(), QString::number(before + 50));

        // A click on a caption picks that runner: index 1 puts Horse 2 above the past
        // performances.
        QTest::mouseClick(Control<QLabel>(window, "Label1(1)"), Qt::LeftButton);
        QCOMPARE(Control<QLabel>(window, "Label9")->text(), QString("Horse 2                  "));

        QTest::keyClick(&window, Qt::Key_Escape);  // no way out but the buttons
        QVERIFY(window.isVisible());
        QTest::mouseClick(Control<QPushButton>(window, "Command1"), Qt::LeftButton);
        QVERIFY(!window.isVisible());
        QCOMPARE(window.result(), int(QDialog::Accepted));
        // One bet by the player and two made when the race starts, counted from before the first.
        QCOMPARE(state.BetCount, bets + 3);  // seats 2 and 3 bet at the start

        // Pictures for looking at, with no checks of their own; the windows here use states apart
        // from the one tested above.
        if (qEnvironmentVariableIsSet("VERDANO_SHOTS")) {
            MeetingState shot = RaceOf(12, dir.path());
            Entries again(shot, fakes.ports);
            for (int k = 0; k < 5; ++k) again.Presenter().PressArrow(1);
            again.Presenter().PressBetButton(8);
            again.Presenter().EnterAmount("20");
            again.Presenter().SelectRunner(2);
            again.show();
            QTest::mouseClick(Control<QLabel>(again, "Image2(0)"), Qt::LeftButton);
            QTest::mouseClick(Control<QLabel>(again, "Image2(1)"), Qt::LeftButton);
            again.grab().save(qEnvironmentVariable("VERDANO_SHOTS") + "/entries_quinella.png");

            // The widest texts: a 25-character name, long odds, a four-figure price.
            MeetingState wide = RaceOf(5, dir.path());
            // Twenty-five of the widest letter, the hardest case for the caption.
            wide.RaceField[4].Name = "WWWWWWWWWWWWWWWWWWWWWWWWW";
            wide.RaceField[3].Name = "Colonel Cornelius        ";
            std::string history;
            for (int race = 1; race <= 30; ++race)
                history += testing::HistoryRecord("001", race, race % 2 ? "1M  " : "6f  ", 200 + race);
            // Has to be in place before the window five is built, so that its first runner comes
            // up with thirty races of two distances.
            dir.WriteFile("RACES.VD", history);
            Entries five(wide, fakes.ports);
            for (int k = 0; k < 3; ++k) five.Presenter().PressArrow(1);
            wide.PoolAmounts(1, 4) = 1;
            wide.PoolAmounts(2, 4) = 9;
            // One pool on and back again, so that the amounts just changed are drawn.
            five.Presenter().PressArrow(1);
            five.Presenter().PressArrow(0);
            five.show();
            QTest::mouseClick(Control<QLabel>(five, "Image2(1)"), Qt::LeftButton);
            QTest::mouseClick(Control<QLabel>(five, "Image2(0)"), Qt::LeftButton);
            five.grab().save(qEnvironmentVariable("VERDANO_SHOTS") + "/entries_five.png");
        }
    }

    // "How Much?" shows whole in its 12-point bold font, clear of the amount box.
    void amountPromptShowsWhole() {
        // The prompt appears only while an amount is asked for, so a bet button is pressed before
        // anything is measured.
        testing::TempDir dir;
        testing::FakePorts fakes;
        MeetingState state = RaceOf(8, dir.path());
        Entries window(state, fakes.ports);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(Control<QPushButton>(window, "Label4(2)"), Qt::LeftButton);
        auto* prompt = Control<QLabel>(window, "Label6");
        auto* amount = Control<QLineEdit>(window, "Text1");
        QVERIFY(prompt->isVisible() && amount->isVisible());
        QCOMPARE(prompt->text(), QString("How Much?"));
        QCOMPARE(prompt->font().pointSizeF(), 12.0);
        QVERIFY(prompt->font().bold());
        const QFontMetrics metrics(prompt->font());
        QVERIFY2(metrics.horizontalAdvance(prompt->text()) <= prompt->contentsRect().width(),
                 qPrintable(QString::number(metrics.horizontalAdvance(prompt->text()))));
        // The advance can be smaller than the ink: a bold last letter may reach past it. The
        // bounding box is checked as well for that reason.
        QVERIFY(metrics.boundingRect(prompt->text()).right() < prompt->contentsRect().width());
        // right() is the last pixel inside the label, so this asks for at least four clear pixels
        // between it and the box.
        QVERIFY(prompt->geometry().right() + 4 < amount->geometry().left());  // a gap before the box
        QCOMPARE(prompt->x(), 312);
        QCOMPARE(amount->y(), prompt->y());
        QVERIFY(amount->geometry().right() < 580);  // inside the player button's row
        QVERIFY(amount->width() >= 100);
    }

    // What a player without the mouse or the screen needs: a key to each
    // pool, the seat's passing and the bet told, the claim from the name.
    void theKeysAndTheNewsOfAPlayerWithoutSight() {
        testing::TempDir dir;
        testing::FakePorts fakes;
        MeetingState state = RaceOf(8, dir.path());
        Entries window(state, fakes.ports);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* caption = Control<QLabel>(window, "Label1(3)");
        caption->setFocus();
        // Focus alone is enough to pick the runner, with no key or click. Index 3 is the runner
        // numbered 4 in the titles below.
        QTRY_COMPARE(window.Presenter().SelectedEntry(), 3);
        auto title = [&] { return Control<QLabel>(window, "Label3")->text(); };
        // The order makes each key change the title: the window opens on the win pool, so W comes
        // last, when another pool is in view and the jump back can be seen.
        const std::pair<Qt::Key, QString> jumps[] = {{Qt::Key_E, "Exacta: 4 and"}, {Qt::Key_P, "Place Pool"},
                                                     {Qt::Key_S, "Show Pool"},     {Qt::Key_Q, "Quinella: 4 and"},
                                                     {Qt::Key_W, "Win Pool"}};
        for (const auto& [key, expected] : jumps) {
            QTest::keyClick(caption, key);
            QCOMPARE(title(), expected);
        }
        QTest::keyClick(caption, Qt::Key_Q);
        // The spoken text is fuller than the title, which ends at "4 and" and leaves the rest to
        // the figures on the screen.
        QCOMPARE(LastAnnouncement(&window), QString("Quinella pool: 4 and each runner"));

        // A quinella bet by the keys: its news names the pool and both runners.
        auto* bet = Control<QPushButton>(window, "Label4(6)");
        // Moving to a bet button does not change the runner picked: 4 stays the first of the pair,
        // and index 6 adds runner 7.
        bet->setFocus();
        QTest::keyClick(bet, Qt::Key_Return);
        auto* amount = Control<QLineEdit>(window, "Text1");
        QTRY_VERIFY(amount->hasFocus());
        QTest::keyClicks(amount, "10");
        // The same letter turned the pool when a caption had the focus. Here the pool stays, and
        // the bet still comes out at $10, so the letter does not spoil the amount either.
        QTest::keyClick(amount, Qt::Key_W);  // typed into the box, no pool turns
        QCOMPARE(title(), QString("Quinella: 4 and"));
        QTest::keyClick(amount, Qt::Key_Return);
        QCOMPARE(LastAnnouncement(&window), QString("Bet placed: $10 on 4 and 7, Horse 4 and Horse 7, quinella"));

        // Passing the seat is told.
        auto* player = Control<QPushButton>(window, "Command5");
        player->setFocus();
        QTest::keyClick(player, Qt::Key_Return);
        // Seat 2 is up now, and its cash is still whole: the $10 was taken from seat 1.
        QCOMPARE(player->text(), QString("Random Picks: $10,000"));
        QCOMPARE(LastAnnouncement(&window), QString("Now betting: Random Picks: $10,000"));

        // The runner's name above its past performances takes the focus, and
        // Return there asks to claim it (here: no claiming race).
        auto* name = Control<QLabel>(window, "Label9");
        QCOMPARE(name->focusPolicy(), Qt::StrongFocus);
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Return);
        // Exactly one box in the whole test, so neither the bet nor the change of seat opened one.
        QCOMPARE(fakes.dialogs.shown.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(fakes.dialogs.shown.back().text), QString("This is not a Claiming Race!"));
    }

    // Calling the race off closes the window and gives the entry fee back: 10,000 + 1,000 = 11,000
    // in seat 1.
    void cancelEndsTheRace() {
        testing::TempDir dir;
        testing::FakePorts fakes;
        MeetingState state = RaceOf(5, dir.path());
        state.EntryFee = 1000;
        Entries window(state, fakes.ports);
        window.show();
        QTest::mouseClick(Control<QPushButton>(window, "Command4"), Qt::LeftButton);
        QVERIFY(!window.isVisible());
        QCOMPARE(state.EligibleCount, std::int16_t(86));
        QCOMPARE(state.PlayerCash[1], 11000);
    }
};

QTEST_MAIN(EntriesWindowTest)
#include "entries_window_test.moc"
