// The Qt side of the ports: a real PDF through Qt's printer, and the help
// window opening at a topic.
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include "ui/core/about.h"
#include "ui/platform/qt_ports.h"

using namespace verdano;

class QtPortsTest : public QObject {
    Q_OBJECT
private slots:
    void printsAPdfWithPageBreaks() {
        QTemporaryDir dir;
        QtPrinter printer;
        printer.pdfFileForTests = dir.filePath("report.pdf");
        for (int k = 0; k < 150; ++k) printer.PrintLine("Line " + std::to_string(k) + " \xBD");
        printer.NewPage();
        printer.PrintLine("Last page");
        QVERIFY(printer.EndDocument());
        QCOMPARE(printer.lastOutput, dir.filePath("report.pdf"));
        QFile pdf(dir.filePath("report.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // 150 lines need more than one page, then the forced break and the last page.
        qsizetype pages = QString::fromLatin1(bytes).count(QRegularExpression("/Type\\s*/Page[^s]"));
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    }

    void helpOpensAtTheTopic() {
        QTemporaryDir dir;
        QFile file(dir.filePath("VD.HLP"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray html = "<html><body><a name=\"41004\"></a><h1>Contents</h1>";
        for (int k = 0; k < 200; ++k) html += "<p>filler</p>";
        html += "<a name=\"41019\"></a><h1>Placing Bets</h1></body></html>";
        file.write(html);
        file.close();
        QtHelpViewer help;
        help.ShowTopic((dir.path() + "/VD.HLP").toStdString(), 41019);
        QVERIFY(help.Window());
        auto* browser = help.Window()->findChild<QTextBrowser*>("HelpText");
        QVERIFY(browser->toPlainText().contains("Placing Bets"));
        help.Window()->close();
    }

    void aboutNamesTheRealPlatform() {
        QVERIFY(About::PlatformText().endsWith(" Version"));
        QVERIFY(!About::PlatformText().contains("Windows 95"));
    }
};

QTEST_MAIN(QtPortsTest)
#include "qt_ports_test.moc"
