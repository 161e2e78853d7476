#include "ui/wagering/entries.h"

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
#include "ui/wagering/bets.h"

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
    p.setDevicePixelRatio(ratio);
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

QString WithoutTrailingBlanks(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == QLatin1Char(' ')) --n;
    return text.left(n);
}

// The stated point size, or the largest smaller one at which the text fits
// its room: a four-figure price or a long name shows whole, not cut off.
void FitFont(QWidget* w, double points, const QString& text, int room) {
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
    QString shown = figure.trimmed();
    if (shown == "---") shown = "none";
    switch (view.Pool) {
        case PoolKind::Win: return QString("Runner %1 win money %2").arg(entry + 1).arg(shown);
        case PoolKind::Place: return QString("Runner %1 place money %2").arg(entry + 1).arg(shown);
        case PoolKind::Show: return QString("Runner %1 show money %2").arg(entry + 1).arg(shown);
        case PoolKind::Quinella:
            return QString("Quinella: %1 and %2, %3").arg(view.PairFirst).arg(entry + 1).arg(shown);
        case PoolKind::Exacta:
            return QString("Exacta: %1 and %2, %3").arg(view.PairFirst).arg(entry + 1).arg(shown);
    }
    return shown;
}

// The figure's words after the runner's own: "win money 1,200", "quinella
// with 2, 12.50".
QString FigureWords(const EntriesView& view, const QString& figure) {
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

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit clicked();
    QLabel::mousePressEvent(event);
}

Entries::Entries(GameState& state, Ports& ports, QWidget* parent)
    : QDialog(parent, NoCloseBoxFlags()), state_(state), ports_(ports), presenter_(state, ports) {
    setObjectName("Entries");
    {
        BusyPointer busy;
        presenter_.Load();
    }
    CreateControls();
    ShowLabelsAsPlainText(this);
    Render();
    presenter_.SetShowState([this] { Render(); });
    setFixedSize(kWidth, kHeight);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.x() + static_cast<int>(std::nearbyint((area.width() - kWidth) / 2.0)),
             area.y() + static_cast<int>(std::nearbyint((area.height() - kHeight) / 2.0)));
    }
}

