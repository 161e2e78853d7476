/*
 * Builds three modal report dialogs with fixed geometry: the top horses, one horse's past
 * performances and the race sheet. Each gets its text under a busy pointer, fills a list with it
 * and prints the same content after a confirmation. From the top horses a row leads to a single
 * horse: the presenter accepts the row, and the next window takes the horse from the game state's
 * past-performance values. Message boxes go through a wrapper that puts the arrow pointer over a
 * busy one while the box is open.
 */
#include "ui/reports/report_windows.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "reports/past_performances_report.h"
#include "ui/core/accessibility.h"
#include "ui/core/dialog_util.h"
#include "ui/core/rorod.h"
#include "ui/reports/form_window.h"
#include "ui/racing/replay_window.h"
#include "wagering/past_performances.h"
#include "platform/numbers.h"

namespace verdano {
namespace {

QPushButton* Button(QWidget* parent, const char* name, const char* caption, QRect where) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(where);
    return button;
}

QListWidget* ReportList(QWidget* parent, const char* name, QFont font, QRect where) {
    auto* list = new QListWidget(parent);
    list->setAccessibleName(name);
    list->setObjectName("List1");
    list->setFont(font);
    list->setGeometry(where);
    // Items can hold line breaks and so differ in height; with uniform sizes the view would give
    // them all the height of the first.
    list->setUniformItemSizes(false);
    return list;
}

// Adds one item per line, in order, so a list row is also the index of its line; DoubleClickLine
// and RaceSheetEntryAt are given that row.
template <typename Line>
void Fill(QListWidget* list, const std::vector<Line>& lines) {
    list->clear();
    // The race conditions keep the board's line breaks.
    for (const Line& line : lines)
        list->addItem(QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size())).replace("\r\n", "\n"));
    MarkSpacerLines(list);
}

Qt::WindowFlags DialogFlags() {
    return Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
           Qt::MSWindowsFixedSizeDialogHint;
}

}  // namespace

Answer ArrowPointerDialogs::Message(const std::string& text, const std::string& title, Icon icon,
                                    Buttons buttons, Answer defaultButton) {
    // Override cursors are stacked: this one covers a pointer already set, and the restore takes
    // off only this one, so the caller's pointer comes back after the box.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const Answer answer = inner_.Message(text, title, icon, buttons, defaultButton);
    QApplication::restoreOverrideCursor();
    return answer;
}

Answer ArrowPointerDialogs::MessageInColumns(const std::string& text, const std::string& title, Icon icon) {
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const Answer answer = inner_.MessageInColumns(text, title, icon);
    QApplication::restoreOverrideCursor();
    return answer;
}

// ---------------------------------------------------------------- PonyStat

