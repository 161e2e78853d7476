// The game's look for low vision: the size it shows at, high contrast, and
// the focus ring that every control shows while it has the keyboard. The
// two options are kept with the player's settings on this machine, never in
// a saved game; at their defaults the windows look as they always have.
#pragma once

#include <QColor>
#include <QList>
#include <QPalette>

class QWidget;

namespace verdano {

inline constexpr const char* kSizeKey = "Size";
inline constexpr const char* kHighContrastKey = "HighContrast";

// The sizes offered, in per cent of the classic size.
inline const QList<int> kLookSizes{100, 125, 150, 200};

struct LookOptions {
    int SizePercent = 100;
    bool HighContrast = false;
};

LookOptions ReadLookOptions();
void WriteSizePercent(int percent);
void WriteHighContrast(bool on);

// Before the application is made: the stored size becomes Qt's own scale
// factor (on top of any the desktop already asks for), so windows, fonts,
// pictures and the race all grow together. A size chosen later shows from
// the next start.
void ApplySizeBeforeStart();

// The size the game shows at in this run, in per cent.
int SizeInEffect();

// WCAG relative luminance and contrast ratio of two colours (1 to 21).
double Luminance(const QColor& colour);
double Contrast(const QColor& a, const QColor& b);

// The ring around the control with the keyboard focus, in every window:
// two bands outside the control, black outside and white inside, so that
// one of them stands out at 3:1 or more on any background the game paints.
// Always on; installed once for the application.
void InstallFocusRing();
inline constexpr int kFocusBand = 3;  // pixels in each of the ring's two bands

// High contrast: every window's texts at 7:1 or more against their
// background, at once and in every window opened afterwards; off restores
// each window's own colours.
void SetHighContrast(bool on);
bool HighContrastOn();

// The track's dirt or turf, darkened in high contrast so that every text
// on it stands at 7:1 or more.
QColor TrackGround(const QColor& classic);

// The colours of a palette in high contrast: backgrounds black, each text
// kept where it already stands at 7:1 on black, else white.
QPalette HighContrastPalette(const QPalette& classic);

}  // namespace verdano
