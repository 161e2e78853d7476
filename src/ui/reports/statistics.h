// The Statistics window: the meeting's bankroll, the odds against results
// of the whole race history (a view for each crowd that set them) and the
// money per pool, each drawn as a chart, each printable and each exported
// as a CSV file.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

#include "state/game_state.h"
#include "platform/ports.h"
#include "reports/meeting_statistics.h"

class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTabWidget;

namespace verdano {

// A rate as a percentage to one decimal, as the odds chart draws it.
double TenthOfAPoint(double rate);

class Statistics : public QDialog {
    Q_OBJECT
public:
    Statistics(MeetingState& state, Ports& ports, QWidget* parent = nullptr);

    // The file the current view's CSV goes to; empty gives it up. A
    // save-file box unless a test sets another.
    std::function<QString()> ChooseCsvFile;
    // The file the pools go to; empty gives it up. A save-file box unless a
    // test sets another.
    std::function<QString()> ChoosePoolsFile;

    // The odds view on show, and every crowd's (classic first).
    const OddsAgainstResults& Odds() const { return odds_[static_cast<std::size_t>(oddsView_)]; }
    const std::vector<OddsAgainstResults>& OddsViews() const { return odds_; }
    StatisticsView CurrentView() const;

    // What the buttons do, callable from tests.
    void PrintCurrentView();
    bool ExportCsv();
    // Every pool of every race of the meeting, classic and exotic.
    bool ExportPools();

private:
    QWidget* BuildBankroll();
    QWidget* BuildOdds();
    QWidget* BuildBetTypes();
    void ShowBetTypesOf(int seat);
    void ShowOddsOf(int view);
    bool HasFigures(StatisticsView view) const;
    void FollowTab();

    MeetingState& state_;
    Ports& ports_;
    std::vector<OddsAgainstResults> odds_;
    int oddsView_ = 0;
    QChartView* oddsChart_ = nullptr;
    QLabel* favouriteLine_ = nullptr;
    QLabel* fieldSizeLine_ = nullptr;
    QLabel* crowdLine_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QComboBox* seat_ = nullptr;
    QStackedWidget* betTypesStack_ = nullptr;
    QChartView* betTypesChart_ = nullptr;
    QPushButton* export_ = nullptr;
    QPushButton* exportPools_ = nullptr;
};

}  // namespace verdano
