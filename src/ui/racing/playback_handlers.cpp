#include "ui/core/rorod.h"

namespace verdano {

void InstallPlaybackHandlers(Rorod& window) { (void)window; }

}  // namespace verdano
