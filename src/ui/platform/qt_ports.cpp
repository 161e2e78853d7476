#include "ui/platform/qt_ports.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QMessageBox>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSoundEffect>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QScopeGuard>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include <cups/cups.h>

#include "ui/core/dialog_util.h"

namespace verdano {

namespace {
QMessageBox::StandardButton ToQt(Answer a) {
    switch (a) {
        case Answer::Yes: return QMessageBox::Yes;
        case Answer::No: return QMessageBox::No;
        case Answer::Cancel: return QMessageBox::Cancel;
        case Answer::Ok: break;
    }
    return QMessageBox::Ok;
}

// A screen reader reads a box's icon by what it means.
void NameIcon(QMessageBox& box) {
    QString name;
    switch (box.icon()) {
        case QMessageBox::Information: name = "Information"; break;
        case QMessageBox::Warning: name = "Warning"; break;
        case QMessageBox::Critical: name = "Error"; break;
        case QMessageBox::Question: name = "Question"; break;
        case QMessageBox::NoIcon: return;
    }
    for (QLabel* label : box.findChildren<QLabel*>())
        if (label->text().isEmpty() && !label->pixmap().isNull()) label->setAccessibleName(name);
}

// The adapters' own warnings.
void Warn(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, QApplication::activeWindow());
    NameIcon(box);
    box.exec();
}
}  // namespace

Answer QtDialogs::Message(const std::string& text, const std::string& title, Icon icon,
                          Buttons buttons, Answer defaultButton) {
    return Show(text, title, icon, buttons, defaultButton, false);
}

Answer QtDialogs::MessageInColumns(const std::string& text, const std::string& title, Icon icon) {
    return Show(text, title, icon, Buttons::Ok, Answer::Ok, true);
}

Answer QtDialogs::Show(const std::string& text, const std::string& title, Icon icon, Buttons buttons,
                       Answer defaultButton, bool columns) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(Latin1(title));
    // Plain text: a horse named "<b>..." must show as typed, not as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(Latin1(text).replace("\r\n", "\n"));
    // Columns line their figures up by the digit, as only a fixed pitch can show.
    if (columns)
        for (QLabel* label : box.findChildren<QLabel*>())
            if (label->text() == box.text()) label->setFont(FixedPitchFont());
    switch (icon) {
        case Icon::Information: box.setIcon(QMessageBox::Information); break;
        case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case Icon::Question: box.setIcon(QMessageBox::Question); break;
        case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    }
    NameIcon(box);
    switch (buttons) {
        case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case Buttons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
    }
    box.setDefaultButton(ToQt(defaultButton));
    box.setEscapeButton(buttons == Buttons::Ok      ? QMessageBox::Ok
                        : buttons == Buttons::YesNo ? QMessageBox::No
                                                    : QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        case QMessageBox::Cancel: return Answer::Cancel;
        default: return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
}

QtSoundPlayer::QtSoundPlayer() = default;

QtSoundPlayer::~QtSoundPlayer() {
    for (QSoundEffect* e : effects_) delete e;
}

void QtSoundPlayer::Play(int number, const std::filesystem::path& path) {
    if (number < 1 || number > 5) return;
    if (!QFileInfo::exists(QString::fromStdString(path.string()))) return;  // no file, no sound
    for (QSoundEffect* e : effects_)
        if (e) e->stop();  // a new sound replaces one still playing
    QSoundEffect*& effect = effects_[static_cast<std::size_t>(number)];
    QUrl url = QUrl::fromLocalFile(QString::fromStdString(path.string()));
    if (!effect) effect = new QSoundEffect;
    if (effect->source() != url) effect->setSource(url);
    effect->play();
}

void QtPrinter::PrintLine(const std::string& latin1Line) { lines_ << Latin1(latin1Line); }

void QtPrinter::NewPage() { lines_ << QString("\f"); }

