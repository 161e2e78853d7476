// A meeting played the way the players play it, through the real windows:
// a new game of two humans, a race with bets of both players and the
// computer seats, the results and the winnings, a second race, and the game
// saved. Every modal window is answered by a script that waits for it to
// come up and gives up (closing what is open) rather than hang.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <set>

#include "game/main_window.h"
#include "platform/text_format.h"
#include "support/fakes.h"
#include "support/modal_script.h"
#include "support/stock_game.h"
#include "support/temp_dir.h"
#include "ui/core/rorod.h"

using namespace verdano;

namespace {

using testing::Click;
using testing::Control;
using testing::ModalScript;

constexpr int kRaceTimeoutMs = 30000;
// Any seed makes a sound meeting; this one (as the game draws today) gives a
// first race in which Ann's two tickets and Bob's exacta are paid.
constexpr std::uint32_t kSeed = 233;
constexpr std::size_t kHorseLength = 119;
constexpr std::size_t kHistoryLength = 94;

QString FromLatin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// A ticket of BetSlips read back.
struct Slip {
    int Seat = 0, Amount = 0, Column = 0, Row = 0;
};
Slip ReadSlip(const std::string& t) {
    if (t.size() != 10) return {};
    return {std::stoi(t.substr(0, 1)), std::stoi(t.substr(1, 5)), std::stoi(t.substr(6, 2)),
            std::stoi(t.substr(8, 2))};
}

// A price as the results window shows it, in dimes ("12.30", "1,234.50").
int Dimes(QString text) {
    text.remove(',');
    return qRound(text.trimmed().toDouble() * 10.0);
}
int DimesAfterDollar(const QString& line) { return Dimes(line.mid(line.lastIndexOf('$') + 1)); }

// What a winning $2-priced ticket is paid: price x stake / 2 to the nearest
// dollar, halves to even, and never less than 1.05 x stake.
int PaidAt(int dimes, int stake) {
    const double atPrice = std::nearbyint(dimes * stake / 20.0);
    return static_cast<int>(std::max(atPrice, std::nearbyint(1.05 * stake)));
}

// What the results window showed, read while it was open.
struct ResultsSeen {
    bool Opened = false;
    QString Caption;
    QString Finishers[3];
    QString WinPrice;
    QString Exacta, Quinella;
    int FinishListRows = 0;
    QStringList AnnBets;  // the Bets window after See Winnings
    int BetsViewMode = 0;
    bool BetsOpened = false;
};

}  // namespace

class MeetingTest : public QObject {
    Q_OBJECT

    // The entries window shows the pool titled `title` (clicks on the next-pool arrow).
    static void ShowPool(QWidget* entries, const QString& title, ModalScript& script) {
        auto* label3 = Control<QLabel>(entries, "Label3", script);
        auto* next = Control<QLabel>(entries, "Image2(1)", script);
        if (!label3 || !next) return;
        for (int clicks = 0; clicks < 30 && label3->text() != title; ++clicks) Click(next);
        if (label3->text() != title) script.Fail("no pool view titled " + title);
    }

    // A bet of the current player: the runner's bet button, the amount, Enter.
    static void Bet(QWidget* entries, int entry, int amount, ModalScript& script) {
        Click(Control<QPushButton>(entries, QString("Label4(%1)").arg(entry), script));
        auto* text1 = Control<QLineEdit>(entries, "Text1", script);
        if (!text1) return;
        if (!text1->isVisible()) return script.Fail(QString("no amount box for runner %1").arg(entry + 1));
        QTest::keyClicks(text1, QString::number(amount));
        QTest::keyClick(text1, Qt::Key_Return);
        if (text1->isVisible()) script.Fail("the amount box stayed open");
    }

    // The first runner from `from` on whose cell in the pool on show holds money.
    static int BettableRunner(const MeetingState& state, int view, int from) {
        for (int k = 0; k < state.FieldSize; ++k) {
            const int e = (from + k) % state.FieldSize;
            if (state.PoolAmounts(e, view) > 0) return e;
        }
        return -1;
    }

