// The scale of the form book's speed figures over a meeting's history: the
// winners' median figure by class and the top of every start's figures, to
// check that a typical allowance winner earns about 80 and the best horses
// about 110.
//
//   figure_scale_main DIR     (a folder a meeting ran in, e.g. meeting_main --keep DIR)
#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "racing/race_history.h"
#include "reports/form_book.h"

using namespace verdano;

namespace {

double Quantile(std::vector<int> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: figure_scale_main DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::vector<int> horses;
    for (int h = 1; h <= 999; ++h) horses.push_back(h);
    bool ok = true;
    const FormBook book = FormBook::Read(dir, horses, ok);
    if (!ok) {
        std::fprintf(stderr, "the history cannot be read\n");
        return 1;
    }
    const std::int32_t next = book.Races().empty() ? 1 : book.Races().back().Number + 1;
    std::map<std::string, std::vector<int>> winners;
    std::vector<int> all, best, typical;
    for (int h : horses) {
        const HorseForm form = book.FormOf(h, next);
        int top = -1000;
        for (const FormLine& line : form.Lines) {
            all.push_back(line.Figure);
            top = std::max(top, line.Figure);
            if (line.Finish == 1) winners[line.ClassText()].push_back(line.Figure);
        }
        if (!form.Lines.empty()) best.push_back(top);
        std::vector<int> own;
        for (const FormLine& line : form.Lines) own.push_back(line.Figure);
        if (own.size() >= 5) typical.push_back(static_cast<int>(Quantile(own, 0.5)));
    }
    std::printf("races %zu, starts %zu, horses that ran %zu\n", book.Races().size(), all.size(), best.size());
    for (const auto& [cls, figs] : winners)
        std::printf("winners %-12s %6zu  median %5.0f  90%% %5.0f\n", cls.c_str(), figs.size(), Quantile(figs, 0.5),
                    Quantile(figs, 0.9));
    std::printf("every start: median %.0f, 99%% %.0f, 99.9%% %.0f, top %.0f\n", Quantile(all, 0.5), Quantile(all, 0.99),
                Quantile(all, 0.999), Quantile(all, 1.0));
    std::printf("each horse's best: median %.0f, top 10%% from %.0f, top 1%% from %.0f\n", Quantile(best, 0.5),
                Quantile(best, 0.9), Quantile(best, 0.99));
    std::printf("each horse's median (5 starts or more, %zu horses): median %.0f, top 10%% from %.0f, top 1%% from %.0f, "
                "top %.0f\n",
                typical.size(), Quantile(typical, 0.5), Quantile(typical, 0.9), Quantile(typical, 0.99),
                Quantile(typical, 1.0));
    return 0;
}
