/*
 * Turns a race that was run into one line of text and back, and finds that line again in the
 * replays file. A record holds the race's inputs, the generator's draws and a digest of the
 * frames; RebuildReplay simulates from the first two and hands the run back only when the digest
 * agrees. WalkDraws repeats the simulation's order of draws, so writer and reader agree on the
 * meaning of each packed digit without storing it. Records of both text versions can stand in one
 * file, told apart by their first character.
 */
#include "racing/replays.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/durable_file.h"
#include "platform/numbers.h"
#include "platform/record_file.h"
#include "platform/side_file.h"
#include "platform/text_format.h"
#include "racing/simulation.h"

namespace verdano {
namespace {

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Base64Value(char c) {
    const char* at = std::strchr(kBase64, c);
    // strchr also finds the terminating zero of the alphabet, so a zero character is turned away
    // by itself; otherwise it would read as 64.
    return c != '\0' && at ? static_cast<int>(at - kBase64) : -1;
}

// Takes a 16-bit value into the hash low byte first, by xor and then multiply. Stored digests
// depend on this order.
std::uint64_t Fnv(std::uint64_t h, std::int16_t v) {
    for (int b = 0; b < 2; ++b) h = (h ^ ((static_cast<std::uint16_t>(v) >> (8 * b)) & 0xFF)) * 1099511628211ull;
    return h;
}

// A draw of the game's generator is a whole number of 2^-24: its 24 bits.
bool TwentyFourBits(float draw, std::uint32_t& bits) {
    const float scaled = draw * 0x1p24f;
    // The range is tested before the conversion to an integer, so a NaN, a negative or a draw of 1
    // or more never reaches it. A float holds 24 significant bits, so the scaling is exact: 0.5
    // gives 8388608.
    if (!(draw >= 0.0f && draw < 1.0f) || scaled != static_cast<float>(static_cast<std::uint32_t>(scaled))) return false;
    bits = static_cast<std::uint32_t>(scaled);
    return true;
}

char HexDigit(int v) { return "0123456789abcdef"[v & 15]; }
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// ---- the compact form: the steps the classic model made of its draws ----

// One draw as the race model uses it: the whole part of draw times rating,
// a digit of radix |rating| (and one more for the 0 a negative rating can
// also give).
struct Digit {
    std::uint32_t Radix = 1;
    std::uint32_t Value = 0;
};

constexpr int kMostFrames = 20000;

// The model's draws frame by frame, as SimulateRace takes them: each horse
// in turn until the first is home. With `draws` the digits they give; with
// `digits` (decoding) the draws that give them.
template <typename Take>
bool WalkDraws(const ReplayRecord& r, Take&& take) {
    // Must keep step with SimulateRace: which rating a draw meets depends on the furlong the horse
    // has reached, and that depends on the steps before it. A change of order or step there and
    // not here makes the digits mean something else.
    Table<std::int16_t, 0, 11> x{}, furlongs{}, phase{};
    for (int e = 0; e < r.FieldSize; ++e) phase[e] = static_cast<std::int16_t>(r.GaitPhase[e] & 3);
    bool finished = false;
    int done = 0;
    // Counted in furlongs over the whole field: 12 runners over 8 furlongs make 96, and the walk
    // ends when the last horse is home.
    const int toRun = r.RaceFurlongs * r.FieldSize;
    for (int frame = 1; done < toRun; ++frame) {
        // A bound on the frames, so that a number which makes no sense for this race cannot keep
        // the walk going.
        if (frame > kMostFrames) return false;
        for (int e = 0; e < r.FieldSize; ++e) {
            int step = kRunInStep;
            if (!finished) {
                int k = 0;
                // The callback sets k, the whole part added to the horse's base step, and may end
                // the walk by returning false.
                if (!take(r.FurlongRating(furlongs[e], e), k)) return false;
                step = std::max(kShortestStep, kStepBase[phase[e]] + k);
            }
            phase[e] = static_cast<std::int16_t>((phase[e] + 1) & 3);
            x[e] = static_cast<std::int16_t>(x[e] + step);
            if (x[e] - furlongs[e] * kFurlongPixels >= kFurlongPixels && furlongs[e] < r.RaceFurlongs) {
                furlongs[e] = static_cast<std::int16_t>(furlongs[e] + 1);
                ++done;
                // Takes effect at once, within the frame: horses later in the same frame already
                // run in at the fixed step and take no draw.
                if (furlongs[e] == r.RaceFurlongs) finished = true;
            }
        }
    }
    return true;
}

// Gives step k as a digit from 0 to radix less one. For a rating of 50, k = 7 is digit 7 of radix
// 50; for a rating of -5, k runs from -5 to 0, so k = -2 is digit 3 of radix 6. A step outside its
// range clears ok, which is never set again, so one flag can serve a whole walk.
Digit DigitOf(int rating, int k, bool& ok) {
    if (rating > 0) {
        ok = ok && k >= 0 && k < rating;
        return {static_cast<std::uint32_t>(rating), static_cast<std::uint32_t>(k)};
    }
    if (rating == 0) {
        ok = ok && k == 0;
        // Radix 1 adds nothing to the packed number, yet the digit keeps its place in the
        // sequence.
        return {1, 0};
    }
    ok = ok && k >= rating && k <= 0;
    return {static_cast<std::uint32_t>(1 - rating), static_cast<std::uint32_t>(k - rating)};
}

// A draw that gives step k of the rating.
float DrawFor(int rating, int k) { return k == 0 ? 0.0f : (static_cast<float>(k) + 0.5f) / static_cast<float>(rating); }

// The digits as one number, the first digit lowest: d1 + r1 (d2 + r2 (...)),
// in 32-bit words, lowest first.
std::vector<std::uint32_t> Pack(const std::vector<Digit>& digits) {
    std::vector<std::uint32_t> words;
    // Works from the last digit to the first, multiplying what is there by the radix and adding
    // the digit. Digits 7 of radix 50 and 3 of radix 10 become 3 * 50 + 7 = 157, from which
    // TakeDigit gets 7 first and then 3.
    for (std::size_t i = digits.size(); i-- > 0;) {
        std::uint64_t carry = digits[i].Value;
        for (std::uint32_t& w : words) {
            const std::uint64_t v = static_cast<std::uint64_t>(w) * digits[i].Radix + carry;
            w = static_cast<std::uint32_t>(v);
            carry = v >> 32;
        }
        // The carry stays below the radix and so fits one word. A carry of 0 adds no word, so the
        // number 0 is an empty list.
        if (carry) words.push_back(static_cast<std::uint32_t>(carry));
    }
    return words;
}

// The lowest digit of radix taken off the number.
std::uint32_t TakeDigit(std::vector<std::uint32_t>& words, std::uint32_t radix) {
    std::uint64_t rest = 0;
    for (std::size_t i = words.size(); i-- > 0;) {
        const std::uint64_t v = rest << 32 | words[i];
        words[i] = static_cast<std::uint32_t>(v / radix);
        rest = v % radix;
    }
    while (!words.empty() && words.back() == 0) words.pop_back();
    return static_cast<std::uint32_t>(rest);
}

std::string Base64Bytes(const std::vector<std::uint32_t>& words) {
    std::string bytes;
    for (std::uint32_t w : words)
        for (int b = 0; b < 4; ++b) bytes += static_cast<char>((w >> (8 * b)) & 0xFF);
    while (!bytes.empty() && bytes.back() == '\0') bytes.pop_back();
    while (bytes.size() % 3) bytes += '\0';
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t v = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                                static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                                static_cast<unsigned char>(bytes[i + 2]);
        for (int k = 3; k >= 0; --k) text += kBase64[(v >> (6 * k)) & 63];
    }
    return text;
}

// Undoes Base64Bytes: four characters make three bytes, and the bytes make words with the lowest
// first. Fails on a length that is not a multiple of four or on a character outside the alphabet.
bool WordsOfBase64(std::string_view text, std::vector<std::uint32_t>& words) {
    if (text.size() % 4) return false;
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t v = 0;
        for (std::size_t c = 0; c < 4; ++c) {
            const int d = Base64Value(text[i + c]);
            if (d < 0) return false;
            v = v << 6 | static_cast<std::uint32_t>(d);
        }
        bytes += static_cast<char>(v >> 16);
        bytes += static_cast<char>(v >> 8);
        bytes += static_cast<char>(v);
    }
    // Rounded up to whole words: 6 bytes need 2 words, the second half filled.
    words.assign((bytes.size() + 3) / 4, 0);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        words[i / 4] |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * (i % 4));
    while (!words.empty() && words.back() == 0) words.pop_back();
    return true;
}

