/*
 * Builds the main window and keeps it in step with the game state. Menus, board labels and the
 * painted track are made once in the constructor, which then loads the state, lets each feature
 * attach its handlers and calls Refresh. From then on data flows one way: timers and handlers
 * change the state, Refresh copies it into the widgets and timers, and RefreshTrack does the part
 * that moves during a race and ends by announcing it. Object names are the link between menu
 * items, handlers and Refresh, so a renamed item must be renamed wherever it is looked up.
 */
#include "ui/core/exotic_wagers_setting.h"
#include "ui/core/rorod.h"
#include "ui/core/race_caller_setting.h"
#include "ui/core/look_setting.h"
#include "ui/core/racing_luck_setting.h"
#include "ui/core/season_windows.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStringList>
#include <QTimer>

#include "game/main_window.h"
#include "ui/core/about.h"
#include "ui/core/accessibility.h"
#include "ui/core/catalog.h"
#include "ui/core/dialog_util.h"
#include "ui/platform/look.h"

namespace verdano {

namespace {

constexpr int kClientWidth = 608;
constexpr int kClientHeight = 407;  // 6700 twips less the caption and the menu bar
const QColor kDirt(128, 128, 64);
const QColor kTurf(0, 128, 0);
const QColor kYellow(255, 255, 0);


// The board picture is a label that opens the About window when clicked.
class ClickableLabel : public QLabel {
public:
    using QLabel::QLabel;
    // Empty until the owner sets it, so the release handler tests it before calling.
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && onClick) onClick();
    }
};

// Labels are placed by absolute geometry inside the parent. A pointSize of 0 keeps the parent's
// font size, and mouse events pass through to whatever lies beneath.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, QRect geometry,
                  const QColor& colour, int pointSize, Qt::Alignment align) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);  // horse names show as typed, never as markup
    label->setGeometry(geometry);
    label->setAlignment(align);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    QFont font = label->font();
    font.setBold(true);
    if (pointSize > 0) font.setPointSizeF(pointSize);
    label->setFont(font);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// The furlong markers are 18-point bold in a 109-pixel box; a wide desktop
// font would cut "Furlongs", so the size steps down until every word fits.
void FitFurlongLabel(QLabel* label) {
    // Each fit starts again from 18, so a short text regains the full size after a long one. Only
    // single words are measured because the label wraps between them. If a word is 120 pixels wide
    // at 18 points it misses the 109-pixel box and 17 is tried; 10 is the floor, whether or not
    // the word fits there.
    QFont font = label->font();
    font.setPointSizeF(18);
    const QStringList words = label->text().split(' ', Qt::SkipEmptyParts);
    while (font.pointSizeF() > 10) {
        QFontMetrics metrics(font);
        bool fits = true;
        for (const QString& word : words) fits = fits && metrics.horizontalAdvance(word) <= label->width();
        if (fits) break;
        font.setPointSizeF(font.pointSizeF() - 1);
    }
    label->setFont(font);
}

// A one-line label in the window's font, a little smaller where a wide
// desktop font would run it past its box into the next label.
void FitWidth(QLabel* label) {
    // Starts from the label's present size and can only shrink it, by quarter points down to 6;
    // from 8.25 that is at most nine steps. The text is trimmed so that a trailing space does not
    // cost a step.
    QFont font = label->font();
    const QString text = label->text().trimmed();
    while (font.pointSizeF() > 6 && QFontMetrics(font).horizontalAdvance(text) > label->width())
        font.setPointSizeF(font.pointSizeF() - 0.25);
    label->setFont(font);
}

}  // namespace

// The two strips of track with their rails, the finish wire and the horses,
// painted from the game state.
class TrackView : public QWidget {
public:
    // Keeps a reference to the state, which must outlive the view. Its fixed size is what the main
    // window's own size is later worked out from.
    explicit TrackView(const MeetingState& state, QWidget* parent) : QWidget(parent), state_(state) {
        setObjectName("Track");
        setFixedSize(kClientWidth, kClientHeight);
        setAutoFillBackground(false);
    }

