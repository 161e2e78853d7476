// Settings > Race Caller: off at first and kept between starts; the voice's
// items greyed with the reason when no voice answers; and the real engine,
// a speech-dispatcher of the test's own whose only voice writes each text
// to a file, receiving a whole race's calls in order.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "game/end_of_race.h"
#include "game/main_window.h"
#include "game/race_caller.h"
#include "game/settings.h"
#include "racing/race_fixture.h"
#include "racing/simulation.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "ui/core/race_caller_setting.h"
#include "ui/core/rorod.h"
#include "ui/platform/qt_speech.h"
#include "wagering/bets.h"
#include "wagering/pools.h"

using namespace verdano;

namespace {

// speech-dispatcher in a folder of its own: its socket, its logs, and one
// output module, the generic one, running a command that appends each text.
class ScratchSpeechServer {
public:
    bool Start() {
        if (!dir_.isValid()) return false;
        const QString root = dir_.path();
        QDir().mkpath(root + "/conf/modules");
        said_ = root + "/said.txt";
        socket_ = root + "/speechd.sock";
        Write(root + "/conf/speechd.conf",
              "CommunicationMethod \"unix_socket\"\nSocketPath \"" + socket_ + "\"\nTimeout 30\nLogLevel 3\n"
              "LogDir \"" + root + "\"\nDefaultLanguage \"en\"\nAudioOutputMethod \"libao\"\n"
              "AddModule \"recorder\" \"sd_generic\" \"recorder.conf\"\nDefaultModule recorder\n");
        Write(root + "/conf/modules/recorder.conf",
              "GenericExecuteSynth \"printf '%s\\\\n' \\'$DATA\\' >> " + said_ + "\"\n"
              "GenericLanguage \"en\" \"en\" \"utf-8\"\nAddVoice \"en\" \"MALE1\" \"recorder\"\n"
              "GenericMaxChunkLength 100000\nGenericDelimiters \"\"\n");
        const QString program = QStandardPaths::findExecutable("speech-dispatcher");
        if (program.isEmpty()) return false;
        server_.start(program, {"-s", "-C", root + "/conf", "-S", socket_, "-c", "unix_socket", "-t", "30",
                                "-P", root + "/pid", "-L", root});
        if (!server_.waitForStarted(5000)) return false;
        for (int k = 0; k < 100 && !QFile::exists(socket_); ++k) QTest::qWait(50);
        qputenv("SPEECHD_ADDRESS", ("unix_socket:" + socket_).toLocal8Bit());
        return QFile::exists(socket_);
    }
    ~ScratchSpeechServer() {
        server_.terminate();
        if (!server_.waitForFinished(3000)) server_.kill();
        qunsetenv("SPEECHD_ADDRESS");
    }
    QStringList Said() const {
        QFile f(said_);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private:
    static void Write(const QString& path, const QString& text) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write(text.toUtf8());
    }
    QTemporaryDir dir_;
    QString said_, socket_;
    QProcess server_;
};

}  // namespace

class RaceCallerSettingTest : public QObject {
    Q_OBJECT

