// Writes the stock of horses shipped with the game: <dir>/HORSES.VD.
//
// Names come from invented word lists, ratings from RandomSpeedRatings, and
// each horse's record from a short imagined career at Elmwood Downs, so that
// earnings always add up from real purse shares and every race type (maiden,
// stakes, claiming, allowance) finds a field on a fresh install.
//
// Usage: make_horses <output dir>. The same seed always gives the same file.
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "horses/horse_record.h"
#include "horses/random_speed_ratings.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "platform/text_format.h"

namespace {

using verdano::ClockRandom;
using verdano::HorseRecord;

// Horse numbers run from 1 to this count and are padded to three digits in main, so a count above
// 999 would need a wider number.
constexpr int kHorseCount = 360;
// Ratings have a stream of their own, so changes to the word lists or career odds leave the
// ratings draws where they were.
constexpr std::uint32_t kRatingSeed = 1907u;   // ratings, as the reset would draw them
// Names, coats and careers share one stream. Adding a word to a list, or one more draw anywhere,
// therefore shifts what later horses get.
constexpr std::uint32_t kStockSeed = 52718u;   // names, coats and careers
// The limit itself is allowed: "Duchess Clementine" has 18 letters and passes, while "Princess
// Clementine" has 19 and is drawn again.
constexpr std::size_t kLongestName = 18;       // a racing secretary's limit, well inside 25

const std::vector<std::string> kAdjectives = {
    "Silver",   "Golden",  "Copper",   "Crimson",  "Scarlet",  "Midnight", "Northern",
    "Southern", "Western", "Royal",    "Gallant",  "Bold",     "Brave",    "Lucky",
    "Quiet",    "Wild",    "Rapid",    "Swift",    "Noble",    "Proud",    "Velvet",
    "Iron",     "Rusty",   "Dusty",    "Misty",    "Stormy",   "Sunny",    "Frosty",
    "Little",   "Grand",   "Hidden",   "Secret",   "Distant",  "Restless", "Roving",
    "Silent",   "Dancing", "Flying",   "Rolling",  "Blazing",  "Smoky",    "Lonesome",
    "Merry",    "Fancy",   "Dapper",   "Clever",   "Cosmic",   "Electric", "Sterling",
    "Emerald",  "Amber",   "Ivory",    "Hickory",  "Cedar",    "Willow",   "Prairie",
    "Timber",   "Autumn",  "Winter",   "Summer",   "April",    "Lunar",    "Desert",
    "Highland", "Mountain", "Harbor",  "Tuscan",   "Yankee",   "Dixie",    "Rebel",
    "Glorious", "Dashing", "Daring",   "Tireless", "Sudden",   "Burning",  "Shady"};

const std::vector<std::string> kNouns = {
    "Lantern",  "Arrow",    "Comet",    "Sparrow",  "Falcon",   "Thunder",  "Meadow",
    "Ridge",    "Legend",   "Echo",     "Rhythm",   "Ballad",   "Sonnet",   "Anthem",
    "Banner",   "Crown",    "Saber",    "Compass",  "Voyage",   "Pilgrim",  "Rambler",
    "Drifter",  "Ranger",   "Outlaw",   "Bandit",   "Sentinel", "Monarch",  "Baron",
    "Regent",   "Tempest",  "Cyclone",  "Breeze",   "Ember",    "Spark",    "Blaze",
    "Glory",    "Promise",  "Fortune",  "Gamble",   "Rumor",    "Whisper",  "Riddle",
    "Jewel",    "Treasure", "Quest",    "Journey",  "Summit",   "River",    "Creek",
    "Spur",     "Saddle",   "Gallop",   "Stride",   "Dash",     "Hustle",   "Tango",
    "Waltz",    "Mambo",    "Shuffle",  "Fiddle",   "Banjo",    "Piper",    "Drummer",
    "Minstrel", "Warrior",  "Knight",   "Squire",   "Admiral",  "Marshal",  "Sheriff",
    "Deputy",   "Pioneer",  "Maverick", "Prospect", "Nugget",   "Bullion",  "Dollar",
    "Ace",      "Joker",    "Gambit",   "Signal",   "Beacon",   "Harvest",  "Orchard",
    "Lily",     "Clover",   "Thistle",  "Heather",  "Sage",     "Tiger",    "Eagle",
    "Hawk",     "Raven",    "Fox",      "Wolf",     "Stallion", "Express",  "Flyer"};

const std::vector<std::string> kOwners = {
    "Captain's", "Sailor's", "Gambler's", "Dancer's",  "Farmer's", "Miner's",  "Hunter's",
    "Poet's",    "Duchess's", "Banker's", "Drover's",  "Parson's", "Tinker's", "Widow's",
    "Rancher's", "Mayor's",  "Fiddler's", "Skipper's", "Jester's", "Smith's"};

// Used by two name patterns: after a kOwners word and after a given name with 's.
const std::vector<std::string> kOwned = {
    "Folly",  "Luck",    "Choice", "Gold",    "Pride",  "Dream",  "Song",    "Prize",
    "Wager",  "Secret",  "Delight", "Fancy",  "Quest",  "Reward", "Return",  "Lament",
    "Legacy", "Bargain", "Ransom", "Lullaby", "Riddle", "Errand", "Mistake", "Bounty"};

// Titles go with given names of the same sex: "Sir Barnaby", "Lady Marigold".
const std::vector<std::string> kHisTitles = {"Sir",   "Mister", "Count", "Major",  "Colonel",
                                             "Judge", "Uncle",  "Doctor", "Captain", "Prince",
                                             "Duke",  "Father", "Brother"};
const std::vector<std::string> kHerTitles = {"Lady",  "Miss",     "Madam", "Duchess", "Aunt",
                                             "Queen", "Princess", "Sister", "Mother"};

const std::vector<std::string> kHisNames = {
    "Bramble",  "Percival",  "Barnaby",  "Hollis",   "Tucker",  "Jasper",   "Wesley",
    "Fenwick",  "Augustus",  "Ambrose",  "Thaddeus", "Evander", "Fitzroy",  "Gideon",
    "Horace",   "Ignatius",  "Montague", "Quincy",   "Reginald", "Sylvester", "Tobias",
    "Ulysses",  "Zachary",   "Rufus",    "Cornelius", "Jeremiah", "Lafayette", "Obadiah"};
const std::vector<std::string> kHerNames = {
    "Marigold", "Rosalind", "Clementine", "Winifred", "Magnolia", "Hazel",    "Ophelia",
    "Beatrice", "Cornelia", "Dorothea",   "Josephine", "Lucinda", "Octavia",  "Prudence",
    "Violet",   "Mabel",    "Henrietta",  "Lavinia",  "Philippa", "Tallulah", "Georgiana"};

const std::vector<std::string> kVerbs = {"Chase", "Catch", "Ride",  "Beat",   "Ring",  "Follow",
                                         "Outrun", "Steal", "Call",  "Tame",  "Rattle", "Shake",
                                         "Brave", "Cross", "Climb", "Wake",  "Race",  "Split"};

const std::vector<std::string> kObjects = {"Wind",  "Moon",   "Storm", "Clock", "Bell",  "Sun",
                                           "Dawn",  "Rain",   "Tide",  "River", "Odds",  "Stars",
                                           "Sky",   "Fire",   "Hill",  "Field", "Devil", "Deck",
                                           "Bank",  "Rail",   "Wire",  "Line",  "Night", "Sea"};

const std::vector<std::string> kPrefixes = {"Wind",  "Star",   "Moon",  "Sun",   "Storm",
                                            "Fire",  "Stone",  "River", "High",  "Far",
                                            "Bright", "Gold",  "Red",   "Black", "Sea",
                                            "Sky",   "Frost",  "Dawn",  "Night", "Thunder"};

// Lower case because these are glued straight onto a prefix, as in "Thunderbreaker".
const std::vector<std::string> kSuffixes = {"runner",  "chaser", "caller", "dancer", "breaker",
                                            "walker",  "flight", "light",  "wood",   "field",
                                            "brook",   "water",  "ridge",  "crest",  "song",
                                            "hawk",    "glow",   "blade",  "bolt",   "fall"};

const std::vector<std::string> kEndings = {"Express", "Dancer", "Runner", "Flyer", "Special",
                                           "Rocket",  "Magic",  "Bandit", "Kid",   "Charm"};

// Famous names that the word lists could otherwise put together.
const std::set<std::string> kReserved = {"Silver Charm", "Storm Cat", "Gallant Fox",
                                         "Lucky Debonair", "Sunday Silence", "Royal Delta"};

// Integer draws from the game's own generator: uniform 0 .. n - 1.
int Pick(ClockRandom& random, int n) {
    // Scaling by n and truncating gives equal slices: a draw of 0.5 with n = 100 yields 50. The
    // min keeps the result at n - 1 if the product should reach n. n must be at least 1, since 0
    // would give -1.
    return std::min(n - 1, static_cast<int>(static_cast<double>(random.Next()) * n));
}

const std::string& PickWord(ClockRandom& random, const std::vector<std::string>& words) {
    // The list must not be empty, or Pick's -1 would become a huge index. The reference points
    // into the list itself, so no word is copied here.
    return words[static_cast<std::size_t>(Pick(random, static_cast<int>(words.size())))];
}

std::string InventName(ClockRandom& random) {
    // One draw from 0 to 99 chooses the pattern. The bounds below are cumulative, so a pattern's
    // weight is the gap to the bound before it: 40, 12, 6, 6, 12, 12 and 7 percent, with 5 left
    // for the final case. Raising one bound takes weight from the next pattern.
    int pattern = Pick(random, 100);
    if (pattern < 40) return PickWord(random, kAdjectives) + " " + PickWord(random, kNouns);
    if (pattern < 52) return PickWord(random, kOwners) + " " + PickWord(random, kOwned);
    if (pattern < 58) return PickWord(random, kHisTitles) + " " + PickWord(random, kHisNames);
    if (pattern < 64) return PickWord(random, kHerTitles) + " " + PickWord(random, kHerNames);
    if (pattern < 76) return PickWord(random, kVerbs) + " The " + PickWord(random, kObjects);
    if (pattern < 88) return PickWord(random, kPrefixes) + PickWord(random, kSuffixes);
    if (pattern < 95) return PickWord(random, kNouns) + " " + PickWord(random, kEndings);
    const auto& given = Pick(random, 2) == 0 ? kHisNames : kHerNames;
    return PickWord(random, given) + "'s " + PickWord(random, kOwned);
}

// Lower case only, and y counts as a consonant.
bool IsVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

// The tote board's short name: the name itself when it fits in 11, else the
// later words squeezed (inner vowels dropped, last word first), then cut to 11.
std::string Abbreviate(const std::string& name) {
    if (name.size() <= 11) return name;
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < name.size()) {
        std::size_t space = name.find(' ', start);
        // With no space left, the last word runs to the end of the name, and start then moves past
        // the end and stops the loop.
        if (space == std::string::npos) space = name.size();
        words.push_back(name.substr(start, space - start));
        start = space + 1;
    }
    // Captures the words by reference, so every call sees the squeezing done so far. "The" is
    // dropped only on an exact match, which relies on the loop below not squeezing that word. With
    // these lists it stops in time: "Follow The Storm" already fits as "Follow Strm".
    auto joined = [&words] {
        std::string s;
        for (const auto& w : words) {
            if (w.empty() || w == "The") continue;
            if (!s.empty()) s += ' ';
            s += w;
        }
        return s;
    };
    // Testing k before decrementing makes the loop run from the last word down to index 1, so the
    // first word keeps its vowels. The length is measured again before each step, so squeezing
    // ends as soon as the name fits.
    for (std::size_t k = words.size(); k-- > 1 && joined().size() > 11;) {
        std::string& w = words[k];
        std::string squeezed;
        // The first letter stays even when it is a vowel, so "Echo" becomes "Ech".
        for (std::size_t i = 0; i < w.size(); ++i)
            if (i == 0 || !IsVowel(w[i])) squeezed += w[i];
        w = squeezed;
    }
    std::string s = joined();
    // Still needed when squeezing is not enough: "Midnight Lantern" becomes "Midnight Lntrn", 14
    // letters, and is cut to "Midnight Ln". A cut can land just after a space, as with "Marigold's
    // Luck", so trailing spaces are stripped next.
    if (s.size() > 11) s.resize(11);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// One imagined career: race by race, the purse of the race type the horse was
// eligible for, and a share of it for a first to fourth place.
void RunCareer(HorseRecord& h, ClockRandom& random) {
    // The bands give 12 percent no starts, 28 percent 1 to 6, 42 percent 7 to 16 and 18 percent 17
    // to 36. Earnings and place counts are added to below, so the record must come in with them at
    // zero.
    int roll = Pick(random, 100);
    int starts = 0;
    if (roll < 12) starts = 0;                           // unraced
    else if (roll < 40) starts = 1 + Pick(random, 6);    // lightly raced
    else if (roll < 82) starts = 7 + Pick(random, 10);   // seasoned
    else starts = 17 + Pick(random, 20);                 // old campaigner

    // Class: mostly the ratings, partly heart that no rating shows.
    double rated = ((h.Rating6f - 65) + (h.Rating8f - 85)) / 28.0;
    // Drawn once per horse, so it holds for the whole career. Ratings a combined 14 points above
    // their bases make rated 0.5, which puts talent between 0.3 and 0.7.
    double talent = 0.6 * rated + 0.4 * random.Next();

    // The shares add up to the whole purse, in the same order as the place counters below.
    static constexpr double kShares[4] = {0.60, 0.22, 0.12, 0.06};
    for (int s = 0; s < starts; ++s) {
        int purse = 0;
        bool stakes = false;
        // The record is updated after each race, so eligibility follows the career as it unfolds.
        // A winless horse that misses this 75 percent chance cannot pass the stakes test, which
        // needs two wins, and falls through to the last branch.
        if (h.Firsts == 0 && Pick(random, 100) < 75) {
            purse = Pick(random, 2) == 0 ? 10000 : 12000;  // maiden claiming / allowance
        } else if (h.Firsts >= 2 && h.Earnings >= 25000 && Pick(random, 100) < 35 + 30 * talent) {
            // Fields of 5 to 12 give purses from 40000 to 68000. With talent 0.5, an eligible
            // horse gets here half the time.
            int field = 5 + Pick(random, 8);
            purse = field * 4000 + 20000;
            stakes = true;
        } else {
            purse = Pick(random, 2) == 0 ? 16000 : 20000;  // claiming / allowance
        }
        double win = (0.02 + 0.22 * talent) * (stakes ? 0.7 : 1.0);
        // These are running totals, not separate chances, so each entry builds on the one before.
        // Talent 0.5 outside stakes gives 0.13, 0.26, 0.39 and 0.50: a draw of 0.30 is third, and
        // 0.50 or more is unplaced and earns nothing.
        double cut[4] = {win, win + 0.10 + 0.06 * talent, 0.0, 0.0};
        cut[2] = cut[1] + 0.11 + 0.04 * talent;
        cut[3] = cut[2] + 0.11;
        double r = random.Next();
        int place = 0;
        while (place < 4 && r >= cut[place]) ++place;
        if (place < 4) {
            h.Earnings += verdano::Nearest32(purse * kShares[place]);
            // Pointers let the place index choose the counter, and the increment below acts on the
            // counter, not the pointer.
            std::int16_t* counts[4] = {&h.Firsts, &h.Seconds, &h.Thirds, &h.Fourths};
            ++*counts[place];
        }
    }
    // Unplaced runs count here too, so the four place counts may add up to less than this.
    h.Starts = static_cast<std::int16_t>(starts);
}

std::string Colour(ClockRandom& random) {
    // Splits the coats 42, 30 and 28 percent.
    int r = Pick(random, 100);
    if (r < 42) return "R";  // bays are the commonest coat
    if (r < 72) return "B";
    return "G";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output dir>\n", argv[0]);
        return 2;
    }
    std::filesystem::path dir = argv[1];
    // An existing directory is fine; a real failure throws.
    std::filesystem::create_directories(dir);

