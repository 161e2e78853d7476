/*
 * Starts a new game: asks about saving, gives back the old game's open tickets, resets the seats
 * and opens the windows for the number of humans and the names. The steps share one MeetingState
 * and their order matters, because EditNameForm builds its labels and default names from the
 * HumanPlayers that ChooseHumanPlayers sets. A single human also gets a stable drawn from the
 * usable records of the horse file.
 */
#include "game/new_game.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "game/settings.h"
#include "horses/horse_record.h"
#include "platform/numbers.h"
#include "platform/record_file.h"
#include "platform/text_format.h"
#include "reports/meeting_statistics.h"
#include "wagering/multi_race_pools.h"

namespace verdano {
namespace {

// A generator that keeps repeating itself must not hang the new game.
constexpr int kMaxRedraws = 10000;

}  // namespace

void StartNewGame(MeetingState& state, Ports& ports, SetupScreens& screens) {
    if (state.View.SaveGameEnabled) {
        Answer answer = ports.dialogs.Message(kSaveBeforeNewGame, "Verdano", Icon::Question,
                                              Buttons::YesNoCancel);
        // Nothing has been changed yet, so Cancel leaves the running game as it was.
        if (answer == Answer::Cancel) return;
        if (answer == Answer::Yes) screens.ShowSaveWindow();
    }
    // The last game's open daily doubles and pick 3s go back to its seats first.
    RefundMultiRaceTickets(state, ports.dialogs);
    // Assigned after the refund, so money from old tickets cannot lift a seat above the starting
    // cash.
    for (int seat = 1; seat <= 4; ++seat) state.PlayerCash[seat] = kStartingCash;
    SelectSpeed(state, 0);
    state.AutoMode = 0;
    screens.ShowGetNames();
    screens.ShowEditName();
    // A carry-over or ticket of the last game is not this game's.
    state.Exotics = ExoticBook{};
    StartMeetingLog(state);
    state.View.NextRaceEnabled = true;
    state.View.SaveGameEnabled = true;
    state.View.NetWorthEnabled = true;
}

void ChooseHumanPlayers(MeetingState& state, Ports& ports, int button) {
    if (button < 0 || button > 3) return;
    state.StableHorses.Fill(0);
    state.HumanPlayers = static_cast<std::int16_t>(button + 1);
    // Only a single human gets horses; with two to four humans the stable stays cleared.
    if (button == 0) DrawStartingStable(state, ports);
}

bool DrawStartingStable(MeetingState& state, Ports& ports) {
    state.StableHorses.Fill(0);
    const auto path = HorseFilePath(state.AppDir);
    const auto length = FileExists(path) ? FileLength(path) : std::nullopt;
    if (!length) {
        ports.dialogs.Message(kHorseFileOpenError, "File Read Error", Icon::Exclamation);
        return false;
    }
    // Horse numbers have three digits.
    const int count = static_cast<int>(
        std::min<std::int64_t>(*length / static_cast<std::int64_t>(kHorseRecordLength), kMaxHorses));
    // A damaged record is no horse to own: it could never be entered.
    std::vector<bool> usable(static_cast<std::size_t>(count) + 1, false);
    int usableCount = 0;
    const bool read = ForEachHorse(state.AppDir, [&](int n, std::string_view) {
        if (n > count) return false;
        usable[static_cast<std::size_t>(n)] = true;
        ++usableCount;
        return true;
    });
    if (!read) {
        ports.dialogs.Message(kHorseFileOpenError, "File Read Error", Icon::Exclamation);
        return false;
    }
    // The random loop below needs four different usable horses to finish. With fewer, each one is
    // taken in file order: horses 2 and 5 fill slots 1 and 2, and the other slots stay 0.
    if (usableCount < 4) {
        int slot = 0;
        for (int n = 1; n <= count; ++n)
            if (usable[static_cast<std::size_t>(n)]) state.StableHorses[++slot] = static_cast<std::int16_t>(n);
        return true;
    }
    auto taken = [&](int horse, int filled) {
        if (!usable[static_cast<std::size_t>(horse)]) return true;
        for (int k = 1; k <= filled; ++k)
            if (state.StableHorses[k] == horse) return true;
        return false;
    };
    int filled = 0;
    int redraws = 0;
    while (filled < 4) {
        // A draw of 0.5 with 40 records gives 0.5 * 40 + 1 = 21. The clamp keeps the result inside
        // the usable table.
        int horse = Int(static_cast<double>(ports.random.Next()) * count + 1);
        horse = std::clamp(horse, 1, count);
        if (taken(horse, filled)) {
            // After 10000 rejected draws for one slot the lowest free horse is taken. That search
            // ends, because at least four horses are usable and at most three slots are filled
            // here.
            if (++redraws < kMaxRedraws) continue;
            horse = 1;
            while (taken(horse, filled)) ++horse;
        }
        state.StableHorses[++filled] = static_cast<std::int16_t>(horse);
        redraws = 0;
    }
    return true;
}

std::pair<std::string, std::string> SeatDefaults(int humanPlayers, int seat) {
    static const char* const kHumanLabels[4] = {"Human Player One", "Human Player Two",
                                                "Human Player Three", "Human Player Four"};
    static const char* const kHumanNames[4] = {"Human One", "Human Two", "Human Three", "Human Four"};
    static const char* const kComputerLabels[3] = {"Computer Player One", "Computer Player Two",
                                                   "Computer Player Three"};
    // A computer player's strategy, and so its name, belongs to its seat.
    static const char* const kComputerNames[5] = {"", "", "Random Picks", "Automaton", "Handicapper"};
    seat = std::clamp(seat, 1, 4);
    if (seat == 1 || seat <= humanPlayers) return {kHumanLabels[seat - 1], kHumanNames[seat - 1]};
    // With two humans, seat 4 is computer 4 - 2 = 2: its label is "Computer Player Two", but its
    // name goes by seat and is "Handicapper".
    int computer = seat - std::max(humanPlayers, 1);  // 1-based among the computer seats
    return {kComputerLabels[computer - 1], kComputerNames[seat]};
}

// Reads HumanPlayers once, so the form has to be made after the number of humans is chosen.
EditNameForm::EditNameForm(MeetingState& state) : state_(state) {
    for (int k = 0; k < 4; ++k) {
        auto [label, name] = SeatDefaults(state.HumanPlayers, k + 1);
        Labels[static_cast<std::size_t>(k)] = label;
        Texts[static_cast<std::size_t>(k)] = name;
    }
}

void EditNameForm::EditText(int box, std::string latin1) {
    if (box < 0 || box > 3) return;
    Texts[static_cast<std::size_t>(box)] = std::move(latin1);
}

std::pair<int, int> EditNameForm::FocusSelection(int box) const {
    if (box < 0 || box > 3) return {0, 0};
    return {0, static_cast<int>(Trim(Texts[static_cast<std::size_t>(box)]).size())};
}

// Edits stay in Texts until this call, so without it the seats keep their names. Boxes count from
// 0, seats from 1.
void EditNameForm::PressOk() {
    for (int k = 1; k <= 4; ++k) state_.PlayerNames[k] = Trim(Texts[static_cast<std::size_t>(k - 1)]);
}

}  // namespace verdano
