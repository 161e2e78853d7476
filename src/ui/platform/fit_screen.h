// A larger game on a small screen: a window that the size chosen in
// Settings > Size makes bigger than the screen it opens on scrolls, and
// follows the keyboard's focus, so no control is ever out of reach. At the
// classic size every window stays exactly as it is.
#pragma once

class QWidget;

namespace verdano {

// Installed once for the application.
void InstallFitToScreen();

// Puts the window's controls in a scroll area when the window is larger than
// the screen's free area and the game shows above 100%; true when it did.
bool FitToScreen(QWidget* window);

}  // namespace verdano
