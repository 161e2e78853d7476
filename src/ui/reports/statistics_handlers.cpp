/*
 * Opens the Statistics window modally from the main window's mnuStatistics action; without that
 * action it installs nothing.
 */
#include <QAction>

#include "ui/core/rorod.h"
#include "ui/reports/statistics.h"

namespace verdano {

void InstallStatisticsHandlers(Rorod& window) {
    QAction* item = window.Action("mnuStatistics");
    if (!item) return;
    QObject::connect(item, &QAction::triggered, &window, [&window] {
        Statistics dlg(window.State(), window.GamePorts(), &window);
        dlg.exec();
    });
}

}  // namespace verdano
