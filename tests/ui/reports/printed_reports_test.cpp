// Every report printed through Qt's printer to a real PDF, with the longest
// pages it can make, on A4 and on Letter: the PDF holds exactly the report's
// own pages, each starting with its heading and holding the lines the
// report put on it, its widest lines whole. Read back with pdftotext.
#include <QTemporaryDir>
#include <QtTest>

#include "platform/text_format.h"
#include "reports/past_performances_report.h"
#include "reports/meeting_statistics.h"
#include "reports/race_sheet.h"
#include "reports/top_horses.h"
#include "support/fakes.h"
#include "support/pdf_text.h"
#include "support/temp_dir.h"
#include "ui/platform/qt_ports.h"
#include "wagering/bets_report.h"
#include "wagering/exotic_pools.h"
#include "wagering/results.h"
#include "wagering/wagering_fixture.h"

using namespace verdano;

namespace {

// A4 is the taller and narrower sheet, Letter the wider and shorter, so a layout can fit one and
// overflow the other. Each test therefore prints on both.
const QPageSize::PageSizeId kPapers[] = {QPageSize::A4, QPageSize::Letter};

QString Paper(QPageSize::PageSizeId paper) { return QPageSize(paper).name(); }

// The widest record a horse can show: four-digit starts, seven-figure earnings.
HorseRecord BusyHorse(int number, const std::string& name) {
    HorseRecord h = testing::MakeHorse(number, name);
    h.Starts = 1234;
    h.Firsts = 321;
    h.Seconds = 222;
    h.Thirds = 111;
    h.Fourths = 100;
    h.Earnings = 9876543;
    return h;
}

// The text of every page, for a message.
QString Describe(const testing::PdfText& pdf) {
    QString out;
    for (qsizetype p = 0; p < pdf.pages.size(); ++p)
        out += QString("--- page %1 ---\n%2\n").arg(p + 1).arg(pdf.pages[p]);
    return out;
}

// One print job: a printer aimed at a PDF in a temporary directory of its own, so the A4 and
// Letter runs can share a file name. Members are destroyed in reverse order, so dir stands before
// printer to keep the directory there until the printer is gone.
class PrintTo {
public:
    PrintTo(QPageSize::PageSizeId paper, const char* name) {
        printer.paperForTests = paper;
        printer.pdfFileForTests = dir.filePath(QString(name) + ".pdf");
    }
    // Call it after printing. A failed read shows in the result's error text, which the tests
    // check before they touch the pages.
    testing::PdfText Read() const { return testing::ReadPdfText(printer.pdfFileForTests); }
    QTemporaryDir dir;
    QtPrinter printer;
};

}  // namespace

// QtTest runs each private slot as a test of its own. QVERIFY and QCOMPARE return from the slot
// when they fail, so a check on the page count also guards the indexing of pages below it.
class PrintedReportsTest : public QObject {
    Q_OBJECT
private slots:
    // 362 ranked horses: seven pages of 52 list lines, each later one with
    // the title and the two heading lines again (58 lines, the longest).
    void topHorsesPagesAreTheReports() {
        testing::TempDir files;
        std::vector<HorseRecord> horses;
        for (int k = 1; k <= 362; ++k) {
            HorseRecord h = BusyHorse(k, "Horse " + std::to_string(k));
            // Wins fall by one from horse to horse, from 399 for horse 1 to 38 for horse 362, so
            // there are no ties and rank k is horse k. The page checks below rest on that.
            h.Firsts = static_cast<std::int16_t>(400 - k);  // ranked in file order
            horses.push_back(h);
        }
        testing::WriteHorseFile(files, horses);
        MeetingState state;
        state.AppDir = files.path();
        testing::FakeDialogs dialogs;
        const auto lines = BuildTopHorsesList(state, dialogs, TopHorsesView::Wins);
        // Two heading lines and 362 horses make 364 list lines, exactly 7 times 52: the last page
        // is full, and one line more would start an eighth.
        QCOMPARE(lines.size(), std::size_t{364});
        for (auto paper : kPapers) {
            PrintTo out(paper, "top");
            QVERIFY(PrintTopHorses(lines, out.printer));
            QCOMPARE(out.printer.lastPages, 7);
            const testing::PdfText pdf = out.Read();
            QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
            QVERIFY2(pdf.pages.size() == 7, qPrintable(Paper(paper) + "\n" + Describe(pdf)));
            for (int p = 0; p < 7; ++p) {
                const QStringList text = testing::TextLines(pdf.pages[p]);
                QCOMPARE(text.value(0), QString("TOP HORSES AT ELMWOOD DOWNS"));
                QCOMPARE(text.value(1), QString("RANK HORSE WINS (%)"));
                QCOMPARE(text.value(2), QString(39, '-'));
                // List line i is rank i - 1: page p holds list lines 52p to 52p + 51.
                const int first = p == 0 ? 1 : 52 * p - 1, last = std::min(52 * p + 50, 362);
                // Page one gives two of its 52 list lines to the headings and so holds ranks 1 to
                // 50. Page two (p = 1) starts at 52 - 1 = 51 and ends at 52 + 50 = 102, and the
                // seventh runs from 311 to 362. The first arg fills both %1 places, rank and horse
                // number alike, and 400 - first is that horse's wins.
                QVERIFY2(text.value(3).startsWith(QString("%1. Horse %1 %2 ").arg(first).arg(400 - first)),
                         qPrintable(Paper(paper) + QString(" page %1: ").arg(p + 1) + text.value(3)));
                QVERIFY2(text.back().startsWith(QString("%1. Horse %1 ").arg(last)),
                         qPrintable(Paper(paper) + QString(" page %1: ").arg(p + 1) + text.back()));
                // Expects 50 on page one and 52 on each later page, 362 in all, so a line lost in
                // the middle of a page shows too, not just one at its ends.
                QCOMPARE(testing::CountLines(pdf.pages[p], "^\\d+\\. Horse \\d+ "), last - first + 1);
            }
        }
    }

