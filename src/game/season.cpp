/*
 * Runs a season of race days on top of a meeting: its calendar, its three series races, the money
 * of its races and its standings. SeasonRaceOnTrack appends an unsettled race, and
 * SeasonRaceSettled completes it with the seats' money and the place of its records in the race
 * history. Horse results are not kept in the season: ReadStandings reads them back from the
 * history and adds up the seats' money from the season itself. The standings then feed the text
 * lines shown to the player and, through SeasonRaceSetup, the list of horses allowed into a series
 * race.
 */
#include "game/season.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <unordered_map>

#include "game/settings.h"
#include "horses/horse_record.h"
#include "platform/checksum.h"
#include "platform/descriptor.h"
#include "platform/numbers.h"
#include "platform/record_file.h"
#include "platform/record_scan.h"
#include "platform/text_format.h"
#include "racing/race_history.h"
#include "reports/meeting_statistics.h"
#include "wagering/past_performances.h"
#include "wagering/payoffs.h"
#include "wagering/pools.h"

namespace verdano {
namespace {

// The sign goes before the dollar sign, so the number is formatted without it: -1250 gives
// "-$1,250".
std::string Money(std::int64_t dollars) {
    std::string text = FormatNumber(static_cast<double>(dollars < 0 ? -dollars : dollars), "#,###,##0");
    return (dollars < 0 ? "-$" : "$") + text;
}

// Prices are held in dimes: 84 gives "$8.40".
std::string PriceText(std::int32_t dimes) {
    return "$" + FormatNumber(dimes / 10.0, "#,##0.00");
}

std::string Trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// A longer text is cut to the width, so the columns after it stay aligned.
std::string Padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text.substr(0, width);
}

// Unlike Padded this does not cut: a number too wide for its column pushes the line out and keeps
// its digits.
std::string Right(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string HorseLabel(const HorseSeason& h) {
    const std::string name = Trimmed(h.Name);
    return name.empty() ? "Horse " + std::to_string(h.Horse) : name;
}

// Exchange sort: a later horse goes up only when it ranks strictly higher.
void SortHorses(std::vector<HorseSeason>& horses) {
    auto higher = [](const HorseSeason& a, const HorseSeason& b) {
        if (a.Earnings != b.Earnings) return a.Earnings > b.Earnings;
        return a.Wins() > b.Wins();
    };
    // An exchange can carry a horse past others equal to it, so the order of ties depends on the
    // order at the start. ReadStandings therefore sorts by horse number first.
    for (std::size_t i = 0; i + 1 < horses.size(); ++i)
        for (std::size_t j = i + 1; j < horses.size(); ++j)
            if (higher(horses[j], horses[i])) std::swap(horses[i], horses[j]);
}

// Works on its own copy, so one list of seats can be ranked in two ways. Seats that are all equal
// stay in seat order, since nothing is exchanged without a strictly higher rank.
template <typename Higher>
std::vector<BettorSeason> SortedBettors(std::vector<BettorSeason> bettors, Higher higher) {
    for (std::size_t i = 0; i + 1 < bettors.size(); ++i)
        for (std::size_t j = i + 1; j < bettors.size(); ++j)
            if (higher(bettors[j], bettors[i])) std::swap(bettors[i], bettors[j]);
    return bettors;
}

// Indexed by the pool number that SeatMoneyOfRace stores from PoolOfColumn, so the order of the
// words has to follow that numbering.
const char* const kPoolWords[5] = {"win", "place", "show", "quinella", "exacta"};

}  // namespace

// A race still on the track is not counted, so the result is also the index, from 0, of the next
// race to be settled.
int Season::RacesRun() const {
    return static_cast<int>(std::count_if(Races.begin(), Races.end(), [](const SeasonRace& r) { return r.Settled; }));
}

// Gives the series leg run at a race index counted from 0, or -1. A leg is the last race of its
// day: with 10 days of 9 races the legs fall on indexes 71, 80 and 89.
int Season::LegAt(int index) const {
    if (!Active) return -1;
    for (int leg = 0; leg < 3; ++leg) {
        const int day = Days - 2 + leg;  // the last three days
        // With fewer than three days the first legs would land on day 0 or earlier; they are left
        // out.
        if (day >= 1 && index == day * RacesPerDay - 1) return leg;
    }
    return -1;
}

Season StartSeason(int days) {
    Season season;
    season.Active = true;
    // The three legs are run on three different days, so a shorter season could not hold them all.
    season.Days = std::max(3, days);
    season.RacesPerDay = kRacesPerDay;
    return season;
}

// The position of a caption is the choice number SeasonOf takes: 0 for the open meeting, then the
// seasons in the order of kSeasonDays, then the contest.
std::vector<std::string> GameChoice::Captions() {
    std::vector<std::string> captions{"An open meeting"};
    for (int days : kSeasonDays)
        captions.push_back("A season of " + std::to_string(days) + " days of " + std::to_string(kRacesPerDay) +
                           " races");
    captions.push_back("A handicapping contest of 10 races");
    return captions;
}

Season GameChoice::SeasonOf(int choice) {
    // The open meeting and the contest are no seasons and get a default Season, as does a number
    // outside the list.
    if (choice < 1 || choice > static_cast<int>(kSeasonDays.size())) return Season{};
    return StartSeason(kSeasonDays[static_cast<std::size_t>(choice - 1)]);
}

std::vector<std::string> CalendarLines(const Season& season) {
    std::vector<std::string> lines;
    if (!season.Active) return lines;
    if (season.Over()) {
        lines.push_back("The season is over: " + std::to_string(season.TotalRaces()) + " races run.");
    } else {
        lines.push_back("Day " + std::to_string(season.Day()) + " of " + std::to_string(season.Days) + ", race " +
                        std::to_string(season.RaceOfDay()) + " of " + std::to_string(season.RacesPerDay));
        lines.push_back(std::to_string(season.RacesLeft()) + " races left");
    }
    bool any = false;
    // Starts at the first unsettled race, so a stakes race now on the track is still listed.
    for (int index = season.RacesRun(); index < season.TotalRaces(); ++index) {
        const int leg = season.LegAt(index);
        if (leg < 0) continue;
        if (!any) lines.push_back("Stakes races ahead:");
        any = true;
        const SeriesRace& race = kSeries[static_cast<std::size_t>(leg)];
        // Day and race are counted from 1 for the player. With 9 races a day, index 71 is day 71 /
        // 9 + 1 = 8 and race 71 % 9 + 1 = 9.
        lines.push_back("  Day " + std::to_string(index / season.RacesPerDay + 1) + ", race " +
                        std::to_string(index % season.RacesPerDay + 1) + ": the " + race.Name + ", " +
                        (race.Furlongs == 6 ? "6 furlongs" : "1 mile") + " on " +
                        (race.TrackSurface == Surface::Turf ? "turf" : "dirt") + ", purse " + Money(race.Purse));
    }
    if (!any && !season.Over()) lines.push_back("No stakes races ahead.");
    return lines;
}

bool ApplySeriesSettings(const Season& season, MeetingState& state, Ports& ports) {
    const int leg = season.NextLeg();
    // Before an ordinary race nothing is changed, and the false tells the caller that no series
    // settings apply.
    if (leg < 0) return false;
    const SeriesRace& race = kSeries[static_cast<std::size_t>(leg)];
    if (race.TrackSurface == Surface::Turf) {
        // On turf the distance is a mile whatever the race's Furlongs says; on dirt Furlongs
        // decides.
        SelectOneMile(state, ports);
        SelectTurf(state, ports);
    } else {
        SelectDirt(state, ports);
        if (race.Furlongs == 6) SelectSixFurlongs(state, ports);
        else SelectOneMile(state, ports);
    }
    SelectField(state, kSeriesField);
    SelectRaceType(state, RaceClass::Stakes);
    // Set after the selections above, so the series purse is the one that stands.
    state.Purse = race.Purse;
    state.View.ConditionsText = std::string("THE ") + race.Name + " Purse $" +
                                FormatNumber(race.Purse, "##,##0") + "\r\n" + kSeriesName + " Series";
    return true;
}

// Call this while the settings of the race are still in the state: its purse and leg are copied
// now and used when the standings are worked out. Once the season is over nothing is added.
void SeasonRaceOnTrack(Season& season, const MeetingState& state) {
    if (!season.Active || season.Over()) return;
    // A race refused or cancelled before this one left no record to keep.
    if (!season.Races.empty() && !season.Races.back().Settled) season.Races.pop_back();
    SeasonRace race;
    // The number starts at the fifth character of RaceId; a shorter id gives race 0.
    race.RaceNumber = state.RaceId.size() > 4 ? ParseInt(std::string_view(state.RaceId).substr(4)) : 0;
    race.Purse = state.Purse;
    race.Leg = season.NextLeg();
    season.Races.push_back(race);
}

// Adds up what each seat bet and got back in the race now in the state, with its best-priced
// ticket. Seats count from 1 on a ticket and from 0 in the result.
std::array<SeatRaceMoney, 4> SeatMoneyOfRace(const MeetingState& state) {
    std::array<SeatRaceMoney, 4> seats{};
    // Held to the size of the slip table, so a wrong count cannot index past it.
    const int bets = std::clamp<int>(state.BetCount, 0, Table<std::string, 0, 30>::size());
    for (int k = 0; k < bets; ++k) {
        const auto ticket = ReadTicket(state.BetSlips[k]);
        // An amount of zero or less is skipped for the sums and also because the price below
        // divides by it.
        if (!ticket || ticket->Seat < 1 || ticket->Seat > 4 || ticket->Amount <= 0) continue;
        SeatRaceMoney& seat = seats[static_cast<std::size_t>(ticket->Seat - 1)];
        const std::int32_t paid = state.BetPayouts[k];
        seat.Bet += ticket->Amount;
        seat.Returned += paid;
        if (paid <= 0) continue;
        // The $2 price of the ticket, in dimes.
        const auto price = static_cast<std::int32_t>(std::nearbyint(20.0 * paid / ticket->Amount));
        // Being strictly higher is required, so of two tickets at the same price the first keeps
        // its place. A $10 ticket that paid $42 has the price 20 * 42 / 10 = 84 dimes, or $8.40
        // for $2.
        if (price > seat.BestPrice) {
            seat.BestPrice = price;
            seat.BestPool = static_cast<int>(PoolOfColumn(ticket->Column, state.FieldSize));
        }
    }
    return seats;
}

// Has to run while the state still holds the bets and payouts of the race. A second call for the
// same race does nothing, as its entry is already settled.
void SeasonRaceSettled(Season& season, const MeetingState& state) {
    if (!season.Active || season.Races.empty() || season.Races.back().Settled) return;
    SeasonRace& race = season.Races.back();
    race.Seats = SeatMoneyOfRace(state);
    race.Settled = true;
    // The history holds the race by now: its place is kept with it.
    const HistoryPlace place = PlaceOfLastRace(state.AppDir, race.RaceNumber);
    // ReadStandings treats a negative HistoryAt or a Starters of zero as a race without a place
    // and looks it up by number instead.
    race.HistoryAt = place.HistoryAt;
    race.Starters = place.Starters;
    race.Print = place.Print;
}

namespace {

// Reads the five digits at bytes 7 to 11 without checking them, so callers first ask
// UsableHistoryFrame.
std::int32_t RaceNumberAt(const char* p) {
    std::int32_t race = 0;
    for (int k = 7; k < 12; ++k) race = race * 10 + (p[k] - '0');
    return race;
}

// The bytes at offset of an open file, as many as it holds of them: the
// string is cut to what was read.
void ReadAt(int fd, std::int64_t offset, std::string& out) {
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = ::pread(fd, out.data() + done, out.size() - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
        // A signal can interrupt the read before any byte arrives, and pread may also return fewer
        // bytes than asked; both lead to another round. End of file or a real error ends the loop
        // with what was read so far.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    out.resize(done);
}

// Whether the records are the race's as it was written.
bool RaceAsWritten(std::string_view bytes, const SeasonRace& race) {
    // An empty text has to be refused here: it passes the length test, and the loop below would
    // find nothing to object to.
    if (bytes.empty() || bytes.size() % kRaceRecordLength != 0 || Crc32(bytes) != race.Print) return false;
    for (std::size_t at = 0; at < bytes.size(); at += kRaceRecordLength)
        if (!UsableHistoryFrame(bytes.data() + at) || RaceNumberAt(bytes.data() + at) != race.RaceNumber) return false;
    return true;
}

}  // namespace

// Finds the records of a race just written by walking back from the end of the history. A default
// HistoryPlace is returned when the file cannot be read or does not end with that race.
HistoryPlace PlaceOfLastRace(const std::filesystem::path& appDir, std::int32_t race) {
    HistoryPlace place;
    const auto path = RaceHistoryPath(appDir);
    const auto length = FileLength(path);
    if (!length) return place;
    // The division leaves out a partial record at the end of the file.
    const std::int64_t records = *length / static_cast<std::int64_t>(kRaceRecordLength);
    // More than any field: the race's records all lie in the last few.
    const std::int64_t tail = std::min<std::int64_t>(records, 32);
    if (tail == 0) return place;
    // The position passed to ReadBytes is counted from 1, while record indexes here count from 0.
    const auto bytes = ReadBytes(path, (records - tail) * static_cast<std::int64_t>(kRaceRecordLength) + 1,
                                 static_cast<std::size_t>(tail) * kRaceRecordLength);
    if (!bytes) return place;
    int count = 0;
    for (std::int64_t k = tail - 1; k >= 0; --k) {
        const char* p = bytes->data() + static_cast<std::size_t>(k) * kRaceRecordLength;
        if (!UsableHistoryFrame(p) || RaceNumberAt(p) != race) break;
        ++count;
    }
    // This also holds for a history with nothing in it but this race; ReadStandings then finds it
    // by number.
    if (count == 0 || count == tail) return place;  // not the race, or not all of it in sight
    // With 100 records of which the last 8 are the race's, tail is 32 and count 8: the race starts
    // at record 92, and the print covers the bytes read from record 24 of the tail on.
    place.HistoryAt = records - count;
    place.Starters = count;
    place.Print = Crc32(std::string_view(*bytes).substr(static_cast<std::size_t>(tail - count) * kRaceRecordLength));
    return place;
}

// Works in stages that build on each other: races with a known place are read directly, the rest
// are searched for backward by number, and both feed the same totals. Then the horses are ranked,
// names are filled in, and the stable is matched against the ranking. The seats' money comes from
// the season alone, so it is complete even when the history cannot be read, which ReadOk reports.
SeasonStandings ReadStandings(const Season& season, const MeetingState& state) {
    SeasonStandings out;
    std::unordered_map<int, HorseSeason> horses;
    // One starter's record of a race of the season.
    auto take = [&](std::string_view record, const SeasonRace& sr) {
        const int horse = ParseInt(record.substr(0, 3));
        // A record without a horse number adds nothing to the totals.
        if (horse < 1) return;
        HorseSeason& h = horses[horse];
        h.Horse = horse;
        ++h.Starts;
        const int place = ParseInt(record.substr(74, 2));
        // Places holds the firsts, seconds and thirds at 0, 1 and 2. Fourth place earns a share of
        // the purse but is not counted there.
        if (place >= 1 && place <= 3) ++h.Places[static_cast<std::size_t>(place - 1)];
        if (place >= 1 && place <= 4) {
            // The purse comes from the season's own entry, not from the history record.
            h.Earnings += PurseShare(sr.Purse, place - 1);
            if (place == 1 && sr.Leg >= 0) {
                auto& leg = out.Series[static_cast<std::size_t>(sr.Leg)];
                leg.RaceNumber = sr.RaceNumber;
                leg.Winner = horse;
            }
        }
    };
    const auto path = RaceHistoryPath(state.AppDir);

    // The races whose place is known, read there, near ones in one read.
    std::vector<std::size_t> placed;
    for (std::size_t k = 0; k < season.Races.size(); ++k) {
        const SeasonRace& r = season.Races[k];
        if (r.Settled && r.HistoryAt >= 0 && r.Starters > 0) placed.push_back(k);
    }
    // The joining of reads and the check against counted both need the races in file order, which
    // need not be the season's order once a file was edited.
    std::sort(placed.begin(), placed.end(),
              [&](std::size_t a, std::size_t b) { return season.Races[a].HistoryAt < season.Races[b].HistoryAt; });
    if (!placed.empty()) {
        const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        // A history that does not exist just leaves the horses without results; one that exists
        // but cannot be opened is reported as a failed read.
        if (file.fd < 0 && FileExists(path)) out.ReadOk = false;
        constexpr std::int64_t kGap = 64;         // records read over rather than a second read
        constexpr std::int64_t kMost = 1 << 16;   // records in one read at most
        std::string bytes;
        std::int64_t counted = 0;  // the records before this one are counted already
        for (std::size_t first = 0; file.fd >= 0 && first < placed.size();) {
            const std::int64_t from = season.Races[placed[first]].HistoryAt;
            std::int64_t to = from + season.Races[placed[first]].Starters;
            std::size_t last = first + 1;
            // Extends the read over the following races while the gap is small. After a race at
            // 100 with 8 starters, one at 150 joins, as 150 is not above 108 + 64, while one at
            // 300 starts a read of its own.
            for (; last < placed.size(); ++last) {
                const SeasonRace& r = season.Races[placed[last]];
                if (r.HistoryAt > to + kGap || r.HistoryAt + r.Starters - from > kMost) break;
                // A race lying inside the span of an earlier one must not shrink the read.
                to = std::max(to, r.HistoryAt + r.Starters);
            }
            bytes.resize(static_cast<std::size_t>(to - from) * kRaceRecordLength);
            // A history cut shorter than the season's races holds only those before the cut.
            ReadAt(file.fd, from * static_cast<std::int64_t>(kRaceRecordLength), bytes);
            for (std::size_t k = first; k < last; ++k) {
                const SeasonRace& r = season.Races[placed[k]];
                const auto begin = static_cast<std::size_t>(r.HistoryAt - from) * kRaceRecordLength;
                const auto size = static_cast<std::size_t>(r.Starters) * kRaceRecordLength;
                // A place that another of the season's races holds (a file edited by hand) counts once.
                if (begin + size > bytes.size() || r.HistoryAt < counted) continue;
                const std::string_view race = std::string_view(bytes).substr(begin, size);
                // A race that fails here stays out of the standings: the search by number below
                // takes up races that have no place at all.
                if (!RaceAsWritten(race, r)) continue;  // not the season's race any more
                // Moved on after the check has passed, so an entry that does not match the history
                // cannot block a good one that overlaps it.
                counted = r.HistoryAt + r.Starters;
                for (std::size_t at = 0; at < race.size(); at += kRaceRecordLength)
                    take(race.substr(at, kRaceRecordLength), r);
            }
            // At least one race was taken, as last starts at first + 1, so the loop always moves
            // on.
            first = last;
        }
    }

    // The races kept without a place: by number, newest first.
    std::unordered_map<std::int32_t, std::size_t> indexOf;
    // With nothing to look for, lowest stays above highest and every race number counts as outside
    // the range.
    std::int32_t lowest = kMaxRaceNumber + 1, highest = 0;
    for (std::size_t k = 0; k < season.Races.size(); ++k)
        if (season.Races[k].Settled && (season.Races[k].HistoryAt < 0 || season.Races[k].Starters <= 0)) {
            // Two races without a place and with the same number share one entry; the later one in
            // the season keeps it.
            indexOf[season.Races[k].RaceNumber] = k;
            lowest = std::min(lowest, season.Races[k].RaceNumber);
            highest = std::max(highest, season.Races[k].RaceNumber);
        }
    std::vector<bool> done(season.Races.size(), false);
    std::size_t found = 0;
    std::int32_t current = -1;
    // Marks a race as complete once its run of records has ended. From then on records with its
    // number belong to an older race and are passed over.
    auto finish = [&](std::int32_t race) {
        if (race < lowest || race > highest) return;
        auto it = indexOf.find(race);
        if (it != indexOf.end() && !done[it->second]) {
            done[it->second] = true;
            ++found;
        }
    };
    if (!indexOf.empty() && FileExists(path)) {
        out.ReadOk = ForEachRecordBlockBackward(path, kRaceRecordLength, [&](std::int64_t, std::string_view block) {
            const char* const begin = block.data();
            for (const char* p = begin + block.size(); p != begin;) {
                p -= kRaceRecordLength;
                ReadBackOf(p);
                if (!UsableHistoryFrame(p)) continue;
                const std::int32_t race = RaceNumberAt(p);
                // A new number ends the run of the race before it. Since current lives outside the
                // block callback, a race split between two blocks is still counted as one.
                if (race != current) {
                    if (current >= 0) finish(current);
                    current = race;
                    // Tested after finish, so the search stops when the last race sought has been
                    // read to its end and not at its first record.
                    if (found == indexOf.size()) return false;
                }
                // Most of a long history lies outside the season's numbers.
                if (race < lowest || race > highest) continue;
                auto it = indexOf.find(race);
                // An older race of the same number, from before the numbers started again.
                if (it == indexOf.end() || done[it->second]) continue;
                take(std::string_view(p, kRaceRecordLength), season.Races[it->second]);
            }
            return true;
        }) && out.ReadOk;
    }
    for (auto& [number, h] : horses) out.Horses.push_back(h);
    // A steady order before the ranking: by horse number.
    std::sort(out.Horses.begin(), out.Horses.end(), [](const HorseSeason& a, const HorseSeason& b) { return a.Horse < b.Horse; });
    SortHorses(out.Horses);
    // Names only for the horses anyone will see: the leaders, the stable, the series winners.
    auto nameOf = [&](int horse) {
        HorseRecord record;
        return LoadHorseRecord(state.AppDir, horse, record) ? record.Name : std::string();
    };
    // StandingsLines shows the same ten horses; to show more, both limits have to be raised.
    for (std::size_t k = 0; k < out.Horses.size() && k < 10; ++k) out.Horses[k].Name = nameOf(out.Horses[k].Horse);
    for (auto& leg : out.Series)
        if (leg.Winner > 0) leg.WinnerName = Trimmed(nameOf(leg.Winner));
    // The test for a winner matters: three legs without one would be equal to each other too.
    if (out.Series[0].Winner > 0 && out.Series[0].Winner == out.Series[1].Winner &&
        out.Series[1].Winner == out.Series[2].Winner)
        out.CrownHorse = out.Series[0].Winner;

    // With any other number of human players the stable list and its totals stay as they were
    // built.
    if (state.HumanPlayers == 1) {
        for (int slot = 1; slot <= 10; ++slot) {
            const int horse = state.StableHorses[slot];
            if (horse <= 0) continue;
            StableHorseSeason s;
            s.Figures.Horse = horse;
            // A horse that has not run matches nothing here and keeps its default figures and
            // rank, which StandingsLines shows as "has not run".
            for (std::size_t k = 0; k < out.Horses.size(); ++k)
                if (out.Horses[k].Horse == horse) {
                    s.Figures = out.Horses[k];
                    s.Rank = static_cast<int>(k) + 1;
                }
            // Set after the copy above, which would overwrite it with the empty name of a horse
            // ranked below tenth.
            s.Figures.Name = nameOf(horse);
            out.StablePurses += s.Figures.Earnings;
            out.StableWins += s.Figures.Wins();
            out.StablePlaces += s.Figures.Places[1] + s.Figures.Places[2];
            out.Stable.push_back(s);
        }
    }

    std::vector<BettorSeason> bettors;
    for (int seat = 1; seat <= 4; ++seat) {
        BettorSeason b;
        b.Seat = seat;
        b.Name = SeatName(state, seat);
        bettors.push_back(b);
    }
    for (const SeasonRace& race : season.Races) {
        if (!race.Settled) continue;
        for (int seat = 1; seat <= 4; ++seat) {
            const SeatRaceMoney& m = race.Seats[static_cast<std::size_t>(seat - 1)];
            bettors[static_cast<std::size_t>(seat - 1)].Bet += m.Bet;
            bettors[static_cast<std::size_t>(seat - 1)].Returned += m.Returned;
            // A strictly higher price is needed, so on a tie the earlier race stands, and within
            // one race the lower seat.
            if (m.BestPrice > out.Best.Price) out.Best = {seat, race.RaceNumber, m.BestPrice, m.BestPool};
        }
    }
    out.ByProfit = SortedBettors(bettors, [](const BettorSeason& a, const BettorSeason& b) { return a.Profit() > b.Profit(); });
    out.ByReturn = SortedBettors(bettors, [](const BettorSeason& a, const BettorSeason& b) {
        return a.ReturnPerDollar() > b.ReturnPerDollar();
    });
    return out;
}

// Expects the horses in the ranking ReadStandings gives them: it stops at the first one without
// earnings, because those after it have none either.
std::vector<int> SeriesQualifiers(const SeasonStandings& standings) {
    std::vector<int> horses;
    for (const HorseSeason& h : standings.Horses) {
        if (h.Earnings <= 0 || static_cast<int>(horses.size()) >= kSeriesField) break;
        horses.push_back(h.Horse);
    }
    // Too few earners for a field give an empty list, not a short one.
    if (static_cast<int>(horses.size()) < kMinimumField) horses.clear();
    return horses;
}

namespace {

// After the wins come seconds and thirds and then starts: "3 wins 2-1 in 8" is three firsts, two
// seconds and one third in eight races.
std::string HorseLine(int rank, const HorseSeason& h) {
    return Right(std::to_string(rank), 3) + ". " + Padded(HorseLabel(h), 25) + " " + Right(Money(h.Earnings), 10) +
           "  " + Right(std::to_string(h.Wins()), 2) + " wins " + std::to_string(h.Places[1]) + "-" +
           std::to_string(h.Places[2]) + " in " + std::to_string(h.Starts);
}

// The game's own number pattern, never printf's: the locale's decimal comma stays out.
std::string ReturnText(const BettorSeason& b) { return FormatNumber(b.ReturnPerDollar(), "###0.00"); }

// A rank is simply the position in the list, so bettors with equal figures still get different
// numbers.
void AddBettors(std::vector<std::string>& lines, const SeasonStandings& s) {
    lines.push_back("The bettors by profit:");
    int rank = 0;
    for (const BettorSeason& b : s.ByProfit)
        lines.push_back(Right(std::to_string(++rank), 3) + ". " + Padded(b.Name, 20) + " " + Right(Money(b.Profit()), 11) +
                        " on " + Money(b.Bet) + " bet");
    lines.push_back("The bettors by return per dollar bet:");
    rank = 0;
    for (const BettorSeason& b : s.ByReturn)
        lines.push_back(Right(std::to_string(++rank), 3) + ". " + Padded(b.Name, 20) + " $" + ReturnText(b) +
                        " back on each $1");
}

}  // namespace

// The stable part leads and is left out unless ownerShown is set. Its ranks count all horses that
// ran in the season, not just the ten listed below it.
std::vector<std::string> StandingsLines(const SeasonStandings& s, bool ownerShown) {
    std::vector<std::string> lines;
    if (ownerShown) {
        lines.push_back("Your stable: " + Money(s.StablePurses) + " in purses, " + std::to_string(s.StableWins) +
                        " wins, " + std::to_string(s.StablePlaces) + " seconds and thirds");
        for (const StableHorseSeason& h : s.Stable)
            lines.push_back("  " + Padded(HorseLabel(h.Figures), 25) + " " + Right(Money(h.Figures.Earnings), 10) + "  " +
                            (h.Rank > 0 ? "ranked " + std::to_string(h.Rank) + " of " + std::to_string(s.Horses.size())
                                        : std::string("has not run")));
    }
    lines.push_back("The leading horses:");
    if (s.Horses.empty()) lines.push_back("  No races run yet");
    for (std::size_t k = 0; k < s.Horses.size() && k < 10; ++k) lines.push_back(HorseLine(static_cast<int>(k) + 1, s.Horses[k]));
    AddBettors(lines, s);
    return lines;
}

// The verdicts are tried from the best down and the first that fits is given. Rank 12 with some
// purse money, for instance, passes over the first three and ends as a fair season.
std::string StableVerdict(const SeasonStandings& s) {
    // Zero stands for a stable in which no horse has run, so it must not be taken for a rank.
    int best = 0;
    for (const StableHorseSeason& h : s.Stable)
        if (h.Rank > 0 && (best == 0 || h.Rank < best)) best = h.Rank;
    // Asked before the ranking, because the winner of the three races need not be the leading
    // earner.
    for (const StableHorseSeason& h : s.Stable)
        if (s.CrownHorse > 0 && h.Figures.Horse == s.CrownHorse) return "A season for the ages: your horse took the crown.";
    if (best == 1) return "A champion's season: your stable had the leading horse.";
    if (best >= 1 && best <= 10) return "A fine season: your stable had a horse among the ten leaders.";
    if (s.StablePurses > 0) return "A fair season: your stable earned " + Money(s.StablePurses) + " in purses.";
    return "A season to forget: your stable earned no purse.";
}

std::vector<std::string> SeasonEndLines(const SeasonStandings& s, bool ownerShown) {
    std::vector<std::string> lines;
    lines.push_back("The season is over.");
    if (!s.Horses.empty()) {
        // The front horse leads by earnings and, where those are equal, by wins.
        lines.push_back("Horse of the season: " + HorseLabel(s.Horses.front()) + ", " + Money(s.Horses.front().Earnings) +
                        " and " + std::to_string(s.Horses.front().Wins()) + " wins");
    }
    for (std::size_t leg = 0; leg < 3; ++leg) {
        const auto& r = s.Series[leg];
        lines.push_back(std::string("The ") + kSeries[leg].Name + ": " +
                        (r.Winner > 0 ? (r.WinnerName.empty() ? "Horse " + std::to_string(r.Winner) : r.WinnerName)
                                      : std::string("not run")));
    }
    if (s.CrownHorse > 0) {
        // One horse won all three legs when CrownHorse is set, so the first leg's name serves for
        // the whole series.
        lines.push_back(std::string("The ") + kSeriesName + " goes to " + s.Series[0].WinnerName + ", winner of all three.");
    } else {
        lines.push_back(std::string("No horse won all three: the ") + kSeriesName + " is not awarded.");
    }
    // A price above zero means that at least one ticket paid. The pool is tested separately, since
    // a negative one must not index the words.
    if (s.Best.Price > 0) {
        lines.push_back("Best bet of the season: " + PriceText(s.Best.Price) + " for $2 to " +
                        (s.Best.Pool >= 0 ? kPoolWords[s.Best.Pool] : "") + ", seat " + std::to_string(s.Best.Seat) +
                        ", " + RaceIdText(s.Best.RaceNumber));
    } else {
        lines.push_back("No ticket was cashed this season.");
    }
    AddBettors(lines, s);
    if (ownerShown) lines.push_back(StableVerdict(s));
    return lines;
}

void SeasonRaceSetup::AfterSettings(MeetingState& state, Ports& ports) {
    // Cleared first, so the list of an earlier series race does not carry over to an ordinary
    // race.
    qualifiers_.clear();
    if (!ApplySeriesSettings(season_, state, ports)) return;
    // Worked out afresh for each series race, so the races settled since the last one, an earlier
    // leg included, count toward the leading earners.
    qualifiers_ = SeriesQualifiers(ReadStandings(season_, state_));
}

// An empty answer means the horse may be entered; otherwise the text is the reason to show the
// player.
std::string SeasonRaceSetup::WhyNot(int horse) const {
    if (!Restricted() || MayRun(horse)) return {};
    const int leg = season_.NextLeg();
    const char* race = leg >= 0 ? kSeries[static_cast<std::size_t>(leg)].Name : kSeriesName;
    HorseRecord record;
    const std::string name = LoadHorseRecord(state_.AppDir, horse, record) ? Trimmed(record.Name) : std::string();
    // The name is set between commas; when the horse's record cannot be read both commas go with
    // it, leaving "Your horse cannot be entered".
    return "Your horse" + (name.empty() ? std::string() : ", " + Capitals(name) + ",") + " cannot be entered in the " +
           race + ".  Only the season's " + std::to_string(kSeriesField) +
           " leading earners qualify for the " + kSeriesName + " Series races.";
}

// With an empty list this is false for every horse, so WhyNot asks Restricted() first.
bool SeasonRaceSetup::MayRun(int horse) const {
    return std::find(qualifiers_.begin(), qualifiers_.end(), horse) != qualifiers_.end();
}

}  // namespace verdano
