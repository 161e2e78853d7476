#include "ui/core/setup_screens.h"

#include "ui/core/edit_name.h"
#include "ui/core/get_names.h"
#include "ui/core/rorod.h"
#include "ui/core/save_load.h"
#include "ui/core/season_windows.h"

namespace verdano {

void QtSetupScreens::ShowSaveWindow() {
    SaveLoad window(state_, ports_, SaveLoadForm::Mode::Save, parent_);
    window.exec();
}

bool QtSetupScreens::ShowLoadWindow() {
    SaveLoad window(state_, ports_, SaveLoadForm::Mode::Load, parent_);
    window.exec();
    // A loaded game is an open meeting until the season's own file is read.
    if (window.Loaded())
        if (auto* rorod = qobject_cast<Rorod*>(parent_)) StartWindowSeason(*rorod, Season{});
    return window.Loaded();
}

void QtSetupScreens::ShowGetNames() {
    GetNames window(state_, ports_, parent_);
    window.exec();
    if (auto* rorod = qobject_cast<Rorod*>(parent_)) StartWindowSeason(*rorod, GameChoice::SeasonOf(window.GameChoiceMade()));
}

void QtSetupScreens::ShowEditName() {
    EditName window(state_, parent_);
    window.exec();
}

}  // namespace verdano
