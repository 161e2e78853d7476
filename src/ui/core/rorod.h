// The main window: menus, the two-strip track, the board and the two timers.
// It paints and labels itself from the game state and forwards events.
#pragma once

#include <QMainWindow>
#include <QPixmap>
#include <QString>
#include <vector>

#include "state/game_state.h"
#include "platform/ports.h"

class QAction;
class QLabel;
class QPushButton;
class QTimer;

namespace verdano {

class TrackView;

class Rorod : public QMainWindow {
    Q_OBJECT
public:
    Rorod(MeetingState& state, Ports& ports, QWidget* parent = nullptr);
    ~Rorod() override;

    MeetingState& State() { return state_; }
    Ports& GamePorts() { return ports_; }

    // A menu item by its control name ("mnuNew", "mnuHorses(7)").
    QAction* Action(const QString& objectName) const;
    QTimer* Timer1() const { return timer1_; }
    QTimer* Timer2() const { return timer2_; }

    // Brings every control, check mark, enabled state and timer in line with
    // the state. Call after any rule has changed the state.
    void Refresh();
    // Repaints only the track (rails and horses) and the race labels; the
    // playback tick uses this.
    void RefreshTrack();

    // The art picture n (0..107) of the stride set, and the board picture.
    static const QPixmap& ArtPicture(int n);
    static QPixmap BoardPicture();

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateMenus();
    QMenu* CreateFileMenu();
    QMenu* CreateSettingsMenu();
    QMenu* CreateRaceMenu();
    QMenu* CreateHelpMenu();
    void CreateBoard();
    void ShowAbout();
    void ShowCatalog();
    void AnnounceRace();

    MeetingState& state_;
    Ports& ports_;
    TrackView* track_ = nullptr;
    QTimer* timer1_ = nullptr;
    QTimer* timer2_ = nullptr;
    std::vector<QMenu*> topMenus_;
    QLabel* furlongLabels_[2] = {};
    QLabel* splitTime_ = nullptr;
    QLabel* trackConditions_[2] = {};
    QLabel* boardNumbers_[4] = {};
    QLabel* boardNames_[4] = {};
    QLabel* distance_ = nullptr;
    QLabel* conditions_ = nullptr;
    QLabel* trackRecord_ = nullptr;
    QPushButton* photoButton_ = nullptr;
    QPushButton* resultsButton_ = nullptr;
    int announcedCall_ = 0;
    bool announcedFinish_ = true;
};

// Hooks by which each part of the game wires its menu items, buttons and
// timers into the main window (each defined in its own file).
void InstallSetupHandlers(Rorod& window);     // File: New/Load/Save, Settings menu
void InstallRaceCardHandlers(Rorod& window);  // Race: Next Race
void InstallPlaybackHandlers(Rorod& window);  // Timer2, Photo and Results buttons
void InstallStatisticsHandlers(Rorod& window);  // Race: Statistics
void InstallStableHandlers(Rorod& window);    // File: Net Worth
void InstallReportHandlers(Rorod& window);    // File: Top Horses
void InstallHorseHandlers(Rorod& window);     // File: Add/Edit Horse, Reset Horses

}  // namespace verdano