    testing::TempDir settings_;

private slots:
    void initTestCase() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(settings_.path()));
    }

    void offAtFirstAndKeptBetweenStarts() {
        for (int start = 0; start < 2; ++start) {
            testing::FakePorts fakes;
            MeetingState state;
            StartProgram(state, "/tmp");
            Rorod window(state, fakes.ports);
            auto* menu = window.findChild<QMenu*>("mnuRaceCaller");
            QVERIFY(menu);
            QCOMPARE(menu->title(), QString("Race Caller"));
            // The crowd's choice still ends the Settings menu.
            QCOMPARE(window.findChild<QMenu*>("mnuOptions")->actions().last(), window.Action("mnuSharpPublic"));
            auto* off = menu->findChild<QAction*>("mnuCallerOff");
            auto* leaders = menu->findChild<QAction*>("mnuCallerLeaders");
            QVERIFY(off && leaders);
            if (start == 0) {
                QVERIFY(off->isChecked());
                QVERIFY(!WindowRaceCaller(window).Speaks());
                QVERIFY(ScreenReaderHearsCalls(window));
                leaders->trigger();
            } else {
                QVERIFY(leaders->isChecked());  // the next start finds it on
            }
            // No screen reader here: where the calls go cannot be chosen.
            QVERIFY(!menu->findChild<QAction*>("mnuCallsToVoice")->isEnabled());
        }
        QSettings kept(QStringLiteral("verdano"), QStringLiteral("verdano"));
        QCOMPARE(kept.value(kRaceCallerKey).toInt(), 2);
        kept.remove(kRaceCallerKey);
    }

    // No server answers: the voice fails at once, the items grey with a reason
    // and nothing waits.
    void withoutAVoiceTheItemsAreGreyedAndSayWhy() {
        QTemporaryDir nowhere;
        qputenv("SPEECHD_ADDRESS", ("unix_socket:" + nowhere.path() + "/none.sock").toLocal8Bit());
        qputenv("SPEECHD_CMD", "/bin/false");  // no server is started in its place
        QtSpeech voice;
        QElapsedTimer clock;
        clock.start();
        voice.Start();
        QVERIFY(clock.elapsed() < 100);  // Start never waits on the engine
        QTRY_VERIFY_WITH_TIMEOUT(voice.CurrentStatus() == QtSpeech::Status::Failed ||
                                     voice.CurrentStatus() == QtSpeech::Status::NotInstalled,
                                 10000);
        QVERIFY(!voice.CanSpeak());
        QVERIFY(!voice.Reason().isEmpty());
        voice.Say("They're off!");  // silence, not a crash
        qunsetenv("SPEECHD_ADDRESS");
        qunsetenv("SPEECHD_CMD");
    }

    void aWholeRaceReachesTheRealEngineInOrder() {
        ScratchSpeechServer server;
        QVERIFY2(server.Start(), "speech-dispatcher did not start (scripts/deps.sh test installs it)");
        QtSpeech voice;
        voice.Start();
        QTRY_VERIFY_WITH_TIMEOUT(voice.CurrentStatus() != QtSpeech::Status::Starting, 10000);
        QVERIFY(voice.Available());

        testing::TempDir dir;
        MeetingState state;
        state.AppDir = dir.path();
        testing::WriteHorseFile(dir, testing::MixedHorses(8));
        state.HumanPlayers = 2;
        testing::SetUpField(state, testing::MixedHorses(8), 6);
        state.RaceId = "RACE00003";
        ClockRandom random(17);
        SeedCrowdMoney(state, random);
        SetFavouriteEntry(state);
        ComputeFurlongRatings(state, random);
        DisableMainMenus(state);
        PutRaceOnTrack(state, SimulateRace(state, random));
        state.View.Timer1Enabled = false;

        // The calls as the race makes them, each given time to be spoken.
        struct Recorder : Speech {
            QtSpeech& voice;
            QStringList said;
            explicit Recorder(QtSpeech& v) : voice(v) {}
            void Say(const std::string& text) override {
                said << QString::fromLatin1(text.c_str());
                voice.Say(text);
            }
            void Stop() override { voice.Stop(); }
        } recorder(voice);
        RaceCaller caller(recorder);
        caller.SetSettings({CallerLevel::Leaders, CallRoute::ScreenReader, false, true});
        struct Screens : PlaybackScreens {
            RaceCaller& caller;
            explicit Screens(RaceCaller& c) : caller(c) {}
            void RepaintTrack() override {}
            void ShowResults() override {}
            RaceListener* Listener() override { return &caller; }
        } screens(caller);
        testing::FakePorts fakes;
        // Each call is let through before the next is due, so none is cut; the
        // engine may hand a long call on in pieces, so the texts are compared whole.
        auto spoken = [&server] { return server.Said().join("").remove(' '); };
        auto given = [&recorder] { return recorder.said.join("").remove(' '); };
        while (!PlaybackTick(state, fakes.ports, screens))
            if (!recorder.said.isEmpty()) QTRY_VERIFY_WITH_TIMEOUT(spoken().size() >= given().size(), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(spoken(), given(), 5000);
        QVERIFY(recorder.said.size() >= 8);  // off, five poles, the wire, the order and prices
        QCOMPARE(recorder.said.first(), QString("They're off!"));
        QVERIFY(recorder.said.last().startsWith("The official order: "));
    }
};

QTEST_MAIN(RaceCallerSettingTest)
#include "race_caller_setting_test.moc"
