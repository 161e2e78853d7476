/*
 * Shows the player's horses as ten fixed rows and turns clicks and keys into calls on the
 * StablePresenter, which decides what they mean. After a press that leaves the window open, Render
 * copies the presenter's view into the controls again. The presenter must be loaded and the
 * controls created before the first Render, which reads the one and writes to the other. An entry,
 * None and Escape end the dialog with the same Accepted result, so the opener cannot tell them
 * apart by it.
 */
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
// The caption's letter after "&" is its access key: Alt and the letter
// press the button, through the label that names it.
QPushButton* SmallButton(QWidget* parent, const char* name, const QString& keyedCaption, QPoint at,
                         const char* labelName) {
    // The tooltip and the accessible name must not show the access key mark, so "Net &Worth"
    // becomes "Net Worth" for them. The label keeps the mark, and its buddy link is what makes
    // Alt+W reach a button that has no text of its own.
    const QString caption = QString(keyedCaption).remove(QLatin1Char('&'));
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setGeometry(at.x(), at.y(), 22, 22);
    button->setAccessibleName(caption);
    button->setToolTip(caption);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Return could then
    // press one the player never chose.
    button->setAutoDefault(false);
    auto* label = new ClickableLabel(keyedCaption, parent);
    label->setObjectName(labelName);
    label->setBuddy(button);
    label->setGeometry(at.x() + 28, at.y(), 92, 22);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setFont(SizedFont(label->font(), 9.75, true));
    SetColour(label, kBrightWhite);
    SetPressable(label, QAccessible::StaticText, caption);
    QObject::connect(label, &ClickableLabel::clicked, button, &QPushButton::click);
    return button;
}

}  // namespace

// The class declares screens_ before presenter_, and that order must stay, because the presenter
// is constructed with it. The Alt+F shortcut keeps references to state and ports, so both must
// outlive the window.
Stable::Stable(MeetingState& state, Ports& ports, QWidget* parent, const RaceSetup* setup)
    : QDialog(parent, NoCloseBoxFlags()), screens_(state, ports, this), presenter_(state, ports, screens_, setup) {
    InstallFactory();
    setObjectName("Stable");
    // Alt+F: the form book of the horse whose name has the focus.
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F), this), &QShortcut::activated, this, [this, &state, &ports] {
        // Only a focused name counts: with the focus on an entry button or a small button the loop
        // finds no row and the shortcut does nothing.
        for (int r = 0; r < 10; ++r) {
            const StableRow& row = presenter_.View().Rows[r];
            if (row.Visible && horseNames_[r]->hasFocus()) return ShowHorseForm(state, ports, row.HorseNumber, row.Name, this);
        }
    });

    setWindowTitle("Enter a Horse from your Stable in this Race");
    presenter_.Load();
    CreateControls();
    ShowLabelsAsPlainText(this);
    Render();
    // The keyboard starts on the first horse that may run, else the first horse.
    QWidget* first = nullptr;
    // Going from the last row to the first lets the lowest row win. An entry button replaces
    // whatever was found, but a name never replaces a button. With rows 0 to 2 visible and a
    // button only on row 1, the choice goes from name 2 to button 1, and row 0 leaves it there.
    for (int r = 9; r >= 0; --r) {
        if (!presenter_.View().Rows[r].Visible) continue;
        if (presenter_.View().Rows[r].EntryButton) first = entryButtons_[r];
        else if (!first || !qobject_cast<QPushButton*>(first)) first = horseNames_[r];
    }
    if (first) first->setFocus();
    // Handed over only now, since Render writes through control pointers that are null until
    // CreateControls has run.
    presenter_.SetShowState([this] { Render(); });
    setFixedSize(kWidth, kHeight);
    CentreOnScreen(this);
}

void Stable::CreateControls() {
    PaintBoard(this);
    CreateRaceLabels();
    for (int r = 0; r < 10; ++r) CreateHorseRow(r);
    CreateSmallButtons();
}

