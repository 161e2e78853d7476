/*
 * Shows one horse's form in a modal dialog: past races, a career table, a summary line and the
 * field's early order. The presenter loads the figures and the window copies them from its view
 * into the widgets in one pass, so Load must come before Render. The races table's current row
 * decides whether Replay can be seen and which race it plays. ShowRunnerForm turns an entry of the
 * field into a horse and ends in ShowHorseForm.
 */
#include "ui/reports/form_window.h"

#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/numbers.h"
#include "ui/core/dialog_util.h"
#include "ui/platform/fonts.h"
#include "ui/racing/replay_window.h"

namespace verdano {
namespace {

QTableWidget* FormTableWidget(QWidget* parent, const char* name, const QString& accessibleName) {
    auto* table = new QTableWidget(parent);
    table->setObjectName(name);
    table->setAccessibleName(accessibleName);
    table->setFont(FixedPitchFont(9.0));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table for the next control instead of walking from cell to cell, so the
    // keyboard reaches the buttons.
    table->setTabKeyNavigation(false);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setHighlightSections(false);
    return table;
}

void Fill(QTableWidget* table, const FormTable& data) {
    table->clear();
    table->setColumnCount(static_cast<int>(data.Headings.size()));
    table->setRowCount(static_cast<int>(data.Rows.size()));
    QStringList headings;
    for (const std::string& h : data.Headings) headings << Latin1(h);
    table->setHorizontalHeaderLabels(headings);
    for (int r = 0; r < static_cast<int>(data.Rows.size()); ++r) {
        const auto& row = data.Rows[static_cast<std::size_t>(r)];
        // A row longer than the headings is cut and a shorter one leaves its last cells without an
        // item: with 3 headings, a row of 5 texts shows 3 and a row of 2 fills 2.
        for (int c = 0; c < static_cast<int>(row.size()) && c < table->columnCount(); ++c) {
            auto* item = new QTableWidgetItem(Latin1(row[static_cast<std::size_t>(c)]));
            // A screen reader hears each cell with its column's name.
            item->setData(Qt::AccessibleTextRole,
                          headings.value(c).isEmpty() ? item->text() : headings.value(c) + " " + item->text());
            table->setItem(r, c, item);
        }
    }
    table->resizeColumnsToContents();
    if (table->rowCount() > 0) table->setCurrentCell(0, 0);
}

}  // namespace

FormWindow::FormWindow(MeetingState& state, Ports& ports, int horse, const std::string& name, QWidget* parent)
    : QDialog(parent), state_(state), ports_(ports), dialogs_(ports.dialogs),
      presenter_(state, horse, name, dialogs_) {
    setObjectName("Form");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(this);
    label1_ = new QLabel(this);
    label1_->setObjectName("Label1");
    layout->addWidget(label1_);
    const QString horseName = Latin1(name).trimmed();
    table1_ = FormTableWidget(this, "Table1", "Past races of " + horseName);
    table1_->setMinimumSize(720, 260);
    layout->addWidget(table1_);
    table2_ = FormTableWidget(this, "Table2", "Career of " + horseName);
    table2_->setMinimumSize(720, 150);
    layout->addWidget(table2_);
    label2_ = new QLabel(this);
    label2_->setObjectName("Label2");
    label2_->setWordWrap(true);
    layout->addWidget(label2_);
    ShowLabelsAsPlainText(this);

    auto* legend = new QPushButton("&Legend", this);
    legend->setObjectName("Command1");
    legend->setAccessibleDescription("F2");
    auto* close = new QPushButton("&Close", this);
    close->setObjectName("Command2");
    // The selected race played again, when it was kept.
    auto* replay = new QPushButton("&Replay", this);
    replay->setObjectName("Command3");
    connect(replay, &QPushButton::clicked, this, [this] {
        const int row = table1_->currentRow();
        const FormViewState& view = presenter_.View();
        // RowRaces and RowReplays are both indexed by the table's row. The row is -1 when no cell
        // is current, and the click then does nothing.
        if (row < 0 || row >= static_cast<int>(view.RowRaces.size()) || !view.RowReplays[static_cast<std::size_t>(row)]) return;
        ShowReplay(state_.AppDir, view.RowRaces[static_cast<std::size_t>(row)], this);
    });
    connect(table1_, &QTableWidget::currentCellChanged, this, [this, replay](int row) {
        const auto& replays = presenter_.View().RowReplays;
        replay->setVisible(row >= 0 && row < static_cast<int>(replays.size()) && replays[static_cast<std::size_t>(row)]);
    });
    auto* row = new QHBoxLayout;
    row->addWidget(legend);
    row->addWidget(replay);
    row->addStretch();
    row->addWidget(close);
    layout->addLayout(row);
    // The dialog keeps to its layout's size hint, so it follows the early order line being shown
    // or hidden, and the user can't resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(legend, &QPushButton::clicked, this, [this] { presenter_.PressLegend(); });
    connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, this,
            [this] { presenter_.PressLegend(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // Render writes to the labels and tables, and selecting the first race already runs the
    // currentCellChanged handler above, so both must be in place first.
    presenter_.Load();
    Render();
    const auto& replays = presenter_.View().RowReplays;
    // An empty races table sends no currentCellChanged, so the button is set here as well;
    // otherwise it would stay visible with nothing to play.
    replay->setVisible(!replays.empty() && replays.front());
    CentreOnScreen(this);
}

void FormWindow::Render() {
    const FormViewState& view = presenter_.View();
    setWindowTitle(Latin1(view.Caption));
    label1_->setText(Latin1(view.Summary));
    Fill(table1_, view.Races);
    Fill(table2_, view.Career);
    label2_->setText(Latin1(view.EarlyOrder));
    // Hidden when empty, so that the layout keeps no blank line for it.
    label2_->setVisible(!view.EarlyOrder.empty());
}

void ShowHorseForm(MeetingState& state, Ports& ports, int horse, const std::string& name, QWidget* parent) {
    FormWindow window(state, ports, horse, name, parent);
    window.exec();
}

void ShowRunnerForm(MeetingState& state, Ports& ports, int entry, QWidget* parent) {
    // An entry outside the field falls back to the first runner: with a FieldSize of 8, entries 0
    // to 7 stand, while -1 and 8 both become 0.
    if (entry < 0 || entry >= state.FieldSize) entry = 0;
    const HorseRecord& runner = state.RaceField[entry];
    ShowHorseForm(state, ports, ParseInt(runner.Number), runner.Name, parent);
}

}  // namespace verdano