// The draws of the compact form, or nothing when its number does not fit the race.
std::optional<std::vector<float>> DrawsOfSteps(const ReplayRecord& r, std::vector<std::uint32_t> words,
                                               bool sentinel = false) {
    std::vector<float> draws;
    const bool walked = WalkDraws(r, [&](int rating, int& k) {
        bool any = true;
        // Only the radix is wanted from this call; step 0 is within range for any rating.
        const Digit radix = DigitOf(rating, 0, any);
        const std::uint32_t v = TakeDigit(words, radix.Radix);
        // Reverses DigitOf: digit 3 at a rating of -5 is step -2.
        k = rating > 0 ? static_cast<int>(v) : rating == 0 ? 0 : static_cast<int>(v) + rating;
        draws.push_back(DrawFor(rating, k));
        // A second bound beside the frame limit, on the draws a bad number can make us store.
        return draws.size() < 200000;
    });
    // With the sentinel exactly the 1 on top must be left, which shows a number cut short as well
    // as one run on. Without it nothing may be left, and missing high digits simply read as 0.
    const bool ended = sentinel ? words.size() == 1 && words[0] == 1 : words.empty();
    if (!walked || !ended) return std::nullopt;
    return draws;
}

// The compact text of the record's draws, when it gives the same frames.
std::optional<std::string> StepsText(const ReplayRecord& r) {
    std::vector<Digit> digits;
    std::size_t next = 0;
    bool ok = true;
    const bool walked = WalkDraws(r, [&](int rating, int& k) {
        if (next >= r.Draws.size()) return false;
        k = Int(r.Draws[next++] * static_cast<float>(rating));
        digits.push_back(DigitOf(rating, k, ok));
        return ok;
    });
    // Draws left over mean that the walk and the simulation parted ways, so the steps cannot be
    // trusted to stand for the race.
    if (!walked || !ok || next != r.Draws.size()) return std::nullopt;
    const std::vector<std::uint32_t> words = Pack(digits);
    const auto draws = DrawsOfSteps(r, words);
    if (!draws) return std::nullopt;
    ReplayRecord proof = r;
    proof.Draws = *draws;
    if (!RebuildReplay(proof).Run) return std::nullopt;
    return "S" + Base64Bytes(words);
}


