// Recording fakes of the ports and a scripted random source, for tests.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ports.h"

namespace verdano::testing {

struct ShownMessage {
    std::string text, title;
    Icon icon;
    Buttons buttons;
    Answer defaultButton;
    bool columns = false;  // asked for in the fixed-pitch font
};

// Records every box and answers from a script (then with the default button).
class FakeDialogs : public Dialogs {
public:
    using Dialogs::Message;
    Answer Message(const std::string& text, const std::string& title, Icon icon, Buttons buttons,
                   Answer defaultButton) override {
        shown.push_back({text, title, icon, buttons, defaultButton});
        if (!answers.empty()) {
            Answer a = answers.front();
            answers.pop_front();
            return a;
        }
        return buttons == Buttons::Ok ? Answer::Ok : defaultButton;
    }
    Answer MessageInColumns(const std::string& text, const std::string& title, Icon icon) override {
        const std::size_t before = shown.size();
        const Answer a = Message(text, title, icon, Buttons::Ok, Answer::Ok);
        if (shown.size() > before) shown.back().columns = true;
        return a;
    }
    std::vector<ShownMessage> shown;
    std::deque<Answer> answers;
};

class FakeSound : public SoundPlayer {
public:
    void Play(int number, const std::filesystem::path&) override { played.push_back(number); }
    std::vector<int> played;
};

class FakePrinter : public Printer {
public:
    void PrintLine(const std::string& line) override { lines.push_back(line); }
    void NewPage() override {
        lines.push_back("<new page>");
        ++pages;
    }
    bool EndDocument() override {
        ++documents;
        return succeed;
    }
    std::vector<std::string> lines;
    int pages = 0;
    int documents = 0;
    bool succeed = true;
};

class FakeHelp : public HelpViewer {
public:
    void ShowTopic(const std::filesystem::path& file, int context) override {
        contexts.push_back(context);
        lastFile = file;
    }
    std::vector<int> contexts;
    std::filesystem::path lastFile;
};

// Returns the scripted values in order; when the script runs out, either
// repeats `fallback` or throws so a test sees an unexpected extra draw.
class ScriptedRandom : public Random {
public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::vector<float> script) : values(script.begin(), script.end()) {}
    float Next() override {
        ++draws;
        if (values.empty()) {
            if (strict) throw std::runtime_error("ScriptedRandom: script exhausted");
            return fallback;
        }
        float v = values.front();
        values.pop_front();
        return v;
    }
    void Reseed() override { ++reseeds; }
    std::deque<float> values;
    float fallback = 0.5f;
    bool strict = false;
    int draws = 0;
    int reseeds = 0;
};

// All fakes together, with Ports that point at them.
struct FakePorts {
    FakeDialogs dialogs;
    FakeSound sound;
    FakePrinter printer;
    FakeHelp help;
    ScriptedRandom random;
    Ports ports{dialogs, sound, printer, help, random};
};

}  // namespace verdano::testing
