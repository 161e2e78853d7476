/*
 * Keeps a season and a contest beside the main window and shows their windows. A SeasonHolder,
 * made on first use, owns both records together with the listeners and setup hooks that refer to
 * them. In a contest, RaceOnTrack takes the picks, ResultsPosted scores them and marks the
 * leaderboard as due, and ShowSeasonEndIfDue later shows that board and then the season's end.
 * StartWindowSeason overwrites both records when a game is started or loaded. SeasonLinesWindow
 * serves the windows that are plain lists of lines and can export a CSV.
 */
#include "ui/core/season_windows.h"

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "game/contest.h"
#include "game/hall_of_fame.h"
#include "wagering/entries.h"
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QSaveFile>
#include "game/season_csv.h"
#include "game/race_listeners.h"
#include "reports/meeting_statistics.h"
#include "ui/core/accessibility.h"
#include "ui/core/dialog_util.h"
#include "ui/core/rorod.h"
#include "ui/platform/fonts.h"

namespace verdano {
namespace {

// The contest's picks once the betting has closed, and its scores once the race is run.
class ContestHooks final : public RaceSetup, public RaceListener {
public:
    ContestHooks(Contest& contest, Rorod& window) : contest_(contest), window_(window) {}
    void RaceOnTrack(const MeetingState& state) override {
        // With no contest, or one that is over, raceDue_ is not set here, so the race brings up
        // neither picks nor scores.
        if (!contest_.Active || contest_.Over()) return;
        // The computer's picks are in place before the dialog opens, and exec() returns only when
        // it closes. Its result is not looked at: the race counts for the contest however the
        // window was closed.
        MakeComputerPicks(contest_, state);
        ContestPicksWindow dlg(contest_, state, &window_);
        dlg.exec();
        raceDue_ = true;
    }
    void FrameShown(const MeetingState&) override {}
    void Skipped(const MeetingState&) override {}
    void ResultsPosted(const MeetingState& state, bool) override {
        if (!raceDue_) return;
        // Cleared before scoring, so a second posting of the same results adds nothing to the
        // scores.
        raceDue_ = false;
        ScoreContestRace(contest_, state);
        // The board is only marked as due here. ShowSeasonEndIfDue opens it, once the menus are
        // enabled.
        boardDue = true;
    }
    bool boardDue = false;

private:
    Contest& contest_;
    Rorod& window_;
    bool raceDue_ = false;
};

// The season or the contest, owned by the main window beside the game state.
class SeasonHolder final : public QObject {
public:
    // The window is the QObject parent, so the holder is destroyed with it and nobody else deletes
    // it.
    explicit SeasonHolder(Rorod& window)
        : QObject(&window), listener_(season_), setup_(season_, window.State()), contestHooks_(contest_, window) {
        setObjectName("SeasonHolder");
        listeners_.Add(&listener_);
        listeners_.Add(&contestHooks_);
    }
    Season& Get() { return season_; }
    Contest& GetContest() { return contest_; }
    RaceListener& Listener() { return listeners_; }
    SeasonRaceSetup& Setup() { return setup_; }
    ContestHooks& Hooks() { return contestHooks_; }
    bool endShown = false;

private:
    // Members are constructed in this order. The records come first because the listener, the
    // setup and the hooks are given references to them, and listeners_ is filled with pointers to
    // two of those.
    Season season_;
    Contest contest_;
    SeasonListener listener_;
    SeasonRaceSetup setup_;
    ContestHooks contestHooks_;
    RaceListenerList listeners_;
};

SeasonHolder& HolderOf(Rorod& window) {
    // The class has no Q_OBJECT macro, so findChild cannot tell its type from a plain QObject and
    // goes by the object name. That name must stay unique among the window's direct children.
    if (auto* h = window.findChild<SeasonHolder*>("SeasonHolder", Qt::FindDirectChildrenOnly)) return *h;
    return *new SeasonHolder(window);
}

}  // namespace

Season& WindowSeason(Rorod& window) { return HolderOf(window).Get(); }
RaceListener& WindowSeasonListener(Rorod& window) { return HolderOf(window).Listener(); }
// The contest is asked first, so its hooks are used even if the season is active as well. A null
// result means that no setup hook applies.
RaceSetup* WindowSeasonSetup(Rorod& window) {
    SeasonHolder& h = HolderOf(window);
    if (h.GetContest().Active) return &h.Hooks();
    return h.Get().Active ? &h.Setup() : nullptr;
}
Contest& WindowContest(Rorod& window) { return HolderOf(window).GetContest(); }

ContestPicksWindow::ContestPicksWindow(Contest& contest, const MeetingState& state, QWidget* parent)
    : QDialog(parent), contest_(contest) {
    setObjectName("ContestPicks");
    setWindowTitle("Contest Picks");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    // At least one and at most four boxes: a count of 0 still gives one, and 6 would give four.
    const int humans = std::clamp<int>(state.HumanPlayers, 1, 4);
    for (int seat = 1; seat <= humans; ++seat) {
        auto* box = new QComboBox(this);
        box->setObjectName(QString("Combo1(%1)").arg(seat - 1));
        // Each row carries its entry number as item data, counted from 0, or kNoPick. Because this
        // row comes first, entry 2 is shown as "3" and sits at index 3, which is why a stored pick
        // is selected at picked + 1.
        box->addItem("No pick", kNoPick);
        for (int e = 0; e < state.FieldSize; ++e)
            box->addItem(QString::number(e + 1) + "  " + Latin1(state.RaceField[e].Name).trimmed(), e);
        const int picked = contest.Picks[static_cast<std::size_t>(seat - 1)];
        box->setCurrentIndex(picked == kNoPick ? 0 : picked + 1);
        auto* label = new QLabel(Latin1(SeatName(state, seat)) + ":", this);
        label->setBuddy(box);
        box->setAccessibleName(Latin1(SeatName(state, seat)) + " contest pick");
        form->addRow(label, box);
        boxes_.push_back(box);
    }
    layout->addWidget(new QLabel("One $2 win and place pick a seat, at no cost.", this));
    layout->addLayout(form);
    auto* ok = new QPushButton("&OK", this);
    ok->setObjectName("Command1");
    ok->setDefault(true);
    layout->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, [this] {
        // Box k belongs to seat k + 1, the same index as in Picks. This is the only place where
        // the window writes to the contest, so closing it without OK leaves Picks as they were.
        for (std::size_t k = 0; k < boxes_.size(); ++k) contest_.Picks[k] = boxes_[k]->currentData().toInt();
        accept();
    });
    CentreOnScreen(this);
}

