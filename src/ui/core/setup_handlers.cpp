// The File menu's game commands and the Settings menu, wired to the rules.
// Each handler changes the state and then lets the window show it again, so
// a check mark always says what the state holds (a refused turf stays off).
#include <QAction>
#include <functional>

#include "game/game_directory.h"
#include "game/new_game.h"
#include "game/saved_games.h"
#include "game/settings.h"
#include "ui/core/rorod.h"
#include "ui/core/setup_screens.h"

namespace verdano {

void InstallSetupHandlers(Rorod& window) {
    Rorod* w = &window;
    auto on = [w](const QString& name, std::function<void(GameState&, Ports&)> operation) {
        QAction* action = w->Action(name);
        if (!action) return;
        QObject::connect(action, &QAction::triggered, w, [w, operation] {
            operation(w->State(), w->GamePorts());
            w->Refresh();
        });
    };
    auto screens = [w] { return QtSetupScreens(w->State(), w->GamePorts(), w); };

    on("mnuNew", [screens](GameState& s, Ports& p) {
        if (!EnsureStockFiles(s, p.dialogs)) return;
        auto setup = screens();
        StartNewGame(s, p, setup);
    });
    on("mnuLoad", [screens](GameState& s, Ports&) {
        auto setup = screens();
        LoadGame(s, setup);
    });
    on("mnuSave", [screens](GameState& s, Ports&) {
        auto setup = screens();
        SaveGame(s, setup);
    });

    on("mnuSix", [](GameState& s, Ports& p) { SelectSixFurlongs(s, p); });
    on("mnuEight", [](GameState& s, Ports& p) { SelectOneMile(s, p); });
    for (int n = 5; n <= 12; ++n)
        on(QString("mnuHorses(%1)").arg(n), [n](GameState& s, Ports&) { SelectField(s, n); });
    on("mnuFast", [](GameState& s, Ports&) { SelectSpeed(s, 0); });
    on("mnuMedium", [](GameState& s, Ports&) { SelectSpeed(s, 1); });
    on("mnuSlow", [](GameState& s, Ports&) { SelectSpeed(s, 2); });
    on("mnuDirt", [](GameState& s, Ports& p) { SelectDirt(s, p); });
    on("mnuTurf", [](GameState& s, Ports& p) { SelectTurf(s, p); });
    const std::pair<const char*, RaceClass> types[] = {
        {"mnuAllow", RaceClass::Allowance},       {"mnuAllowMaiden", RaceClass::AllowanceMaiden},
        {"mnuClaiming", RaceClass::Claiming},     {"mnuClaimMaiden", RaceClass::ClaimingMaiden},
        {"mnuStakes", RaceClass::Stakes},
    };
    // The type is copied into a name of its own: clang cannot capture a
    // structured binding.
    for (const auto& [name, raceType] : types) {
        const RaceClass type = raceType;
        on(name, [type](GameState& s, Ports&) { SelectRaceType(s, type); });
    }
    on("mnuSound", [](GameState& s, Ports&) { ToggleSound(s); });
    on("mnuAuto", [](GameState& s, Ports& p) { ToggleAutoMode(s, p); });
}

}  // namespace verdano
