/*
 * Turns the state of a race into spoken sentences and decides which of them reach the voice. The
 * free functions only read the MeetingState and build text for a pole, the wire or the results,
 * while RaceCaller remembers in race_ what has already been called. FrameShown compares the
 * state's call marks with that memory, so it can run on frame after frame without repeating a
 * call. Skipped silences the rest of the running, but ResultsPosted still speaks. Settings are
 * asked again at each call, so a change takes effect during a race.
 */
#include "game/race_caller.h"

#include <algorithm>
#include <cctype>

#include "platform/numbers.h"
#include "platform/text_format.h"
#include "racing/margins.h"
#include "racing/playback.h"
#include "racing/simulation.h"
#include "wagering/results.h"

namespace verdano {
namespace {

constexpr const char* kSmallNumbers[] = {"no",    "one",  "two",    "three",  "four",   "five",  "six",
                                         "seven", "eight", "nine",  "ten",    "eleven", "twelve", "thirteen",
                                         "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen",
                                         "twenty"};

std::string NumberWords(int n) {
    if (n >= 0 && n <= 20) return kSmallNumbers[n];
    return std::to_string(n);
}

std::string Name(const MeetingState& state, int entry) { return Trim(state.RaceField[entry].Name); }

// The running order at pole k from the call's places.
void OrderAtPole(const MeetingState& state, int k, std::vector<int>& order) {
    // Entries are 0-based and places 1-based; -1 stays where no entry holds the place.
    order.assign(static_cast<std::size_t>(state.FieldSize), -1);
    for (int e = 0; e < state.FieldSize; ++e) {
        const int place = state.CallPositions(e + 1, k);
        if (place >= 1 && place <= state.FieldSize) order[static_cast<std::size_t>(place - 1)] = e;
    }
}

std::string Price(const std::string& cell) { return "$" + Trim(cell); }

}  // namespace

// Puts the text between MarginText's brackets into words. For "(2½)" the digits give whole = 2 and
// the Latin-1 sign left over gives "half", so the result is "two and a half lengths"; "(1½)"
// becomes "a length and a half".
std::string MarginWords(std::string_view lengths) {
    const std::string text = MarginText(lengths);
    const std::size_t close = text.find(')');
    const std::string m = text.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    if (m == "ns") return "a nose";
    if (m == "hd") return "a head";
    if (m == "nk") return "a neck";
    int whole = 0;
    std::size_t i = 0;
    while (i < m.size() && std::isdigit(static_cast<unsigned char>(m[i]))) whole = whole * 10 + (m[i++] - '0');
    const std::string sign = m.substr(i);
    std::string fraction;
    if (sign == "\xBC") fraction = "quarter";
    else if (sign == "\xBD") fraction = "half";
    else if (sign == "\xBE") fraction = "three-quarters";
    // With neither a whole length nor a known fraction, the margin falls back to a nose.
    if (whole == 0) {
        if (fraction == "half") return "half a length";
        if (fraction == "quarter") return "a quarter length";
        if (fraction == "three-quarters") return "three-quarters of a length";
        return "a nose";
    }
    if (whole == 1) {
        if (fraction.empty()) return "a length";
        return std::string("a length and ") + (fraction == "half" ? "a half" : fraction == "quarter" ? "a quarter" : "three-quarters");
    }
    std::string words = NumberWords(whole);
    if (!fraction.empty()) words += std::string(" and ") + (fraction == "half" ? "a half" : fraction == "quarter" ? "a quarter" : "three-quarters");
    return words + " lengths";
}

std::string PoleWords(int pole) {
    switch (pole) {
    case 1: return "A furlong gone";
    case 2: return "The quarter";
    case 4: return "The half";
    case 6: return "Three-quarters";
    default: {
        std::string words = NumberWords(pole) + " furlongs";
        words[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(words[0])));
        return words;
    }
    }
}

