// The report windows' wiring: Top Horses' views and double-click, the past
// performances and race sheet windows, their openers (File menu, entries
// window, stable window), one real PDF of each report, and what a screen
// reader finds in them.
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "game/main_window.h"
#include "platform/side_file.h"
#include "platform/text_format.h"
#include "racing/replays.h"
#include "support/accessibility.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "ui/core/rorod.h"
#include "ui/platform/qt_ports.h"
#include "ui/reports/report_windows.h"
#include "ui/stable/stable_screens.h"
#include "ui/wagering/entries.h"
#include "wagering/wagering_fixture.h"

using namespace verdano;

namespace {

QStringList Lines(QWidget& window) {
    QStringList out;
    auto* list = window.findChild<QListWidget*>("List1");
    for (int k = 0; list && k < list->count(); ++k) out << list->item(k)->text();
    return out;
}

// Runs `look` on the next modal window, then closes it.
void OnNextModal(std::function<void(QWidget&)> look) {
    // Call this before the step that opens the window: a modal window's exec does not return until
    // it closes, and the timer fires inside its event loop. This function itself returns at once,
    // so the timer keeps its own copy of look, and variables that look captures by reference must
    // live until then. If no modal window is open when the 50 ms are up, look is not called.
    QTimer::singleShot(50, [look] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            look(*w);
            w->close();
        }
    });
}

// Twelve horses with records, and ten races of each in the history.
void WriteGameFiles(const testing::TempDir& dir, int horses = 12) {
    std::vector<HorseRecord> stock;
    for (int k = 1; k <= horses; ++k) {
        HorseRecord h = testing::MakeHorse(k, "Horse " + std::to_string(k), k % 2 ? "G" : "B");
        // The record follows from the horse's number k, and the tests count on it: horse 12 gets
        // 10 + 12 % 7 = 15 starts, 12 % 5 = 2 wins, 12 % 3 = 0 seconds and 1500 * 12 = 18,000 in
        // earnings, so its summary reads (15-2-0-0-0) $18,000.
        h.Starts = static_cast<std::int16_t>(10 + k % 7);
        h.Firsts = static_cast<std::int16_t>(k % 5);
        h.Seconds = static_cast<std::int16_t>(k % 3);
        h.Earnings = 1500 * k;
        stock.push_back(h);
    }
    testing::WriteHorseFile(dir, stock);
    std::string history;
    // Records are written race by race, oldest first, and only for horses 1 to 12 whatever the
    // size of the horse file. Races 3, 6 and 9 get the turf distance 1M-T, the others the plain
    // 1M.
    for (int race = 1; race <= 10; ++race)
        for (int k = 1; k <= 12; ++k)
            history += testing::HistoryRecord(ZeroPad(k, 3), race, race % 3 ? "1M  " : "1M-T", 230 + k, k, 12);
    dir.WriteFile("RACES.VD", history);
}

MeetingState GameIn(const testing::TempDir& dir) {
    MeetingState state = testing::RaceOf(12);
    state.AppDir = dir.path();
    state.View.ConditionsText = "ALLOWANCE Purse $20,000\r\n3-Year-Olds and Upward";
    return state;
}

// The text of a PDF, pages split at form feeds, each run of blanks made one
// (the text tool spaces words by their place on the page).
QStringList PdfPages(const QString& pdf) {
    // Returns no pages when pdftotext is missing, cannot start or takes more than 30 seconds, so
    // callers then see a page count of 0.
    const QString tool = QStandardPaths::findExecutable("pdftotext");
    if (tool.isEmpty()) return {};
    QProcess process;
    process.start(tool, {"-layout", pdf, "-"});
    if (!process.waitForFinished(30000)) return {};
    // pdftotext ends each page with a form feed, the last one too. The split therefore leaves an
    // empty piece at the end, which must go or the page count would be one too high.
    QStringList pages = QString::fromLatin1(process.readAllStandardOutput()).split('\f');
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
    for (QString& page : pages) {
        QStringList lines = page.split('\n');
        for (QString& line : lines) line = line.simplified();
        page = lines.join('\n');
    }
    return pages;
}

QString FirstLine(const QString& page) {
    for (const QString& line : page.split('\n'))
        if (!line.trimmed().isEmpty()) return line.simplified();
    return {};
}

}  // namespace

class ReportWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void topHorsesViewsAndDoubleClick() {
        testing::TempDir dir;
        WriteGameFiles(dir);
        testing::FakePorts fakes;
        MeetingState state = GameIn(dir);
        PonyStat window(state, fakes.ports);
        QCOMPARE(window.windowTitle(), QString("Top Horses at Elmwood Downs"));
        const char* captions[] = {"Wins", "Percentage Starts Won", "Total Winnings",
                                  "Winnings per Start", "Percentage in Money", "Track Records"};
        for (int v = 0; v < 6; ++v)
            QCOMPARE(window.findChild<QRadioButton*>(QString("Option1(%1)").arg(v))->text(), QString(captions[v]));
        QVERIFY(window.findChild<QRadioButton*>("Option1(0)")->isChecked());
        QCOMPARE(window.findChild<QLabel*>("Label1")->text(), QString("Wins"));
        // Two heading lines and twelve horses. A horse's row is therefore its rank plus one, and
        // row 2 is the leader.
        QCOMPARE(Lines(window).size(), 14);
        QCOMPARE(window.findChild<QPushButton*>("Command1")->text(), QString("&OK"));
        QCOMPARE(window.findChild<QPushButton*>("Command2")->text(), QString("&Print"));

        QTest::mouseClick(window.findChild<QRadioButton*>("Option1(2)"), Qt::LeftButton);
        QCOMPARE(window.findChild<QLabel*>("Label1")->text(), QString("Total Winnings"));
        QCOMPARE(Lines(window).at(2), QString("  1. Horse 12                   18,000"));

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* list = window.findChild<QListWidget*>("List1");
        // An item view takes a double-click only on the row that was pressed last, so the press
        // has to come first. Both go to the viewport, the child widget that receives the list's
        // mouse events, with points in its coordinates.
        auto doubleClick = [list](int row) {
            const QPoint at = list->visualItemRect(list->item(row)).center();
            QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        };
        QString caption;
        OnNextModal([&caption](QWidget& w) { caption = w.windowTitle(); });
        doubleClick(2);
        // The name keeps the padding of its column, 23 characters, so the caption ends in blanks.
        // Opening the window also leaves the horse's number and summary in the state, which the
        // next checks read.
        QCOMPARE(caption, QString("Past Performances:  HORSE 12               "));
        QCOMPARE(state.PastPerfHorseNo, std::string("012"));
        QCOMPARE(state.PastPerfSummary, std::string("(15-2-0-0-0) $18,000"));
        // The rule names no horse: nothing opens.
        caption.clear();
        OnNextModal([&caption](QWidget& w) { caption = w.windowTitle(); });
        doubleClick(1);
        // Outlasts the 50 ms timer, which has to run out here with no window open. Left pending,
        // it would fire on the window opened next.
        QTest::qWait(120);
        QVERIFY(caption.isEmpty());

        // Enter on a horse's line opens it too, and closing its past
        // performances comes back to Top Horses.
        list->setFocus();
        list->setCurrentRow(3);
        caption.clear();
        OnNextModal([&caption](QWidget& w) { caption = w.windowTitle(); });
        QTest::keyClick(list, Qt::Key_Return);
        // A list line starts with the rank, a full stop and a blank in five characters, then the
        // name in 23, so mid(5, 23) is the padded name that the caption shows in capitals.
        QCOMPARE(caption, "Past Performances:  " + Lines(window).at(3).mid(5, 23).toUpper());
        QVERIFY(window.isVisible());

