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
#include "ui/core/sharp_public_setting.h"

namespace verdano {

void InstallSetupHandlers(Rorod& window) {
    Rorod* w = &window;
    auto on = [w](const QString& name, std::function<void(MeetingState&, Ports&)> operation) {
        QAction* action = w->Action(name);
        if (!action) return;
        QObject::connect(action, &QAction::triggered, w, [w, operation] {
            operation(w->State(), w->GamePorts());
            w->Refresh();
        });
    };
    auto screens = [w] { return QtSetupScreens(w->State(), w->GamePorts(), w); };

    on("mnuNew", [screens](MeetingState& s, Ports& p) {
        if (!EnsureStockFiles(s, p.dialogs)) return;
        auto setup = screens();
        StartNewGame(s, p, setup);
    });
    on("mnuLoad", [screens](MeetingState& s, Ports&) {
        auto setup = screens();
        LoadGame(s, setup);
    });
    on("mnuSave", [screens](MeetingState& s, Ports&) {
        auto setup = screens();
        SaveGame(s, setup);
    });

    on("mnuSix", [](MeetingState& s, Ports& p) { SelectSixFurlongs(s, p); });
    on("mnuEight", [](MeetingState& s, Ports& p) { SelectOneMile(s, p); });
    for (int n = 5; n <= 12; ++n)
        on(QString("mnuHorses(%1)").arg(n), [n](MeetingState& s, Ports&) { SelectField(s, n); });
    on("mnuFast", [](MeetingState& s, Ports&) { SelectSpeed(s, 0); });
    on("mnuMedium", [](MeetingState& s, Ports&) { SelectSpeed(s, 1); });
    on("mnuSlow", [](MeetingState& s, Ports&) { SelectSpeed(s, 2); });
    on("mnuDirt", [](MeetingState& s, Ports& p) { SelectDirt(s, p); });
    on("mnuTurf", [](MeetingState& s, Ports& p) { SelectTurf(s, p); });
    const std::pair<const char*, RaceClass> types[] = {
        {"mnuAllow", RaceClass::Allowance},       {"mnuAllowMaiden", RaceClass::AllowanceMaiden},
        {"mnuClaiming", RaceClass::Claiming},     {"mnuClaimMaiden", RaceClass::ClaimingMaiden},
        {"mnuStakes", RaceClass::Stakes},
    };
    // The type is copied into a name of its own: clang cannot capture a
    // structured binding.
    for (const auto& [name, raceType] : types) {
        const RaceClass type = raceType;
        on(name, [type](MeetingState& s, Ports&) { SelectRaceType(s, type); });
    }
    on("mnuSound", [](MeetingState& s, Ports&) { ToggleSound(s); });
    on("mnuAuto", [](MeetingState& s, Ports& p) { ToggleAutoMode(s, p); });

    // The Sharp Public is the player's choice for every game, not the saved game's.
    window.State().SharpPublic = SharpPublicSetting().value(kSharpPublicKey, false).toBool();
    on("mnuSharpPublic", [](MeetingState& s, Ports&) {
        s.SharpPublic = !s.SharpPublic;
        QSettings settings = SharpPublicSetting();
        settings.setValue(kSharpPublicKey, s.SharpPublic);
        settings.sync();
    });
}

}  // namespace verdano