// Counts the runs between blanks and the listed marks, to measure a call against its time. A
// hyphen does not split a word: "Ann by two lengths, Bob second." counts 6, and "three-quarters"
// counts 1.
int WordCount(std::string_view text) {
    int words = 0;
    bool inWord = false;
    for (char c : text) {
        const bool blank = c == ' ' || c == ',' || c == '.' || c == ':' || c == '!' || c == ';';
        if (!blank && !inWord) ++words;
        inWord = !blank;
    }
    return words;
}

// Counts the frames from this pole's call until the first horse reaches the next pole, or the
// finish if that is nearer. When no horse gets there, the frames left in the race are used, and
// never less than 0.
int FramesToNextPole(const MeetingState& state, int pole) {
    const int from = state.CallFrame[pole];
    const int target = (std::min(pole + 1, static_cast<int>(state.RaceFurlongs))) * kFurlongPixels;
    for (int f = std::max(from, 1); f <= state.FrameTotal; ++f)
        for (int e = 0; e < state.FieldSize; ++e)
            if (state.RunX(f, e) >= target) return f - from;
    return std::max(0, state.FrameTotal - from);
}

std::string PoleCall(const MeetingState& state, int pole, CallerLevel level, double secondsToNextPole) {
    std::vector<int> order;
    OrderAtPole(state, pole, order);
    if (order.empty() || order[0] < 0) return {};
    const int n = state.FieldSize;
    auto named = [&](int p) { return p < n && order[static_cast<std::size_t>(p)] >= 0; };
    // The margin between place p and the one after it, both counted from 1. The leader's own cell
    // already holds the lead; the others hold lengths behind the leader, so two cells are
    // subtracted: second 1.5 behind and third 4 behind makes gap(2) 2.5.
    auto gap = [&](int p) {
        const int entry = order[static_cast<std::size_t>(p)];
        if (p <= 1) return std::string(state.CallLengths(order[0], pole));
        const float behind = static_cast<float>(ParseNumber(state.CallLengths(entry, pole)));
        const int front = order[static_cast<std::size_t>(p - 1)];
        const float ahead = static_cast<float>(ParseNumber(state.CallLengths(front, pole)));
        return LengthsText(std::max(0.0f, behind - ahead));
    };
    const std::string leader = Name(state, order[0]);
    // Filled from the longest call to the shortest. The choice below takes the first that fits, so
    // a new wording has to go in by its length.
    std::vector<std::string> calls;
    if (level == CallerLevel::EveryCall && named(3)) {
        calls.push_back(PoleWords(pole) + ": " + leader + " by " + MarginWords(gap(1)) + ", " +
                        Name(state, order[1]) + " by " + MarginWords(gap(2)) + ", " + Name(state, order[2]) +
                        ", then " + Name(state, order[3]) + ".");
    }
    if (level == CallerLevel::EveryCall && named(2)) {
        calls.push_back(PoleWords(pole) + ": " + leader + " by " + MarginWords(gap(1)) + ", " +
                        Name(state, order[1]) + ", then " + Name(state, order[2]) + ".");
    }
    if (named(1)) calls.push_back(leader + " by " + MarginWords(gap(1)) + ", " + Name(state, order[1]) + " second.");
    calls.push_back(leader + " leads.");
    const double budget = secondsToNextPole * kWordsPerSecond;
    // A slow break or a wide trip is told when there is time for it.
    const std::string trip = TripRemark(state, pole);
    // A shorter call with the remark is preferred to a longer one without it. With a budget of 10
    // words, "Ann by two lengths, Bob second." (6) and "Bob broke slowly." (3) make 9 and are said
    // together, even if a call of 10 words would have fitted alone.
    if (!trip.empty())
        for (const std::string& call : calls)
            if (WordCount(call) + WordCount(trip) <= budget) return call + " " + trip;
    for (const std::string& call : calls)
        if (WordCount(call) <= budget) return call;
    // The shortest call is said even when it is over the budget, so a pole with a known leader is
    // not passed in silence.
    return calls.back();
}

