#include "ui/core/exotic_wagers_setting.h"

#include <QAction>
#include <QMenu>
#include <QSettings>

#include "ui/core/rorod.h"
#include "ui/core/sharp_public_setting.h"

namespace verdano {

void InstallExoticWagersHandlers(Rorod& window) {
    auto* options = window.findChild<QMenu*>("mnuOptions");
    if (!options) return;
    MeetingState& state = window.State();
    state.ExoticWagers = SharpPublicSetting().value(kExoticWagersKey, false).toBool();
    auto* item = new QAction(QObject::tr("Exotic Wagers"), options);
    item->setObjectName("mnuExoticWagers");
    item->setCheckable(true);
    item->setChecked(state.ExoticWagers);
    options->insertAction(window.Action("mnuSharpPublic"), item);
    QObject::connect(item, &QAction::toggled, &window, [&state](bool on) {
        state.ExoticWagers = on;
        QSettings settings = SharpPublicSetting();
        settings.setValue(kExoticWagersKey, on);
        settings.sync();
    });
}

}  // namespace verdano
