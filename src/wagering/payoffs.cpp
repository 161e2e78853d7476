#include "wagering/payoffs.h"

namespace verdano {

void SettleBets(GameState& state) { (void)state; }

}  // namespace verdano