    // The corner coordinates include both ends, so 0 to 630 is 631 pixels wide and 0 to 5 is 6
    // high. Whatever lies past the view's 608 pixels is clipped.
    void DrawTrackRails(QPainter& painter) {
        // Filled rectangles from (0,0) to (630,5), (0,140) to (630,145), (0,280) to (630,285).
        for (int top : {0, 140, 280}) painter.fillRect(QRect(0, top, 631, 6), Qt::white);
    }

protected:
    // The order of painting is the order of depth: ground, rails, finish wire, then horses, so
    // that a horse passes in front of the wire. Nothing is changed here; it only reads the state.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), TrackGround(state_.View.TurfColour ? kTurf : kDirt));
        DrawTrackRails(painter);
        if (state_.View.FinishWireVisible)
            painter.fillRect(QRect(496, 148, 2, 131), kYellow);
        // Without smoothing, a picture scaled to the 32-pixel square keeps hard pixel edges.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        for (int i = 0; i <= 11; ++i) {
            const TrackImage& image = state_.View.Image2[i];
            if (!image.Visible || image.Picture < 0 || image.Picture > 119) continue;
            // The picture is found in two steps: Picture chooses a slot of Image1Art, and that
            // slot holds the art number. If Picture is 5 and slot 5 holds 40, art 40 is drawn. A
            // negative art number skips the horse, and the range test above keeps the index within
            // 0 to 119.
            int art = state_.View.Image1Art[image.Picture];
            if (art < 0) continue;
            painter.drawPixmap(QRect(image.Left, image.Top, 32, 32), Rorod::ArtPicture(art));
        }
    }

private:
    const MeetingState& state_;
};

// The order of the steps below matters: the track must exist before the labels placed on it, and
// menus, board and timers before the handlers and the Refresh that use them.
Rorod::Rorod(MeetingState& state, Ports& ports, QWidget* parent)
    : QMainWindow(parent), state_(state), ports_(ports) {
    InstallFactory();
    setObjectName("Rorod");
    setWindowTitle(kMainCaption);
    setWindowIcon(QIcon(":/art/icon.png"));
    // Set before the board is made, because CreateBoard measures captions in this font to fit them
    // to their boxes.
    QFont font = WindowFont(8.25);
    font.setBold(true);
    setFont(font);

    track_ = new TrackView(state_, this);
    setCentralWidget(track_);
    CreateMenus();
    CreateBoard();

    timer1_ = new QTimer(this);
    timer1_->setObjectName("Timer1");
    timer1_->setInterval(1000);
    // Each tick first advances the start sequence in the state, then shows the result. The tick
    // never stops its own timer; it is Refresh that does so, once the state no longer has
    // Timer1Enabled set.
    connect(timer1_, &QTimer::timeout, this, [this] {
        StartSequenceTick(state_, ports_.sound);
        Refresh();
    });
    timer2_ = new QTimer(this);
    timer2_->setObjectName("Timer2");
    // Only a starting value: Refresh follows Timer2Interval whenever the state changes it.
    timer2_->setInterval(state_.View.Timer2Interval);

    // Loading comes before the handlers because some of them write kept settings into the state;
    // Racing Luck does, and a later load could overwrite it.
    LoadMainWindow(state_, ports_);
    InstallSetupHandlers(*this);
    InstallRaceCardHandlers(*this);
    InstallPlaybackHandlers(*this);
    InstallSeasonHandlers(*this);
    InstallStatisticsHandlers(*this);
    InstallStableHandlers(*this);
    InstallReportHandlers(*this);
    InstallHorseHandlers(*this);
    InstallRaceCallerHandlers(*this);
    InstallLookHandlers(*this);
    InstallRacingLuckHandlers(*this);
    InstallExoticWagersHandlers(*this);

    // Fixed single border, no maximise button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // The track's fixed size and the menu bar decide the size hint, which is then locked so that
    // the window cannot be resized.
    adjustSize();
    setFixedSize(sizeHint());
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // The available area leaves out taskbars and may not begin at zero, hence the added x and
        // y. On an area 1920 wide starting at 0, a 608-pixel window goes to x = 656.
        QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    // Shows what the load and the handlers left in the state, and starts any timer that it asks
    // for.
    Refresh();
}

// The widgets and timers are children of the window, so Qt deletes them with it. The state and
// ports are only referenced and belong to the caller.
Rorod::~Rorod() = default;

