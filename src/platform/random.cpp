/*
 * Seeds the engine from the clock at default construction and on Reseed, folding the count's high
 * bits into the low 32.
 */
#include "platform/random.h"

#include <chrono>

namespace verdano {

namespace {
std::uint32_t ClockSeed() {
    auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(now ^ (now >> 32));
}
}  // namespace

ClockRandom::ClockRandom() : engine_(ClockSeed()) {}

void ClockRandom::Reseed() { engine_.seed(ClockSeed()); }

}  // namespace verdano
