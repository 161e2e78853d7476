#include "ui/wagering/entries.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/latin1.h"
#include "wagering/entries.h"

namespace verdano {

Entries::Entries(GameState& state, Ports& ports, QWidget* parent)
    : QDialog(parent), state_(state), ports_(ports) {
    setObjectName("Entries");
    setWindowTitle(QString::fromLatin1(("Race #" + std::to_string(std::stoi("0" + state.RaceId.substr(state.RaceId.size() > 4 ? 4 : 0))) + " Entries").c_str()));
    auto* layout = new QVBoxLayout(this);
    auto* list = new QListWidget(this);
    for (int i = 0; i < state_.FieldSize; ++i)
        list->addItem(QString("#%1--").arg(i + 1) + QString::fromLatin1(state_.RaceField[i].Name.c_str()).trimmed());
    layout->addWidget(list);
    auto* start = new QPushButton("&Start Race", this);
    start->setObjectName("StartRace");
    auto* cancel = new QPushButton("&Cancel", this);
    cancel->setObjectName("Cancel");
    layout->addWidget(start);
    layout->addWidget(cancel);
    LoadEntries(state_, ports_);
    connect(start, &QPushButton::clicked, this, [this] {
        StartRaceFromEntries(state_, ports_);
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        CancelEntries(state_);
        reject();
    });
}

}  // namespace verdano