void Stable::CreateRaceLabels() {
    const QFont base = font();
    const int tops[3] = {8, 38, 86};
    // The conditions run to three lines in the claiming races.
    const int heights[3] = {30, 46, 20};
    for (int k = 0; k < 3; ++k) {
        raceLabels_[k] = new QLabel(this);
        raceLabels_[k]->setObjectName(Indexed("Label7", k));
        raceLabels_[k]->setGeometry(16, tops[k], kWidth - 32, heights[k]);
        raceLabels_[k]->setAlignment(Qt::AlignCenter);
        SetColour(raceLabels_[k], k == 0 ? kYellow : kBrightWhite);
    }
    raceLabels_[0]->setFont(SizedFont(base, 16, true));
    raceLabels_[1]->setWordWrap(true);
    raceLabels_[1]->setFont(SizedFont(base, 8.25, false));
    raceLabels_[2]->setFont(SizedFont(base, 9.75, true));
}

void Stable::CreateHorseRow(int r) {
    const QFont base = font();
    const int left = r < 5 ? 16 : 328;
    // Rows 0 to 4 fill the left column and 5 to 9 the right. Row 7 stands at x 328 and y 110 + 62
    // * 2 = 234, with its button 13 pixels lower at 247, which centres it on the 48-pixel picture.
    const int top = kRowsTop + kRowPitch * (r % 5);
    entryButtons_[r] = new QPushButton(this);
    entryButtons_[r]->setObjectName(Indexed("Command1", r));
    entryButtons_[r]->setGeometry(left, top + 13, 22, 22);
    entryButtons_[r]->setAutoDefault(false);
    connect(entryButtons_[r], &QPushButton::clicked, this, [this, r] {
        // True means the entry is made and the window ends. On false it stays open, and Render may
        // have hidden this very button, so its visibility is tested before it gets the focus.
        if (presenter_.PressEntry(r)) return done(QDialog::Accepted);
        Render();
        // Back from the jockey's instructions, the keyboard is where it was.
        if (entryButtons_[r]->isVisible()) entryButtons_[r]->setFocus(Qt::OtherFocusReason);
    });

    horsePictures_[r] = new ClickableLabel(this);
    horsePictures_[r]->setObjectName(Indexed("Image1", r));
    horsePictures_[r]->setGeometry(left + 28, top, kPicture, kPicture);
    horseNames_[r] = new ClickableLabel(this);
    horseNames_[r]->setObjectName(Indexed("Label2", r));
    horseNames_[r]->setGeometry(left + 84, top + 4, 214, 20);
    horseNames_[r]->setFont(SizedFont(base, 9.75, true));
    SetColour(horseNames_[r], kBrightWhite);
    horseRecords_[r] = new ClickableLabel(this);
    horseRecords_[r]->setObjectName(Indexed("Label3", r));
    horseRecords_[r]->setGeometry(left + 84, top + 26, 214, 18);
    horseRecords_[r]->setFont(SizedFont(base, 8.25, false));
    SetColour(horseRecords_[r], kYellow);
    SetPressable(horsePictures_[r], QAccessible::Graphic);
    SetPressable(horseNames_[r], QAccessible::StaticText);
    SetPressable(horseRecords_[r], QAccessible::StaticText);
    // The keyboard reaches every horse by its name, even one that may not run.
    horseNames_[r]->setFocusPolicy(Qt::StrongFocus);
    horseNames_[r]->installEventFilter(this);
    for (ClickableLabel* part : {horsePictures_[r], horseNames_[r], horseRecords_[r]}) {
        part->setCursor(Qt::PointingHandCursor);
        connect(part, &ClickableLabel::clicked, this, [this, r] {
            presenter_.ClickRow(r);
            Render();
        });
    }
}