// ---- the second version: one number in 189 printable Latin-1 characters ----

constexpr std::uint32_t kTextRadix = 189;

// Values 0 to 93 go to 0x21 to 0x7E and 94 to 188 to 0xA1 to 0xFF. The blank and the control
// characters are left out, so a blank can part the fields and no line end can fall inside a
// number.
char NumberChar(std::uint32_t v) { return static_cast<char>(v < 94 ? 0x21 + v : 0xA1 + (v - 94)); }
int NumberValue(char c) {
    // Through unsigned char, since a plain char may be negative for the upper half.
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x21 && u <= 0x7E) return u - 0x21;
    if (u >= 0xA1) return u - 0xA1 + 94;
    return -1;
}

// Least significant character first, with no fixed width; 0 would be an empty text, which does not
// occur as both writers put a 1 on top.
std::string NumberText(std::vector<std::uint32_t> words) {
    std::string text;
    while (!words.empty()) text += NumberChar(TakeDigit(words, kTextRadix));
    return text;
}

// The number a text writes, most significant character last, added into
// words (32 bits each, least first); false at a character no number uses.
bool AddNumberText(std::string_view text, std::vector<std::uint32_t>& words) {
    for (std::size_t i = text.size(); i-- > 0;) {
        const int v = NumberValue(text[i]);
        if (v < 0) return false;
        std::uint64_t carry = static_cast<std::uint32_t>(v);
        for (std::uint32_t& w : words) {
            const std::uint64_t x = static_cast<std::uint64_t>(w) * kTextRadix + carry;
            w = static_cast<std::uint32_t>(x);
            carry = x >> 32;
        }
        if (carry) words.push_back(static_cast<std::uint32_t>(carry));
    }
    return true;
}

bool WordsOfNumberText(std::string_view text, std::vector<std::uint32_t>& words) {
    words.clear();
    // Written without leading naughts: a text run on with them is no record's.
    if (text.empty() || NumberValue(text.back()) == 0) return false;
    return AddNumberText(text, words);
}

// The ratings (furlongs 0 to the distance less one: the wire's is never run)
// against their least and their span, then the phases.
void InputDigits(const ReplayRecord& r, std::vector<Digit>& digits) {
    int least = 127, most = -128;
    for (int e = 0; e < r.FieldSize; ++e)
        for (int j = 0; j < r.RaceFurlongs; ++j) {
            least = std::min<int>(least, r.FurlongRating(j, e));
            most = std::max<int>(most, r.FurlongRating(j, e));
        }
    // The least is shifted to run from 0. With ratings from 40 to 55 the two digits are 168 and
    // 15, each rating is then a digit of radix 16, and a 43 is written as 3. Ratings that are all
    // alike have radix 1 and take no room.
    digits.push_back({256, static_cast<std::uint32_t>(least + 128)});
    digits.push_back({256, static_cast<std::uint32_t>(most - least)});
    for (int e = 0; e < r.FieldSize; ++e)
        for (int j = 0; j < r.RaceFurlongs; ++j)
            digits.push_back({static_cast<std::uint32_t>(most - least + 1), static_cast<std::uint32_t>(r.FurlongRating(j, e) - least)});
    for (int e = 0; e < r.FieldSize; ++e) digits.push_back({4, static_cast<std::uint32_t>(r.GaitPhase[e] & 3)});
}

bool TakeInputs(ReplayRecord& r, std::vector<std::uint32_t>& words) {
    const int least = static_cast<int>(TakeDigit(words, 256)) - 128;
    const int span = static_cast<int>(TakeDigit(words, 256));
    // Checked before any rating is taken: none can exceed least plus span, so all of them then fit
    // the range of a signed byte.
    if (least + span > 127) return false;
    for (int e = 0; e < r.FieldSize; ++e)
        for (int j = 0; j < r.RaceFurlongs; ++j)
            r.FurlongRating(j, e) = static_cast<std::int16_t>(least + static_cast<int>(TakeDigit(words, static_cast<std::uint32_t>(span + 1))));
    for (int e = 0; e < r.FieldSize; ++e) r.GaitPhase[e] = static_cast<std::int16_t>(TakeDigit(words, 4));
    return true;
}

// "V", the draws' form (S: the steps, W: 24 bits each), the field, the
// distance, the surface and class, Racing Luck (0 or 1), its ridden entry
// (a to l, or -) and orders (0 to 2 for -1 to 1), the digest, a blank and
// the number: the inputs, the draws and a 1 above them, so a number cut
// short or run on never reads.
std::string HeadV2(const ReplayRecord& r, char form) {
    // Ten characters, then sixteen of digest and a blank, which the reader addresses by position.
    // "VS128D30-1" is the steps form, 12 runners, 8 furlongs, dirt, class 3, no Racing Luck, no
    // ridden entry and orders 0.
    std::string head = "V";
    head += form;
    head += ZeroPad(r.FieldSize, 2) + IntText(r.RaceFurlongs);
    head += r.TrackSurface == Surface::Turf ? 'T' : 'D';
    head += static_cast<char>('0' + static_cast<int>(r.RaceCondition));
    head += r.RacingLuck ? '1' : '0';
    head += r.RiddenEntry >= 0 && r.RiddenEntry < 12 ? static_cast<char>('a' + r.RiddenEntry) : '-';
    head += static_cast<char>('0' + std::clamp<int>(r.RiddenOrders, -1, 1) + 1);
    return head + DigestText(r.Digest) + " ";
}

