/*
 * Turns the pools' dollar totals into the text the tote board shows. A runner's part of the win
 * money becomes a ratio with a floor, then one of the posted odds; a pool column becomes a title,
 * a total and a figure for each runner. The state is only read, so the calls need no set order.
 */
#include "wagering/odds.h"

#include "platform/numbers.h"
#include "platform/text_format.h"
#include "wagering/pools.h"

namespace verdano {
namespace {

struct OddsStep {
    float threshold;
    const char* text;
};

// Thresholds compared in single precision, as the board has always posted.
constexpr OddsStep kOddsSteps[] = {
    {4.5f, "9-2"}, {4.0f, "4-1"}, {3.5f, "7-2"}, {3.0f, "3-1"}, {2.5f, "5-2"}, {2.0f, "2-1"},
    {1.8f, "9-5"}, {1.6f, "8-5"}, {1.5f, "3-2"}, {1.4f, "7-5"}, {1.2f, "6-5"}, {1.0f, "1-1"},
    {0.8f, "4-5"}, {0.6f, "3-5"}, {0.4f, "2-5"}, {0.2f, "1-5"},
};

// A $2 price as the results pay it: cut to the dime, never below 2.10.
std::string TwoDollarPrice(double dimes) {
    const double price = Int(dimes) / 10.0;
    return price < 2.1 ? "2.10" : FormatNumber(price, "###0.00");
}

}  // namespace

std::string OddsText(float x) {
    if (x < 5.0f) {
        // The first threshold reached wins, so the table must stay in falling order: 2.7 fails 4.5
        // down to 3.0, stops at 2.5 and posts 5-2.
        for (const auto& step : kOddsSteps)
            if (x >= step.threshold) return step.text;
        return "1-9";
    }
    if (x > 99.0f) return "99-1";
    // From 5 up the fraction is dropped, so 7.9 posts as 7-1.
    return IntText(Int(x)) + "-1";
}

float WinOddsRatio(const GameState& state, int entry) {
    // The runner must have win money, which WinOddsText checks before it calls. With 1000 in the
    // pool and 250 on the runner the ratio is 750 / 250 = 3.
    const std::int32_t w = state.PoolAmounts(entry, 1);
    const float x = static_cast<float>(state.WinPool - w) / static_cast<float>(w);
    return x < kLeastOdds ? kLeastOdds : x;
}

std::string WinOddsText(const GameState& state, int entry) {
    if (state.PoolAmounts(entry, 1) <= 0) return "99-1";
    return OddsText(WinOddsRatio(state, entry));
}

std::string PoolFigure(const GameState& state, int view, int entry) {
    const std::int32_t cell = state.PoolAmounts(entry, view);
    if (cell < 1) return " --- ";
    switch (PoolOfColumn(view, state.FieldSize)) {
        case PoolKind::Win:
        case PoolKind::Place:
        case PoolKind::Show:
            return IntText(cell);
        case PoolKind::Quinella:
            // Worked in dimes and in double: a pool of 5000 with 100 on the cell gives 500, shown
            // as 50.00.
            return TwoDollarPrice(static_cast<double>(state.QuinellaPool) * 10.0 / cell);
        case PoolKind::Exacta:
            return TwoDollarPrice(static_cast<double>(state.ExactaPool) * 20.0 / cell);
    }
    return " --- ";
}

PoolView ShowPoolView(const GameState& state, int view) {
    const int f = state.FieldSize;
    PoolView out;
    out.Total = "Pool Total: $";
    switch (PoolOfColumn(view, f)) {
        case PoolKind::Win:
            out.Title = "Win Pool";
            out.Total += IntText(state.WinPool);
            break;
        case PoolKind::Place:
            out.Title = "Place Pool";
            out.Total += IntText(state.PlacePool);
            break;
        case PoolKind::Show:
            out.Title = "Show Pool";
            out.Total += IntText(state.ShowPool);
            break;
        case PoolKind::Quinella:
            out.Title = "Quinella: " + IntText(view - 3) + " and";
            out.Total.clear();
            break;
        case PoolKind::Exacta:
            // The exacta columns follow one quinella column a runner: with eight runners, view 12
            // is 12 - 8 - 3, runner 1.
            out.Title = "Exacta: " + IntText(view - f - 3) + " and";
            out.Total.clear();
            break;
    }
    for (int i = 0; i < f; ++i) out.Figures[i] = PoolFigure(state, view, i);
    return out;
}

int NextPoolView(int view, int fieldSize) {
    return view + 1 > PoolColumnCount(fieldSize) ? 1 : view + 1;
}

int PreviousPoolView(int view, int fieldSize) {
    return view <= 1 ? PoolColumnCount(fieldSize) : view - 1;
}

}  // namespace verdano
