/*
 * Turns a race's class record into one fixed-width text and back, and gathers the records of a
 * whole side file into an index by race number. Writing forces each value into its column, while
 * reading refuses text that strays from the exact layout, so a bad record is skipped without
 * ending the scan. Reading from bytes and reading from a path share one gathering routine and
 * differ only in where the records come from.
 */
#include "racing/race_classes.h"

#include <algorithm>

#include "platform/numbers.h"
#include "platform/side_file.h"
#include "platform/text_format.h"

namespace verdano {
namespace {

// Writing indexes this table by the enum's value and reading turns the position found back into
// the enum, so a class added or moved in RaceClass needs its letter moved with it.
constexpr char kLetters[] = {'A', 'N', 'C', 'M', 'S'};  // in RaceClass's order

bool Digits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string OrdersLetter(std::int16_t orders) { return orders < 0 ? "W" : orders > 0 ? "A" : "T"; }

}  // namespace

std::filesystem::path RaceClassesPath(const std::filesystem::path& appDir) { return appDir / kClassesFileName; }

// The clamps keep each amount to seven digits, so the text stays at the 23 characters the reader
// insists on: 12000000 is written as 9999999. A horse number outside 1 to 999 becomes 000 and its
// orders are dropped.
std::string RaceClassLine(const RaceClassRecord& r) {
    const char letter = kLetters[static_cast<int>(r.Class)];
    return SideRecordLine(r.Race, std::string(1, letter) + " " + ZeroPad(std::clamp(r.ClaimPrice, 0, 9999999), 7) +
                                      " " + ZeroPad(std::clamp(r.Purse, 0, 9999999), 7) + " " +
                                      (r.EnteredHorse > 0 && r.EnteredHorse <= 999
                                           ? ZeroPad(r.EnteredHorse, 3) + " " + OrdersLetter(r.JockeyOrders)
                                           : std::string("000 -")));
}

// The length is tested first, which keeps the fixed positions after it in range. The sample below
// gives a claiming race at 50000, purse 16000, horse 5 and orders 1.
std::optional<RaceClassRecord> ReadRaceClassText(std::int32_t race, std::string_view text) {
    // "C 0050000 0016000 005 A"
    if (text.size() != kRaceClassTextLength || text[1] != ' ' || text[9] != ' ' || text[17] != ' ' ||
        text[21] != ' ' || !Digits(text.substr(2, 7)) || !Digits(text.substr(10, 7)) || !Digits(text.substr(18, 3)))
        return std::nullopt;
    // The fields are all digits, proven above: read as such.
    const auto number = [text](std::size_t at, std::size_t length) {
        std::int32_t v = 0;
        for (std::size_t k = at; k < at + length; ++k) v = v * 10 + (text[k] - '0');
        return v;
    };
    const std::int32_t entered = number(18, 3);
    const char orders = text[22];
    // Horse and orders must agree: 000 goes only with "-", and a real number only with W, T or A.
    if (entered == 0 ? orders != '-' : (orders != 'W' && orders != 'T' && orders != 'A')) return std::nullopt;
    const char* letter = std::find(std::begin(kLetters), std::end(kLetters), text[0]);
    if (letter == std::end(kLetters)) return std::nullopt;
    RaceClassRecord r;
    r.Race = race;
    r.Class = static_cast<RaceClass>(letter - std::begin(kLetters));
    r.ClaimPrice = number(2, 7);
    r.Purse = number(10, 7);
    r.EnteredHorse = entered;
    r.JockeyOrders = static_cast<std::int16_t>(orders == 'W' ? -1 : orders == 'A' ? 1 : 0);
    return r;
}

std::optional<RaceClassRecord> ReadRaceClassLine(std::string_view line) {
    const SideRecord record = ReadSideRecordLine(line);
    if (record.Race < 1) return std::nullopt;
    return ReadRaceClassText(record.Race, record.Text);
}

void RaceClasses::Put(const RaceClassRecord& record) {
    if (record.Race < 1 || record.Race > 99999) return;
    // Growing to at least double spares a resize per race when numbers arrive in order; new slots
    // have Race 0, which Find takes as empty. A resize moves the records, so pointers from an
    // earlier Find no longer hold.
    if (byRace_.size() <= static_cast<std::size_t>(record.Race))
        byRace_.resize(std::max<std::size_t>(static_cast<std::size_t>(record.Race) + 1, byRace_.size() * 2));
    // Counted before the slot is overwritten, so a replaced record is not counted twice.
    if (byRace_[static_cast<std::size_t>(record.Race)].Race == 0) ++count_;
    byRace_[static_cast<std::size_t>(record.Race)] = record;
}

namespace {
template <typename Read>
ReadRaceClassesResult ReadWith(Read&& read) {
    ReadRaceClassesResult result;
    const SideFileRead how = read([&](const SideRecord& record) {
        if (const auto r = ReadRaceClassText(record.Race, record.Text)) result.Classes.Put(*r);
    });
    result.Newer = how == SideFileRead::Newer;
    return result;
}
}  // namespace

ReadRaceClassesResult ReadRaceClassesIn(std::string_view bytes) {
    return ReadWith([&](auto&& visit) { return ForEachSideRecordIn(bytes, kClassesHeading, visit); });
}

ReadRaceClassesResult ReadRaceClasses(const std::filesystem::path& appDir) {
    const auto path = RaceClassesPath(appDir);
    return ReadWith([&](auto&& visit) { return ForEachSideRecord(path, kClassesHeading, visit); });
}

std::string RaceClassText(const RaceClassRecord* r) {
    if (!r) return "-";
    switch (r->Class) {
        case RaceClass::Allowance: return "Alw " + IntText(r->Purse);
        case RaceClass::AllowanceMaiden: return "Md Alw " + IntText(r->Purse);
        case RaceClass::Claiming: return "Clm " + IntText(r->ClaimPrice);
        case RaceClass::ClaimingMaiden: return "Md Clm " + IntText(r->ClaimPrice);
        case RaceClass::Stakes: return "Stk " + IntText(r->Purse);
    }
    return "-";
}

}  // namespace verdano