// Packs inputs and steps into a single number. It does not prove the result itself; ReplayText
// reads it back and runs the race.
std::optional<std::string> StepsTextV2(const ReplayRecord& r) {
    std::vector<Digit> digits;
    InputDigits(r, digits);
    std::size_t next = 0;
    bool ok = true;
    const bool walked = WalkDraws(r, [&](int rating, int& k) {
        if (next >= r.Draws.size()) return false;
        k = Int(r.Draws[next++] * static_cast<float>(rating));
        digits.push_back(DigitOf(rating, k, ok));
        return ok;
    });
    if (!walked || !ok || next != r.Draws.size()) return std::nullopt;
    // The 1 on top goes in last, above every digit, whatever their values.
    digits.push_back({2, 1});
    return HeadV2(r, 'S') + NumberText(Pack(digits));
}

// Whole draws go eight to a group of 26 characters (the last group holds
// what is left, in as few as will do), so a long race costs no more than
// its length to write or read.
constexpr int kGroupDraws = 8;
// Indexed by the number of draws, each width the least that holds 24 bits a draw: 189 to the third
// power is about 6.75 million, short of 2^24, so one draw needs 4. The widths all differ, so the
// length of the last group alone tells how many draws it holds.
constexpr int kGroupChars[kGroupDraws + 1] = {0, 4, 7, 10, 13, 16, 20, 23, 26};

std::string GroupText(const float* draws, int count) {
    std::vector<std::uint32_t> words;
    // Last draw first, so that the first ends up lowest and is read first.
    for (int k = count; k-- > 0;) {
        std::uint32_t bits = 0;
        // The result is not looked at: WholeTextV2 has already put every draw through the same
        // test.
        TwentyFourBits(draws[k], bits);
        std::uint64_t carry = bits;
        for (std::uint32_t& w : words) {
            const std::uint64_t x = (static_cast<std::uint64_t>(w) << 24) + carry;
            w = static_cast<std::uint32_t>(x);
            carry = x >> 32;
        }
        if (carry) words.push_back(static_cast<std::uint32_t>(carry));
    }
    std::string text;
    // Written to the full width, zeros included, unlike NumberText; the reader counts on the
    // width.
    for (int c = 0; c < kGroupChars[count]; ++c) text += NumberChar(TakeDigit(words, kTextRadix));
    return text;
}

bool DrawsOfGroups(std::string_view text, std::vector<float>& draws) {
    while (!text.empty()) {
        // Full groups come first; only the last may be narrower, and a width not in the table is
        // refused.
        const std::size_t width = std::min<std::size_t>(text.size(), kGroupChars[kGroupDraws]);
        int count = 0;
        for (int n = 1; n <= kGroupDraws; ++n)
            if (static_cast<std::size_t>(kGroupChars[n]) == width) count = n;
        if (count == 0) return false;
        std::vector<std::uint32_t> words;
        if (!AddNumberText(text.substr(0, width), words)) return false;
        for (int k = 0; k < count; ++k) draws.push_back(static_cast<float>(TakeDigit(words, 1u << 24)) * 0x1p-24f);
        if (!words.empty()) return false;  // more than the group's draws can hold
        text.remove_prefix(width);
    }
    return true;
}

// Gives nothing when a draw is not a multiple of 2^-24 or there are no draws; ReplayText then
// falls back to the first version.
std::optional<std::string> WholeTextV2(const ReplayRecord& r) {
    std::vector<Digit> digits;
    InputDigits(r, digits);
    for (float d : r.Draws) {
        std::uint32_t bits = 0;
        if (!TwentyFourBits(d, bits)) return std::nullopt;
    }
    if (r.Draws.empty()) return std::nullopt;
    digits.push_back({2, 1});
    std::string text = HeadV2(r, 'W') + NumberText(Pack(digits)) + " ";
    // Each group is a number of its own, so the work grows with the draws and not with their
    // square, as it does when every digit passes over one long number.
    for (std::size_t k = 0; k < r.Draws.size(); k += kGroupDraws)
        text += GroupText(r.Draws.data() + k, static_cast<int>(std::min<std::size_t>(kGroupDraws, r.Draws.size() - k)));
    return text;
}

