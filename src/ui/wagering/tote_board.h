// The Tote Board window, opened from the entries window (Alt+A) and, after
// the race, from the results: the morning line and how the odds moved, the
// $2 exacta will-pays, the daily double's will-pays and each ticket with the
// odds it was bought at. It shows what BuildToteBoard makes, a list a part.
#pragma once

#include <QDialog>

#include "platform/ports.h"
#include "reports/tote_board.h"
#include "state/game_state.h"

class QListWidget;
class QTabWidget;

namespace verdano {

// The caption of the button that opens it, in the entries and the results.
inline constexpr const char* kToteBoardButton = "Tote Bo&ard";

class ToteBoardWindow final : public QDialog {
public:
    ToteBoardWindow(const MeetingState& state, bool settled, QWidget* parent = nullptr);

    const ToteBoardView& View() const { return view_; }

private:
    QWidget* SectionPage(const ToteSection& section, const char* listName, const std::string& note = {});

    ToteBoardView view_;
    QTabWidget* tabs_ = nullptr;
};

}  // namespace verdano
