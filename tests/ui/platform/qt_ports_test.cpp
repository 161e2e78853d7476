// The Qt side of the ports: a real PDF through Qt's printer, and the help
// window opening at a topic.
#include <QMessageBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include "platform/text_format.h"
#include "support/pdf_text.h"
#include "ui/core/about.h"
#include "ui/platform/qt_ports.h"

using namespace verdano;

// Pages of a PDF that Qt wrote.
static qsizetype PdfPages(const QString& file) {
    QFile pdf(file);
    if (!pdf.open(QIODevice::ReadOnly)) return -1;
    // The raw bytes are read as Latin-1, so the binary streams inside a PDF do no harm to the
    // search. The [^s] keeps out the page tree's own /Type /Pages node, which would otherwise
    // count as one page more. A file that does not open gives -1, which no expected count can
    // equal.
    return QString::fromLatin1(pdf.readAll()).count(QRegularExpression("/Type\\s*/Page[^s]"));
}

// Message boxes here are modal and block the call that opens them. A test that expects one
// therefore starts a single-shot timer first; the timer fires inside the box's own event loop,
// notes what the box shows and closes it, and only then does the tested call return.
class QtPortsTest : public QObject {
    Q_OBJECT
private slots:
    void messageBoxesAsTheGameAsksForThem() {
        // The first three fields go into the call; the rest is what the Qt box must show and what
        // Escape and Enter must answer.
        struct Case {
            Icon icon; Buttons buttons; Answer defaultButton;
            QMessageBox::Icon qtIcon; QMessageBox::StandardButtons qtButtons;
            QMessageBox::StandardButton qtDefault, qtEscape; Answer onEscape, onEnter;
        };
        const auto yesNo = QMessageBox::Yes | QMessageBox::No;
        const Case cases[] = {
            {Icon::Exclamation, Buttons::Ok, Answer::Ok, QMessageBox::Warning, QMessageBox::Ok,
             QMessageBox::Ok, QMessageBox::Ok, Answer::Ok, Answer::Ok},
            {Icon::None, Buttons::Ok, Answer::Ok, QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok,
             QMessageBox::Ok, Answer::Ok, Answer::Ok},
            {Icon::Information, Buttons::Ok, Answer::Ok, QMessageBox::Information, QMessageBox::Ok,
             QMessageBox::Ok, QMessageBox::Ok, Answer::Ok, Answer::Ok},
            {Icon::Question, Buttons::YesNo, Answer::Yes, QMessageBox::Question, yesNo, QMessageBox::Yes,
             QMessageBox::No, Answer::No, Answer::Yes},
            {Icon::Question, Buttons::YesNo, Answer::No, QMessageBox::Question, yesNo, QMessageBox::No,
             QMessageBox::No, Answer::No, Answer::No},
            {Icon::Question, Buttons::YesNoCancel, Answer::Yes, QMessageBox::Question,
             yesNo | QMessageBox::Cancel, QMessageBox::Yes, QMessageBox::Cancel, Answer::Cancel, Answer::Yes},
        };
        QtDialogs dialogs;
        for (const Case& c : cases) {
            // Each row runs twice, since a box closes on its first key. The Yes/No row with Yes as
            // default shows the difference: Escape answers No, Enter answers Yes.
            for (bool escape : {true, false}) {
                // Stays false when no message box is up as the timer fires, so a missing box fails
                // the row.
                bool checked = false;
                QTimer::singleShot(30, [&] {
                    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    if (!box) return;
                    // The text shows three conversions at once: CR LF becomes a single line feed,
                    // the byte BD becomes the half sign, and the angle brackets stay as typed
                    // because the format is plain text.
                    checked = box->windowTitle() == "Verdano" && box->icon() == c.qtIcon &&
                              box->standardButtons() == c.qtButtons &&
                              static_cast<QAbstractButton*>(box->defaultButton()) == box->button(c.qtDefault) &&
                              box->escapeButton() == box->button(c.qtEscape) &&
                              box->text() == QString::fromLatin1("<Insert Name>\nhas <b>won</b> \xBD") &&
                              box->textFormat() == Qt::PlainText;
                    // The key is sent even when the checks above failed; otherwise the box would
                    // stay open and Message would never return.
                    QTest::keyClick(box, escape ? Qt::Key_Escape : Qt::Key_Return);
                });
                Answer a = dialogs.Message("<Insert Name>\r\nhas <b>won</b> \xBD", "Verdano", c.icon, c.buttons,
                                           c.defaultButton);
                QVERIFY2(checked, qPrintable(QString("case %1").arg(&c - cases)));
                QCOMPARE(a, escape ? c.onEscape : c.onEnter);
            }
        }
    }

