/*
 * Turns the race history into par times, speed figures and a form for each requested horse. Scan
 * walks the fixed-length records in file order, groups neighbouring ones into races and keeps the
 * starts of the wanted horses; Finish then works out the pars, and has to run before a par,
 * figure, variant or form is asked for. FormOf goes through a horse's starts from newest to
 * oldest, building lines, career counts and an early score, which ProjectEarlyOrder compares
 * across a field. Variants are worked out on first request and kept, so a const call may still
 * write to the book.
 */
#include "reports/form_book.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/numbers.h"
#include "platform/record_file.h"
#include "platform/record_scan.h"
#include "platform/text_format.h"
#include "racing/race_history.h"
#include "wagering/past_performances.h"

namespace verdano {
namespace {

// Two distances, two surfaces, and five classes plus a slot for no class.
constexpr int kKeys = 2 * 2 * 6;

// Distance counts 12, surface 6 and class 1, so a turf mile without a class is 12 + 6 + 5 = 23,
// the last key. RaceClass must keep the values 0 to 4, since they are also the columns of
// kFixedPar.
int KeyOf(int furlongs, Surface surface, std::optional<RaceClass> raceClass) {
    return (furlongs == 6 ? 0 : 12) + (surface == Surface::Turf ? 6 : 0) + (raceClass ? static_cast<int>(*raceClass) : 5);
}

// A plain comparison also works for bytes above 127, which can be negative as char and are not
// valid arguments for std::isdigit.
bool Digit(char c) { return c >= '0' && c <= '9'; }

// The median of a list it may reorder; halves of a hundredth to even.
double Median(std::vector<double>& values) {
    // The list must not be empty; both callers check a minimum count first. nth_element leaves
    // nothing larger in front of the upper middle value, so the lower middle is the largest of
    // that front part: 3, 1, 4, 2 gives 3 and 2, and so 2.5.
    const std::size_t n = values.size();
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(n / 2), values.end());
    const double upper = values[n / 2];
    if (n % 2 == 1) return upper;
    const double lower = *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(n / 2));
    return (lower + upper) / 2.0;
}

// Fixed pars, measured on long meetings of the stock horses: allowance,
// maiden allowance, claiming, maiden claiming, stakes, and every race.
constexpr int kFixedPar[3][6] = {
    {7232, 7610, 7366, 7630, 7160, 7300},          // six furlongs
    {9821, 10310, 10000, 10290, 9740, 9910},       // a mile on dirt
    {9866, 10090, 9911, 10220, 9790, 9890},        // a mile on turf
};

}  // namespace

double PointsPerLength(int furlongs) { return furlongs == 6 ? 2.5 : 2.0; }

int ClassParFigure(std::optional<RaceClass> raceClass) {
    if (!raceClass) return 72;
    switch (*raceClass) {
        case RaceClass::Allowance: return 80;
        case RaceClass::AllowanceMaiden: return 38;
        case RaceClass::Claiming: return 63;
        case RaceClass::ClaimingMaiden: return 33;
        case RaceClass::Stakes: return 88;
    }
    return 72;
}

int FixedParHundredths(int furlongs, Surface surface, std::optional<RaceClass> raceClass) {
    // Turf is never run at six furlongs; such a race is figured as one on dirt.
    const int row = furlongs == 6 ? 0 : surface == Surface::Turf ? 2 : 1;
    return kFixedPar[row][raceClass ? static_cast<int>(*raceClass) : 5];
}

std::optional<int> TimeHundredths(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    int minutes = 0;
    const std::size_t colon = text.find(':');
    if (colon != std::string_view::npos) {
        // One or two digits must stand before the colon, so a bare ":11.88" is refused.
        if (colon == 0 || colon > 2 || !std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(colon), Digit))
            return std::nullopt;
        minutes = ParseInt(text.substr(0, colon));
        text.remove_prefix(colon + 1);
    }
    // "ss.hh"
    if (text.size() != 5 || !Digit(text[0]) || !Digit(text[1]) || text[2] != '.' || !Digit(text[3]) || !Digit(text[4]))
        return std::nullopt;
    const int seconds = ParseInt(text.substr(0, 2));
    // Seconds stop at 59 only when minutes are given; without a colon, up to 99 seconds are
    // accepted.
    if (colon != std::string_view::npos && seconds > 59) return std::nullopt;
    // "1:11.88" gives (1 * 60 + 11) * 100 + 88 = 7188.
    return (minutes * 60 + seconds) * 100 + ParseInt(text.substr(3, 2));
}

