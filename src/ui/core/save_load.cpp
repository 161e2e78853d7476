/*
 * Puts a SaveLoadForm on screen. Typing and button presses go to the form, and the name text,
 * captions and Closed flag are read back from it. The constructor loads the slots and makes a
 * button for each. The action button and Enter in the name box both end in CloseIfDone(), which
 * accepts the dialog once the form says it is Closed.
 */
#include "ui/core/save_load.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/latin1.h"
#include "ui/core/dialog_util.h"

namespace verdano {
namespace {

// A game name is shown as stored; "&" is no mnemonic there.
QString ButtonText(const std::string& latin1) { return Latin1(latin1).replace("&", "&&"); }

}  // namespace

SaveLoad::SaveLoad(MeetingState& state, Ports& ports, SaveLoadForm::Mode mode, QWidget* parent)
    : QDialog(parent, NoCloseBoxFlags()), form_(state, ports, mode) {
    setObjectName("SaveLoad");
    setWindowTitle(QString::fromLatin1(form_.Caption().c_str()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);

    auto* nameRow = new QHBoxLayout;
    auto* label1 = new QLabel("Game Name:", this);
    label1->setObjectName("Label1");
    gameNameBox_ = new QLineEdit(this);
    gameNameBox_->setObjectName("Text1");
    gameNameBox_->setMinimumWidth(200);
    gameNameBox_->installEventFilter(this);
    label1->setBuddy(gameNameBox_);
    nameRow->addWidget(label1);
    nameRow->addWidget(gameNameBox_);
    nameRow->addStretch();
    layout->addLayout(nameRow);
    auto* label2 = new QLabel("(up to 20 characters)", this);
    label2->setObjectName("Label2");
    label2->setIndent(label1->sizeHint().width() + 6);
    layout->addWidget(label2);
    layout->addSpacing(8);

    // The slots are loaded before the buttons are made, because the button texts come from
    // SlotCaptions. Loading can also leave the form Closed, which exec() looks at before it opens
    // anything.
    form_.Load();
    auto* slotGrid = new QGridLayout;
    slotGrid->setSpacing(6);
    for (int s = 0; s < kSaveSlotCount; ++s) {
        auto* button = new QPushButton(ButtonText(form_.SlotCaptions[static_cast<std::size_t>(s)]), this);
        button->setObjectName(QString("Command1(%1)").arg(s));
        button->setMinimumWidth(180);
        // The grid fills downwards, four slots to a column: slot 5 goes to row 1 (5 % 4), column 1
        // (5 / 4).
        slotGrid->addWidget(button, s % 4, s / 4);
        connect(button, &QPushButton::clicked, this, [this, s] {
            // The form takes the press first, since NameText is read straight after it. Only when
            // it returns true does the box take the focus with part of the name selected.
            bool selectName = form_.PressSlot(s);
            gameNameBox_->setText(Latin1(form_.NameText));
            if (selectName) {
                gameNameBox_->setFocus(Qt::OtherFocusReason);
                // The selection is made after setText, which would clear it.
                auto [start, length] = form_.NameSelection();
                gameNameBox_->setSelection(start, length);
            }
        });
    }
    layout->addLayout(slotGrid);
    layout->addSpacing(8);

    auto* cancel = new QPushButton("&Cancel", this);
    cancel->setObjectName("Command2");
    auto* action = new QPushButton(QString::fromLatin1(form_.ActionCaption().c_str()), this);
    action->setObjectName("Command3");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(action);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // textChanged also fires for text set by the program, so a name put in the box by a slot press
    // reaches the form by the same way as a typed one.
    connect(gameNameBox_, &QLineEdit::textChanged, this,
            [this](const QString& value) { form_.EditName(Utf8ToLatin1(value.toUtf8().toStdString())); });
    connect(action, &QPushButton::clicked, this, &SaveLoad::PressAction);
    connect(cancel, &QPushButton::clicked, this, &SaveLoad::reject);

    layout->setSizeConstraint(QLayout::SetFixedSize);
    gameNameBox_->setFocus();
    CentreOnScreen(this);
}

int SaveLoad::exec() {
    if (form_.Closed) return QDialog::Rejected;
    return QDialog::exec();
}

// The form hears of the cancel before the base class ends the dialog.
void SaveLoad::reject() {
    form_.PressCancel();
    QDialog::reject();
}

void SaveLoad::PressAction() {
    form_.PressAction();
    CloseIfDone();
}

void SaveLoad::CloseIfDone() {
    if (form_.Closed) accept();
}

bool SaveLoad::eventFilter(QObject* watched, QEvent* event) {
    if (watched == gameNameBox_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            form_.PressEnter();
            CloseIfDone();
            // The key stops here. Passed on, it would reach QDialog, which answers Enter by
            // clicking its default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace verdano
