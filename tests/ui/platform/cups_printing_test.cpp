// Printing through a real print queue: the CUPS server of the test's own
// that tests/support/private_cups.sh starts, whose cups-pdf queues write
// each job back as a PDF, read here with poppler's tools. The print dialog
// is the real one, answered as a player would.
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "platform/text_format.h"
#include "support/pdf_text.h"
#include "ui/platform/qt_ports.h"

using namespace verdano;

namespace {

// Runs one of CUPS's or poppler's tools; its output, or "" with the reason.
QString Run(const QString& tool, const QStringList& arguments, QString* error = nullptr) {
    const QString path = QStandardPaths::findExecutable(tool).isEmpty()
                             ? QStandardPaths::findExecutable(tool, {"/usr/sbin", "/usr/bin", "/sbin"})
                             : QStandardPaths::findExecutable(tool);
    QProcess process;
    process.start(path.isEmpty() ? tool : path, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        if (error)
            *error = tool + " " + arguments.join(' ') + " failed: " +
                     QString::fromLocal8Bit(process.readAllStandardError());
        return {};
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// A report of three pages of its own: the first as long as the longest any
// report makes (the results report's 83 lines), the second shorter, the
// last a single line; the half sign on every page, as the margins print it.
QList<QStringList> LongReport() {
    QList<QStringList> pages;
    for (int length : {83, 40, 1}) {
        QStringList page;
        const int number = static_cast<int>(pages.size()) + 1;
        for (int k = 1; k <= length; ++k)
            page << QString::fromLatin1("Page %1 line %2 by \xBD length").arg(number).arg(k, 2, 10, QChar('0'));
        pages << page;
    }
    pages[0][0] += " " + QString(56, 'W');  // the widest line a report prints: 80 columns
    return pages;
}

void Print(QtPrinter& printer, const QList<QStringList>& pages) {
    for (const QStringList& page : pages) {
        for (const QString& line : page) printer.PrintLine(line.toLatin1().toStdString());
        printer.NewPage();
    }
}

// Answers the print dialog as a player would while it lives: `answer` sets
// the dialog's widgets, then the dialog is accepted (or cancelled). What
// the dialog showed when it opened is kept, and any other box is recorded
// and closed.
class DialogAnswerer {
public:
    explicit DialogAnswerer(bool accept, std::function<void(QPrintDialog&)> answer = {}) {
        QObject::connect(&poll_, &QTimer::timeout, [this, accept, answer] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            if (auto* dialog = qobject_cast<QPrintDialog*>(modal)) {
                if (shown) {  // still up after its answer: a box refused it
                    if (!answered_) return;
                    otherBox += " (the dialog stayed up)";
                    dialog->reject();
                    return;
                }
                shown = true;
                printerName = dialog->printer()->printerName();
                paper = dialog->printer()->pageLayout().pageSize().id();
                title = dialog->windowTitle();
                if (answer) answer(*dialog);
                // Later, so that a box the dialog opens is answered here too.
                QTimer::singleShot(0, dialog, [this, dialog, accept] {
                    answered_ = true;
                    if (accept) dialog->accept();
                    else dialog->reject();
                });
                return;
            }
            otherBox = modal->windowTitle();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) otherBox += ": " + box->text();
            modal->close();
        });
        poll_.start(20);
    }

    bool shown = false;
    QString printerName;
    QPageSize::PageSizeId paper = QPageSize::Custom;
    QString title;
    QString otherBox;

private:
    bool answered_ = false;
    QTimer poll_;
};

// The jobs the server knows of, finished or not.
QStringList Jobs() { return Run("lpstat", {"-W", "all", "-o"}).split('\n', Qt::SkipEmptyParts); }

// Waits until the server has no job left to do, then gives the PDFs that
// cups-pdf wrote.
QStringList WrittenPdfs() {
    QElapsedTimer clock;
    clock.start();
    while (!Run("lpstat", {"-o"}).trimmed().isEmpty() && clock.elapsed() < 60000) QTest::qWait(50);
    QDir out(qEnvironmentVariable("VERDANO_CUPS_PDF_OUT"));
    QStringList files;
    for (const QString& name : out.entryList({"*.pdf"}, QDir::Files, QDir::Time)) files << out.filePath(name);
    return files;
}

// The paper size and page count pdfinfo reads.
struct PdfInfo {
    QSizeF points;
    int pages = 0;
};

PdfInfo ReadPdfInfo(const QString& file) {
    PdfInfo info;
    const QString text = Run("pdfinfo", {file});
    const auto size = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)").match(text);
    if (size.hasMatch()) info.points = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    const auto pages = QRegularExpression(R"(Pages:\s+(\d+))").match(text);
    if (pages.hasMatch()) info.pages = pages.captured(1).toInt();
    return info;
}

