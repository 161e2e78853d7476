/*
 * Runs the betting window: up to twelve runners with odds and bet buttons, one pool's figures at a
 * time, and the past performances of the runner being studied. Clicks and keys go to a presenter,
 * and Render then copies its view into the controls, so a handler that changes the presenter has
 * to render afterwards. Spoken announcements come after that redraw. The presenter must be loaded
 * before the controls are created, because the runner rows take their positions from its view. The
 * amount box and the player button share one place, and the view's flags decide which is seen.
 */
#include "ui/wagering/entries.h"

#include "ui/core/readout_keys.h"
#include "ui/platform/look.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <cmath>

#include "game/settings.h"
#include "platform/latin1.h"
#include "ui/core/accessibility.h"
#include "ui/core/board_style.h"
#include "ui/core/dialog_util.h"
#include "ui/core/race_type_screens.h"
#include "ui/core/rorod.h"
#include "ui/reports/report_windows.h"
#include "ui/reports/form_window.h"
#include "ui/racing/replay_window.h"
#include "ui/wagering/bets.h"
#include "ui/wagering/exotic_ticket.h"
#include "ui/wagering/tote_board.h"
#include "reports/morning_line.h"
#include "wagering/bets.h"
#include "wagering/past_performances.h"

namespace verdano {
namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 556;
// Palette colour 11 (light cyan).
const QColor kLightCyan(0, 255, 255);

// The pool arrows: a yellow pointer left or right.
QPixmap ArrowPicture(bool next, qreal ratio) {
    // Drawn at the screen's own pixels, so the edges stay clean at 2x.
    QPixmap p(QSize(24, 24) * ratio);
    // Set before the painter opens, so the points below stay in a 24 by 24 square whatever the
    // screen. At a ratio of 2 the pixmap holds 48 by 48 pixels, and the tip at (21, 12) is painted
    // at (42, 24).
    p.setDevicePixelRatio(ratio);
    // A new QPixmap has undefined contents, so it must be cleared before the arrow is drawn on it.
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(kYellow);
    painter.setPen(QPen(Qt::black, 1));
    QPolygon shape;
    if (next)
        shape << QPoint(4, 3) << QPoint(21, 12) << QPoint(4, 21);
    else
        shape << QPoint(20, 3) << QPoint(3, 12) << QPoint(20, 21);
    painter.drawPolygon(shape);
    return p;
}

// Cuts blanks from the end only. Leading blanks take up room on the screen and so must still count
// when the text is measured.
QString WithoutTrailingBlanks(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == QLatin1Char(' ')) --n;
    return text.left(n);
}

// The stated point size, or the largest smaller one at which the text fits
// its room: a four-figure price or a long name shows whole, not cut off.
void FitFont(QWidget* w, double points, const QString& text, int room) {
    // Each call starts again from the stated size, so a control that was shrunk for a long text
    // grows back when a short one follows. At 6 points the loop gives up even if the text is still
    // too wide.
    QFont f = w->font();
    f.setPointSizeF(points);
    const QString shown = WithoutTrailingBlanks(text);
    while (f.pointSizeF() > 6.0 && QFontMetrics(f).horizontalAdvance(shown) > room)
        f.setPointSizeF(f.pointSizeF() - 0.25);
    w->setFont(f);
}

// What a screen reader reads for a runner's pool figure: "Runner 3 win
// money 1,200", or in a quinella or exacta view "Quinella: 2 and 3, 12.50".
QString FigureName(const EntriesView& view, int entry, const QString& figure) {
    // The dashes of an empty figure would be read out as punctuation or skipped, so they become a
    // word.
    QString shown = figure.trimmed();
    if (shown == "---") shown = "none";
    switch (view.Pool) {
        case PoolKind::Win: return QString("Runner %1 win money %2").arg(entry + 1).arg(shown);
        case PoolKind::Place: return QString("Runner %1 place money %2").arg(entry + 1).arg(shown);
        case PoolKind::Show: return QString("Runner %1 show money %2").arg(entry + 1).arg(shown);
        case PoolKind::Quinella:
            // The view's PairFirst goes in as it stands, while entry counts from 0 and has one
            // added: PairFirst 2 with entry 2 reads "2 and 3".
            return QString("Quinella: %1 and %2, %3").arg(view.PairFirst).arg(entry + 1).arg(shown);
        case PoolKind::Exacta:
            return QString("Exacta: %1 and %2, %3").arg(view.PairFirst).arg(entry + 1).arg(shown);
    }
    // Reached only by a pool value outside the five kinds, where the bare figure is returned.
    return shown;
}

