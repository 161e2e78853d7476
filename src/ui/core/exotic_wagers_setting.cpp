/*
 * Adds a checkable menu item that carries one flag between the stored settings and the game's
 * state, read once at installation, off if nothing is stored, and written to both at each toggle.
 */
#include "ui/core/exotic_wagers_setting.h"

#include <QAction>
#include <QMenu>
#include <QSettings>

#include "ui/core/rorod.h"
#include "ui/core/sharp_public_setting.h"
#include "wagering/multi_race_pools.h"

namespace verdano {

void InstallExoticWagersHandlers(Rorod& window) {
    auto* options = window.findChild<QMenu*>("mnuOptions");
    if (!options) return;
    MeetingState& state = window.State();
    state.ExoticWagers = SharpPublicSetting().value(kExoticWagersKey, false).toBool();
    auto* item = new QAction(QObject::tr("Exotic Wagers"), options);
    item->setObjectName("mnuExoticWagers");
    item->setCheckable(true);
    // Set before toggled is connected, so restoring the stored choice neither refunds tickets nor
    // writes the setting back.
    item->setChecked(state.ExoticWagers);
    options->insertAction(window.Action("mnuSharpPublic"), item);
    Ports& ports = window.GamePorts();
    QObject::connect(item, &QAction::toggled, &window, [&state, &ports](bool on) {
        state.ExoticWagers = on;
        // The daily doubles and pick 3s still open cannot be settled now.
        if (!on) RefundMultiRaceTickets(state, ports.dialogs);
        QSettings settings = SharpPublicSetting();
        settings.setValue(kExoticWagersKey, on);
        settings.sync();
    });
}

}  // namespace verdano