    // The results window: read it, see the winnings (the Bets window), OK.
    static void AnswerResults(ModalScript& script, ResultsSeen& seen, bool seeWinnings,
                              const MeetingState& state) {
        script.Then("Payoffs", [&script, &seen, seeWinnings](QWidget* w) {
            seen.Opened = true;
            seen.Caption = w->windowTitle();
            for (int k = 0; k < 3; ++k)
                if (auto* l = Control<QLabel>(w, QString("Label2(%1)").arg(k), script)) seen.Finishers[k] = l->text();
            if (auto* l = Control<QLabel>(w, "Label3(0)", script)) seen.WinPrice = l->text();
            if (auto* l = Control<QLabel>(w, "Label5(0)", script)) seen.Exacta = l->text();
            if (auto* l = Control<QLabel>(w, "Label5(1)", script)) seen.Quinella = l->text();
            if (auto* l = Control<QListWidget>(w, "List1", script)) seen.FinishListRows = l->count();
            if (seeWinnings) Click(Control<QPushButton>(w, "Command2", script));
            else Click(Control<QPushButton>(w, "Command1", script));
        });
        if (!seeWinnings) return;
        script.Then("Bets", [&script, &seen, &state](QWidget* w) {
            seen.BetsOpened = true;
            seen.BetsViewMode = state.BetsViewMode;
            if (auto* list = Control<QListWidget>(w, "List1", script))
                for (int i = 0; i < list->count(); ++i) seen.AnnBets << list->item(i)->text();
            Click(Control<QPushButton>(w, "Command1", script));
        });
        script.Then("Payoffs", [&script](QWidget* w) { Click(Control<QPushButton>(w, "Command1", script)); });
    }

    // After Start Race: the start sequence and the playback at full speed,
    // until the results window has been answered.
    static void RunRace(Rorod& window, MeetingState& state, ModalScript& script) {
        QVERIFY2(!state.View.MenusEnabled, "the menus stay enabled during the race");
        window.Timer1()->setInterval(1);
        state.View.Timer2Interval = 1;
        window.Refresh();
        // The race is over once the menus are back, both timers stopped and
        // the results window answered.
        QTRY_VERIFY_WITH_TIMEOUT(state.View.MenusEnabled && !window.Timer1()->isActive() &&
                                     !window.Timer2()->isActive() && script.Finished() &&
                                     QApplication::activeModalWidget() == nullptr,
                                 kRaceTimeoutMs);
        QVERIFY2(script.errors.isEmpty(), qPrintable(script.errors.join("; ")));
        QCOMPARE(state.FrameNo, state.FrameTotal);
    }

    // The race just run is the last block of RACES.VD, in finishing order.
    static void CheckHistoryBlock(const MeetingState& state, const std::string& history,
                                  std::size_t expectedLength, const std::string& raceId) {
        QCOMPARE(history.size(), expectedLength);
        const std::size_t start = history.size() - state.FieldSize * kHistoryLength;
        for (int p = 0; p < state.FieldSize; ++p) {
            const std::string record = history.substr(start + p * kHistoryLength, kHistoryLength);
            QCOMPARE(record.substr(0, 3), state.RaceField[state.RunningOrder[p]].Number);
            QCOMPARE(record.substr(3, 9), raceId);
            QCOMPARE(record.substr(92, 2), std::string("\r\n"));
        }
    }

    // Every starter has one start more and this race as its last; every
    // other horse is untouched.
    static void CheckStartersCounted(const MeetingState& state, const std::string& before,
                                     const std::string& after, const std::string& raceDigits) {
        QCOMPARE(after.size(), before.size());
        std::set<int> starters;
        for (int i = 0; i < state.FieldSize; ++i) starters.insert(std::stoi(state.RaceField[i].Number));
        QCOMPARE(int(starters.size()), int(state.FieldSize));
        for (std::size_t n = 1; n * kHorseLength <= before.size(); ++n) {
            const std::string old = before.substr((n - 1) * kHorseLength, kHorseLength);
            const std::string now = after.substr((n - 1) * kHorseLength, kHorseLength);
            if (!starters.count(static_cast<int>(n))) {
                QVERIFY2(now == old, qPrintable(QString("horse %1 changed without running").arg(n)));
                continue;
            }
            QCOMPARE(now.substr(98, 4), ZeroPad(std::stoi(old.substr(98, 4)) + 1, 4));
            QCOMPARE(now.substr(102, 5), raceDigits);
        }
    }