    void aNewPageJustBeforeTheEndAddsNoBlankPage() {
        QTemporaryDir dir;
        QtPrinter printer;
        printer.pdfFileForTests = dir.filePath("short.pdf");
        for (const char* line : {"RACE 00001", "", "1  Nom de Plume"}) printer.PrintLine(line);
        printer.NewPage();  // every report ends its page, then the document
        QVERIFY(printer.EndDocument());
        // A break with no line after it must not start a page: two pages here would mean a blank
        // sheet behind every report.
        QCOMPARE(PdfPages(dir.filePath("short.pdf")), 1);
    }

    // The report's page breaks are the only ones, on either paper: a page
    // longer than the paper's usual lines gets smaller text, never a page
    // of its own, and every line still reads back whole, the half sign too.
    void thePrinterAddsNoPageOfItsOwn() {
        for (auto paper : {QPageSize::A4, QPageSize::Letter}) {
            const QString name = QPageSize(paper).name();
            QTemporaryDir dir;
            QtPrinter printer;
            printer.paperForTests = paper;
            printer.pdfFileForTests = dir.filePath("usual.pdf");
            // A line printer's page: 66 lines of 80 columns.
            for (int k = 0; k < 66; ++k) printer.PrintLine(std::string(70, 'W') + " Line " + ZeroPad(k, 3));
            printer.NewPage();
            QVERIFY(printer.EndDocument());
            QCOMPARE(printer.lastPages, 1);
            // The size for 66 lines is the yardstick for the long page below.
            const double usual = printer.lastPointSize;
            qInfo("%s: a page of up to 66 lines prints at %.2f pt", qPrintable(name), usual);
            QVERIFY2(usual >= 9.0 && usual <= 10.5, qPrintable(name + QString(": %1 pt").arg(usual)));
            testing::PdfText pdf = testing::ReadPdfText(printer.pdfFileForTests);
            QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
            QCOMPARE(pdf.pages.size(), 1);
            // Each line is 70 + 6 + 3 = 79 characters. The anchors at both ends make a wrapped or
            // cut line drop out of the count.
            QCOMPARE(testing::CountLines(pdf.pages[0], "^W{70} Line \\d{3}$"), 66);

            // The same printer goes on to a second document, so lines or page counts left over
            // from the first would show up in the checks below.
            printer.pdfFileForTests = dir.filePath("long.pdf");
            for (int k = 0; k < 150; ++k) printer.PrintLine("Line " + std::to_string(k) + " \xBD");
            printer.NewPage();
            printer.PrintLine("Last page");
            printer.NewPage();
            QVERIFY(printer.EndDocument());
            QCOMPARE(printer.lastOutput, dir.filePath("long.pdf"));
            QCOMPARE(printer.lastPages, 2);
            // Text for 150 lines must shrink by 66/150, or 0.44: a usual 10 pt gives 4.4 pt, and
            // 0.1 is allowed on top. The size reported is still the small one although the last
            // page holds a single line.
            QVERIFY2(printer.lastPointSize < usual * 66 / 150 + 0.1, qPrintable(QString::number(printer.lastPointSize)));
            QCOMPARE(PdfPages(printer.pdfFileForTests), 2);
            pdf = testing::ReadPdfText(printer.pdfFileForTests);
            QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
            QCOMPARE(pdf.pages.size(), 2);
            QStringList expected;
            for (int k = 0; k < 150; ++k) expected << QString::fromLatin1("Line %1 \xBD").arg(k);
            QCOMPARE(testing::TextLines(pdf.pages[0]), expected);
            QCOMPARE(testing::TextLines(pdf.pages[1]), QStringList{"Last page"});
        }
    }

