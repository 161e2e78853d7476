/*
 * Shows a ToteBoardView as four tabs, each a fixed-pitch list under a line of column headings. The
 * constructor has BuildToteBoard make the view once and fills the pages from that copy, so the
 * window is a snapshot and is not refreshed while open. SectionPage builds each page in the same
 * way, whatever the section holds.
 */
#include "ui/wagering/tote_board.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/core/accessibility.h"
#include "ui/core/dialog_util.h"
#include "ui/platform/fonts.h"

namespace verdano {

ToteBoardWindow::ToteBoardWindow(const MeetingState& state, bool settled, QWidget* parent)
    : QDialog(parent), view_(BuildToteBoard(state, settled)) {
    setObjectName("ToteBoard");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(Latin1(view_.Caption));
    auto* layout = new QVBoxLayout(this);
    // Must be set before the first SectionPage call, which makes its page a child of tabs_.
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("tabParts");
    tabs_->addTab(SectionPage(view_.Odds, "lstOdds", view_.OddsNote), "&Odds");
    tabs_->addTab(SectionPage(view_.Exacta, "lstExacta"), "&Exacta");
    tabs_->addTab(SectionPage(view_.Double, "lstDouble"), "Daily &Double");
    tabs_->addTab(SectionPage(view_.Tickets, "lstTickets"), "&Tickets");
    layout->addWidget(tabs_);
    auto* close = new QPushButton("&Close", this);
    close->setObjectName("cmdClose");
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(close);
    layout->addLayout(row);
    // Holds the window to the layout's own size, so the lists' minimum of 760 by 300 largely
    // decides how big it is.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ShowLabelsAsPlainText(this);
    CentreOnScreen(this);
    // Each page has exactly one list, so findChild gets the one on the open tab, and the arrow
    // keys work at once.
    tabs_->currentWidget()->findChild<QListWidget*>()->setFocus();
}

QWidget* ToteBoardWindow::SectionPage(const ToteSection& section, const char* listName, const std::string& note) {
    auto* page = new QWidget(tabs_);
    auto* layout = new QVBoxLayout(page);
    // The columns' line is for the eye: each row says its own figures aloud.
    auto* heading = new QLabel(Latin1(section.Heading), page);
    heading->setObjectName(QString(listName) + "Heading");
    heading->setFont(FixedPitchFont(8.0));
    SetDecorative(heading);
    layout->addWidget(heading);
    auto* list = new QListWidget(page);
    list->setObjectName(listName);
    list->setAccessibleName(Latin1(section.Title));
    list->setFont(FixedPitchFont(8.0));
    list->setFocusPolicy(Qt::StrongFocus);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    for (std::size_t i = 0; i < section.Lines.size(); ++i) {
        auto* item = new QListWidgetItem(Latin1(section.Lines[i]), list);
        // Spoken may be shorter than Lines: with five lines and three spoken texts, the last two
        // rows are read as displayed.
        if (i < section.Spoken.size()) item->setData(Qt::AccessibleTextRole, Latin1(section.Spoken[i]));
    }
    // An empty section shows its own message as a single row, if it has one, so the list is not
    // left blank without a word.
    if (section.Lines.empty() && !section.Empty.empty()) {
        auto* item = new QListWidgetItem(Latin1(section.Empty), list);
        item->setData(Qt::AccessibleTextRole, Latin1(section.Empty));
    }
    // Gives the keyboard and a screen reader a row to start from.
    if (list->count() > 0) list->setCurrentRow(0);
    list->setMinimumSize(760, 300);
    layout->addWidget(list);
    if (!note.empty()) {
        auto* label = new QLabel(Latin1(note), page);
        label->setObjectName(QString(listName) + "Note");
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    return page;
}

}  // namespace verdano
