/*
 * Shows an AddHorseForm as a dialog with four stacked pages: the choice, the pick list, the edit
 * page and an empty one. Button presses go to the form through On(), which then calls Render() to
 * copy the form's state back to the widgets, choose the page and accept the dialog once the form
 * is Closed. Typed names go to the form without a render. All pages are built before the first
 * Render(), because it uses their widgets without checking for null.
 */
#include "ui/horses/add_horse.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "platform/latin1.h"
#include "ui/core/accessibility.h"
#include "ui/core/dialog_util.h"

namespace verdano {

namespace {

QString Number(int value) { return QString::number(value); }

// The index becomes part of the control name. 0 and 1 are the name row, 2 to 5 the factor row, and
// 6 and 7 the two ratings, so a new label needs a number outside these.
QLabel* FieldLabel(QWidget* parent, int index, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString("Label2(%1)").arg(index));
    return label;
}

// The form holds its text as Latin-1 bytes, so typed text is converted here and turned back with
// Latin1() for display.
std::string ToLatin1(const QString& text) { return Utf8ToLatin1(text.toUtf8().toStdString()); }

}  // namespace

AddHorse::AddHorse(MeetingState& state, Ports& ports, QWidget* parent)
    : QDialog(parent), form_(state, ports) {
    setObjectName("AddHorse");
    setWindowTitle("Add/Edit a Horse");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);

    stack_ = new QStackedWidget(this);
    choicePage_ = CreateChoicePage();
    pickListPage_ = CreatePickListPage();
    editPage_ = CreateEditPage();
    emptyPage_ = new QWidget(this);
    // Render() picks pages by pointer, so their order in the stack does not matter. emptyPage_
    // holds no widgets and stands in when the form shows none of its three parts.
    for (QWidget* page : {choicePage_, pickListPage_, editPage_, emptyPage_}) stack_->addWidget(page);
    layout->addWidget(stack_);

    auto* closing = new QHBoxLayout;
    closing->addStretch();
    const char* captions[] = {"&Cancel", "&Save"};
    // k ties the caption, the control name and the place in closingButtons_ together: 0 is Cancel
    // and 1 is Save, as the two On() calls below expect.
    for (int k = 0; k < 2; ++k) {
        auto* button = new QPushButton(captions[k], this);
        button->setObjectName(QString("Command1(%1)").arg(k));
        button->setMinimumWidth(96);
        // A QDialog may treat an auto-default button as the one Enter presses; switching this off
        // keeps Enter from cancelling or saving by accident.
        button->setAutoDefault(false);
        // The window keeps its size on the choice page, where these are hidden.
        QSizePolicy policy = button->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        button->setSizePolicy(policy);
        closingButtons_[static_cast<std::size_t>(k)] = button;
        closing->addWidget(button);
    }
    layout->addLayout(closing);
    On(closingButtons_[0], [this] { form_.PressCancel(); });
    On(closingButtons_[1], [this] { form_.PressSave(); });

    ShowLabelsAsPlainText(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The first render chooses the opening page and hides or shows the closing buttons, so it
    // comes before the dialog is centred.
    Render();
    CentreOnScreen(this);
}

// Connects a button so that each click runs the press and then redraws the window from the form.
// The press is copied into the connection, so it may capture this and small values but no
// references to locals. Render() comes last because it may close the dialog.
template <typename Press>
void AddHorse::On(QPushButton* button, Press press) {
    connect(button, &QPushButton::clicked, this, [this, press] {
        press();
        Render();
    });
}

QWidget* AddHorse::CreateChoicePage() {
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 8, 0, 0);
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    row->addStretch();
    const char* captions[] = {"&Add", "&Edit", "&Cancel"};
    for (int k = 0; k < 3; ++k) {
        auto* button = new QPushButton(captions[k], page);
        button->setObjectName(QString("Command2(%1)").arg(k));
        button->setMinimumSize(132, 56);
        QFont font = button->font();
        font.setBold(true);
        // Scaled from the button's own font, so it follows the system setting: 10 points become
        // 14.
        font.setPointSizeF(font.pointSizeF() * 1.4);
        button->setFont(font);
        row->addWidget(button);
    }
    row->addStretch();
    column->addLayout(row);
    column->addStretch();
    // The handlers find their buttons by the names given in the loop, and Render() looks up
    // "Command2(0)" again to focus it. A renamed button would make these lookups return null.
    On(page->findChild<QPushButton*>("Command2(0)"), [this] { form_.PressAdd(); });
    On(page->findChild<QPushButton*>("Command2(1)"), [this] { form_.PressEdit(); });
    On(page->findChild<QPushButton*>("Command2(2)"), [this] { form_.PressChoiceCancel(); });
    return page;
}

