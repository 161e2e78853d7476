/*
 * Ties one checkable menu item to the game state and a per-user store: the kept value is read once
 * at install, and each click updates state, check mark and store together.
 */
#include "ui/core/racing_luck_setting.h"

#include <QAction>
#include <QMenu>
#include <QSettings>

#include "ui/core/rorod.h"

namespace verdano {

namespace {

QSettings RacingLuckStore() { return QSettings(QStringLiteral("verdano"), QStringLiteral("verdano")); }

}  // namespace

void InstallRacingLuckHandlers(Rorod& window) {
    auto* options = window.findChild<QMenu*>("mnuOptions");
    // The menus must be built first; if either is missing, nothing is installed.
    QAction* before = window.Action("mnuSharpPublic");
    if (!options || !before) return;
    // Beside the crowd that prices it, which stays the menu's last item.
    auto* item = new QAction(QObject::tr("Racing Luck"), options);
    item->setObjectName("mnuRacingLuck");
    item->setCheckable(true);
    options->insertAction(before, item);

    window.State().RacingLuck = RacingLuckStore().value(kRacingLuckKey, false).toBool();
    item->setChecked(window.State().RacingLuck);
    // setChecked() does not emit triggered, so marks set from the state never flip it back.
    QObject::connect(item, &QAction::triggered, &window, [&window, item] {
        MeetingState& s = window.State();
        s.RacingLuck = !s.RacingLuck;
        item->setChecked(s.RacingLuck);
        QSettings store = RacingLuckStore();
        store.setValue(kRacingLuckKey, s.RacingLuck);
        store.sync();
    });
}

}  // namespace verdano