float MarginLengths(std::string_view text) {
    std::string_view m = text;
    if (!m.empty() && m.front() == '(') m.remove_prefix(1);
    while (!m.empty() && (m.back() == ' ' || m.back() == ')')) m.remove_suffix(1);
    // The brackets are gone by now, so "(nk)" matches here as "nk".
    if (m == "ns") return 0.05f;
    if (m == "hd") return 0.1f;
    if (m == "nk") return 0.25f;
    float lengths = 0;
    std::size_t k = 0;
    for (; k < m.size() && Digit(m[k]); ++k) lengths = lengths * 10 + static_cast<float>(m[k] - '0');
    if (k < m.size()) {
        // The fraction is a single byte above 127, and without the cast a signed char would be
        // negative and never equal 188 to 190. After a 2, byte 189 gives 2.5 lengths.
        const unsigned char sign = static_cast<unsigned char>(m[k]);
        if (sign == 188) lengths += 0.25f;
        else if (sign == 189) lengths += 0.5f;
        else if (sign == 190) lengths += 0.75f;
    }
    // Text with neither a known word, a leading digit nor a fraction comes out as 0.
    return lengths;
}

const char* RunningStyleText(RunningStyle style) {
    switch (style) {
        case RunningStyle::Front: return "Front";
        case RunningStyle::Stalker: return "Stalker";
        case RunningStyle::Closer: return "Closer";
        case RunningStyle::Unknown: break;
    }
    return "-";
}

// The history's records fed to the book a block at a time, in file order.
class FormBook::Scan {
public:
    Scan(FormBook& book, const RaceClasses& classes, const std::vector<int>& horses)
        : book_(book), classes_(classes), wanted_(1000, 0) {
        // Indexed directly by horse number, with slot 0 unused. All slots exist even for horses
        // not asked for, so FormOf can look up any number from 1 to 999 and find an empty list.
        book_.starts_.resize(1000);
        for (int n : horses)
            if (n >= 1 && n <= 999) wanted_[static_cast<std::size_t>(n)] = 1;
    }

    // The current race and place live in the object, so a race may begin in one block and go on in
    // the next. Each block must start on a record boundary; a partial record at its end is
    // ignored.
    void Feed(std::string_view history) {
        for (std::size_t at = 0; at + kHistoryRecordLength <= history.size(); at += kHistoryRecordLength) {
            const char* p = history.data() + at;
            ReadAheadOf(p);
            if (!UsableHistoryFrame(p)) continue;
            const std::string_view record(p, kHistoryRecordLength);
            // "ACE" and the race's five digits as one word, kept: the block they came in is gone by the next one.
            std::uint64_t race8;
            // memcpy reads the eight bytes whatever their alignment. The word is only tested for
            // equality, so byte order does not matter.
            std::memcpy(&race8, p + 4, sizeof race8);
            // A change in these bytes starts a new race, so a race's records must lie together.
            // The first one supplies the winner's time, and the order of the records gives the
            // places.
            if (race8 != current_) {
                current_ = race8;
                place_ = 0;
                Race race;
                // Five digits, as the usable record's test has proven.
                race.Number = (((p[7] - '0') * 10 + (p[8] - '0')) * 10 + (p[9] - '0')) * 100 + (p[10] - '0') * 10 + (p[11] - '0');
                race.Furlongs = record.substr(13, 2) == "6f" ? 6 : 8;
                race.TrackSurface = record.substr(15, 2) == "-T" ? Surface::Turf : Surface::Dirt;
                // A time that cannot be read becomes 0, which keeps the race out of the pars and
                // variants and gives its lines a figure of 0.
                race.WinnerHundredths = TimeHundredths(record.substr(32, 7)).value_or(0);
                const RaceClassRecord* c = classes_.Find(race.Number);
                if (c) race.Class = c->Class;
                book_.races_.push_back(race);
                // Pushed together with the race so that one RaceIndex serves both lists. The class
                // record is copied because the book can outlive the classes it was read from.
                book_.classes_.push_back(c ? std::optional<RaceClassRecord>(*c) : std::nullopt);
            }
            ++place_;
            const int horse = (p[0] - '0') * 100 + (p[1] - '0') * 10 + (p[2] - '0');
            // The digit tests must come before the lookup: they hold the index within 0 to 999.
            if (Digit(p[0]) && Digit(p[1]) && Digit(p[2]) && wanted_[static_cast<std::size_t>(horse)]) {
                Start start;
                start.RaceIndex = static_cast<std::uint32_t>(book_.races_.size() - 1);
                // The cap keeps the place within an int8_t.
                start.Place = static_cast<std::int8_t>(std::min(place_, 99));
                const std::string_view post = record.substr(40, 5);
                const std::size_t slash = post.find('/');
                start.Post = static_cast<std::int8_t>(ParseInt(post.substr(0, slash)));
                // Without a slash the field size is 0, and FormOf then leaves the start out of the
                // early score.
                start.Field =
                    static_cast<std::int8_t>(slash == std::string_view::npos ? 0 : ParseInt(post.substr(slash + 1)));
                // The five calls lie seven columns apart, at offsets 46, 53, 60, 67 and 74.
                for (std::size_t c = 0; c < 5; ++c)
                    start.Calls[c] = static_cast<std::int8_t>(ParseInt(record.substr(46 + 7 * c, 2)));
                // The margin read is the one right after the last call's place. The winner's own
                // margin columns are passed over, as it was beaten by nobody.
                start.BeatenLengths = place_ == 1 ? 0.0f : MarginLengths(record.substr(76, 4));
                std::copy_n(p + 7, start.Columns.size(), start.Columns.begin());
                book_.starts_[static_cast<std::size_t>(horse)].push_back(start);
            }
        }
    }

private:
    FormBook& book_;
    const RaceClasses& classes_;
    std::vector<char> wanted_;
    std::uint64_t current_ = 0;  // no usable record's columns 5-12 are naughts of bytes
    int place_ = 0;
};

