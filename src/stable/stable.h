// The single owner's stable before each race: the owned horses with their
// records, which of them may run in the coming race, and the stable window's
// buttons (entry, None, Top Horses, Net Worth, Auction, Appraisal).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "horses/horse_record.h"
#include "racing/race_card.h"
#include "state/game_state.h"
#include "platform/ports.h"
#include "platform/table.h"

namespace verdano {

inline constexpr int kStableSize = 10;

// The rest interval an owned horse's record carries in column 40, in races:
// the digit there, 4 when it is blank or 0. The horse file keeps it beside
// the horse's own columns, which HorseRecord reads.
int StableRestCode(std::string_view record);

// Whether a horse may run in the coming race, and if not, why (the row's
// tooltip): "Maidens only", "Stakes need 2 wins and $25,000", "Rests until
// race 16".
struct EntryVerdict {
    bool MayEnter = false;
    std::string Why;
};
// A race held to a setup's own horses (a season's series race) asks only the
// rest of the class rules: the setup says who may run.
EntryVerdict EntryRule(const MeetingState& state, const HorseRecord& horse, int restCode, bool heldToSetup = false);

// The entry fee of the coming race: 5,000 when the purse exceeds 30,000.
std::int32_t EntryFeeFor(std::int32_t purse);

// "Record: 12-3-2-1-0  $45,600".
std::string StableRecordText(const HorseRecord& horse);

// The art picture (0..107) of row r: its horse's first stride picture in
// the grey, black or brown group.
int StablePicture(int row, char colour);

// The windows the stable window opens; the Qt side implements them.
class StableScreens {
public:
    virtual ~StableScreens() = default;
    // The jockey window, modal; leaves its answer in JockeyOrders (2 = cancelled).
    virtual void ShowJockey() = 0;
    // The top-horses window, modal.
    virtual void ShowTopHorses() = 0;
    // The past performances of horse n, modal, with the PastPerf fields set.
    virtual void ShowPastPerformances(int horseNumber) = 0;
};

struct StableRow {
    bool Visible = false;
    int HorseNumber = 0;
    int Picture = -1;
    std::string Name;    // Label2: 25 characters as stored
    std::string Record;  // Label3
    bool EntryButton = false;  // Command1
    std::string EntryTooltip;  // why there is no entry button
};

struct StableView {
    Table<StableRow, 0, 9> Rows{};
    std::array<std::string, 3> RaceLabels{};  // Label7(0..2)
};

// Row clicks: past performances, or the armed auction or appraisal.
enum class RowAction { PastPerformances = 0, Auction = 1, Appraisal = 2 };

class StablePresenter {
public:
    // setup: the race's own hook, when the game has one (a season's series race
    // takes only the horses it qualifies, the player's too).
    StablePresenter(MeetingState& state, Ports& ports, StableScreens& screens, const RaceSetup* setup = nullptr);

    // Window load: no horse entered, the race labels, the list.
    void Load();
    // Compacts the stable, counts it and fills the rows.
    void UpdateStableList();

    // Command1(r): true when the horse is entered and the window closes.
    bool PressEntry(int row);
    // Command2: no horse entered; the window closes.
    void PressNone();
    void PressTopHorses();   // Command3
    void PressNetWorth();    // Command6
    void PressAuction();     // Command4
    void PressAppraisal();   // Command5
    // Image1(r), Label2(r), Label3(r).
    void ClickRow(int row);

    const StableView& View() const { return view_; }
    RowAction ArmedAction() const { return mode_; }
    // Brings the window up to date before a box that talks about a change.
    void SetShowState(std::function<void()> showState) { showState_ = std::move(showState); }

private:
    void Auction(int row, const std::string& name, int horse);
    void Appraise(const std::string& name, int horse);
    void ShowPastPerformances(int row, int horse);

    MeetingState& state_;
    Ports& ports_;
    StableScreens& screens_;
    const RaceSetup* setup_;
    StableView view_;
    RowAction mode_ = RowAction::PastPerformances;
    std::function<void()> showState_;
};

}  // namespace verdano