std::optional<ReplayRecord> ReadReplayTextV2(std::int32_t race, std::string_view text) {
    // The length test also asks for at least one character after the head, so the fixed positions
    // below are all within the text.
    constexpr std::size_t kHead = 10 + 16 + 1;
    if (text.size() <= kHead || text[0] != 'V' || text[kHead - 1] != ' ') return std::nullopt;
    ReplayRecord r;
    r.Race = race;
    const char form = text[1];
    if (form != 'S' && form != 'W') return std::nullopt;
    if (text[2] < '0' || text[2] > '1' || text[3] < '0' || text[3] > '9') return std::nullopt;
    r.FieldSize = static_cast<std::int16_t>((text[2] - '0') * 10 + (text[3] - '0'));
    r.RaceFurlongs = static_cast<std::int16_t>(text[4] - '0');
    if (r.FieldSize < 1 || r.FieldSize > 12 || (r.RaceFurlongs != 6 && r.RaceFurlongs != 8)) return std::nullopt;
    if (text[5] != 'D' && text[5] != 'T') return std::nullopt;
    r.TrackSurface = text[5] == 'T' ? Surface::Turf : Surface::Dirt;
    if (text[6] < '0' || text[6] > '4' || (text[7] != '0' && text[7] != '1')) return std::nullopt;
    r.RaceCondition = static_cast<RaceClass>(text[6] - '0');
    r.RacingLuck = text[7] == '1';
    if (text[8] == '-') r.RiddenEntry = -1;
    else if (text[8] >= 'a' && text[8] - 'a' < r.FieldSize) r.RiddenEntry = static_cast<std::int16_t>(text[8] - 'a');
    else return std::nullopt;
    if (text[9] < '0' || text[9] > '2') return std::nullopt;
    r.RiddenOrders = static_cast<std::int16_t>(text[9] - '0' - 1);
    for (std::size_t k = 10; k < 26; ++k) {
        const int v = HexValue(text[k]);
        if (v < 0) return std::nullopt;
        r.Digest = r.Digest << 4 | static_cast<std::uint64_t>(v);
    }
    std::string_view number = text.substr(kHead), groups;
    if (form == 'W') {
        const std::size_t blank = number.find(' ');
        if (blank == std::string_view::npos) return std::nullopt;
        groups = number.substr(blank + 1);
        number = number.substr(0, blank);
    }
    std::vector<std::uint32_t> words;
    // Takes the inputs off the bottom. What remains in words is the steps with the 1 above them
    // for S, and the 1 alone for W.
    if (!WordsOfNumberText(number, words) || !TakeInputs(r, words)) return std::nullopt;
    if (form == 'S') {
        auto made = DrawsOfSteps(r, std::move(words), true);
        if (!made || made->empty()) return std::nullopt;
        r.Draws = std::move(*made);
        return r;
    }
    if (!(words.size() == 1 && words[0] == 1) || groups.empty() || !DrawsOfGroups(groups, r.Draws)) return std::nullopt;
    return r;
}

}  // namespace

std::filesystem::path ReplaysPath(const std::filesystem::path& appDir) { return appDir / kReplaysFileName; }

std::uint64_t RunDigest(const RaceRun& run, int fieldSize) {
    // The frame count and each runner's finish go in first, then place and sprite frame by frame.
    // The start value and this order are part of the format: with either changed, the replays
    // already kept no longer match and will not play.
    std::uint64_t h = 1469598103934665603ull;
    h = Fnv(h, run.FrameTotal);
    for (int e = 0; e < fieldSize; ++e) h = Fnv(h, run.HorseFinishFrame[e]);
    for (int f = 1; f <= run.FrameTotal && f <= run.RunX.Frames(); ++f)
        for (int e = 0; e < fieldSize; ++e) {
            h = Fnv(h, run.RunX(f, e));
            h = Fnv(h, run.RunSprite(f, e));
        }
    return h;
}

std::string DigestText(std::uint64_t digest) {
    // Sixteen digits and the terminating zero. The leading zeros are kept because both readers
    // expect exactly sixteen.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
    return text;
}

RaceInputs ReplayRecord::Inputs() const {
    RaceInputs inputs;
    inputs.FieldSize = FieldSize;
    inputs.RaceFurlongs = RaceFurlongs;
    inputs.TrackSurface = TrackSurface;
    inputs.RaceCondition = RaceCondition;
    inputs.FurlongRating = FurlongRating;
    inputs.GaitPhase = GaitPhase;
    inputs.RacingLuck = RacingLuck;
    inputs.RiddenEntry = RiddenEntry;
    inputs.RiddenOrders = RiddenOrders;
    return inputs;
}

std::optional<ReplayRecord> MakeReplayRecord(std::int32_t race, const RaceInputs& inputs, const RaceRun& run,
                                             const std::vector<float>& draws) {
    // A record without draws could not be run again, and both readers refuse one.
    if (draws.empty() || inputs.FieldSize < 1 || inputs.FieldSize > 12) return std::nullopt;
    ReplayRecord r;
    r.Race = race;
    r.FieldSize = inputs.FieldSize;
    r.RaceFurlongs = inputs.RaceFurlongs;
    r.TrackSurface = inputs.TrackSurface;
    r.RaceCondition = inputs.RaceCondition;
    for (int j = 0; j <= 12; ++j)
        for (int e = 0; e < 12; ++e) {
            // The wire's rating is never run: no horse draws once the first is home.
            const bool read = e < inputs.FieldSize && j < inputs.RaceFurlongs;
            const std::int16_t v = read ? inputs.FurlongRating(j, e) : 0;
            // The text forms have one byte for a rating, so a race with a rating beyond it gets no
            // record rather than a changed one.
            if (v < -128 || v > 127) return std::nullopt;
            r.FurlongRating(j, e) = v;
        }
    for (int e = 0; e < 12; ++e) r.GaitPhase[e] = static_cast<std::int16_t>(e < inputs.FieldSize ? inputs.GaitPhase[e] & 3 : 0);
    r.RacingLuck = inputs.RacingLuck;
    // Without Racing Luck the ridden entry and orders are set to none, so they do not depend on
    // what the caller left in the inputs.
    r.RiddenEntry = inputs.RacingLuck && inputs.RiddenEntry >= 0 && inputs.RiddenEntry < inputs.FieldSize ? inputs.RiddenEntry : -1;
    r.RiddenOrders = inputs.RacingLuck ? static_cast<std::int16_t>(std::clamp<int>(inputs.RiddenOrders, -1, 1)) : 0;
    r.Draws = draws;
    r.Digest = RunDigest(run, inputs.FieldSize);
    return r;
}