    // With no printer the chooser starts in the player's documents folder
    // (or home), never where the program happens to run; Cancel there prints
    // nothing and opens no box, and a chosen file gets the report.
    void thePdfChooserStartsAtTheDocumentsAndCancelIsSilent() {
        if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("this machine has a printer");
        QTemporaryDir dir;
        const QString cwd = QDir::currentPath();
        // Away from the usual working directory, a suggestion built from the current path would
        // differ from the documents folder and fail.
        QDir::setCurrent("/");
        QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
        // The empty name stands for Cancel and comes first, while chosen.pdf does not exist yet;
        // both rounds share the folder.
        for (const QString& chosen : {QString(), dir.filePath("chosen.pdf")}) {
            QtPrinter printer;
            QString suggested;
            printer.askForPdfFile = [&](const QString& s) {
                suggested = s;
                return chosen;
            };
            QString boxTitle;
            QTimer::singleShot(50, [&] {
                if (QWidget* w = QApplication::activeModalWidget()) {
                    boxTitle = w->windowTitle();
                    w->close();
                }
            });
            printer.PrintLine("RACE 00001");
            const bool printed = printer.EndDocument();
            // With no box open nothing has run the event loop, so the 50 ms timer may still be
            // waiting. This wait lets it fire while boxTitle is alive, and makes an empty title
            // mean that no box was there.
            QTest::qWait(100);
            QCOMPARE(suggested, QDir(folder).filePath("verdano-report.pdf"));
            QCOMPARE(boxTitle, QString());
            QCOMPARE(printed, !chosen.isEmpty());
            QCOMPARE(printer.lastOutput, chosen);
            QCOMPARE(QFileInfo::exists(dir.filePath("chosen.pdf")), !chosen.isEmpty());
        }
        QDir::setCurrent(cwd);
    }

    void aPdfThatCannotBeWrittenIsReported() {
        QTemporaryDir dir;
        QtPrinter printer;
        // The parent folder is never created, so the file cannot be opened for writing.
        printer.pdfFileForTests = dir.filePath("no such folder/report.pdf");
        QString boxTitle;
        QTimer::singleShot(50, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                boxTitle = w->windowTitle();
                w->close();
            }
        });
        printer.PrintLine("RACE 00001");
        QVERIFY(!printer.EndDocument());
        QCOMPARE(boxTitle, QString("Cannot Print Report"));
        QCOMPARE(printer.lastOutput, QString());
    }

    void helpOpensAtTheTopic() {
        QTemporaryDir dir;
        QFile file(dir.filePath("VD.HLP"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray html = "<html><body><a name=\"41004\"></a><h1>Contents</h1>";
        // The filler pushes the second topic far below the first screenful, so reaching it takes
        // real scrolling.
        for (int k = 0; k < 200; ++k) html += "<p>filler</p>";
        html += "<a name=\"41019\"></a><h1>Placing Bets</h1></body></html>";
        file.write(html);
        file.close();
        QtHelpViewer help;
        help.ShowTopic((dir.path() + "/VD.HLP").toStdString(), 41019);
        QVERIFY(help.Window());
        auto* browser = help.Window()->findChild<QTextBrowser*>("HelpText");
        QVERIFY(browser->toPlainText().contains("Placing Bets"));
        QVERIFY(QTest::qWaitForWindowExposed(help.Window()));
        // The scroll position may settle only after the window is laid out, so this polls instead
        // of looking once.
        QTRY_VERIFY(browser->verticalScrollBar()->value() > 100);  // scrolled down to the topic
        const int placingBets = browser->verticalScrollBar()->value();
        help.ShowTopic((dir.path() + "/VD.HLP").toStdString(), 41004);
        QCOMPARE(help.Window()->findChild<QTextBrowser*>("HelpText"), browser);  // the same window
        // A tenth leaves room for a small offset at the top: from 3000, anything under 300 passes.
        QVERIFY(browser->verticalScrollBar()->value() < placingBets / 10);     // back at the top
        help.Window()->close();
    }

    void aMissingHelpFileIsTheViewersOwnMessage() {
        QTemporaryDir dir;
        QtHelpViewer help;
        QString title, text;
        QTimer::singleShot(50, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                title = box->windowTitle();
                text = box->text();
                box->close();
            }
        });
        help.ShowTopic((dir.path() + "/VD.HLP").toStdString(), 41004);
        QCOMPARE(title, QString("Verdano Help"));
        QVERIFY(text.contains("VD.HLP"));
        // After the message no help window may be left behind, not even an empty one.
        QVERIFY(!help.Window());
    }

    void aboutNamesTheRealPlatform() {
        QVERIFY(About::PlatformText().endsWith(" Version"));
        QVERIFY(!About::PlatformText().contains("Windows 95"));
    }
};

// Supplies a main with a QApplication, which the boxes and windows above need.
QTEST_MAIN(QtPortsTest)
#include "qt_ports_test.moc"