        QTest::mouseClick(window.findChild<QRadioButton*>("Option1(5)"), Qt::LeftButton);
        QCOMPARE(Lines(window).at(4), QString("    SIX FURLONGS: (1:13.66)"));
        QVERIFY(QFile::exists(QString::fromStdString((dir / "RECORDS.VD").string())));
    }

    void aFileErrorBoxOpensOverTheChosenViewsHeading() {
        // The box of a view that cannot be built opens over that view's title
        // and heading, not over the view chosen before.
        testing::TempDir dir;
        WriteGameFiles(dir);
        testing::FakePorts fakes;
        // Stands in for the message box and reads the window at the moment the box would open. A
        // look after the click could not tell which heading was there while the box was up.
        struct Behind : Dialogs {
            QWidget* window = nullptr;
            QString title;
            QStringList lines;
            using Dialogs::Message;
            // Overriding this one overload hides the base class's others, and the using line above
            // brings them back.
            Answer Message(const std::string&, const std::string&, Icon, Buttons, Answer) override {
                title = window->findChild<QLabel*>("Label1")->text();
                lines = Lines(*window);
                return Answer::Ok;
            }
        } behind;
        Ports ports{behind, fakes.sound, fakes.printer, fakes.help, fakes.random};
        MeetingState state = GameIn(dir);
        // The window is built while HORSES.VD is still there, since a message during construction
        // would reach Behind before its window pointer is set. Only then is the file taken away
        // and another view chosen.
        PonyStat window(state, ports);
        behind.window = &window;
        QFile::remove(QString::fromStdString((dir / "HORSES.VD").string()));
        QTest::mouseClick(window.findChild<QRadioButton*>("Option1(3)"), Qt::LeftButton);
        QCOMPARE(behind.title, QString("Winnings per Start"));
        QCOMPARE(behind.lines, (QStringList{"                              WINNINGS",
                                            "RANK HORSE                    PER START", QString(39, '-')}));
        QCOMPARE(Lines(window), behind.lines);
    }

    void pastPerformancesWindow() {
        testing::TempDir dir;
        WriteGameFiles(dir);
        testing::FakePorts fakes;
        MeetingState state = GameIn(dir);
        state.PastPerfHorseNo = "003";
        state.PastPerfHorseName = "HORSE 3";
        state.PastPerfColour = "G";
        state.PastPerfSummary = "(13-3-0-0-0) $4,500";
        PastRes window(state, fakes.ports);
        QCOMPARE(window.windowTitle(), QString("Past Performances:  HORSE 3"));
        const QStringList lines = Lines(window);
        QCOMPARE(lines.size(), 10);
        QVERIFY(lines.at(0).startsWith("#00010 1M  "));
        QCOMPARE(window.findChild<QPushButton*>("Command1")->text(), QString("&OK"));
        QCOMPARE(window.findChild<QPushButton*>("Command2")->text(), QString("&Print"));
        QVERIFY(!window.windowIcon().isNull());
        // The scripted No covers one click only: the first prints nothing, the second prints one
        // document.
        fakes.dialogs.answers = {Answer::No};
        window.findChild<QPushButton*>("Command2")->click();
        QCOMPARE(fakes.printer.documents, 0);
        window.findChild<QPushButton*>("Command2")->click();
        QCOMPARE(fakes.printer.documents, 1);
    }

    // A Replay button beside each list of past races, for the selected line,
    // there only while that line's race kept a replay: REPLAYS.VD here holds
    // the races from 7 on; without it no line has one.
    void replayButtonsBesideThePastPerformances() {
        testing::TempDir dir;
        WriteGameFiles(dir);
        testing::FakePorts fakes;
        MeetingState state = GameIn(dir);
        state.FieldSize = 5;
        state.PastPerfHorseNo = "003";
        state.PastPerfHorseName = "HORSE 3";
        // The windows in this test are not shown, so isVisible would be false for the button in
        // either case. isVisibleTo tells whether it would appear along with its window.
        const auto rowShows = [](QWidget& window, int row) {
            window.findChild<QListWidget*>("List1")->setCurrentRow(row);
            return window.findChild<QPushButton*>("cmdReplay")->isVisibleTo(&window);
        };
        {
            // These two windows go out of scope before the replays are written, so the checks
            // further down are on windows opened with the file in place.
            PastRes past(state, fakes.ports);
            QVERIFY(!rowShows(past, 0));
            Entries entries(state, fakes.ports);
            QVERIFY(!rowShows(entries, 0));
        }
        // Four of the ten races get a record. In the past performances rows 0 to 3 are races 10 to
        // 7, and row 4, race 6, is the first without a replay.
        for (int race = 7; race <= 10; ++race)
            QVERIFY(PutSideRecord(ReplaysPath(dir.path()), kReplaysHeading, SideRecordLine(race, "kept")));
        PastRes past(state, fakes.ports);
        QCOMPARE(past.findChild<QPushButton*>("cmdReplay")->text(), QString("&Replay"));
        // Newest first: races 10 down to 1.
        for (const auto& [row, shows] : std::vector<std::pair<int, bool>>{{0, true}, {3, true}, {4, false}, {9, false}})
            QVERIFY2(rowShows(past, row) == shows, qPrintable(QString("row %1").arg(row)));
        Entries entries(state, fakes.ports);
        QCOMPARE(entries.findChild<QPushButton*>("cmdReplay")->text(), QString("Re&play"));
        QVERIFY(rowShows(entries, 0));
        QVERIFY(!rowShows(entries, 6));
        // It plays the line's own race (this record is no replay, and says so).
        rowShows(past, 1);
        QString title, told;
        // Row 1 is race 9. The click returns only after the window it opened is closed, so title
        // and told are filled by the time they are compared.
        OnNextModal([&](QWidget& w) {
            title = w.windowTitle();
            told = w.findChild<QLabel*>("Label1")->text();
        });
        past.findChild<QPushButton*>("cmdReplay")->click();
        QCOMPARE(title, QString("Replay: Race #9"));
        QCOMPARE(told, QString("No replay of Race #9 is kept."));
    }

    void raceSheetFromTheEntriesWindow() {
        testing::TempDir dir;
        WriteGameFiles(dir);
        testing::FakePorts fakes;
        MeetingState state = GameIn(dir);
        state.FieldSize = 5;
        Entries entries(state, fakes.ports);
        auto* command7 = entries.findChild<QPushButton*>("Command7");
        auto* command3 = entries.findChild<QPushButton*>("Command3");
        QVERIFY(command7->isEnabled());
        QVERIFY(command3->isEnabled());
        // The odds are read from the entries window and looked for in the sheet below, so the two
        // must agree without the test fixing a value.
        const QString odds = entries.findChild<QLabel*>("Label2(0)")->text().trimmed();
        QVERIFY(!odds.isEmpty());
        QString title;
        QStringList lines;
        OnNextModal([&](QWidget& w) {
            title = w.windowTitle();
            lines = Lines(w);
        });
        command7->click();
        QCOMPARE(title, QString("Race Sheet"));
        // Three heading lines and five runners of 2 + 7 lines make 48, as only the newest seven of
        // the ten races are listed. The conditions are a single list item with a line break in it,
        // and the first runner's name line is at index 4.
        QCOMPARE(lines.size(), 48);
        QCOMPARE(lines.at(0), QString("RACE SHEET:  Race #12  (1 Mile - On Dirt)"));
        QCOMPARE(lines.at(1), QString("ALLOWANCE Purse $20,000\n3-Year-Olds and Upward"));
        QVERIFY2(lines.at(4).startsWith("   1 - HORSE 1  (" + odds + ")"), qPrintable(lines.at(4)));

        OnNextModal([&](QWidget& w) { title = w.windowTitle(); });
        command3->click();
        QCOMPARE(title, QString("Top Horses at Elmwood Downs"));
    }

    void topHorsesFromTheMenuAndTheStable() {
        testing::TempDir dir;
        WriteGameFiles(dir);
        testing::FakePorts fakes;
        MeetingState state;
        StartProgram(state, dir.path());
        Rorod window(state, fakes.ports);
        QString title;
        OnNextModal([&](QWidget& w) { title = w.windowTitle(); });
        window.Action("mnuStats")->trigger();
        QCOMPARE(title, QString("Top Horses at Elmwood Downs"));

        QtStableScreens screens(state, fakes.ports, &window);
        // Emptied because the menu has just left the same title in it. Otherwise the check after
        // ShowTopHorses would pass even if nothing had opened.
        title.clear();
        OnNextModal([&](QWidget& w) { title = w.windowTitle(); });
        screens.ShowTopHorses();
        QCOMPARE(title, QString("Top Horses at Elmwood Downs"));
        // The horse is put in the state before the window is asked for. The blanks after its name
        // do not reach the caption here, unlike the caption opened from Top Horses.
        state.PastPerfHorseNo = "004";
        state.PastPerfHorseName = "Horse 4                  ";
        state.PastPerfColour = "B";
        QStringList lines;
        OnNextModal([&](QWidget& w) {
            title = w.windowTitle();
            lines = Lines(w);
        });
        screens.ShowPastPerformances(4);
        QCOMPARE(title, QString("Past Performances:  HORSE 4"));
        QCOMPARE(lines.size(), 10);
    }

    void everyReportPrintsToARealPdf() {
        // Without the tool PdfPages returns nothing, and the page counts below would fail without
        // saying why.
        QVERIFY2(!QStandardPaths::findExecutable("pdftotext").isEmpty(),
                 "pdftotext is missing: bash scripts/deps.sh installs poppler-utils");
        testing::TempDir dir;
        WriteGameFiles(dir, 120);
        QTemporaryDir out;
        testing::FakePorts fakes;
        QtPrinter printer;
        Ports ports{fakes.dialogs, fakes.sound, printer, fakes.help, fakes.random};
        MeetingState state = GameIn(dir);

        // Top Horses: 122 lines make three pages, each headed by the title.
        printer.pdfFileForTests = out.filePath("top.pdf");
        {
            PonyStat window(state, ports);
            window.findChild<QPushButton*>("Command2")->click();
        }
        QStringList pages = PdfPages(printer.pdfFileForTests);
        // At 52 list lines to a page, the 122 lines fall into 52, 52 and 18.
        QCOMPARE(pages.size(), 3);
        for (const QString& page : pages) QCOMPARE(FirstLine(page), QString("TOP HORSES AT ELMWOOD DOWNS"));
        QVERIFY(pages[1].contains("RANK HORSE WINS (%)"));
        QVERIFY(pages[0].contains(QRegularExpression(R"(\b1\. Horse \d+ 4 \d+\.\d%)")));
        QVERIFY(pages[2].contains("120. Horse"));

        // Past performances: turf and mile sections.
        printer.pdfFileForTests = out.filePath("past.pdf");
        state.PastPerfHorseNo = "007";
        state.PastPerfHorseName = "HORSE 7                ";
        state.PastPerfSummary = "(10-2-1-0-0) $10,500";
        {
            PastRes window(state, ports);
            window.findChild<QPushButton*>("Command2")->click();
        }
        pages = PdfPages(printer.pdfFileForTests);
        QCOMPARE(pages.size(), 1);
        QCOMPARE(FirstLine(pages[0]), QString("Past Performances: HORSE 7 (10-2-1-0-0) $10,500"));
        const QString text = pages[0];
        // Race 10 is a plain mile and race 9 a turf mile (9 % 3 = 0), so each is looked for after
        // the heading of its own section.
        QVERIFY(text.indexOf("Distance: 1 Mile") < text.indexOf("#00010 23.45"));
        QVERIFY(text.indexOf("Distance: 1 Mile (on turf)") < text.indexOf("#00009 23.45"));

        // The race sheet of twelve: page two starts with the title without the surface.
        printer.pdfFileForTests = out.filePath("sheet.pdf");
        std::vector<std::string> odds(12, "5-2");
        {
            RaceForm window(state, ports, odds);
            // Print is Command1 in this window and Command2 in the other two.
            window.findChild<QPushButton*>("Command1")->click();
        }
        pages = PdfPages(printer.pdfFileForTests);
        QCOMPARE(pages.size(), 2);
        QCOMPARE(FirstLine(pages[0]), QString("RACE SHEET: Race #12 (1 Mile - On Dirt)"));
        QCOMPARE(FirstLine(pages[1]), QString("RACE SHEET: Race #12 (1 Mile)"));
        // With seven races each, five runners bring the sheet to 3 + 5 * 9 = 48 lines, so a sixth
        // block still goes on page one and ends it at 57.
        QVERIFY(pages[0].contains("6 - HORSE 6 (5-2) Record:"));
        QVERIFY(!pages[0].contains("7 - HORSE 7"));
        QVERIFY(pages[1].contains("3-Year-Olds and Upward"));
        // One question for each of the three prints, in order. The third is the race sheet's and
        // names its two pages.
        QCOMPARE(fakes.dialogs.shown.size(), std::size_t{3});
        QCOMPARE(QString::fromStdString(fakes.dialogs.shown[2].text),
                 QString("The Race Sheet is two pages long.  Print the Race Sheet now?"));
    }

    void aScreenReaderFindsEveryControl() {
        testing::TempDir dir;
        WriteGameFiles(dir);
        testing::FakePorts fakes;
        MeetingState state = GameIn(dir);
        state.PastPerfHorseNo = "003";
        PonyStat top(state, fakes.ports);
        PastRes past(state, fakes.ports);
        RaceForm sheet(state, fakes.ports, {});
        // The three windows have different types, so the list is spelled out as QWidget pointers.
        // The object name in the message tells which of them has the problem.
        for (QWidget* window : std::initializer_list<QWidget*>{&top, &past, &sheet}) {
            QVERIFY(testing::ShowForScreenReader(window));
            const QStringList problems = testing::AccessibilityProblems(window);
            QVERIFY2(problems.isEmpty(), qPrintable(window->objectName() + ": " + problems.join('\n')));
        }
    }
};

QTEST_MAIN(ReportWindowsTest)
#include "report_windows_test.moc"
