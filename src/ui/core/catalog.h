// The catalogue of the publisher's programs (Help > Catalog).
#pragma once

#include <QDialog>

namespace verdano {

class Catalog : public QDialog {
    Q_OBJECT
public:
    explicit Catalog(QWidget* parent = nullptr);
};

}  // namespace verdano
