#include "racing/race_history.h"

namespace verdano {

bool RecordRaceResult(GameState& state, Dialogs& dialogs) {
    (void)state;
    (void)dialogs;
    return true;
}

}  // namespace verdano