void Stable::CreateSmallButtons() {
    const int y = kHeight - 48;
    // The access keys N, T, W, A and P must differ from each other and from the form book's Alt+F.
    // Appraisal uses its second letter because Auction has the A.
    QPushButton* none = SmallButton(this, "Command2", "&None", {16, y}, "Label4");
    QPushButton* top = SmallButton(this, "Command3", "&Top Horses", {140, y}, "Label5(0)");
    QPushButton* worth = SmallButton(this, "Command6", "Net &Worth", {264, y}, "Label5(1)");
    QPushButton* auction = SmallButton(this, "Command4", "&Auction", {388, y}, "Label5(2)");
    QPushButton* appraisal = SmallButton(this, "Command5", "A&ppraisal", {512, y}, "Label5(3)");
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
    for (int k = 0; k < 3; ++k) raceLabels_[k]->setText(Latin1(view.RaceLabels[static_cast<std::size_t>(k)]).replace("\r\n", "\n"));
    for (int r = 0; r < 10; ++r) {
        const StableRow& row = view.Rows[r];
        const QString name = Latin1(row.Name).trimmed();
        horsePictures_[r]->setVisible(row.Visible);
        horseNames_[r]->setVisible(row.Visible);
        horseRecords_[r]->setVisible(row.Visible);
        // A horse can be listed without a button. Its name still takes the focus, so the keyboard
        // can reach the row all the same.
        entryButtons_[r]->setVisible(row.Visible && row.EntryButton);
        // Visibility is set before this test so that a row which has emptied disappears. Its old
        // text and picture stay behind, unseen.
        if (!row.Visible) continue;
        horsePictures_[r]->setPixmap(CrispPicture(Rorod::ArtPicture(row.Picture), {kPicture, kPicture}, this));
        horseNames_[r]->setText(Latin1(row.Name));
        horseRecords_[r]->setText(Latin1(row.Record));
        // Fitted after setText, because the label's own current text is what gets measured against
        // its width.
        horseNames_[r]->setFont(FittedFont(horseNames_[r]->font(), 9.75, horseNames_[r]->text(), horseNames_[r]->width()));
        horseRecords_[r]->setFont(FittedFont(horseRecords_[r]->font(), 8.25, horseRecords_[r]->text(), horseRecords_[r]->width()));
        const QString why = Latin1(row.EntryTooltip);
        for (QWidget* part : {static_cast<QWidget*>(horsePictures_[r]), static_cast<QWidget*>(horseNames_[r]),
                              static_cast<QWidget*>(horseRecords_[r])})
            part->setToolTip(why);
        const QString record = Latin1(row.Record).simplified();
        SetAccessibleNameIfNew(horsePictures_[r], name + " picture");
        SetAccessibleNameIfNew(horseNames_[r], name);
        // The reason in the tooltip is added to the spoken description, since a keyboard user may
        // never see a tooltip. With no reason the record stands alone, without a stray full stop.
        SetAccessibleDescriptionIfNew(horseNames_[r], why.isEmpty() ? record : record + ". " + why);
        SetAccessibleNameIfNew(horseRecords_[r], record);
        SetAccessibleDescriptionIfNew(horseRecords_[r], why);
        SetAccessibleNameIfNew(entryButtons_[r], "Enter " + name);
        SetAccessibleDescriptionIfNew(entryButtons_[r], record);
        entryButtons_[r]->setToolTip("Enter " + name + " in this race");
    }
}

// QDialog's own handler would call reject(), which here means None. Ignoring the event keeps a
// close request from the window system from giving up the race.
void Stable::closeEvent(QCloseEvent* event) { event->ignore(); }

void Stable::reject() {
    // The presenter has to hear of the None before done() ends the dialog, as it does when the
    // button is pressed.
    presenter_.PressNone();
    done(QDialog::Accepted);
}

// Return or Space on a horse's name does what a click on its row does.
bool Stable::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        for (int r = 0; r < 10; ++r) {
            if (watched != horseNames_[r]) continue;
            // Another key leaves the loop and goes to the base class. The three accepted keys
            // return true, so Return does not travel on to the dialog as well.
            if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space) break;
            presenter_.ClickRow(r);
            Render();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace verdano
