#include "racing/race_card.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#include "state/main_window_state.h"
#include "horses/horse_record.h"
#include "platform/numbers.h"
#include "platform/record_file.h"
#include "platform/text_format.h"
#include "racing/race_history.h"
#include "racing/replays.h"
#include "racing/simulation.h"

namespace verdano {
namespace {

constexpr const char* kTitle = "Verdano";
constexpr int kMaxCandidates = 1001;  // SortPairs columns 0 to 1000

// Every box of the race card opens under the normal pointer.
class NormalPointerDialogs final : public Dialogs {
public:
    NormalPointerDialogs(Dialogs& inner, RaceCardScreens& screens) : inner_(inner), screens_(screens) {}
    using Dialogs::Message;
    Answer Message(const std::string& text, const std::string& title, Icon icon, Buttons buttons,
                   Answer defaultButton) override {
        screens_.SetBusyPointer(false);
        return inner_.Message(text, title, icon, buttons, defaultButton);
    }
    Answer MessageInColumns(const std::string& text, const std::string& title, Icon icon) override {
        screens_.SetBusyPointer(false);
        return inner_.MessageInColumns(text, title, icon);
    }

private:
    Dialogs& inner_;
    RaceCardScreens& screens_;
};

// Int(Rnd * n): 0 to n - 1, in single precision like every draw of the game.
int DrawBelow(Random& random, int n) {
    return std::min(Int(random.Next() * static_cast<float>(n)), n - 1);
}

std::int32_t Column(std::string_view record, int first, int width) {
    return ParseInt(record.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(width)));
}

void GiveBackEntryFee(MeetingState& state) {
    if (state.HumanPlayers == 1 && state.EntryFee > 0) state.PlayerCash[1] += state.EntryFee;
}

bool IsMaiden(RaceClass type) {
    return type == RaceClass::AllowanceMaiden || type == RaceClass::ClaimingMaiden;
}

bool IsEligible(RaceClass type, std::int32_t firsts, std::int32_t earnings, std::int32_t starts) {
    if (IsMaiden(type)) return firsts == 0;
    if (type == RaceClass::Stakes) return firsts >= 2 && earnings >= 25000;
    // Claiming keeps out the horses that earn too well for the price.
    if (type == RaceClass::Claiming && starts > 5)
        return static_cast<double>(earnings) / starts < 5000.0;
    return true;
}

// Winners are drawn sooner: their key is lowered as if they had rested longer.
std::int32_t KeyLowering(RaceClass type, std::int32_t firsts, std::int32_t starts) {
    if (firsts < 1 || (type != RaceClass::Allowance && type != RaceClass::Claiming)) return 0;
    if (type == RaceClass::Claiming) return 2;
    // A winner with no start on file has the best ratio there is.
    const float ratio = starts > 0 ? static_cast<float>(firsts) / static_cast<float>(starts) : 1.0f;
    if (ratio >= 0.3f) return 4;
    if (ratio >= 0.15f) return 3;
    return 2;
}

bool IsOwned(const MeetingState& state, std::int32_t number) {
    for (int k = 1; k <= 10; ++k)
        if (state.StableHorses[k] != 0 && state.StableHorses[k] == number) return true;
    return false;
}

void ExchangeCandidates(MeetingState& state, int a, int b) {
    std::swap(state.SortPairs(0, a), state.SortPairs(0, b));
    std::swap(state.SortPairs(1, a), state.SortPairs(1, b));
}

void ResetBoard(MeetingState& state) {
    MainWindowView& v = state.View;
    v.PhotoButtonVisible = false;
    v.ResultsButtonVisible = false;
    v.SplitTime = "0:00.00";
    v.FurlongLabel[0] = "1 Furlong";
    v.FinishWireVisible = false;
    for (int p = 0; p < 4; ++p) {
        v.BoardNumbers[p].clear();
        v.BoardNames[p].clear();
    }
    state.FrameNo = 0;
    state.FrameTotal = 0;
    static constexpr std::int16_t kStartPhases[12] = {1, 0, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3};
    for (int i = 0; i < 12; ++i) state.GaitPhase[i] = kStartPhases[i];
    state.CallMade.Fill(0);
}

// The horses at the left end of the upper strip, one lane each.
void LineUpAtStart(MeetingState& state) {
    const int lane = 108 / state.FieldSize;
    for (int i = 0; i < 12; ++i) {
        TrackImage& image = state.View.Image2[i];
        image.Visible = false;
        image.Left = 0;
        image.Top = lane * i + 8;
        if (i < state.FieldSize) {
            image.Picture = i * 10;  // its own first stride picture
            image.Visible = true;
        }
        state.FurlongsRun[i] = 0;
        state.HorseX[i] = 0;
    }
}

// A later race of the card says nothing of its troubles: it is drawn again
// at the next race.
class QuietDialogs final : public Dialogs {
public:
    using Dialogs::Message;
    Answer Message(const std::string&, const std::string&, Icon, Buttons, Answer defaultButton) override {
        return defaultButton;
    }
};

// The draw of a race of the card: the horses already on it stay out.
class CardDraw final : public RaceSetup {
public:
    explicit CardDraw(const std::vector<RaceAhead>& ahead) : ahead_(ahead) {}
    bool HeldBack(int horse) const override {
        for (const RaceAhead& r : ahead_)
            if (std::find(r.Horses.begin(), r.Horses.end(), horse) != r.Horses.end()) return true;
        return false;
    }

private:
    const std::vector<RaceAhead>& ahead_;
};

std::int32_t RaceNumberOf(const std::string& raceId) {
    return raceId.size() > 4 ? ParseInt(std::string_view(raceId).substr(4)) : 0;
}

RaceAhead SettingsOf(const MeetingState& state, std::int32_t race) {
    RaceAhead r;
    r.Race = race;
    r.FieldSize = state.FieldSize;
    r.RaceFurlongs = state.RaceFurlongs;
    r.SurfaceCode = static_cast<int>(state.TrackSurface);
    r.RaceClassCode = static_cast<int>(state.RaceCondition);
    r.Purse = state.Purse;
    r.DistanceText = state.View.DistanceText;
    r.ConditionsText = state.View.ConditionsText;
    r.TrackRecordText = state.View.TrackRecordText;
    return r;
}

void ApplySettings(MeetingState& state, const RaceAhead& r) {
    state.FieldSize = r.FieldSize;
    state.RaceFurlongs = r.RaceFurlongs;
    state.TrackSurface = static_cast<Surface>(r.SurfaceCode);
    state.View.TurfColour = state.TrackSurface == Surface::Turf;
    state.RaceCondition = static_cast<RaceClass>(r.RaceClassCode);
    state.Purse = r.Purse;
    state.View.DistanceText = r.DistanceText;
    state.View.ConditionsText = r.ConditionsText;
    state.View.TrackRecordText = r.TrackRecordText;
}

}  // namespace

