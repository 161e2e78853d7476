/*
 * Builds what the results window shows and handles its buttons. ResultsPrices works out captions
 * and prices from the pool table, ListFinishers adds the order of finish and split times from the
 * end of RACES.VD, and FindResultsReplay adds the replay number and digest. ResultsPresenter::Load
 * runs them in that order on one view, which PrintReport later hands to the printer. The race's
 * records must already be the last in the history, or the list would show another race.
 */
#include "wagering/results.h"

#include "racing/racing_luck.h"
#include "racing/replays.h"

#include <algorithm>
#include <cstdint>

#include "platform/numbers.h"
#include "platform/record_file.h"
#include "platform/text_format.h"
#include "stable/claims.h"
#include "wagering/bets_report.h"
#include "wagering/payoffs.h"

namespace verdano {

namespace {

// Includes the two line-end bytes.
constexpr std::size_t kHistoryRecord = 94;

// A price below 2.10 is shown as the 2.10 every winning $2 ticket is paid at
// least; so is a cell without money, which has no price at all.
std::string PriceText(double dimes, std::int32_t money, std::string_view pattern) {
    // Callers divide by money before calling, so an empty cell arrives here as infinity or NaN;
    // this test returns before that value is used.
    if (money <= 0) return "2.10";
    double price = std::floor(dimes) / 10.0;
    if (price < 2.1) return "2.10";
    return FormatNumber(price, pattern);
}

int RaceNumber(const std::string& raceId) {
    std::size_t from = raceId.size() > 5 ? raceId.size() - 5 : 0;
    return ParseInt(std::string_view(raceId).substr(from));
}

}  // namespace


std::string DistanceCode(const MeetingState& state) {
    std::string code = state.RaceFurlongs == 8 ? " 1M" : " 6f";
    // The padding is trimmed below, so " 1M" and "-T " come out as "1M-T".
    code += state.TrackSurface == Surface::Turf ? "-T " : "   ";
    return Trim(code);
}

ResultsView ResultsPrices(const MeetingState& state) {
    ResultsView view;
    const auto [w1, w2, w3] = FirstThreeFinishers(state);
    const int f = state.FieldSize;
    const auto& pool = state.PoolAmounts;

    view.Caption = "Race #" + IntText(RaceNumber(state.RaceId)) + " Results" + " (" + DistanceCode(state) + ")";
    const int w[3] = {w1, w2, w3};
    for (int k = 0; k < 3; ++k)
        view.Finishers[k] = FixedRight(IntText(w[k]), 2) + "--" + state.RaceField[w[k] - 1].Name;

    for (int cell : {3, 6, 7}) view.Prices[cell] = std::string(kNoPrice);

    auto money = [&](int program, int column) { return pool(program - 1, column); };
    view.Prices[0] = PriceText(state.WinPool / static_cast<double>(money(w1, 1)) * 20.0, money(w1, 1), "####0.00");

    // Unlike the settlement, the window keeps the fraction of the shares.
    const double placeShare = (static_cast<double>(state.PlacePool) - money(w1, 2) - money(w2, 2)) / 2.0;
    // The fraction can move a price by a dime. With 667 in the pool and 67, 100 and 99 on the
    // three horses the share is 133.67, and the $67 horse shows 5.90; settlement rounds the share
    // to 134 and gets 6.00.
    const double showShare =
        (static_cast<double>(state.ShowPool) - money(w1, 3) - money(w2, 3) - money(w3, 3)) / 3.0;
    auto placing = [&](double share, int program, int column) {
        std::int32_t m = money(program, column);
        // The added 20 dimes are the $2 stake.
        return PriceText(share / static_cast<double>(m) * 20.0 + 20.0, m, "####0.00");
    };
    view.Prices[1] = placing(placeShare, w1, 2);
    view.Prices[4] = placing(placeShare, w2, 2);
    view.Prices[2] = placing(showShare, w1, 3);
    view.Prices[5] = placing(showShare, w2, 3);
    view.Prices[8] = placing(showShare, w3, 3);

    const std::int32_t exactaMoney = pool(w2 - 1, w1 + 3 + f);
    view.ExactaLine = "$2 Exacta " + IntText(w1) + "-" + IntText(w2) + " pays $" + " " +
                      PriceText(state.ExactaPool * 20.0 / exactaMoney, exactaMoney, "#,##0.00");
    // The factor is 10 below, not 20, because the price shares half the pool.
    const std::int32_t quinellaMoney = pool(w2 - 1, w1 + 3);
    view.QuinellaLine = "$2 Quinella " + IntText(std::min(w1, w2)) + "-" + IntText(std::max(w1, w2)) +
                        " pays $" +
                        PriceText(state.QuinellaPool * 10.0 / quinellaMoney, quinellaMoney, "#,##0.00");
    return view;
}

void ListFinishers(const MeetingState& state, Dialogs& dialogs, ResultsView& view) {
    const auto path = state.File("RACES.VD");
    if (!FileExists(path)) return;
    const int n = state.FieldSize;
    const std::size_t blockLength = kHistoryRecord * static_cast<std::size_t>(n);
    std::optional<std::string> block;
    // The start position counts from 1: for 8 runners in a file of 9400 bytes, the block of 752
    // begins at 9400 - 752 + 1 = 8649.
    if (auto length = FileLength(path); length && *length >= static_cast<std::int64_t>(blockLength))
        block = ReadBytes(path, *length - static_cast<std::int64_t>(blockLength) + 1, blockLength);
    if (!block) {
        dialogs.Message("Error.  Unable to open RACES.VD", "File Open Error", Icon::Exclamation);
        return;
    }

    const int entered = ParseInt(state.EnteredHorseNo);
    // Cleared only once the block is read, so a failed read keeps the old list.
    view.FinishList.clear();
    std::string_view last;
    for (int i = 1; i <= n; ++i) {
        std::string_view record = std::string_view(*block).substr((i - 1) * kHistoryRecord, kHistoryRecord);
        std::string name = FixedLeft(state.RaceField[state.RunningOrder[i - 1]].Name, 25);
        // The record opens with the horse's number in three columns; the entered horse is set in
        // capitals.
        if (entered > 0 && ParseInt(record.substr(0, 3)) == entered) name = Capitals(name);
        std::string line = name + std::string(record.substr(46, 41));
        // With Racing Luck, the trip in a few words.
        const std::string trip = TripNoteText(state.Trip[state.RunningOrder[i - 1]]);
        if (!trip.empty()) line += "  " + trip;
        view.FinishList.push_back(line);
        last = record;
    }
    // The times come from the last finisher's record, so the field needs at least one runner.
    view.SplitTimes = "Split Times:  " + std::string(last.substr(17, 15)) + "  " + std::string(last.substr(32, 7));
}

ResultsPresenter::ResultsPresenter(MeetingState& state, Ports& ports) : state_(state), ports_(ports) {}

void FindResultsReplay(const MeetingState& state, ResultsView& view) {
    // Reset first, so the early returns below leave nothing of an earlier race.
    view.ReplayRace = 0;
    view.DigestLine.clear();
    const int race = RaceNumber(state.RaceId);
    if (race <= 0 || state.Run().FrameTotal <= 0) return;
    const FindReplayResult found = FindReplay(state.AppDir, race);
    if (!found.Record) return;
    view.ReplayRace = race;
    // Worked out from the frames in memory, not from the record found in the file.
    view.DigestLine = "Digest " + DigestText(RunDigest(state.Run(), state.FieldSize));
}

void ResultsPresenter::Load() {
    // Must come first, as it replaces the whole view and would wipe what the next two calls fill
    // in.
    view_ = ResultsPrices(state_);
    ListFinishers(state_, ports_.dialogs, view_);
    FindResultsReplay(state_, view_);
}

void ResultsPresenter::Ok() { ReportClaims(state_, ports_.dialogs); }

void ResultsPresenter::SeeWinnings() { state_.BetsViewMode = 2; }

bool ResultsPresenter::AskToPrint() { return ConfirmResultsReport(ports_.dialogs); }

// Prints the stored view, so Load must have run before.
void ResultsPresenter::PrintReport() { PrintResultsReport(state_, ports_.printer, view_); }

}  // namespace verdano
