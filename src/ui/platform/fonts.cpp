/*
 * Loads the embedded font files once, sets the application's default font and builds the fonts
 * that the windows and reports ask for. Start-up runs through RegisterGameFontsAtStart, which
 * either loads at once or queues LoadAtStart for the moment the application object is created.
 * WindowFont and FixedPitchFont both go through GameFont, so they share its default size and
 * hinting.
 */
#include "ui/platform/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QtGlobal>

namespace verdano {
namespace {

constexpr const char* kFontFiles[] = {
    ":/fonts/DejaVuSans.ttf",
    ":/fonts/DejaVuSans-Bold.ttf",
    ":/fonts/DejaVuSansMono.ttf",
    ":/fonts/DejaVuSansMono-Bold.ttf",
};

QFont GameFont(const char* family, double pointSize) {
    QFont font(family);
    font.setFamilies({family});
    font.setPointSizeF(pointSize > 0 ? pointSize : kWindowPointSize);
    // Never let the machine's font configuration pick hinting that moves the
    // glyphs' advances: only the heights are fitted to the pixels.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

void LoadAtStart() { LoadGameFonts(); }

}  // namespace

bool LoadGameFonts() {
    static bool loaded = false, ok = true;
    // Later calls repeat the first outcome, so a failed font is not tried again.
    if (loaded) return ok;
    // Fonts need a GUI application. Leaving loaded false here lets a later call still do the work.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    loaded = true;
    for (const char* file : kFontFiles) {
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(file)) < 0) {
            qWarning("Verdano: the font %s could not be loaded", file);
            // One failure does not end the loop: the remaining files are still registered.
            ok = false;
        }
    }
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::setFont(WindowFont());
    else QGuiApplication::setFont(WindowFont());
    return ok;
}

QFont WindowFont(double pointSize) { return GameFont(kWindowFamily, pointSize); }

QFont FixedPitchFont(double pointSize) {
    QFont font = GameFont(kFixedPitchFamily, pointSize);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

QFont FittedFont(QFont font, double points, const QString& text, int width) {
    QString shown = text;
    while (shown.endsWith(' ')) shown.chop(1);
    font.setPointSizeF(points);
    // From 9.0 the sizes tried are 8.75, 8.5 and so on. At 6 points or less the loop stops even if
    // the text is still too wide, so the caller may get a font that does not fit.
    while (font.pointSizeF() > 6.0 && QFontMetricsF(font).horizontalAdvance(shown) > width)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    return font;
}

bool RegisterGameFontsAtStart() {
    static const bool registered = [] {
        // Before the application exists this waits for its start; after, it loads at once.
        if (QCoreApplication::instance()) LoadGameFonts();
        else qAddPreRoutine(LoadAtStart);
        return true;
    }();
    return registered;
}

}  // namespace verdano
