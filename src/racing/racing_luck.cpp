#include "racing/racing_luck.h"

#include <algorithm>

namespace verdano {

namespace {

// The sizes of the day's chances, in rating points (a point is half a pixel
// a frame, a little under half a length a furlong).
// Tuned so that, with the Sharp Public's honest odds, the favourite wins
// about as often as it does on real tracks.
constexpr float kFormSpread = 4.0f;      // form on the day: -4 to +4, most near 0
constexpr float kSlowBreakChance = 0.08f;
constexpr float kSlowBreakLeast = 4.0f;  // off the rating of the first furlong
constexpr float kSlowBreakMore = 6.0f;
constexpr float kWideChance = 0.03f;     // and more for each stall out
constexpr float kWideChancePerStall = 0.015f;
constexpr float kWideCut = 2.5f;         // each furlong of the far turn
// Traffic: the more runners, the more often a horse is shut in.
constexpr float kBoxedChancePerRunner = 0.025f;  // for each runner past the fourth
constexpr float kBoxedCut = 10.0f;       // the last furlong of the turn
constexpr float kGaveWayChance = 0.07f;
constexpr float kGaveWayCut = 6.0f;      // every furlong from the one it gives way in
constexpr float kEarlyPace = 1.5f;       // the whole field before the pace pole, at the hottest
constexpr float kPaceSwing = 3.0f;       // after it: lost near the lead, gained far back
constexpr float kPackLengths = 6.0f;     // this far behind, a horse gains the whole swing
constexpr float kHotPace = 0.35f;        // a pace this hot shows in the trip of those near the lead
constexpr float kNearTheLead = 1.5f;     // lengths

}  // namespace

std::string TripNoteText(std::uint8_t trip) {
    std::string text;
    auto add = [&text](const char* words) {
        if (!text.empty()) text += ", ";
        text += words;
    };
    if (trip & kTripSlowBreak) add("Broke slowly");
    if (trip & kTripWide) add("wide on the turn");
    if (trip & kTripBoxedIn) add("boxed in on the turn");
    if (trip & kTripChasedHotPace) add("chased a hot pace");
    if (trip & kTripGaveWay) add("gave way");
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

RaceLuck MakeRaceLuck(const RaceInputs& race, const std::array<float, kLuckDraws>& u) {
    RaceLuck luck;
    const int furlongs = race.RaceFurlongs;
    const int turn = FarTurnFirstFurlong(furlongs);
    luck.PacePole = furlongs == 6 ? 2 : 4;
    // Most races are run at an even pace; a few at either extreme.
    luck.Pace = u[0] + u[1] - 1.0f;
    luck.RiddenEntry = race.RiddenEntry;
    luck.RiddenOrders = race.RiddenOrders;
    const float early = luck.Pace * kEarlyPace;
    for (int i = 0; i < 12; ++i) {
        const auto e = static_cast<std::size_t>(i);
        const float* d = &u[static_cast<std::size_t>(2 + 5 * i)];
        const float form = (d[0] + d[1] - 1.0f) * kFormSpread;

        float breakCut = 0;
        if (d[2] < kSlowBreakChance) {
            breakCut = kSlowBreakLeast + d[2] / kSlowBreakChance * kSlowBreakMore;
            luck.Trip[e] |= kTripSlowBreak;
        }
        // Wide trips come to the outside stalls, blocked ones to the inside.
        const float wide = kWideChance + kWideChancePerStall * static_cast<float>(i);
        const float boxed = kBoxedChancePerRunner * static_cast<float>(race.FieldSize - 4);
        float wideCut = 0, boxedCut = 0;
        if (d[3] < wide) {
            wideCut = kWideCut;
            luck.Trip[e] |= kTripWide;
        } else if (d[3] < wide + boxed) {
            boxedCut = kBoxedCut;
            luck.Trip[e] |= kTripBoxedIn;
        }
        // A horse that gives way does so after the break, and before the last furlong.
        int gaveWayFrom = 99;
        // A jockey riding all out never lets his horse drop out of it.
        const bool allOut = i == race.RiddenEntry && race.RiddenOrders == 1;
        if (d[4] < kGaveWayChance && !allOut) {
            gaveWayFrom = 1 + static_cast<int>(d[4] / kGaveWayChance * static_cast<float>(furlongs - 2));
            luck.Trip[e] |= kTripGaveWay;
        }

        for (int j = 0; j < 13; ++j) {
            float r = static_cast<float>(race.FurlongRating(j, i)) + form;
            if (j == 0) r -= breakCut;
            if (j < luck.PacePole) r += early;
            if (j == turn || j == turn + 1) r -= wideCut;
            if (j == turn + 1) r -= boxedCut;
            if (j >= gaveWayFrom) r -= kGaveWayCut;
            luck.Rating[static_cast<std::size_t>(j)][e] = r;
        }
        if (i >= race.FieldSize) luck.Trip[e] = 0;
    }
    return luck;
}

void ApplyPace(RaceLuck& luck, int fieldSize, const std::array<int, 12>& horseX) {
    int leader = 0;
    for (int i = 0; i < fieldSize; ++i) leader = std::max(leader, horseX[static_cast<std::size_t>(i)]);
    const float swing = luck.Pace * kPaceSwing;
    for (int i = 0; i < fieldSize; ++i) {
        const auto e = static_cast<std::size_t>(i);
        const float behind = static_cast<float>(leader - horseX[e]) / 32.0f;
        const float back = std::min(behind / kPackLengths, 1.0f);
        // From minus the swing at the lead to the whole swing far back.
        float shift = (back + back - 1.0f) * swing;
        // The jockey's orders ride the pace too: all out, the horse takes
        // what the pace gives and is kept going through what it takes; on a
        // workout it pays the pace's toll and is never asked for more.
        if (i == luck.RiddenEntry && luck.RiddenOrders == 1) shift = std::max(shift, 0.0f);
        if (i == luck.RiddenEntry && luck.RiddenOrders == -1) shift = std::min(shift, 0.0f);
        for (std::size_t j = static_cast<std::size_t>(luck.PacePole); j < 13; ++j) luck.Rating[j][e] += shift;
        if (luck.Pace >= kHotPace && behind <= kNearTheLead) luck.Trip[e] |= kTripChasedHotPace;
    }
}

}  // namespace verdano