namespace {

// A page is the line printer's at least: 66 lines of 80 columns, which the
// reports' usual pages (Top Horses' 58 lines, the race sheet's 61) fit. A
// document with a longer or wider page (the results report holds up to 83
// lines) gets smaller text, so that its every page still fits the paper.
constexpr int kLeastLinesPerPage = 66;
constexpr int kLeastColumns = 80;
// Half an inch all round, or what the printer needs where it needs more.
constexpr qreal kMarginMillimetres = 12.7;

// The report's pages, as its page breaks make them.
QList<QStringList> Pages(const QStringList& lines) {
    QList<QStringList> pages(1);
    for (const QString& line : lines) {
        if (line == "\f") pages.append(QStringList());
        else pages.back().append(line);
    }
    return pages;
}

// The lines and columns every page of the document is laid out in: its
// longest page and widest line, and never less than a line printer's page.
struct PageGrid {
    int Lines = kLeastLinesPerPage;
    int Columns = kLeastColumns;
};

PageGrid GridFor(const QList<QStringList>& pages) {
    PageGrid grid;
    for (const QStringList& page : pages) {
        grid.Lines = std::max(grid.Lines, static_cast<int>(page.size()));
        for (const QString& line : page) grid.Columns = std::max(grid.Columns, static_cast<int>(line.size()));
    }
    return grid;
}

}  // namespace

// Where the job goes, asked after the report's Yes: the system's print
// dialog on the default printer, started on that printer's own paper (a
// printer set to Letter prints on Letter), or with no printer a PDF file.
// False when the player cancelled: nothing is printed and nothing said.
bool QtPrinter::ChooseOutput(QPrinter& printer, int pageCount) {
    printer.setDocName("Verdano Report");
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    QString pdf = pdfFileForTests;
    // The caller may hold the busy pointer; the player needs the arrow here.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    if (pdf.isEmpty() && info.isNull()) {
        const QString suggested = SuggestedPdfFile();
        pdf = askForPdfFile ? askForPdfFile(suggested)
                            : QFileDialog::getSaveFileName(QApplication::activeWindow(),
                                                           "No printer found: save the report as a PDF file",
                                                           suggested, "PDF files (*.pdf)");
        if (pdf.isEmpty()) return false;
    }
    const QMarginsF margins(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres);
    if (!pdf.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        if (paperForTests) printer.setPageSize(QPageSize(*paperForTests));
        printer.setPageMargins(margins, QPageLayout::Millimeter);
        return true;
    }
    // A new QPrinter keeps A4 on any printer that has it; the printer's own
    // default is the paper in its tray.
    printer.setPrinterName(info.printerName());
    const QPageSize paper = info.defaultPageSize();
    if (paper.isValid()) printer.setPageSize(paper);
    printer.setDuplex(info.defaultDuplexMode());
    printer.setPageMargins(margins, QPageLayout::Millimeter);
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setWindowTitle("Print Report");
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
    dialog.setMinMax(1, pageCount);
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrinter::EndDocument() {
    QStringList lines;
    lines.swap(lines_);
    lastOutput.clear();
    lastPages = 0;
    lastPointSize = 0;
    // A page ended just before the document ends adds no blank page.
    if (!lines.isEmpty() && lines.back() == "\f") lines.removeLast();
    const QList<QStringList> pages = Pages(lines);
    QPrinter printer(QPrinter::HighResolution);
    if (!ChooseOutput(printer, static_cast<int>(pages.size()))) return false;
    // The pages the player chose in the dialog, or all of them.
    const QPageRanges chosen = printer.printRange() == QPrinter::PageRange ? printer.pageRanges() : QPageRanges();
    auto printed = [&](qsizetype k) { return chosen.isEmpty() || chosen.contains(static_cast<int>(k) + 1); };
    const PageGrid grid = GridFor(pages);
    QPainter painter;
    if (!painter.begin(&printer)) {
        Warn("Cannot Print Report", "The report could not be printed: the printer could not be opened.");
        return false;
    }
    // The text is sized from the page: the longest page's lines fill its
    // height at most, the widest line its width, whatever the paper. The
    // size is the document's, whichever of its pages are printed.
    const QRectF area = painter.viewport();
    const qreal pitch = area.height() / grid.Lines;
    const qreal column = area.width() / grid.Columns;
    QFont font = FixedPitchFont();
    font.setPixelSize(1000);
    const QFontMetricsF reference(font, &printer);
    int pixels = static_cast<int>(std::min(pitch * 1000 / reference.lineSpacing(),
                                           column * 1000 / reference.horizontalAdvance(QChar(' '))));
    for (;; --pixels) {
        font.setPixelSize(std::max(pixels, 1));
        const QFontMetricsF metrics(font, &printer);
        if (pixels <= 1 || (metrics.lineSpacing() <= pitch &&
                            metrics.horizontalAdvance(QChar(' ')) * grid.Columns <= area.width()))
            break;
    }
    painter.setFont(font);
    lastPointSize = font.pixelSize() * 72.0 / printer.resolution();
    const qreal ascent = QFontMetricsF(font, &printer).ascent();
    bool ok = true;
    int count = 0;
    for (qsizetype k = 0; k < pages.size() && ok; ++k) {
        if (!printed(k)) continue;
        if (count > 0 && !printer.newPage()) {
            ok = false;
            break;
        }
        ++count;
        int row = 0;
        for (const QString& line : pages[k]) {
            painter.drawText(QPointF(area.left(), area.top() + row * pitch + ascent), line);
            ++row;
        }
    }
    if (!painter.end() || !ok) {
        Warn("Cannot Print Report", "The report could not be printed.");
        return false;
    }
    // Qt sends the job to CUPS when the painter ends, and drops a refusal
    // (a printer that takes no jobs, a server gone) without a word; the
    // refusal is still CUPS's last answer on this thread.
    if (printer.outputFormat() == QPrinter::NativeFormat && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
        Warn("Cannot Print Report", "The report could not be printed on " + printer.printerName() + ": " +
                                        QString::fromUtf8(cupsLastErrorString()));
        return false;
    }
    lastOutput = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : printer.printerName();
    lastPages = count;
    return true;
}