void Entries::CreateControls() {
    PaintBoard(this);
    const QFont base = font();
    const auto& view = presenter_.View();

    for (int i = 0; i < 12; ++i) {
        const EntryRow& row = view.Rows[i];
        const int picture = std::min(32, std::max(1, static_cast<int>(250 / std::max<int>(1, state_.FieldSize))));
        image1_[i] = new ClickableLabel(this);
        image1_[i]->setObjectName(Indexed("Image1", i));
        SetPressable(image1_[i], QAccessible::Graphic, QString("Runner %1 picture").arg(i + 1));
        image1_[i]->setGeometry(8, row.Top, picture, picture);
        if (row.Picture >= 0)
            image1_[i]->setPixmap(CrispPicture(Rorod::ArtPicture(row.Picture), {picture, picture}, this));
        connect(image1_[i], &ClickableLabel::clicked, this, [this, i] {
            BusyPointer busy;
            presenter_.SelectRunner(i);
            Render();
        });

        label1_[i] = new ClickableLabel(this);
        label1_[i]->setObjectName(Indexed("Label1", i));
        SetPressable(label1_[i], QAccessible::StaticText);
        // The keyboard studies a runner by its caption: Tab or the arrows.
        label1_[i]->setFocusPolicy(Qt::StrongFocus);
        label1_[i]->installEventFilter(this);
        label1_[i]->setAccessibleDescription("Up and Down choose a runner; Tab goes on to its bet button");
        label1_[i]->setGeometry(50, row.CaptionTop, 200, 18);
        label1_[i]->setFont(SizedFont(base, 9.75));
        SetColour(label1_[i], row.OwnedHorse ? kLightCyan : kBrightWhite);
        connect(label1_[i], &ClickableLabel::clicked, this, [this, i] {
            BusyPointer busy;
            presenter_.SelectRunner(i);
            Render();
        });

        label2_[i] = new QLabel(this);
        label2_[i]->setObjectName(Indexed("Label2", i));
        // The runner's caption reads its odds and money: a reader skips these
        // figures, so the window reads runner by runner.
        SetDecorative(label2_[i]);
        label2_[i]->setGeometry(255, row.CaptionTop, 30, 18);
        label2_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label2_[i]->setFont(SizedFont(base, 9.75));
        SetColour(label2_[i], kYellow);

        label4_[i] = Button(this, "", "", QRect(row.ButtonLeft, row.ButtonTop, 33, 30));
        label4_[i]->setObjectName(Indexed("Label4", i));
        label4_[i]->setText(QString::number(i + 1));
        label4_[i]->setAccessibleName(QString("Bet on runner %1").arg(i + 1));
        label4_[i]->setFont(SizedFont(base, 18));
        FitFont(label4_[i], 18, label4_[i]->text(), 33 - 6);
        connect(label4_[i], &QPushButton::clicked, this, [this, i] {
            presenter_.PressBetButton(i);
            Render();
        });

        label5_[i] = new QLabel(this);
        label5_[i]->setObjectName(Indexed("Label5", i));
        SetDecorative(label5_[i]);
        label5_[i]->setGeometry(row.FigureLeft, row.ButtonTop, 92, 30);
        label5_[i]->setFont(SizedFont(base, 18));
        label5_[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

    for (int k = 0; k < 2; ++k) {
        image2_[k] = new ClickableLabel(this);
        image2_[k]->setObjectName(Indexed("Image2", k));
        SetPressable(image2_[k], QAccessible::Button, k == 0 ? "Previous pool" : "Next pool");
        image2_[k]->setAccessibleDescription(k == 0 ? "Page Up" : "Page Down");
        image2_[k]->setPixmap(ArrowPicture(k == 1, devicePixelRatioF()));
        image2_[k]->setGeometry(k == 0 ? 312 : 556, 8, 24, 24);
        connect(image2_[k], &ClickableLabel::clicked, this, [this, k] {
            presenter_.PressArrow(k);
            Render();
            AnnouncePool();
        });
        // The keys page the pools as the arrows do, while no amount is asked.
        auto* key = new QShortcut(k == 0 ? Qt::Key_PageUp : Qt::Key_PageDown, this);
        connect(key, &QShortcut::activated, this, [this, k] {
            if (presenter_.View().AmountBoxVisible) return;
            presenter_.PressArrow(k);
            Render();
            AnnouncePool();
        });
    }
    label3_ = new QLabel(this);
    label3_->setObjectName("Label3");
    label3_->setGeometry(340, 2, 212, 22);
    label3_->setAlignment(Qt::AlignCenter);
    label3_->setFont(SizedFont(base, 12));
    SetColour(label3_, kYellow);
    label7_ = new QLabel(this);
    label7_->setObjectName("Label7");
    label7_->setGeometry(340, 24, 212, 18);
    label7_->setAlignment(Qt::AlignCenter);
    label7_->setFont(SizedFont(base, 9.75));

    command5_ = Button(this, "Command5", "", QRect(312, 252, 268, 28));
    connect(command5_, &QPushButton::clicked, this, [this] {
        presenter_.PassToNextPlayer();
        Render();
    });
    label6_ = new QLabel("How Much?", this);
    label6_->setObjectName("Label6");
    label6_->setGeometry(312, 252, 90, 28);
    label6_->setFont(SizedFont(base, 12));
    SetColour(label6_, kYellow);
    text1_ = new QLineEdit(this);
    text1_->setObjectName("Text1");
    text1_->setFont(SizedFont(base, 12));
    // The prompt gets the room its 12-point text needs, and the amount box
    // starts clear of it (where it always stands when the font allows).
    const int promptWidth = QFontMetrics(label6_->font()).horizontalAdvance(label6_->text()) + 2;
    label6_->resize(std::max(90, promptWidth), 28);
    const int boxLeft = std::max(404, label6_->geometry().right() + 1 + 6);
    text1_->setGeometry(boxLeft, 252, std::min(120, 580 - boxLeft), 28);
    label6_->setBuddy(text1_);  // a screen reader names the box by its prompt
    connect(text1_, &QLineEdit::returnPressed, this, [this] {
        const int entry = presenter_.BetEntry();
        presenter_.EnterAmount(Utf8ToLatin1(text1_->text().toUtf8().toStdString()));
        Render();
        // The keyboard comes back to the runner it bet on.
        if (!text1_->isVisible() && label4_[entry]->isVisible()) label4_[entry]->setFocus(Qt::OtherFocusReason);
        Announce(this, Latin1(presenter_.View().BetNews));
    });

    label10_ = new QLabel("Past Performances:", this);
    label10_->setObjectName("Label10");
    label10_->setGeometry(8, 286, 200, 18);
    SetColour(label10_, kYellow);
    label9_ = new ClickableLabel(this);
    label9_->setObjectName("Label9");
    SetPressable(label9_, QAccessible::StaticText);
    label9_->setGeometry(8, 306, 210, 18);
    label9_->setFont(SizedFont(base, 9.75));
    connect(label9_, &ClickableLabel::clicked, this, [this] {
        presenter_.ClickRunnerName();
        Render();
    });
    label11_[0] = new QLabel(this);
    label11_[0]->setObjectName("Label11(0)");
    label11_[0]->setGeometry(230, 306, 190, 18);
    label11_[1] = new QLabel(this);
    label11_[1]->setObjectName("Label11(1)");
    label11_[1]->setGeometry(430, 306, 150, 18);
    label12_ = new QLabel(this);
    label12_->setObjectName("Label12");
    label12_->setGeometry(8, 326, 400, 18);

    list1_ = new QListWidget(this);
    list1_->setObjectName("List1");
    list1_->setGeometry(8, 348, 584, 160);
    list1_->setFont(FixedPitchFont(8.0));
    list1_->setFocusPolicy(Qt::StrongFocus);
    list1_->setAccessibleName("Past performances");

    const int y = 518;
    command1_ = Button(this, "Command1", "&Start Race", QRect(8, y, 92, 30));
    command4_ = Button(this, "Command4", "&Cancel", QRect(106, y, 92, 30));
    command2_ = Button(this, "Command2", "&Bets", QRect(204, y, 92, 30));
    command3_ = Button(this, "Command3", "Top &Horses", QRect(302, y, 92, 30));
    command7_ = Button(this, "Command7", "&Race Sheet", QRect(400, y, 92, 30));
    command6_ = Button(this, "Command6", "Race &Type", QRect(498, y, 92, 30));
    connect(command1_, &QPushButton::clicked, this, [this] {
        if (presenter_.StartRace())
            done(QDialog::Accepted);
        else
            Render();
    });
    connect(command4_, &QPushButton::clicked, this, [this] {
        presenter_.Cancel();
        done(QDialog::Rejected);
    });
    connect(command2_, &QPushButton::clicked, this, [this] { OpenBets(); });
    connect(command6_, &QPushButton::clicked, this, [this] { ShowRaceType(); });
    connect(command3_, &QPushButton::clicked, this, [this] {
        ShowTopHorses(state_, ports_, this);
        Render();
    });
    // The selected runner's form book (Alt+F).
    auto* form = Button(this, "Command8", "&Form", QRect(500, 325, 92, 22));
    connect(form, &QPushButton::clicked, this, [this] { ShowRunnerForm(state_, ports_, presenter_.SelectedEntry(), this); });
    connect(command7_, &QPushButton::clicked, this, [this] {
        std::vector<std::string> odds;
        for (int i = 0; i < state_.FieldSize; ++i) odds.push_back(presenter_.View().Rows[i].Odds);
        ShowRaceSheet(state_, ports_, odds, this);
    });
}

void Entries::Render() {
    const EntriesView& view = presenter_.View();
    setWindowTitle(Latin1(view.Caption));
    for (int i = 0; i < 12; ++i) {
        const EntryRow& row = view.Rows[i];
        image1_[i]->setVisible(row.Visible);
        label1_[i]->setVisible(row.Visible);
        label2_[i]->setVisible(row.Visible);
        label4_[i]->setVisible(row.Visible);
        label5_[i]->setVisible(row.Visible);
        const QString caption = Latin1(row.Caption), odds = Latin1(row.Odds);
        const QString figure = Latin1(row.Figure);
        FitFont(label1_[i], 9.75, caption, label1_[i]->width());
        FitFont(label2_[i], 9.75, odds, label2_[i]->width());
        FitFont(label5_[i], 18, figure, label5_[i]->width());
        label1_[i]->setText(caption);
        label2_[i]->setText(odds);
        label5_[i]->setText(figure);
        // Read aloud, a figure says whose it is, and a runner's caption
        // and bet button say the whole row.
        const QString horse = Latin1(view.Rows[i].Name);
        SetAccessibleNameIfNew(label1_[i], QString("Runner %1, %2, odds %3, %4")
                                          .arg(i + 1)
                                          .arg(horse, odds.trimmed(), FigureWords(view, figure)));
        SetAccessibleNameIfNew(label2_[i], QString("Runner %1 odds %2").arg(i + 1).arg(odds.trimmed()));
        SetAccessibleNameIfNew(label4_[i], QString("Bet on %1, %2, %3").arg(i + 1).arg(horse, odds.trimmed()));
        SetAccessibleNameIfNew(label5_[i], FigureName(view, i, figure));
    }
    label3_->setText(Latin1(view.PoolTitle));
    label7_->setText(Latin1(view.PoolTotal));
    command5_->setText(Latin1(view.PlayerButton));
    command5_->setVisible(view.PlayerButtonVisible);
    command6_->setVisible(view.RaceTypeVisible);
    label6_->setVisible(view.AmountBoxVisible);
    text1_->setVisible(view.AmountBoxVisible);
    if (!view.AmountBoxVisible) text1_->clear();

    label9_->setText(Latin1(view.HorseName));
    label11_[0]->setText(Latin1(view.Winnings));
    label11_[1]->setText(Latin1(view.Starts));
    label12_->setText(Latin1(view.Finishes));
    // The list is filled only when another runner's lines are shown, so a
    // bet or a pool arrow leaves it scrolled where the player had it.
    QStringList lines;
    for (const auto& line : view.PastPerformances) lines << Latin1(line);
    if (lines != shownLines_) {
        list1_->clear();
        list1_->addItems(lines);
        MarkSpacerLines(list1_);
        shownLines_ = lines;
    }

    // While the amount is being asked, focus always comes back to the box.
    if (view.AmountBoxVisible) text1_->setFocus();
}

QString Entries::PoolNews() const {
    const EntriesView& view = presenter_.View();
    if (view.Pool == PoolKind::Quinella) return QString("Quinella pool: %1 and each runner").arg(view.PairFirst);
    if (view.Pool == PoolKind::Exacta) return QString("Exacta pool: %1 and each runner").arg(view.PairFirst);
    return Latin1(view.PoolTitle) + ", " + Latin1(view.PoolTotal);
}

void Entries::AnnouncePool() { Announce(this, PoolNews()); }

bool Entries::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < 12; ++i) {
        if (watched != label1_[i]) continue;
        if (event->type() == QEvent::FocusIn && presenter_.SelectedEntry() != i &&
            !presenter_.View().AmountBoxVisible) {
            BusyPointer busy;
            presenter_.SelectRunner(i);
            Render();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            const int step = key == Qt::Key_Up || key == Qt::Key_Left    ? -1
                             : key == Qt::Key_Down || key == Qt::Key_Right ? 1
                                                                           : 0;
            if (step != 0) {
                const int field = std::max(1, static_cast<int>(state_.FieldSize));
                const int next = ((i + step) % field + field) % field;
                if (label1_[next]->isVisible()) label1_[next]->setFocus(Qt::OtherFocusReason);
                return true;
            }
        }
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void Entries::OpenBets() {
    if (!presenter_.PressBets()) return;
    Bets window(state_, ports_, this);
    window.exec();
    Render();
}

void Entries::ShowRaceType() {
    QtSettingsScreens screens(state_, this);
    ViewRaceSettings(state_, screens);
    Render();
}

void Entries::closeEvent(QCloseEvent* event) { event->ignore(); }

}  // namespace verdano
