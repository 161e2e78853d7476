#include "ui/core/rorod.h"

namespace verdano {

void InstallRaceCardHandlers(Rorod& window) { (void)window; }

}  // namespace verdano
