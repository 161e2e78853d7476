// Top Horses at Elmwood Downs (the PonyStat window): every horse of the
// horse file ranked by one of five measures, or the three track records;
// the double-click that opens a horse's past performances; the printout.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "state/game_state.h"
#include "platform/ports.h"

namespace verdano {

enum class TopHorsesView {
    Wins = 0,
    PercentStartsWon = 1,
    TotalWinnings = 2,
    WinningsPerStart = 3,
    PercentInMoney = 4,
    TrackRecords = 5,
};

// The option's caption: "Wins" ... "Track Records".
const char* TopHorsesCaption(TopHorsesView view);

// The heading lines the view's list starts with.
std::vector<std::string> TopHorsesHeading(TopHorsesView view);

// A horse's key for a ranking, held in 32 bits so that no earnings can
// overflow it.
std::int32_t RankKey(TopHorsesView view, const HorseRecord& horse);

// A horse's line at rank r; the name as given (capitals for owned horses
// are the caller's).
std::string RankingLine(TopHorsesView view, int rank, const HorseRecord& horse);

// The exchange sort of the rankings, largest key first: for each j, every
// later k with a strictly larger key swaps with j. Pairs are (horse, key).
void ExchangeSortByKey(std::vector<std::pair<std::int32_t, std::int32_t>>& pairs);

// The same order as the exchange sort, equal keys included, found in n log n
// steps instead of n squared; the rankings use this one.
void RankByKey(std::vector<std::pair<std::int32_t, std::int32_t>>& pairs);

// The list of a view: its heading and its lines. A missing or unreadable
// horse file or records file is told to the player; the list then keeps
// its heading. The track-records view writes the default records when
// there is no records file.
std::vector<std::string> BuildTopHorsesList(const MeetingState& state, Dialogs& dialogs,
                                            TopHorsesView view);

// The horse a ranking line names: sets the four past-performance values
// and returns true when a horse of the file carries the line's name.
bool OpenHorseFromList(MeetingState& state, Dialogs& dialogs, const std::string& line);

// "Print the Top Horses report now?"; true on Yes.
bool ConfirmTopHorsesReport(Dialogs& dialogs);

// Prints a list: pages of 52 list lines, each later page repeating the
// title and the list's first two lines. False when it could not be printed
// (the printer has told the player).
bool PrintTopHorses(const std::vector<std::string>& listLines, Printer& printer);
bool PrintTopHorses(const std::vector<std::string_view>& listLines, Printer& printer);

// The horse file as the rankings last read it (the presenter's own).
struct TopHorsesFile;

// The window's behaviour: the chosen view, its title and lines, and which
// lines name a horse. The horse file is read for every view, and parsed
// again only when its bytes have changed since the last view read it.
class TopHorsesPresenter {
public:
    TopHorsesPresenter(MeetingState& state, Dialogs& dialogs);
    ~TopHorsesPresenter();
    TopHorsesPresenter(const TopHorsesPresenter&) = delete;
    TopHorsesPresenter& operator=(const TopHorsesPresenter&) = delete;

    // Option1(v); the window's load chooses Wins. A box about the files
    // opens once the window shows the view's title and heading.
    void ChooseView(TopHorsesView view);
    // How the window brings its title and list up to date before a box.
    void SetShowState(std::function<void()> showState) { showState_ = std::move(showState); }
    // A double-click on line i: true when the horse's past performances are
    // to open (the four past-performance values are then set). A heading,
    // the rule or a track-records line opens nothing.
    bool DoubleClickLine(int index);

    TopHorsesView View() const { return view_; }
    const std::string& Title() const { return title_; }  // Label1
    // List1: views into the presenter's text, good until the next view.
    const std::vector<std::string_view>& Lines() const { return lines_; }

private:
    MeetingState& state_;
    Dialogs& dialogs_;
    TopHorsesView view_ = TopHorsesView::Wins;
    std::string title_;
    std::string text_;                // every line's bytes, one after another
    std::vector<std::size_t> ends_;   // where each line ends in text_
    std::vector<std::string_view> lines_;
    std::unique_ptr<TopHorsesFile> file_;
    std::function<void()> showState_;
};

}  // namespace verdano
