// The end of a race through the real main window: every box it opens comes
// over a board that already shows the official order and its buttons.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "support/race_window.h"

using namespace verdano;

namespace {


// What the main window shows as a box opens.
struct BoxSeen {
    std::string title;
    QStringList numbers, names;
    bool photo = false, results = false;
};

// Notes the board's texts and buttons at the moment each box opens.
class BoardWatchingDialogs : public Dialogs {
public:
    using Dialogs::Message;
    Answer Message(const std::string&, const std::string& title, Icon, Buttons buttons, Answer answer) override {
        BoxSeen seen{title, {}, {}, false, false};
        for (int p = 0; p < 4; ++p) {
            seen.numbers << window->findChild<QLabel*>(QString("Label5(%1)").arg(p))->text();
            seen.names << window->findChild<QLabel*>(QString("Label9(%1)").arg(p))->text();
        }
        seen.photo = window->findChild<QPushButton*>("Command1")->isVisible();
        seen.results = window->findChild<QPushButton*>("Command2")->isVisible();
        boxes.push_back(seen);
        return buttons == Buttons::Ok ? Answer::Ok : answer;
    }
    QWidget* window = nullptr;
    std::vector<BoxSeen> boxes;
};

}  // namespace

class EndOfRaceWindowTest : public QObject {
    Q_OBJECT
private slots:
    void theTrackRecordBoxOpensOverTheOfficialOrder() {
        BoardWatchingDialogs dialogs;
        testing::RaceWindowFixture f(8, &dialogs, [](testing::TempDir& dir) {
            // Records no horse can miss.
            std::string records;
            for (int k = 0; k < 3; ++k) records += "Slow Coach" + std::string(15, ' ') + "999\r\n";
            dir.WriteFile("RECORDS.VD", records);
        });
        dialogs.window = &f.window;
        f.SeatTwoPlayers(2024);
        f.window.Refresh();
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));

        QTimer closer;  // the results window at the end
        closer.setInterval(5);
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
        });
        closer.start();

        f.StartNextRace();
        QCOMPARE(f.state.FieldSize, 8);
        f.window.Timer1()->setInterval(1);
        f.state.View.Timer2Interval = 1;
        f.window.Refresh();
        QTRY_VERIFY_WITH_TIMEOUT(f.state.FrameNo == f.state.FrameTotal && f.state.View.MenusEnabled, 60000);

        QCOMPARE(dialogs.boxes.size(), std::size_t{1});
        const BoxSeen& box = dialogs.boxes[0];
        QCOMPARE(box.title, std::string("New Track Record!"));
        for (int p = 0; p < 4; ++p) {
            const int entry = f.state.RunningOrder[p];
            QCOMPARE(box.numbers[p], QString::number(entry + 1));
            QCOMPARE(box.names[p], QString::fromLatin1(f.state.RaceField[entry].Name.c_str()));
        }
        QVERIFY(box.photo);
        QVERIFY(box.results);
    }
};

QTEST_MAIN(EndOfRaceWindowTest)
#include "end_of_race_window_test.moc"
