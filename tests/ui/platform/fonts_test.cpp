// The game's own fonts, whatever the machine has: the windows draw in DejaVu
// Sans and the lists in DejaVu Sans Mono from the program's resources, the
// list font keeps one advance for every character, and every caption of
// every window shows whole in its control. The test command runs this once
// more under a font set-up that hides the machine's DejaVu files and sends
// the generic names to Noto or to nothing.
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include "game/main_window.h"
#include "racing/race_fixture.h"
#include "racing/simulation.h"
#include "support/accessibility.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "platform/text_format.h"
#include "support/text_fit.h"
#include "ui/core/about.h"
#include "ui/core/catalog.h"
#include "ui/core/edit_name.h"
#include "ui/core/get_names.h"
#include "ui/core/race_type.h"
#include "ui/core/rorod.h"
#include "ui/core/save_load.h"
#include "ui/horses/add_horse.h"
#include "ui/platform/fonts.h"
#include "ui/platform/qt_ports.h"
#include "ui/racing/photo.h"
#include "ui/reports/report_windows.h"
#include "ui/reports/statistics.h"
#include "ui/stable/jockey.h"
#include "ui/stable/stable.h"
#include "ui/wagering/bets.h"
#include "ui/wagering/entries.h"
#include "ui/wagering/payoffs.h"
#include "wagering/wagering_fixture.h"

using namespace verdano;

namespace {

bool HostileFonts() { return qEnvironmentVariable("FONTCONFIG_FILE").endsWith("hostile-fonts.conf"); }

// The longest names the files hold, in wide letters: 25 for a horse, 20 for a player.
const char* const kHorseNames[] = {"Mademoiselle Marguerite W", "Wandering Windmill Woman",
                                   "MAXIMUM MOMENTUM MAGNATE", "Queen of the Meadowlands"};

// Twelve runners with long names, four seats, a stable of three, the race
// run and the history holding it: every window has something to show.
MeetingState FullGame(const testing::TempDir& dir) {
    std::vector<HorseRecord> horses = testing::MixedHorses(12);
    for (std::size_t k = 0; k < horses.size(); ++k) {
        horses[k].Name = kHorseNames[k % 4];
        horses[k].Name.resize(25, ' ');
        horses[k].Starts = 1234;
        horses[k].Firsts = 321;
        horses[k].Seconds = 222;
        horses[k].Thirds = 111;
        horses[k].Fourths = 100;
        horses[k].Earnings = 9876543;
    }
    testing::WriteHorseFile(dir, horses);
    std::string history;
    for (int race = 1; race <= 8; ++race)
        for (int k = 1; k <= 12; ++k)
            history += testing::HistoryRecord(ZeroPad(k, 3), race, race % 3 ? "1M  " : "1M-T", 230 + k, k, 12);
    dir.WriteFile("RACES.VD", history);

    MeetingState s;
    StartProgram(s, dir.path());
    s.HumanPlayers = 1;
    s.RaceId = "RACE00012";
    const char* names[] = {"", "Wilhelmina Worthingt", "MMMMMMMMMMMMMMMMMMMM", "Automaton", "Handicapper"};
    for (int seat = 1; seat <= 4; ++seat) {
        s.PlayerNames[seat] = names[seat];
        s.PlayerCash[seat] = 98765432;
    }
    testing::SetUpField(s, horses, 8);
    for (int i = 0; i < 12; ++i) s.View.Image1Art[i * 10] = 3 * (i % 8);
    s.StableHorses[1] = 1;
    s.StableHorses[2] = 2;
    s.StableHorses[3] = 3;
    ClockRandom random(7);
    ComputeFurlongRatings(s, random);
    PutRaceOnTrack(s, SimulateRace(s, random));
    s.FrameNo = s.FrameTotal;
    for (int k = 0; k < 31; ++k) s.BetSlips[k] = std::string("1") + "10000" + "01" + ZeroPad(k % 12, 2);
    s.BetCount = 31;
    s.View.BoardNumbers[0] = "12";
    s.View.BoardNumbers[1] = "11";
    s.View.BoardNumbers[2] = "10";
    s.View.DistanceText = "6 Furlongs";
    s.View.ConditionsText = "CLAIMING Purse $12,000\r\n3-Year-Olds and Upward\r\nClaiming Price $25,000";
    s.PastPerfHorseNo = "001";
    s.PastPerfHorseName = kHorseNames[0];
    return s;
}

// Shows a window and adds what does not fit in it to the list.
void CheckTexts(QWidget* window, QStringList& problems) {
    if (!testing::ShowForScreenReader(window)) {
        problems << window->objectName() + ": not shown";
        return;
    }
    for (const QString& problem : testing::TextFitProblems(window)) problems << window->objectName() + " " + problem;
}

}  // namespace