QWidget* AddHorse::CreatePickListPage() {
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    auto* label1 = new QLabel("Double-Click on the Horse You Wish to Edit", page);
    label1->setObjectName("Label1");
    QFont bold = label1->font();
    bold.setBold(true);
    label1->setFont(bold);
    column->addWidget(label1);
    horseList_ = new QListWidget(page);
    horseList_->setObjectName("List1");
    horseList_->setAccessibleName("Horses");
    QFont font = FixedPitchFont(12);
    font.setBold(true);
    horseList_->setFont(font);
    const QFontMetrics metrics(font);
    // Room for 37 characters of the fixed-pitch font, with 40 pixels over for the frame and a
    // scroll bar. The height below is ten text lines.
    horseList_->setMinimumWidth(metrics.horizontalAdvance(QString(37, 'M')) + 40);
    horseList_->setMinimumHeight(metrics.height() * 10);
    horseList_->setUniformItemSizes(true);
    // Lets eventFilter() treat Enter on a row as a double-click.
    horseList_->installEventFilter(this);
    label1->setBuddy(horseList_);
    column->addWidget(horseList_);
    connect(horseList_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // The form is told only the row number, so the list must keep the order of form_.PickList,
        // as the filling loop in Render() does.
        form_.DoubleClickHorse(horseList_->row(item));
        Render();
    });
    return page;
}

// Makes the small square-cornered value buttons without text; Render() fills that in. The dialog
// is only their first parent: Qt moves them to the page when their layout is added to its grid, so
// they hide and show with the page.
QPushButton* AddHorse::RatingButton(const QString& name, const QString& accessibleName) {
    auto* button = new QPushButton(this);
    button->setObjectName(name);
    button->setAccessibleName(accessibleName);
    button->setFixedSize(44, 32);
    button->setAutoDefault(false);
    return button;
}

QWidget* AddHorse::CreateEditPage() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(12);
    // The name and factor rows span both columns. The two distances below them take one column
    // each.
    grid->addLayout(CreateNameRow(page), 0, 0, 1, 2);
    grid->addLayout(CreateFactorRow(page), 1, 0, 1, 2);
    // Third row: the totals, each above its distance's furlongs; fourth row:
    // the furlong buttons of both distances side by side.
    rating6fTotal_ = AddDistance(page, grid, 0, 6, "Rating (6 Furlongs)", "Six furlongs",
                                 "Command5", furlong6fButtons_, "Command3",
                                 &AddHorseForm::PressFurlong6f);
    rating8fTotal_ = AddDistance(page, grid, 1, 7, "Rating (8 Furlongs)", "One mile", "Command6",
                                 furlong8fButtons_, "Command4", &AddHorseForm::PressFurlong8f);
    // Six furlong buttons of 44 pixels with a gap of 4 make 6 * 48 = 288, and 16 more give 304.
    // This keeps the one-mile column clear of the six-furlong buttons.
    grid->setColumnMinimumWidth(0, 6 * 48 + 16);
    // Row 4 is empty and takes any spare height, so the four rows above stay together at the top.
    grid->setRowStretch(4, 1);
    return page;
}

// The edit page's first row: the name and the abbreviation.
QHBoxLayout* AddHorse::CreateNameRow(QWidget* page) {
    const char* boxLabels[] = {"Name (max 25):", "Abbreviation (max 11):"};
    const char* boxNames[] = {"Name", "Abbreviation"};
    auto* names = new QHBoxLayout;
    names->setSpacing(6);
    for (int k = 0; k < 2; ++k) {
        QLabel* label = FieldLabel(page, k, boxLabels[k]);
        auto* box = new QLineEdit(page);
        box->setObjectName(QString("Text1(%1)").arg(k));
        box->setAccessibleName(boxNames[k]);
        box->setMinimumWidth(k == 0 ? 230 : 120);
        // Lets eventFilter() use Enter to move from box to box.
        box->installEventFilter(this);
        label->setBuddy(box);
        nameBoxes_[static_cast<std::size_t>(k)] = box;
        if (k == 1) names->addSpacing(12);
        names->addWidget(label);
        names->addWidget(box, k == 0 ? 2 : 1);
    }
    // textEdited fires for the player's typing but not for setText, so the names that Render()
    // puts in the boxes do not come back to the form as edits.
    connect(nameBoxes_[0], &QLineEdit::textEdited, this,
            [this](const QString& text) { form_.EditName(ToLatin1(text)); });
    connect(nameBoxes_[1], &QLineEdit::textEdited, this,
            [this](const QString& text) { form_.EditAbbrev(ToLatin1(text)); });
    return names;
}

