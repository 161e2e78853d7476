// The File menu's horse commands: the horse editor and the reset.
#include <QAction>

#include "game/game_directory.h"
#include "game/reset_horses.h"
#include "ui/core/rorod.h"
#include "ui/horses/add_horse.h"

namespace verdano {

// A window without one of these actions goes without that command. EnsureStockFiles comes first in
// both, and false ends the command before anything else runs.
void InstallHorseHandlers(Rorod& window) {
    Rorod* w = &window;
    if (QAction* add = w->Action("mnuAddHorse")) {
        QObject::connect(add, &QAction::triggered, w, [w] {
            if (!EnsureStockFiles(w->State(), w->GamePorts().dialogs)) return;
            AddHorse editor(w->State(), w->GamePorts(), w);
            // exec returns only when the editor has closed, so the refresh follows however it was
            // left.
            editor.exec();
            w->Refresh();
        });
    }
    if (QAction* reset = w->Action("mnuReset")) {
        QObject::connect(reset, &QAction::triggered, w, [w] {
            if (!EnsureStockFiles(w->State(), w->GamePorts().dialogs)) return;
            // The callback lets ResetHorses repaint the window before it returns.
            ResetHorses(w->State(), w->GamePorts(), [w] { w->Refresh(); });
            w->Refresh();
        });
    }
}

}  // namespace verdano
