// The jockey's instructions for the entered horse: a workout, a normal try
// or an all-out ride; JockeyOrders -1, 0 or 1, and 2 when cancelled.
#pragma once

#include <cstdint>

#include "state/game_state.h"

namespace verdano {

inline constexpr std::int16_t kJockeyCancelled = 2;

// The three choices, top to bottom.
inline constexpr const char* kJockeyChoices[3] = {"Let's get a good workout.", "Try to win.",
                                                  "Go all-out for the win."};

// Window load: "Try to win." until another is chosen.
inline void LoadJockey(GameState& state) { state.JockeyOrders = 0; }
// Option1(i): -1, 0 or 1 for i = 0, 1, 2.
inline void ChooseJockeyOrder(GameState& state, int option) {
    if (option >= 0 && option <= 2) state.JockeyOrders = static_cast<std::int16_t>(option - 1);
}
// "&Cancel": no horse is entered.
inline void CancelJockey(GameState& state) { state.JockeyOrders = kJockeyCancelled; }

}  // namespace verdano