bool DrawCardAhead(MeetingState& state, Ports& ports) {
    ExoticBook& book = state.Exotics;
    const std::string thisId = state.RaceId;
    const std::int32_t thisRace = RaceNumberOf(thisId);
    // A card of other races (a game loaded after the history moved on) is
    // no card of this meeting: its tickets were refunded when it was dropped.
    if (!book.Ahead.empty() && book.Ahead.front().Race != thisRace) {
        book.Ahead.clear();
        book.Multi.clear();
    }
    const RaceAhead accepted = SettingsOf(state, 0);
    std::int32_t entered = ParseInt(state.EnteredHorseNo);
    std::int16_t fee = state.EntryFee;
    // A horse already on the card cannot be entered in another of its races.
    if (entered > 0 && CardDraw(book.Ahead).HeldBack(entered)) {
        GiveBackEntryFee(state);
        state.EnteredHorseNo = "000";
        entered = 0;
        fee = 0;
    }
    std::int32_t race = book.Ahead.empty() ? thisRace : NextRaceNumber(book.Ahead.back().Race);
    bool failed = false;
    while (book.Ahead.size() < static_cast<std::size_t>(3) && !failed) {
        ApplySettings(state, accepted);
        state.RaceId = RaceIdText(race);
        state.EnteredHorseNo = ZeroPad(entered, 3);
        const bool first = book.Ahead.empty();
        CardDraw held(book.Ahead);
        // Only this race's troubles are told: a later race is drawn again next time.
        QuietDialogs quiet;
        Ports drawPorts{first ? ports.dialogs : quiet, ports.sound, ports.printer, ports.help, ports.random};
        if (!SelectEligibleHorses(state, drawPorts, &held)) {
            failed = true;
            break;
        }
        if (state.EligibleCount != kRaceGoesAhead) {
            if (first)
                ports.dialogs.Message(TooFewHorsesText(state.RaceCondition, state.EligibleCount), kTitle,
                                      Icon::Exclamation);
            failed = true;
            break;
        }
        if (!LoadRaceField(state, drawPorts.dialogs)) {
            failed = true;
            break;
        }
        ShufflePostPositions(state, ports.random);
        RaceAhead drawn = SettingsOf(state, race);
        for (int i = 0; i < state.FieldSize; ++i) drawn.Horses.push_back(ParseInt(state.RaceField[i].Number));
        drawn.EnteredHorse = entered;
        drawn.EntryFee = fee;
        entered = 0;  // the owner's horse goes into the first race drawn now
        fee = 0;
        book.Ahead.push_back(std::move(drawn));
        race = NextRaceNumber(race);
    }
    state.RaceId = thisId;
    if (book.Ahead.empty()) {
        ApplySettings(state, accepted);
        GiveBackEntryFee(state);
        return false;
    }
    // An owner's horse entered when no race could be drawn for it (the card
    // was full, a race cancelled and called again) runs in none: its fee goes back.
    if (entered > 0) GiveBackEntryFee(state);
    // This race runs as it was drawn, by its horses as they stand now.
    const RaceAhead& now = book.Ahead.front();
    ApplySettings(state, now);
    state.EnteredHorseNo = ZeroPad(now.EnteredHorse, 3);
    // Its fee was paid when it was drawn and stays with the card.
    state.EntryFee = 0;
    for (int k = 0; k < state.FieldSize; ++k) {
        state.FieldOffsets[k] = static_cast<std::int32_t>(HorseRecordPosition(now.Horses[static_cast<std::size_t>(k)]));
        state.SortPairs(0, k) = now.Horses[static_cast<std::size_t>(k)];
    }
    state.EligibleCount = kRaceGoesAhead;
    // The post positions were drawn with the card; the records are read again.
    return LoadRaceField(state, ports.dialogs);
}

