#include "ui/wagering/payoffs.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace verdano {

Payoffs::Payoffs(GameState& state, Ports& ports, QWidget* parent)
    : QDialog(parent), state_(state), ports_(ports) {
    setObjectName("Payoffs");
    auto* layout = new QVBoxLayout(this);
    auto* ok = new QPushButton("&OK", this);
    layout->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace verdano
