/*
 * Connects the window's mnuWorth action to the net worth display, which opens only if
 * EnsureStockFiles returns true; a window without that action stays unconnected.
 */
#include <QAction>

#include "game/game_directory.h"
#include "stable/appraisal.h"
#include "ui/core/rorod.h"

namespace verdano {

void InstallStableHandlers(Rorod& window) {
    QAction* worth = window.Action("mnuWorth");
    if (!worth) return;
    QObject::connect(worth, &QAction::triggered, &window, [&window] {
        if (!EnsureStockFiles(window.State(), window.GamePorts().dialogs)) return;
        ShowNetWorth(window.State(), window.GamePorts().dialogs);
    });
}

}  // namespace verdano
