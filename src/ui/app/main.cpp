// Verdano: a day at the races at Elmwood Downs.
#include <QApplication>

#include "core/game_state.h"
#include "core/main_window.h"
#include "ui/core/rorod.h"
#include "ui/platform/qt_ports.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Verdano");
    QApplication::setWindowIcon(QIcon(":/art/icon.png"));

    verdano::GameState state;
    verdano::QtDialogs dialogs;
    verdano::QtSoundPlayer sound;
    verdano::QtPrinter printer;
    verdano::QtHelpViewer help;
    verdano::ClockRandom random;
    verdano::Ports ports{dialogs, sound, printer, help, random};

    verdano::StartProgram(state, QCoreApplication::applicationDirPath().toStdString());
    verdano::Rorod window(state, ports);
    window.show();
    return app.exec();
}
