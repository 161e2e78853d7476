/*
 * Each method builds its dialog on the stack and runs it modally over parent_, so control returns
 * to the caller only when that dialog is finished.
 */
#include "ui/core/setup_screens.h"

#include "ui/core/edit_name.h"
#include "ui/core/get_names.h"
#include "ui/core/save_load.h"

namespace verdano {

void QtSetupScreens::ShowSaveWindow() {
    SaveLoad window(state_, ports_, SaveLoadForm::Mode::Save, parent_);
    window.exec();
}

bool QtSetupScreens::ShowLoadWindow() {
    SaveLoad window(state_, ports_, SaveLoadForm::Mode::Load, parent_);
    // The exec() result is ignored because the form's Loaded flag gives the answer.
    window.exec();
    return window.Loaded();
}

void QtSetupScreens::ShowGetNames() {
    GetNames window(state_, ports_, parent_);
    window.exec();
}

void QtSetupScreens::ShowEditName() {
    EditName window(state_, parent_);
    window.exec();
}

}  // namespace verdano