    // The race sheet at its longest: page one ends after a runner's block
    // that takes the sheet from 50 lines to 59 (61 printed lines with three
    // lines of conditions), or page two holds six full blocks (59 lines).
    void theRaceSheetsTwoPagesAreTheReports() {
        struct Case {
            const char* name;
            int pastRaces[12];  // past performances of each runner, newest seven shown
            int pageOneRunners;
        };
        // The heading takes three lines, and a block two more than its races. In the long page one
        // the count runs 3, 12, 21, 30, 39, 47, 50; at 50 one more block still goes on, giving 59.
        // In the long page two the fifth full block ends at 48 and the one-race block at 51, so
        // the break comes there and six full blocks are left over.
        const Case cases[] = {
            {"long page one", {7, 7, 7, 7, 6, 1, 7, 7, 7, 7, 7, 7}, 7},
            {"long page two", {7, 7, 7, 7, 7, 1, 7, 7, 7, 7, 7, 7}, 6},
        };
        for (const Case& c : cases) {
            testing::TempDir files;
            MeetingState state = testing::RaceOf(12);
            state.AppDir = files.path();
            state.RaceId = "RACE00100";
            state.TrackSurface = Surface::Dirt;
            state.View.DistanceText = "6 Furlongs";
            state.View.ConditionsText = "CLAIMING Purse $12,000\r\n3-Year-Olds and Upward\r\nClaiming Price $25,000";
            std::string history;
            int pastLines = 0;
            for (int i = 0; i < 12; ++i) {
                // Runners 10 to 12 drop the final S, so number and name together take 26
                // characters on each runner's line: 1 + 25 or 2 + 24.
                state.RaceField[i] = BusyHorse(i + 1, "MAXIMUM MOMENTUM MAGNATE" + std::string(i < 9 ? 1 : 0, 'S'));
                // No runner has more than the seven races shown or fewer than one, so the plain
                // sum is the number of race lines to expect: 77 in the first case, 78 in the
                // second.
                pastLines += c.pastRaces[i];
                // As i stays below 12, race * 12 + i differs for each record: runner 1 gets 12, 24
                // and so on to 84, and the highest number is 95, below the sheet's own race 100.
                for (int race = 1; race <= c.pastRaces[i]; ++race)
                    history += testing::HistoryRecord(ZeroPad(i + 1, 3), race * 12 + i, "6f  ", 230 + i, i + 1, 12);
            }
            files.WriteFile("RACES.VD", history);
            testing::FakeDialogs dialogs;
            const RaceSheet sheet = BuildRaceSheet(state, std::vector<std::string>(12, "99-1"), dialogs);
            QVERIFY(dialogs.shown.empty());
            // Adds up the lines of page one independently of the sheet: 59 in the first case and
            // 51 in the second. The max allows one line to a runner without races, which neither
            // case has.
            int pageOne = 3;
            for (int i = 0; i < c.pageOneRunners; ++i) pageOne += 2 + std::max(c.pastRaces[i], 1);
            QVERIFY2(sheet.SheetBreak == pageOne, c.name);
            for (auto paper : kPapers) {
                const QString where = Paper(paper) + ", " + c.name;
                PrintTo out(paper, "sheet");
                QVERIFY(PrintRaceSheet(sheet, out.printer));
                QCOMPARE(out.printer.lastPages, 2);
                const testing::PdfText pdf = out.Read();
                QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
                QVERIFY2(pdf.pages.size() == 2, qPrintable(where + "\n" + Describe(pdf)));
                const QStringList one = testing::TextLines(pdf.pages[0]), two = testing::TextLines(pdf.pages[1]);
                // Page one names the surface in its title and page two leaves it out. Both carry
                // the three lines of conditions, so the first runner of page two is at index 4.
                QCOMPARE(one.mid(0, 4), (QStringList{"RACE SHEET: Race #100 (6 Furlongs - On Dirt)", "CLAIMING Purse $12,000",
                                                     "3-Year-Olds and Upward", "Claiming Price $25,000"}));
                QCOMPARE(two.mid(0, 4), (QStringList{"RACE SHEET: Race #100 (6 Furlongs)", "CLAIMING Purse $12,000",
                                                     "3-Year-Olds and Upward", "Claiming Price $25,000"}));
                // Each runner's block whole on its page, the widest line whole.
                const QString runner = "^\\d+ - MAXIMUM MOMENTUM MAGNATES? \\(99-1\\) Record: 1234-321-222-111-100 \\$9,876,543$";
                // The pattern is anchored at both ends, so a widest line that was cut or wrapped
                // would not match. The S is optional for the shorter names of runners 10 to 12.
                QCOMPARE(testing::CountLines(pdf.pages[0], runner), c.pageOneRunners);
                QCOMPARE(testing::CountLines(pdf.pages[1], runner), 12 - c.pageOneRunners);
                // Page one must end on a past race, not on a runner's name line with its races
                // carried over.
                QVERIFY2(one.back().startsWith("#"), qPrintable(where + ": " + one.back()));
                QVERIFY2(two.value(4).startsWith(QString("%1 - ").arg(c.pageOneRunners + 1)), qPrintable(where));
                const int shownOnOne = testing::CountLines(pdf.pages[0], "^#\\d{3} ");
                QCOMPARE(shownOnOne + testing::CountLines(pdf.pages[1], "^#\\d{3} "), pastLines);
            }
        }
    }