// The edit page's second row: colour, consistency, dirt and turf.
QHBoxLayout* AddHorse::CreateFactorRow(QWidget* page) {
    auto* factors = new QHBoxLayout;
    factors->setSpacing(6);
    QLabel* colourLabel = FieldLabel(page, 2, "Color:");
    colourButton_ = new QPushButton(page);
    colourButton_->setObjectName("Command7");
    colourButton_->setAccessibleName("Color");
    colourButton_->setFixedSize(72, 32);
    colourButton_->setAutoDefault(false);
    colourLabel->setBuddy(colourButton_);
    factors->addWidget(colourLabel);
    factors->addWidget(colourButton_);
    On(colourButton_, [this] { form_.PressColour(); });
    const char* factorLabels[] = {"Consistancy:", "Dirt:", "Turf:"};
    const char* factorNames[] = {"Consistency", "Dirt factor", "Turf factor"};
    // k is also the number passed to PressFactor: 0 for consistency, 1 for dirt, 2 for turf. The
    // labels, the spoken names and the factors array in Render() must keep this order.
    for (int k = 0; k < 3; ++k) {
        factors->addSpacing(16);
        QLabel* label = FieldLabel(page, 3 + k, factorLabels[k]);
        QPushButton* button = RatingButton(QString("Command8(%1)").arg(k), factorNames[k]);
        label->setBuddy(button);
        factorButtons_[static_cast<std::size_t>(k)] = button;
        factors->addWidget(label);
        factors->addWidget(button);
        On(button, [this, k] { form_.PressFactor(k); });
    }
    factors->addStretch();
    return factors;
}

// One distance of the edit page: its total in the third row, its furlong
// buttons below it. Returns the total.
QPushButton* AddHorse::AddDistance(QWidget* page, QGridLayout* grid, int column, int labelIndex,
                                   const char* caption, const char* spoken,
                                   const QString& totalName, std::span<QPushButton*> buttons,
                                   const char* buttonName, void (AddHorseForm::*press)(int)) {
    // Both distances share this code: the press argument is a pointer to the form method for the
    // distance, and buttons is a view of the member array that receives the new buttons. The
    // length of that array decides how many are made.
    auto* totalRow = new QHBoxLayout;
    totalRow->setSpacing(6);
    QLabel* label = FieldLabel(page, labelIndex, caption);
    QPushButton* total = RatingButton(totalName, caption);
    total->setFocusPolicy(Qt::NoFocus);  // shows the total; no action of its own
    label->setBuddy(total);
    totalRow->addWidget(label);
    totalRow->addWidget(total);
    totalRow->addStretch();
    grid->addLayout(totalRow, 2, column);
    auto* furlongs = new QHBoxLayout;
    furlongs->setSpacing(4);
    for (int k = 0; k < static_cast<int>(buttons.size()); ++k) {
        // Control names count from 0 and spoken furlongs from 1: "Command3(0)" is read as "Six
        // furlongs, furlong 1". The press method gets the number counted from 0.
        QPushButton* button = RatingButton(QString("%1(%2)").arg(buttonName).arg(k),
                                           QString("%1, furlong %2").arg(spoken).arg(k + 1));
        buttons[static_cast<std::size_t>(k)] = button;
        furlongs->addWidget(button);
        On(button, [this, press, k] { (form_.*press)(k); });
    }
    furlongs->addStretch();
    grid->addLayout(furlongs, 3, column);
    return total;
}