// Sets no trips; a caller that wants them in the lines has to use SetTrips.
FormBook FormBook::FromBytes(std::string_view history, const RaceClasses& classes, const std::vector<int>& horses) {
    FormBook book;
    Scan scan(book, classes, horses);
    scan.Feed(history);
    book.Finish(classes);
    return book;
}

FormBook FormBook::Read(const std::filesystem::path& appDir, const std::vector<int>& horses, bool& ok) {
    ok = true;
    // The classes must be loaded before the scan, which looks up each race's class as it meets the
    // race.
    const RaceClasses classes = ReadRaceClasses(appDir).Classes;
    const auto path = RaceHistoryPath(appDir);
    FormBook book;
    Scan scan(book, classes, horses);
    // The whole history, a block at a time: every race counts toward the pars.
    if (FileExists(path))
        ok = ForEachRecordBlock(path, kHistoryRecordLength, [&](std::int64_t, std::string_view block) {
            scan.Feed(block);
            return true;
        });
    // Runs even when there is no history file: the pars then all come from the fixed table, and
    // the book can still be queried.
    book.Finish(classes);
    book.SetTrips(ReadRaceTrips(appDir));
    return book;
}

void FormBook::Finish(const RaceClasses&) {
    std::vector<std::vector<double>> times(kKeys);
    // Each timed race counts under one key, that of its own distance, surface and class slot.
    for (const Race& r : races_)
        if (r.WinnerHundredths > 0) times[static_cast<std::size_t>(KeyOf(r.Furlongs, r.TrackSurface, r.Class))].push_back(r.WinnerHundredths);
    par_.assign(kKeys, 0);
    for (int f : {6, 8})
        for (Surface s : {Surface::Dirt, Surface::Turf})
            for (int c = 0; c <= 5; ++c) {
                // The sixth round, c = 5, stands for no class and matches the slot KeyOf gives it.
                const std::optional<RaceClass> rc = c < 5 ? std::optional<RaceClass>(static_cast<RaceClass>(c)) : std::nullopt;
                const int key = KeyOf(f, s, rc);
                auto& list = times[static_cast<std::size_t>(key)];
                // In the default rounding mode nearbyint takes halves to the even number, so a
                // median of 7232.5 becomes 7232.
                par_[static_cast<std::size_t>(key)] = static_cast<int>(list.size()) >= kParRaces
                                                          ? static_cast<int>(std::nearbyint(Median(list)))
                                                          : FixedParHundredths(f, s, rc);
            }
}

