// The main window over a directory that holds the stock horse file, the
// game's generator seeded: for the tests that play a meeting through the
// windows from New Game on. The window is shown.
#pragma once

#include <cstdint>
#include <string>

#include "support/main_window_fixture.h"
#include "support/seeded_random.h"

namespace verdano::testing {

class StockGame : public MainWindowFixture<SeededRandom> {
public:
    // `horses` the bytes of the stock horse file.
    StockGame(const std::string& horses, std::uint32_t seed)
        : MainWindowFixture(SeededRandom(seed), [&](TempDir& dir) { dir.WriteFile("HORSES.VD", horses); }) {
        window.show();
    }
};

}  // namespace verdano::testing
