/*
 * Builds the About box from top to bottom as pictures, title, platform line, licence and an OK
 * button, and closes it on nearly any key. The constructor installs the dialog as an event filter
 * on OK, which is how key presses reach eventFilter while that button has the focus.
 */
#include "ui/core/about.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

#include "ui/core/accessibility.h"
#include "ui/core/dialog_util.h"

namespace verdano {

QString About::PlatformText() {
    // Three kernel names get their familiar spelling; another one only gains a capital, so
    // "freebsd" reads "Freebsd". The isEmpty test keeps os[0] from being touched on an empty
    // string.
    QString os = QSysInfo::kernelType();
    if (os == "linux") os = "Linux";
    else if (os == "darwin") os = "macOS";
    else if (os == "winnt") os = "Windows";
    else if (!os.isEmpty()) os[0] = os[0].toUpper();
    // WordSize is that of the build, so a 32-bit program reports 32 even on a 64-bit system.
    return QString("%1-bit %2 Version").arg(QSysInfo::WordSize).arg(os);
}

About::About(QWidget* parent) : QDialog(parent, NoCloseBoxFlags()) {
    setObjectName("About");
    setWindowTitle("About Verdano");
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);

    auto* layout = new QVBoxLayout(this);
    auto* pictures = new QHBoxLayout;
    for (int k = 1; k <= 3; ++k) {
        auto* picture = new QLabel(this);
        // Object names count from 0 while the picture files count from 1.
        picture->setObjectName(QString("Image1(%1)").arg(k - 1));
        SetDecorative(picture);
        QPixmap p(QString(":/art/about_%1.png").arg(k));
        // A picture that fails to load leaves an empty label in the row; the others are shown at
        // twice their size.
        if (!p.isNull()) picture->setPixmap(CrispPicture(p, p.size() * 2, this));
        pictures->addWidget(picture);
    }
    pictures->addStretch();
    layout->addLayout(pictures);

    auto* title = new QLabel("Verdano v3.3", this);
    title->setObjectName("Label1");
    QFont big = title->font();
    big.setPointSize(16);
    big.setBold(true);
    title->setFont(big);
    layout->addWidget(title);
    // Makes a new line at each call, since one widget can't fill two places in the layout.
    auto rule = [this] {
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Plain);
        SetDecorative(line);  // a rule says nothing to a screen reader
        return line;
    };
    layout->addWidget(rule());
    auto* platform = new QLabel(PlatformText(), this);
    platform->setObjectName("Label2");
    layout->addWidget(platform);
    layout->addWidget(rule());
    // The licence the LICENSE file and the software centre's metainfo give.
    auto* licence =
        new QLabel("Copyright \u00A9 2026 The Verdano developers\nFree software under the MIT License", this);
    licence->setObjectName("Label3");
    layout->addWidget(licence);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("BTN_OK");
    ok->setDefault(true);
    ok->setFocus();
    ok->installEventFilter(this);
    FinishWithButtonRow(this, layout, ok);
}

// Any key pressed while OK has the focus closes the window, as OK does; a
// modifier held alone is not a key of its own.
bool About::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_Meta:
            case Qt::Key_AltGr: case Qt::Key_CapsLock: case Qt::Key_NumLock: case Qt::Key_ScrollLock:
                break;
            default:
                // Escape also comes through here, so with OK focused it accepts the dialog rather
                // than rejecting it. Returning true stops the button from handling the same key
                // again.
                accept();
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace verdano
