/*
 * Runs the stable window: lists the owned horses, decides which may enter the coming race, and
 * carries out entry, sale and appraisal. Load resets the entry and calls UpdateStableList, which
 * closes gaps in StableHorses and rebuilds the rows from the horse records. Row r of the view
 * always stands for slot r + 1 of StableHorses, and the button and click handlers rely on that.
 * Auction and Appraisal only arm a mode, which the next click on a visible row uses up. Cash and
 * the entry live in the shared MeetingState, while the rows and the armed mode belong to the
 * presenter.
 */
#include "stable/stable.h"

#include "horses/horse_record.h"
#include "platform/numbers.h"
#include "platform/text_format.h"
#include "racing/race_history.h"
#include "stable/appraisal.h"

namespace verdano {
namespace {

constexpr const char* kTitle = "Verdano";

// Columns count from 1, so first must be at least 1. A record too short to reach the column gives
// an empty view, where substr would throw; one that ends partway gives what is there.
std::string_view Columns(std::string_view record, int first, int width) {
    const auto start = static_cast<std::size_t>(first - 1);
    if (start >= record.size()) return {};
    return record.substr(start, static_cast<std::size_t>(width));
}

bool IsMaidenRace(RaceClass type) {
    return type == RaceClass::AllowanceMaiden || type == RaceClass::ClaimingMaiden;
}

// The number of the coming race: the last five characters of RaceId.
std::int32_t ComingRaceNumber(const std::string& raceId) {
    const std::string_view id = raceId;
    // The length test comes first because size() - 5 is unsigned and would wrap on a shorter id;
    // an id of five characters or fewer is parsed whole.
    return ParseInt(id.size() > 5 ? id.substr(id.size() - 5) : id);
}

}  // namespace

int StableRestCode(std::string_view record) {
    const std::string_view rest = Columns(record, 40, 1);
    const char code = rest.empty() ? ' ' : rest[0];
    // Digits 1 to 9 stand for themselves; a 0, a blank, another character or a record shorter than
    // 40 columns gives 4.
    return code >= '1' && code <= '9' ? code - '0' : 4;
}

// Class rules are tested before rest, so a horse failing both is told about the class. heldToSetup
// skips the class rules but not the rest rule.
EntryVerdict EntryRule(const MeetingState& state, const HorseRecord& horse, int restCode, bool heldToSetup) {
    const RaceClass type = state.RaceCondition;
    if (!heldToSetup && IsMaidenRace(type) && horse.Firsts != 0) return {false, "Maidens only"};
    // Both conditions must hold: three wins with $20,000 earned is refused, as is one win with
    // $40,000.
    if (!heldToSetup && type == RaceClass::Stakes && !(horse.Earnings >= 25000 && horse.Firsts >= 2))
        return {false, "Stakes need 2 wins and $25,000"};
    // A horse that never started is always rested.
    if (horse.LastRaceNo == 0) return {true, {}};
    const std::int32_t coming = ComingRaceNumber(state.RaceId);
    // This test and the loop below must agree: a gap above restCode + 1 is first reached after
    // restCode + 2 steps. With code 4 and a last race of 10, six steps on from 10 give race 16,
    // barring any wrap in the numbering.
    if (RacesSinceLastRan(coming, horse.LastRaceNo) > restCode + 1) return {true, {}};
    // Back in race L + R + 2, counted on from the last race as the history counts.
    std::int32_t back = horse.LastRaceNo;
    for (int k = 0; k < restCode + 2; ++k) back = NextRaceNumber(back);
    return {false, "Rests until race " + IntText(back)};
}

// The limit itself stays on the lower fee: a purse of 30,000 costs 1,000 and one of 30,001 costs
// 5,000.
std::int32_t EntryFeeFor(std::int32_t purse) { return purse > 30000 ? 5000 : 1000; }

std::string StableRecordText(const HorseRecord& horse) {
    return RecordLineText(horse, RecordWording::Labelled);
}

// Each row's pictures start three apart and each colour group starts 36 after the last, so row 2
// gives 6 for 'G', 42 for 'B' and 78 otherwise. Any letter but those two falls into the third
// group.
int StablePicture(int row, char colour) {
    if (colour == 'G') return 3 * row;
    if (colour == 'B') return 3 * row + 36;
    return 3 * row + 72;
}

// Keeps references to the state, ports and screens, so they must outlive the presenter. The rows
// stay hidden until Load or UpdateStableList fills them.
StablePresenter::StablePresenter(MeetingState& state, Ports& ports, StableScreens& screens, const RaceSetup* setup)
    : state_(state), ports_(ports), screens_(screens), setup_(setup) {}

void StablePresenter::Load() {
    state_.EnteredHorseNo.clear();
    mode_ = RowAction::PastPerformances;
    view_.RaceLabels[0] = state_.View.DistanceText;
    view_.RaceLabels[1] = state_.View.ConditionsText;
    view_.RaceLabels[2] = Trim(IntText(state_.FieldSize)) + " Horse Field";
    UpdateStableList();
}

// Also runs after a sale, so it starts by clearing the fee, the count and every row; otherwise the
// last row would linger once the list had shortened.
void StablePresenter::UpdateStableList() {
    state_.EntryFee = 0;
    state_.StableCount = 0;
    for (auto& row : view_.Rows) row = StableRow{};
    // Owned horses to the front, in their order.
    int filled = 0;
    for (int s = 1; s <= kStableSize; ++s) {
        const std::int16_t horse = state_.StableHorses[s];
        // Compacts in place: filled never passes s, so no slot is overwritten before it has been
        // read. Slots 5, 0, 9 become 5, 9, 9 here, and the next loop zeroes the leftover 9.
        if (horse > 0) state_.StableHorses[++filled] = horse;
    }
    for (int s = filled + 1; s <= kStableSize; ++s) state_.StableHorses[s] = 0;

    for (int s = 1; s <= kStableSize; ++s) {
        const int horse = state_.StableHorses[s];
        if (horse <= 0) continue;
        ++state_.StableCount;
        const std::string record = ReadHorseText(state_.AppDir, horse);
        // A record that cannot be read, or not as this horse, is counted but
        // neither shown nor entered (the field could not load it).
        if (!IsUsableHorseRecord(horse, record)) continue;
        const HorseRecord facts = ParseHorseRecord(record);
        StableRow& row = view_.Rows[s - 1];
        row.HorseNumber = horse;
        row.Name = facts.Name;
        row.Record = StableRecordText(facts);
        row.Picture = StablePicture(s - 1, facts.Colour[0]);
        const EntryVerdict verdict =
            EntryRule(state_, facts, StableRestCode(record), setup_ != nullptr && setup_->Restricted());
        row.EntryButton = verdict.MayEnter;
        row.EntryTooltip = verdict.Why;
        row.Visible = true;
    }
}

// Every refusal returns before the entry or the cash is touched. The setup's objection comes
// first, then the fee, and the jockey window opens only for an entry that can go ahead.
bool StablePresenter::PressEntry(int row) {
    if (row < 0 || row >= kStableSize) return false;
    const StableRow& shown = view_.Rows[row];
    if (!shown.Visible || !shown.EntryButton) return false;
    // A held race takes only its own horses, the player's as much as any.
    if (setup_ && setup_->Restricted()) {
        // An empty answer means the setup accepts the horse; anything else is the text shown to
        // the player.
        const std::string why = setup_->WhyNot(state_.StableHorses[row + 1]);
        if (!why.empty()) {
            ports_.dialogs.Message(why, kTitle, Icon::Exclamation);
            return false;
        }
    }
    const std::int32_t fee = EntryFeeFor(state_.Purse);
    // Cash exactly equal to the fee is enough.
    if (state_.PlayerCash[1] < fee) {
        ports_.dialogs.Message("You do not have the $" + FormatNumber(fee, "#,##0") +
                                   " entry fee to enter this race!  Your available cash is only $" +
                                   FormatNumber(state_.PlayerCash[1], "#,###,##0") + ".",
                               kTitle, Icon::Exclamation);
        return false;
    }
    // The window is modal and leaves its answer in JockeyOrders, so the answer can be read on the
    // next line.
    screens_.ShowJockey();
    if (state_.JockeyOrders == 2) return false;  // cancelled: nothing entered, nothing charged
    state_.EnteredHorseNo = ZeroPad(state_.StableHorses[row + 1], 3);
    state_.EnteredHorseName = Trim(shown.Name);
    ports_.dialogs.Message("Your horse, " + Capitals(state_.EnteredHorseName) +
                               ", is entered in this race.  The $" + FormatNumber(fee, "#,##0") +
                               " entry fee has been deducted from your cash balance.",
                           kTitle, Icon::None);
    state_.PlayerCash[1] -= fee;
    // The narrowing is harmless because EntryFeeFor returns at most 5,000.
    state_.EntryFee = static_cast<std::int16_t>(fee);
    return true;
}

void StablePresenter::PressNone() { state_.EnteredHorseNo.clear(); }

void StablePresenter::PressTopHorses() { screens_.ShowTopHorses(); }

void StablePresenter::PressNetWorth() { ShowNetWorth(state_, ports_.dialogs); }

void StablePresenter::PressAuction() {
    ports_.dialogs.Message(
        "If you would like to auction-off one of your horses, simply click on the horse's graphic (not "
        "the button which is next to the graphic).",
        kTitle, Icon::Information);
    // Nothing is sold here. Pressing Appraisal before clicking a row replaces this mode.
    mode_ = RowAction::Auction;
}

void StablePresenter::PressAppraisal() {
    ports_.dialogs.Message(
        "To get an appraisal on one of your horses, click on the horse's graphic image (not the button "
        "next to the graphic).",
        kTitle, Icon::Information);
    mode_ = RowAction::Appraisal;
}

void StablePresenter::ClickRow(int row) {
    // A click on a hidden row returns before the mode is reset, so an armed auction or appraisal
    // stays armed.
    if (row < 0 || row >= kStableSize || !view_.Rows[row].Visible) return;
    const RowAction mode = mode_;
    // Disarmed before the action runs, so declining the sale also ends auction mode and the next
    // click shows past performances.
    mode_ = RowAction::PastPerformances;
    const int horse = state_.StableHorses[row + 1];
    // Taken as a copy, since a sale rebuilds the rows before its last message uses the name.
    const std::string name = Capitals(Trim(view_.Rows[row].Name));
    if (mode == RowAction::Auction) Auction(row, name, horse);
    else if (mode == RowAction::Appraisal) Appraise(name, horse);
    else ShowPastPerformances(row, horse);
}

void StablePresenter::Auction(int row, const std::string& name, int horse) {
    // Any answer but Yes leaves the horse and the cash alone, and no random price is drawn.
    if (ports_.dialogs.Message("Are you sure you want to auction-off your horse, " + name + "?", kTitle,
                               Icon::Question, Buttons::YesNo) != Answer::Yes)
        return;
    const std::int32_t price = AuctionPrice(ReadHorseText(state_.AppDir, horse), ports_.random);
    // Sold before the box says so: it opens over the list already closed up.
    state_.PlayerCash[1] += price;
    // Emptying the slot is what removes the horse; UpdateStableList then moves the later ones up,
    // so row numbers from before the sale no longer apply.
    state_.StableHorses[row + 1] = 0;
    UpdateStableList();
    // The callback is optional, and calling an empty std::function would throw.
    if (showState_) showState_();
    ports_.dialogs.Message("Your horse, " + name + ", fetched $" + FormatNumber(price, "#,###,###") +
                               " at the auction.  The sale price has been added to your cash balance.",
                           kTitle, Icon::None);
}

// Changes no cash or ownership; the value is worked out afresh from the horse's record on each
// request.
void StablePresenter::Appraise(const std::string& name, int horse) {
    const std::int32_t value = HorseAppraisal(ReadHorseText(state_.AppDir, horse));
    ports_.dialogs.Message("The approximate sale value of " + name + " is $" + FormatNumber(value, "#,###,###") +
                               ".  Please note that this does not guarantee that you will get this much if "
                               "you auction-off this horse!",
                           kTitle, Icon::Information);
}

void StablePresenter::ShowPastPerformances(int row, int horse) {
    const std::string record = ReadHorseText(state_.AppDir, horse);
    // The PastPerf fields are filled before the window opens because it is handed only the horse's
    // number. Horse 7 is stored as "007".
    state_.PastPerfHorseNo = ZeroPad(horse, 3);
    state_.PastPerfHorseName = view_.Rows[row].Name;
    state_.PastPerfColour = "B";
    state_.PastPerfSummary = PastPerfSummaryText(ParseHorseRecord(record));
    screens_.ShowPastPerformances(horse);
}

}  // namespace verdano
