// The Sharp Public item of the Settings menu: off at first, a check mark
// that follows the state, kept between starts in the player's settings (a
// folder of the test's own here), never in a saved game, and told in help.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QtTest>

#include "game/main_window.h"
#include "game/saved_games.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "ui/core/rorod.h"

using namespace verdano;

class SharpPublicSettingTest : public QObject {
    Q_OBJECT

    testing::TempDir settings_;

    // One start of the program: the state as the main window leaves it.
    static bool StartAndRead(const char* toggle = nullptr) {
        testing::FakePorts fakes;
        MeetingState state;
        StartProgram(state, "/tmp");
        Rorod window(state, fakes.ports);
        QAction* item = window.Action("mnuSharpPublic");
        if (!item || item->isChecked() != state.SharpPublic) return !state.SharpPublic;  // a mismatch shows as a flip
        if (toggle) item->trigger();
        if (item->isChecked() != state.SharpPublic) return !state.SharpPublic;
        return state.SharpPublic;
    }

private slots:
    void initTestCase() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(settings_.path()));
    }

    void theLastItemOfTheSettingsMenu() {
        testing::FakePorts fakes;
        MeetingState state;
        StartProgram(state, "/tmp");
        Rorod window(state, fakes.ports);
        QAction* item = window.Action("mnuSharpPublic");
        QVERIFY(item);
        QCOMPARE(window.findChild<QMenu*>("mnuOptions")->actions().last(), item);
        QCOMPARE(item->text(), QString("Sharp Public"));
        QVERIFY(item->isCheckable());
        QVERIFY(!item->isChecked());
        QVERIFY(!state.SharpPublic);
    }

    void survivesARestartAndStaysOutOfTheSavedGame() {
        QVERIFY(!StartAndRead());
        QVERIFY(StartAndRead("on"));
        QVERIFY(StartAndRead());  // the next start finds it on
        QSettings kept(QStringLiteral("verdano"), QStringLiteral("verdano"));
        QVERIFY(kept.value("SharpPublic").toBool());

        // A saved game is the same bytes with the setting on or off.
        testing::TempDir game;
        MeetingState state;
        StartProgram(state, game.path());
        state.HumanPlayers = 1;
        for (int s = 1; s <= 4; ++s) state.PlayerCash[s] = 1000 * s;
        state.SharpPublic = false;
        const auto off = FormatSavedGame(state, "Sharp");
        QVERIFY(off.has_value());
        state.SharpPublic = true;
        QVERIFY(FormatSavedGame(state, "Sharp") == off);

        QVERIFY(!StartAndRead("off"));
        QVERIFY(!StartAndRead());
    }

    void theHelpSaysWhatItDoes() {
        QFile help(qEnvironmentVariable("VERDANO_ASSETS") + "/VD.HLP");
        QVERIFY(help.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(help.readAll()).simplified();
        QVERIFY(text.contains("<li><b>Sharp Public</b>: when checked, the crowd's money in every pool follows the "
                              "true chances."));
        QVERIFY(text.contains("is not part of a saved game"));
    }
};

QTEST_MAIN(SharpPublicSettingTest)
#include "sharp_public_setting_test.moc"
