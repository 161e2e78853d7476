// The small interfaces through which the rules reach the player: message
// boxes, sounds, the printer and the help viewer. The windows implement them
// with Qt; the tests with recording fakes.
#pragma once

#include <filesystem>
#include <string>

#include "platform/random.h"

namespace verdano {

enum class Icon { None, Information, Exclamation, Question };
enum class Buttons { Ok, YesNo, YesNoCancel };
enum class Answer { Ok, Yes, No, Cancel };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Shows a message box and returns the button pressed. defaultButton is
    // the answer Enter gives (Ok or Yes unless a rule says otherwise).
    virtual Answer Message(const std::string& text, const std::string& title, Icon icon,
                           Buttons buttons, Answer defaultButton) = 0;
    Answer Message(const std::string& text, const std::string& title, Icon icon,
                   Buttons buttons = Buttons::Ok) {
        return Message(text, title, icon, buttons,
                       buttons == Buttons::Ok ? Answer::Ok : Answer::Yes);
    }
    // An OK box whose lines stand in columns, figures lined up by the digit:
    // the window shows it in the fixed-pitch font. A box that only passes
    // boxes on must pass this one on as it is.
    virtual Answer MessageInColumns(const std::string& text, const std::string& title, Icon icon) {
        return Message(text, title, icon, Buttons::Ok, Answer::Ok);
    }
};

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Plays the sound file at path, replacing one still playing; returns at once.
    // A missing or unplayable file is silence.
    virtual void Play(int number, const std::filesystem::path& path) = 0;
};

class Printer {
public:
    virtual ~Printer() = default;
    virtual void PrintLine(const std::string& latin1Line) = 0;
    virtual void NewPage() = 0;
    // Finishes the document; false when nothing was printed: a failure the
    // player has been told of, or the player chose not to print after all.
    virtual bool EndDocument() = 0;
};

// A voice that speaks a line of text: the race caller's. Say replaces
// whatever is still being spoken, so speech never lags the race; it returns
// at once and never waits on the engine.
class Speech {
public:
    virtual ~Speech() = default;
    virtual void Say(const std::string& text) = 0;
    virtual void Stop() = 0;
};

class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    virtual void ShowTopic(const std::filesystem::path& helpFile, int context) = 0;
};

// Everything a rule may need from outside, handed around together.
struct Ports {
    Dialogs& dialogs;
    SoundPlayer& sound;
    Printer& printer;
    HelpViewer& help;
    Random& random;
};

}  // namespace verdano
