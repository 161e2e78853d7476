// The report windows: Top Horses (PonyStat), a horse's past performances
// (PastRes) and the race sheet (RaceForm), and how the rest of the game
// opens them.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "state/game_state.h"
#include "platform/ports.h"
#include "reports/race_sheet.h"
#include "reports/top_horses.h"

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace verdano {

// Shows a box with the arrow pointer, whatever pointer a report holds.
class ArrowPointerDialogs final : public Dialogs {
public:
    explicit ArrowPointerDialogs(Dialogs& inner) : inner_(inner) {}
    using Dialogs::Message;
    Answer Message(const std::string& text, const std::string& title, Icon icon, Buttons buttons,
                   Answer defaultButton) override;
    Answer MessageInColumns(const std::string& text, const std::string& title, Icon icon) override;

private:
    Dialogs& inner_;
};

// "Top Horses at Elmwood Downs": the six views, the double-click and Print.
class PonyStat : public QDialog {
    Q_OBJECT
public:
    PonyStat(MeetingState& state, Ports& ports, QWidget* parent = nullptr);
    TopHorsesPresenter& Presenter() { return presenter_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ChooseView(TopHorsesView view);
    void ShowView();
    void OpenLine(int row);
    void Print();

    MeetingState& state_;
    Ports& ports_;
    ArrowPointerDialogs dialogs_;
    TopHorsesPresenter presenter_;
    QRadioButton* viewOptions_[6] = {};
    QLabel* titleLabel_ = nullptr;
    QListWidget* horseList_ = nullptr;
};

// "Past Performances:  NAME": the horse named by the four past-performance
// values of the game state, which the caller sets first.
class PastRes : public QDialog {
    Q_OBJECT
public:
    PastRes(MeetingState& state, Ports& ports, QWidget* parent = nullptr);

private:
    void Print();

    MeetingState& state_;
    Ports& ports_;
    ArrowPointerDialogs dialogs_;
    std::vector<std::string> lines_;
    QListWidget* performanceList_ = nullptr;
};

// "Race Sheet": the next race's runners with their odds (as the entries
// window shows them, one text per entry index), records and latest races.
class RaceForm : public QDialog {
    Q_OBJECT
public:
    RaceForm(MeetingState& state, Ports& ports, const std::vector<std::string>& oddsTexts,
             QWidget* parent = nullptr);
    const RaceSheet& Sheet() const { return sheet_; }

private:
    void Print();

    Ports& ports_;
    ArrowPointerDialogs dialogs_;
    RaceSheet sheet_;
    QListWidget* sheetList_ = nullptr;
};

// Each opener shows its window modally and discards it when it closes.
void ShowTopHorses(MeetingState& state, Ports& ports, QWidget* parent);
// For the horse the four past-performance values name; caption, when not
// empty, replaces the window's own after loading.
void ShowPastPerformances(MeetingState& state, Ports& ports, QWidget* parent,
                          const std::string& caption = {});
void ShowRaceSheet(MeetingState& state, Ports& ports, const std::vector<std::string>& oddsTexts,
                   QWidget* parent);

}  // namespace verdano
