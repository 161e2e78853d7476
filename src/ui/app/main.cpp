// Verdano: a day at the races at Elmwood Downs.
#include <QApplication>
#include <QStandardPaths>

#include <filesystem>

#include "game/game_directory.h"
#include "state/game_state.h"
#include "game/main_window.h"
#include "ui/core/rorod.h"
#include "ui/platform/qt_ports.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Lower case, so the player's own folder is ~/.local/share/verdano.
    QApplication::setApplicationName("verdano");
    QGuiApplication::setDesktopFileName("org.verdano.Verdano");
    QApplication::setWindowIcon(QIcon(":/art/icon.png"));

    verdano::GameState state;
    verdano::QtDialogs dialogs;
    verdano::QtSoundPlayer sound;
    verdano::QtPrinter printer;
    verdano::QtHelpViewer help;
    verdano::ClockRandom random;
    verdano::Ports ports{dialogs, sound, printer, help, random};

    const std::filesystem::path programDir = QCoreApplication::applicationDirPath().toStdString();
    const auto userDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!verdano::OpenGameDirectory(state, programDir, programDir / VERDANO_INSTALLED_STOCK,
                                    userDir.toStdString(), dialogs))
        return 1;
    verdano::Rorod window(state, ports);
    window.show();
    return app.exec();
}
