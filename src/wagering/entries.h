// The betting hall before each race: the entries window's rules. The
// presenter takes the window's events and keeps the plain state the window
// shows; the free functions are the steps the race itself depends on.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "state/game_state.h"
#include "platform/ports.h"
#include "wagering/past_performances.h"
#include "wagering/pools.h"

namespace verdano {

// Window load, before anything is shown: bets forgotten, claim flags
// cleared, the crowd's money, the history read, seat 4's bet, the totals.
void LoadEntries(MeetingState& state, Ports& ports);

// "&Start Race" once the amount box is closed: the computer players' bets
// and the favourite.
void StartRaceFromEntries(MeetingState& state, Ports& ports);

// "&Cancel": no race (EligibleCount 86), the entry fee given back.
void CancelEntries(MeetingState& state);

// One runner's row of the window; positions in pixels.
struct EntryRow {
    bool Visible = false;
    int Top = 0;              // the picture's top (row top)
    int Picture = -1;         // art picture shown (the main window's slot e*10), -1 none
    std::string Caption;      // Label1: "#1--" + the 25-character name
    std::string Name;         // the name alone, as a screen reader says it
    bool OwnedHorse = false;  // light cyan: the owner's entered horse
    int CaptionTop = 0;       // Label1 and Label2
    std::string Odds;         // Label2
    int ButtonLeft = 0, ButtonTop = 0;  // Label4, captioned with the program number
    int FigureLeft = 0;       // Label5, same top as its button
    std::string Figure;       // Label5
};

struct EntriesView {
    std::string Caption;  // "Race #12 Entries"
    Table<EntryRow, 0, 11> Rows{};
    std::string PoolTitle;  // Label3
    std::string PoolTotal;  // Label7
    // What the figures are, for a screen reader: the pool shown, and in a
    // quinella or exacta view the first runner of each pair (1-based).
    PoolKind Pool = PoolKind::Win;
    int PairFirst = 0;
    // The last amount entered, as a screen reader tells it: "Bet placed: $20
    // on 3, Race The Sky, to win" (the pool and every runner of the ticket)
    // or "No bet placed"; empty until then.
    std::string BetNews;
    // The seat the player button has passed to: "Now betting: Bob: $9,980".
    std::string SeatNews;
    std::string PlayerButton;  // Command5
    bool PlayerButtonVisible = true;
    bool RaceTypeVisible = true;    // Command6
    bool AmountBoxVisible = false;  // Label6 and Text1
    // The horse panel of the selected runner.
    std::string HorseName;                      // Label9
    std::string Winnings;                       // Label11(0)
    std::string Starts;                         // Label11(1)
    std::string Finishes;                       // Label12
    std::vector<std::string> PastPerformances;  // List1
};

enum class EntriesOutcome { Open, Started, Cancelled };

class EntriesPresenter {
public:
    EntriesPresenter(MeetingState& state, Ports& ports);

    // The loading sequence; call once when the window opens.
    void Load();

    void SelectRunner(int entry);       // Image1(i) or Label1(i)
    void PressArrow(int direction);     // Image2(0) previous, Image2(1) next
    // The keys that go straight to a pool: win, place or show, or the
    // quinella or exacta view of the selected runner (the exacta's winner).
    void JumpToPool(PoolKind pool);
    void PressBetButton(int entry);     // Label4(i)
    void EnterAmount(std::string_view typed);  // Enter in Text1
    void PassToNextPlayer();            // Command5
    // Command2: true when the Bets window is to open (BetsViewMode is 1).
    bool PressBets();
    // Command1: true when the betting is closed and the window goes.
    bool StartRace();
    void Cancel();                      // Command4
    void ClickRunnerName();             // Label9: the owner's claim
    // How the window shows the presenter's state at once, before a box opens.
    void SetShowState(std::function<void()> showState) { showState_ = std::move(showState); }

    const EntriesView& View() const { return view_; }
    EntriesOutcome Outcome() const { return outcome_; }
    int PoolView() const { return poolView_; }
    int BetEntry() const { return betEntry_; }
    int SelectedEntry() const { return selectedEntry_; }
    const CrowdWork& Crowd() const { return crowd_; }
    const FieldHistory& History() const { return history_; }

private:
    void ShowPoolView();
    void ShowOdds();
    void ShowHorseInfo(int entry);
    void LayOutRows();
    void ClaimSelectedRunner();
    std::string BetPlacedNews(long long amount, PoolKind pool, int pairEntry, int entry) const;

    MeetingState& state_;
    Ports& ports_;
    EntriesView view_;
    EntriesOutcome outcome_ = EntriesOutcome::Open;
    int poolView_ = 1;
    int betEntry_ = 0;
    int selectedEntry_ = 0;
    CrowdWork crowd_;
    FieldHistory history_;
    std::function<void()> showState_;
};

}  // namespace verdano
