#include "ui/core/rorod.h"

namespace verdano {

void InstallSetupHandlers(Rorod& window) { (void)window; }

}  // namespace verdano
