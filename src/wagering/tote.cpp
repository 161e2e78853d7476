/*
 * Turns the money in the pools into odds and payoffs, and keeps snapshots of them in state.Tote as
 * the betting goes on. StartTote must come first, since it replaces the whole history; NoteBet
 * then follows each sale, NotePeopleClosed marks the line for late money, and NoteOff adds the
 * last snapshot. The text and late-money functions only read what those calls left, together with
 * the live pools.
 */
#include "wagering/tote.h"

#include <algorithm>

#include "platform/numbers.h"
#include "platform/text_format.h"
#include "wagering/multi_race_pools.h"
#include "wagering/odds.h"
#include "wagering/pools.h"

namespace verdano {
namespace {

constexpr float kNoMoneyRatio = 99.0f;

OddsStage Look(const GameState& state, OddsStage::Kind kind, int seat) {
    OddsStage stage;
    stage.What = kind;
    stage.Seat = seat;
    for (int i = 0; i < state.FieldSize; ++i) stage.Ratio[i] = BoardRatio(state, i);
    return stage;
}

// The ratio times ten gives dimes: a pool of 1,000 over a cell of 50 is 200, or $20.00. A cell of
// 600 gives 16, which the floor lifts to 21, or $2.10.
std::int32_t QuinellaWillPayDimes(const GameState& state, int row, int column) {
    const std::int32_t cell = state.PoolAmounts(row, column);
    if (cell < 1) return 0;
    const int dimes = Int(static_cast<double>(state.QuinellaPool) * 10.0 / cell);
    return std::max(dimes, 21);
}

}  // namespace

float BoardRatio(const GameState& state, int entry) {
    if (state.PoolAmounts(entry, 1) <= 0) return kNoMoneyRatio;
    return WinOddsRatio(state, entry);
}

void StartTote(GameState& state) {
    state.Tote = ToteHistory{};
    state.Tote.Stages.push_back(Look(state, OddsStage::Kind::Opened, 0));
}

void NoteBet(GameState& state, int betIndex) {
    if (betIndex < 0 || betIndex >= state.BetCount) return;
    const Ticket ticket = ParseTicket(state.BetSlips[betIndex]);
    auto& odds = state.Tote.BetOdds;
    // Slots skipped over here keep an empty Bought, which TicketOddsWords takes as a ticket not
    // seen sold.
    if (static_cast<int>(odds.size()) <= betIndex) odds.resize(static_cast<std::size_t>(betIndex) + 1);
    odds[static_cast<std::size_t>(betIndex)] = TicketOdds{TicketOddsNow(state, ticket), ""};
    // One stage a seat, after its latest bets.
    auto& stages = state.Tote.Stages;
    // Erasing before appending also moves the seat to the end: bets by seats 1, 2 and 1 again
    // leave the stages Opened, 2, 1.
    stages.erase(std::remove_if(stages.begin(), stages.end(),
                                [&](const OddsStage& s) {
                                    return s.What == OddsStage::Kind::Seat && s.Seat == ticket.Seat;
                                }),
                 stages.end());
    stages.push_back(Look(state, OddsStage::Kind::Seat, ticket.Seat));
}

void NotePeopleClosed(GameState& state) {
    state.Tote.PeopleClosed = true;
    // Only the ratios are kept, apart from Stages, so the kind and seat passed here have no
    // effect.
    state.Tote.PeopleClosedRatio = Look(state, OddsStage::Kind::Off, 0).Ratio;
}

void NoteOff(GameState& state) {
    state.Tote.Stages.push_back(Look(state, OddsStage::Kind::Off, 0));
    auto& odds = state.Tote.BetOdds;
    // A negative count would become a huge size in the cast, hence the floor of 0.
    odds.resize(static_cast<std::size_t>(std::max<int>(0, state.BetCount)));
    for (int k = 0; k < state.BetCount; ++k)
        odds[static_cast<std::size_t>(k)].Final = TicketOddsNow(state, ParseTicket(state.BetSlips[k]));
}

std::string TicketOddsNow(const GameState& state, const Ticket& t) {
    if (t.Row < 0 || t.Row >= state.FieldSize) return "";
    switch (PoolOfColumn(t.Column, state.FieldSize)) {
        case PoolKind::Win:
        case PoolKind::Place:
        case PoolKind::Show:
            return OddsText(BoardRatio(state, t.Row));
        case PoolKind::Quinella:
            return "$" + WillPayText(QuinellaWillPayDimes(state, t.Row, t.Column));
        case PoolKind::Exacta:
            // Undoes the column layout ExactaWillPayDimes uses: in a field of 8, column 14 means
            // winner 2, and the row is the second.
            return "$" + WillPayText(ExactaWillPayDimes(state, t.Column - state.FieldSize - 4, t.Row));
    }
    return "";
}

std::string TicketOddsWords(const GameState& state, int betIndex) {
    const auto& odds = state.Tote.BetOdds;
    if (betIndex < 0 || betIndex >= static_cast<int>(odds.size()) || odds[static_cast<std::size_t>(betIndex)].Bought.empty())
        return "";
    const TicketOdds& t = odds[static_cast<std::size_t>(betIndex)];
    // NoteOff is what fills Final, so a text there means the betting is over.
    if (!t.Final.empty()) return "bought at " + t.Bought + ", off " + t.Final;
    return "bought at " + t.Bought + ", now " + TicketOddsNow(state, ParseTicket(state.BetSlips[betIndex]));
}

std::vector<DoubleWillPay> DoubleWillPays(const GameState& state) {
    std::vector<DoubleWillPay> pays;
    const std::vector<std::int32_t> dimes = DailyDoubleWillPays(state);
    for (std::size_t entry = 0; entry < dimes.size(); ++entry)
        pays.push_back(DoubleWillPay{static_cast<int>(entry), dimes[entry]});
    return pays;
}

bool IsLateMoney(float before, float after) { return after <= before * kLateMoneyFall; }

bool HadLateMoney(const ToteHistory& tote, int entry) {
    // The off must be the last stage, or the comparison would use a board still open to bets.
    if (!tote.PeopleClosed || tote.Stages.empty() || tote.Stages.back().What != OddsStage::Kind::Off) return false;
    // A runner without money when the people closed starts from 99, so 49.5 or shorter at the off
    // counts as late money.
    return IsLateMoney(tote.PeopleClosedRatio[entry], tote.Stages.back().Ratio[entry]);
}

std::int32_t ExactaWillPayDimes(const GameState& state, int winner, int second) {
    const int f = state.FieldSize;
    if (winner < 0 || winner >= f || second < 0 || second >= f || winner == second) return 0;
    const std::int32_t cell = state.PoolAmounts(second, f + 4 + winner);
    if (cell < 1) return 0;
    // The factor is 20 here against the quinella's 10: a pool of 1,000 over a cell of 50 gives 400
    // dimes, or $40.00.
    const int dimes = Int(static_cast<double>(state.ExactaPool) * 20.0 / cell);
    return std::max(dimes, 21);
}

std::string WillPayText(std::int32_t dimes) {
    if (dimes <= 0) return " --- ";
    return FormatNumber(dimes / 10.0, "#,##0.00");
}

}  // namespace verdano
