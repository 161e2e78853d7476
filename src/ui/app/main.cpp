// Verdano: a day at the races at Elmwood Downs.
#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "game/game_directory.h"
#include "state/game_state.h"
#include "game/main_window.h"
#include "ui/core/come_forward.h"
#include "ui/core/rorod.h"
#include "ui/platform/look.h"
#include "ui/platform/qt_ports.h"

namespace {

// The options every Qt program takes (-platform offscreen, -style=Fusion,
// --reverse ...), left to the application; the game's usage does not list them.
void AcceptQtOptions(QCommandLineParser& parser) {
    for (const char* name : {"style", "stylesheet", "platform", "platformpluginpath", "platformtheme", "plugin",
                             "qwindowgeometry", "qwindowicon", "qwindowtitle", "session", "display", "geometry",
                             "qmljsdebugger", "dialogs", "fontengine"}) {
        QCommandLineOption option(name, QString(), "value");
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "testability"}) {
        QCommandLineOption option(name);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// --help and --version print and end before any window is made, so they
// need no display; so does an option the game does not know, which is
// answered with the usage on the error output and exit status 2.
void AnswerTheCommandLine(int argc, char** argv) {
    QCoreApplication probe(argc, argv);
    QCoreApplication::setApplicationName("verdano");
    QCoreApplication::setApplicationVersion(VERDANO_VERSION);
    QCommandLineParser parser;
    parser.setApplicationDescription("Verdano: a day at the races, with pari-mutuel betting.");
    // Qt's own options come with one dash as often as with two.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    parser.addVersionOption();
    AcceptQtOptions(parser);
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "%s: %s\n\n%s", qPrintable(QCoreApplication::applicationName()),
                     qPrintable(parser.errorText()), qPrintable(parser.helpText()));
        std::exit(2);
    }
    // --help, --help-all and --version print and end here.
    parser.process(QCoreApplication::arguments());
}

}  // namespace

int main(int argc, char** argv) {
    AnswerTheCommandLine(argc, argv);
    // The size the player chose, as Qt's own scaling: it must be set before the application.
    verdano::ApplySizeBeforeStart();
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(VERDANO_VERSION);
    // Lower case, so the player's own folder is ~/.local/share/verdano.
    QApplication::setApplicationName("verdano");
    QGuiApplication::setDesktopFileName("org.verdano.Verdano");
    QApplication::setWindowIcon(QIcon(":/art/icon.png"));

    verdano::MeetingState state;
    verdano::QtDialogs dialogs;
    verdano::QtSoundPlayer sound;
    verdano::QtPrinter printer;
    verdano::QtHelpViewer help;
    verdano::ClockRandom random;
    verdano::Ports ports{dialogs, sound, printer, help, random};

    const std::filesystem::path programDir = QCoreApplication::applicationDirPath().toStdString();
    const auto userDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Held until the program ends: one folder serves one game at a time.
    verdano::GameFolderLock lock;
    if (!verdano::OpenGameDirectory(state, programDir, programDir / VERDANO_INSTALLED_STOCK,
                                    userDir.toStdString(), dialogs, verdano::WriteToDescriptor, &lock))
        return 1;
    verdano::Rorod window(state, ports);
    // A second copy started on this folder brings this window forward.
    verdano::ComeForwardListener listener(state.AppDir, &window);
    window.show();
    return app.exec();
}
