/*
 * Turns the seats, stable, speed and auto mode of a meeting into fixed-width text records and
 * back. A save is formatted in full, spliced into the bytes of the whole file in memory, and
 * written out together with the other slots. A load goes in two steps: ReadSaveSlots parses the
 * file into state.SaveSlots, and ApplySavedGame later copies one parsed slot over the live state.
 * SaveLoadForm drives both, so its Load has to run before a slot is pressed or loaded. A
 * companion, when set, can stop a save before the file changes and hears of a load after the state
 * has changed.
 */
#include "game/saved_games.h"

#include <algorithm>
#include <cassert>
#include <filesystem>
#include <system_error>

#include "game/settings.h"
#include "platform/durable_file.h"
#include "platform/numbers.h"
#include "platform/record_file.h"
#include "platform/text_format.h"
#include "reports/meeting_statistics.h"

namespace verdano {
namespace {

// Five names of 20, four cash fields of 7, ten horses of 3 and three single digits: 100 + 28 + 30
// + 3 = 161.
constexpr std::size_t kSavedColumns = 161;  // the record without its CR LF

// A name field: control bytes can never reach the file, so the record keeps its width.
std::string NameField(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        // Without the cast a Latin-1 letter such as 0xE9 is negative where char is signed, would
        // count as below 0x20 and be dropped.
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) continue;
        clean += c;
    }
    // Fitted to 20 columns after the dropping, so a name that lost bytes is still padded to full
    // width.
    return FixedLeft(clean, 20);
}

// The field is one column wide: a value such as 12 is stored as '0', since two digits would shift
// what follows.
char DigitField(int value) { return value >= 0 && value <= 9 ? static_cast<char>('0' + value) : '0'; }

std::string CashRefusal(const MeetingState& state, int seat) {
    std::string name = Trim(state.PlayerNames[seat]);
    if (name.empty()) name = "Player " + IntText(seat);
    return "The cash of " + name + " (" + FormatNumber(state.PlayerCash[seat], "$#,###,##0") +
           ") does not fit in a saved game, which holds amounts from -$999,999 to "
           "$9,999,999.  The game was not saved.";
}

}  // namespace

std::filesystem::path SavedGamesPath(const std::filesystem::path& appDir) { return appDir / "SAVED.VD"; }

// Slots count from 0 but their titles from 1: slot 0 is "Game Slot 1".
std::string DefaultSavedRecord(int slot) {
    std::string record = FixedLeft("Game Slot " + IntText(slot + 1), 20);
    for (const char* name : {"Player One", "Player Two", "Player Three", "Player Four"})
        record += FixedLeft(name, 20);
    // $10,000 for each seat, then ten empty stable places.
    for (int k = 0; k < 4; ++k) record += "0010000";
    for (int k = 0; k < 10; ++k) record += "000";
    // Four human players, speed 0 and auto mode 0, in the order ParseSavedGame reads columns 158
    // to 160 (counted from 0).
    record += "400\r\n";
    assert(record.size() == kSavedGameLength);
    return record;
}

SavedGame ParseSavedGame(std::string_view record) {
    std::string padded(record.substr(0, kSavedGameLength));
    // A short record is filled with blanks, because substr throws when it starts beyond the end of
    // the text.
    padded.resize(kSavedGameLength, ' ');
    std::string_view r(padded);
    SavedGame slot;
    slot.GameName = std::string(r.substr(0, 20));
    for (int k = 1; k <= 4; ++k) {
        slot.SavedNames[k] = std::string(r.substr(20 + static_cast<std::size_t>(k - 1) * 20, 20));
        slot.SavedCash[k] = ParseInt(r.substr(100 + static_cast<std::size_t>(k - 1) * 7, 7));
    }
    // Stable entries stay text here; ApplySavedGame turns them into numbers and checks them. The
    // tenth starts at 128 + 27 = 155 and ends just before the seat count at 158.
    for (int k = 1; k <= 10; ++k)
        slot.SavedStable[k] = std::string(r.substr(128 + static_cast<std::size_t>(k - 1) * 3, 3));
    slot.SavedHumanPlayers = static_cast<std::int16_t>(ParseInt(r.substr(158, 1)));
    slot.SavedSpeed = static_cast<std::int16_t>(ParseInt(r.substr(159, 1)));
    slot.SavedAutoMode = static_cast<std::int16_t>(ParseInt(r.substr(160, 1)));
    return slot;
}

// The sign uses up one of the seven columns, which is why the two limits differ: 1250 becomes
// "0001250" and -1250 becomes "-001250".
std::optional<std::string> SavedCashField(std::int32_t cash) {
    if (cash > kMaxSavedCash || cash < kMinSavedCash) return std::nullopt;
    if (cash < 0) return "-" + ZeroPad(-static_cast<long long>(cash), 6);
    return ZeroPad(cash, 7);
}

