// The race card: the race number, the field drawn by the rules of the race
// type, the horses at the start, the entries window and, unless cancelled,
// the race computed.
#pragma once

#include <cstdint>
#include <string>

#include "state/game_state.h"
#include "platform/ports.h"

namespace verdano {

// EligibleCount outcomes.
inline constexpr std::int16_t kRaceGoesAhead = 99;
inline constexpr std::int16_t kEntriesCancelled = 86;
inline constexpr int kMinimumField = 5;

// The windows Next Race opens; the main window implements it with the real
// dialogs, the tests with scripted fakes.
class RaceCardScreens {
public:
    virtual ~RaceCardScreens() = default;
    // The single human player's stable window, modal. Called under the busy
    // pointer, which the window gives back once it has loaded its horses.
    virtual void ShowStable() = 0;
    // The entries window, modal, opened under the normal pointer; it leaves
    // EligibleCount at 86 when cancelled.
    virtual void ShowEntries() = 0;
    // The busy (hourglass) pointer on or off.
    virtual void SetBusyPointer(bool busy) { (void)busy; }
};


// A hook on the race card for a game that sets some of its races itself (a
// season's series races); the classic meeting has none.
class RaceSetup {
public:
    virtual ~RaceSetup() = default;
    // After the settings step, before the field is drawn.
    virtual void AfterSettings(MeetingState& state, Ports& ports) { (void)state, (void)ports; }
    // Whether the draw is held to the horses MayRun names, whatever the race type asks.
    virtual bool Restricted() const { return false; }
    virtual bool MayRun(int horse) const { (void)horse; return true; }
    // Why a held race will not take the horse, as the box says it; empty when it may run.
    virtual std::string WhyNot(int horse) const { (void)horse; return {}; }
    // A horse kept out of the draw whatever the race type (one already on
    // the card drawn ahead).
    virtual bool HeldBack(int horse) const { (void)horse; return false; }
    // The race computed and on the track, before anything is written.
    virtual void RaceOnTrack(const MeetingState& state) { (void)state; }
};

// With the exotic wagers on (and no setup of its own), the fields of this race
// and the next two are drawn ahead for the daily double and the pick 3: the
// settings accepted now go to the race drawn now, the last of the card, and
// this race runs as it was drawn. The first race of a card draws all three
// with the same settings. False (after telling the player) when this race
// cannot be drawn; a later race that cannot be is simply left off the card.
bool DrawCardAhead(MeetingState& state, Ports& ports);

// RaceId from the last record of the race history ("RACE00001" when there is
// none). A history that cannot be read leaves RaceId as it was.
void ReadNextRaceId(MeetingState& state);

// From resetting the board to the computed race. False when no race is run
// (too few horses, a file error, or the entries window cancelled).
bool PrepareRaceCard(MeetingState& state, Ports& ports, RaceCardScreens& screens, RaceSetup* setup = nullptr);

// The eligibility scan: EligibleCount 99 and the field's FieldOffsets when at
// least five horses may run, otherwise EligibleCount = how many may. May
// lower FieldSize for good. False (after telling the player) when the horse
// file cannot be read.
bool SelectEligibleHorses(MeetingState& state, Ports& ports, const RaceSetup* setup = nullptr);

// The message shown when fewer than five horses qualify.
std::string TooFewHorsesText(RaceClass type, int eligible);

// 20 passes of random exchanges over columns 0 .. count - 1 of SortPairs.
void ShuffleCandidates(MeetingState& state, Random& random, int count);

// The chosen records into RaceField(0 .. FieldSize - 1). False (after telling
// the player) when the horse file cannot be read.
bool LoadRaceField(MeetingState& state, Dialogs& dialogs);

// 20 passes of random exchanges of whole RaceField entries: the post positions.
void ShufflePostPositions(MeetingState& state, Random& random);

// Each entry's stride pictures by its colour: "G" grey, "B" black, "R" bay.
void AssignHorseArt(MeetingState& state);

}  // namespace verdano
