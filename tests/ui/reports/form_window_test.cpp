// The Form window's wiring: it shows the presenter's table of past races
// with their classes and figures, the career box and the field's early
// order; F2 and Legend open the legend; a screen reader reads the races as
// a table, row by row, each cell with its column; the entries window opens
// it for the selected runner.
#include <QAccessible>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <functional>

#include "platform/side_file.h"
#include "platform/text_format.h"
#include "racing/race_classes.h"
#include "support/accessibility.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "ui/reports/form_window.h"
#include "ui/reports/report_windows.h"
#include "ui/stable/stable.h"
#include "ui/wagering/entries.h"
#include "wagering/wagering_fixture.h"

using namespace verdano;

namespace {

// Twelve horses and ten races of all twelve; races 6 to 10 have class records.
void WriteGameFiles(const testing::TempDir& dir) {
    std::vector<HorseRecord> stock;
    // Numbers and names run together from 1, so entry 2 of a field, counted from zero, is Horse 3
    // in the checks below.
    for (int k = 1; k <= 12; ++k) stock.push_back(testing::MakeHorse(k, "Horse " + std::to_string(k)));
    testing::WriteHorseFile(dir, stock);
    std::string history;
    // The sum modulo 12 shifts the horses by one place from race to race, and all twelve run once
    // in each. For race 1, k = 1 gives horse 003 and k = 11 gives 001; Horse 3 has k = 1 in race
    // 1, 12 in race 2 and 4 in race 10.
    for (int race = 1; race <= 10; ++race)
        for (int k = 1; k <= 12; ++k)
            history += testing::HistoryRecord(ZeroPad((k + race) % 12 + 1, 3), race, "1M  ", 230 + k, k, 12);
    dir.WriteFile("RACES.VD", history);
    std::string classes = std::string(kClassesHeading) + "\r\n";
    // Odd races are claiming and even ones allowance. Race 9 gets 50000 and 16000 and is shown as
    // "Clm 50000"; race 10 gets 0 and 20000 and is shown as "Alw 20000".
    for (int race = 6; race <= 10; ++race)
        classes += RaceClassLine({race, race % 2 ? RaceClass::Claiming : RaceClass::Allowance,
                                  race % 2 ? 50000 : 0, race % 2 ? 16000 : 20000}) + "\r\n";
    dir.WriteFile(kClassesFileName, classes);
}

// The list row of a runner's own line on the sheet.
int RaceSheetRowOf(const RaceSheet& sheet, int entry) {
    // Scans from the top, so the first row that belongs to the entry wins. Entries count from
    // zero.
    for (int r = 0; r < static_cast<int>(sheet.Lines.size()); ++r)
        if (RaceSheetEntryAt(sheet, r) == entry) return r;
    // No row belongs to the entry; a caller that adds 1 to this would land on row 0.
    return -1;
}

// item() is null for a cell that was never filled, so ask only for cells the window has set.
QString Cell(QTableWidget* table, int row, int column) { return table->item(row, column)->text(); }

// Call this before the click that opens the window, because that click blocks until the window
// closes. The function is copied into the timer's callback and runs once, 50 ms later; what it
// captures by reference must still be alive then. With no modal window open at that moment it does
// nothing.
void OnNextModal(std::function<void(QWidget&)> look) {
    QTimer::singleShot(50, [look] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            look(*w);
            w->close();
        }
    });
}

}  // namespace

// The tests share one set of files: WriteGameFiles fills a temporary directory, and the state's
// AppDir is pointed there before a window is built. The first two open the Form window directly
// for Horse 3; the others reach it through a button in another window and read its title from an
// OnNextModal callback.
class FormWindowTest : public QObject {
    Q_OBJECT
private slots:
    void showsThePresentersFormAndTheLegend() {
        testing::TempDir dir;
        WriteGameFiles(dir);
        testing::FakePorts fakes;
        MeetingState state = testing::RaceOf(12);
        state.AppDir = dir.path();
        FormWindow window(state, fakes.ports, 3, "Horse 3");
        QCOMPARE(window.windowTitle(), QString("Form: Horse 3"));
        auto* races = window.findChild<QTableWidget*>("Table1");
        QCOMPARE(races->rowCount(), 10);
        QCOMPARE(races->horizontalHeaderItem(3)->text(), QString("Fig"));
        QCOMPARE(Cell(races, 0, 0), QString("10"));  // newest first
        QCOMPARE(Cell(races, 0, 2), QString("Alw 20000"));
        QCOMPARE(Cell(races, 1, 2), QString("Clm 50000"));
        QCOMPARE(Cell(races, 9, 2), QString("-"));  // before the class file
        const FormViewState& view = window.Presenter().View();
        // Compares the whole table with the presenter's rows, so a swapped or dropped column shows
        // up even where no text is spelled out above.
        for (int r = 0; r < races->rowCount(); ++r)
            for (int c = 0; c < races->columnCount(); ++c)
                QCOMPARE(Cell(races, r, c), QString::fromLatin1(view.Races.Rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].c_str()));
        auto* career = window.findChild<QTableWidget*>("Table2");
        QCOMPARE(Cell(career, 0, 0), QString("Career"));
        // Horse 3 ran in all ten races of the history.
        QCOMPARE(Cell(career, 0, 1), QString("10"));
        // Horse 3 runs in the field about to start: the early order of its twelve.
        QVERIFY(window.findChild<QLabel*>("Label2")->text().startsWith("Early: "));

