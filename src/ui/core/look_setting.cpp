/*
 * Adds the size and contrast choices to the options menu and keeps them in the stored look
 * options. The two differ in when they act: contrast is stored and applied on the spot, while a
 * size is just stored and a message tells the player when it will show.
 */
#include "ui/core/look_setting.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "platform/ports.h"
#include "ui/core/rorod.h"
#include "ui/platform/look.h"

namespace verdano {

std::string SizeChosenText(int percent, int inEffect) {
    // With 100 in effect, choosing 150 announces the next start; going back to 100 before then
    // gets this shorter line.
    if (percent == inEffect) return "Verdano shows at " + std::to_string(percent) + "% again.";
    return "Verdano will show at " + std::to_string(percent) +
           "% from the next time it starts. Until then it stays at " + std::to_string(inEffect) + "%.";
}

void InstallLookHandlers(Rorod& window) {
    auto* options = window.findChild<QMenu*>("mnuOptions");
    if (!options) return;
    const LookOptions stored = ReadLookOptions();
    // Everything is inserted before this one action, so the items appear in the order they are
    // added.
    QAction* before = window.Action("mnuSharpPublic");

    auto* size = new QMenu(QObject::tr("Size"), options);
    options->insertMenu(before, size);
    size->setObjectName("mnuSize");
    size->menuAction()->setObjectName("mnuSize");
    auto* sizes = new QActionGroup(size);
    for (int percent : kLookSizes) {
        QAction* a = size->addAction(QString("%1%").arg(percent));
        a->setObjectName(QString("mnuSize(%1)").arg(percent));
        a->setCheckable(true);
        a->setData(percent);
        a->setChecked(percent == stored.SizePercent);
        sizes->addAction(a);
    }
    QAction* contrast = new QAction(QObject::tr("High Contrast"), options);
    contrast->setObjectName("mnuHighContrast");
    contrast->setCheckable(true);
    contrast->setChecked(stored.HighContrast);
    options->insertAction(before, contrast);
    options->insertSeparator(before);

    Ports& ports = window.GamePorts();
    // Triggered answers the player's choice alone, not the check marks set above, and fires for
    // the size already checked too.
    QObject::connect(sizes, &QActionGroup::triggered, size, [&ports](QAction* a) {
        const int percent = a->data().toInt();
        WriteSizePercent(percent);
        // Qt's own scaling is set as the game starts, so a new size waits for the next start.
        ports.dialogs.Message(SizeChosenText(percent, SizeInEffect()), "Verdano", Icon::Information);
    });
    QObject::connect(contrast, &QAction::toggled, contrast, [](bool on) {
        WriteHighContrast(on);
        SetHighContrast(on);
    });
    // The check mark was set before its handler was connected, so the stored contrast has to be
    // applied here.
    if (stored.HighContrast) SetHighContrast(true);
}

}  // namespace verdano