// "12 8 D " + the ratings (two hex digits each, furlongs 0 to the distance,
// entry by entry) + " " + the phases + " " + the digest + " " + a letter for
// the draws' form (T: 24 bits each, F: the 32 bits of a float) + the draws
// in base 64.
std::string ReplayTextV1(const ReplayRecord& r, bool compact) {
    std::string text = ZeroPad(r.FieldSize, 2) + " " + IntText(r.RaceFurlongs) + " " +
                       (r.TrackSurface == Surface::Turf ? "T" : "D") + IntText(static_cast<int>(r.RaceCondition)) + " ";
    for (int e = 0; e < r.FieldSize; ++e)
        for (int j = 0; j <= r.RaceFurlongs; ++j) {
            // Shifted to 0 to 255 for two hex digits: -3 becomes 125, written "7d". This version
            // does write the wire's rating, so each entry takes one rating more than the race has
            // furlongs.
            const int v = r.FurlongRating(j, e) + 128;
            text += HexDigit(v >> 4);
            text += HexDigit(v);
        }
    text += " ";
    for (int e = 0; e < r.FieldSize; ++e) text += static_cast<char>('0' + (r.GaitPhase[e] & 3));
    text += " " + DigestText(r.Digest) + " ";
    if (compact)
        if (const auto steps = StepsText(r)) return text + *steps;
    bool whole = true;
    std::vector<std::uint32_t> bits;
    bits.reserve(r.Draws.size());
    for (float d : r.Draws) {
        std::uint32_t b = 0;
        // A single draw that is not whole sends all of them to the float form, as one letter
        // speaks for the whole list.
        if (!TwentyFourBits(d, b)) whole = false;
        bits.push_back(b);
    }
    if (whole) {
        text += "T";
        for (std::uint32_t b : bits)
            for (int k = 3; k >= 0; --k) text += kBase64[(b >> (6 * k)) & 63];
    } else {
        text += "F";
        for (float d : r.Draws) {
            std::uint32_t b = 0;
            std::memcpy(&b, &d, sizeof b);
            // A float's 32 bits take six characters: the top two bits, then five times six.
            text += kBase64[(b >> 30) & 3];
            for (int k = 4; k >= 0; --k) text += kBase64[(b >> (6 * k)) & 63];
        }
    }
    return text;
}

std::string ReplayText(const ReplayRecord& r, bool compact) {
    // The steps keep only the whole part of draw times rating. Racing Luck also uses draws as
    // chances and amounts, and takes them before the first frame, where WalkDraws does not follow;
    // such a race needs its draws whole.
    if (compact && !r.RacingLuck)
        if (const auto steps = StepsTextV2(r)) {
            // Proven as it will be read: the text back, and the race run again from it.
            const auto back = ReadReplayTextV2(r.Race, *steps);
            if (back && RebuildReplay(*back).Run) return *steps;
        }
    // Also reached when the steps could not be made or did not prove themselves, so a failed proof
    // costs room and not the replay.
    if (const auto whole = WholeTextV2(r)) return *whole;
    return ReplayTextV1(r, false);
}

std::string ReplayLine(const ReplayRecord& r) { return SideRecordLine(r.Race, ReplayText(r)); }

