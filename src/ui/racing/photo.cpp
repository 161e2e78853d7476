/*
 * Shows a race's finish as twelve movable pictures and a white line, with a replay driven by a
 * timer. The presenter holds the state of the replay and the widgets mirror it: the Pause and Slow
 * Motion buttons and each timer tick change the presenter, then call Sync, which copies the result
 * to the screen and starts or stops the timer. The spoken order of finish is built once, from the
 * meeting state instead of the presenter, so the replay does not alter it. That state is held by
 * reference and must outlive the dialog.
 */
#include "ui/racing/photo.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <algorithm>

#include "racing/margins.h"

#include "ui/core/accessibility.h"
#include "ui/core/dialog_util.h"
#include "ui/core/rorod.h"

namespace verdano {

namespace {
// The trailing hex gives the same colour with blue in the high byte and red in the low one: 00 80
// 80 is blue 0, green 128, red 128.
const QColor kDirtBackground(128, 128, 0);  // &H00008080&
const QColor kTurfBackground(0, 255, 0);    // &H0000FF00&
const QColor kPanelGrey(128, 128, 128);     // &H00808080&

// A plain child widget does not fill itself with its palette's Window colour unless
// autoFillBackground is on, so both are set.
void Paint(QWidget* widget, const QColor& colour) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, colour);
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}
}  // namespace

Photo::Photo(const MeetingState& state, QWidget* parent)
    : QDialog(parent), state_(state), photo_(state) {
    setObjectName("Photo");
    setWindowTitle("Verdano Photo ");
    // Fixed border, no control box, no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Paint(this, photo_.Turf() ? kTurfBackground : kDirtBackground);
    resize(680, 520);

    // Pictures are indexed by entry, not by finishing place. All twelve exist whatever the size of
    // the field, and stay hidden until Sync shows them.
    for (int e = 0; e < 12; ++e) {
        runnerPictures_[e] = new QLabel(this);
        runnerPictures_[e]->setObjectName(QString("Image1(%1)").arg(e));
        // Named by its place once the photo is taken.
        runnerPictures_[e]->setAccessibleName(QString("Runner %1").arg(e + 1));
        runnerPictures_[e]->setFixedSize(PhotoFinish::kPictureSize, PhotoFinish::kPictureSize);
        runnerPictures_[e]->setScaledContents(false);
        runnerPictures_[e]->hide();
    }
    photoLine_ = new QWidget(this);
    photoLine_->setObjectName("Line1");
    Paint(photoLine_, Qt::white);
    photoLine_->resize(3, PhotoFinish::kLineHeight + 1);

    auto* shape1 = new QFrame(this);
    shape1->setObjectName("Shape1");
    Paint(shape1, kPanelGrey);
    shape1->setGeometry(536, 0, 105, 510);
    SetDecorative(shape1);
    SetDecorative(photoLine_);

    pauseButton_ = new QPushButton("&Pause", this);
    pauseButton_->setObjectName("Command3");
    pauseButton_->setGeometry(544, 64, 89, 57);
    auto* command1 = new QPushButton("&Slow Motion", this);
    command1->setObjectName("Command1");
    command1->setGeometry(544, 144, 89, 57);
    auto* command2 = new QPushButton("&OK", this);
    command2->setObjectName("Command2");
    command2->setGeometry(544, 224, 89, 57);
    command2->setDefault(true);
    for (QPushButton* b : {pauseButton_, command1, command2}) b->raise();

    replayTimer_ = new QTimer(this);
    replayTimer_->setObjectName("Timer1");
    replayTimer_->setInterval(PhotoFinish::kReplayInterval);

    connect(command1, &QPushButton::clicked, this, [this] {
        photo_.SlowMotion();
        Sync();
    });
    connect(pauseButton_, &QPushButton::clicked, this, [this] {
        photo_.Pause();
        Sync();
    });
    connect(command2, &QPushButton::clicked, this, [this] {
        // Stopped first, so no tick moves the pictures once the dialog is closing.
        replayTimer_->stop();
        accept();
    });
    connect(replayTimer_, &QTimer::timeout, this, [this] {
        photo_.ReplayTick();
        Sync();
    });

    // Comes after the widgets, the timer and its connection are made, because Sync uses them all
    // and may start the timer at once.
    Sync();
    DescribeFinish();
    setWindowState(Qt::WindowMaximized);
}

// Read aloud, the photo is the order of finish with the margins, and each
// horse's picture says its horse and place.
void Photo::DescribeFinish() {
    static const char* places[] = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th", "10th", "11th", "12th"};
    // The limit of 12 keeps p inside places and e inside runnerPictures_.
    const int field = std::clamp<int>(state_.FieldSize, 0, 12);
    const int wire = std::clamp<int>(state_.RaceFurlongs, 1, 8);
    QStringList order;
    for (int p = 0; p < field; ++p) {
        const int e = state_.RunningOrder[p];
        // A bad index is skipped but p still advances, so later horses keep the place of their own
        // position in RunningOrder.
        if (e < 0 || e >= field) continue;
        const QString horse = QString("%1 %2").arg(e + 1).arg(Latin1(state_.RaceField[e].Name).trimmed());
        const QString margin = Latin1(MarginText(state_.CallLengths(e, wire))).trimmed();
        QString line = QString("%1 %2").arg(places[p], horse);
        // Entry 4 at p = 0 reads "1st 5", its name, then ", by" and the margin; at p = 1 it would
        // start "2nd 5" and end in "behind".
        if (!margin.isEmpty()) line += p == 0 ? QString(", by %1").arg(margin) : QString(", %1 behind").arg(margin);
        order << line;
        runnerPictures_[e]->setAccessibleName(QString("%1, %2").arg(horse, places[p]));
    }
    setAccessibleDescription("Order of finish: " + order.join("; "));
}

void Photo::Sync() {
    // The line is 3 pixels wide, centred on its x like a drawn line.
    photoLine_->move(photo_.LineX() - 1, 0);
    photoLine_->raise();
    for (int e = 0; e < 12; ++e) {
        const PhotoPicture& p = photo_.Picture(e);
        QLabel* image = runnerPictures_[e];
        // Image1Art is read only at 0 to 119; a number outside that hides the label even when the
        // picture is marked visible.
        if (!p.Visible || p.Picture < 0 || p.Picture > 119) {
            image->hide();
            continue;
        }
        // The horses are doubled in size; nearest-neighbour keeps the pixel art crisp.
        const QPixmap& art = Rorod::ArtPicture(state_.View.Image1Art[p.Picture]);
        image->setPixmap(CrispPicture(art, {PhotoFinish::kPictureSize, PhotoFinish::kPictureSize}, this));
        image->move(p.Left, p.Top);
        image->show();
    }
    pauseButton_->setVisible(photo_.PauseVisible());
    // Calling start() on a running timer begins its interval again, so the timer is touched only
    // when the two states differ.
    if (replayTimer_->isActive() != photo_.TimerEnabled())
        photo_.TimerEnabled() ? replayTimer_->start() : replayTimer_->stop();
}

}  // namespace verdano
