// Two copies of the game on one folder, each a real process where it
// matters: the second says that Verdano is already running with this folder,
// brings the first window forward and ends without touching a file; the
// lock of a killed copy is taken over.
#include <QProcess>
#include <QWidget>
#include <QtTest>

#include <sys/stat.h>
#include <sys/time.h>

#include <map>

#include "game/game_directory.h"
#include "platform/folder_lock.h"
#include "platform/record_file.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "ui/core/come_forward.h"

using namespace verdano;
namespace fs = std::filesystem;

class OneGameTest : public QObject {
    Q_OBJECT

    // A game played in place: the program and its stock files in a folder of the test's own.
    struct InPlace {
        testing::TempDir dir, settings;
        fs::path program = dir / "verdano";
        InPlace() {
            std::error_code ec;
            fs::create_hard_link(VERDANO_GAME_BINARY, program, ec);
            if (ec) fs::copy_file(VERDANO_GAME_BINARY, program);
            const fs::path assets = qgetenv("VERDANO_ASSETS").toStdString();
            for (const char* name : {"HORSES.VD", "VD.HLP", "VD001.WAV", "VD002.WAV", "VD003.WAV", "VD004.WAV",
                                     "VD005.WAV"})
                fs::copy_file(assets / name, dir / name);
        }
        // The game started as a player starts it, on a screen of its own.
        void Start(QProcess& game) const {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("QT_QPA_PLATFORM", "offscreen");
            env.insert("XDG_CONFIG_HOME", QString::fromStdString((settings / "config").string()));
            env.insert("XDG_DATA_HOME", QString::fromStdString((settings / "data").string()));
            game.setProcessEnvironment(env);
            game.start(QString::fromStdString(program.string()), {});
            QVERIFY(game.waitForStarted());
        }
        // Every file of the folder but the program, with its bytes and times.
        std::map<std::string, std::string> Snapshot() const {
            std::map<std::string, std::string> files;
            for (const auto& f : fs::directory_iterator(dir.path())) {
                if (f.path() == program) continue;
                struct stat st {};
                ::stat(f.path().c_str(), &st);
                files[f.path().filename().string()] = std::to_string(st.st_mtim.tv_sec) + "." +
                                                      std::to_string(st.st_mtim.tv_nsec) + " " +
                                                      ReadWholeFile(f.path()).value_or("?");
            }
            struct stat folder {};
            ::stat(dir.path().c_str(), &folder);
            files["."] = std::to_string(folder.st_mtim.tv_sec) + "." + std::to_string(folder.st_mtim.tv_nsec);
            return files;
        }
    };

    static void Stop(QProcess& game) {
        game.kill();
        game.waitForFinished();
    }

private slots:
    void ASecondGameSaysSoBringsTheFirstForwardAndTouchesNoFile() {
        InPlace game;
        // The first copy, here, as main starts it.
        MeetingState state;
        testing::FakeDialogs dialogs;
        GameFolderLock lock;
        QVERIFY(OpenGameDirectory(state, game.dir.path(), game.dir / "none", "", dialogs, WriteToDescriptor, &lock));
        QWidget window;
        ComeForwardListener listener(state.AppDir, &window);
        QVERIFY(listener.IsListening());
        QSignalSpy called(&listener, &ComeForwardListener::CalledForward);
        window.showMinimized();
        QVERIFY(window.isMinimized());
        const auto before = game.Snapshot();

        QProcess second;
        game.Start(second);
        QByteArray told;
        QTRY_VERIFY_WITH_TIMEOUT((told += second.readAllStandardError()).contains("already running with this folder"),
                                 20000);
        QTRY_COMPARE_WITH_TIMEOUT(called.count(), 1, 10000);
        QVERIFY(!window.isMinimized());
        QVERIFY(told.contains(QByteArray::fromStdString(fs::canonical(game.dir.path()).string())));
        // Its box stands open until the player presses OK; the test ends it.
        QCOMPARE(second.state(), QProcess::Running);
        Stop(second);
        QVERIFY(game.Snapshot() == before);
        QVERIFY(HoldsFolderLock(game.dir.path()));
    }

