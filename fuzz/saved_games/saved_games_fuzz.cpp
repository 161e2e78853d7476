// SAVED.VD as the player may leave it: the Load window reads the slots and
// loads one, then the Save window saves that game into another slot. The
// save touches its own slot only, and loading it back gives the same seats.
#include <cstdint>
#include <string>

#include "game/saved_games.h"
#include "platform/text_format.h"
#include "support/fakes.h"
#include "support/fuzz_support.h"

namespace {

using namespace verdano;
using namespace verdano::fuzzing;

constexpr std::size_t kLength = kSavedGameLength;

// What a name is once it has been through a slot: no control bytes, no
// blanks around it, at most 20 characters.
std::string ThroughSlot(const std::string& name) {
    std::string clean;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7F) clean += c;
    }
    return Trim(FixedLeft(clean, 20));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ScratchDir& scratch = ScratchDir::Get();
    scratch.Clear();
    const std::string file(reinterpret_cast<const char*>(data), size);
    const bool present = size > 0;  // no bytes: no saved games yet
    if (present) scratch.Write("SAVED.VD", file);
    const std::uint32_t seed = SeedOf(file);
    const int from = static_cast<int>(seed % kSaveSlotCount);
    const int into = static_cast<int>((seed >> 3) % kSaveSlotCount);

    MeetingState state;
    state.AppDir = scratch.path();
    testing::FakePorts fakes;
    SaveLoadForm load(state, fakes.ports, SaveLoadForm::Mode::Load);
    FUZZ_CHECK(load.Load());
    // Reading the slots writes nothing but a missing file's defaults.
    std::string before = *scratch.Read("SAVED.VD");
    if (present) FUZZ_CHECK(before == file);
    load.PressSlot(from);
    if (load.NameText.empty()) load.EditName("Named Here");
    load.PressAction();
    FUZZ_CHECK(load.Loaded);
    FUZZ_CHECK(state.HumanPlayers >= 1 && state.HumanPlayers <= 4);
    for (int k = 1; k <= 10; ++k) FUZZ_CHECK(state.StableHorses[k] >= 0 && state.StableHorses[k] <= kMaxHorses);

    SaveLoadForm save(state, fakes.ports, SaveLoadForm::Mode::Save);
    FUZZ_CHECK(save.Load());
    FUZZ_CHECK(*scratch.Read("SAVED.VD") == before);
    save.PressSlot(into);
    save.EditName(load.NameText);
    save.PressAction();
    FUZZ_CHECK(save.Closed);  // every loaded game fits a slot again
    FUZZ_CHECK(!scratch.Exists("HORSES.VD"));

    const std::string after = *scratch.Read("SAVED.VD");
    const std::size_t own = static_cast<std::size_t>(into) * kLength;
    FUZZ_CHECK(after.size() >= std::max(before.size(), own + kLength));
    const std::size_t whole = before.size() / kLength * kLength;
    for (std::size_t i = 0; i < whole; ++i)
        if (i < own || i >= own + kLength) FUZZ_CHECK(after[i] == before[i]);
    // A slot the file lacked is written whole, its line end included.
    if (before.size() < own + kLength) FUZZ_CHECK(after.compare(own + kLength - 2, 2, "\r\n") == 0);

    MeetingState again;
    again.AppDir = scratch.path();
    FUZZ_CHECK(ReadSaveSlots(again));
    const SavedGame& slot = again.SaveSlots[into];
    FUZZ_CHECK(Trim(slot.GameName) == ThroughSlot(load.NameText));
    ApplySavedGame(again, slot);
    FUZZ_CHECK(again.HumanPlayers == state.HumanPlayers);
    FUZZ_CHECK(again.AnimationSpeed == state.AnimationSpeed && again.AutoMode == state.AutoMode);
    for (int k = 1; k <= 4; ++k) {
        FUZZ_CHECK(again.PlayerCash[k] == state.PlayerCash[k]);
        FUZZ_CHECK(again.PlayerNames[k] == ThroughSlot(state.PlayerNames[k]));
    }
    for (int k = 1; k <= 10; ++k) FUZZ_CHECK(again.StableHorses[k] == state.StableHorses[k]);
    return 0;
}