namespace {

std::optional<ReplayRecord> ReadReplayTextV1(std::int32_t race, std::string_view text) {
    ReplayRecord r;
    r.Race = race;
    // "12 8 D0 "
    if (text.size() < 8 || text[2] != ' ' || text[4] != ' ' || text[7] != ' ') return std::nullopt;
    r.FieldSize = static_cast<std::int16_t>(ParseInt(text.substr(0, 2)));
    r.RaceFurlongs = static_cast<std::int16_t>(text[3] - '0');
    if (r.FieldSize < 1 || r.FieldSize > 12 || (r.RaceFurlongs != 6 && r.RaceFurlongs != 8)) return std::nullopt;
    if (text[5] != 'D' && text[5] != 'T') return std::nullopt;
    r.TrackSurface = text[5] == 'T' ? Surface::Turf : Surface::Dirt;
    if (text[6] < '0' || text[6] > '4') return std::nullopt;
    r.RaceCondition = static_cast<RaceClass>(text[6] - '0');
    std::size_t at = 8;
    const std::size_t ratings = static_cast<std::size_t>(r.FieldSize) * static_cast<std::size_t>(r.RaceFurlongs + 1) * 2;
    // Makes sure of the ratings and the blank after them: 12 runners over 8 furlongs take 12 * 9 *
    // 2 = 216 characters.
    if (text.size() < at + ratings + 1) return std::nullopt;
    for (int e = 0; e < r.FieldSize; ++e)
        for (int j = 0; j <= r.RaceFurlongs; ++j) {
            const int hi = HexValue(text[at]), lo = HexValue(text[at + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            r.FurlongRating(j, e) = static_cast<std::int16_t>(hi * 16 + lo - 128);
            at += 2;
        }
    if (text[at++] != ' ') return std::nullopt;
    // Covers the phases, a blank, the digest, a blank and the form letter, so the steps below can
    // advance without testing again.
    if (text.size() < at + static_cast<std::size_t>(r.FieldSize) + 1 + 16 + 2) return std::nullopt;
    for (int e = 0; e < r.FieldSize; ++e, ++at) {
        if (text[at] < '0' || text[at] > '3') return std::nullopt;
        r.GaitPhase[e] = static_cast<std::int16_t>(text[at] - '0');
    }
    if (text[at++] != ' ') return std::nullopt;
    for (int k = 0; k < 16; ++k, ++at) {
        const int v = HexValue(text[at]);
        if (v < 0) return std::nullopt;
        r.Digest = r.Digest << 4 | static_cast<std::uint64_t>(v);
    }
    if (text[at++] != ' ') return std::nullopt;
    const char form = text[at++];
    const std::string_view draws = text.substr(at);
    if (form == 'S') {
        std::vector<std::uint32_t> words;
        if (!WordsOfBase64(draws, words)) return std::nullopt;
        // No 1 stands above the number in this version, so the check is that nothing is left over.
        auto made = DrawsOfSteps(r, std::move(words));
        if (!made || made->empty()) return std::nullopt;
        r.Draws = std::move(*made);
        return r;
    }
    // Any other letter gives width 0 and is refused before the division by it.
    const std::size_t width = form == 'T' ? 4 : form == 'F' ? 6 : 0;
    if (width == 0 || draws.empty() || draws.size() % width != 0) return std::nullopt;
    r.Draws.reserve(draws.size() / width);
    for (std::size_t k = 0; k < draws.size(); k += width) {
        std::uint32_t b = 0;
        for (std::size_t c = 0; c < width; ++c) {
            const int v = Base64Value(draws[k + c]);
            if (v < 0) return std::nullopt;
            b = b << 6 | static_cast<std::uint32_t>(v);
        }
        float d = 0;
        if (form == 'T') d = static_cast<float>(b) * 0x1p-24f;
        else std::memcpy(&d, &b, sizeof d);
        r.Draws.push_back(d);
    }
    return r;
}

}  // namespace

std::optional<ReplayRecord> ReadReplayText(std::int32_t race, std::string_view text) {
    // The first version opens with the digits of the field size, so a V settles it. The file's
    // heading is not consulted.
    if (!text.empty() && text[0] == 'V') return ReadReplayTextV2(race, text);
    return ReadReplayTextV1(race, text);
}

RebuiltReplay RebuildReplay(const ReplayRecord& record) {
    RebuiltReplay rebuilt;
    // Feeds the recorded draws to the simulation in place of the generator.
    ReplayRandom draws(record.Draws);
    RaceRun run = SimulateRace(record.Inputs(), draws);
    rebuilt.Digest = RunDigest(run, record.FieldSize);
    // The run is handed back only if the digest matches and the draws were used up exactly. The
    // digest is filled in either way, so the caller can show what the frames gave.
    if (rebuilt.Digest == record.Digest && !draws.Overrun() && draws.AllUsed()) rebuilt.Run = std::move(run);
    return rebuilt;
}

namespace {

// The race's record looked for by halving the file: the records go in race
// order, so only a few windows of it are read. Nothing when the halving
// cannot tell (numbering started again, damage): the caller then reads on.
std::optional<std::string> HalvingFind(const std::filesystem::path& path, std::int32_t race) {
    constexpr std::int64_t kWindow = 64 * 1024;
    const auto length = FileLength(path);
    if (!length) return std::nullopt;
    // The first record in the window from `at` on, and where its line starts.
    const auto firstFrom = [&](std::int64_t at, std::int64_t& lineStart) -> std::int32_t {
        // ReadBytes counts positions from 1, offsets here from 0, hence the + 1.
        const auto bytes = ReadBytes(path, at + 1, static_cast<std::size_t>(std::min(kWindow, *length - at)));
        if (!bytes) return -1;
        // A window inside the file mostly opens in mid-line, so everything up to the first line
        // end is skipped; only at offset 0 is the first line whole.
        std::size_t p = at == 0 ? 0 : bytes->find('\n');
        if (p == std::string::npos) return -1;
        if (at != 0) ++p;
        while (p < bytes->size()) {
            const std::size_t end = bytes->find('\n', p);
            if (end == std::string::npos) return -1;
            std::string_view line(bytes->data() + p, end - p);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            const SideRecord r = ReadSideRecordLine(line);
            // Lines that yield no race number are stepped over.
            if (r.Race > 0) {
                lineStart = at + static_cast<std::int64_t>(p);
                return r.Race;
            }
            p = end + 1;
        }
        return -1;
    };
    std::int64_t lo = 0, hi = *length;
    // lo is 0 or the start of a record of an earlier race. hi is the file's end or a point after
    // which the first record is of this race or a later one.
    while (hi - lo > kWindow) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        std::int64_t start = 0;
        const std::int32_t found = firstFrom(mid, start);
        if (found < 0) return std::nullopt;
        if (found < race) lo = start;
        else hi = mid;
    }
    // Two windows, because the record sought may start after hi: firstFrom finds it up to one
    // window past the middle, and hi lies at most one window past lo.
    const auto bytes = ReadBytes(path, lo + 1, static_cast<std::size_t>(std::min(*length - lo, 2 * kWindow)));
    if (!bytes) return std::nullopt;
    std::optional<std::string> text;
    std::size_t p = 0;
    while (p < bytes->size()) {
        const std::size_t end = bytes->find('\n', p);
        if (end == std::string::npos) break;
        std::string_view line(bytes->data() + p, end - p);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const SideRecord r = ReadSideRecordLine(line);
        // No break here, so that a later line of the same race replaces an earlier one.
        if (r.Race == race) text = std::string(r.Text);
        p = end + 1;
    }
    // Empty also when the race simply has no record, so asking for an absent race costs a reading
    // of the whole file.
    return text;
}

}  // namespace

const char* ReplaysHeadingOf(std::string_view fileStart) {
    const std::string_view v1 = kReplaysHeadingV1;
    // The first heading must be followed by the end or a line end; a longer one that merely begins
    // with it does not count. Everything else is answered with the current heading, and whoever
    // opens the file with it judges whether it fits.
    const bool first = fileStart.substr(0, v1.size()) == v1 &&
                       (fileStart.size() == v1.size() || fileStart[v1.size()] == '\r' || fileStart[v1.size()] == '\n');
    return first ? kReplaysHeadingV1 : kReplaysHeading;
}

// Changes the heading in place and leaves the records alone, as each tells its own version. True
// also when there is nothing to change or the file cannot be read; false only when the write or
// the sync fails.
bool BringReplaysForward(const std::filesystem::path& appDir) {
    const auto path = ReplaysPath(appDir);
    const std::string_view v1 = kReplaysHeadingV1;
    const auto length = FileExists(path) ? FileLength(path) : std::optional<std::int64_t>(0);
    if (!length || *length < static_cast<std::int64_t>(v1.size()) + 1) return true;
    const auto head = ReadBytes(path, 1, v1.size() + 1);
    // This compares addresses, not text; it works because ReplaysHeadingOf returns that very
    // constant.
    if (!head || ReplaysHeadingOf(*head) != kReplaysHeadingV1) return true;
    // Equal lengths let the new heading cover the old one exactly, with no record moved or
    // overwritten.
    static_assert(std::char_traits<char>::length(kReplaysHeading) == std::char_traits<char>::length(kReplaysHeadingV1));
    return WriteBytes(path, 1, kReplaysHeading, CreateMode::MustExist) && SyncFileData(path);
}

// An empty result covers a missing file, an unreadable heading, a race not kept and a text that
// does not parse; only a later format is told apart, by Newer.
FindReplayResult FindReplay(const std::filesystem::path& appDir, std::int32_t race) {
    FindReplayResult result;
    const auto path = ReplaysPath(appDir);
    // The heading decides first; then the halving, then, when it cannot tell, every record.
    const auto head = FileExists(path) ? ReadBytes(path, 1, std::min<std::size_t>(64, FileLength(path).value_or(0)))
                                       : std::nullopt;
    if (!head) return result;
    std::string_view body;
    const char* heading = ReplaysHeadingOf(*head);
    const SideFileRead opened = side_detail::OpenBody(*head, heading, body);
    if (opened == SideFileRead::Newer) result.Newer = true;
    if (opened != SideFileRead::Read) return result;
    std::optional<std::string> text = HalvingFind(path, race);
    if (!text)
        ForEachSideRecord(path, heading, [&](const SideRecord& r) {
            if (r.Race == race) text = std::string(r.Text);  // the newest stands
        });
    if (text) result.Record = ReadReplayText(race, *text);
    return result;
}

// Looks no further than the first 64 KB and returns 0 when no record is found there. It is the
// first in file order, which need not be the lowest number.
std::int32_t FirstReplayRace(const std::filesystem::path& appDir) {
    const auto path = ReplaysPath(appDir);
    const auto length = FileLength(path);
    if (!length || *length == 0) return 0;
    const auto head = ReadBytes(path, 1, static_cast<std::size_t>(std::min<std::int64_t>(*length, 64 * 1024)));
    if (!head) return 0;
    std::int32_t first = 0;
    ForEachSideRecordIn(*head, ReplaysHeadingOf(*head), [&](const SideRecord& r) {
        if (first == 0) first = r.Race;
    });
    return first;
}

std::vector<std::int32_t> ReplayRaces(const std::filesystem::path& appDir) {
    std::vector<std::int32_t> races;
    const auto path = ReplaysPath(appDir);
    const auto head = FileExists(path) ? ReadBytes(path, 1, std::min<std::size_t>(64, FileLength(path).value_or(0)))
                                       : std::nullopt;
    if (!head) return races;
    ForEachSideRecord(path, ReplaysHeadingOf(*head), [&](const SideRecord& r) { races.push_back(r.Race); });
    // Sorted first because unique drops only neighbours that are equal; a race recorded twice is
    // then listed once.
    std::sort(races.begin(), races.end());
    races.erase(std::unique(races.begin(), races.end()), races.end());
    return races;
}

}  // namespace verdano