        // This click opens the first box and F2 the second, hence two boxes below, with the one
        // from F2 at index 1. The click works on a hidden window, but the key needs an active one.
        window.findChild<QPushButton*>("Command1")->click();
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The key goes to the table, not the window, so F2 must work from inside the list of races
        // too.
        QTest::keyClick(races, Qt::Key_F2);
        QCOMPARE(fakes.dialogs.shown.size(), std::size_t{2});
        QCOMPARE(fakes.dialogs.shown[1].title, std::string(kFormLegendTitle));
        QVERIFY(fakes.dialogs.shown[1].text.find("R after a rest") != std::string::npos);
    }

    void readsAsATableRowByRow() {
        testing::TempDir dir;
        WriteGameFiles(dir);
        testing::FakePorts fakes;
        MeetingState state = testing::RaceOf(12);
        state.AppDir = dir.path();
        FormWindow window(state, fakes.ports, 3, "Horse 3");
        QVERIFY(testing::ShowForScreenReader(&window));
        const QStringList problems = testing::AccessibilityProblems(&window);
        // On failure the message lists the problems found, one to a line.
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        auto* races = window.findChild<QTableWidget*>("Table1");
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(races);
        QVERIFY(table);
        QCOMPARE(table->role(), QAccessible::Table);
        QCOMPARE(table->text(QAccessible::Name), QString("Past races of Horse 3"));
        QAccessibleTableInterface* cells = table->tableInterface();
        QVERIFY(cells);
        QCOMPARE(cells->rowCount(), 10);
        // Ten columns and ten races are a coincidence of the test data; the two counts are
        // independent.
        QCOMPARE(cells->columnCount(), 10);
        QAccessibleInterface* cell = cells->cellAt(1, 2);
        QVERIFY(cell);
        // Row 1 is race 9, as the newest comes first. The cell's name puts the column heading
        // before the text, so a listener needn't go back to the headings.
        QCOMPARE(cell->text(QAccessible::Name), QString("Class Clm 50000"));
        QAccessibleTableCellInterface* place = cell->tableCellInterface();
        // The position counts from zero and leaves out the heading row, as in the table widget
        // itself.
        QCOMPARE(place->rowIndex(), 1);
        QCOMPARE(place->columnIndex(), 2);
    }

    void opensFromTheEntriesWindowForTheSelectedRunner() {
        testing::TempDir dir;
        WriteGameFiles(dir);
        testing::FakePorts fakes;
        MeetingState state = testing::RaceOf(12);
        state.AppDir = dir.path();
        state.View.ConditionsText = "ALLOWANCE Purse $20,000\r\n3-Year-Olds and Upward";
        Entries entries(state, fakes.ports);
        auto* form = entries.findChild<QPushButton*>("Command8");
        QVERIFY(form);
        QCOMPARE(form->text(), QString("&Form"));
        QString title;
        // Not a possible row count, so the check fails if the callback never saw a window.
        int rows = -1;
        OnNextModal([&](QWidget& w) {
            title = w.windowTitle();
            rows = w.findChild<QTableWidget*>("Table1")->rowCount();
        });
        form->click();
        // The selected entry counts from zero and the horses from one: entry 0 is Horse 1.
        QCOMPARE(title, QString("Form: Horse ") + QString::number(entries.Presenter().SelectedEntry() + 1));
        QCOMPARE(rows, 10);
    }

    void opensFromTheRaceSheetAndTopHorses() {
        testing::TempDir dir;
        WriteGameFiles(dir);
        testing::FakePorts fakes;
        MeetingState state = testing::RaceOf(12);
        state.AppDir = dir.path();
        state.View.ConditionsText = "ALLOWANCE Purse $20,000\r\n3-Year-Olds and Upward";
        // One odds text for each of the twelve runners.
        RaceForm sheet(state, fakes.ports, std::vector<std::string>(12, "5-1"));
        auto* list = sheet.findChild<QListWidget*>("List1");
        // A race of the third runner's block.
        list->setCurrentRow(RaceSheetRowOf(sheet.Sheet(), 2) + 1);
        QString title;
        OnNextModal([&](QWidget& w) { title = w.windowTitle(); });
        sheet.findChild<QPushButton*>("Command3")->click();
        // Entry 2 is the third runner, and a row inside its block, not just its own line, must
        // lead to the same horse.
        QCOMPARE(title, QString("Form: Horse 3"));

        PonyStat top(state, fakes.ports);
        auto* lines = top.findChild<QListWidget*>("List1");
        lines->setCurrentRow(3);  // the first horse under the headings
        // Without this the title left from the race sheet would pass the check below even if no
        // window opened.
        title.clear();
        OnNextModal([&](QWidget& w) { title = w.windowTitle(); });
        top.findChild<QPushButton*>("Command3")->click();
        // Only the start is checked, since the horse on that line depends on how the list is
        // ranked.
        QVERIFY2(title.startsWith("Form: "), qPrintable(title));
    }
};

QTEST_MAIN(FormWindowTest)
#include "form_window_test.moc"
