/*
 * Shows four name boxes over an EditNameForm, which holds the names and decides where Enter goes
 * and what is selected. Each change in a box is passed to the form at once, so closing the window
 * has nothing left to collect and just calls PressOk. The event filter on the boxes handles Enter
 * and focus, and both end in SelectForFocus.
 */
#include "ui/core/edit_name.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "platform/latin1.h"
#include "ui/core/accessibility.h"
#include "ui/core/dialog_util.h"

namespace verdano {

EditName::EditName(MeetingState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), form_(state) {
    InstallFactory();
    setObjectName("EditName");
    setWindowTitle("Edit Player Names");
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setHorizontalSpacing(12);
    for (int k = 0; k < 4; ++k) {
        auto* label = new QLabel(Latin1(form_.Labels[static_cast<std::size_t>(k)]), this);
        label->setObjectName(QString("Label1(%1)").arg(k));
        auto* text = new QLineEdit(Latin1(form_.Texts[static_cast<std::size_t>(k)]), this);
        text->setObjectName(QString("Text1(%1)").arg(k));
        text->setMinimumWidth(180);
        text->installEventFilter(this);
        label->setBuddy(text);
        layout->addWidget(label, k, 0);
        layout->addWidget(text, k, 1);
        nameBoxes_[k] = text;
        // Connected after the box has its first text, so filling it does not count as an edit. The
        // form takes Latin-1, hence the conversion by way of UTF-8.
        connect(text, &QLineEdit::textChanged, this, [this, k](const QString& value) {
            form_.EditText(k, Utf8ToLatin1(value.toUtf8().toStdString()));
        });
    }
    auto* ok = new QPushButton("&OK", this);
    ok->setObjectName("Command1");
    // Enter belongs to the name boxes, never to the button.
    ok->setAutoDefault(false);
    layout->addWidget(ok, 4, 0, 1, 2, Qt::AlignHCenter);
    connect(ok, &QPushButton::clicked, this, [this] {
        form_.PressOk();
        // QDialog::accept does not pass through reject, so PressOk runs once whichever way the
        // window closes.
        accept();
    });
    layout->setSizeConstraint(QLayout::SetFixedSize);
    nameBoxes_[0]->setFocus();
    SelectForFocus(0);
    CentreOnScreen(this);
}

void EditName::reject() {
    form_.PressOk();
    QDialog::reject();
}

void EditName::SelectForFocus(int box) {
    auto [start, length] = form_.FocusSelection(box);
    nameBoxes_[box]->setSelection(start, length);
}

bool EditName::eventFilter(QObject* watched, QEvent* event) {
    for (int k = 0; k < 4; ++k) {
        if (watched != nameBoxes_[k]) continue;
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                int next = EditNameForm::PressEnter(k);
                nameBoxes_[next]->setFocus(Qt::OtherFocusReason);
                SelectForFocus(next);
                // The key stops here; passed on, it would reach the line edit and then the dialog.
                return true;
            }
        } else if (event->type() == QEvent::FocusIn) {
            // After the box's own focus handling, which may move the selection.
            QTimer::singleShot(0, this, [this, k] {
                // The focus may have moved on before the timer fires, and a box already left must
                // not be selected again.
                if (nameBoxes_[k]->hasFocus()) SelectForFocus(k);
            });
        }
        break;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace verdano
