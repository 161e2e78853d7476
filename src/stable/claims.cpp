/*
 * Runs claims through one race by way of each runner's ClaimFlag: 0 is unclaimed, 1 claimed by the
 * owner, 2 the owner's entered horse taken by a rival, 3 another horse taken by a rival. The
 * owner's claim and the rivals' draw set the flags and ClaimedPrice. ReportClaims then settles the
 * money, clears both and shows the text, so it has to come after the claims.
 */
#include "stable/claims.h"

#include "platform/numbers.h"
#include "platform/text_format.h"

namespace verdano {
namespace {

constexpr const char* kTitle = "Verdano";

int OwnedCount(const GameState& state) {
    int count = 0;
    for (int k = 1; k <= 10; ++k) count += state.StableHorses[k] > 0 ? 1 : 0;
    return count;
}

std::int32_t HorseNumber(const HorseRecord& horse) { return ParseInt(horse.Number); }

}  // namespace

// Callers also read the 0 as "not a claiming race", so a claiming class must have a price above 0.
std::int32_t ClaimPrice(RaceClass type) {
    if (type == RaceClass::ClaimingMaiden) return 25000;
    if (type == RaceClass::Claiming) return 50000;
    return 0;
}

bool ClaimSelectedRunner(GameState& state, Dialogs& dialogs, int entry, const std::function<void()>& showClaim) {
    if (state.HumanPlayers != 1) {
        dialogs.Message("You are in " + IntText(state.HumanPlayers) +
                            " player mode.  Owning horses is only available when there is only 1 human player.",
                        kTitle, Icon::Information);
        return false;
    }
    const std::int32_t price = ClaimPrice(state.RaceCondition);
    if (price == 0) {
        dialogs.Message("This is not a Claiming Race!", kTitle, Icon::Exclamation);
        return false;
    }
    // The index is checked before it is used to reach into the field; a bad one is refused without
    // a box.
    if (entry < 0 || entry >= state.FieldSize) return false;
    HorseRecord& runner = state.RaceField[entry];
    if (ParseInt(state.EnteredHorseNo) == HorseNumber(runner)) {
        dialogs.Message("You cannot claim your own horse!", kTitle, Icon::Exclamation);
        return false;
    }
    if (state.PlayerCash[1] < price) {
        dialogs.Message("You do not have enough cash to claim a horse!", kTitle, Icon::Exclamation);
        return false;
    }
    // The slots themselves are counted: the stable never holds more than ten.
    if (state.StableCount >= 10 || OwnedCount(state) >= 10) {
        dialogs.Message("You already own ten horses--the maximum number allowed!", kTitle, Icon::Exclamation);
        return false;
    }
    if (runner.ClaimFlag > 0) {
        dialogs.Message("This horse has already been claimed!", kTitle, Icon::Exclamation);
        return false;
    }
    const std::string name = Capitals(Trim(runner.Name));
    if (dialogs.Message("Do you wish to claim " + name + " for $" + FormatNumber(price, "##,##0") + "?", kTitle,
                        Icon::Question, Buttons::YesNo) != Answer::Yes)
        return false;
    // Nothing has been changed up to here, so every refusal and a "No" leave the game as it was.
    state.PlayerCash[1] -= price;
    state.ClaimedPrice = price;
    // The count is taken from the slots before the new horse goes in, hence the + 1: three horses
    // owned gives 4. Moving this below the loop would count the new horse twice.
    state.StableCount = static_cast<std::int16_t>(OwnedCount(state) + 1);
    // The first free slot, so no owned horse is ever written over.
    for (int k = 1; k <= 10; ++k) {
        if (state.StableHorses[k] == 0) {
            state.StableHorses[k] = static_cast<std::int16_t>(HorseNumber(runner));
            break;
        }
    }
    // A flag other than 0 also makes DrawRivalClaims pass over this runner, so a rival cannot take
    // it as well.
    runner.ClaimFlag = 1;
    if (showClaim) showClaim();
    dialogs.Message("Congratulations!  You have just claimed " + name + ".  $" + FormatNumber(price, "##,##0") +
                        " has been deducted from your cash balance.  However, ownership does not occur until "
                        "after this race.  Therefore, you do not have to pay the entry fee for this race, nor "
                        "do you get any winnings should this horse finish in the money.",
                    kTitle, Icon::Information);
    return true;
}

void DrawRivalClaims(GameState& state, Random& random) {
    const std::int32_t price = ClaimPrice(state.RaceCondition);
    if (price == 0) return;
    // This also keeps the division by WinPool below from meeting a zero.
    if (state.WinPool <= 0) return;  // no money, no claims
    const std::int32_t entered = ParseInt(state.EnteredHorseNo);
    for (int i = 0; i < state.FieldSize; ++i) {
        HorseRecord& runner = state.RaceField[i];
        if (runner.ClaimFlag != 0) continue;
        const std::int32_t money = state.PoolAmounts(i, 1);
        const double share = money < 1 ? 0.0 : static_cast<double>(money) / static_cast<double>(state.WinPool);
        // One number is drawn for each unclaimed runner, even one with no money on it, so the
        // amounts bet do not alter how many draws are made. With 2,000 of a 10,000 pool the share
        // is 0.2, and the horse is claimed when the draw is below 0.2.
        const float r = random.Next();
        if (share > static_cast<double>(r)) {
            // The test entered > 0 keeps an entry number of 0 from matching a runner whose number
            // also parses to 0.
            runner.ClaimFlag = static_cast<std::int16_t>(entered > 0 && HorseNumber(runner) == entered ? 2 : 3);
            state.ClaimedPrice = price;
        }
    }
}

std::string ClaimReportText(const GameState& state) {
    bool any = false;
    for (int i = 0; i < state.FieldSize; ++i) any = any || state.RaceField[i].ClaimFlag > 0;
    if (!any) return {};
    const std::int32_t price = state.ClaimedPrice;
    const std::string owner = Trim(state.PlayerNames[1]);
    std::string text = "The Following Horses were Claimed for $" + FormatNumber(price, "##,##0") + ":\r\n";
    for (int i = 0; i < state.FieldSize; ++i) {
        const HorseRecord& runner = state.RaceField[i];
        if (runner.ClaimFlag <= 0) continue;
        text += "\r\n" + Trim(runner.Name);
        // Flag 3 adds nothing after the name, as the owner has no part in that claim.
        if (runner.ClaimFlag == 1) text += " (by " + owner + ")";
        else if (runner.ClaimFlag == 2) text += " (from " + owner + ")";
    }
    return text + "\r\n";
}

void ReportClaims(GameState& state, Dialogs& dialogs) {
    // The text is built first because the loop below clears the flags it is made from.
    // ClaimedPrice is likewise reset before the box opens.
    const std::string text = ClaimReportText(state);
    if (text.empty()) return;
    const std::int32_t price = state.ClaimedPrice;
    for (int i = 0; i < state.FieldSize; ++i) {
        HorseRecord& runner = state.RaceField[i];
        if (runner.ClaimFlag == 2) {
            // The horse leaves the stable and is paid for once, even if a
            // damaged saved game listed it twice.
            bool owned = false;
            for (int k = 1; k <= 10; ++k) {
                if (state.StableHorses[k] > 0 && state.StableHorses[k] == HorseNumber(runner)) {
                    state.StableHorses[k] = 0;
                    owned = true;
                }
            }
            // The owner is paid only if the horse really was in a slot; a flag of 2 alone brings
            // no money.
            if (owned) state.PlayerCash[1] += price;
        }
        runner.ClaimFlag = 0;
    }
    state.ClaimedPrice = 0;
    dialogs.Message(text, kTitle, Icon::None);
}

}  // namespace verdano