class FontsTest : public QObject {
    Q_OBJECT
private slots:
    // The fonts come from the program, not from the machine's aliases.
    void theGameDrawsInItsOwnFonts() {
        QVERIFY(LoadGameFonts());
        const QFont app = QApplication::font();
        QCOMPARE(QFontInfo(app).family(), QString(kWindowFamily));
        QCOMPARE(app.pointSizeF(), kWindowPointSize);
        for (bool bold : {false, true}) {
            QFont window = WindowFont(8.25);
            window.setBold(bold);
            QFont list = FixedPitchFont(12);
            list.setBold(bold);
            for (const QFont& font : {window, list}) {
                const QFontInfo info(font);
                QCOMPARE(info.family(), font.family());
                // A real bold face, not a thickened regular one with other advances.
                QCOMPARE(info.styleName(), QString(bold ? "Bold" : "Book"));
            }
            QVERIFY(QFontInfo(list).fixedPitch());
        }
        // Under the hostile set-up the machine's own DejaVu files are hidden,
        // so what the windows show comes from the program alone.
        if (HostileFonts()) QVERIFY(!QFontDatabase::families().contains("DejaVu Serif"));
    }

    // Every character of the list font, the margin signs too, has one advance
    // at each size the lists and reports use, so columns line up.
    void theListFontHasOneAdvance() {
        for (double points : {7.0, 8.0, 9.0, 9.75, 10.0, 12.0})
            for (bool bold : {false, true}) {
                QFont font = FixedPitchFont(points);
                font.setBold(bold);
                QVERIFY2(testing::UnevenCharacters(font).isEmpty(),
                         qPrintable(QString("%1 pt%2: %3").arg(points).arg(bold ? " bold" : "")
                                        .arg(testing::UnevenCharacters(font))));
            }
    }

