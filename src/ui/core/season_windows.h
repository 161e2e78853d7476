// The season's windows: the standings with the calendar (F8), and the
// season's closing window. The choice of game is made in GetNames.
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "platform/ports.h"

#include "game/contest.h"
#include "game/season.h"

class QComboBox;
class QListWidget;
class QRadioButton;

namespace verdano {

class Rorod;

// The season the main window plays, its listener and its race-card hook.
Season& WindowSeason(Rorod& window);
RaceListener& WindowSeasonListener(Rorod& window);
RaceSetup* WindowSeasonSetup(Rorod& window);  // none in an open meeting

Contest& WindowContest(Rorod& window);

// A contest's picks for the race on the track: one box a human seat.
class ContestPicksWindow : public QDialog {
    Q_OBJECT
public:
    ContestPicksWindow(Contest& contest, const MeetingState& state, QWidget* parent = nullptr);

private:
    Contest& contest_;
    std::vector<QComboBox*> boxes_;
};

// A window of lines that reads row by row: the standings, the season's end.
class SeasonLinesWindow : public QDialog {
    Q_OBJECT
public:
    SeasonLinesWindow(const char* name, const QString& title, const std::vector<std::string>& lines,
                      QWidget* parent = nullptr);

    // An "Export CSV..." button (cmdExport) that writes csv to the file the
    // player chooses; what names the figures in a box when the write fails.
    void AddExport(const QString& what, const QString& fileName, std::string csv, Dialogs& dialogs);
    // The file the CSV goes to; empty gives it up. A save-file box unless a
    // test sets another.
    std::function<QString()> ChooseCsvFile;
    bool ExportCsv();

private:
    QString what_;
    std::string csv_;
    Dialogs* dialogs_ = nullptr;
};

// Opens the standings with the calendar above them.
void ShowSeasonStandings(Rorod& window);
// After a race: the contest's leaderboard, and the closing window once, when
// that race ended the season.
void ShowSeasonEndIfDue(Rorod& window);

// A new game's season (an inactive one for an open meeting).
void StartWindowSeason(Rorod& window, const Season& season, const Contest& contest = {});

// The Hall of Fame, read row by row, with a Print button.
void ShowHallOfFame(Rorod& window);

void InstallSeasonHandlers(Rorod& window);  // Race: Season Standings (F8); File: Hall of Fame

}  // namespace verdano
