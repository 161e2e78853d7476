/*
 * Binds each read-out key to a shortcut that asks the window for its current subject, turns that
 * into a sentence, and sends it to the screen reader and the main window's caller.
 */
#include "ui/core/readout_keys.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include "ui/core/accessibility.h"
#include "ui/core/race_caller_setting.h"
#include "ui/core/rorod.h"

namespace verdano {

// A CurrentPlayer of 0 or 5 gives seat 1.
int ReadoutSeat(const MeetingState& state) {
    return state.CurrentPlayer >= 1 && state.CurrentPlayer <= 4 ? state.CurrentPlayer : 1;
}

std::string ReadoutText(Readout key, const ReadoutSubject& s) {
    if (!s.State) return {};
    const MeetingState& state = *s.State;
    switch (key) {
    case Readout::Cash: return CashReadout(state, s.Seat);
    case Readout::Tickets: return TicketsReadout(state, s.Seat);
    case Readout::Runner:
        return s.Entry >= 0 ? RunnerReadout(state, s.Entry, s.View) : std::string("No runner has the focus.");
    case Readout::Pools: return PoolsReadout(state);
    case Readout::Order: return OrderReadout(state);
    case Readout::Winnings: return WinningsReadout(state, s.Seat);
    }
    // Reached only by a value that no case names.
    return {};
}

void InstallReadoutKeys(QWidget* window, std::initializer_list<Readout> keys,
                        std::function<ReadoutSubject()> subject) {
    for (Readout key : keys) {
        // The enum value indexes kReadoutKeys, so both must keep the same order.
        const int index = static_cast<int>(key);
        auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(kReadoutKeys[index])), window);
        shortcut->setObjectName(QStringLiteral("Readout%1").arg(kReadoutKeys[index]));
        shortcut->setContext(Qt::WindowShortcut);
        // The lambda holds its own copy of subject, so the caller's may go away after the install.
        QObject::connect(shortcut, &QShortcut::activated, window, [window, key, subject] {
            const std::string text = ReadoutText(key, subject());
            if (text.empty()) return;
            Announce(window, QString::fromLatin1(text.c_str()));
            // The main window's caller, from whichever window asked.
            for (QWidget* w = window; w; w = w->parentWidget())
                if (auto* main = qobject_cast<Rorod*>(w)) {
                    // The nearest Rorod up the parent chain is told, once; a window without one
                    // still makes the announcement.
                    WindowRaceCaller(*main).Tell(text);
                    break;
                }
        });
    }
}

}  // namespace verdano