    ClockRandom ratings(kRatingSeed);
    // Both generators live outside the loop so that their streams carry on from horse to horse.
    ClockRandom stock(kStockSeed);
    std::set<std::string> taken;
    std::string bytes;
    int maidens = 0, stakes = 0, unraced = 0, claimingBarred = 0;
    for (int n = 1; n <= kHorseCount; ++n) {
        std::string name;
        // Rejected names use up draws as well. The loop ends because the lists can form thousands
        // of names, far more than kHorseCount.
        do {
            name = InventName(stock);
        } while (name.size() > kLongestName || taken.count(name) > 0 || kReserved.count(name) > 0);
        taken.insert(name);

        HorseRecord h;
        h.Number = verdano::ZeroPad(n, 3);
        h.Name = name;
        h.Abbrev = Abbreviate(name);
        h.Colour = Colour(stock);
        // Must come before RunCareer, which reads both ratings to work out talent.
        verdano::RandomSpeedRatings(h, ratings);
        RunCareer(h, stock);
        h.LastRaceNo = 0;  // a fresh install has no race history yet
        h.LastFinish6f = "00/00";
        h.LastFinish8f = "00/00";
        bytes += verdano::FormatHorseRecord(h);

        if (h.Firsts == 0) ++maidens;
        // Repeats the stakes condition in RunCareer, so the two must change together.
        if (h.Firsts >= 2 && h.Earnings >= 25000) ++stakes;
        if (h.Starts == 0) ++unraced;
        // The starts test comes first and keeps unraced horses out of the division. Six starts
        // earning 30000 average exactly 5000 and are counted.
        if (h.Starts > 5 && h.Earnings / h.Starts >= 5000) ++claimingBarred;
    }

    // Binary mode keeps the record bytes from being altered by newline translation on Windows.
    std::ofstream out(dir / "HORSES.VD", std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state too, so this one test covers both opening
    // and writing.
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", (dir / "HORSES.VD").string().c_str());
        return 1;
    }
    std::printf("%d horses: %d maidens (%d unraced), %d stakes-eligible, %d barred from claiming\n",
                kHorseCount, maidens, unraced, stakes, claimingBarred);
    return 0;
}