SeasonLinesWindow::SeasonLinesWindow(const char* name, const QString& title, const std::vector<std::string>& lines,
                                     QWidget* parent)
    : QDialog(parent) {
    setObjectName(name);
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    auto* list = new QListWidget(this);
    list->setObjectName("List1");
    list->setAccessibleName(title);
    // A fixed pitch keeps columns that are padded with spaces in line from row to row.
    list->setFont(FixedPitchFont());
    for (const std::string& line : lines) list->addItem(Latin1(line));
    MarkSpacerLines(list);
    list->setMinimumSize(640, 420);
    // A current row gives the arrow keys a place to start; an empty list has no row 0 to select.
    if (list->count() > 0) list->setCurrentRow(0);
    layout->addWidget(list);
    auto* close = new QPushButton("&Close", this);
    close->setObjectName("Command1");
    layout->addWidget(close);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    CentreOnScreen(this);
}

// Only the address of dialogs is kept, so it must outlive this window. The CSV text is moved in
// and held until the player exports it.
void SeasonLinesWindow::AddExport(const QString& what, const QString& fileName, std::string csv, Dialogs& dialogs) {
    what_ = what;
    csv_ = std::move(csv);
    dialogs_ = &dialogs;
    // This replaces any chooser set earlier, so a different one has to be set after AddExport.
    // fileName is captured by copy because the lambda runs long after this call has returned.
    ChooseCsvFile = [this, fileName] {
        return QFileDialog::getSaveFileName(this, "Export " + windowTitle(), QDir::home().filePath(fileName),
                                            "CSV files (*.csv);;All files (*)");
    };
    auto* button = new QPushButton("&Export CSV...", this);
    button->setObjectName("cmdExport");
    layout()->addWidget(button);
    connect(button, &QPushButton::clicked, this, &SeasonLinesWindow::ExportCsv);
}

bool SeasonLinesWindow::ExportCsv() {
    const QString path = ChooseCsvFile ? ChooseCsvFile() : QString();
    // Giving up the file box is no error and shows no message. dialogs_ is null until AddExport
    // has been called, and then nothing is written either.
    if (path.isEmpty() || !dialogs_) return false;
    // UTF-8 with its mark, as the statistics export, so a spreadsheet reads accented names right.
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + Latin1(csv_).toUtf8();
    // QSaveFile writes to a temporary file and puts it in place on commit(). If opening, writing
    // or committing fails, a file already at that path keeps its old content. The byte count is
    // compared so that a short write also counts as a failure.
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!written)
        dialogs_->Message("The " + what_.toStdString() + " could not be written to " + path.toLatin1().toStdString(),
                          "File Write Error", Icon::Exclamation);
    return written;
}