void ReadNextRaceId(MeetingState& state) {
    const auto history = RaceHistoryPath(state.AppDir);
    if (FileExists(history)) {
        const auto length = FileLength(history);
        if (!length) return;  // unreadable: the race number stays as it was
        // A history under 104 bytes holds no race: the card starts at race 1.
        if (*length - 93 <= 10) {
            state.RaceId = RaceIdText(1);
            return;
        }
    }
    if (const auto last = ReadLastRaceNumber(state.AppDir)) state.RaceId = RaceIdText(NextRaceNumber(*last));
}

std::string TooFewHorsesText(RaceClass type, int eligible) {
    std::string text;
    if (type == RaceClass::Stakes)
        text = "For a horse to qualify for a Stakes race, the horse must have won at least two races and "
               "earned at least $25,000 in total winnings.\r\n\r\n";
    else if (IsMaiden(type))
        text = "For a horse to qualify for a Maiden race, the horse must be a non-winner.\r\n\r\n";
    if (eligible == 0) text += "No horses";
    else if (eligible == 1) text += "Only 1 horse";
    else text += "Only " + IntText(eligible) + " horses";
    return text + " qualified for ths type of race.  You need at least 5 eligible horses for a "
                  "sanctioned Elmwood Downs race!";
}

bool SelectEligibleHorses(MeetingState& state, Ports& ports, const RaceSetup* setup) {
    state.EligibleCount = kRaceGoesAhead;
    const auto path = HorseFilePath(state.AppDir);
    const RaceClass type = state.RaceCondition;
    int count = 0;
    const std::int32_t nextRace =
        state.RaceId.size() > 4 ? ParseInt(std::string_view(state.RaceId).substr(4)) : 0;
    // A horse that never ran is keyed at 0, the oldest race there is, so that
    // horses that ran the first races tie with it. Once the numbers have
    // started again, a horse that ran before the restart is keyed at or below
    // 0; never-raced horses then go a whole cycle lower, still first.
    std::array<bool, kMaxCandidates> neverRan{};
    bool ranLastCycle = false;
    errno = 0;
    // Only usable records are visited: a damaged one is simply not drawn.
    const bool read = FileExists(path) &&
                      ForEachHorse(state.AppDir, [&](int number, std::string_view r) {
                          // The key is the last race counted back from this one on the race
                          // cycle, so the horses that ran just before the numbers start again
                          // still count as the latest.
                          const std::int32_t lastRace = Column(r, 103, 5);
                          const std::int32_t rested = RacesSinceLastRan(nextRace, lastRace);
                          std::int32_t key = nextRace - rested;
                          const std::int32_t starts = Column(r, 99, 4);
                          const std::int32_t firsts = Column(r, 49, 3);
                          const std::int32_t earnings = Column(r, 42, 7);
                          if (setup && setup->HeldBack(number)) return true;
                          if (setup && setup->Restricted() ? !setup->MayRun(number)
                                                           : !IsEligible(type, firsts, earnings, starts))
                              return true;
                          key -= KeyLowering(type, firsts, starts);
                          if (IsOwned(state, number)) return true;  // owned horses run only when entered
                          state.SortPairs(0, count) = number;
                          state.SortPairs(1, count) = key;
                          neverRan[count] = rested == kNeverRan;
                          if (rested != kNeverRan && lastRace >= nextRace) ranLastCycle = true;
                          return ++count < kMaxCandidates;
                      });
    if (!ranLastCycle)
        for (int c = 0; c < count; ++c)
            if (neverRan[c]) state.SortPairs(1, c) += kNeverRan - nextRace;
    if (!read) {
        std::string text = "There was an error opening HORSES.VD.  ";
        if (FileExists(path) && errno != 0) text += std::strerror(errno);
        ports.dialogs.Message(text, "File Read Error", Icon::Exclamation);
        return false;
    }
    if (count < kMinimumField) {
        state.EligibleCount = static_cast<std::int16_t>(count);
        return true;
    }

    ShuffleCandidates(state, ports.random, count);
    // Longest rested first; keys within 2 of each other keep the shuffle's order.
    for (int k = 0; k <= count - 2; ++k)
        for (int l = k + 1; l <= count - 1; ++l)
            if (state.SortPairs(1, l) + 2 < state.SortPairs(1, k)) ExchangeCandidates(state, k, l);

    // Fewer horses than the field asks for: the field shrinks and stays so.
    if (count < state.FieldSize) state.FieldSize = static_cast<std::int16_t>(count);
    for (int k = 0; k < state.FieldSize; ++k)
        state.FieldOffsets[k] = static_cast<std::int32_t>(HorseRecordPosition(state.SortPairs(0, k)));

    // The player's entered horse takes the last place of the draw.
    const std::int32_t entered = ParseInt(state.EnteredHorseNo);
    if (entered > 0) {
        const int last = state.FieldSize - 1;
        state.FieldOffsets[last] = static_cast<std::int32_t>(HorseRecordPosition(entered));
        state.SortPairs(0, last) = entered;
    }
    return true;
}

