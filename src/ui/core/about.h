// "About Verdano".
#pragma once

#include <QDialog>

namespace verdano {

class About : public QDialog {
    Q_OBJECT
public:
    explicit About(QWidget* parent = nullptr);
    // The platform the game really runs on, e.g. "64-bit Linux Version".
    static QString PlatformText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace verdano
