// The Qt side of the ports: message boxes, sounds, the printer and the help
// window.
#pragma once

#include <QObject>
#include <QPageSize>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "platform/ports.h"

class QPrinter;
class QSoundEffect;
class QWidget;

namespace verdano {

class QtDialogs : public Dialogs {
public:
    using Dialogs::Message;
    Answer Message(const std::string& text, const std::string& title, Icon icon, Buttons buttons,
                   Answer defaultButton) override;
    Answer MessageInColumns(const std::string& text, const std::string& title, Icon icon) override;

private:
    Answer Show(const std::string& text, const std::string& title, Icon icon, Buttons buttons,
                Answer defaultButton, bool columns);
};

class QtSoundPlayer : public SoundPlayer {
public:
    QtSoundPlayer();
    ~QtSoundPlayer() override;
    void Play(int number, const std::filesystem::path& path) override;

private:
    std::array<QSoundEffect*, 6> effects_{};
};

// Prints through the system's print dialog, which starts on the default
// printer and its own paper and lets the player choose the printer, the
// paper, the pages, the copies or a PDF file; with no printer, asks for a
// PDF file instead. Lines are collected and printed when the document ends,
// in the game's fixed-pitch font. The report decides every page break: the
// text is sized from the paper so that the document's longest page fits,
// and no page is ever added. Cancel in the dialog or the file chooser
// prints nothing and says nothing: the player chose not to print. A printer
// or file that fails is reported.
class QtPrinter : public Printer {
public:
    void PrintLine(const std::string& latin1Line) override;
    void NewPage() override;
    bool EndDocument() override;

    // The PDF file offered first: the report's name in the player's
    // documents folder, or at home when there is none.
    static QString SuggestedPdfFile();
    // Asks for the PDF file, starting from the suggested one; "" is Cancel.
    // Tests replace the file chooser here.
    std::function<QString(const QString& suggested)> askForPdfFile;

    // Where the document went last (the printer's name or the PDF file; ""
    // when it failed or was cancelled), the pages printed and the size of
    // its text in points; for tests.
    QString lastOutput;
    int lastPages = 0;
    double lastPointSize = 0;
    // Tests set these to print into a PDF without asking, on a given paper.
    QString pdfFileForTests;
    std::optional<QPageSize::PageSizeId> paperForTests;

private:
    bool ChooseOutput(QPrinter& printer, int pageCount);

    QStringList lines_;  // "\f" marks a page break
};

// Opens VD.HLP (HTML) in a small help window at the topic's anchor.
class QtHelpViewer : public HelpViewer {
public:
    void ShowTopic(const std::filesystem::path& helpFile, int context) override;
    QWidget* Window() const;

private:
    QPointer<QWidget> window_;
};

}  // namespace verdano