// The figure's words after the runner's own: "win money 1,200", "quinella
// with 2, 12.50".
QString FigureWords(const EntriesView& view, const QString& figure) {
    // Must treat the dashes as FigureName does, or the caption and the figure would be read
    // differently.
    QString shown = figure.trimmed();
    if (shown == "---") shown = "none";
    switch (view.Pool) {
        case PoolKind::Win: return "win money " + shown;
        case PoolKind::Place: return "place money " + shown;
        case PoolKind::Show: return "show money " + shown;
        case PoolKind::Quinella: return QString("quinella with %1, %2").arg(view.PairFirst).arg(shown);
        case PoolKind::Exacta: return QString("exacta after %1, %2").arg(view.PairFirst).arg(shown);
    }
    return shown;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption, QRect where) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(where);
    b->setAutoDefault(false);  // Enter belongs to the amount box
    b->setDefault(false);
    return b;
}

}  // namespace

// A screen reader can press it as the mouse clicks it.
ClickableLabel::ClickableLabel(QWidget* parent) : QLabel(parent) { InstallFactory(); }
ClickableLabel::ClickableLabel(const QString& text, QWidget* parent) : QLabel(text, parent) { InstallFactory(); }

// The signal goes out on the press, not the release, and only for the left button. Directly
// connected slots run before the base class gets the event, so a slot must not delete the label it
// came from.
void ClickableLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit clicked();
    QLabel::mousePressEvent(event);
}

Entries::Entries(MeetingState& state, Ports& ports, QWidget* parent)
    : QDialog(parent, NoCloseBoxFlags()), state_(state), ports_(ports), presenter_(state, ports) {
    setObjectName("Entries");
    {
        // The guard lives as long as these braces, so it covers the loading and the morning line
        // but not the building of the controls.
        BusyPointer busy;
        presenter_.Load();
        // The handicapper's line, made once for the tote board.
        if (state_.ExoticWagers) TakeMorningLine(state_);
    }
    CreateControls();
    ShowLabelsAsPlainText(this);
    Render();
    // The callback is set only after the controls exist, since Render uses their pointers without
    // testing them.
    presenter_.SetShowState([this] { Render(); });
    int height = kHeight;
    if (state_.ExoticWagers) {
        // The exotic tickets' button sits under the others, which keep their places.
        auto* exotics = Button(this, "cmdExoticTicket", "E&xotic Ticket", QRect(8, 556, 190, 30));
        // Alone among the window's results, an accepted ticket rewrites just the player button's
        // caption and does not go through Render.
        connect(exotics, &QPushButton::clicked, this, [this] {
            ExoticTicketWindow ticket(state_, ports_, this);
            if (ticket.exec() == QDialog::Accepted) playerButton_->setText(Latin1(PlayerButtonCaption(state_, true)));
        });
        // And the tote board beside it (Alt+A).
        auto* tote = Button(this, "cmdToteBoard", kToteBoardButton, QRect(204, 556, 190, 30));
        connect(tote, &QPushButton::clicked, this, [this] {
            ToteBoardWindow board(state_, false, this);
            board.exec();
        });
        // The two extra buttons run from y 556 to 586, below the normal 556-pixel window, so the
        // height becomes 596.
        height += 40;
    }
    setFixedSize(kWidth, height);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // The available area may not start at 0 when a taskbar or another screen lies beside it,
        // hence the added x and y. Under the default rounding, halves go to the even number: a
        // width of 1365 leaves 765 / 2 = 382.5, which gives 382.
        move(area.x() + static_cast<int>(std::nearbyint((area.width() - kWidth) / 2.0)),
             area.y() + static_cast<int>(std::nearbyint((area.height() - kHeight) / 2.0)));
    }
}

