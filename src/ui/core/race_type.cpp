/*
 * Shows the form's prepared texts as centred labels and passes each button press to the form
 * before the dialog closes. Both buttons and reject() end in accept(), so the dialog's result does
 * not tell them apart; only the form knows which was pressed.
 */
#include "ui/core/race_type.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/core/dialog_util.h"

namespace verdano {

RaceType::RaceType(MeetingState& state, QWidget* parent)
    : QDialog(parent, NoCloseBoxFlags()), form_(state) {
    setObjectName("RaceType");
    setWindowTitle("Current Settings");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    // A pointSize of 0 keeps the inherited size. CR LF pairs become plain line feeds for QLabel.
    auto label = [this, layout](const char* name, const std::string& text, int pointSize) {
        auto* l = new QLabel(Latin1(text).replace("\r\n", "\n"), this);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignCenter);
        QFont f = l->font();
        f.setBold(true);
        if (pointSize > 0) f.setPointSize(pointSize);
        l->setFont(f);
        layout->addWidget(l);
        return l;
    };
    label("Label2", form_.DistanceLabel, 16);
    label("Label4", form_.SurfaceLabel, 12);
    label("Label5", form_.FieldLabel, 12);
    layout->addSpacing(8);
    // With the 24-pixel margins this makes the window at least 288 wide.
    label("Label3", form_.ConditionsLabel, 0)->setMinimumWidth(240);
    layout->addSpacing(12);

    auto* random = new QPushButton("&Random Settings", this);
    random->setObjectName("Command2");
    random->setVisible(form_.RandomVisible);
    auto* ok = new QPushButton("&OK", this);
    ok->setObjectName("Command1");
    ok->setDefault(true);
    ok->setFocus();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(random);
    buttons->addWidget(ok);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] {
        form_.PressOk();
        accept();
    });
    connect(random, &QPushButton::clicked, this, [this] {
        form_.PressRandom();
        accept();
    });
    layout->setSizeConstraint(QLayout::SetFixedSize);
    CentreOnScreen(this);
}

// QDialog sends Escape here; without PressOk the form would not hear of it.
void RaceType::reject() {
    form_.PressOk();
    accept();
}

}  // namespace verdano
