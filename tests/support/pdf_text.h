// The text of a printed PDF as a reader sees it, page by page, read with
// pdftotext (poppler-utils, which the test command installs): each line's
// runs of blanks made one, since the tool spaces words by their place.
//
//   const testing::PdfText pdf = testing::ReadPdfText(file);
//   QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace verdano::testing {

struct PdfText {
    QString error;      // why the text could not be read; empty when it was
    QStringList pages;  // each page's lines joined by '\n'
};

inline PdfText ReadPdfText(const QString& pdf) {
    PdfText out;
    const QString tool = QStandardPaths::findExecutable("pdftotext");
    if (tool.isEmpty()) {
        out.error = "pdftotext is missing: bash scripts/deps.sh installs poppler-utils";
        return out;
    }
    QProcess process;
    process.start(tool, {"-layout", "-enc", "Latin1", pdf, "-"});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        out.error = "pdftotext could not read " + pdf + ": " + QString::fromLocal8Bit(process.readAllStandardError());
        return out;
    }
    out.pages = QString::fromLatin1(process.readAllStandardOutput()).split('\f');
    // The tool ends the last page with a form feed too.
    if (!out.pages.isEmpty() && out.pages.back().trimmed().isEmpty()) out.pages.removeLast();
    for (QString& page : out.pages) {
        QStringList lines = page.split('\n');
        for (QString& line : lines) line = line.simplified();
        page = lines.join('\n');
    }
    return out;
}

// The page's first line that is not blank.
inline QString FirstLine(const QString& page) {
    for (const QString& line : page.split('\n'))
        if (!line.isEmpty()) return line;
    return {};
}

// The page's lines that are not blank.
inline QStringList TextLines(const QString& page) {
    QStringList out;
    for (const QString& line : page.split('\n'))
        if (!line.isEmpty()) out << line;
    return out;
}

// How many of the page's lines match the pattern.
inline int CountLines(const QString& page, const QString& pattern) {
    const QRegularExpression re(pattern);
    int n = 0;
    for (const QString& line : page.split('\n'))
        if (re.match(line).hasMatch()) ++n;
    return n;
}

}  // namespace verdano::testing