// Gives a remark at two poles only: the first furlong for a slow break, and two furlongs after the
// far turn's first for a wide trip. If several horses qualify, the lowest entry is named.
std::string TripRemark(const MeetingState& state, int pole) {
    const bool atTheBreak = pole == 1;
    const bool offTheTurn = pole == FarTurnFirstFurlong(state.RaceFurlongs) + 2;
    if (!atTheBreak && !offTheTurn) return {};
    const std::uint8_t what = atTheBreak ? kTripSlowBreak : kTripWide;
    for (int e = 0; e < state.FieldSize; ++e)
        if (state.Trip[e] & what)
            return Name(state, e) + (what == kTripSlowBreak ? " broke slowly." : " went wide on the turn.");
    return {};
}

std::string WireCall(const MeetingState& state) {
    // The first home and the one nearest it when the winner reaches the wire.
    const int f = state.FinishFrame;
    if (f < 1 || state.FieldSize < 1) return {};
    int first = 0;
    // A strict comparison, so horses level on the frame leave the lower entry in front.
    for (int e = 1; e < state.FieldSize; ++e)
        if (state.RunX(f, e) > state.RunX(f, first)) first = e;
    int second = -1;
    for (int e = 0; e < state.FieldSize; ++e)
        if (e != first && (second < 0 || state.RunX(f, e) > state.RunX(f, second))) second = e;
    if (second < 0) return Name(state, first) + " wins it!";
    const int pixels = state.RunX(f, first) - state.RunX(f, second);
    // 32 pixels make a length, so anything under half a length is called a photo and no winner is
    // named. A lead of 80 pixels is 80 / 32 = 2.5 lengths.
    if (pixels < 16) return "It's a photo!";
    return Name(state, first) + " wins it, by " + MarginWords(LengthsText(static_cast<float>(pixels) / 32.0f)) + "!";
}

std::string ResultsCall(const MeetingState& state, bool newTrackRecord) {
    const int n = std::min<int>(4, state.FieldSize);
    if (n < 1) return {};
    std::string text = "The official order:";
    for (int p = 0; p < n; ++p) {
        // RunningOrder holds 0-based entries; the number spoken is one higher.
        const int entry = state.RunningOrder[p];
        text += std::string(p == 0 ? " " : "; ") + std::to_string(entry + 1) + ", " + Name(state, entry);
    }
    text += ".";
    // Prices is read as rows of three, one row for each of the first three home. The second's row
    // starts at 3 and is read from 4, the third's starts at 6 and is read at 8, so each lower
    // place has one price fewer.
    const ResultsView prices = ResultsPrices(state);
    const int w1 = state.RunningOrder[0];
    text += " " + Name(state, w1) + " pays " + Price(prices.Prices[0]) + ", " + Price(prices.Prices[1]) + " and " +
            Price(prices.Prices[2]) + ".";
    if (n >= 2)
        text += " " + Name(state, state.RunningOrder[1]) + ", " + Price(prices.Prices[4]) + " and " +
                Price(prices.Prices[5]) + ".";
    if (n >= 3) text += " " + Name(state, state.RunningOrder[2]) + " shows " + Price(prices.Prices[8]) + ".";
    // The amount is what follows the last "$", so an earlier "$" in the line is not taken for the
    // payoff. Without one the exacta is left out.
    const std::size_t dollar = prices.ExactaLine.rfind('$');
    if (n >= 2 && dollar != std::string::npos)
        text += " The exacta pays $" + Trim(prices.ExactaLine.substr(dollar + 1)) + ".";
    if (newTrackRecord) text += " " + Name(state, w1) + " sets a track record!";
    if (state.HumanPlayers == 1 && state.OwnerPurseWon > 0 && state.FinishWord == "first")
        text += " A winner for owner " + Trim(state.PlayerNames[1]) + "!";
    for (int e = 0; e < state.FieldSize; ++e) {
        // 1 means claimed by the first player and 2 claimed from that player; another positive
        // flag gives the price alone.
        const int flag = state.RaceField[e].ClaimFlag;
        if (flag <= 0) continue;
        text += " " + Name(state, e) + " is claimed for $" + FormatNumber(state.ClaimedPrice, "##,##0");
        if (flag == 1) text += " by " + Trim(state.PlayerNames[1]);
        else if (flag == 2) text += " from " + Trim(state.PlayerNames[1]);
        text += ".";
    }
    return text;
}

