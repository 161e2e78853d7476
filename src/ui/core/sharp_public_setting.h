// Where the Sharp Public setting is kept between starts: the player's own
// settings on this machine, never a saved game.
#pragma once

#include <QSettings>

namespace verdano {

inline constexpr const char* kSharpPublicKey = "SharpPublic";

inline QSettings SharpPublicSetting() { return QSettings(QStringLiteral("verdano"), QStringLiteral("verdano")); }

}  // namespace verdano