    // Past performances: the forty newest races in one section, one page.
    void pastPerformancesIsOnePage() {
        testing::TempDir files;
        std::string history;
        // Five races more than the forty kept: of the 45 written, races 6 to 45 remain. The
        // pattern below takes #00006 to #00049 and leaves out 1 to 5.
        for (int race = 1; race <= 45; ++race)
            history += testing::HistoryRecord("007", race, "1M  ", 230, 3, 12);
        files.WriteFile("RACES.VD", history);
        MeetingState state;
        state.AppDir = files.path();
        state.PastPerfHorseNo = "007";
        state.PastPerfHorseName = "MAXIMUM MOMENTUM MAGNATES";
        state.PastPerfSummary = PastPerfSummaryText(BusyHorse(7, "x"));
        testing::FakeDialogs dialogs;
        const PastResView view = LoadPastPerformances(state, dialogs);
        QCOMPARE(view.Lines.size(), std::size_t{40});
        for (auto paper : kPapers) {
            PrintTo out(paper, "past");
            QVERIFY(PrintPastPerformances(state, view.Lines, out.printer));
            const testing::PdfText pdf = out.Read();
            QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
            QVERIFY2(pdf.pages.size() == 1, qPrintable(Paper(paper) + "\n" + Describe(pdf)));
            QCOMPARE(testing::FirstLine(pdf.pages[0]),
                     QString("Past Performances: MAXIMUM MOMENTUM MAGNATES (1234-321-222-111-100) $9,876,543"));
            QCOMPARE(testing::CountLines(pdf.pages[0], "^#000(0[6-9]|[1-4]\\d) "), 40);
            QCOMPARE(testing::TextLines(pdf.pages[0]).back(), QString("-" ).repeated(26));
        }
    }