int FormBook::ParHundredths(int furlongs, Surface surface, std::optional<RaceClass> raceClass) const {
    return par_[static_cast<std::size_t>(KeyOf(furlongs, surface, raceClass))];
}

// A faster winner has fewer hundredths and so earns more. An allowance at six furlongs won in 7188
// against a par of 7232 gives 80 + 44 * 12.5 / 100 = 85.5. The race needs a readable time, which
// callers check first.
double FormBook::RawWinnerFigure(std::size_t i) const {
    const Race& r = races_[i];
    const int par = ParHundredths(r.Furlongs, r.TrackSurface, r.Class);
    // Points of hundredths, worked so that a half point is exactly a half.
    return ClassParFigure(r.Class) + (par - r.WinnerHundredths) * PointsPerSecond(r.Furlongs) / 100.0;
}

double FormBook::Variant(std::size_t i) const {
    // NaN marks a variant not yet worked out, since 0 is a valid result. A size that differs from
    // the race list means the cache has not been set up.
    if (variant_.size() != races_.size()) variant_.assign(races_.size(), std::numeric_limits<double>::quiet_NaN());
    if (!std::isnan(variant_[i])) return variant_[i];
    std::vector<double> off;
    const Surface surface = races_[i].TrackSurface;
    // Goes from race i back through at most nine earlier ones: 12 down to 3 for i = 12, and 3 down
    // to 0 for i = 3. Testing j before lowering it stops the unsigned index from wrapping. Races
    // on the other surface or without a time use up a place in this window but add nothing.
    for (std::size_t j = i + 1; j-- > 0 && i - j < static_cast<std::size_t>(kVariantRaces);)
        if (races_[j].TrackSurface == surface && races_[j].WinnerHundredths > 0)
            off.push_back(RawWinnerFigure(j) - ClassParFigure(races_[j].Class));
    variant_[i] = static_cast<int>(off.size()) < kVariantLeast ? 0.0 : Median(off);
    return variant_[i];
}

