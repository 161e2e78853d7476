#include "racing/track_records.h"

namespace verdano {

void ShowTrackRecord(GameState& state) { (void)state; }

void CheckTrackRecord(GameState& state, Ports& ports) {
    (void)state;
    (void)ports;
}

}  // namespace verdano