void ShuffleCandidates(MeetingState& state, Random& random, int count) {
    for (int pass = 0; pass < 20; ++pass)
        for (int j = 0; j < count; ++j) ExchangeCandidates(state, j, DrawBelow(random, count));
}

bool LoadRaceField(MeetingState& state, Dialogs& dialogs) {
    const auto path = HorseFilePath(state.AppDir);
    for (int i = 0; i < state.FieldSize; ++i) {
        const auto bytes = FileExists(path) ? ReadBytes(path, state.FieldOffsets[i], kHorseRecordLength)
                                            : std::nullopt;
        // A record that does not carry the number it was read by (the entered
        // horse's too) would have the race's statistics written to another.
        const std::int64_t offset = state.FieldOffsets[i] - 1;
        const int n = static_cast<int>(offset / static_cast<std::int64_t>(kHorseRecordLength)) + 1;
        const bool own = bytes && offset % static_cast<std::int64_t>(kHorseRecordLength) == 0 &&
                         IsUsableHorseRecord(n, *bytes);
        if (!own) {
            dialogs.Message("Error Opening the HORSES DATABASE!", "File Read Error", Icon::Exclamation);
            return false;
        }
        const std::int16_t claim = state.RaceField[i].ClaimFlag;
        state.RaceField[i] = ParseHorseRecord(*bytes);
        state.RaceField[i].ClaimFlag = claim;
    }
    return true;
}

