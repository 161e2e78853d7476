// The game's own two fonts: DejaVu Sans for the windows, DejaVu Sans Mono
// for the lists, reports and printouts. Both are compiled into the program
// and registered when the application starts, so no machine's fontconfig
// aliases or missing packages change a window, a column or a page.
#pragma once

#include <QFont>
#include <QString>

namespace verdano {

inline constexpr const char* kWindowFamily = "DejaVu Sans";
inline constexpr const char* kFixedPitchFamily = "DejaVu Sans Mono";
// The size every window's text starts from, whatever the desktop's own font.
inline constexpr double kWindowPointSize = 9.0;

// Registers the fonts from the program's resources and makes the window
// font the application's. Runs by itself as the application starts (the
// game and every window test alike); later calls do nothing. False when a
// font could not be registered.
bool LoadGameFonts();

// The windows' proportional font; 0 is the window size above.
QFont WindowFont(double pointSize = 0);
// The fixed-pitch font of the lists and reports, whose columns must line up.
QFont FixedPitchFont(double pointSize = 0);

// The font at `points`, a quarter point smaller at a time (down to 6
// points) until `text`, its trailing blanks aside, fits in `width` pixels:
// every control's size is fixed, and a player's names can be long.
QFont FittedFont(QFont font, double points, const QString& text, int width);

// Any file that uses these fonts links in their start-up registration.
bool RegisterGameFontsAtStart();
inline const bool kGameFontsRegisteredAtStart = RegisterGameFontsAtStart();

}  // namespace verdano
