// The one random source of the game: single-precision values in [0, 1).
#pragma once

#include <cstdint>
#include <random>

namespace verdano {

class Random {
public:
    virtual ~Random() = default;
    // Uniform in [0, 1); never 1.0, so Int(Rnd * n) stays below n.
    virtual float Next() = 0;
    // Seeds again from the clock ("Randomize Timer").
    virtual void Reseed() = 0;
};

// The game's generator: a Mersenne twister seeded from the clock.
class ClockRandom final : public Random {
public:
    ClockRandom();
    explicit ClockRandom(std::uint32_t seed) : engine_(seed) {}
    float Next() override { return static_cast<float>(engine_() >> 8) * 0x1p-24f; }
    void Reseed() override;

private:
    std::mt19937 engine_;
};

}  // namespace verdano