    // The board's first three on the results window, and every ticket paid
    // by its pool's rule: a winning win, exacta or quinella ticket at the
    // price the window shows, a winning place or show ticket at least its
    // minimum, a losing one nothing; every seat's cash follows its tickets.
    // Returns the number of winning win tickets checked against the price.
    static int CheckSettlement(const MeetingState& state, const ResultsSeen& seen,
                               const Table<std::int32_t, 1, 4>& cashBefore) {
        int w[3] = {};
        for (int k = 0; k < 3; ++k) {
            w[k] = std::stoi(state.View.BoardNumbers[k]);
            const QString expected = QString("%1--").arg(w[k], 2) + FromLatin1(state.RaceField[w[k] - 1].Name);
            if (seen.Finishers[k] != expected) {
                qWarning("finisher %d shows '%s', the board '%s'", k, qPrintable(seen.Finishers[k]),
                         qPrintable(expected));
                return -1;
            }
        }
        const int f = state.FieldSize;
        const int winDimes = Dimes(seen.WinPrice);
        const int exactaDimes = DimesAfterDollar(seen.Exacta);
        const int quinellaDimes = DimesAfterDollar(seen.Quinella);
        if (!seen.Exacta.startsWith(QString("$2 Exacta %1-%2 pays $ ").arg(w[0]).arg(w[1])) ||
            !seen.Quinella.startsWith(QString("$2 Quinella %1-%2 pays $")
                                          .arg(std::min(w[0], w[1]))
                                          .arg(std::max(w[0], w[1])))) {
            qWarning("exacta '%s', quinella '%s'", qPrintable(seen.Exacta), qPrintable(seen.Quinella));
            return -1;
        }

        Table<std::int64_t, 1, 4> stakes{}, paid{};
        int winsChecked = 0;
        for (int k = 0; k < state.BetCount; ++k) {
            const Slip t = ReadSlip(state.BetSlips[k]);
            const int n = t.Row + 1;
            const int payout = state.BetPayouts[k];
            stakes[t.Seat] += t.Amount;
            paid[t.Seat] += payout;
            const int minimum = static_cast<int>(std::nearbyint(1.05 * t.Amount));
            int expected = -1;  // -1: any amount from the minimum on
            bool won = false;
            if (t.Column == 1) {
                won = n == w[0];
                expected = PaidAt(winDimes, t.Amount);
                winsChecked += won ? 1 : 0;
            } else if (t.Column == 2) {
                won = n == w[0] || n == w[1];
            } else if (t.Column == 3) {
                won = n == w[0] || n == w[1] || n == w[2];
            } else if (t.Column <= f + 3) {
                const int other = t.Column - 3;
                won = (n == w[0] && other == w[1]) || (n == w[1] && other == w[0]);
                expected = PaidAt(quinellaDimes, t.Amount);
            } else {
                won = t.Column - f - 3 == w[0] && n == w[1];
                expected = PaidAt(exactaDimes, t.Amount);
            }
            const bool right = !won ? payout == 0 : expected >= 0 ? payout == expected : payout >= minimum;
            if (!right) {
                qWarning("ticket %s (finish %d-%d-%d) paid %d, expected %s", state.BetSlips[k].c_str(), w[0],
                         w[1], w[2], payout, won ? qPrintable(QString::number(expected)) : "0");
                return -1;
            }
        }
        for (int seat = 1; seat <= 4; ++seat) {
            if (state.PlayerCash[seat] != cashBefore[seat] - stakes[seat] + paid[seat]) {
                qWarning("seat %d has %d: %d - %lld + %lld", seat, state.PlayerCash[seat], cashBefore[seat],
                         static_cast<long long>(stakes[seat]), static_cast<long long>(paid[seat]));
                return -1;
            }
        }
        return winsChecked;
    }

private slots:
    void twoPlayersBetThroughTwoRacesAndSave() {
        const QByteArray assets = qgetenv("VERDANO_ASSETS");
        QVERIFY2(!assets.isEmpty(), "VERDANO_ASSETS is not set");
        const std::string horses = testing::TempDir::ReadFrom(std::string(assets.constData()) + "/HORSES.VD");
        QVERIFY(horses.size() >= 12 * kHorseLength);

        testing::StockGame game(horses, kSeed);
        QVERIFY(QTest::qWaitForWindowExposed(&game.window));
        ModalScript script;

        // ---- New Game: two humans, Ann and Bob ----
        script.Then("GetNames", [&](QWidget* w) { Click(Control<QPushButton>(w, "Command1(1)", script)); });
        script.Then("EditName", [&](QWidget* w) {
            auto* first = Control<QLineEdit>(w, "Text1(0)", script);
            auto* second = Control<QLineEdit>(w, "Text1(1)", script);
            if (!first || !second) return Click(Control<QPushButton>(w, "Command1", script));
            QTest::keyClicks(first, "Ann");  // the default name is selected at the opening
            QTest::keyClick(first, Qt::Key_Return);  // on to the next box, its name selected
            QTest::keyClicks(second, "Bob");
            Click(Control<QPushButton>(w, "Command1", script));
        });
        script.Start();
        game.window.Action("mnuNew")->trigger();
        QVERIFY2(script.errors.isEmpty(), qPrintable(script.errors.join("; ")));
        QVERIFY(script.Finished());
        QCOMPARE(game.state.HumanPlayers, std::int16_t{2});
        QCOMPARE(game.state.PlayerNames[1], std::string("Ann"));
        QCOMPARE(game.state.PlayerNames[2], std::string("Bob"));
        QCOMPARE(game.state.PlayerNames[3], std::string("Automaton"));
        QCOMPARE(game.state.PlayerNames[4], std::string("Handicapper"));
        QVERIFY(game.window.Action("mnuNewGame")->isEnabled());
        QVERIFY(game.window.Action("mnuSave")->isEnabled());
        Table<std::int32_t, 1, 4> cash = game.state.PlayerCash;
        for (int seat = 1; seat <= 4; ++seat) QCOMPARE(cash[seat], 100000);

        // ---- Race 1: Ann a win and a place bet, Bob a quinella and an exacta ----
        QString entriesCaption, bobButton;
        std::vector<std::string> humanTickets;
        script.Then("RaceType", [&](QWidget* w) { Click(Control<QPushButton>(w, "Command1", script)); });
        script.Then("Entries", [&](QWidget* w) {
            entriesCaption = w->windowTitle();
            const int f = game.state.FieldSize;
            ShowPool(w, "Win Pool", script);
            Bet(w, 0, 10, script);
            ShowPool(w, "Place Pool", script);
            Bet(w, 1, 4, script);
            humanTickets = {"1000100100", "1000040201"};

            Click(Control<QPushButton>(w, "Command5", script));  // on to Bob
            if (auto* b = Control<QPushButton>(w, "Command5", script)) bobButton = b->text();
            // A quinella in the view of runner 1, on the first pair with money from 1-3 on.
            ShowPool(w, "Quinella: 1 and", script);
            const int partner = BettableRunner(game.state, 4, 2);
            if (partner < 0) script.Fail("no quinella with runner 1 can be bet");
            else Bet(w, partner, 6, script);
            humanTickets.push_back("200006" + ZeroPad(4, 2) + ZeroPad(partner, 2));
            // An exacta with runner 1 first, on the first runner with money from 2 on.
            ShowPool(w, "Exacta: 1 and", script);
            const int second = BettableRunner(game.state, f + 4, 1);
            if (second < 0) script.Fail("no exacta with runner 1 first can be bet");
            else Bet(w, second, 8, script);
            humanTickets.push_back("200008" + ZeroPad(f + 4, 2) + ZeroPad(second, 2));

            Click(Control<QPushButton>(w, "Command1", script));  // Start Race
        });
        ResultsSeen race1;
        AnswerResults(script, race1, true, game.state);
        script.Start();
        game.window.Action("mnuNewGame")->trigger();
        QCOMPARE(entriesCaption, QString("Race #1 Entries"));
        QCOMPARE(bobButton, QString("Bob: $100,000"));
        RunRace(game.window, game.state, script);
        if (QTest::currentTestFailed()) return;

        const int f1 = game.state.FieldSize;
        QCOMPARE(game.state.RaceId, std::string("RACE00001"));
        QVERIFY(race1.Opened);
        QCOMPARE(race1.Caption, QString("Race #1 Results (1M)"));
        QCOMPARE(race1.FinishListRows, f1);
        // Seat 4 bet at the opening, Ann and Bob as typed, seat 3 at the start.
        QCOMPARE(int(game.state.BetCount), 6);
        QCOMPARE(game.state.BetSlips[0].substr(0, 1), std::string("4"));
        for (int k = 0; k < 4; ++k) QCOMPARE(game.state.BetSlips[k + 1], humanTickets[static_cast<std::size_t>(k)]);
        QCOMPARE(game.state.BetSlips[5].substr(0, 1), std::string("3"));

        // (a) The history holds the race, the horse file the starters' starts.
        const std::string history1 = game.dir.ReadFile("RACES.VD");
        CheckHistoryBlock(game.state, history1, f1 * kHistoryLength, "RACE00001");
        if (QTest::currentTestFailed()) return;
        const std::string horsesAfter1 = game.dir.ReadFile("HORSES.VD");
        CheckStartersCounted(game.state, horses, horsesAfter1, "00001");
        if (QTest::currentTestFailed()) return;
        // (b), (c) The window's first three and prices; every ticket and seat paid by them.
        QVERIFY(CheckSettlement(game.state, race1, cash) >= 0);

        // The Bets window of See Winnings lists Ann's two bets with what they won.
        QVERIFY(race1.BetsOpened);
        QCOMPARE(race1.BetsViewMode, 2);
        auto won = [&](int bet) {
            const int payout = game.state.BetPayouts[bet];
            return payout > 0 ? "   Won " + FromLatin1(FormatNumber(payout, "$#,###,##0")) : QString();
        };
        QVERIFY(race1.AnnBets.size() >= 5);
        QCOMPARE(race1.AnnBets[0], QString("ANN's BETS:"));
        QCOMPARE(race1.AnnBets[2], "   $10   1   Win" + won(1));
        QCOMPARE(race1.AnnBets[3], "    $4   2   Place" + won(2));
        QCOMPARE(race1.AnnBets[4], QString(44, '-'));
        QVERIFY(race1.AnnBets.contains("  TOTAL WAGERS: $14"));
        QVERIFY(race1.AnnBets.contains("TOTAL BANKROLL: " + FromLatin1(FormatNumber(game.state.PlayerCash[1], "$#,###,##0"))));

        // ---- Race 2: Ann bets every runner to win, so one ticket surely wins ----
        cash = game.state.PlayerCash;
        int betsBefore = 0;
        script.Then("RaceType", [&](QWidget* w) { Click(Control<QPushButton>(w, "Command1", script)); });
        script.Then("Entries", [&](QWidget* w) {
            entriesCaption = w->windowTitle();
            betsBefore = game.state.BetCount;
            ShowPool(w, "Win Pool", script);
            for (int e = 0; e < game.state.FieldSize; ++e) Bet(w, e, 3 + e, script);
            Click(Control<QPushButton>(w, "Command1", script));
        });
        ResultsSeen race2;
        AnswerResults(script, race2, false, game.state);
        script.Start();
        game.window.Action("mnuNewGame")->trigger();
        QCOMPARE(entriesCaption, QString("Race #2 Entries"));
        RunRace(game.window, game.state, script);
        if (QTest::currentTestFailed()) return;

        const int f2 = game.state.FieldSize;
        QCOMPARE(race2.Caption, QString("Race #2 Results (1M)"));
        QCOMPARE(int(game.state.BetCount), betsBefore + f2 + 1);
        CheckHistoryBlock(game.state, game.dir.ReadFile("RACES.VD"), (f1 + f2) * kHistoryLength, "RACE00002");
        if (QTest::currentTestFailed()) return;
        QCOMPARE(game.dir.ReadFile("RACES.VD").substr(0, history1.size()), history1);  // only appended
        CheckStartersCounted(game.state, horsesAfter1, game.dir.ReadFile("HORSES.VD"), "00002");
        if (QTest::currentTestFailed()) return;
        QVERIFY(CheckSettlement(game.state, race2, cash) >= 1);
        int annWinners = 0;
        for (int k = betsBefore; k < betsBefore + f2; ++k) {
            QCOMPARE(game.state.BetSlips[k].substr(0, 1), std::string("1"));
            annWinners += game.state.BetPayouts[k] > 0 ? 1 : 0;
        }
        QCOMPARE(annWinners, 1);

        // ---- Save Game into slot 1 ----
        script.Then("SaveLoad", [&](QWidget* w) {
            Click(Control<QPushButton>(w, "Command1(0)", script));
            auto* name = Control<QLineEdit>(w, "Text1", script);
            if (name && name->text() != "Game Slot 1") script.Fail("slot 1 gave the name " + name->text());
            if (name) QTest::keyClicks(name, "Ann and Bob");  // replaces the selected name
            Click(Control<QPushButton>(w, "Command3", script));
        });
        script.Start();
        game.window.Action("mnuSave")->trigger();
        QVERIFY2(script.errors.isEmpty(), qPrintable(script.errors.join("; ")));
        QVERIFY(script.Finished());
        const std::string saved = game.dir.ReadFile("SAVED.VD");
        QCOMPARE(saved.size(), std::size_t{8 * 163});
        QCOMPARE(saved.substr(0, 20), FixedLeft("Ann and Bob", 20));
        QCOMPARE(saved.substr(20, 20), FixedLeft("Ann", 20));
        QCOMPARE(saved.substr(40, 20), FixedLeft("Bob", 20));
        QCOMPARE(saved.substr(100, 7), ZeroPad(game.state.PlayerCash[1], 7));
        QCOMPARE(saved.substr(158, 1), std::string("2"));
        QCOMPARE(saved.substr(163, 20), FixedLeft("Game Slot 2", 20));

        QVERIFY2(script.errors.isEmpty(), qPrintable(script.errors.join("; ")));
        // No file failed on the way.
        for (const auto& shown : game.fakes.dialogs.shown)
            QVERIFY2(shown.title.rfind("File", 0) != 0, (shown.title + ": " + shown.text).c_str());
    }
};

QTEST_MAIN(MeetingTest)
#include "meeting_test.moc"