namespace {

// The object name is the key by which Action and the handlers find the item later; the caption is
// only for show.
QAction* AddItem(QMenu* menu, const QString& name, const QString& caption) {
    auto* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

// With no parent the menu goes on the bar, otherwise into the parent as a submenu. Menu and menu
// action share the name, so a search for either type finds it.
QMenu* AddMenu(QMenuBar* bar, QMenu* parent, const QString& name, const QString& caption) {
    QMenu* m = parent ? parent->addMenu(caption) : bar->addMenu(caption);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    return m;
}

// A group of exclusive check marks.
QActionGroup* Exclusive(QObject* owner, std::initializer_list<QAction*> actions) {
    // In an exclusive group, checking one item clears the others, and clicking the checked item
    // does not clear it.
    auto* g = new QActionGroup(owner);
    g->setExclusive(true);
    for (QAction* a : actions) {
        a->setCheckable(true);
        g->addAction(a);
    }
    return g;
}

}  // namespace

void Rorod::CreateMenus() {
    // Braces evaluate left to right, so this is also the order on the menu bar. The kept list lets
    // Refresh enable or disable all four at once.
    topMenus_ = {CreateFileMenu(), CreateSettingsMenu(), CreateRaceMenu(), CreateHelpMenu()};
}

QMenu* Rorod::CreateFileMenu() {
    QMenu* file = AddMenu(menuBar(), nullptr, "mnuFile", "&File");
    AddItem(file, "mnuNew", "New Game")->setShortcut(QKeySequence::New);
    file->addSeparator();
    AddItem(file, "mnuLoad", "Load Game")->setShortcut(QKeySequence::Open);
    AddItem(file, "mnuSave", "Save Game")->setShortcut(QKeySequence::Save);
    file->addSeparator();
    AddItem(file, "mnuAddHorse", "Add/Edit Horse");
    AddItem(file, "mnuReset", "Reset Horses");
    file->addSeparator();
    AddItem(file, "mnuStats", "Top Horses");
    AddItem(file, "mnuWorth", "Net Worth");
    file->addSeparator();
    QAction* exit = AddItem(file, "mnuExit", "Exit");
    // QKeySequence::Quit has no binding on Windows, so the standard key would leave Exit without a
    // shortcut there.
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Exit takes the same path as the close box and ends in closeEvent.
    connect(exit, &QAction::triggered, this, &QWidget::close);

    return file;
}

QMenu* Rorod::CreateSettingsMenu() {
    QMenu* options = AddMenu(menuBar(), nullptr, "mnuOptions", "&Settings");
    QMenu* distance = AddMenu(menuBar(), options, "mnuDistance", "Distance");
    Exclusive(this, {AddItem(distance, "mnuSix", "6 Furlongs"), AddItem(distance, "mnuEight", "1 Mile")});
    QMenu* field = AddMenu(menuBar(), options, "mnuField", "Field");
    auto* fieldGroup = new QActionGroup(this);
    for (int n = 5; n <= 12; ++n) {
        // Names run from mnuHorses(5) to mnuHorses(12). Refresh builds the same names over the
        // same range, so the two loops must change together.
        QAction* a = AddItem(field, QString("mnuHorses(%1)").arg(n), QString("%1 Horses").arg(n));
        a->setCheckable(true);
        // The item carries its field size as data, so it can be read without taking the name
        // apart.
        a->setData(n);
        fieldGroup->addAction(a);
    }
    QMenu* speed = AddMenu(menuBar(), options, "mnuSpeed", "Speed");
    Exclusive(this, {AddItem(speed, "mnuFast", "Fast"), AddItem(speed, "mnuMedium", "Medium"),
           AddItem(speed, "mnuSlow", "Slow")});
    QMenu* surface = AddMenu(menuBar(), options, "mnuSurface", "Surface");
    Exclusive(this, {AddItem(surface, "mnuDirt", "Dirt"), AddItem(surface, "mnuTurf", "Turf")});
    QMenu* type = AddMenu(menuBar(), options, "mnuType", "Type");
    Exclusive(this, {AddItem(type, "mnuAllow", "Allowance"), AddItem(type, "mnuAllowMaiden", "Allowance (Maiden)"),
           AddItem(type, "mnuClaiming", "Claiming"), AddItem(type, "mnuClaimMaiden", "Claiming (Maiden)"),
           AddItem(type, "mnuStakes", "Stakes")});
    options->addSeparator();
    AddItem(options, "mnuSound", "Sound")->setCheckable(true);
    options->addSeparator();
    AddItem(options, "mnuAuto", "Auto Mode")->setCheckable(true);
    options->addSeparator();
    // The Racing Luck item is inserted in front of this one by name; without it, that item would
    // not be installed.
    AddItem(options, "mnuSharpPublic", "Sharp Public")->setCheckable(true);

    return options;
}

QMenu* Rorod::CreateRaceMenu() {
    QMenu* race = AddMenu(menuBar(), nullptr, "mnuRace", "&Race");
    AddItem(race, "mnuNewGame", "Next Race");
    AddItem(race, "mnuStatistics", QString::fromUtf8("Statistics\u2026"));

    return race;
}

QMenu* Rorod::CreateHelpMenu() {
    QMenu* help = AddMenu(menuBar(), nullptr, "mnuHelp", "&Help");
    connect(AddItem(help, "mnuAbout", "About"), &QAction::triggered, this, &Rorod::ShowAbout);
    help->addSeparator();
    struct Topic { const char* name; const char* caption; int context; };
    for (Topic t : {Topic{"mnuContents", "Contents", kHelpContents},
                    Topic{"mnuBuying", "Owning Horses", kHelpOwningHorses},
                    Topic{"mnuBets", "Placing Bets", kHelpPlacingBets},
                    Topic{"mnuKeys", "Keyboard and Screen Reader", kHelpKeyboard}}) {
        // Copied so that each handler captures its own topic number by value; a reference would
        // outlive the loop variable.
        int context = t.context;
        QAction* topic = AddItem(help, t.name, t.caption);
        connect(topic, &QAction::triggered, this, [this, context] { OpenHelpTopic(state_, ports_.help, context); });
        if (context == kHelpContents) {
            // Shown beside Contents; in the window F1 opens the topic of the moment.
            topic->setShortcut(QKeySequence(Qt::Key_F1));
            // The narrow context keeps this shortcut from taking F1 in the main window, so the key
            // reaches keyPressEvent. With the default context F1 would open Contents whatever was
            // going on.
            topic->setShortcutContext(Qt::WidgetShortcut);
        }
    }
    help->addSeparator();
    connect(AddItem(help, "mnuCat", "Catalog"), &QAction::triggered, this, &Rorod::ShowCatalog);
    return help;
}

void Rorod::CreateBoard() {
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignTop;
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignTop;
    furlongLabels_[0] = MakeLabel(track_, "Label1(0)", "1 Furlong", {496, 40, 109, 64}, kYellow, 18, centre);
    furlongLabels_[1] = MakeLabel(track_, "Label1(1)", "", {496, 176, 109, 64}, kYellow, 18, centre);
    for (auto* l : furlongLabels_) {
        l->setWordWrap(true);
        FitFurlongLabel(l);
    }
    // The box ends at 16 + 104 = 120, exactly where the condition's own label begins, so a caption
    // that ran over would collide with it.
    trackConditions_[0] = MakeLabel(track_, "Label10(0)", "Track Conditions: ", {16, 290, 104, 16}, Qt::black, 0, left);
    FitWidth(trackConditions_[0]);
    trackConditions_[1] = MakeLabel(track_, "Label10(1)", "Fast", {120, 288, 96, 18}, kYellow, 10, left);
    MakeLabel(track_, "Label3", "Split Time:", {224, 290, 72, 16}, Qt::black, 0, left);
    splitTime_ = MakeLabel(track_, "Label2", "0:00.00", {296, 290, 90, 16}, kYellow, 0, left);
    const char* places[] = {"1st", "2nd", "3rd", "4th"};
    for (int k = 0; k < 4; ++k) {
        // Rows are 24 pixels apart: the first place is at 312 and the fourth at 312 + 72 = 384.
        int y = 312 + 24 * k;
        MakeLabel(track_, QString("Label4(%1)").arg(k), places[k], {196, y, 24, 16}, Qt::black, 0, left);
        // The larger numbers sit a little higher so their baseline meets the place's.
        boardNumbers_[k] = MakeLabel(track_, QString("Label5(%1)").arg(k), "", {216, y - 4, 28, 22}, kYellow, 12,
                               Qt::AlignRight | Qt::AlignTop);
        boardNames_[k] = MakeLabel(track_, QString("Label9(%1)").arg(k), "", {250, y, 150, 16}, Qt::white, 0, left);
    }
    distance_ = MakeLabel(track_, "Label6", "1 Mile", {392, 288, 201, 41}, Qt::white, 24, centre);
    conditions_ = MakeLabel(track_, "Label7", "", {400, 328, 201, 41}, Qt::white, 0, centre);
    conditions_->setWordWrap(true);
    MakeLabel(track_, "Label8", "Track Record:", {416, 368, 168, 16}, Qt::black, 0, centre);
    trackRecord_ = MakeLabel(track_, "TrackRecord", "", {400, 384, 201, 20}, kYellow, 0, centre);

    auto* image3 = new ClickableLabel(track_);
    image3->setObjectName("Image3");
    SetPressable(image3, QAccessible::Graphic, "Grandstand");
    image3->setAccessibleDescription("Opens About Verdano");
    image3->setGeometry(8, 308, 172, 93);
    image3->setPixmap(CrispPicture(BoardPicture(), image3->size(), this));
    image3->setCursor(Qt::PointingHandCursor);
    image3->onClick = [this] { ShowAbout(); };

    photoButton_ = new QPushButton("&Photo", track_);
    photoButton_->setObjectName("Command1");
    photoButton_->setGeometry(512, 24, 81, 33);
    // Its own letter: "&Race" is the menu's.
    resultsButton_ = new QPushButton("R&esults", track_);
    resultsButton_->setObjectName("Command2");
    resultsButton_->setGeometry(512, 88, 81, 33);
    for (auto* b : {photoButton_, resultsButton_}) {
        // The buttons can be reached with Tab, but a mouse click does not move the focus to them.
        // Both stay hidden until Refresh finds them visible in the state.
        b->setFocusPolicy(Qt::TabFocus);
        b->hide();
    }
}

// Searches the whole object tree by name and gives null when nothing matches.
QAction* Rorod::Action(const QString& objectName) const {
    return findChild<QAction*>(objectName, Qt::FindChildrenRecursively);
}

// Can be called at any time and repeatedly, since it only copies the state outwards. Setting a
// check mark here emits toggled but not triggered, so handlers connected to triggered do not run
// again.
void Rorod::Refresh() {
    const MainWindowView& v = state_.View;
    auto check = [this](const QString& name, bool on) {
        if (QAction* a = Action(name)) a->setChecked(on);
    };
    check("mnuSix", state_.RaceFurlongs == 6);
    // Any distance other than 6 furlongs is marked as the mile, so exactly one of the pair is
    // checked.
    check("mnuEight", state_.RaceFurlongs != 6);
    check("mnuDirt", state_.TrackSurface == Surface::Dirt);
    check("mnuTurf", state_.TrackSurface == Surface::Turf);
    for (int n = 5; n <= 12; ++n) check(QString("mnuHorses(%1)").arg(n), state_.FieldSize == n);
    static const char* speeds[] = {"mnuFast", "mnuMedium", "mnuSlow"};
    // A speed outside 0 to 2 leaves the marks as they were instead of clearing all three.
    if (state_.AnimationSpeed >= 0 && state_.AnimationSpeed <= 2)
        for (int s = 0; s < 3; ++s) check(speeds[s], state_.AnimationSpeed == s);
    // The position in this table is the numeric value of RaceCondition, so a value of 2 checks
    // mnuClaiming. A reordered enum needs a reordered table.
    static const char* types[] = {"mnuAllow", "mnuAllowMaiden", "mnuClaiming", "mnuClaimMaiden",
                                  "mnuStakes"};
    for (int t = 0; t < 5; ++t) check(types[t], static_cast<int>(state_.RaceCondition) == t);
    check("mnuSound", state_.SoundOn == 1);
    if (state_.AutoMode == 0 || state_.AutoMode == 1) check("mnuAuto", state_.AutoMode == 1);
    check("mnuSharpPublic", state_.SharpPublic);
    // This item comes from its own installer, not CreateMenus; if it was not installed, the null
    // test in check passes over it.
    check("mnuRacingLuck", state_.RacingLuck);

    for (QMenu* m : topMenus_) m->menuAction()->setEnabled(v.MenusEnabled);
    // The File shortcuts rest with their menu while a race runs.
    for (const char* name : {"mnuNew", "mnuLoad", "mnuSave", "mnuExit"})
        if (QAction* a = Action(name)) a->setShortcutContext(v.MenusEnabled ? Qt::WindowShortcut : Qt::WidgetShortcut);
    // The three names used from here on must exist in CreateMenus, because the result is used
    // directly.
    Action("mnuNewGame")->setEnabled(v.NextRaceEnabled);
    Action("mnuSave")->setEnabled(v.SaveGameEnabled);
    Action("mnuWorth")->setEnabled(v.NetWorthEnabled);

    distance_->setText(Latin1(v.DistanceText));
    conditions_->setText(Latin1(v.ConditionsText).replace("\r\n", "\n"));
    trackRecord_->setText(Latin1(v.TrackRecordText));
    trackConditions_[1]->setText(Latin1(v.TrackConditions));
    photoButton_->setVisible(v.PhotoButtonVisible);
    resultsButton_->setVisible(v.ResultsButtonVisible);
    // Space skips only while a race runs; otherwise it presses the focused button.
    const bool racing = v.Timer1Enabled || v.Timer2Enabled;
    track_->setToolTip(racing ? "Skip: press Space to go to the finish" : "");
    // The shortcut is looked up by name at each refresh, so it may be created later than the
    // window or not at all.
    if (auto* skip = findChild<QShortcut*>("SkipToFinish")) skip->setEnabled(racing);

    // Starting a running QTimer begins its interval anew. Since timer1_ itself calls Refresh, the
    // timers are touched only on a change; otherwise frequent refreshes could keep putting off the
    // next tick.
    if (timer1_->isActive() != v.Timer1Enabled) v.Timer1Enabled ? timer1_->start() : timer1_->stop();
    // Changing the interval also restarts a running timer, so it is compared first. It is set
    // before the start below, so the first tick already uses the new pace.
    if (timer2_->interval() != v.Timer2Interval) timer2_->setInterval(v.Timer2Interval);
    if (timer2_->isActive() != v.Timer2Enabled) v.Timer2Enabled ? timer2_->start() : timer2_->stop();
    RefreshTrack();
}

// The lighter half of a refresh: only the track, the board and the announcements, with no menus or
// timers touched.
void Rorod::RefreshTrack() {
    const MainWindowView& v = state_.View;
    for (int k = 0; k < 2; ++k) {
        QString text = Latin1(v.FurlongLabel[static_cast<std::size_t>(k)]);
        // The fit measures every word at several sizes, so it runs only when the text has really
        // changed.
        if (furlongLabels_[k]->text() != text) {
            furlongLabels_[k]->setText(text);
            FitFurlongLabel(furlongLabels_[k]);
        }
    }
    splitTime_->setText(Latin1(v.SplitTime));
    for (int k = 0; k < 4; ++k) {
        boardNumbers_[k]->setText(Latin1(v.BoardNumbers[k]));
        const QString name = Latin1(v.BoardNames[k]);
        // An unchanged name keeps its font, which saves measuring it again on every frame.
        if (boardNames_[k]->text() == name) continue;
        boardNames_[k]->setText(name);
        boardNames_[k]->setFont(FittedFont(boardNames_[k]->font(), 8.25, name, boardNames_[k]->width()));
    }
    // Only asks for a repaint; Qt merges several requests into one paintEvent when control returns
    // to the event loop.
    track_->update();
    AnnounceRace();
}

// What a screen reader hears of the race: each call as the leader passes
// its pole, then the official order once it is on the board. A skipped race
// reaches the finish with no call between.
void Rorod::AnnounceRace() {
    // Runs on every track refresh, many times between two poles, so announcedCall_ and
    // announcedFinish_ remember what has been said.
    const MainWindowView& v = state_.View;
    // Gives one line such as "1st 7, Name; 2nd 3, Name". Places without a number yet are left out,
    // so early in a race the list may be shorter than four.
    auto board = [&v] {
        static const char* places[] = {"1st", "2nd", "3rd", "4th"};
        QStringList parts;
        for (int k = 0; k < 4; ++k)
            if (!v.BoardNumbers[k].empty())
                parts << QString("%1 %2, %3").arg(places[k], Latin1(v.BoardNumbers[k]), Latin1(v.BoardNames[k]).trimmed());
        return parts.join("; ");
    };
    // The results button doubles as the sign that the official order is on the board.
    const bool finished = v.ResultsButtonVisible;
    if (finished && !announcedFinish_) {
        announcedFinish_ = true;
        Announce(this, QString("Official order: %1. Time %2").arg(board(), Latin1(v.SplitTime)));
    }
    // Clears the mark once the results are gone, so that the next race's finish is announced too.
    if (!finished) announcedFinish_ = false;
    const int call = state_.CallNo;
    // While no race is moving, the mark simply follows CallNo. A number left from the last race is
    // therefore not taken for a new call when the timer starts again.
    if (!v.Timer2Enabled || finished) {
        announcedCall_ = call;
        return;
    }
    // The call at the full distance is left to the official order: at 6 furlongs only calls 1 to 5
    // are spoken here. If the board has no leader yet, the call is not marked as said and is tried
    // again on the next refresh.
    if (call != announcedCall_ && call > 0 && call < state_.RaceFurlongs && !v.BoardNumbers[0].empty()) {
        // Marked before asking who has the calls, so that switching to the screen reader between
        // poles does not bring out a call already passed.
        announcedCall_ = call;
        // The game's voice has the calls: the screen reader is not told twice.
        if (!ScreenReaderHearsCalls(*this)) return;
        // The horse names go in together with the time in the last arg call, so a percent sign and
        // digit in a name are not mistaken for a placeholder.
        Announce(this, QString("%1 %2: %3. Time %4")
                           .arg(call)
                           .arg(call == 1 ? "furlong" : "furlongs", board(), Latin1(v.SplitTime)));
    }
}

// The pictures are loaded on the first call and shared by every later one. QPixmap needs the
// application object, so this must not be called before it exists.
const QPixmap& Rorod::ArtPicture(int n) {
    static std::vector<QPixmap> pictures;
    if (pictures.empty()) {
        pictures.resize(108);
        for (int k = 0; k < 108; ++k) {
            // The number is padded to three digits, so k = 7 loads stride_007.png.
            QPixmap p(QString(":/art/stride_%1.png").arg(k, 3, 10, QChar('0')));
            if (p.isNull()) {
                // A plain silhouette keeps the race watchable if a picture is missing.
                p = QPixmap(32, 32);
                p.fill(Qt::transparent);
                QPainter painter(&p);
                // The numbers fall into three runs of 36, each with its own coat: 0 to 35 grey, 36
                // to 71 nearly black, 72 to 107 brown.
                painter.setBrush(k < 36 ? QColor(170, 170, 170) : k < 72 ? QColor(30, 30, 30) : QColor(140, 80, 40));
                painter.setPen(Qt::NoPen);
                painter.drawEllipse(4, 10, 24, 14);
            }
            pictures[static_cast<std::size_t>(k)] = p;
        }
    }
    // A number outside 0 to 107 gets one lasting empty picture, so the returned reference stays
    // valid and drawing it shows nothing.
    static const QPixmap none;
    if (n < 0 || n >= 108) return none;
    return pictures[static_cast<std::size_t>(n)];
}

QPixmap Rorod::BoardPicture() {
    QPixmap p(":/art/board.png");
    if (p.isNull()) {
        p = QPixmap(172, 93);
        p.fill(QColor(0, 64, 0));
    }
    return p;
}

void Rorod::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) {
        // The state is told first, because the caption is then worked out from it. The base class
        // still gets the event afterwards.
        state_.View.Minimised = isMinimized();
        setWindowTitle(QString::fromStdString(MainCaption(state_.View.Minimised)));
    }
    QMainWindow::changeEvent(event);
}

// F1 is used up here and opens help for the present state; every other key goes on to the base
// class.
void Rorod::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        PressF1(state_, ports_.help);
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void Rorod::closeEvent(QCloseEvent* event) {
    // Closing the main window ends the game at once; every file is already written.
    timer1_->stop();
    // With both timers stopped, no further tick can move the race while the application shuts
    // down.
    timer2_->stop();
    event->accept();
    // Ends the event loop even if another window is still open.
    QApplication::quit();
}

// exec() runs its own event loop, so the timers go on ticking and a race continues behind the
// window. The dialog lives on the stack and is gone when the function returns.
void Rorod::ShowAbout() {
    About about(this);
    about.exec();
}

void Rorod::ShowCatalog() {
    Catalog catalog(this);
    catalog.exec();
}

}  // namespace verdano
