// The real main window over a game directory of its own: the fake ports,
// the files the test writes, the game started and the window loaded.
#pragma once

#include <functional>
#include <utility>

#include "game/main_window.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "ui/core/rorod.h"

namespace verdano::testing {

template <typename RandomSource>
class MainWindowFixture {
public:
    // `prepare` writes the directory's files before the game starts;
    // `dialogs` answers the boxes in place of the fake ones.
    MainWindowFixture(RandomSource source, const std::function<void(TempDir&)>& prepare,
                      Dialogs* dialogs = nullptr)
        : random(std::move(source)),
          ports{dialogs ? *dialogs : fakes.dialogs, fakes.sound, fakes.printer, fakes.help, random},
          started_(Start(prepare)),
          window(state, ports) {}

    TempDir dir;
    FakePorts fakes;
    RandomSource random;
    Ports ports;
    MeetingState state;

private:
    bool Start(const std::function<void(TempDir&)>& prepare) {
        prepare(dir);
        StartProgram(state, dir.path());
        return true;
    }
    [[maybe_unused]] bool started_;

public:
    Rorod window;
};

}  // namespace verdano::testing
