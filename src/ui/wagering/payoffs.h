// The results window of the race just run: the $2 mutual prices, the exacta
// and quinella, the split times and the order of finish.
#pragma once

#include <QDialog>

#include "state/game_state.h"
#include "platform/ports.h"
#include "wagering/results.h"

namespace verdano {

class Payoffs : public QDialog {
    Q_OBJECT
public:
    Payoffs(MeetingState& state, Ports& ports, QWidget* parent = nullptr);

    const ResultsPresenter& Presenter() const { return presenter_; }

protected:
    // The close box and Escape leave the window the way OK does, so the
    // race's claims are never skipped.
    void reject() override;
    void showEvent(QShowEvent* event) override;

private:
    void CreatePriceTable(const ResultsView& view);
    void CreateLinesAndList(const ResultsView& view);
    void CreateButtons();
    void Ok();
    void SeeWinnings();
    void ShowExotics();
    void Print();

    MeetingState& state_;
    Ports& ports_;
    ResultsPresenter presenter_;
    QString summary_;  // the winners and their prices, as a screen reader hears them
};

}  // namespace verdano