    // The results report is one page however many bets were made: 31 bets
    // and a field of twelve make 83 lines, the longest page of any report.
    void theResultsReportIsOnePage() {
        MeetingState state = testing::RaceOf(12);
        const char* names[] = {"", "WILHELMINA WORTHINGT", "MMMMMMMMMMMMMMMMMMMM", "Automaton", "Handicapper"};
        for (int seat = 1; seat <= 4; ++seat) {
            state.PlayerNames[seat] = names[seat];
            state.PlayerCash[seat] = 98765432;
        }
        for (int k = 0; k < 31; ++k) {
            // A slip is one string: the seat, a stake of five digits, a fixed 01 and the runner
            // counted from zero. For k = 13 it is 2999990101, a bet by seat 2 on index 1.
            state.BetSlips[k] = std::to_string(k % 4 + 1) + "99999" + "01" + ZeroPad(k % 12, 2);
            state.BetPayouts[k] = k % 3 ? 0 : 4999950;
        }
        state.BetCount = 31;
        ResultsView view;
        view.Caption = "Race #100 Results (1M-T)";
        for (int k = 0; k < 3; ++k) view.Finishers[k] = " " + std::to_string(10 + k) + "-- MAXIMUM MOMENTUM MAGNATES";
        for (int k = 0; k < 9; ++k) view.Prices[k] = "9999.80";
        view.ExactaLine = "$2 Exacta (10-11) paid $99,999.80";
        view.QuinellaLine = "$2 Quinella (10-11) paid $99,999.80";
        view.SplitTimes = "Split Times:  23.45   47.12  1:36.40";
        for (int k = 0; k < 12; ++k)
            view.FinishList.push_back(FixedLeft("MAXIMUM MOMENTUM MAGNATES", 25) + std::string(41, 'W'));
        // Checked on the lines themselves before printing, so the test fails here if this setup no
        // longer reaches the length it is meant to try on paper.
        QCOMPARE(ResultsReportLines(state, view).size(), std::size_t{83});
        for (auto paper : kPapers) {
            PrintTo out(paper, "results");
            QVERIFY(PrintResultsReport(state, out.printer, view));
            QCOMPARE(out.printer.lastPages, 1);
            qInfo("%s: the results report of 83 lines prints at %.2f pt", qPrintable(Paper(paper)),
                  out.printer.lastPointSize);
            const testing::PdfText pdf = out.Read();
            QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
            QVERIFY2(pdf.pages.size() == 1, qPrintable(Paper(paper) + "\n" + Describe(pdf)));
            const QStringList text = testing::TextLines(pdf.pages[0]);
            QCOMPARE(text.value(0), QString("RACE #100 RESULTS (1M-T)"));
            QCOMPARE(testing::CountLines(pdf.pages[0], "^MAXIMUM MOMENTUM MAGNATESW{41}$"), 12);
            QCOMPARE(testing::CountLines(pdf.pages[0], "^\\$99999 \\d+ Win \\((Paid \\$4,999,950|Lost)\\)$"), 31);
            // The last line is seat 4's. Its bets are k = 3, 7, 11, 15, 19, 23 and 27, so it
            // staked 7 * 99,999 = 699,993. Of these, 3, 15 and 27 are paid, which makes 3 *
            // 4,999,950 = 14,999,850 and a gain of 14,299,857.
            QCOMPARE(text.back(), QString("TOTAL WAGERS: $699,993 TOTAL PAID: $14,999,850 TOTAL WON/LOST: $14,299,857"));
        }
    }