void AddHorse::Render() {
    // A nested call returns at once, so one pass over the widgets is finished before another can
    // start.
    if (rendering_) return;
    rendering_ = true;
    const HorseRecord& h = form_.Horse;
    // The first visible part wins, in the order choice, pick list, fields. With none of them
    // visible the empty page is shown.
    QWidget* page = form_.ChoiceVisible     ? choicePage_
                    : form_.PickListVisible ? pickListPage_
                    : form_.FieldsVisible   ? editPage_
                                            : emptyPage_;
    // Compared before the page is switched; afterwards the two would always be equal, and the
    // names and the focus would never be set.
    const bool pageChanged = stack_->currentWidget() != page;
    stack_->setCurrentWidget(page);
    stack_->setAccessibleName(page == choicePage_     ? "Add or edit a horse"
                              : page == pickListPage_ ? "Choose a horse"
                              : page == editPage_     ? "The horse"
                                                      : "No horse");
    for (QPushButton* b : closingButtons_) b->setVisible(form_.ClosingVisible);

    // The list is filled when its row count differs from the form's, so further renders of the
    // same list keep the row the player is on.
    if (page == pickListPage_ && horseList_->count() != static_cast<int>(form_.PickList.size())) {
        horseList_->clear();
        for (const std::string& line : form_.PickList) horseList_->addItem(Latin1(line));
        if (horseList_->count() > 0) horseList_->setCurrentRow(0);
    }
    // The boxes are filled only as the edit page comes up. Doing it on each render would move the
    // cursor in a box whenever a rating button is pressed.
    if (pageChanged && page == editPage_) {
        nameBoxes_[0]->setText(Latin1(form_.NameText));
        nameBoxes_[1]->setText(Latin1(form_.AbbrevText));
    }
    colourButton_->setText(Latin1(form_.ColourText));
    const int factors[] = {h.Consistency, h.DirtFactor, h.TurfFactor};
    for (int k = 0; k < 3; ++k)
        factorButtons_[static_cast<std::size_t>(k)]->setText(Number(factors[k]));
    // The furlong arrays of the record are read from index 1, the buttons from 0: button 0 shows
    // Furlong6f[1] and button 5 shows Furlong6f[6]. The one-mile loop is shifted in the same way,
    // up to Furlong8f[8].
    for (int k = 0; k < 6; ++k)
        furlong6fButtons_[static_cast<std::size_t>(k)]->setText(Number(h.Furlong6f[k + 1]));
    for (int k = 0; k < 8; ++k)
        furlong8fButtons_[static_cast<std::size_t>(k)]->setText(Number(h.Furlong8f[k + 1]));
    // The totals are taken from the record and not added up here, so the form has to keep them in
    // step with the furlongs.
    rating6fTotal_->setText(Number(h.Rating6f));
    rating8fTotal_->setText(Number(h.Rating8f));
    // Read aloud, a value button says its value: "Color: Brown".
    SetAccessibleNameIfNew(colourButton_, "Color: " + colourButton_->text());
    static const char* const kFactorNames[] = {"Consistency", "Dirt factor", "Turf factor"};
    // The spoken names are built from the button texts, so these loops must come after the setText
    // calls above.
    for (int k = 0; k < 3; ++k) {
        QPushButton* b = factorButtons_[static_cast<std::size_t>(k)];
        SetAccessibleNameIfNew(b, QString("%1: %2").arg(kFactorNames[k], b->text()));
    }
    for (int k = 0; k < 6; ++k) {
        QPushButton* b = furlong6fButtons_[static_cast<std::size_t>(k)];
        SetAccessibleNameIfNew(b, QString("Six furlongs, furlong %1: %2").arg(k + 1).arg(b->text()));
    }
    for (int k = 0; k < 8; ++k) {
        QPushButton* b = furlong8fButtons_[static_cast<std::size_t>(k)];
        SetAccessibleNameIfNew(b, QString("One mile, furlong %1: %2").arg(k + 1).arg(b->text()));
    }
    SetAccessibleNameIfNew(rating6fTotal_, "Rating (6 Furlongs): " + rating6fTotal_->text());
    SetAccessibleNameIfNew(rating8fTotal_, "Rating (8 Furlongs): " + rating8fTotal_->text());

    // The focus moves only when the page changes. A press that stays on the edit page leaves it on
    // the button, which can then be pressed again from the keyboard.
    if (pageChanged) {
        if (page == pickListPage_)
            horseList_->setFocus();
        else if (page == editPage_) nameBoxes_[0]->setFocus();
        else if (page == choicePage_) choicePage_->findChild<QPushButton*>("Command2(0)")->setFocus();
        else closingButtons_[0]->setFocus();
    }
    // The flag is cleared before accept(), so a closing dialog is not left marked as rendering.
    rendering_ = false;
    if (form_.Closed) accept();
}

// Escape and the close box come here. The Cancel button goes through On() instead and ends in
// accept() if the form is then Closed, so the dialog's result code alone does not tell a cancel
// from a save.
void AddHorse::reject() {
    form_.PressCancel();
    QDialog::reject();
}

bool AddHorse::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter walks from the name to the abbreviation and on to the colour button. Returning
        // true uses up the key, so QDialog does not act on it too.
        if (enter && watched == nameBoxes_[0]) {
            nameBoxes_[1]->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (enter && watched == nameBoxes_[1]) {
            colourButton_->setFocus(Qt::TabFocusReason);
            return true;
        }
        // currentRow() is -1 when no row is current; Enter then goes on to the base class and no
        // row number is sent to the form.
        if (enter && watched == horseList_ && horseList_->currentRow() >= 0) {
            form_.DoubleClickHorse(horseList_->currentRow());
            Render();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace verdano