    void everyCaptionShowsWhole() {
        testing::TempDir dir;
        testing::FakePorts fakes;
        MeetingState state = FullGame(dir);
        QStringList problems;
        {
            Rorod window(state, fakes.ports);
            state.View.PhotoButtonVisible = state.View.ResultsButtonVisible = true;
            for (int p = 0; p < 4; ++p) {
                state.View.BoardNumbers[p] = std::to_string(p + 9);
                state.View.BoardNames[p] = kHorseNames[p];
            }
            window.Refresh();
            CheckTexts(&window, problems);
        }
        {
            MeetingState betting = state;
            betting.FrameNo = 0;
            betting.BetCount = 0;
            Entries window(betting, fakes.ports);
            CheckTexts(&window, problems);
            window.findChild<QPushButton*>("Label4(0)")->click();  // the amount box
            CheckTexts(&window, problems);
        }
        {
            Bets window(state, fakes.ports);
            CheckTexts(&window, problems);
        }
        {
            Payoffs window(state, fakes.ports);
            CheckTexts(&window, problems);
        }
        {
            Photo window(state);
            CheckTexts(&window, problems);
        }
        {
            About window;
            CheckTexts(&window, problems);
        }
        {
            Catalog window;
            CheckTexts(&window, problems);
        }
        {
            RaceType window(state);
            CheckTexts(&window, problems);
        }
        {
            GetNames window(state, fakes.ports);
            CheckTexts(&window, problems);
        }
        {
            EditName window(state);
            CheckTexts(&window, problems);
        }
        for (auto mode : {SaveLoadForm::Mode::Save, SaveLoadForm::Mode::Load}) {
            SaveLoad window(state, fakes.ports, mode);
            CheckTexts(&window, problems);
        }
        {
            AddHorse window(state, fakes.ports);
            CheckTexts(&window, problems);
            window.findChild<QPushButton*>("Command2(1)")->click();  // the pick list
            CheckTexts(&window, problems);
        }
        {
            Stable window(state, fakes.ports);
            CheckTexts(&window, problems);
        }
        {
            Jockey window(state);
            CheckTexts(&window, problems);
        }
        {
            PonyStat window(state, fakes.ports);
            CheckTexts(&window, problems);
        }
        {
            PastRes window(state, fakes.ports);
            CheckTexts(&window, problems);
        }
        {
            RaceForm window(state, fakes.ports, std::vector<std::string>(12, "99-1"));
            CheckTexts(&window, problems);
        }
        {
            MeetingState meeting = state;
            meeting.BankrollLog.resize(9);
            for (int k = 0; k <= 8; ++k) {
                meeting.BankrollLog[static_cast<std::size_t>(k)].RaceNumber = k;
                for (int seat = 1; seat <= 4; ++seat)
                    meeting.BankrollLog[static_cast<std::size_t>(k)].Cash[seat] = 100000 + 5000 * k * seat;
            }
            meeting.PoolMoneyBet(1, 0) = 5000;
            meeting.PoolMoneyReturned(1, 0) = 7000;
            Statistics window(meeting, fakes.ports);
            auto* views = window.findChild<QTabWidget*>("Views");
            for (int view = 0; view < views->count(); ++view) {
                views->setCurrentIndex(view);
                CheckTexts(&window, problems);
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // The help's text in the window font, its typed keys in the list font.
    void theHelpDrawsInTheGameFonts() {
        QTemporaryDir dir;
        QFile file(dir.filePath("VD.HLP"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html><body><a name=\"41004\"></a><h1>Contents</h1>"
                   "<p>Press <tt>Ctrl+N</tt> for a new game.</p></body></html>");
        file.close();
        QtHelpViewer help;
        help.ShowTopic((dir.path() + "/VD.HLP").toStdString(), 41004);
        auto* browser = help.Window()->findChild<QTextBrowser*>("HelpText");
        QMap<QString, QString> families;
        for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                families[it.fragment().text().trimmed()] = QFontInfo(it.fragment().charFormat().font()).family();
        QCOMPARE(families.value("Press"), QString(kWindowFamily));
        QCOMPARE(families.value("for a new game."), QString(kWindowFamily));
        QCOMPARE(families.value("Ctrl+N"), QString(kFixedPitchFamily));
        help.Window()->close();
    }

    // The real boxes, with the net worth's columns.
    void messageBoxesShowWhole() {
        QtDialogs dialogs;
        for (const bool columns : {false, true}) {
            QStringList problems = {"no box"};
            QTimer::singleShot(30, [&] {
                if (QWidget* box = QApplication::activeModalWidget()) {
                    problems = testing::TextFitProblems(box);
                    box->close();
                }
            });
            const std::string text = "WILHELMINA WORTHINGT:  $98,765,432\r\nMMMMMMMMMMMMMMMMMMMM:  $98,765,432";
            if (columns) dialogs.MessageInColumns(text, "Net Worth", Icon::None);
            else dialogs.Message(text, "Verdano", Icon::Information);
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        }
    }
};

QTEST_MAIN(FontsTest)
#include "fonts_test.moc"
