#include "ui/core/season_windows.h"

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "game/hall_of_fame.h"
#include "ui/core/accessibility.h"
#include "ui/core/dialog_util.h"
#include "ui/core/rorod.h"
#include "ui/platform/fonts.h"

namespace verdano {
namespace {

// The season, owned by the main window beside the game state.
class SeasonHolder final : public QObject {
public:
    explicit SeasonHolder(Rorod& window)
        : QObject(&window), listener_(season_), setup_(season_, window.State()) {
        setObjectName("SeasonHolder");
    }
    Season& Get() { return season_; }
    SeasonListener& Listener() { return listener_; }
    SeasonRaceSetup& Setup() { return setup_; }
    bool endShown = false;

private:
    Season season_;
    SeasonListener listener_;
    SeasonRaceSetup setup_;
};

SeasonHolder& HolderOf(Rorod& window) {
    if (auto* h = window.findChild<SeasonHolder*>("SeasonHolder", Qt::FindDirectChildrenOnly)) return *h;
    return *new SeasonHolder(window);
}

}  // namespace

Season& WindowSeason(Rorod& window) { return HolderOf(window).Get(); }
RaceListener& WindowSeasonListener(Rorod& window) { return HolderOf(window).Listener(); }
RaceSetup* WindowSeasonSetup(Rorod& window) {
    SeasonHolder& h = HolderOf(window);
    return h.Get().Active ? &h.Setup() : nullptr;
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
    list->setFont(FixedPitchFont());
    for (const std::string& line : lines) list->addItem(Latin1(line));
    MarkSpacerLines(list);
    list->setMinimumSize(640, 420);
    if (list->count() > 0) list->setCurrentRow(0);
    layout->addWidget(list);
    auto* close = new QPushButton("&Close", this);
    close->setObjectName("Command1");
    layout->addWidget(close);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    CentreOnScreen(this);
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
        BusyPointer busy;
        standings = ReadStandings(season, window.State());
    }
    for (const std::string& line : StandingsLines(standings, window.State().HumanPlayers == 1)) lines.push_back(line);
    SeasonLinesWindow dlg("Standings", "Season Standings", lines, &window);
    dlg.exec();
}

void ShowSeasonEndIfDue(Rorod& window) {
    SeasonHolder& h = HolderOf(window);
    if (!h.Get().Over() || h.endShown || !window.State().View.MenusEnabled) return;
    h.endShown = true;
    const SeasonStandings standings = ReadStandings(h.Get(), window.State());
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
    QObject::connect(print, &QPushButton::clicked, &dlg, [&window, lines] {
        PrintHallOfFame(window.GamePorts().dialogs, window.GamePorts().printer, lines);
    });
    dlg.exec();
}

void StartWindowSeason(Rorod& window, const Season& season) {
    SeasonHolder& h = HolderOf(window);
    h.Get() = season;
    h.endShown = false;
}

void InstallSeasonHandlers(Rorod& window) {
    auto* race = window.findChild<QMenu*>("mnuRace");
    if (!race) return;
    // Beside Next Race; Statistics stays last.
    auto* standings = new QAction("Season Standings", race);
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
