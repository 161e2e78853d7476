/*
 * Builds a fixed-size dialog wholly in its constructor: a heading, a row with the icon beside a
 * wrapped description, and OK. FinishWithButtonRow connects OK to accept, fixes the size and
 * centres the window, so it comes last, when the contents that decide the size are in the layout.
 */
#include "ui/core/catalog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/core/accessibility.h"
#include "ui/core/dialog_util.h"

namespace verdano {

Catalog::Catalog(QWidget* parent) : QDialog(parent) {
    setObjectName("Catalog");
    setWindowTitle("Catalog");
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel("<b>Programs from the makers of Verdano</b>", this);
    layout->addWidget(heading);

    auto* row = new QHBoxLayout;
    auto* icon = new QLabel(this);
    SetDecorative(icon);
    icon->setObjectName("Image1(0)");
    QPixmap p(":/art/icon.png");
    // If the picture does not load, the label stays empty and the text still shows.
    if (!p.isNull()) icon->setPixmap(CrispPicture(p, {48, 48}, this));
    row->addWidget(icon);
    auto* text = new QLabel(
        "<b>Verdano</b><br>Handicap, bet and own horses at Elmwood Downs, "
        "for one to four players.", this);
    text->setObjectName("Label1(0)");
    text->setWordWrap(true);
    text->setMinimumWidth(300);
    row->addWidget(text, 1);
    layout->addLayout(row);

    auto* ok = new QPushButton("&OK", this);
    ok->setObjectName("Command1");
    ok->setDefault(true);
    FinishWithButtonRow(this, layout, ok);
}

}  // namespace verdano