void Entries::CreateControls() {
    PaintBoard(this);
    for (int i = 0; i < 12; ++i) CreateRunnerRow(i);
    // The order of these calls also sets the order in which Tab moves, because Qt chains widgets
    // as they are created. CreateButtons must follow CreateHorsePanel, whose list it uses.
    CreatePoolControls();
    CreatePoolKeys();
    CreateBetting();
    CreateHorsePanel();
    CreateButtons();
    // The subject is put together anew at each call, so a readout follows the seat, runner and
    // pool of that moment rather than those at opening.
    InstallReadoutKeys(this, {Readout::Cash, Readout::Tickets, Readout::Runner, Readout::Pools}, [this] {
        ReadoutSubject s;
        s.State = &state_;
        s.Seat = ReadoutSeat(state_);
        s.Entry = presenter_.SelectedEntry();
        s.View = presenter_.PoolView();
        return s;
    });
}

void Entries::CreateRunnerRow(int i) {
    const QFont base = font();
    const EntryRow& row = presenter_.View().Rows[i];
    // The rows share 250 pixels, with pictures held between 1 and 32. Twelve runners give 250 / 12
    // = 20, eight give 31, and seven or fewer reach the limit of 32. The inner max keeps a field
    // of 0 from dividing by zero.
    const int picture = std::min(32, std::max(1, static_cast<int>(250 / std::max<int>(1, state_.FieldSize))));
    runnerPictures_[i] = new ClickableLabel(this);
    runnerPictures_[i]->setObjectName(Indexed("Image1", i));
    SetPressable(runnerPictures_[i], QAccessible::Graphic, QString("Runner %1 picture").arg(i + 1));
    runnerPictures_[i]->setGeometry(8, row.Top, picture, picture);
    // A negative number means there is no picture, and the label stays empty though it can still
    // be clicked.
    if (row.Picture >= 0)
        runnerPictures_[i]->setPixmap(CrispPicture(Rorod::ArtPicture(row.Picture), {picture, picture}, this));
    connect(runnerPictures_[i], &ClickableLabel::clicked, this, [this, i] { StudyRunner(i); });

    runnerCaptions_[i] = new ClickableLabel(this);
    runnerCaptions_[i]->setObjectName(Indexed("Label1", i));
    SetPressable(runnerCaptions_[i], QAccessible::StaticText);
    // The keyboard studies a runner by its caption: Tab or the arrows.
    runnerCaptions_[i]->setFocusPolicy(Qt::StrongFocus);
    // Without the filter the caption would take the focus but would neither study its runner nor
    // answer the arrow keys.
    runnerCaptions_[i]->installEventFilter(this);
    runnerCaptions_[i]->setAccessibleDescription("Up and Down choose a runner; Tab goes on to its bet button");
    runnerCaptions_[i]->setGeometry(50, row.CaptionTop, 200, 18);
    runnerCaptions_[i]->setFont(SizedFont(base, 9.75));
    SetColour(runnerCaptions_[i], row.OwnedHorse ? kLightCyan : kBrightWhite);
    connect(runnerCaptions_[i], &ClickableLabel::clicked, this, [this, i] { StudyRunner(i); });

    runnerOdds_[i] = new QLabel(this);
    runnerOdds_[i]->setObjectName(Indexed("Label2", i));
    // The runner's caption reads its odds and money: a reader skips these
    // figures, so the window reads runner by runner.
    SetDecorative(runnerOdds_[i]);
    runnerOdds_[i]->setGeometry(255, row.CaptionTop, 30, 18);
    runnerOdds_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    runnerOdds_[i]->setFont(SizedFont(base, 9.75));
    SetColour(runnerOdds_[i], kYellow);

    betButtons_[i] = Button(this, "", "", QRect(row.ButtonLeft, row.ButtonTop, 33, 30));
    betButtons_[i]->setObjectName(Indexed("Label4", i));
    betButtons_[i]->setText(QString::number(i + 1));
    betButtons_[i]->setAccessibleName(QString("Bet on runner %1").arg(i + 1));
    betButtons_[i]->setFont(SizedFont(base, 18));
    // Two-digit numbers may not fit at 18 points: of the 33 pixels, 6 are kept for the button's
    // edges and 27 remain for the text.
    FitFont(betButtons_[i], 18, betButtons_[i]->text(), 33 - 6);
    connect(betButtons_[i], &QPushButton::clicked, this, [this, i] {
        presenter_.PressBetButton(i);
        Render();
    });

    poolFigures_[i] = new QLabel(this);
    poolFigures_[i]->setObjectName(Indexed("Label5", i));
    SetDecorative(poolFigures_[i]);
    poolFigures_[i]->setGeometry(row.FigureLeft, row.ButtonTop, 92, 30);
    poolFigures_[i]->setFont(SizedFont(base, 18));
    poolFigures_[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void Entries::CreatePoolControls() {
    const QFont base = font();
    for (int k = 0; k < 2; ++k) {
        poolArrows_[k] = new ClickableLabel(this);
        poolArrows_[k]->setObjectName(Indexed("Image2", k));
        SetPressable(poolArrows_[k], QAccessible::Button, k == 0 ? "Previous pool" : "Next pool");
        poolArrows_[k]->setAccessibleDescription(k == 0 ? "Page Up" : "Page Down");
        poolArrows_[k]->setPixmap(ArrowPicture(k == 1, devicePixelRatioF()));
        poolArrows_[k]->setGeometry(k == 0 ? 312 : 556, 8, 24, 24);
        // The press is wrapped in a function so that arrows, page keys and letters share the same
        // change, redraw and announcement in ChangePool.
        connect(poolArrows_[k], &ClickableLabel::clicked, this,
                [this, k] { ChangePool([this, k] { presenter_.PressArrow(k); }); });
    }
    poolTitle_ = new QLabel(this);
    poolTitle_->setObjectName("Label3");
    poolTitle_->setGeometry(340, 2, 212, 22);
    poolTitle_->setAlignment(Qt::AlignCenter);
    poolTitle_->setFont(SizedFont(base, 12));
    SetColour(poolTitle_, kYellow);
    poolTotal_ = new QLabel(this);
    poolTotal_->setObjectName("Label7");
    poolTotal_->setGeometry(340, 24, 212, 18);
    poolTotal_->setAlignment(Qt::AlignCenter);
    poolTotal_->setFont(SizedFont(base, 9.75));
}

// Page Up and Page Down turn the pools as the arrows do; W, P and S go
// straight to the win, place and show pools, Q and E to the quinella and the
// exacta of the runner studied. None of them while an amount is asked.
void Entries::CreatePoolKeys() {
    for (int k = 0; k < 2; ++k) {
        auto* key = new QShortcut(k == 0 ? Qt::Key_PageUp : Qt::Key_PageDown, this);
        connect(key, &QShortcut::activated, this, [this, k] {
            if (presenter_.View().AmountBoxVisible) return;
            ChangePool([this, k] { presenter_.PressArrow(k); });
        });
    }
    const std::pair<Qt::Key, PoolKind> jumps[] = {{Qt::Key_W, PoolKind::Win},
                                                  {Qt::Key_P, PoolKind::Place},
                                                  {Qt::Key_S, PoolKind::Show},
                                                  {Qt::Key_Q, PoolKind::Quinella},
                                                  {Qt::Key_E, PoolKind::Exacta}};
    for (const auto& [letter, kind] : jumps) {
        // A plain copy is taken because C++17 does not let a lambda capture a structured binding.
        // It is captured by value, since the table is gone by the time a key is pressed.
        const PoolKind pool = kind;
        auto* key = new QShortcut(letter, this);
        connect(key, &QShortcut::activated, this, [this, pool] {
            if (presenter_.View().AmountBoxVisible) return;
            ChangePool([this, pool] { presenter_.JumpToPool(pool); });
        });
    }
}

void Entries::CreateBetting() {
    const QFont base = font();
    // Stands at the same x and y as the amount prompt below, so the two should not be visible
    // together.
    playerButton_ = Button(this, "Command5", "", QRect(312, 252, 268, 28));
    connect(playerButton_, &QPushButton::clicked, this, [this] {
        presenter_.PassToNextPlayer();
        Render();
        // Announced after the redraw, when the presenter has already moved to the next seat.
        Announce(this, Latin1(presenter_.View().SeatNews));
    });
    amountPrompt_ = new QLabel("How Much?", this);
    amountPrompt_->setObjectName("Label6");
    amountPrompt_->setGeometry(312, 252, 90, 28);
    amountPrompt_->setFont(SizedFont(base, 12));
    SetColour(amountPrompt_, kYellow);
    amountBox_ = new QLineEdit(this);
    amountBox_->setObjectName("Text1");
    amountBox_->setFont(SizedFont(base, 12));
    // The prompt gets the room its 12-point text needs, and the amount box
    // starts clear of it (where it always stands when the font allows).
    const int promptWidth = QFontMetrics(amountPrompt_->font()).horizontalAdvance(amountPrompt_->text()) + 2;
    // A prompt 90 wide covers x 312 to 401, so the box starts at 408 and is 120 wide. A prompt 150
    // wide ends at 461, which moves the box to 468 and narrows it to 580 - 468 = 112, so its right
    // edge never passes that of the player button.
    amountPrompt_->resize(std::max(90, promptWidth), 28);
    const int boxLeft = std::max(404, amountPrompt_->geometry().right() + 1 + 6);
    amountBox_->setGeometry(boxLeft, 252, std::min(120, 580 - boxLeft), 28);
    amountPrompt_->setBuddy(amountBox_);  // a screen reader names the box by its prompt
    connect(amountBox_, &QLineEdit::returnPressed, this, [this] {
        // Read before the amount is entered, so that the focus step below does not depend on what
        // the presenter still holds afterwards.
        const int entry = presenter_.BetEntry();
        // The typed text is turned from Qt's Unicode into Latin-1, the form in which the
        // presenter's own strings are kept.
        presenter_.EnterAmount(Utf8ToLatin1(amountBox_->text().toUtf8().toStdString()));
        // Render decides what comes next: if the view still asks for an amount, the box stays with
        // its text and gets the focus again. If not, it is hidden and emptied, and the focus can
        // go back to the bet button.
        Render();
        // The keyboard comes back to the runner it bet on.
        if (!amountBox_->isVisible() && betButtons_[entry]->isVisible())
            betButtons_[entry]->setFocus(Qt::OtherFocusReason);
        Announce(this, Latin1(presenter_.View().BetNews));
    });
}

void Entries::CreateHorsePanel() {
    const QFont base = font();
    pastPerformancesHeading_ = new QLabel("Past Performances:", this);
    pastPerformancesHeading_->setObjectName("Label10");
    pastPerformancesHeading_->setGeometry(8, 286, 200, 18);
    SetColour(pastPerformancesHeading_, kYellow);
    horseName_ = new ClickableLabel(this);
    horseName_->setObjectName("Label9");
    SetPressable(horseName_, QAccessible::StaticText);
    // The owner claims the runner from the keyboard too: Return or Space on its name.
    horseName_->setFocusPolicy(Qt::StrongFocus);
    // Sends the name's key presses to eventFilter, where Return, Enter and Space do the same as
    // this label's click.
    horseName_->installEventFilter(this);
    horseName_->setAccessibleDescription("Return claims this runner");
    horseName_->setGeometry(8, 306, 210, 18);
    horseName_->setFont(SizedFont(base, 9.75));
    connect(horseName_, &ClickableLabel::clicked, this, [this] {
        presenter_.ClickRunnerName();
        Render();
    });
    horseWinnings_ = new QLabel(this);
    horseWinnings_->setObjectName("Label11(0)");
    horseWinnings_->setGeometry(230, 306, 190, 18);
    horseStarts_ = new QLabel(this);
    horseStarts_->setObjectName("Label11(1)");
    horseStarts_->setGeometry(430, 306, 150, 18);
    horseFinishes_ = new QLabel(this);
    horseFinishes_->setObjectName("Label12");
    horseFinishes_->setGeometry(8, 326, 400, 18);

    pastPerformances_ = new QListWidget(this);
    pastPerformances_->setObjectName("List1");
    pastPerformances_->setGeometry(8, 348, 584, 160);
    // A fixed-pitch font is needed for the columns of one line to stand under those of the next.
    pastPerformances_->setFont(FixedPitchFont(8.0));
    pastPerformances_->setFocusPolicy(Qt::StrongFocus);
    pastPerformances_->setAccessibleName("Past performances");
}

void Entries::CreateButtons() {
    const int y = 518;
    startRaceButton_ = Button(this, "Command1", "&Start Race", QRect(8, y, 92, 30));
    cancelButton_ = Button(this, "Command4", "&Cancel", QRect(106, y, 92, 30));
    betsButton_ = Button(this, "Command2", "&Bets", QRect(204, y, 92, 30));
    topHorsesButton_ = Button(this, "Command3", "Top &Horses", QRect(302, y, 92, 30));
    raceSheetButton_ = Button(this, "Command7", "&Race Sheet", QRect(400, y, 92, 30));
    raceTypeButton_ = Button(this, "Command6", "Race &Type", QRect(498, y, 92, 30));
    connect(startRaceButton_, &QPushButton::clicked, this, [this] {
        // On false the race does not start and the window stays open, so it is drawn again to show
        // whatever the presenter has to say.
        if (presenter_.StartRace())
            done(QDialog::Accepted);
        else
            Render();
    });
    connect(cancelButton_, &QPushButton::clicked, this, [this] {
        // The presenter is told before the dialog ends, as done() by itself would leave it unaware
        // of the cancelling.
        presenter_.Cancel();
        done(QDialog::Rejected);
    });
    connect(betsButton_, &QPushButton::clicked, this, [this] { OpenBets(); });
    connect(raceTypeButton_, &QPushButton::clicked, this, [this] { ShowRaceType(); });
    connect(topHorsesButton_, &QPushButton::clicked, this, [this] {
        ShowTopHorses(state_, ports_, this);
        Render();
    });
    // The selected runner's form book (Alt+F).
    auto* form = Button(this, "Command8", "&Form", QRect(500, 325, 92, 22));
    // The runner is looked up at the click, not when the button is made, so the form is that of
    // the runner now being studied.
    connect(form, &QPushButton::clicked, this, [this] { ShowRunnerForm(state_, ports_, presenter_.SelectedEntry(), this); });
    // The selected past race played again (Alt+P), there only for a race that kept its replay.
    auto* replay = Button(this, "cmdReplay", "Re&play", QRect(412, 325, 84, 22));
    // Needs the past performances list to exist already, because the replay button follows the
    // line selected in it.
    OfferReplayOfSelectedLine(replay, pastPerformances_, state_.AppDir, &PastLineRace);
    connect(raceSheetButton_, &QPushButton::clicked, this, [this] {
        std::vector<std::string> odds;
        // The sheet gets the odds text as the window shows it, one entry per runner from number 1.
        // FieldSize must not exceed the twelve rows of the view.
        for (int i = 0; i < state_.FieldSize; ++i) odds.push_back(presenter_.View().Rows[i].Odds);
        ShowRaceSheet(state_, ports_, odds, this);
    });
}

void Entries::StudyRunner(int entry) {
    // Here the guard lasts to the end of the method, so the busy pointer stays up through the
    // redraw as well as the selection.
    BusyPointer busy;
    presenter_.SelectRunner(entry);
    Render();
}

void Entries::ChangePool(const std::function<void()>& change) {
    // The change must come first, because both the redraw and the announcement read the pool from
    // the presenter.
    change();
    Render();
    AnnouncePool();
}

void Entries::Render() {
    const EntriesView& view = presenter_.View();
    setWindowTitle(Latin1(view.Caption));
    for (int i = 0; i < 12; ++i) RenderRunnerRow(i);
    poolTitle_->setText(Latin1(view.PoolTitle));
    poolTotal_->setText(Latin1(view.PoolTotal));
    playerButton_->setText(Latin1(view.PlayerButton));
    playerButton_->setVisible(view.PlayerButtonVisible);
    raceTypeButton_->setVisible(view.RaceTypeVisible);
    amountPrompt_->setVisible(view.AmountBoxVisible);
    amountBox_->setVisible(view.AmountBoxVisible);
    // Emptied whenever it is hidden, so the next bet starts with a blank box and not with the last
    // amount.
    if (!view.AmountBoxVisible) amountBox_->clear();

    horseName_->setText(Latin1(view.HorseName));
    horseWinnings_->setText(Latin1(view.Winnings));
    horseStarts_->setText(Latin1(view.Starts));
    horseFinishes_->setText(Latin1(view.Finishes));
    // The list is filled only when another runner's lines are shown, so a
    // bet or a pool arrow leaves it scrolled where the player had it.
    QStringList lines;
    for (const auto& line : view.PastPerformances) lines << Latin1(line);
    // Comparing the text itself means no other method has to report a change of runner. Two
    // runners with identical lines would share the list unchanged, which looks the same.
    if (lines != shownLines_) {
        pastPerformances_->clear();
        pastPerformances_->addItems(lines);
        MarkSpacerLines(pastPerformances_);
        shownLines_ = lines;
    }

    // While the amount is being asked, focus always comes back to the box.
    if (view.AmountBoxVisible) amountBox_->setFocus();
}

void Entries::RenderRunnerRow(int i) {
    const EntriesView& view = presenter_.View();
    const EntryRow& row = view.Rows[i];
    // A hidden row still has its text and names set below, so all twelve rows of the view must
    // exist even in a small field.
    runnerPictures_[i]->setVisible(row.Visible);
    runnerCaptions_[i]->setVisible(row.Visible);
    runnerOdds_[i]->setVisible(row.Visible);
    betButtons_[i]->setVisible(row.Visible);
    poolFigures_[i]->setVisible(row.Visible);
    const QString caption = Latin1(row.Caption), odds = Latin1(row.Odds);
    const QString figure = Latin1(row.Figure);
    // The new text is passed in because the labels still hold the old one until setText further
    // down.
    FitFont(runnerCaptions_[i], 9.75, caption, runnerCaptions_[i]->width());
    FitFont(runnerOdds_[i], 9.75, odds, runnerOdds_[i]->width());
    FitFont(poolFigures_[i], 18, figure, poolFigures_[i]->width());
    // The owner's own horse is told by its colour; in high contrast by a line
    // under its name as well, so colour is not all that says it.
    if (row.OwnedHorse && HighContrastOn() != runnerCaptions_[i]->font().underline()) {
        QFont marked = runnerCaptions_[i]->font();
        marked.setUnderline(HighContrastOn());
        runnerCaptions_[i]->setFont(marked);
    }
    runnerCaptions_[i]->setText(caption);
    runnerOdds_[i]->setText(odds);
    poolFigures_[i]->setText(figure);
    // Read aloud, a figure says whose it is, and a runner's caption
    // and bet button say the whole row.
    const QString horse = Latin1(row.Name);
    // The last three values go in through a single arg call, which fills their places in one pass.
    // In separate calls a horse's name that held something like "%3" would be taken for a place to
    // fill.
    SetAccessibleNameIfNew(runnerCaptions_[i], QString("Runner %1, %2, odds %3, %4")
                                                   .arg(i + 1)
                                                   .arg(horse, odds.trimmed(), FigureWords(view, figure)));
    SetAccessibleNameIfNew(runnerOdds_[i], QString("Runner %1 odds %2").arg(i + 1).arg(odds.trimmed()));
    SetAccessibleNameIfNew(betButtons_[i], QString("Bet on %1, %2, %3").arg(i + 1).arg(horse, odds.trimmed()));
    SetAccessibleNameIfNew(poolFigures_[i], FigureName(view, i, figure));
}

// Gives the sentence spoken after a change of pool. The two pair pools name the runner they are
// built on, because their figures mean nothing without it, and the others read out the title and
// total.
QString Entries::PoolNews() const {
    const EntriesView& view = presenter_.View();
    if (view.Pool == PoolKind::Quinella) return QString("Quinella pool: %1 and each runner").arg(view.PairFirst);
    if (view.Pool == PoolKind::Exacta) return QString("Exacta pool: %1 and each runner").arg(view.PairFirst);
    return Latin1(view.PoolTitle) + ", " + Latin1(view.PoolTotal);
}

void Entries::AnnouncePool() { Announce(this, PoolNews()); }

bool Entries::eventFilter(QObject* watched, QEvent* event) {
    if (watched == horseName_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true ends the event here, so Return on the name cannot go on to the dialog and
        // do something else too.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            presenter_.ClickRunnerName();
            Render();
            return true;
        }
    }
    for (int i = 0; i < 12; ++i) {
        if (watched != runnerCaptions_[i]) continue;
        // A runner already selected is skipped, which spares a needless load and redraw when the
        // focus merely returns. While an amount is asked, the redraw would pull the focus straight
        // back to the box.
        if (event->type() == QEvent::FocusIn && presenter_.SelectedEntry() != i &&
            !presenter_.View().AmountBoxVisible) {
            StudyRunner(i);
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            const int step = key == Qt::Key_Up || key == Qt::Key_Left    ? -1
                             : key == Qt::Key_Down || key == Qt::Key_Right ? 1
                                                                           : 0;
            // The arrows only move the focus. Studying the next runner follows from the FocusIn
            // event that its caption then receives.
            if (step != 0) {
                const int field = std::max(1, static_cast<int>(state_.FieldSize));
                // Wraps at both ends. In a field of 8, Up on the first runner gives (-1 % 8 + 8) %
                // 8 = 7, the last, and Down on the last gives 0. Adding the field is needed
                // because % keeps the minus sign in C++, and a field of at least 1 avoids dividing
                // by zero.
                const int next = ((i + step) % field + field) % field;
                // The arrow is used up even when the target is hidden and the focus stays where it
                // is.
                if (runnerCaptions_[next]->isVisible()) runnerCaptions_[next]->setFocus(Qt::OtherFocusReason);
                return true;
            }
        }
        // At most one caption can match, so the search stops, and events not dealt with above go
        // on to the base class.
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void Entries::OpenBets() {
    // The presenter can refuse, and then no window opens and nothing is redrawn.
    if (!presenter_.PressBets()) return;
    Bets window(state_, ports_, this);
    window.exec();
    Render();
}

void Entries::ShowRaceType() {
    QtSettingsScreens screens(state_, this);
    ViewRaceSettings(state_, screens);
    // The settings screen works on the same shared state, so the window is drawn again when it
    // closes.
    Render();
}

// The base handler would reject the dialog without presenter_.Cancel() having run, so a close
// request from the window system is ignored.
void Entries::closeEvent(QCloseEvent* event) { event->ignore(); }

}  // namespace verdano
