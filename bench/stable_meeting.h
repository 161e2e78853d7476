// The headless meeting's single owner: before each race the stable step
// (a sale at auction when cash runs low, then the first horse that may run,
// with orders drawn at random), a claim now and then in claiming races, the
// claims reported after the race, and the checks that the stable stays sound.
#pragma once

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>

#include "state/game_state.h"
#include "game/new_game.h"
#include "platform/numbers.h"
#include "platform/ports.h"
#include "stable/appraisal.h"
#include "stable/claims.h"
#include "stable/jockey.h"
#include "stable/stable.h"

namespace verdano {

class StableOwner final : public StableScreens {
public:
    StableOwner(MeetingState& state, Ports& ports) : state_(state), ports_(ports) {}

    static constexpr std::int32_t kLowCash = 20000;   // kept back after a claim
    static constexpr std::int32_t kSellBelow = 25000; // cash that sends a horse to auction

    void StartGame() {
        state_.PlayerCash[1] = 100000;
        DrawStartingStable(state_, ports_);
    }

    // Before the field is drawn.
    void StableStep() {
        StablePresenter stable(state_, ports_, *this);
        stable.Load();
        if (state_.PlayerCash[1] < kSellBelow && state_.StableCount > 1) SellCheapest(stable);
        bool entered = false;
        for (int r = 0; r < kStableSize && !entered; ++r) {
            if (!stable.View().Rows[r].EntryButton) continue;
            entered = stable.PressEntry(r);
        }
        if (!entered) stable.PressNone();
        feesCharged += state_.EntryFee;
        entries += entered ? 1 : 0;
        ranBefore.clear();
        for (int k = 1; k <= 10; ++k)
            if (state_.StableHorses[k] > 0) ranBefore.insert(state_.StableHorses[k]);
    }

    // In the entries window, after the crowd's money: a claim now and then.
    void EntriesStep() {
        const std::int32_t price = ClaimPrice(state_.RaceCondition);
        // Only with the price and a reserve for the entry fees in hand.
        if (price == 0 || state_.FieldSize < 1 || state_.PlayerCash[1] < price + kLowCash) return;
        if (ports_.random.Next() >= 0.25f) return;
        const int entry = Int(ports_.random.Next() * static_cast<float>(state_.FieldSize));
        if (ClaimSelectedRunner(state_, ports_.dialogs, std::min(entry, state_.FieldSize - 1))) {
            ++claimsMade;
            claimMoney += price;
        }
    }

    // A race refused or cancelled: the fee came back.
    void RaceCalledOff() {
        if (state_.EntryFee <= 0) return;
        feesCharged -= state_.EntryFee;
        --entries;
    }

    // The results window, before the end of the race reports the claims.
    void AtResults() {
        for (int i = 0; i < state_.FieldSize; ++i) {
            if (state_.RaceField[i].ClaimFlag == 2) {
                ++claimsSuffered;
                claimedAwayMoney += state_.ClaimedPrice;
            }
            if (state_.RaceField[i].ClaimFlag == 3) ++rivalClaims;
        }
    }

    // After the race (its claims reported): the share, the checks. False
    // (after saying why) when the stable is not sound.
    bool AfterRace() {
        purseMoney += state_.OwnerPurseWon;
        const std::int32_t entered = ParseInt(state_.EnteredHorseNo);
        for (int i = 0; i < state_.FieldSize; ++i) {
            const std::int32_t n = ParseInt(state_.RaceField[i].Number);
            if (ranBefore.count(static_cast<std::int16_t>(n)) && n != entered) {
                std::fprintf(stderr, "%s: owned horse %d ran without being entered\n", state_.RaceId.c_str(), n);
                return false;
            }
        }
        if (state_.StableCount > 10) {
            std::fprintf(stderr, "%s: %d horses counted\n", state_.RaceId.c_str(), state_.StableCount);
            return false;
        }
        std::set<int> seen;
        for (int k = 1; k <= 10; ++k) {
            const int n = state_.StableHorses[k];
            if (n > 0 && !seen.insert(n).second) {
                std::fprintf(stderr, "%s: horse %d owned twice\n", state_.RaceId.c_str(), n);
                return false;
            }
        }
        return true;
    }

    void Print() const {
        int owned = 0;
        for (int k = 1; k <= 10; ++k) owned += state_.StableHorses[k] > 0 ? 1 : 0;
        const std::int64_t stable = StableValue(state_);
        std::printf("stable           %ld entries; purse money $%lld, entry fees $%lld (net $%lld)\n", entries,
                    static_cast<long long>(purseMoney), static_cast<long long>(feesCharged),
                    static_cast<long long>(purseMoney - feesCharged));
        std::printf("  claims         %ld made ($%lld), %ld suffered (paid $%lld); %ld by rivals from rivals\n",
                    claimsMade, static_cast<long long>(claimMoney), claimsSuffered,
                    static_cast<long long>(claimedAwayMoney), rivalClaims);
        std::printf("  auctions       %ld sold for $%lld\n", sales, static_cast<long long>(saleMoney));
        std::printf("  net worth      $%d cash + $%lld stable (%d horses) = $%lld\n", state_.PlayerCash[1],
                    static_cast<long long>(stable), owned, static_cast<long long>(state_.PlayerCash[1] + stable));
    }

    // The stable window's other windows: the jockey's orders drawn at random.
    void ShowJockey() override {
        LoadJockey(state_);
        ChooseJockeyOrder(state_, std::min(Int(ports_.random.Next() * 3.0f), 2));
    }
    void ShowTopHorses() override {}
    void ShowPastPerformances(int) override {}

    long entries = 0, claimsMade = 0, claimsSuffered = 0, rivalClaims = 0, sales = 0;
    std::int64_t purseMoney = 0, feesCharged = 0, claimMoney = 0, claimedAwayMoney = 0, saleMoney = 0;

private:
    void SellCheapest(StablePresenter& stable) {
        int cheapest = -1;
        std::int32_t lowest = 0;
        for (int r = 0; r < kStableSize; ++r) {
            const StableRow& row = stable.View().Rows[r];
            if (!row.Visible) continue;
            const std::int32_t value = HorseAppraisal(ReadHorseText(state_.AppDir, row.HorseNumber));
            if (cheapest < 0 || value < lowest) {
                cheapest = r;
                lowest = value;
            }
        }
        if (cheapest < 0) return;
        const std::int32_t before = state_.PlayerCash[1];
        stable.PressAuction();
        stable.ClickRow(cheapest);  // the question is answered Yes
        ++sales;
        saleMoney += state_.PlayerCash[1] - before;
    }

    MeetingState& state_;
    Ports& ports_;
    std::set<std::int16_t> ranBefore;
};

}  // namespace verdano