// The fields are appended in the order and widths that ParseSavedGame cuts by offset, so a change
// to one needs the same change in the other.
std::optional<std::string> FormatSavedGame(const MeetingState& state, std::string_view gameName) {
    std::string record = NameField(gameName);
    for (int k = 1; k <= 4; ++k) record += NameField(state.PlayerNames[k]);
    for (int k = 1; k <= 4; ++k) {
        auto cash = SavedCashField(state.PlayerCash[k]);
        if (!cash) return std::nullopt;
        record += *cash;
    }
    for (int k = 1; k <= 10; ++k) {
        int horse = state.StableHorses[k];
        // A number that is no horse is saved as an empty stable place, which also keeps the field
        // at three columns.
        record += horse >= 0 && horse <= kMaxHorses ? ZeroPad(horse, 3) : "000";
    }
    record += DigitField(state.HumanPlayers);
    record += DigitField(state.AnimationSpeed);
    record += DigitField(state.AutoMode);
    assert(record.size() == kSavedColumns);
    return record;
}

bool ReadSaveSlots(MeetingState& state) {
    const auto path = SavedGamesPath(state.AppDir);
    std::error_code ec;
    if (!FileExists(path)) {
        if (std::filesystem::exists(path, ec)) return false;  // a folder or a device in its place
        // Made in one step: a disk too full for it leaves no file at all.
        std::string fresh;
        for (int s = 0; s < kSaveSlotCount; ++s) fresh += DefaultSavedRecord(s);
        if (!WriteFileDurably(path, fresh)) return false;
    }
    auto bytes = ReadWholeFile(path);
    if (!bytes) return false;
    for (int s = 0; s < kSaveSlotCount; ++s) {
        auto begin = static_cast<std::size_t>(s) * kSavedGameLength;
        // A slot counts as present when all of its 163 bytes are there. A file of 400 bytes gives
        // slots 0 and 1 (326 bytes); slot 2 would need 489, so it and the later ones are defaults.
        state.SaveSlots[s] = bytes->size() >= begin + kSavedGameLength
                                 ? ParseSavedGame(std::string_view(*bytes).substr(begin, kSavedGameLength))
                                 : ParseSavedGame(DefaultSavedRecord(s));
    }
    return true;
}

// Unlike ReadSaveSlots this creates no file: a missing file or a slot past its end yields the
// default record. An empty string means a slot number out of range or a failed read.
std::string ReadSavedRecord(const std::filesystem::path& appDir, int slot) {
    if (slot < 0 || slot >= kSaveSlotCount) return {};
    const auto path = SavedGamesPath(appDir);
    if (!FileExists(path)) return DefaultSavedRecord(slot).substr(0, kSavedColumns);
    auto bytes = ReadWholeFile(path);
    if (!bytes) return {};
    const auto begin = static_cast<std::size_t>(slot) * kSavedGameLength;
    if (bytes->size() < begin + kSavedGameLength) return DefaultSavedRecord(slot).substr(0, kSavedColumns);
    return bytes->substr(begin, kSavedColumns);
}

SaveOutcome WriteSavedGame(const MeetingState& state, int slot, std::string_view gameName) {
    if (slot < 0 || slot >= kSaveSlotCount) return SaveOutcome::WriteFailed;
    // Formatted before the file is looked at, so a cash amount that does not fit ends the save
    // with nothing read or written.
    auto record = FormatSavedGame(state, gameName);
    if (!record) return SaveOutcome::CashDoesNotFit;
    const auto path = SavedGamesPath(state.AppDir);
    std::string file;
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        auto bytes = ReadWholeFile(path);
        // Going on with an empty string here would replace the other slots with defaults or drop
        // them.
        if (!bytes) return SaveOutcome::WriteFailed;
        file = std::move(*bytes);
    }
    const std::size_t begin = static_cast<std::size_t>(slot) * kSavedGameLength;
    if (file.size() < begin + kSavedGameLength) {
        // A short file: the slots before ours that it lacks get their
        // defaults, so ours lands at its own position with no hole before it.
        const std::size_t first = std::min<std::size_t>(file.size() / kSavedGameLength, static_cast<std::size_t>(slot));
        // Cuts off a partial record at the end. With 400 bytes and slot 5, first is 2: the file is
        // cut to 326 bytes, slots 2 to 4 get defaults and the new record follows.
        file.resize(first * kSavedGameLength);
        for (std::size_t s = first; s < static_cast<std::size_t>(slot); ++s) file += DefaultSavedRecord(static_cast<int>(s));
        file += *record + "\r\n";
    } else {
        // Exactly 161 columns are exchanged, so this slot's CR LF and the slots after it stay
        // where they are.
        file.replace(begin, kSavedColumns, *record);
    }
    // The whole file is put in place in one step: a save the disk has no room
    // for leaves the games saved before as they were, and no file that was not there.
    return WriteFileDurably(path, file) ? SaveOutcome::Saved : SaveOutcome::WriteFailed;
}

