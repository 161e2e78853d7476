// Racing luck: what the day does to a race beyond the horses' ratings. Form
// on the day, a slow break, a wide or blocked trip on the far turn, the pace
// and a horse that simply does not run its race, each drawn from the race's
// generator when the race starts and each shown in the furlong ratings the
// model runs from. With the option off nothing here is drawn.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "state/race.h"

namespace verdano {

// What a runner's trip showed, for the chart and the caller: bits of
// RaceRun::Trip.
enum TripNote : std::uint8_t {
    kTripSlowBreak = 1,
    kTripWide = 2,
    kTripBoxedIn = 4,
    kTripGaveWay = 8,
    kTripChasedHotPace = 16,
};

// The far turn: the third and fourth furlongs of six, the fifth and sixth
// of a mile (furlongs counted from 0).
inline int FarTurnFirstFurlong(int raceFurlongs) { return raceFurlongs == 6 ? 2 : 4; }

// The few words the result chart shows for a trip ("Broke slowly, wide");
// empty for a trip with nothing to tell.
std::string TripNoteText(std::uint8_t trip);

// Draws a race takes from the generator before its first frame: two for the
// pace, then five for each runner of twelve, whatever the field's size.
inline constexpr int kLuckDraws = 2 + 5 * 12;

// The luck of one race as the model runs it: each entry's rating for every
// furlong (the race's own ratings with the luck taken in), the pace and the
// pole at which the pace tells.
struct RaceLuck {
    std::array<std::array<float, 12>, 13> Rating{};  // [furlong][entry]
    std::array<std::uint8_t, 12> Trip{};
    float Pace = 0;  // -1 a crawl .. +1 a hot pace
    int PacePole = 0;
    // The player's horse and its orders: ridden all out the pace only helps
    // it, sent out for a workout the pace only hurts it.
    int RiddenEntry = -1;
    int RiddenOrders = 0;
};

// The luck from its draws, in the order DrawRaceLuck takes them.
RaceLuck MakeRaceLuck(const RaceInputs& race, const std::array<float, kLuckDraws>& draws);

// The pace tells once the first horse passes the pace pole: from the end
// of that frame on, those near the lead pay for a hot pace and gain from a
// slow one, and those far back the other way round. horseX holds where
// every entry stands.
void ApplyPace(RaceLuck& luck, int fieldSize, const std::array<int, 12>& horseX);

template <typename Generator>
RaceLuck DrawRaceLuck(const RaceInputs& race, Generator& random) {
    std::array<float, kLuckDraws> draws{};
    for (float& u : draws) u = random.Next();
    return MakeRaceLuck(race, draws);
}

}  // namespace verdano