PonyStat::PonyStat(MeetingState& state, Ports& ports, QWidget* parent)
    : QDialog(parent), state_(state), ports_(ports), dialogs_(ports.dialogs),
      presenter_(state, dialogs_) {
    setObjectName("PonyStat");
    setWindowTitle("Top Horses at Elmwood Downs");
    setWindowFlags(DialogFlags());

    // The option's number is cast to TopHorsesView, so the buttons follow the enum's values. They
    // stand 34 pixels apart: the last, v = 5, starts at 44 + 170 = 214 and ends at 242, clear of
    // Form at 266.
    for (int v = 0; v < 6; ++v) {
        const auto view = static_cast<TopHorsesView>(v);
        viewOptions_[v] = new QRadioButton(TopHorsesCaption(view), this);
        viewOptions_[v]->setObjectName(QString("Option1(%1)").arg(v));
        viewOptions_[v]->setGeometry(16, 44 + 34 * v, 184, 28);
        // clicked is sent for a click but not for setChecked, so the setChecked in ChooseView does
        // not call ChooseView again.
        connect(viewOptions_[v], &QRadioButton::clicked, this, [this, view] { ChooseView(view); });
    }
    titleLabel_ = new QLabel(this);
    titleLabel_->setObjectName("Label1");
    titleLabel_->setGeometry(212, 10, 380, 24);
    QFont title = titleLabel_->font();
    title.setBold(true);
    title.setPointSizeF(11);
    titleLabel_->setFont(title);

    QFont listFont = FixedPitchFont(9.75);
    listFont.setBold(true);
    horseList_ = ReportList(this, "Top horses list", listFont, QRect(212, 38, 396, 380));
    connect(horseList_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { OpenLine(horseList_->row(item)); });
    horseList_->installEventFilter(this);

    auto* ok = Button(this, "Command1", "&OK", QRect(16, 318, 120, 38));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* print = Button(this, "Command2", "&Print", QRect(16, 370, 120, 38));
    connect(print, &QPushButton::clicked, this, [this] { Print(); });
    AddShortcut(print, QKeySequence::Print);
    // The form book of the horse on the selected line.
    auto* form = Button(this, "Command3", "&Form", QRect(16, 266, 120, 38));
    connect(form, &QPushButton::clicked, this, [this] {
        // Once the presenter has accepted the row, the line's horse is in the state's
        // past-performance values, from which the next line takes its number and name.
        if (!horseList_->currentItem() || !presenter_.DoubleClickLine(horseList_->currentRow())) return;
        ShowHorseForm(state_, ports_, ParseInt(state_.PastPerfHorseNo), state_.PastPerfHorseName, this);
    });

    setFixedSize(624, 434);
    ShowLabelsAsPlainText(this);
    // Set before the first ChooseView, so the presenter already has a way to redraw the window
    // while it works on the first view.
    presenter_.SetShowState([this] { ShowView(); });
    viewOptions_[0]->setChecked(true);
    ChooseView(TopHorsesView::Wins);
    CentreOnScreen(this);
}

// Checks the option, has the presenter change to the view, then draws its title and lines. The
// option is set here too because the constructor calls this without a click.
void PonyStat::ChooseView(TopHorsesView view) {
    BusyPointer busy;
    viewOptions_[static_cast<int>(view)]->setChecked(true);
    presenter_.ChooseView(view);
    ShowView();
}

void PonyStat::ShowView() {
    titleLabel_->setText(Latin1(presenter_.Title()));
    Fill(horseList_, presenter_.Lines());
}

// Reached by activating an item and by the event filter's Enter. When the presenter turns the row
// down, no window opens.
void PonyStat::OpenLine(int row) {
    if (!presenter_.DoubleClickLine(row)) return;
    ShowPastPerformances(state_, ports_, this);
    update();
}

