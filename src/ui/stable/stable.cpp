#include "ui/stable/stable.h"

#include <QKeySequence>
#include <QShortcut>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "ui/core/accessibility.h"
#include "ui/core/board_style.h"
#include "ui/core/dialog_util.h"
#include "ui/core/rorod.h"
#include "ui/reports/form_window.h"
#include "ui/wagering/entries.h"

namespace verdano {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 470;
constexpr int kRowsTop = 110;
constexpr int kRowPitch = 62;
constexpr int kPicture = 48;
// A small square button without caption, the label beside it saying what
// it does (a click on the label does the same).
QPushButton* SmallButton(QWidget* parent, const char* name, const QString& caption, QPoint at,
                         const char* labelName) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setGeometry(at.x(), at.y(), 22, 22);
    button->setAccessibleName(caption);
    button->setToolTip(caption);
    button->setAutoDefault(false);
    auto* label = new ClickableLabel(caption, parent);
    label->setObjectName(labelName);
    label->setGeometry(at.x() + 28, at.y(), 92, 22);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setFont(SizedFont(label->font(), 9.75, true));
    SetColour(label, kBrightWhite);
    SetPressable(label, QAccessible::StaticText);
    QObject::connect(label, &ClickableLabel::clicked, button, &QPushButton::click);
    return button;
}

}  // namespace

Stable::Stable(GameState& state, Ports& ports, QWidget* parent)
    : QDialog(parent, NoCloseBoxFlags()), screens_(state, ports, this), presenter_(state, ports, screens_) {
    InstallFactory();
    setObjectName("Stable");
    // Alt+F: the form book of the horse whose name has the focus.
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F), this), &QShortcut::activated, this, [this, &state, &ports] {
        for (int r = 0; r < 10; ++r) {
            const StableRow& row = presenter_.View().Rows[r];
            if (row.Visible && label2_[r]->hasFocus()) return ShowHorseForm(state, ports, row.HorseNumber, row.Name, this);
        }
    });

    setWindowTitle("Enter a Horse from your Stable in this Race");
    presenter_.Load();
    CreateControls();
    ShowLabelsAsPlainText(this);
    Render();
    // The keyboard starts on the first horse that may run, else the first horse.
    QWidget* first = nullptr;
    for (int r = 9; r >= 0; --r) {
        if (!presenter_.View().Rows[r].Visible) continue;
        if (presenter_.View().Rows[r].EntryButton) first = command1_[r];
        else if (!first || !qobject_cast<QPushButton*>(first)) first = label2_[r];
    }
    if (first) first->setFocus();
    presenter_.SetShowState([this] { Render(); });
    setFixedSize(kWidth, kHeight);
    CentreOnScreen(this);
}

