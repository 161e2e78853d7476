// The File menu's Top Horses, wired to its window.
#include <QAction>

#include "ui/core/rorod.h"
#include "ui/reports/report_windows.h"

namespace verdano {

void InstallReportHandlers(Rorod& window) {
    Rorod* w = &window;
    if (QAction* action = w->Action("mnuStats"))
        QObject::connect(action, &QAction::triggered, w, [w] {
            ShowTopHorses(w->State(), w->GamePorts(), w);
            w->Refresh();
        });
}

}  // namespace verdano
