// The Racing Luck item of the Settings menu: off at first, just before the
// Sharp Public, a check mark that follows the state, kept between starts in
// the player's settings (a folder of the test's own here), never in a saved
// game, and told in help.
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

class RacingLuckSettingTest : public QObject {
    Q_OBJECT

    testing::TempDir settings_;

    // One start of the program: the state as the main window leaves it, or
    // the opposite when the check mark and the state disagree.
    static bool StartAndRead(bool toggle = false) {
        testing::FakePorts fakes;
        MeetingState state;
        StartProgram(state, "/tmp");
        Rorod window(state, fakes.ports);
        QAction* item = window.Action("mnuRacingLuck");
        if (!item || item->isChecked() != state.RacingLuck) return !state.RacingLuck;
        if (toggle) item->trigger();
        window.Refresh();
        if (item->isChecked() != state.RacingLuck) return !state.RacingLuck;
        return state.RacingLuck;
    }

private slots:
    void initTestCase() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(settings_.path()));
    }

    void offAtFirstJustBeforeTheSharpPublic() {
        testing::FakePorts fakes;
        MeetingState state;
        StartProgram(state, "/tmp");
        Rorod window(state, fakes.ports);
        QAction* item = window.Action("mnuRacingLuck");
        QVERIFY(item);
        const QList<QAction*> items = window.findChild<QMenu*>("mnuOptions")->actions();
        QCOMPARE(items.last(), window.Action("mnuSharpPublic"));
        // With the race's other options, in the group that ends with the Sharp Public.
        const qsizetype at = items.indexOf(item);
        QVERIFY(at >= 0 && at < items.size() - 1);
        for (qsizetype k = at; k < items.size(); ++k) QVERIFY(!items[k]->isSeparator());
        QCOMPARE(item->text(), QString("Racing Luck"));
        QVERIFY(item->isCheckable());
        QVERIFY(!item->isChecked());
        QVERIFY(!state.RacingLuck);
    }

    void survivesARestartAndStaysOutOfTheSavedGame() {
        QVERIFY(!StartAndRead());
        QVERIFY(StartAndRead(true));
        QVERIFY(StartAndRead());  // the next start finds it on
        QSettings kept(QStringLiteral("verdano"), QStringLiteral("verdano"));
        QVERIFY(kept.value("RacingLuck").toBool());

        // A saved game is the same bytes with the setting on or off.
        testing::TempDir game;
        MeetingState state;
        StartProgram(state, game.path());
        state.HumanPlayers = 1;
        for (int s = 1; s <= 4; ++s) state.PlayerCash[s] = 1000 * s;
        state.RacingLuck = false;
        const auto off = FormatSavedGame(state, "Luck");
        QVERIFY(off.has_value());
        state.RacingLuck = true;
        QVERIFY(FormatSavedGame(state, "Luck") == off);

        QVERIFY(!StartAndRead(true));
        QVERIFY(!StartAndRead());
    }

    void theHelpSaysWhatItDoes() {
        QFile help(qEnvironmentVariable("VERDANO_ASSETS") + "/VD.HLP");
        QVERIFY(help.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(help.readAll()).simplified();
        QVERIFY(text.contains("<li><b>Racing Luck</b>: when checked, races are as open as real ones"));
    }
};

QTEST_MAIN(RacingLuckSettingTest)
#include "racing_luck_setting_test.moc"
