/*
 * Values horses from their starts and earnings. The auction price and the appraisal share one
 * formula and differ only in the spread: a random draw for the first, a fixed 0.5 for the second.
 * The stable's value adds up appraisals, and the net-worth text sets it beside the cash.
 */
#include "stable/appraisal.h"

#include "horses/horse_record.h"
#include "platform/numbers.h"
#include "platform/text_format.h"

namespace verdano {
namespace {

constexpr std::int64_t kFloor = 2500;

// (earnings per start - 1,000) x 10, then the value by the spread, the
// discount for fewer than ten starts and the floor.
std::int32_t Value(std::int32_t starts, std::int32_t earnings, double spread) {
    // Starts must be above 0, which both callers check. 60,000 earned in 12 starts is 5,000 a
    // start, so the base is 40,000 and a spread of 0.5 makes it 60,000. With 8 starts at the same
    // average it would be 54,000, with 4 starts 48,000.
    const auto base = static_cast<double>(
        Nearest((static_cast<double>(earnings) / starts - 1000.0) * 10.0));
    std::int64_t value = Nearest(base + base * spread);
    if (starts < 10) value = Nearest(static_cast<double>(value) * (starts > 4 ? 0.9 : 0.8));
    // Earnings under 1,000 a start make the base negative; the floor catches that too.
    if (value < kFloor) value = kFloor;
    return static_cast<std::int32_t>(value);
}

// "$", blanks to line the amounts up by their digits, the amount, the word.
std::string MoneyLine(std::int64_t amount, const char* word) {
    const std::size_t digits = IntText(amount).size();
    const std::string pad = digits < 8 ? std::string(8 - digits, ' ') : std::string();
    return "$" + pad + FormatNumber(static_cast<double>(amount), "#,###,##0") + word + "\r\n";
}

}  // namespace

std::int32_t AuctionPrice(std::string_view record, Random& random) {
    const HorseRecord horse = ParseHorseRecord(record);
    if (horse.Starts <= 0) return static_cast<std::int32_t>(kFloor);
    return Value(horse.Starts, horse.Earnings, static_cast<double>(random.Next()));
}

std::int32_t HorseAppraisal(std::string_view record) {
    // This short-text test is what turns "ZZZ" into the floor price without parsing it.
    if (record.size() <= 10) return static_cast<std::int32_t>(kFloor);
    const HorseRecord horse = ParseHorseRecord(record);
    if (horse.Starts <= 0) return static_cast<std::int32_t>(kFloor);
    return Value(horse.Starts, horse.Earnings, 0.5);
}

std::int64_t StableValue(const GameState& state) {
    std::int64_t value = 0;
    for (int k = 1; k <= 10; ++k)
        if (const int n = state.StableHorses[k]; n > 0) {
            // A damaged record is worth what an unreadable one is.
            const std::string record = ReadHorseText(state.AppDir, n);
            value += IsUsableHorseRecord(n, record) ? HorseAppraisal(record) : HorseAppraisal("ZZZ");
        }
    return value;
}

std::string NetWorthText(const GameState& state) {
    const bool owner = state.HumanPlayers == 1;
    // Worked out once before the loop, since it reads a record for each owned horse.
    const std::int64_t stable = owner ? StableValue(state) : 0;
    std::string text;
    for (int seat = 1; seat <= 4; ++seat) {
        text += Trim(state.PlayerNames[seat]) + ":\r\n";
        text += MoneyLine(state.PlayerCash[seat], "  Cash");
        if (seat == 1 && owner) {
            text += MoneyLine(stable, "  Stable");
            text += "-----------------\r\n";
            text += MoneyLine(state.PlayerCash[1] + stable, "  Total");
        }
        text += "\r\n";
    }
    return text;
}

void ShowNetWorth(const GameState& state, Dialogs& dialogs) {
    dialogs.MessageInColumns(NetWorthText(state), "Net Worth", Icon::None);
}

}  // namespace verdano