// Enter on a line opens it as a double-click does, and goes no further: the
// list would pass it on to OK, closing Top Horses behind the horse's page.
bool PonyStat::eventFilter(QObject* watched, QEvent* event) {
    if (watched == horseList_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return is the main key and Enter the keypad's. Swallowing the event also keeps the list
        // from activating the item, which would open the horse's page a second time. With no
        // current item the key goes on as usual.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && horseList_->currentItem()) {
            OpenLine(horseList_->currentRow());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PonyStat::Print() {
    if (!ConfirmTopHorsesReport(dialogs_)) return;
    BusyPointer busy;
    PrintTopHorses(presenter_.Lines(), ports_.printer);
}

// ---------------------------------------------------------------- PastRes

PastRes::PastRes(MeetingState& state, Ports& ports, QWidget* parent)
    : QDialog(parent), state_(state), ports_(ports), dialogs_(ports.dialogs) {
    setObjectName("PastRes");
    setWindowFlags(DialogFlags());
    const std::string& colour = state.PastPerfColour;
    // 0 is a picture of its own, so -1 marks no match: "G" gives picture 0, "B" 36, "R" 72, and
    // any other text, even an empty one, the general icon.
    const int art = colour == "B" ? 36 : colour == "G" ? 0 : colour == "R" ? 72 : -1;
    setWindowIcon(art >= 0 ? QIcon(Rorod::ArtPicture(art)) : QIcon(":/art/icon.png"));

    performanceList_ =
        ReportList(this, "Past performances", FixedPitchFont(9), QRect(10, 10, 700, 330));
    performanceList_->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* print = Button(this, "Command2", "&Print", QRect(484, 350, 110, 36));
    connect(print, &QPushButton::clicked, this, [this] { Print(); });
    AddShortcut(print, QKeySequence::Print);
    auto* ok = Button(this, "Command1", "&OK", QRect(600, 350, 110, 36));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    PastResView view;
    {
        BusyPointer busy;
        view = LoadPastPerformances(state, dialogs_);
    }
    setWindowTitle(Latin1(view.Caption));
    // Kept so that Print sends the same lines the list shows, without loading them again.
    lines_ = view.Lines;
    Fill(performanceList_, lines_);
    // The selected race played again, there only for a race that kept its replay.
    auto* replay = Button(this, "cmdReplay", "&Replay", QRect(10, 350, 110, 36));
    OfferReplayOfSelectedLine(replay, performanceList_, state.AppDir, &PastLineRace);
    setFixedSize(720, 396);
    CentreOnScreen(this);
}

void PastRes::Print() {
    if (!ConfirmPastPerformancesReport(dialogs_)) return;
    BusyPointer busy;
    PrintPastPerformances(state_, lines_, ports_.printer);
}

// ---------------------------------------------------------------- RaceForm

RaceForm::RaceForm(MeetingState& state, Ports& ports, const std::vector<std::string>& oddsTexts,
                   QWidget* parent)
    : QDialog(parent), ports_(ports), dialogs_(ports.dialogs) {
    setObjectName("RaceForm");
    setWindowTitle("Race Sheet");
    setWindowFlags(DialogFlags());
    sheetList_ = ReportList(this, "Race sheet", FixedPitchFont(9), QRect(10, 10, 700, 440));
    auto* print = Button(this, "Command1", "&Print", QRect(484, 460, 110, 36));
    connect(print, &QPushButton::clicked, this, [this] { Print(); });
    AddShortcut(print, QKeySequence::Print);
    // The form book of the runner whose block is selected.
    auto* form = Button(this, "Command3", "&Form", QRect(10, 460, 110, 36));
    // state is captured by reference, as this class keeps no member for it, so it must outlive the
    // window.
    connect(form, &QPushButton::clicked, this, [this, &state] {
        // Looked up at the click, because sheet_ is built only further down. The list's row is -1
        // when no line is current, and a negative entry opens nothing.
        const int entry = RaceSheetEntryAt(sheet_, sheetList_->currentRow());
        if (entry >= 0) ShowRunnerForm(state, ports_, entry, this);
    });
    auto* ok = Button(this, "Command2", "&OK", QRect(600, 460, 110, 36));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    {
        BusyPointer busy;
        sheet_ = BuildRaceSheet(state, oddsTexts, dialogs_);
    }
    Fill(sheetList_, sheet_.Lines);
    setFixedSize(720, 506);
    CentreOnScreen(this);
}

void RaceForm::Print() {
    if (!ConfirmRaceSheet(sheet_, dialogs_)) return;
    BusyPointer busy;
    PrintRaceSheet(sheet_, ports_.printer);
}

// ---------------------------------------------------------------- openers

void ShowTopHorses(MeetingState& state, Ports& ports, QWidget* parent) {
    PonyStat window(state, ports, parent);
    window.exec();
}

void ShowPastPerformances(MeetingState& state, Ports& ports, QWidget* parent,
                          const std::string& caption) {
    PastRes window(state, ports, parent);
    if (!caption.empty()) window.setWindowTitle(Latin1(caption));
    window.exec();
}

void ShowRaceSheet(MeetingState& state, Ports& ports, const std::vector<std::string>& oddsTexts,
                   QWidget* parent) {
    RaceForm window(state, ports, oddsTexts, parent);
    window.exec();
}

}  // namespace verdano
