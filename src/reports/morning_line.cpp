#include "reports/morning_line.h"

#include <algorithm>
#include <cmath>

#include "platform/numbers.h"
#include "platform/text_format.h"

namespace verdano {
namespace {

constexpr double kFigureWeight = 0.3;

// The steps a line is set in, shortest first.
constexpr int kSteps[][2] = {{1, 5},  {2, 5},  {1, 2},  {3, 5},  {4, 5},  {1, 1},  {6, 5},  {7, 5},
                             {3, 2},  {8, 5},  {9, 5},  {2, 1},  {5, 2},  {3, 1},  {7, 2},  {4, 1},
                             {9, 2},  {5, 1},  {11, 2}, {6, 1},  {7, 1},  {8, 1},  {9, 1},  {10, 1},
                             {12, 1}, {15, 1}, {20, 1}, {30, 1}, {50, 1}};

double StepChance(int k) { return static_cast<double>(kSteps[k][1]) / (kSteps[k][0] + kSteps[k][1]); }

// The step whose implied chance is nearest the one asked (the shorter on a tie).
int NearestStep(double chance) {
    int best = 0;
    double gap = std::abs(StepChance(0) - chance);
    for (int k = 1; k < static_cast<int>(std::size(kSteps)); ++k) {
        const double g = std::abs(StepChance(k) - chance);
        if (g < gap) {
            gap = g;
            best = k;
        }
    }
    return best;
}

// The figure part of a runner's strength: its best of its latest figures
// weighted twice beside its second best; one figure alone counts a little less.
bool FigureStrength(const LineRunner& r, double& out) {
    std::vector<int> latest(r.Figures.begin(),
                            r.Figures.begin() + std::min<std::size_t>(r.Figures.size(), kLineFigures));
    if (latest.empty()) return false;
    std::sort(latest.begin(), latest.end(), std::greater<>());
    out = latest.size() == 1 ? latest[0] - 2.0 : (2.0 * latest[0] + latest[1]) / 3.0;
    return true;
}

// What the record adds: how often it wins and places, and what it earns a start.
double RecordStrength(const LineRunner& r) {
    const double starts = std::max(0, r.Starts);
    const double winRate = (std::max(0, r.Firsts) + 0.5) / (starts + 4.0);
    const double placeRate = (std::max(0, r.Firsts) + std::max(0, r.Seconds) + std::max(0, r.Thirds) + 1.5) /
                             (starts + 4.0);
    const double perStart = std::max<double>(0, static_cast<double>(r.Earnings)) / (starts + 1.0);
    return 24.0 * winRate + 10.0 * placeRate + 3.0 * std::log10(1.0 + perStart / 1000.0);
}

}  // namespace

std::vector<LineOdds> MakeMorningLine(const std::vector<LineRunner>& field) {
    const std::size_t n = field.size();
    std::vector<LineOdds> line(n);
    if (n == 0) return line;
    // A runner with no figure is rated a little under the field's worst.
    std::vector<double> figure(n, 0.0);
    std::vector<bool> known(n, false);
    double worst = 0;
    bool anyKnown = false;
    for (std::size_t i = 0; i < n; ++i) {
        known[i] = FigureStrength(field[i], figure[i]);
        if (known[i]) worst = anyKnown ? std::min(worst, figure[i]) : figure[i];
        anyKnown = anyKnown || known[i];
    }
    std::vector<double> strength(n);
    double top = -1e300;
    for (std::size_t i = 0; i < n; ++i) {
        const double f = known[i] ? figure[i] : (anyKnown ? worst - 4.0 : 0.0);
        // The figures count for less than the record: a runner's figures swing
        // from race to race, and in seeded meetings they alone picked the
        // winner hardly better than chance, while the record did.
        strength[i] = kFigureWeight * f + RecordStrength(field[i]);
        top = std::max(top, strength[i]);
    }
    // Chances: seven points of strength make a runner e times likelier. A
    // handicapper hedges: a little of every chance is spread evenly, and no
    // runner is made likelier than kLineMostChance or less than kLineLeastChance
    // (the line has no step past 1-5 or 50-1).
    std::vector<double> chance(n);
    double total = 0;
    for (std::size_t i = 0; i < n; ++i) total += chance[i] = std::exp((strength[i] - top) / 7.0);
    for (double& c : chance) c = 0.85 * c / total + 0.15 / static_cast<double>(n);
    for (int pass = 0; pass < 20; ++pass) {
        double spare = 0, room = 0;
        for (double& c : chance) {
            if (c > kLineMostChance) spare += c - kLineMostChance, c = kLineMostChance;
            if (c < kLineLeastChance) spare -= kLineLeastChance - c, c = kLineLeastChance;
        }
        if (std::abs(spare) < 1e-12) break;
        // What was cut from one end goes to the runners between, by their share.
        for (double c : chance)
            if (c > kLineLeastChance && c < kLineMostChance) room += c;
        if (room <= 0) break;
        for (double& c : chance)
            if (c > kLineLeastChance && c < kLineMostChance) c += spare * c / room;
    }

    // The overround is set so that the line, once in steps, adds up nearest
    // the track's figure.
    std::vector<int> best(n), steps(n);
    double bestGap = 1e300;
    for (int k = 0; k <= 400; ++k) {
        const double factor = 0.8 + 0.005 * k;
        double sum = 0;
        for (std::size_t i = 0; i < n; ++i) sum += StepChance(steps[i] = NearestStep(factor * chance[i]));
        const double gap = std::abs(sum - kLineOverround);
        if (gap < bestGap) {
            bestGap = gap;
            best = steps;
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        line[i].Numerator = kSteps[best[i]][0];
        line[i].Denominator = kSteps[best[i]][1];
        line[i].Text = IntText(line[i].Numerator) + "-" + IntText(line[i].Denominator);
    }
    return line;
}

std::vector<LineRunner> LineRunners(const RaceInputs& race, const std::vector<HorseForm>& forms) {
    std::vector<LineRunner> out;
    for (int i = 0; i < race.FieldSize; ++i) {
        const HorseRecord& h = race.RaceField[i];
        LineRunner r;
        r.Starts = h.Starts;
        r.Firsts = h.Firsts;
        r.Seconds = h.Seconds;
        r.Thirds = h.Thirds;
        r.Earnings = h.Earnings;
        if (static_cast<std::size_t>(i) < forms.size())
        {
            // The newest starts only, so a longer form gives the same line.
            const auto& lines = forms[static_cast<std::size_t>(i)].Lines;
            for (std::size_t k = 0; k < lines.size() && k < static_cast<std::size_t>(kLineFigures); ++k)
                if (lines[k].WinnerHundredths > 0) r.Figures.push_back(lines[k].Figure);
        }
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<LineOdds> ReadMorningLine(const GameState& state, bool& ok) {
    std::vector<int> horses;
    for (int i = 0; i < state.FieldSize; ++i) horses.push_back(ParseInt(state.RaceField[i].Number));
    ok = true;
    const FormBook book = FormBook::Read(state.AppDir, horses, ok);
    const std::int32_t next = state.RaceId.size() >= 9 ? ParseInt(state.RaceId.substr(4)) : 0;
    std::vector<HorseForm> forms;
    for (int h : horses) forms.push_back(book.FormOf(h, next, kLineFigures));
    return MakeMorningLine(LineRunners(state.Race(), forms));
}

bool TakeMorningLine(GameState& state) {
    bool ok = true;
    state.Tote.MorningLine.clear();
    for (const LineOdds& odds : ReadMorningLine(state, ok)) state.Tote.MorningLine.push_back(odds.Text);
    return ok;
}

double ImpliedChanceSum(const std::vector<LineOdds>& line) {
    double sum = 0;
    for (const LineOdds& o : line) sum += o.Chance();
    return sum;
}

}  // namespace verdano
