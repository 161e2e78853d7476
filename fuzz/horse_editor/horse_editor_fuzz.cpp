// HORSES.VD as the player may leave it, through the Add/Edit a Horse window
// and Reset Horses: an edit writes its own record only, an add appends one
// whole record and nothing else, a reset keeps every horse's number, name
// and the file's length, and none of them makes a horse file that was not
// there.
#include <cstdint>
#include <string>
#include <vector>

#include "game/horse_editor.h"
#include "horses/horse_record.h"
#include "game/reset_horses.h"
#include "platform/text_format.h"
#include "support/fakes.h"
#include "support/fuzz_support.h"

namespace {

using namespace verdano;
using namespace verdano::fuzzing;

constexpr std::size_t kLength = kHorseRecordLength;

struct Window {
    explicit Window(std::uint32_t seed) : random(seed) { state.AppDir = ScratchDir::Get().path(); }
    MeetingState state;
    testing::FakePorts fakes;
    SeededRandom random;
    Ports ports{fakes.dialogs, fakes.sound, fakes.printer, fakes.help, random};
};

// Bytes that differ between two files, as 0-based offsets.
std::vector<std::size_t> Changed(const std::string& before, const std::string& after) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < std::min(before.size(), after.size()); ++i)
        if (before[i] != after[i]) out.push_back(i);
    return out;
}

// The pick list names usable records only.
void CheckPickList(const ScratchDir& scratch, std::size_t count) {
    std::vector<std::string> list;
    if (ReadPickList(scratch.path(), list))
        for (const std::string& line : list) {
            FUZZ_CHECK(line.size() >= 3);
            const int n = std::stoi(line.substr(line.size() - 3));
            FUZZ_CHECK(n >= 1 && static_cast<std::size_t>(n) <= count);
            FUZZ_CHECK(IsUsableHorseRecord(n, ReadHorseText(scratch.path(), n)));
        }
}

// Edit a horse of the list: only its record changes.
void CheckEdit(const ScratchDir& scratch, const std::string& file, bool present,
               std::uint32_t seed) {
    Window w(seed);
    AddHorseForm form(w.state, w.ports);
    form.PressEdit();
    if (!form.PickList.empty()) {
        form.DoubleClickHorse(static_cast<int>(seed % form.PickList.size()));
        form.EditName("Edited By Fuzzing");
        form.PressColour();
        form.PressFactor(static_cast<int>(seed % 3));
        form.PressFurlong6f(static_cast<int>(seed % 6));
        form.PressFurlong8f(static_cast<int>(seed % 8));
    }
    form.PressSave();
    FUZZ_CHECK(scratch.Exists("HORSES.VD") == present);
    if (present) {
        const std::string after = *scratch.Read("HORSES.VD");
        FUZZ_CHECK(after.size() == file.size());
        for (std::size_t i : Changed(file, after))
            FUZZ_CHECK(form.EditHorseNo >= 1 && i / kLength + 1 == static_cast<std::size_t>(form.EditHorseNo));
        scratch.Write("HORSES.VD", file);
    }
}

// Add a horse: one whole record after the last whole one, nothing else.
void CheckAdd(const ScratchDir& scratch, const std::string& file, bool present,
              std::uint32_t seed) {
    const std::size_t count = file.size() / kLength;
    Window w(seed);
    AddHorseForm form(w.state, w.ports);
    form.PressAdd();
    form.EditName("Added By Fuzzing");
    form.EditAbbrev("Added");
    form.PressSave();
    FUZZ_CHECK(scratch.Exists("HORSES.VD") == present);
    if (present) {
        const std::string after = *scratch.Read("HORSES.VD");
        if (after != file) {
            FUZZ_CHECK(count < static_cast<std::size_t>(kMaxHorses));
            FUZZ_CHECK(after.size() == (count + 1) * kLength);
            FUZZ_CHECK(after.compare(0, count * kLength, file, 0, count * kLength) == 0);
            const std::string added = after.substr(count * kLength);
            FUZZ_CHECK(IsUsableHorseRecord(static_cast<int>(count + 1), added));
            FUZZ_CHECK(Trim(ParseHorseRecord(added).Name) == "Added By Fuzzing");
        }
        scratch.Write("HORSES.VD", file);
    }
}

// Reset every horse, with or without new ratings.
void CheckReset(const ScratchDir& scratch, const std::string& file, bool present,
                std::uint32_t seed) {
    const std::size_t count = file.size() / kLength;
    scratch.Write("RACES.VD", "history");
    scratch.Write("RECORDS.VD", "records");
    Window w(seed);
    w.fakes.dialogs.answers = {Answer::Yes, seed % 2 ? Answer::Yes : Answer::No};
    ResetHorses(w.state, w.ports);
    FUZZ_CHECK(scratch.Exists("HORSES.VD") == present);
    if (present) {
        const std::string after = *scratch.Read("HORSES.VD");
        FUZZ_CHECK(after.size() == file.size());
        // Numbers, names, abbreviations and a torn tail keep their bytes.
        for (std::size_t i : Changed(file, after)) FUZZ_CHECK(i < count * kLength && i % kLength >= 39);
        FUZZ_CHECK(!scratch.Exists("RACES.VD") && !scratch.Exists("RECORDS.VD"));
    } else {
        FUZZ_CHECK(scratch.Exists("RACES.VD") && scratch.Exists("RECORDS.VD"));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ScratchDir& scratch = ScratchDir::Get();
    scratch.Clear();
    const std::string file(reinterpret_cast<const char*>(data), size);
    const bool present = size > 0;  // no bytes: no horse file
    if (present) scratch.Write("HORSES.VD", file);
    const std::uint32_t seed = SeedOf(file);
    CheckPickList(scratch, file.size() / kLength);
    CheckEdit(scratch, file, present, seed);
    CheckAdd(scratch, file, present, seed);
    CheckReset(scratch, file, present, seed);
    return 0;
}
