// The File menu's Top Horses, wired to its window.
#include <QAction>

#include "game/game_directory.h"
#include "ui/core/rorod.h"
#include "ui/reports/report_windows.h"

namespace verdano {

void InstallReportHandlers(Rorod& window) {
    Rorod* w = &window;
    if (QAction* action = w->Action("mnuStats"))
        QObject::connect(action, &QAction::triggered, w, [w] {
            if (!EnsureStockFiles(w->State(), w->GamePorts().dialogs)) return;
            ShowTopHorses(w->State(), w->GamePorts(), w);
            w->Refresh();
        });
}

}  // namespace verdano