HorseForm FormBook::FormOf(int horse, std::int32_t nextRace, int lines) const {
    HorseForm form;
    form.Number = ZeroPad(horse, 3);
    // A number out of range gets a form without career rows, while a valid horse that never ran
    // gets rows of zeros.
    if (horse < 1 || horse > 999) return form;
    const std::vector<Start>& starts = starts_[static_cast<std::size_t>(horse)];
    CareerRow career{"Career"}, dirt{"Dirt"}, turf{"Turf"}, six{"6 furlongs"}, mile{"A mile"};
    CareerRow orders[3] = {{"Workout"}, {"Try to win"}, {"All out"}};
    bool own = false;
    double early = 0;
    int earlyStarts = 0;
    // Starts are stored in file order, so walking backward puts the newest first and lets the line
    // limit and the style count favour recent races.
    for (std::size_t k = starts.size(); k-- > 0;) {
        const Start& s = starts[k];
        const Race& race = races_[s.RaceIndex];
        FormLine line;
        line.Race = race.Number;
        line.Furlongs = race.Furlongs;
        line.TrackSurface = race.TrackSurface;
        line.Class = classes_[s.RaceIndex];
        line.Post = s.Post;
        line.Field = s.Field;
        line.Finish = s.Place;
        for (std::size_t c = 0; c < 5; ++c) line.CallPlaces[c] = s.Calls[c];
        line.BeatenLengths = s.BeatenLengths;
        const bool shown = lines < 0 || static_cast<int>(form.Lines.size()) < lines;
        // Starts past the limit skip the figure, variant and trip, but still count below toward
        // the career box and, among the newest, the style.
        if (shown) {
            line.WinnerHundredths = race.WinnerHundredths;
            line.ParHundredths = ParHundredths(race.Furlongs, race.TrackSurface, race.Class);
            line.Variant = Variant(s.RaceIndex);
            // A raw figure of 85.5 with a variant of 1, beaten 2.5 lengths at six furlongs, is
            // 85.5 - 1 - 6.25 = 78.25, shown as 78.
            line.Figure = race.WinnerHundredths > 0
                              ? static_cast<int>(std::nearbyint(RawWinnerFigure(s.RaceIndex) - line.Variant -
                                                                line.BeatenLengths * PointsPerLength(race.Furlongs)))
                              : 0;
            // The oldest known start has none before it, so RacesSince stays 0 and Rested false.
            if (k > 0) {
                line.RacesSince = RacesSinceLastRan(race.Number, races_[starts[k - 1].RaceIndex].Number);
                line.Rested = line.RacesSince >= kLongRest;
            }
            line.Columns = std::string(s.Columns.data(), s.Columns.size());
            line.Trip = trips_.TripOf(race.Number, horse);
        }
        // Reads the current line's class through a reference, so each call must come before the
        // line is moved into the form.
        const auto count = [&](CareerRow& row) {
            ++row.Starts;
            if (s.Place == 1) ++row.Wins;
            if (s.Place == 2) ++row.Seconds;
            if (s.Place == 3) ++row.Thirds;
            // PurseShare is given the place counted from 0, so the winner passes 0.
            if (line.Class) row.Earnings += PurseShare(line.Class->Purse, s.Place - 1);
            else ++row.StartsWithoutPurse;
        };
        count(career);
        count(race.TrackSurface == Surface::Turf ? turf : dirt);
        count(race.Furlongs == 6 ? six : mile);
        if (line.Class && line.Class->EnteredHorse == horse) {
            own = true;
            // Orders of -1, 0 and 1 select the workout, try-to-win and all-out rows; values beyond
            // them fall to the nearest row.
            count(orders[std::clamp(line.Class->JockeyOrders + 1, 0, 2)]);
        }
        // A field of one would make the divisor below zero, and such a start does not use up one
        // of the kStyleStarts.
        if (earlyStarts < kStyleStarts && line.Field >= 2) {
            const double placeEarly = (line.CallPlaces[0] + line.CallPlaces[1]) / 2.0;
            // Places 2 and 4 in a field of nine average 3, giving (3 - 1) / 8 = 0.25. The clamp
            // holds call places outside the field's range to 0 or 1.
            early += std::clamp((placeEarly - 1.0) / (line.Field - 1), 0.0, 1.0);
            ++earlyStarts;
        }
        if (shown) form.Lines.push_back(std::move(line));
    }
    form.Career = {career, dirt, turf, six, mile};
    // The order rows appear only if at least one start was as the class record's entered horse.
    if (own)
        for (const CareerRow& row : orders) form.Career.push_back(row);
    if (earlyStarts > 0) {
        form.EarlyScore = early / earlyStarts;
        // The limits belong to the later style: exactly 0.25 is a Stalker and exactly 0.55 a
        // Closer.
        form.Style = form.EarlyScore < 0.25 ? RunningStyle::Front
                     : form.EarlyScore < 0.55 ? RunningStyle::Stalker
                                              : RunningStyle::Closer;
    }
    if (!starts.empty()) {
        form.RacesSinceLast = RacesSinceLastRan(nextRace, races_[starts.back().RaceIndex].Number);
        form.Rested = form.RacesSinceLast >= kLongRest;
    }
    return form;
}

std::vector<EarlyPosition> ProjectEarlyOrder(const std::vector<const HorseForm*>& field) {
    std::vector<std::pair<double, EarlyPosition>> order;
    for (std::size_t e = 0; e < field.size(); ++e) {
        const HorseForm* f = field[e];
        // Known scores lie between 0 and 1, so 2.0 sorts a null form or an unknown score behind
        // them.
        const double score = f && f->EarlyScore >= 0 ? f->EarlyScore : 2.0;
        order.push_back({score, {static_cast<int>(e), f ? f->Style : RunningStyle::Unknown}});
    }
    // Level scores keep the field's order.
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        // std::sort does not keep equal elements in order by itself, so the entry number has to
        // decide ties.
        return a.first != b.first ? a.first < b.first : a.second.Entry < b.second.Entry;
    });
    std::vector<EarlyPosition> result;
    for (const auto& [score, position] : order) result.push_back(position);
    return result;
}

std::string EarlyOrderText(const std::vector<EarlyPosition>& order) {
    // An empty order returns this label alone.
    std::string text = "Early:";
    for (std::size_t k = 0; k < order.size(); ++k)
        text += std::string(k ? "," : "") + " " + IntText(order[k].Entry + 1) + " (" + RunningStyleText(order[k].Style) + ")";
    return text;
}

}  // namespace verdano
