#include <QAction>

#include "stable/appraisal.h"
#include "ui/core/rorod.h"

namespace verdano {

void InstallStableHandlers(Rorod& window) {
    QAction* worth = window.Action("mnuWorth");
    if (!worth) return;
    QObject::connect(worth, &QAction::triggered, &window,
                     [&window] { ShowNetWorth(window.State(), window.GamePorts().dialogs); });
}

}  // namespace verdano