void ShowSeasonStandings(Rorod& window) {
    Season& season = WindowSeason(window);
    if (!season.Active) {
        window.GamePorts().dialogs.Message(kNoSeasonText, "Verdano", Icon::Information);
        return;
    }
    std::vector<std::string> lines = CalendarLines(season);
    lines.push_back("");
    SeasonStandings standings;
    {
        // The inner block ends the busy pointer as soon as the standings are read, before the
        // dialog opens. standings is declared outside it because the export needs it too.
        BusyPointer busy;
        standings = ReadStandings(season, window.State());
    }
    for (const std::string& line : StandingsLines(standings, window.State().HumanPlayers == 1)) lines.push_back(line);
    SeasonLinesWindow dlg("Standings", "Season Standings", lines, &window);
    dlg.AddExport("season's standings", "season_standings.csv", StandingsCsv(standings, window.State().HumanPlayers == 1),
                  window.GamePorts().dialogs);
    dlg.exec();
}

void ShowSeasonEndIfDue(Rorod& window) {
    SeasonHolder& h = HolderOf(window);
    // While the menus are disabled the flag stays set, and a later call shows the board. It is
    // cleared before exec(), whose event loop could otherwise lead back here and open a second
    // one.
    if (h.Hooks().boardDue && window.State().View.MenusEnabled) {
        h.Hooks().boardDue = false;
        SeasonLinesWindow board("Leaderboard", "Contest Leaderboard", LeaderboardLines(h.GetContest(), window.State()),
                                &window);
        board.AddExport("contest's scores", "contest_scores.csv", ContestCsv(h.GetContest(), window.State()),
                        window.GamePorts().dialogs);
        board.exec();
    }
    if (!h.Get().Over() || h.endShown || !window.State().View.MenusEnabled) return;
    // Set before the standings are read and the Hall is written, so one season is entered at most
    // once until StartWindowSeason clears the flag.
    h.endShown = true;
    const SeasonStandings standings = ReadStandings(h.Get(), window.State());
    // A failed write to the Hall is reported, but the closing window still opens.
    if (!AddSeasonToHall(window.State().AppDir, h.Get(), standings))
        window.GamePorts().dialogs.Message(kHallWriteError, "File Write Error", Icon::Exclamation);
    SeasonLinesWindow dlg("SeasonEnd", "The Season's End",
                          SeasonEndLines(standings, window.State().HumanPlayers == 1), &window);
    dlg.exec();
}

void ShowHallOfFame(Rorod& window) {
    std::vector<std::string> lines;
    {
        BusyPointer busy;
        lines = HallLines(ReadHall(window.State().AppDir), window.State().AppDir);
    }
    SeasonLinesWindow dlg("HallOfFame", "Hall of Fame", lines, &window);
    auto* print = new QPushButton("&Print", &dlg);
    print->setObjectName("Command2");
    dlg.layout()->addWidget(print);
    // The lines are copied into the handler, so what is printed is what the window shows. With dlg
    // as the context object, the connection ends when the dialog goes.
    QObject::connect(print, &QPushButton::clicked, &dlg, [&window, lines] {
        PrintHallOfFame(window.GamePorts().dialogs, window.GamePorts().printer, lines);
    });
    dlg.exec();
}

void StartWindowSeason(Rorod& window, const Season& season, const Contest& contest) {
    SeasonHolder& h = HolderOf(window);
    // The records are assigned in place, not replaced, because the listener, the setup and the
    // hooks keep references to them. Clearing both flags keeps a board still due from the last
    // game from appearing in this one and lets the new season show its own end.
    h.Get() = season;
    h.GetContest() = contest;
    h.Hooks().boardDue = false;
    h.endShown = false;
}

void InstallSeasonHandlers(Rorod& window) {
    auto* race = window.findChild<QMenu*>("mnuRace");
    if (!race) return;
    // Beside Next Race; Statistics stays last.
    auto* standings = new QAction("Season Standings", race);
    // insertAction puts the item before the one named, and Qt adds it at the end if that action is
    // null.
    race->insertAction(window.Action("mnuStatistics"), standings);
    standings->setObjectName("mnuStandings");
    standings->setShortcut(QKeySequence(Qt::Key_F8));
    QObject::connect(standings, &QAction::triggered, &window, [&window] { ShowSeasonStandings(window); });
    // On the File menu beside Top Horses.
    if (auto* file = window.findChild<QMenu*>("mnuFile")) {
        auto* hall = new QAction("Hall of Fame", file);
        hall->setObjectName("mnuHall");
        file->insertAction(window.Action("mnuWorth"), hall);
        QObject::connect(hall, &QAction::triggered, &window, [&window] { ShowHallOfFame(window); });
    }
}

}  // namespace verdano
