/*
 * Plays a recorded race back in a dialog and offers it from a list of races. A timer steps the
 * presenter, and Render then copies its texts to the labels and has the track repaint from the
 * same presenter. Clicks on the track and digit keys meet in Jump, which moves the presenter to a
 * pole. The track keeps only a reference to the presenter, so the window that owns the presenter
 * must outlive it.
 */
#include "ui/racing/replay_window.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "racing/simulation.h"
#include "ui/core/accessibility.h"
#include "ui/core/dialog_util.h"

namespace verdano {
namespace {
constexpr int kTrackWidth = 760;
constexpr int kLaneHeight = 18;
}  // namespace

// There is one lane per runner below a 24 pixel margin, so twelve runners give 24 + 18 * 12 = 240
// pixels. An empty field still gets one lane.
ReplayTrack::ReplayTrack(ReplayPresenter& presenter, QWidget* parent) : QWidget(parent), presenter_(presenter) {
    setObjectName("ReplayTrack");
    setAccessibleName("Replay track: click a pole to go to it");
    setFixedSize(kTrackWidth, 24 + kLaneHeight * std::max(presenter.FieldSize(), 1));
}

void ReplayTrack::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(34, 110, 48));
    const int furlongs = std::max(presenter_.Furlongs(), 1);
    // Leaves 20 pixels at each end. Over 6 furlongs the 720 pixels between give 120 to a furlong,
    // with pole 0 at x = 20 and pole 6 at x = 740. At least one furlong is assumed, which avoids
    // dividing by zero.
    const double scale = (kTrackWidth - 40.0) / (furlongs * kFurlongPixels);
    p.setPen(Qt::white);
    for (int pole = 0; pole <= furlongs; ++pole) {
        const int x = 20 + static_cast<int>(pole * kFurlongPixels * scale);
        p.drawLine(x, 16, x, height());
        p.drawText(x - 4, 12, QString::number(pole));
    }
    for (int e = 0; e < presenter_.FieldSize(); ++e) {
        const int x = 20 + static_cast<int>(presenter_.PositionOf(e) * scale);
        const int y = 20 + e * kLaneHeight;
        // The block ends at x, so its right edge marks the runner's position. Hues step by 30
        // degrees and repeat after twelve runners.
        p.fillRect(x - 16, y, 16, kLaneHeight - 4, QColor::fromHsv((e * 30) % 360, 200, 230));
        p.setPen(Qt::black);
        p.drawText(x - 14, y + kLaneHeight - 6, QString::number(e + 1));
    }
}

void ReplayTrack::mousePressEvent(QMouseEvent* event) {
    const int furlongs = std::max(presenter_.Furlongs(), 1);
    const double perPole = (kTrackWidth - 40.0) / furlongs;
    // Adding half a gap before truncating picks the nearest pole. Over 6 furlongs a click at x =
    // 205 gives (205 - 20 + 60) / 120 = 2.04, so pole 2, drawn at 260. Clicks in the margins are
    // clamped to the first or last pole.
    const int pole = static_cast<int>((event->position().x() - 20 + perPole / 2) / perPole);
    emit poleClicked(std::clamp(pole, 0, furlongs));
}

