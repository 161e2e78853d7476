/*
 * Runs each setup dialog modally from a local object and returns when it closes. The season and
 * contest belong to the main window, so they take part only when parent_ is a Rorod.
 */
#include "ui/core/setup_screens.h"

#include <optional>

#include "game/season_file.h"
#include "game/tickets_file.h"
#include "ui/core/edit_name.h"
#include "ui/core/get_names.h"
#include "ui/core/rorod.h"
#include "ui/core/save_load.h"
#include "ui/core/season_windows.h"

namespace verdano {

void QtSetupScreens::ShowSaveWindow() {
    SaveLoad window(state_, ports_, SaveLoadForm::Mode::Save, parent_);
    auto* rorod = qobject_cast<Rorod*>(parent_);
    std::optional<SeasonCompanion> season;
    if (rorod) season.emplace(WindowSeason(*rorod), state_.AppDir, ports_.dialogs, &WindowContest(*rorod));
    // The open tickets' file, after the season's.
    TicketsCompanion tickets(state_, ports_.dialogs, season ? &*season : nullptr);
    // The dialog keeps only a pointer, so the companion, and the season companion it was given,
    // must live until exec() returns.
    window.SetCompanion(&tickets);
    window.exec();
}

bool QtSetupScreens::ShowLoadWindow() {
    SaveLoad window(state_, ports_, SaveLoadForm::Mode::Load, parent_);
    auto* rorod = qobject_cast<Rorod*>(parent_);
    // The season the slot kept, read as the slot is taken over.
    Season loaded;
    // The slot's season and contest are read into locals, so a cancelled load leaves the running
    // ones alone. They replace the window's only after Loaded() is true.
    Contest loadedContest;
    std::optional<SeasonCompanion> season;
    if (rorod) season.emplace(loaded, state_.AppDir, ports_.dialogs, &loadedContest);
    TicketsCompanion tickets(state_, ports_.dialogs, season ? &*season : nullptr);
    window.SetCompanion(&tickets);
    window.exec();
    if (window.Loaded() && rorod) StartWindowSeason(*rorod, loaded, loadedContest);
    return window.Loaded();
}

void QtSetupScreens::ShowGetNames() {
    GetNames window(state_, ports_, parent_);
    window.exec();
    if (auto* rorod = qobject_cast<Rorod*>(parent_)) {
        const int choice = window.GameChoiceMade();
        // Any choice other than kContest passes an empty Contest, which clears one left from the
        // last game.
        StartWindowSeason(*rorod, GameChoice::SeasonOf(choice),
                          choice == GameChoice::kContest ? StartContest(kDefaultContestRaces) : Contest{});
    }
}

void QtSetupScreens::ShowEditName() {
    EditName window(state_, parent_);
    window.exec();
}

}  // namespace verdano
