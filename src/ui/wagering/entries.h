// The entries window ("Race #12 Entries"): the runners, their odds, the
// pools, the betting and the selected runner's record. It shows what the
// EntriesPresenter holds and forwards every click and key to it.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QStringList>
#include <functional>

#include "state/game_state.h"
#include "platform/ports.h"
#include "wagering/entries.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace verdano {

// A picture or label that answers a click, as the window's runners,
// arrows and horse name do.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget* parent = nullptr);
    explicit ClickableLabel(const QString& text, QWidget* parent = nullptr);
signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

class Entries : public QDialog {
    Q_OBJECT
public:
    Entries(MeetingState& state, Ports& ports, QWidget* parent = nullptr);

    EntriesPresenter& Presenter() { return presenter_; }

public slots:
    // Left only through Start Race or Cancel: Escape does nothing.
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString PoolNews() const;
    void AnnouncePool();
    void CreateControls();
    void CreateRunnerRow(int entry);
    void CreatePoolControls();
    void CreatePoolKeys();
    void CreateBetting();
    void CreateHorsePanel();
    void CreateButtons();
    void Render();
    void RenderRunnerRow(int entry);
    void OpenBets();
    void ShowRaceType();
    void StudyRunner(int entry);
    void ChangePool(const std::function<void()>& change);

    MeetingState& state_;
    Ports& ports_;
    EntriesPresenter presenter_;

    // The runners, one row each: picture, caption, odds, bet button and the
    // figure of the pool on show.
    ClickableLabel* runnerPictures_[12] = {};
    ClickableLabel* runnerCaptions_[12] = {};
    QLabel* runnerOdds_[12] = {};
    QPushButton* betButtons_[12] = {};
    QLabel* poolFigures_[12] = {};
    // The pool on show and the arrows that turn it.
    ClickableLabel* poolArrows_[2] = {};
    QLabel* poolTitle_ = nullptr;
    QLabel* poolTotal_ = nullptr;
    // The runner studied.
    QLabel* pastPerformancesHeading_ = nullptr;
    ClickableLabel* horseName_ = nullptr;
    QLabel* horseWinnings_ = nullptr;
    QLabel* horseStarts_ = nullptr;
    QLabel* horseFinishes_ = nullptr;
    QListWidget* pastPerformances_ = nullptr;
    // The amount asked for a bet.
    QLabel* amountPrompt_ = nullptr;
    QLineEdit* amountBox_ = nullptr;
    QPushButton* startRaceButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* betsButton_ = nullptr;
    QPushButton* topHorsesButton_ = nullptr;
    QPushButton* playerButton_ = nullptr;
    QPushButton* raceTypeButton_ = nullptr;
    QPushButton* raceSheetButton_ = nullptr;
    QStringList shownLines_;
};

}  // namespace verdano