// Choosing the screen reader route silences the game's voice only while a screen reader is
// running. Without one the voice still speaks, so the calls are not lost.
bool RaceCaller::Speaks() const {
    if (settings_.Level == CallerLevel::Off || !settings_.VoiceAvailable) return false;
    return !(settings_.ScreenReaderRunning && settings_.Route == CallRoute::ScreenReader);
}

// Whenever the game's voice is silent the calls are left to the screen reader; otherwise it hears
// them unless the route is the game's voice alone.
bool RaceCaller::ScreenReaderHearsCalls() const {
    if (!Speaks()) return true;
    return settings_.Route != CallRoute::GameVoice;
}

// Does not ask Speaks(), so callers must do that first. Empty text is dropped, which lets the call
// builders return nothing when there is nothing to say.
void RaceCaller::Say(const std::string& text) {
    if (!text.empty()) voice_.Say(text);
}

void RaceCaller::Tell(const std::string& text) {
    if (Speaks()) Say(text);
}

// A new race id clears the marks of the last race; the same id keeps them, so calls already made
// are not repeated.
void RaceCaller::Follow(const MeetingState& state) {
    if (race_.RaceId == state.RaceId) return;
    race_ = {};
    race_.RaceId = state.RaceId;
}

void RaceCaller::FrameShown(const MeetingState& state) {
    // Comes before the Speaks() test, so the old race's marks go even while the voice is silent.
    Follow(state);
    if (!Speaks()) return;
    const CallerLevel level = settings_.Level;
    const int last = state.RaceFurlongs;
    if (level >= CallerLevel::Leaders && !race_.Skipped) {
        if (!race_.BreakCalled && state.FrameNo >= 1) {
            race_.BreakCalled = true;
            Say("They're off!");
        }
        // Only the newest pole is called. If poles 2 and 3 were both marked since the last look, 3
        // is called and 2 is dropped as out of date. The race's last pole is left to the wire
        // call.
        int newest = 0;
        for (int k = race_.LastPoleCalled + 1; k < last && k <= 8; ++k)
            if (state.CallMade[k] != 0) newest = k;
        if (newest > 0) {
            race_.LastPoleCalled = newest;
            // The interval is in milliseconds: 40 frames at 50 ms are 2.0 seconds.
            const double seconds =
                FramesToNextPole(state, newest) * static_cast<double>(state.View.Timer2Interval) / 1000.0;
            Say(PoleCall(state, newest, level, seconds));
        }
    }
    // The last pole must be marked 2, where the earlier poles need only be nonzero. This stands
    // outside the level test, so a level below Leaders still gets the wire call.
    if (!race_.WireCalled && last >= 1 && last <= 8 && state.CallMade[last] == 2) {
        race_.WireCalled = true;
        if (!race_.Skipped) Say(WireCall(state));
    }
}

void RaceCaller::Skipped(const MeetingState& state) {
    Follow(state);
    // Stays set until Follow sees another race id, so neither poles nor the wire are called for
    // the rest of this race.
    race_.Skipped = true;
    if (Speaks()) voice_.Stop();
}

void RaceCaller::ResultsPosted(const MeetingState& state, bool newTrackRecord) {
    if (!Speaks()) return;
    Say(ResultsCall(state, newTrackRecord));
}

}  // namespace verdano