// Each page as a reader sees it: its lines with their blanks made one.
QStringList Simplified(const QStringList& page) {
    QStringList out;
    for (const QString& line : page) out << line.simplified();
    return out;
}

}  // namespace

class CupsPrintingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY2(!qEnvironmentVariableIsEmpty("CUPS_SERVER") && !qEnvironmentVariableIsEmpty("VERDANO_CUPS_PDF_OUT"),
                 "run through tests/support/private_cups.sh, which starts the CUPS server of the test");
    }

    void cleanup() {
        for (const QString& file : WrittenPdfs()) QFile::remove(file);
        Run("lpadmin", {"-d", "VerdanoLetter"});
        Run("cupsaccept", {"VerdanoLetter"});
    }

    // The dialog opens on the default printer and its own paper, and the
    // job comes out on the paper of the printer it went to, the default or
    // one chosen in the dialog, with the report's pages and no other:
    // every page's lines are the report's own page, the longest included.
    void theReportComesOutOnThePrintersOwnPaper_data() {
        QTest::addColumn<QString>("defaultQueue");
        QTest::addColumn<int>("startPaper");
        QTest::addColumn<QString>("chosenQueue");  // in the dialog; "" keeps the default
        QTest::addColumn<QSizeF>("points");
        QTest::newRow("Letter, the default") << "VerdanoLetter" << int(QPageSize::Letter) << "" << QSizeF(612, 792);
        QTest::newRow("A4, the default") << "VerdanoA4" << int(QPageSize::A4) << "" << QSizeF(595, 842);
        QTest::newRow("A4, chosen in the dialog")
            << "VerdanoLetter" << int(QPageSize::Letter) << "VerdanoA4" << QSizeF(595, 842);
    }
    void theReportComesOutOnThePrintersOwnPaper() {
        QFETCH(QString, defaultQueue);
        QFETCH(int, startPaper);
        QFETCH(QString, chosenQueue);
        QFETCH(QSizeF, points);
        QString error;
        Run("lpadmin", {"-d", defaultQueue}, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QtPrinter printer;
        bool found = chosenQueue.isEmpty();
        DialogAnswerer seen(true, [&found, chosenQueue](QPrintDialog& dialog) {
            if (chosenQueue.isEmpty()) return;
            auto* printers = dialog.findChild<QComboBox*>("printers");
            found = printers && printers->findText(chosenQueue) >= 0;
            if (found) printers->setCurrentIndex(printers->findText(chosenQueue));
        });
        const QList<QStringList> report = LongReport();
        Print(printer, report);
        QVERIFY(printer.EndDocument());
        QVERIFY2(found, "the dialog's printers");
        const QStringList pdfs = WrittenPdfs();
        QCOMPARE(pdfs.size(), 1);
        const PdfInfo info = ReadPdfInfo(pdfs[0]);
        QCOMPARE(info.points, points);
        QCOMPARE(info.pages, 3);
        const testing::PdfText pdf = testing::ReadPdfText(pdfs[0]);
        QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
        QCOMPARE(pdf.pages.size(), 3);
        for (int k = 0; k < 3; ++k) QCOMPARE(testing::TextLines(pdf.pages[k]), Simplified(report[k]));

        QVERIFY(seen.shown);
        QCOMPARE(seen.title, QString("Print Report"));
        QCOMPARE(seen.printerName, defaultQueue);
        QCOMPARE(int(seen.paper), startPaper);
        QCOMPARE(seen.otherBox, QString());
        QCOMPARE(printer.lastOutput, chosenQueue.isEmpty() ? defaultQueue : chosenQueue);
        QCOMPARE(printer.lastPages, 3);
        qInfo("%s: the report's 83-line page prints at %.2f pt", qPrintable(printer.lastOutput),
              printer.lastPointSize);
    }

    // The pages chosen in the dialog are the pages printed, each still the
    // report's own page.
    void thePagesChosenInTheDialogArePrinted() {
        QtPrinter printer;
        bool found = false;
        DialogAnswerer seen(true, [&found](QPrintDialog& dialog) {
            auto* range = dialog.findChild<QRadioButton*>("printRange");
            auto* from = dialog.findChild<QSpinBox*>("from");
            auto* to = dialog.findChild<QSpinBox*>("to");
            found = range && from && to;
            if (!found) return;
            range->click();
            to->setValue(3);
            from->setValue(2);
        });
        const QList<QStringList> report = LongReport();
        Print(printer, report);
        const bool printed = printer.EndDocument();
        QCOMPARE(seen.otherBox, QString());
        QVERIFY(printed);
        QVERIFY(seen.shown);
        QVERIFY2(found, "the dialog's page range");
        QCOMPARE(printer.lastPages, 2);
        const QStringList pdfs = WrittenPdfs();
        QCOMPARE(pdfs.size(), 1);
        const testing::PdfText pdf = testing::ReadPdfText(pdfs[0]);
        QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
        QCOMPARE(pdf.pages.size(), 2);
        QCOMPARE(testing::TextLines(pdf.pages[0]), Simplified(report[1]));
        QCOMPARE(testing::TextLines(pdf.pages[1]), Simplified(report[2]));
    }

    // Cancel in the dialog sends no job and opens no box: the player chose
    // not to print.
    void aCancelledDialogPrintsNothing() {
        const QStringList before = Jobs();
        QtPrinter printer;
        DialogAnswerer seen(false);
        Print(printer, LongReport());
        QVERIFY(!printer.EndDocument());
        QTest::qWait(100);
        QVERIFY(seen.shown);
        QCOMPARE(seen.otherBox, QString());
        QCOMPARE(printer.lastOutput, QString());
        QCOMPARE(Jobs(), before);
        QCOMPARE(WrittenPdfs(), QStringList());
    }

    // A PDF file chosen in the dialog gets the report, on the printer's
    // paper, and the printer gets nothing.
    void aPdfFileChosenInTheDialogGetsTheReport() {
        QTemporaryDir dir;
        const QString file = dir.filePath("chosen.pdf");
        const QStringList before = Jobs();
        QtPrinter printer;
        bool found = false;
        DialogAnswerer seen(true, [&found, file](QPrintDialog& dialog) {
            auto* printers = dialog.findChild<QComboBox*>("printers");
            auto* name = dialog.findChild<QLineEdit*>("filename");
            found = printers && name && printers->count() > 0;
            if (!found) return;
            printers->setCurrentIndex(printers->count() - 1);  // "Print to File (PDF)"
            name->setText(file);
        });
        const QList<QStringList> report = LongReport();
        Print(printer, report);
        const bool printed = printer.EndDocument();
        QCOMPARE(seen.otherBox, QString());
        QVERIFY(printed);
        QVERIFY2(found, "the dialog's printer and file");
        QCOMPARE(printer.lastOutput, file);
        QCOMPARE(Jobs(), before);
        const PdfInfo info = ReadPdfInfo(file);
        QCOMPARE(info.points, QSizeF(612, 792));
        const testing::PdfText pdf = testing::ReadPdfText(file);
        QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
        QCOMPARE(pdf.pages.size(), 3);
        for (int k = 0; k < 3; ++k) QCOMPARE(testing::TextLines(pdf.pages[k]), Simplified(report[k]));
    }

    // A job the server refuses is the player's box, never a report that
    // silently went nowhere.
    void aRefusedJobIsReported() {
        QString error;
        Run("cupsreject", {"VerdanoLetter"}, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QtPrinter printer;
        DialogAnswerer seen(true);
        Print(printer, LongReport());
        QVERIFY(!printer.EndDocument());
        QVERIFY(seen.shown);
        QVERIFY2(seen.otherBox.startsWith("Cannot Print Report: The report could not be printed on VerdanoLetter: "),
                 qPrintable(seen.otherBox));
        QCOMPARE(printer.lastOutput, QString());
        QCOMPARE(WrittenPdfs(), QStringList());
    }
};

QTEST_MAIN(CupsPrintingTest)
#include "cups_printing_test.moc"
