// The results window of the race just run: the $2 mutual prices, the exacta
// and quinella lines, the split times and the order of finish, worked out
// from the state and the race history, plus what its three buttons do.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "state/game_state.h"
#include "platform/ports.h"
#include "platform/table.h"

namespace verdano {

// What the results window shows, control by control.
struct ResultsView {
    std::string Caption;                     // "Race #12 Results (1M-T)"
    Table<std::string, 0, 2> Finishers{};    // Label2: " 3--" and the 25-character name
    Table<std::string, 0, 8> Prices{};       // Label3(3k + j): finisher k, win/place/show j
    std::string ExactaLine;                  // Label5(0)
    std::string QuinellaLine;                // Label5(1)
    std::string SplitTimes = "Times: ";      // Label4, its design text until the history is read
    std::vector<std::string> FinishList;     // List1
    std::int32_t ReplayRace = 0;             // the race's number when REPLAYS.VD keeps it, else 0
    std::string DigestLine;                  // "Digest " and the frames' digest, when the race kept a replay
};

// The price cell that is never a price: second's win, third's win and place.
inline constexpr std::string_view kNoPrice = "- - - ";


// "6f", "1M" or "1M-T".
std::string DistanceCode(const MeetingState& state);

// Everything but the finish list and the times line.
ResultsView ResultsPrices(const MeetingState& state);

// Fills the finish list and the times line from the last FieldSize records
// of RACES.VD. A missing history leaves both as they are; one that cannot be
// read is reported ("File Open Error") and also leaves them.
void ListFinishers(const MeetingState& state, Dialogs& dialogs, ResultsView& view);

// The replay of the race just run: its number when REPLAYS.VD keeps it, and
// the digest of the frames as they were shown.
void FindResultsReplay(const MeetingState& state, ResultsView& view);

// The results window's behaviour.
class ResultsPresenter {
public:
    ResultsPresenter(MeetingState& state, Ports& ports);

    // Window load: the prices and the finish list.
    void Load();
    const ResultsView& View() const { return view_; }

    // "&OK": the race's claims are reported before the window closes.
    void Ok();
    // "&See Winnings": the Bets window is to be opened with the winnings.
    void SeeWinnings();
    // "&Print": asks first; only on Yes is the report printed (the window
    // shows the busy pointer meanwhile).
    bool AskToPrint();
    void PrintReport();

private:
    MeetingState& state_;
    Ports& ports_;
    ResultsView view_;
};

}  // namespace verdano