ReplayWindow::ReplayWindow(const std::filesystem::path& appDir, std::int32_t race, QWidget* parent)
    : QDialog(parent), presenter_(appDir, race) {
    setObjectName("Replay");
    setWindowTitle(Latin1(presenter_.Caption()));
    auto* layout = new QVBoxLayout(this);
    label1_ = new QLabel(this);
    label1_->setObjectName("Label1");
    label1_->setWordWrap(true);
    layout->addWidget(label1_);
    track_ = new ReplayTrack(presenter_, this);
    layout->addWidget(track_);
    label2_ = new QLabel(this);
    label2_->setObjectName("Label2");
    label2_->setAccessibleName("Call");
    layout->addWidget(label2_);
    auto* row = new QHBoxLayout;
    struct Control {
        const char* name;
        const char* caption;
        ReplaySpeed speed;
    } controls[] = {{"Command1", "&Pause", ReplaySpeed::Paused},
                    {"Command2", "&1x", ReplaySpeed::Normal},
                    {"Command3", "&2x", ReplaySpeed::Double},
                    {"Command4", "&4x", ReplaySpeed::Quadruple}};
    for (const Control& c : controls) {
        auto* button = new QPushButton(c.caption, this);
        button->setObjectName(c.name);
        // Keeps Enter from pressing a speed button; Close keeps the dialog's usual auto-default.
        button->setAutoDefault(false);
        button->setEnabled(presenter_.Playable());
        // Copied because the controls array is gone by the time a button is clicked.
        const ReplaySpeed speed = c.speed;
        connect(button, &QPushButton::clicked, this, [this, speed] {
            presenter_.SetSpeed(speed);
            // Pausing leaves the timer running and only tells the presenter. Step stops the timer
            // at the finish, so choosing a speed has to start it again.
            if (speed != ReplaySpeed::Paused && !timer_.isActive()) timer_.start();
        });
        row->addWidget(button);
    }
    row->addStretch();
    auto* close = new QPushButton("&Close", this);
    close->setObjectName("Command5");
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(close);
    layout->addLayout(row);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(track_, &ReplayTrack::poleClicked, this, [this](int pole) { Jump(pole); });
    // The interval is the same at every speed; the speed itself is handled by the presenter.
    timer_.setInterval(150);
    connect(&timer_, &QTimer::timeout, this, [this] { Step(); });
    Render();
    if (presenter_.Playable()) timer_.start();
    CentreOnScreen(this);
}

// Announces a call only when Tick reports one. Render comes after the finish check, so the last
// position is still drawn when the timer stops.
void ReplayWindow::Step() {
    if (presenter_.Tick()) Announce(this, Latin1(presenter_.LastCall()));
    if (presenter_.Finished()) timer_.stop();
    Render();
}

void ReplayWindow::Jump(int pole) {
    presenter_.JumpToPole(pole);
    // A jump may land where there is no call yet, and then nothing is announced.
    if (!presenter_.LastCall().empty()) Announce(this, Latin1(presenter_.LastCall()));
    Render();
}

void ReplayWindow::keyPressEvent(QKeyEvent* event) {
    // A pole by its number: 0 the start, up to the race's furlongs, the wire.
    const int key = event->key();
    if (event->modifiers() == Qt::NoModifier && key >= Qt::Key_0 && key <= Qt::Key_9) {
        Jump(key - Qt::Key_0);
        return;
    }
    // Other keys go on to the dialog, which closes on Escape.
    QDialog::keyPressEvent(event);
}

void ReplayWindow::Render() {
    // A replay that cannot be played shows its problem here in place of the digest; its speed
    // buttons are disabled and its timer is not started.
    label1_->setText(Latin1(presenter_.Playable() ? presenter_.DigestLine() : presenter_.Problem()));
    label2_->setText(Latin1(presenter_.LastCall()));
    track_->update();
}

void ShowReplay(const std::filesystem::path& appDir, std::int32_t race, QWidget* parent) {
    ReplayWindow window(appDir, race, parent);
    window.exec();
}

void OfferReplayOfSelectedLine(QPushButton* button, QListWidget* list, const std::filesystem::path& appDir,
                               std::int32_t (*raceOfLine)(std::string_view line)) {
    // Looked up once and copied into the handlers, so it stays fixed while the list is in use.
    const std::int32_t firstReplay = FirstReplayRace(appDir);
    // Gives 0 for no race, which includes row -1, the list's value when nothing is selected. The
    // button's visibility and its click both use this one rule.
    const auto raceOfRow = [list, raceOfLine, firstReplay](int row) -> std::int32_t {
        const QListWidgetItem* item = row >= 0 ? list->item(row) : nullptr;
        if (!item) return 0;
        return ReplayOffered(raceOfLine(item->text().toLatin1().toStdString()), firstReplay);
    };
    button->setVisible(raceOfRow(list->currentRow()) > 0);
    QObject::connect(list, &QListWidget::currentRowChanged, button,
                     [button, raceOfRow](int row) { button->setVisible(raceOfRow(row) > 0); });
    QObject::connect(button, &QPushButton::clicked, list, [list, appDir, raceOfRow] {
        // The race is worked out again from the current row, not remembered from the last change
        // of selection.
        const std::int32_t race = raceOfRow(list->currentRow());
        if (race > 0) ShowReplay(appDir, race, list->window());
    });
}

}  // namespace verdano
