/*
 * Runs the settings window modally: ShowRaceType returns once it has closed.
 */
#include "ui/core/race_type_screens.h"

#include "ui/core/race_type.h"

namespace verdano {

void QtSettingsScreens::ShowRaceType() {
    RaceType window(state_, parent_);
    window.exec();
}

}  // namespace verdano
