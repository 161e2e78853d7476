// A damaged SAVED.VD, as players leave it after editing by hand, copying
// between versions or filling a disk: loading and saving keep every other
// slot.
// Nothing may crash, trip a table bound or hang; the horse file is never
// created or grown; records other than the ones a rule writes keep their
// bytes; and every failure ends in the game's own message.
#include <gtest/gtest.h>

#include "racing/damaged_files.h"

namespace verdano {
namespace {

using namespace damaged_files;

// -------------------------------------------------------------- SAVED.VD

bool SameSlot(const SavedGame& a, const SavedGame& b) {
    // Compares the fields as the reader parsed them, not the bytes, so a slot that was damaged
    // before a save must still read as the same values after it.
    return a.GameName == b.GameName && a.SavedNames == b.SavedNames && a.SavedCash == b.SavedCash &&
           a.SavedStable == b.SavedStable && a.SavedHumanPlayers == b.SavedHumanPlayers &&
           a.SavedSpeed == b.SavedSpeed && a.SavedAutoMode == b.SavedAutoMode;
}

TEST(DamagedSavedGames, LoadingAndSavingKeepEveryOtherSlot) {
    std::string good;
    // Eight records of 163 bytes laid end to end, so slot s starts at s * 163; slot 2, for
    // example, starts at byte 326.
    for (int s = 0; s < kSaveSlotCount; ++s) good += DefaultSavedRecord(s);
    std::string garbled = good;
    // These 28 characters cover bytes 100 to 127 of the record, four cash fields of seven
    // characters, and end where the stable begins at 128.
    garbled = Put(garbled, 1 * 163 + 100, "ABCDEFG-999999+.-1.5x9999999");  // cash
    // The literal is split because a hex escape takes in all the hex digits that follow it;
    // joined, the last escape would swallow the 000. The 18 characters fill six of the ten
    // three-character stable numbers.
    garbled = Put(garbled, 2 * 163 + 128,
                  "ABC999-01 1 \xBD\xBC\xBE"
                  "000");                             // stable
    garbled = Put(garbled, 3 * 163 + 158, "X7\xFF");  // humans, speed, auto
    // Plain digits this time, but outside the ranges checked below: 0 humans, speed 9 and auto
    // mode 5.
    garbled = Put(garbled, 4 * 163 + 158, "095");
    // The zeros come from a count because a plain literal would end at the first of them. The 23
    // bytes fill the 20 of the game name and run three bytes into the name after it.
    garbled = Put(garbled, 5 * 163, std::string(20, '\0') + "\r\n\x7F");  // names
    garbled = Put(garbled, 6 * 163 + 161, "xx");                          // line end
    std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"one byte", "G"},
        {"most of a slot", good.substr(0, 100)},
        {"a slot without its line feed", good.substr(0, 162)},
        {"one slot", good.substr(0, 163)},
        {"three and a bit", good.substr(0, 3 * 163 + 40)},
        {"one byte short", good.substr(0, 8 * 163 - 1)},
        {"extra bytes", good + "extra bytes that belong to no slot"},
        {"two slots too many", good + good.substr(0, 2 * 163)},
        {"garbled fields", garbled},
    };
    // A fixed seed gives the same cases on each run, so a failure can be repeated. Lengths up to
    // 2000 fall on both sides of the 1304 bytes that eight slots take.
    std::mt19937 rng(99);
    for (int k = 0; k < 40; ++k) {
        const std::size_t length = std::uniform_int_distribution<std::size_t>(0, 2000)(rng);
        cases.push_back(
            {"random " + std::to_string(k),
             k % 2 ? Mangled(rng, good + good, length) : RandomBytes(rng, length, k % 4 == 0)});
    }

    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        TempDir dir;
        dir.WriteFile("SAVED.VD", bytes);
        MeetingState state;
        state.AppDir = dir.path();
        FakePorts fakes;