    void TheFirstGameAnswersASecondAndItsLockIsTakenOverOnceKilled() {
        InPlace game;
        QProcess first;
        game.Start(first);
        // The first copy holds the folder and listens.
        QTRY_VERIFY_WITH_TIMEOUT(ReadWholeFile(FolderLockPath(game.dir.path())).value_or("").find(
                                     std::to_string(first.processId()) + "\n") == 0,
                                 20000);
        QTRY_VERIFY_WITH_TIMEOUT(AskToComeForward(game.dir.path(), 500), 20000);
        const auto before = game.Snapshot();

        // The second copy, here, as main starts it.
        {
            MeetingState state;
            testing::FakeDialogs dialogs;
            GameFolderLock lock;
            QVERIFY(!OpenGameDirectory(state, game.dir.path(), game.dir / "none", "", dialogs, WriteToDescriptor,
                                       &lock));
            QCOMPARE(dialogs.shown.size(), std::size_t{1});
            QCOMPARE(dialogs.shown[0].text, AlreadyRunningText(game.dir.path()));
            QCOMPARE(dialogs.shown[0].title, std::string("Verdano"));
            QVERIFY(state.AppDir.empty());
        }
        QVERIFY(game.Snapshot() == before);
        QCOMPARE(first.state(), QProcess::Running);

        // Killed, the first leaves its lock and its socket; the next start takes both over.
        Stop(first);
        QVERIFY(fs::exists(FolderLockPath(game.dir.path())));
        MeetingState state;
        testing::FakeDialogs dialogs;
        GameFolderLock lock;
        QVERIFY(OpenGameDirectory(state, game.dir.path(), game.dir / "none", "", dialogs, WriteToDescriptor, &lock));
        QVERIFY(HoldsFolderLock(game.dir.path()));
        QWidget window;
        ComeForwardListener listener(state.AppDir, &window);
        QVERIFY(listener.IsListening());
        for (const auto& box : dialogs.shown) QFAIL(box.text.c_str());
    }

#ifdef VERDANO_MEETING_BINARY
    void TheGameAndAHeadlessMeetingShareOneLock() {
        InPlace game;
        const QString folder = QString::fromStdString(game.dir.path().string());
        {
            // A meeting holds the folder: the game does not start on it.
            QProcess meeting;
            meeting.start(VERDANO_MEETING_BINARY, {"1000000", "3", "--keep", folder});
            QVERIFY(meeting.waitForStarted());
            QTRY_VERIFY_WITH_TIMEOUT(fs::exists(game.dir / "RACES.VD"), 20000);
            MeetingState state;
            testing::FakeDialogs dialogs;
            GameFolderLock lock;
            QVERIFY(!OpenGameDirectory(state, game.dir.path(), game.dir / "none", "", dialogs,
                                       WriteToDescriptor, &lock));
            QCOMPARE(dialogs.shown.size(), std::size_t{1});
            QCOMPARE(dialogs.shown[0].text, AlreadyRunningText(game.dir.path()));
            Stop(meeting);
        }
        // The game holds it (the meeting's lock, killed, taken over): no meeting runs on it.
        MeetingState state;
        testing::FakeDialogs dialogs;
        GameFolderLock lock;
        QVERIFY(OpenGameDirectory(state, game.dir.path(), game.dir / "none", "", dialogs,
                                  WriteToDescriptor, &lock));
        const auto before = game.Snapshot();
        QProcess meeting;
        meeting.start(VERDANO_MEETING_BINARY, {"5", "4", "--keep", folder});
        QVERIFY(meeting.waitForFinished(20000));
        QVERIFY(meeting.exitCode() != 0);
        QVERIFY(meeting.readAllStandardError().contains("Verdano is already running with this folder"));
        QVERIFY(game.Snapshot() == before);
    }
#endif

    void ALockThatNamesNoOneIsStaleOnlyOnceItIsOld_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<bool>("taken");
        QTest::newRow("empty, just made: a copy is writing its name") << QByteArray() << 0 << false;
        QTest::newRow("empty, left by a power cut") << QByteArray() << 60 << true;
        QTest::newRow("a process that is gone") << QByteArray("999999999\nverdano\n\n") << 0 << true;
        const QByteArray me = QByteArray::number(QCoreApplication::applicationPid()) + "\n" +
                              QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + "\n\n";
        QTest::newRow("this process, still running, for an hour") << me << 3600 << false;
    }
    void ALockThatNamesNoOneIsStaleOnlyOnceItIsOld() {
        QFETCH(QByteArray, text);
        QFETCH(int, ageSeconds);
        QFETCH(bool, taken);
        testing::TempDir dir;
        const fs::path file = FolderLockPath(dir.path());
        dir.WriteFile(file.filename().string(), text.toStdString());
        timeval times[2] = {};
        ::gettimeofday(&times[0], nullptr);
        times[0].tv_sec -= ageSeconds;
        times[1] = times[0];
        QCOMPARE(::utimes(file.c_str(), times), 0);
        QtFolderLock lock;
        QCOMPARE(lock.Take(dir.path()) == FolderLock::Outcome::Taken, taken);
    }
};

QTEST_MAIN(OneGameTest)
#include "one_game_test.moc"