void ApplySavedGame(MeetingState& state, const SavedGame& slot) {
    // A count that is no seat count (a damaged slot) is read as the default four.
    state.HumanPlayers = slot.SavedHumanPlayers >= 1 && slot.SavedHumanPlayers <= 4 ? slot.SavedHumanPlayers
                                                                                    : std::int16_t{4};
    for (int k = 1; k <= 4; ++k) {
        state.PlayerNames[k] = Trim(slot.SavedNames[k]);
        state.PlayerCash[k] = slot.SavedCash[k];
    }
    // Entries before k were already overwritten by this loop, so the repeat check compares the
    // loaded horses with each other and not with the old stable. Entries 012, 045, 012 become 12,
    // 45, 0.
    for (int k = 1; k <= 10; ++k) {
        int horse = ParseInt(slot.SavedStable[k]);
        if (horse < 0 || horse > kMaxHorses) horse = 0;
        // A horse listed twice (a damaged or edited file) is owned once: the
        // repeat leaves its slot empty, as the claims report pays for it once.
        for (int j = 1; j < k && horse > 0; ++j)
            if (state.StableHorses[j] == horse) horse = 0;
        state.StableHorses[k] = static_cast<std::int16_t>(horse);
    }
    SelectSpeed(state, slot.SavedSpeed);  // any other value changes nothing
    // Any other digit leaves the current auto mode as it is.
    if (slot.SavedAutoMode == 0 || slot.SavedAutoMode == 1) state.AutoMode = slot.SavedAutoMode;
}

void SaveGame(MeetingState& /*state*/, SetupScreens& screens) { screens.ShowSaveWindow(); }

void LoadGame(MeetingState& state, SetupScreens& screens) {
    if (!screens.ShowLoadWindow()) return;
    // The exotic pools start afresh with the loaded game, unless its side
    // file brought back its open tickets and carry-overs.
    if (!state.Exotics.Restored) state.Exotics = ExoticBook{};
    // The mark serves one load. Left set, it would make the next load keep this game's pools even
    // without a side file of its own.
    state.Exotics.Restored = false;
    StartMeetingLog(state);
    state.View.NextRaceEnabled = true;
    state.View.SaveGameEnabled = true;
    state.View.NetWorthEnabled = true;
}

SaveLoadForm::SaveLoadForm(MeetingState& state, Ports& ports, Mode mode)
    : state_(state), ports_(ports), mode_(mode) {}

bool SaveLoadForm::Load() {
    SelectedSlot = 0;
    if (!ReadSaveSlots(state_)) {
        ports_.dialogs.Message(kSaveLoadError, "File Load Error", Icon::Exclamation);
        Closed = true;
        return false;
    }
    for (int s = 0; s < kSaveSlotCount; ++s) SlotCaptions[static_cast<std::size_t>(s)] = state_.SaveSlots[s].GameName;
    return true;
}

std::string SaveLoadForm::Caption() const { return mode_ == Mode::Save ? "Save a Game" : "Load a Game"; }

std::string SaveLoadForm::ActionCaption() const { return mode_ == Mode::Save ? "&Save Game" : "&Load"; }

// The caption's padding is trimmed off before it becomes the name text. A slot out of range
// changes neither the selection nor the name.
bool SaveLoadForm::PressSlot(int slot) {
    if (slot < 0 || slot >= kSaveSlotCount) return false;
    SelectedSlot = slot;
    NameText = Trim(SlotCaptions[static_cast<std::size_t>(slot)]);
    return mode_ == Mode::Save;
}

std::pair<int, int> SaveLoadForm::NameSelection() const { return {0, static_cast<int>(Trim(NameText).size())}; }

void SaveLoadForm::EditName(std::string latin1) { NameText = std::move(latin1); }

void SaveLoadForm::PressAction() {
    if (Trim(NameText).empty()) {
        ports_.dialogs.Message(kNoSlotSelected, "Verdano", Icon::Exclamation);
        return;
    }
    if (mode_ == Mode::Load) {
        // Takes the slot as Load parsed it; the file is not parsed again here.
        ApplySavedGame(state_, state_.SaveSlots[SelectedSlot]);
        Loaded = true;
        Closed = true;
        // Told last, so the companion works on a state that already holds the loaded game.
        if (Companion) Companion->AfterLoad(SelectedSlot, ReadSavedRecord(state_.AppDir, SelectedSlot));
        return;
    }
    if (Companion) {
        // When the cash does not fit there is no record and the companion is not asked, so it
        // prepares nothing for a save that WriteSavedGame will refuse below.
        const auto record = FormatSavedGame(state_, NameText);
        if (record && !Companion->BeforeSave(SelectedSlot, ReadSavedRecord(state_.AppDir, SelectedSlot), *record))
            return;
    }
    switch (WriteSavedGame(state_, SelectedSlot, NameText)) {
        case SaveOutcome::Saved:
            Closed = true;
            return;
        case SaveOutcome::CashDoesNotFit:
            // The outcome does not say which seat was at fault, so the first one whose cash has no
            // field is looked up for the message.
            for (int k = 1; k <= 4; ++k) {
                if (!SavedCashField(state_.PlayerCash[k])) {
                    ports_.dialogs.Message(CashRefusal(state_, k), "Verdano", Icon::Exclamation);
                    return;
                }
            }
            return;
        // Closed stays false on a failure, so the window remains open for another try.
        case SaveOutcome::WriteFailed:
            ports_.dialogs.Message(kSaveWriteError, "File Read Error", Icon::Exclamation);
            return;
    }
}

void SaveLoadForm::PressCancel() { Closed = true; }

}  // namespace verdano
