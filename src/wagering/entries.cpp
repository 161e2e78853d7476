/*
 * Takes a race from the opening of the betting window to the off or a cancellation. Loading seeds
 * the crowd's money first and then lets seat 4 bet against it; starting adds the bets of seats 2
 * and 3 around the choice of the favourite. The presenter keeps no money of its own: it changes
 * the shared meeting state and copies figures from it into the view, so a change to the pools must
 * be followed by a fresh look at figures and odds. An open amount box holds back the moves that
 * would change the pool, the seat or the race under a half-made bet.
 */
#include "wagering/entries.h"

#include <algorithm>

#include "platform/numbers.h"
#include "platform/text_format.h"
#include "stable/claims.h"
#include "wagering/bets.h"
#include "wagering/computer_bettors.h"
#include "wagering/exotic_pools.h"
#include "wagering/multi_race_pools.h"
#include "wagering/odds.h"
#include "wagering/sharp_public.h"
#include "wagering/tote.h"

namespace verdano {
namespace {

bool IsClaimingRace(const MeetingState& state) {
    return state.RaceCondition == RaceClass::Claiming ||
           state.RaceCondition == RaceClass::ClaimingMaiden;
}

// What the seat's win bet just placed cost: its exotic tickets spend as much.
int LastBetAmount(const MeetingState& state) {
    // The newest slip sits at BetCount - 1, so this has to be read straight after the seat's bet,
    // before another slip is added.
    return state.BetCount > 0 ? ParseTicket(state.BetSlips[state.BetCount - 1]).Amount : 0;
}

// Each test adds 0 or 1: a field of 5 gives 0, a field of 7 gives 1 (trifecta), a field of 8 gives
// 2.
int OpenSinglePools(const MeetingState& state) {
    return ExoticPoolOpen(ExoticPool::Trifecta, state.FieldSize) + ExoticPoolOpen(ExoticPool::Superfecta, state.FieldSize);
}

// The win bet's amount split over every open exotic pool: the trifecta and
// superfecta's part, then what each multi-race pool gets.
int SinglePoolsPart(const MeetingState& state, int amount) {
    const int single = OpenSinglePools(state), multi = OpenMultiPoolCount(state);
    // The division comes first, so each pool's part is whole dollars: $500 with two single pools
    // and one multi-race pool is 166 a pool, 332 here, and $2 stay unspent. With no pool open the
    // test avoids a division by zero.
    return single + multi > 0 ? amount / (single + multi) * single : 0;
}
int MultiPoolBudget(const MeetingState& state, int amount) {
    const int single = OpenSinglePools(state), multi = OpenMultiPoolCount(state);
    return single + multi > 0 ? amount / (single + multi) : 0;
}

// The race number is the last five characters of the id; a shorter id counts as race 0, unlike
// RaceNumberText, which then reads the whole id.
std::int32_t RaceNumberOf(const MeetingState& state) {
    const std::string_view id = state.RaceId;
    return id.size() >= 5 ? ParseInt(id.substr(id.size() - 5)) : 0;
}

// The order matters: the crowd's money has to be in the pools before the exotic pools are derived
// from it, and both before seat 4 bets. The caller owns crowd and history, so the presenter can go
// on using them after the load.
void LoadEntriesInto(MeetingState& state, Ports& ports, CrowdWork& crowd, FieldHistory& history) {
    state.CurrentPlayer = 1;
    state.BetCount = 0;  // every bet of the last race is forgotten
    for (auto& horse : state.RaceField) horse.ClaimFlag = 0;
    if (state.SharpPublic)
        SeedSharpMoney(state, ports.random);
    else
        SeedCrowdMoney(state, ports.random, crowd);
    // One pass over the history serves the handicapper and every runner's
    // past performances.
    history = ReadFieldHistory(state, RaceCode(state));
    // The exotic pools follow the crowd's win money and draw nothing.
    if (state.ExoticWagers) {
        // This also empties the ticket list, so it must run before any computer seat records an
        // exotic ticket for the race.
        SeedExoticPools(state);
        SeeMultiRaceLeg(state, RaceNumberOf(state));
    }
    // The tote board's first look is the crowd's line, before any seat bets.
    state.Tote = ToteHistory{};
    if (state.ExoticWagers) {
        // These totals are for the tote's first look; they are worked out again at the end because
        // seat 4 may bet in between.
        ComputePoolTotals(state);
        StartTote(state);
    }
    // Seat 4 belongs to the computer unless four people play. The bet stands before ExoticWagers
    // in the condition, so it is made with the exotic pools off too, and exotic tickets follow
    // only a win bet that was placed.
    if (state.HumanPlayers < 4 && ComputerBetHandicap(state, ports.dialogs, history) && state.ExoticWagers) {
        // The bet returns only success or failure, so the pick is worked out here from the
        // averages already read; the second best is needed as well as the best.
        const HandicapPick pick = ChooseHandicapRunner(history.AverageFinishFrame, state.FieldSize, RaceCode(state));
        const int amount = LastBetAmount(state);
        ComputerExoticsHandicap(state, pick.Best, pick.Second, SinglePoolsPart(state, amount));
        ComputerMultiHandicap(state, pick.Best, pick.Second, MultiPoolBudget(state, amount));
    }
    ComputePoolTotals(state);
}

std::string RaceNumberText(const std::string& raceId) {
    const std::string_view id = raceId;
    const std::string_view digits = id.size() > 5 ? id.substr(id.size() - 5) : id;
    // Going through a number drops leading zeros: an id ending in "00012" is shown as 12.
    return IntText(static_cast<long long>(ParseNumber(digits)));
}

}  // namespace

void LoadEntries(MeetingState& state, Ports& ports) {
    // Without a window nobody needs the crowd's working figures or the history afterwards, so both
    // end with this call.
    CrowdWork crowd;
    FieldHistory history;
    LoadEntriesInto(state, ports, crowd, history);
}

// Steps that draw from the random source run in a fixed order: rival claims, seat 2's runner, then
// seat 2's exotic picks. Swapping them gives other results from the same sequence of draws.
void StartRaceFromEntries(MeetingState& state, Ports& ports) {
    if (state.ExoticWagers) NotePeopleClosed(state);
    if (IsClaimingRace(state)) DrawRivalClaims(state, ports.random);
    // With the exotic pools open, seat 2's picks for them are drawn right
    // after its win runner.
    if (state.HumanPlayers < 2 && ComputerBetRandom(state, ports.random) && state.ExoticWagers) {
        // Read before the exotic tickets are made, and used for both budgets so that they split
        // the same amount.
        const int amount = LastBetAmount(state);
        ComputerExoticsRandom(state, ports.random, SinglePoolsPart(state, amount));
        ComputerMultiRandom(state, ports.random, MultiPoolBudget(state, amount));
    }
    // Needed whoever plays, and placed before seat 3's turn because that seat backs
    // FavouriteEntry.
    SetFavouriteEntry(state);
    if (state.HumanPlayers < 3 && ComputerBetFavourite(state) && state.ExoticWagers) {
        const int amount = LastBetAmount(state);
        ComputerExoticsFavourites(state, SinglePoolsPart(state, amount));
        ComputerMultiFavourites(state, MultiPoolBudget(state, amount));
    }
    if (state.ExoticWagers) NoteOff(state);
}

void CancelEntries(MeetingState& state) {
    // The fee goes back to seat 1, and only with a single human player; with more people no cash
    // moves.
    if (state.EntryFee > 0 && state.HumanPlayers == 1) state.PlayerCash[1] += state.EntryFee;
    state.EligibleCount = 86;
}

// Both references are kept for the presenter's whole life, so the state and the ports must outlive
// it.
EntriesPresenter::EntriesPresenter(MeetingState& state, Ports& ports) : state_(state), ports_(ports) {}

// The race is loaded before anything is drawn from it. LayOutRows resets every row, so the pool
// figures and odds have to be filled in after it; ShowHorseInfo comes last and makes the first
// runner the selected one.
void EntriesPresenter::Load() {
    view_ = EntriesView{};
    outcome_ = EntriesOutcome::Open;
    view_.Caption = "Race #" + RaceNumberText(state_.RaceId) + " Entries";
    poolView_ = 1;
    LoadEntriesInto(state_, ports_, crowd_, history_);
    view_.PlayerButton = PlayerButtonCaption(state_, false);
    LayOutRows();
    ShowPoolView();
    ShowOdds();
    ShowHorseInfo(0);
}

void EntriesPresenter::LayOutRows() {
    const int f = state_.FieldSize;
    // The rows share 250 pixels, cut to whole pixels: 31 each for 8 runners, 20 each for 12. The
    // field size must not be zero.
    const int pitch = Int(250.0 / f);
    const double entered = ParseNumber(state_.EnteredHorseNo);
    for (int i = 0; i < 12; ++i) {
        EntryRow& row = view_.Rows[i];
        row = EntryRow{};
        // Rows past the field stay at their defaults, hidden, so nothing of a larger field before
        // remains.
        if (i >= f) continue;
        const HorseRecord& horse = state_.RaceField[i];
        row.Visible = true;
        row.Top = pitch * i;
        row.Picture = state_.View.Image1Art[i * 10];
        row.Caption = "#" + IntText(i + 1) + "--" + horse.Name;
        row.Name = Trim(horse.Name);
        // The test for a number above zero keeps horses from being marked when no horse is
        // entered.
        row.OwnedHorse = entered > 0 && ParseNumber(horse.Number) == entered;
        row.CaptionTop = row.Top + 10;
        row.ButtonLeft = i < 6 ? 312 : 452;
        // Two columns of six buttons, 33 pixels apart: the seventh button (i = 6) gets 198 - 148 =
        // 50, level with the first, and the twelfth gets 215, level with the sixth.
        row.ButtonTop = i < 6 ? 50 + 33 * i : 33 * i - 148;
        row.FigureLeft = row.ButtonLeft + 36;
    }
}

void EntriesPresenter::ShowPoolView() {
    // The qualified name is needed: inside the class the plain name means this method, not the
    // free function.
    const verdano::PoolView shown = verdano::ShowPoolView(state_, poolView_);
    view_.PoolTitle = shown.Title;
    view_.PoolTotal = shown.Total;
    view_.Pool = PoolOfColumn(poolView_, state_.FieldSize);
    // Views 1 to 3 are win, place and show, the next FieldSize views are quinellas, and the
    // exactas follow. In a field of 8, view 6 is the quinella of runner 3 (6 - 3) and view 14 the
    // exacta won by runner 3 (14 - 8 - 3).
    view_.PairFirst = view_.Pool == PoolKind::Quinella ? poolView_ - 3
                      : view_.Pool == PoolKind::Exacta ? poolView_ - state_.FieldSize - 3
                                                       : 0;
    for (int i = 0; i < state_.FieldSize; ++i) view_.Rows[i].Figure = shown.Figures[i];
}

void EntriesPresenter::ShowOdds() {
    for (int i = 0; i < state_.FieldSize; ++i) view_.Rows[i].Odds = WinOddsText(state_, i);
}

void EntriesPresenter::ShowHorseInfo(int entry) {
    // An entry outside the field changes nothing: the panel and the selection stay as they were.
    if (entry < 0 || entry >= state_.FieldSize) return;
    selectedEntry_ = entry;
    const HorseRecord& horse = state_.RaceField[entry];
    view_.HorseName = horse.Name;
    view_.Winnings = "Winnings: $" + FormatNumber(horse.Earnings, "#,###,##0");
    view_.Starts = "Starts: " + FormatNumber(horse.Starts, "###0");
    view_.Finishes = "1st: " + IntText(horse.Firsts) + "   2nd: " + IntText(horse.Seconds) +
                     "   3rd: " + IntText(horse.Thirds) + "   4th: " + IntText(horse.Fourths);
    if (!history_.Exists) {
        view_.PastPerformances = {kNoPastPerformances};
    } else if (history_.ReadOk) {
        // The lines were read for the whole field at load, so changing the runner needs no file
        // access here.
        view_.PastPerformances = history_.PastLines[entry];
        if (view_.PastPerformances.empty()) view_.PastPerformances.push_back(kNoPastPerformances);
    } else {
        // The reading at load failed: try this runner afresh.
        bool ok = true;
        view_.PastPerformances = PastPerformanceLines(state_.AppDir, horse.Number, ok);
        if (!ok)
            ports_.dialogs.Message(kHistoryOpenError, kHistoryOpenErrorTitle, Icon::Exclamation);
    }
}

void EntriesPresenter::SelectRunner(int entry) { ShowHorseInfo(entry); }

void EntriesPresenter::PressArrow(int direction) {
    if (view_.AmountBoxVisible) return;  // the amount comes first
    const int f = state_.FieldSize;
    // Any direction other than 1 steps back.
    poolView_ = direction == 1 ? NextPoolView(poolView_, f) : PreviousPoolView(poolView_, f);
    ShowPoolView();
    ShowOdds();
}

void EntriesPresenter::JumpToPool(PoolKind pool) {
    if (view_.AmountBoxVisible) return;  // the amount comes first
    const int f = state_.FieldSize;
    switch (pool) {
        case PoolKind::Win: poolView_ = 1; break;
        case PoolKind::Place: poolView_ = 2; break;
        case PoolKind::Show: poolView_ = 3; break;
        // The reverse of the PairFirst sum in ShowPoolView: the selected entry counts from 0, and
        // the first quinella view is 4.
        case PoolKind::Quinella: poolView_ = selectedEntry_ + 4; break;
        case PoolKind::Exacta: poolView_ = f + 4 + selectedEntry_; break;
    }
    ShowPoolView();
    ShowOdds();
}

void EntriesPresenter::PressBetButton(int entry) {
    if (view_.AmountBoxVisible) return;  // the bet stays on the runner first pressed
    if (!CanBetOn(state_, poolView_, entry)) return;
    view_.PlayerButtonVisible = false;
    view_.RaceTypeVisible = false;
    // The runner is fixed here and the amount comes later. Arrows, pool keys and the seat button
    // do nothing while the box is open, so EnterAmount bets in the same view and for the same
    // seat.
    betEntry_ = entry;
    view_.AmountBoxVisible = true;
}

void EntriesPresenter::EnterAmount(std::string_view typed) {
    if (!view_.AmountBoxVisible) return;
    // The pool and the first runner are noted before the bet, for the news line.
    const PoolKind pool = view_.Pool;
    const int pairFirst = view_.PairFirst;
    if (PlaceBet(state_, ports_.dialogs, poolView_, betEntry_, typed)) {
        // PairFirst counts from 1 and the news wants an entry from 0. In win, place and show views
        // this gives -1, which those cases do not use.
        view_.BetNews = BetPlacedNews(Int(ParseNumber(typed)), pool, pairFirst - 1, betEntry_);
        ShowPoolView();
        ShowOdds();
    } else {
        view_.BetNews = "No bet placed";
    }
    // The box closes after a refused amount too; to try again the player presses a bet button once
    // more.
    view_.AmountBoxVisible = false;
    view_.PlayerButton = PlayerButtonCaption(state_, true);
    view_.PlayerButtonVisible = true;
    view_.RaceTypeVisible = true;
}

void EntriesPresenter::PassToNextPlayer() {
    if (view_.AmountBoxVisible) return;
    // Seats go round 1, 2, 3, 4 and back to 1, since 4 % 4 + 1 is 1.
    state_.CurrentPlayer = static_cast<std::int16_t>(state_.CurrentPlayer % 4 + 1);
    view_.PlayerButton = PlayerButtonCaption(state_, false);
    view_.SeatNews = "Now betting: " + view_.PlayerButton;
}

// "Bet placed: $10 on 1 and 7, Lunar Drifter and Hickory Compass, quinella":
// the pool and every runner the ticket names, the winner first in an exacta.
std::string EntriesPresenter::BetPlacedNews(long long amount, PoolKind pool, int pairEntry, int entry) const {
    const std::string stake = "Bet placed: $" + FormatNumber(amount, "#,###,##0") + " on ";
    auto runner = [](int e) { return IntText(e + 1); };
    auto name = [this](int e) { return view_.Rows[e].Name; };
    switch (pool) {
        case PoolKind::Win: return stake + runner(entry) + ", " + name(entry) + ", to win";
        case PoolKind::Place: return stake + runner(entry) + ", " + name(entry) + ", to place";
        case PoolKind::Show: return stake + runner(entry) + ", " + name(entry) + ", to show";
        case PoolKind::Quinella: {
            // The order of a quinella pair does not matter, so the lower number is named first,
            // whichever runner was pressed.
            const int low = std::min(pairEntry, entry), high = std::max(pairEntry, entry);
            return stake + runner(low) + " and " + runner(high) + ", " + name(low) + " and " + name(high) +
                   ", quinella";
        }
        case PoolKind::Exacta:
            return stake + runner(pairEntry) + " then " + runner(entry) + ", " + name(pairEntry) + " then " +
                   name(entry) + ", exacta";
    }
    return stake + runner(entry);
}

bool EntriesPresenter::PressBets() {
    if (state_.BetCount <= 0) {
        ports_.dialogs.Message("No bets have been placed!", "Verdano", Icon::Exclamation);
        return false;
    }
    state_.BetsViewMode = 1;
    return true;
}

bool EntriesPresenter::StartRace() {
    if (view_.AmountBoxVisible) return false;
    StartRaceFromEntries(state_, ports_);
    outcome_ = EntriesOutcome::Started;
    return true;
}

void EntriesPresenter::Cancel() {
    // An open amount box does not hold this back, unlike starting the race.
    CancelEntries(state_);
    outcome_ = EntriesOutcome::Cancelled;
}

void EntriesPresenter::ClickRunnerName() { ClaimSelectedRunner(); }

// The single owner's claim of the selected runner; after a claim the
// player button shows the owner's cash.
void EntriesPresenter::ClaimSelectedRunner() {
    if (view_.AmountBoxVisible) return;  // the amount comes first
    // The player button shows the owner and the cash left before the congratulations.
    verdano::ClaimSelectedRunner(state_, ports_.dialogs, selectedEntry_, [this] {
        // The seat is set before the caption is made, because the caption is that of the current
        // player.
        state_.CurrentPlayer = 1;
        view_.PlayerButton = PlayerButtonCaption(state_, false);
        // Calling an empty std::function throws, so a presenter without a window callback skips
        // this.
        if (showState_) showState_();
    });
}

}  // namespace verdano
