// The "Form" window: a runner's past races as a table with their figures
// and classes, its career box, its running style and the field's early
// order, the legend one key away (F2), and how the other windows open it.
#pragma once

#include <QDialog>
#include <string>

#include "platform/ports.h"
#include "reports/form_view.h"
#include "state/game_state.h"
#include "ui/reports/report_windows.h"

class QLabel;
class QTableWidget;

namespace verdano {

class FormWindow : public QDialog {
    Q_OBJECT
public:
    FormWindow(MeetingState& state, Ports& ports, int horse, const std::string& name, QWidget* parent = nullptr);
    FormPresenter& Presenter() { return presenter_; }

private:
    void Render();

    MeetingState& state_;
    Ports& ports_;
    ArrowPointerDialogs dialogs_;
    FormPresenter presenter_;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QTableWidget* table1_ = nullptr;
    QTableWidget* table2_ = nullptr;
};

// Shows the form of a horse by its number and name, modally.
void ShowHorseForm(MeetingState& state, Ports& ports, int horse, const std::string& name, QWidget* parent);
// The form of the field's runner at an entry index.
void ShowRunnerForm(MeetingState& state, Ports& ports, int entry, QWidget* parent);

}  // namespace verdano
