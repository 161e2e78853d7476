/*
 * Connects the window's next-race action to the steps that lead into a race: the stock files are
 * checked, then a finished season or contest ends the attempt with a message.
 */
#include <QAction>

#include "game/game_directory.h"
#include "game/next_race.h"
#include "racing/race_card.h"
#include "ui/core/race_type_screens.h"
#include "ui/core/rorod.h"
#include "ui/core/season_windows.h"
#include "ui/racing/race_card_screens.h"

namespace verdano {

void InstallRaceCardHandlers(Rorod& window) {
    QAction* nextRace = window.Action("mnuNewGame");
    if (!nextRace) return;
    QObject::connect(nextRace, &QAction::triggered, &window, [&window] {
        if (!EnsureStockFiles(window.State(), window.GamePorts().dialogs)) return;
        if (WindowSeason(window).Over() || WindowContest(window).Over()) {
            window.GamePorts().dialogs.Message(WindowSeason(window).Over() ? kSeasonOverText : kContestOverText,
                                               "Verdano", Icon::Information);
            return;
        }
        {
            // Both screen objects live only in this block, so a busy pointer still held is given
            // back before the window is refreshed.
            QtSettingsScreens settings(window.State(), &window);
            QtRaceCardScreens screens(window);
            NextRace(window.State(), window.GamePorts(), settings, screens, WindowSeasonSetup(window));
        }
        window.Refresh();
    });
}

}  // namespace verdano
