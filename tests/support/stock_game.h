// The real main window over a game directory of its own that holds the
// stock horse file, the game's generator seeded: for the tests that play a
// meeting through the windows from New Game on.
#pragma once

#include <cstdint>
#include <string>

#include "core/main_window.h"
#include "support/fakes.h"
#include "support/seeded_random.h"
#include "support/temp_dir.h"
#include "ui/core/rorod.h"

namespace verdano::testing {

class StockGame {
public:
    // `horses` the bytes of the stock horse file; the window is loaded and shown.
    StockGame(const std::string& horses, std::uint32_t seed)
        : random(seed),
          ports{fakes.dialogs, fakes.sound, fakes.printer, fakes.help, random},
          started_(Start(horses)),
          window(state, ports) {
        window.show();
    }

    TempDir dir;
    FakePorts fakes;
    SeededRandom random;
    Ports ports;
    GameState state;

private:
    bool Start(const std::string& horses) {
        dir.WriteFile("HORSES.VD", horses);
        StartProgram(state, dir.path());
        return true;
    }
    [[maybe_unused]] bool started_;

public:
    Rorod window;
};

}  // namespace verdano::testing
