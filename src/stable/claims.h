// Claiming races: the owner's claim from the entries window, the rival
// stables' claims at the start and the report of every claim after the race.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "state/game_state.h"
#include "platform/ports.h"

namespace verdano {

// 50,000 in a claiming race, 25,000 in a maiden claiming race, 0 otherwise.
std::int32_t ClaimPrice(RaceClass type);

// The owner's claim of runner `entry`, every refusal in its order. True
// when the horse was claimed (it joins the stable at once). showClaim runs
// once the price is taken, before the congratulations, so the screen behind
// the box already shows the owner's cash.
bool ClaimSelectedRunner(GameState& state, Dialogs& dialogs, int entry,
                         const std::function<void()>& showClaim = {});

// At the start of a claiming race: every runner not yet claimed is claimed
// by a rival with the chance of its share of the win pool.
void DrawRivalClaims(GameState& state, Random& random);

// The box listing the race's claims (none when nothing was claimed); the
// owner's horse claimed away leaves the stable and is paid for. The price is
// the one the claims were made at (ClaimedPrice). Clears the flags.
void ReportClaims(GameState& state, Dialogs& dialogs);

// The report's text, without changing anything ("" when nothing was claimed).
std::string ClaimReportText(const GameState& state);

}  // namespace verdano
