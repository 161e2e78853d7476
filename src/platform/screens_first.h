// Message boxes that first bring the screen behind them up to date, so a
// box never opens over a window that still shows the state before it.
#pragma once

#include <functional>
#include <utility>

#include "platform/ports.h"

namespace verdano {

class ScreensFirstDialogs : public Dialogs {
public:
    ScreensFirstDialogs(Dialogs& boxes, std::function<void()> showState)
        : boxes_(boxes), showState_(std::move(showState)) {}

    using Dialogs::Message;
    Answer Message(const std::string& text, const std::string& title, Icon icon, Buttons buttons,
                   Answer defaultButton) override {
        showState_();
        return boxes_.Message(text, title, icon, buttons, defaultButton);
    }
    Answer MessageInColumns(const std::string& text, const std::string& title, Icon icon) override {
        showState_();
        return boxes_.MessageInColumns(text, title, icon);
    }

private:
    Dialogs& boxes_;
    std::function<void()> showState_;
};

// The same ports, with every box of a sequence opening over the screen as
// the state stands: hand `ports` to each step of the sequence.
struct ScreensFirstPorts {
    ScreensFirstPorts(Ports& outer, std::function<void()> showState)
        : dialogs(outer.dialogs, std::move(showState)),
          ports{dialogs, outer.sound, outer.printer, outer.help, outer.random} {}
    ScreensFirstPorts(const ScreensFirstPorts&) = delete;
    ScreensFirstPorts& operator=(const ScreensFirstPorts&) = delete;

    ScreensFirstDialogs dialogs;
    Ports ports;
};

}  // namespace verdano