void ShufflePostPositions(MeetingState& state, Random& random) {
    const int n = state.FieldSize;
    for (int pass = 0; pass < 20; ++pass)
        for (int j = 0; j < n; ++j) std::swap(state.RaceField[DrawBelow(random, n)], state.RaceField[j]);
}

void AssignHorseArt(MeetingState& state) {
    for (int e = 0; e < state.FieldSize; ++e) {
        const std::string& colour = state.RaceField[e].Colour;
        const char letter = colour.empty() ? ' ' : colour[0];
        int first;
        if (letter == 'G') first = 0;
        else if (letter == 'B') first = 36;
        else if (letter == 'R') first = 72;
        else continue;  // no pictures for another coat: the slot keeps what it had
        for (int g = 0; g < 3; ++g) state.View.Image1Art[e * 10 + g] = first + 3 * e + g;
    }
}

bool PrepareRaceCard(MeetingState& state, Ports& ports, RaceCardScreens& screens, RaceSetup* setup) {
    screens.SetBusyPointer(true);
    NormalPointerDialogs dialogs(ports.dialogs, screens);
    Ports cardPorts{dialogs, ports.sound, ports.printer, ports.help, ports.random};
    ResetBoard(state);

    if (state.ExoticWagers && !setup) {
        if (!DrawCardAhead(state, cardPorts)) {
            screens.SetBusyPointer(false);
            return false;
        }
    } else if (!SelectEligibleHorses(state, cardPorts, setup)) {
        GiveBackEntryFee(state);
        screens.SetBusyPointer(false);
        return false;
    }
    if (!(state.ExoticWagers && !setup)) {
        if (state.EligibleCount != kRaceGoesAhead) {
            dialogs.Message(TooFewHorsesText(state.RaceCondition, state.EligibleCount), kTitle,
                            Icon::Exclamation);
            GiveBackEntryFee(state);
            screens.SetBusyPointer(false);
            return false;
        }
        if (!LoadRaceField(state, dialogs)) {
            GiveBackEntryFee(state);
            screens.SetBusyPointer(false);
            return false;
        }
        ShufflePostPositions(state, ports.random);
    }
    ComputeFurlongRatings(state, ports.random);
    AssignHorseArt(state);
    LineUpAtStart(state);
    if (state.SoundOn == 1) PlaySoundEffect(state, ports.sound, 3);

    screens.SetBusyPointer(false);
    screens.ShowEntries();
    if (state.EligibleCount == kEntriesCancelled) {
        // The horses stay at the start; nothing is run and nothing written.
        state.EligibleCount = 0;
        return false;
    }
    DisableMainMenus(state);
    // The draws the race takes are kept for its replay; they are the game's own, unchanged.
    state.RaceDraws.clear();
    RecordingRandom recording(ports.random, state.RaceDraws);
    PutRaceOnTrack(state, SimulateRace(state.Race(), recording));
    if (setup) setup->RaceOnTrack(state);
    return true;
}


}  // namespace verdano
