// The "Add/Edit a Horse" window (AddHorse): three large choices, the pick
// list of every horse and the edit page of one horse. It shows what its
// form holds and forwards every click to it.
#pragma once

#include <QDialog>
#include <array>
#include <span>

#include "game/horse_editor.h"

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QWidget;

namespace verdano {

class AddHorse : public QDialog {
    Q_OBJECT
public:
    AddHorse(MeetingState& state, Ports& ports, QWidget* parent = nullptr);

    const AddHorseForm& Form() const { return form_; }

public slots:
    // Escape and the close box are Cancel: nothing is written.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* CreateChoicePage();
    QWidget* CreatePickListPage();
    QWidget* CreateEditPage();
    QHBoxLayout* CreateNameRow(QWidget* page);
    QHBoxLayout* CreateFactorRow(QWidget* page);
    QPushButton* AddDistance(QWidget* page, QGridLayout* grid, int column, int labelIndex,
                             const char* caption, const char* spoken, const QString& totalName,
                             std::span<QPushButton*> buttons, const char* buttonName,
                             void (AddHorseForm::*press)(int));
    QPushButton* RatingButton(const QString& name, const QString& accessibleName);
    // Brings every control in line with the form, and closes when it is done.
    void Render();
    template <typename Press>
    void On(QPushButton* button, Press press);

    AddHorseForm form_;
    QStackedWidget* stack_ = nullptr;
    QWidget* choicePage_ = nullptr;
    QWidget* pickListPage_ = nullptr;
    QWidget* editPage_ = nullptr;
    QWidget* emptyPage_ = nullptr;
    QListWidget* horseList_ = nullptr;
    std::array<QLineEdit*, 2> nameBoxes_{};
    QPushButton* colourButton_ = nullptr;
    std::array<QPushButton*, 3> factorButtons_{};
    std::array<QPushButton*, 6> furlong6fButtons_{};
    std::array<QPushButton*, 8> furlong8fButtons_{};
    QPushButton* rating6fTotal_ = nullptr;
    QPushButton* rating8fTotal_ = nullptr;
    std::array<QPushButton*, 2> closingButtons_{};
    bool rendering_ = false;
};

}  // namespace verdano