        // Loading: the slots read, every one loads into a sane game.
        SaveLoadForm load(state, fakes.ports, SaveLoadForm::Mode::Load);
        ASSERT_TRUE(load.Load()) << Describe(fakes.dialogs.shown);
        // Kept as the reference for the reread after each save. Slots that the file holds in part
        // or not at all have no full record to compare, but their parsed values must still agree.
        const auto slotsBefore = state.SaveSlots;
        for (int s = 0; s < kSaveSlotCount; ++s) {
            EXPECT_EQ(load.SlotCaptions[static_cast<std::size_t>(s)].size(), 20u);
            MeetingState loaded = state;
            SaveLoadForm form(loaded, fakes.ports, SaveLoadForm::Mode::Load);
            ASSERT_TRUE(form.Load());
            form.PressSlot(s);
            form.PressAction();
            if (!form.Loaded) continue;  // a blank game name: "No Games Slot was Selected!"
            EXPECT_TRUE(loaded.HumanPlayers >= 1 && loaded.HumanPlayers <= 4);
            EXPECT_TRUE(loaded.AnimationSpeed >= 0 && loaded.AnimationSpeed <= 2);
            EXPECT_TRUE(loaded.AutoMode == 0 || loaded.AutoMode == 1);
            for (int k = 1; k <= 10; ++k)
                EXPECT_TRUE(loaded.StableHorses[k] >= 0 && loaded.StableHorses[k] <= 999);
            for (int k = 1; k <= 4; ++k) EXPECT_LE(loaded.PlayerNames[k].size(), 20u);
        }
        for (const ShownMessage& m : fakes.dialogs.shown)
            EXPECT_TRUE(Is(m, kNoSlotSelected, "Verdano"));
        EXPECT_EQ(dir.ReadFile("SAVED.VD"), bytes) << "loading changed the file";

        // Saving into each slot leaves every other slot as it was.
        for (int s = 0; s < kSaveSlotCount; ++s) {
            // The damaged bytes go back before each save; otherwise slots written in earlier
            // rounds would still be in the file.
            dir.WriteFile("SAVED.VD", bytes);
            MeetingState game = state;
            game.HumanPlayers = 2;
            game.PlayerCash[1] = 123456;
            FakePorts savePorts;
            SaveLoadForm save(game, savePorts.ports, SaveLoadForm::Mode::Save);
            ASSERT_TRUE(save.Load());
            save.PressSlot(s);
            save.EditName("Saved Here");
            save.PressAction();
            EXPECT_TRUE(save.Closed) << "slot " << s << Describe(savePorts.dialogs.shown);
            EXPECT_TRUE(savePorts.dialogs.shown.empty()) << Describe(savePorts.dialogs.shown);

            const std::string after = dir.ReadFile("SAVED.VD");
            const std::size_t begin = static_cast<std::size_t>(s) * kSavedGameLength;
            // A save may lengthen the file just to the end of its own slot, and must not shorten
            // it. With 1 byte on disk, saving slot 2 gives 326 + 163 = 489 bytes; a file of 1630
            // bytes stays at 1630.
            EXPECT_EQ(after.size(), std::max(bytes.size(), begin + kSavedGameLength))
                << "slot " << s;
            for (int t = 0; t < kSaveSlotCount; ++t) {
                const std::size_t from = static_cast<std::size_t>(t) * kSavedGameLength;
                // Only slots held in full are compared byte for byte. The 529-byte case has slots
                // 0 to 2 whole and 40 bytes of slot 3, which is left to the reread below.
                if (t == s || bytes.size() < from + kSavedGameLength) continue;
                EXPECT_EQ(after.substr(from, kSavedGameLength),
                          bytes.substr(from, kSavedGameLength))
                    << "saving slot " << s << " changed slot " << t;
            }
            const std::size_t end = 8 * kSavedGameLength;
            if (bytes.size() > end) {
                EXPECT_EQ(after.substr(end), bytes.substr(end)) << "bytes after the slots";
            }

            // A fresh state, so the values come from the disk and not from the form that saved
            // them.
            MeetingState reread;
            reread.AppDir = dir.path();
            ASSERT_TRUE(ReadSaveSlots(reread));
            for (int t = 0; t < kSaveSlotCount; ++t) {
                if (t == s) {
                    EXPECT_EQ(reread.SaveSlots[t].GameName, FixedLeft("Saved Here", 20));
                    EXPECT_EQ(reread.SaveSlots[t].SavedCash[1], 123456);
                    EXPECT_EQ(reread.SaveSlots[t].SavedHumanPlayers, 2);
                } else {
                    EXPECT_TRUE(SameSlot(reread.SaveSlots[t], slotsBefore[t]))
                        << "slot " << t << " reads differently";
                }
            }
        }
    }
}

}  // namespace
}  // namespace verdano