void Stable::CreateControls() {
    PaintBoard(this);
    const QFont base = font();

    const int tops[3] = {8, 38, 86};
    // The conditions run to three lines in the claiming races.
    const int heights[3] = {30, 46, 20};
    for (int k = 0; k < 3; ++k) {
        label7_[k] = new QLabel(this);
        label7_[k]->setObjectName(Indexed("Label7", k));
        label7_[k]->setGeometry(16, tops[k], kWidth - 32, heights[k]);
        label7_[k]->setAlignment(Qt::AlignCenter);
        SetColour(label7_[k], k == 0 ? kYellow : kBrightWhite);
    }
    label7_[0]->setFont(SizedFont(base, 16, true));
    label7_[1]->setWordWrap(true);
    label7_[1]->setFont(SizedFont(base, 8.25, false));
    label7_[2]->setFont(SizedFont(base, 9.75, true));

    for (int r = 0; r < 10; ++r) {
        const int left = r < 5 ? 16 : 328;
        const int top = kRowsTop + kRowPitch * (r % 5);
        command1_[r] = new QPushButton(this);
        command1_[r]->setObjectName(Indexed("Command1", r));
        command1_[r]->setGeometry(left, top + 13, 22, 22);
        command1_[r]->setAutoDefault(false);
        connect(command1_[r], &QPushButton::clicked, this, [this, r] {
            if (presenter_.PressEntry(r)) return done(QDialog::Accepted);
            Render();
            // Back from the jockey's instructions, the keyboard is where it was.
            if (command1_[r]->isVisible()) command1_[r]->setFocus(Qt::OtherFocusReason);
        });

        image1_[r] = new ClickableLabel(this);
        image1_[r]->setObjectName(Indexed("Image1", r));
        image1_[r]->setGeometry(left + 28, top, kPicture, kPicture);
        label2_[r] = new ClickableLabel(this);
        label2_[r]->setObjectName(Indexed("Label2", r));
        label2_[r]->setGeometry(left + 84, top + 4, 214, 20);
        label2_[r]->setFont(SizedFont(base, 9.75, true));
        SetColour(label2_[r], kBrightWhite);
        label3_[r] = new ClickableLabel(this);
        label3_[r]->setObjectName(Indexed("Label3", r));
        label3_[r]->setGeometry(left + 84, top + 26, 214, 18);
        label3_[r]->setFont(SizedFont(base, 8.25, false));
        SetColour(label3_[r], kYellow);
        SetPressable(image1_[r], QAccessible::Graphic);
        SetPressable(label2_[r], QAccessible::StaticText);
        SetPressable(label3_[r], QAccessible::StaticText);
        // The keyboard reaches every horse by its name, even one that may not run.
        label2_[r]->setFocusPolicy(Qt::StrongFocus);
        label2_[r]->installEventFilter(this);
        for (ClickableLabel* part : {image1_[r], label2_[r], label3_[r]}) {
            part->setCursor(Qt::PointingHandCursor);
            connect(part, &ClickableLabel::clicked, this, [this, r] {
                presenter_.ClickRow(r);
                Render();
            });
        }
    }

    const int y = kHeight - 48;
    QPushButton* none = SmallButton(this, "Command2", "None", {16, y}, "Label4");
    QPushButton* top = SmallButton(this, "Command3", "Top Horses", {140, y}, "Label5(0)");
    QPushButton* worth = SmallButton(this, "Command6", "Net Worth", {264, y}, "Label5(1)");
    QPushButton* auction = SmallButton(this, "Command4", "Auction", {388, y}, "Label5(2)");
    QPushButton* appraisal = SmallButton(this, "Command5", "Appraisal", {512, y}, "Label5(3)");
    connect(none, &QPushButton::clicked, this, [this] {
        presenter_.PressNone();
        done(QDialog::Accepted);
    });
    connect(top, &QPushButton::clicked, this, [this] {
        presenter_.PressTopHorses();
        Render();
    });
    connect(worth, &QPushButton::clicked, this, [this] {
        presenter_.PressNetWorth();
        Render();
    });
    connect(auction, &QPushButton::clicked, this, [this] {
        presenter_.PressAuction();
        Render();
    });
    connect(appraisal, &QPushButton::clicked, this, [this] {
        presenter_.PressAppraisal();
        Render();
    });
}

void Stable::Render() {
    const StableView& view = presenter_.View();
    for (int k = 0; k < 3; ++k) label7_[k]->setText(Latin1(view.RaceLabels[static_cast<std::size_t>(k)]).replace("\r\n", "\n"));
    for (int r = 0; r < 10; ++r) {
        const StableRow& row = view.Rows[r];
        const QString name = Latin1(row.Name).trimmed();
        image1_[r]->setVisible(row.Visible);
        label2_[r]->setVisible(row.Visible);
        label3_[r]->setVisible(row.Visible);
        command1_[r]->setVisible(row.Visible && row.EntryButton);
        if (!row.Visible) continue;
        image1_[r]->setPixmap(CrispPicture(Rorod::ArtPicture(row.Picture), {kPicture, kPicture}, this));
        label2_[r]->setText(Latin1(row.Name));
        label3_[r]->setText(Latin1(row.Record));
        label2_[r]->setFont(FittedFont(label2_[r]->font(), 9.75, label2_[r]->text(), label2_[r]->width()));
        label3_[r]->setFont(FittedFont(label3_[r]->font(), 8.25, label3_[r]->text(), label3_[r]->width()));
        const QString why = Latin1(row.EntryTooltip);
        for (QWidget* part : {static_cast<QWidget*>(image1_[r]), static_cast<QWidget*>(label2_[r]),
                              static_cast<QWidget*>(label3_[r])})
            part->setToolTip(why);
        const QString record = Latin1(row.Record).simplified();
        SetAccessibleNameIfNew(image1_[r], name + " picture");
        SetAccessibleNameIfNew(label2_[r], name);
        SetAccessibleDescriptionIfNew(label2_[r], why.isEmpty() ? record : record + ". " + why);
        SetAccessibleNameIfNew(label3_[r], record);
        SetAccessibleDescriptionIfNew(label3_[r], why);
        SetAccessibleNameIfNew(command1_[r], "Enter " + name);
        SetAccessibleDescriptionIfNew(command1_[r], record);
        command1_[r]->setToolTip("Enter " + name + " in this race");
    }
}

void Stable::closeEvent(QCloseEvent* event) { event->ignore(); }

// Return or Space on a horse's name does what a click on its row does.
bool Stable::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        for (int r = 0; r < 10; ++r) {
            if (watched != label2_[r]) continue;
            if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space) break;
            presenter_.ClickRow(r);
            Render();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace verdano
