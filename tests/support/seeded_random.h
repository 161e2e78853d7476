// The game's generator with a fixed seed. The clock reseeds of the random
// settings and of the main window's "Randomize" are ignored, so a seed
// repeats a meeting exactly.
#pragma once

#include <cstdint>

#include "platform/random.h"

namespace verdano::testing {

class SeededRandom final : public Random {
public:
    explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}
    float Next() override { return engine_.Next(); }
    void Reseed() override {}

private:
    ClockRandom engine_;
};

}  // namespace verdano::testing