QString QtPrinter::SuggestedPdfFile() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    return QDir(folder).filePath("verdano-report.pdf");
}

void QtHelpViewer::ShowTopic(const std::filesystem::path& helpFile, int context) {
    QString file = QString::fromStdString(helpFile.string());
    if (!QFileInfo::exists(file)) {
        Warn("Verdano Help", "Cannot find the help file " + file + ".");
        return;
    }
    QTextBrowser* browser = nullptr;
    if (!window_) {
        auto* dialog = new QDialog(QApplication::activeWindow());
        dialog->setObjectName("HelpWindow");
        dialog->setWindowTitle("Verdano Help");
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(dialog);
        browser = new QTextBrowser(dialog);
        browser->setObjectName("HelpText");
        browser->setAccessibleName("Help topic");
        browser->setOpenLinks(true);
        // The help's typed keys and names show in the game's own fixed pitch.
        browser->document()->setDefaultStyleSheet(
            QString("tt, code, pre, kbd { font-family: '%1'; }").arg(kFixedPitchFamily));
        layout->addWidget(browser);
        auto* close = new QPushButton("&Close", dialog);
        QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::close);
        layout->addWidget(close, 0, Qt::AlignRight);
        dialog->resize(560, 480);
        window_ = dialog;
    } else {
        browser = window_->findChild<QTextBrowser*>("HelpText");
    }
    QUrl url = QUrl::fromLocalFile(file);
    if (browser->source() != url) browser->setSource(url, QTextDocument::HtmlResource);
    browser->scrollToAnchor(QString::number(context));
    window_->show();
    window_->raise();
    window_->activateWindow();
}

QWidget* QtHelpViewer::Window() const { return window_; }

}  // namespace verdano