    // With Exotic Wagers on the most tickets a race takes, each as wide as a
    // ticket can be, follow on pages of their own, in the classic page's text.
    void theExoticPagesFitThePaper() {
        MeetingState state = testing::RaceOf(12);
        state.ExoticWagers = true;
        for (int seat = 1; seat <= 4; ++seat) state.PlayerCash[seat] = 98765432;
        for (int k = 0; k < 31; ++k) state.BetSlips[k] = std::to_string(k % 4 + 1) + "99999" + "01" + ZeroPad(k % 12, 2);
        state.BetCount = 31;
        std::array<std::vector<int>, 4> wide{};
        for (auto& leg : wide)
            for (int r = 0; r < 12; ++r) leg.push_back(r);
        state.Exotics.Tickets.assign(kMaxExoticTickets, {.Seat = 2, .Pool = ExoticPool::Superfecta, .Legs = wide,
                                                         .Unit = 99999, .Cost = 99999, .Payout = 2147483647});
        ResultsView view;
        view.Caption = "Race #100 Results (1M-T)";
        for (int k = 0; k < 3; ++k) view.Finishers[k] = " " + std::to_string(10 + k) + "-- MAXIMUM MOMENTUM MAGNATES";
        for (int k = 0; k < 12; ++k)
            view.FinishList.push_back(FixedLeft("MAXIMUM MOMENTUM MAGNATES", 25) + std::string(41, 'W'));
        for (auto paper : kPapers) {
            PrintTo classic(paper, "classic");
            // The same race is printed with the option off and then on. The tickets stay in the
            // state both times, so the two prints whose text size is compared below differ in this
            // flag only.
            state.ExoticWagers = false;
            QVERIFY(PrintResultsReport(state, classic.printer, view));
            state.ExoticWagers = true;
            PrintTo out(paper, "exotic");
            QVERIFY(PrintResultsReport(state, out.printer, view));
            QCOMPARE(out.printer.lastPages, 4);
            QCOMPARE(out.printer.lastPointSize, classic.printer.lastPointSize);
            const testing::PdfText pdf = out.Read();
            QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
            QVERIFY2(pdf.pages.size() == 4, qPrintable(Paper(paper) + "\n" + Describe(pdf)));
            int tickets = 0;
            for (int p = 1; p < 4; ++p) {
                QCOMPARE(testing::TextLines(pdf.pages[p]).value(0), QString("RACE #100 RESULTS (1M-T)"));
                // The pattern ends at the slash after the first leg, where the ticket's line must
                // break, so each ticket is counted once however many lines it takes.
                tickets += testing::CountLines(pdf.pages[p], "^\\$99999 Superfecta 1,2,3,4,5,6,7,8,9,10,11,12/$");
            }
            QCOMPARE(tickets, kMaxExoticTickets);
        }
    }

    // A long meeting's bankroll: the report's own pages, each headed again.
    void aLongBankrollPrintsOnHeadedPages() {
        MeetingState state;
        const char* names[] = {"", "WILHELMINA WORTHINGT", "MMMMMMMMMMMMMMMMMMMM", "Automaton", "Handicapper"};
        for (int seat = 1; seat <= 4; ++seat) state.PlayerNames[seat] = names[seat];
        state.BankrollLog.resize(121);
        // Entry 0 is printed as Start and entries 1 to 120 under their race numbers.
        for (int k = 0; k <= 120; ++k) {
            state.BankrollLog[static_cast<std::size_t>(k)].RaceNumber = k;
            for (int seat = 1; seat <= 4; ++seat) state.BankrollLog[static_cast<std::size_t>(k)].Cash[seat] = -9876543;
        }
        const auto lines = BankrollReportLines(state);
        for (auto paper : kPapers) {
            PrintTo out(paper, "bankroll");
            testing::FakeDialogs dialogs;
            dialogs.answers = {Answer::Yes};
            QVERIFY(PrintStatisticsReport(dialogs, out.printer, StatisticsView::Bankroll, lines));
            const testing::PdfText pdf = out.Read();
            QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
            QVERIFY2(pdf.pages.size() == 3, qPrintable(Paper(paper) + "\n" + Describe(pdf)));
            // First and last race of each page: page one holds Start and 52 races, page two 56
            // races and page three the last 12.
            const int races[3][2] = {{1, 52}, {53, 108}, {109, 120}};
            for (int p = 0; p < 3; ++p) {
                const QStringList text = testing::TextLines(pdf.pages[p]);
                QCOMPARE(text.value(0), QString("BANKROLL"));
                QCOMPARE(text.value(1), QString("Race WILHELMINA WOR MMMMMMMMMMMMMM Automaton Handicapper"));
                QCOMPARE(text.value(2), p == 0 ? QString("Start -$9,876,543 -$9,876,543 -$9,876,543 -$9,876,543")
                                               : QString("%1 -$9,876,543 -$9,876,543 -$9,876,543 -$9,876,543").arg(races[p][0]));
                QVERIFY(text.back().startsWith(QString("%1 -$9,876,543").arg(races[p][1])));
                // The pattern wants a digit first, so it passes over the Start row and page one
                // counts 52.
                QCOMPARE(testing::CountLines(pdf.pages[p], "^\\d+ -\\$9,876,543 "), races[p][1] - races[p][0] + 1);
            }
        }
    }
};

QTEST_MAIN(PrintedReportsTest)
#include "printed_reports_test.moc"
