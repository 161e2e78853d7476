// The entries window ("Race #12 Entries"): the runners, their odds, the
// pools, the betting and the selected runner's record. It shows what the
// EntriesPresenter holds and forwards every click and key to it.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QStringList>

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
    Entries(GameState& state, Ports& ports, QWidget* parent = nullptr);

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
    void Render();
    void OpenBets();
    void ShowRaceType();

    GameState& state_;
    Ports& ports_;
    EntriesPresenter presenter_;

    ClickableLabel* image1_[12] = {};
    ClickableLabel* label1_[12] = {};
    QLabel* label2_[12] = {};
    QPushButton* label4_[12] = {};
    QLabel* label5_[12] = {};
    ClickableLabel* image2_[2] = {};
    QLabel* label3_ = nullptr;
    QLabel* label7_ = nullptr;
    QLabel* label10_ = nullptr;
    ClickableLabel* label9_ = nullptr;
    QLabel* label11_[2] = {};
    QLabel* label12_ = nullptr;
    QListWidget* list1_ = nullptr;
    QLabel* label6_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* command3_ = nullptr;
    QPushButton* command4_ = nullptr;
    QPushButton* command5_ = nullptr;
    QPushButton* command6_ = nullptr;
    QPushButton* command7_ = nullptr;
    QStringList shownLines_;
};

}  // namespace verdano
