#include "ui/core/race_type_screens.h"

namespace verdano {

void QtSettingsScreens::ShowRaceType() {
    (void)state_;
    (void)parent_;
}

}  // namespace verdano
