// Keys a screen reader hands on late. Under a reader the toolkit lets the
// reader see each key before the window does, so a key arrives a moment
// after it was pressed; an access key (Alt+R) acts at once all the same.
#pragma once

class QObject;

namespace verdano {

// Filters the whole application's keys so that a key that is part of an
// access key already acted on does not reach the menu that access key
// opened. Installed once, by the accessibility factory.
void InstallLateKeyFilter(QObject* application);

}  // namespace verdano
