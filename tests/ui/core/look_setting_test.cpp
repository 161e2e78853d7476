// Settings > Size and Settings > High Contrast: where they sit, what they
// keep between starts, and the box a new size shows.
#include <QAction>
#include <QMenu>
#include <QSettings>
#include <QtTest>

#include "game/main_window.h"
#include "support/fakes.h"
#include "ui/core/look_setting.h"
#include "ui/core/rorod.h"
#include "ui/platform/look.h"

using namespace verdano;

// Drives the Size and High Contrast menu actions of a real main window and checks three things
// after each: the stored options, the live contrast state and the fake dialogs. A second window
// built on the same state stands in for the next start, since it must take its check marks from
// the settings.
class LookSettingTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this before each test function, so neither a stored choice nor the process-wide
    // contrast flag leaks from one test into the next.
    void init() {
        QSettings("verdano", "verdano").clear();
        SetHighContrast(false);
    }

    void aSizeIsKeptAndWaitsForTheNextStart() {
        testing::FakePorts fakes;
        MeetingState state;
        StartProgram(state, "/tmp");
        Rorod window(state, fakes.ports);
        window.Action("mnuSize(150)")->trigger();
        QCOMPARE(ReadLookOptions().SizePercent, 150);
        QCOMPARE(fakes.dialogs.shown.size(), std::size_t{1});
        QCOMPARE(fakes.dialogs.shown[0].text,
                 std::string("Verdano will show at 150% from the next time it starts. Until then it stays at 100%."));
        QCOMPARE(fakes.dialogs.shown[0].title, std::string("Verdano"));
        QVERIFY(fakes.dialogs.shown[0].icon == Icon::Information);
        // The running size is still 100%, so going back to it leaves nothing to wait for and the
        // box has a different text.
        window.Action("mnuSize(100)")->trigger();
        QCOMPARE(fakes.dialogs.shown.back().text, std::string("Verdano shows at 100% again."));
        // A next window shows the stored choice checked.
        window.Action("mnuSize(200)")->trigger();
        Rorod next(state, fakes.ports);
        QVERIFY(next.Action("mnuSize(200)")->isChecked());
        QVERIFY(!next.Action("mnuSize(100)")->isChecked());
    }

    // A stored value that is not one of the sizes reads as the classic size.
    void aDamagedSizeIsTheClassicSize() {
        // 175 lies between two offered sizes, so a mere range check would let it through; "big"
        // does not convert to a number.
        for (const QVariant& stored : {QVariant(0), QVariant(175), QVariant("big"), QVariant(-100)}) {
            QSettings("verdano", "verdano").setValue(kSizeKey, stored);
            QCOMPARE(ReadLookOptions().SizePercent, 100);
        }
    }

    void highContrastIsKeptAndPutOnAtOnce() {
        testing::FakePorts fakes;
        MeetingState state;
        StartProgram(state, "/tmp");
        {
            Rorod window(state, fakes.ports);
            QVERIFY(!HighContrastOn());
            window.Action("mnuHighContrast")->trigger();
            QVERIFY(HighContrastOn());
            QVERIFY(ReadLookOptions().HighContrast);
        }
        // Only the live flag is dropped here; the stored choice stays, so the next window has to
        // turn contrast on from it.
        SetHighContrast(false);
        Rorod next(state, fakes.ports);
        QVERIFY(next.Action("mnuHighContrast")->isChecked());
        QVERIFY(HighContrastOn());
        next.Action("mnuHighContrast")->trigger();
        QVERIFY(!HighContrastOn());
        QVERIFY(!ReadLookOptions().HighContrast);
        // Contrast changes at once, so unlike a new size it shows no box.
        QVERIFY(fakes.dialogs.shown.empty());
    }
};

QTEST_MAIN(LookSettingTest)
#include "look_setting_test.moc"
