#include "game/horse_editor.h"

#include <algorithm>

#include "platform/numbers.h"
#include "platform/record_file.h"
#include "platform/text_format.h"
#include "wagering/multi_race_pools.h"

namespace verdano {

namespace {

// Latin-1 letters compared without regard to case.
unsigned char Folded(char c) {
    // Plain char may be signed, which would make accented letters negative and fail the range
    // tests.
    auto u = static_cast<unsigned char>(c);
    // In Latin-1 a capital lies 32 below its small letter, so 0xC9 becomes 0xE9. 0xD7 is the
    // multiplication sign in the middle of the capitals and must stay as it is.
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7)) return u + 32;
    return u;
}

bool NameBefore(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Folded(x) < Folded(y); });
}

// Steps up by one and wraps past high: with 6 to 10, a 9 goes to 10 and then to 6. Only the top is
// tested, so a stored value below low climbs one step a press.
std::int16_t Cycle(std::int16_t shown, int low, int high) {
    int next = shown + 1;
    return static_cast<std::int16_t>(next > high ? low : next);
}

// Furlong k + 1 of a distance's furlongs (1-based, count of them) steps on,
// and the distance's rating is their total again.
template <typename Furlongs>
void CycleFurlong(Furlongs& furlongs, int count, int k, std::int16_t& rating) {
    if (k < 0 || k >= count) return;
    furlongs[k + 1] = Cycle(furlongs[k + 1], 6, 16);
    // Summed afresh rather than adjusted, so a stored rating that disagreed with its furlongs is
    // put right by the first press. A furlong going from 16 back to 6 lowers the rating by 10.
    int total = 0;
    for (int f = 1; f <= count; ++f) total += furlongs[f];
    rating = static_cast<std::int16_t>(total);
}

}  // namespace

// The ratings must equal the sums of their furlongs: 4 x 12 + 2 x 11 = 70 and 2 x 12 + 6 x 11 =
// 90. Both lie under the limits PressSave checks.
HorseRecord NewHorseTemplate(int number) {
    HorseRecord h;
    h.Number = ZeroPad(number, 3);
    h.Name = FixedLeft("<Insert Name>", 25);
    h.Abbrev = std::string(11, ' ');
    h.Colour = "B";
    h.Consistency = h.DirtFactor = h.TurfFactor = 9;
    h.Rating6f = 70;
    const std::int16_t six[] = {12, 12, 12, 12, 11, 11};
    for (int k = 1; k <= 6; ++k) h.Furlong6f[k] = six[k - 1];
    h.Rating8f = 90;
    const std::int16_t mile[] = {12, 12, 11, 11, 11, 11, 11, 11};
    for (int k = 1; k <= 8; ++k) h.Furlong8f[k] = mile[k - 1];
    h.LastFinish6f = h.LastFinish8f = "00/00";
    return h;
}

bool ReadPickList(const std::filesystem::path& appDir, std::vector<std::string>& lines) {
    lines.clear();
    // The scan leaves out a damaged record; the others are listed.
    const bool read = ForEachHorse(appDir, [&](int, std::string_view record) {
        // A record starts with three digits of number and 25 characters of name. The number goes
        // last in the line because DoubleClickHorse reads it back from there; after sorting, the
        // line's position no longer tells which record it is.
        lines.push_back(std::string(record.substr(3, 25)) + "  Horse #" +
                        std::string(record.substr(0, 3)));
        return true;
    });
    // Whole lines are compared, but the name fills the first 25 characters, so the number decides
    // only between equal names.
    std::stable_sort(lines.begin(), lines.end(), NameBefore);
    return read;
}

AddHorseForm::AddHorseForm(GameState& state, Ports& ports) : state_(state), ports_(ports) {}

void AddHorseForm::FileError() {
    ports_.dialogs.Message(kEditorFileError, "File Read Error", Icon::Exclamation);
}

void AddHorseForm::PressAdd() {
    // A 1000th horse's number would not fit its three digits: the player is
    // told, and may still edit the horses there are.
    if (FileExists(HorseFilePath(state_.AppDir)) && CountHorses(state_.AppDir) >= kMaxHorses) {
        ports_.dialogs.Message(kHorseFileFull, "Verdano", Icon::Exclamation);
        return;
    }
    ChoiceVisible = false;
    ClosingVisible = true;
    PrepareNewHorse();
}

void AddHorseForm::PressEdit() {
    ChoiceVisible = false;
    ClosingVisible = true;
    ListHorsesForEdit();
}

void AddHorseForm::PrepareNewHorse() {
    // Returning here leaves EditHorseNo untouched, and while that is 0 PressSave writes nothing.
    if (!FileExists(HorseFilePath(state_.AppDir))) return FileError();
    // The new horse goes right after the last whole record, and its number
    // is that record position: a damaged or partial last record cannot send
    // it over another horse.
    const int number = CountHorses(state_.AppDir) + 1;
    Horse = NewHorseTemplate(number);
    EditHorseNo = static_cast<std::int16_t>(number);
    ShowHorseInEditor();
}

void AddHorseForm::ListHorsesForEdit() {
    if (!FileExists(HorseFilePath(state_.AppDir)) || !ReadPickList(state_.AppDir, PickList)) {
        // A scan that failed midway may have left some lines behind.
        PickList.clear();
        return FileError();
    }
    PickListVisible = true;
}

void AddHorseForm::DoubleClickHorse(int line) {
    if (!PickListVisible || line < 0 || line >= static_cast<int>(PickList.size())) return;
    const std::string& text = PickList[static_cast<std::size_t>(line)];
    if (text.size() < 3) return;
    // The line's last three characters are the number: "Horse #042" gives 42.
    const int number = ParseInt(std::string_view(text).substr(text.size() - 3));
    if (number < 1 || number > kMaxHorses) return;  // the line names no horse
    PickListVisible = false;
    if (!FileExists(HorseFilePath(state_.AppDir))) return FileError();
    // Read afresh from the file, which may have changed since the list was made, so the record is
    // checked again before it replaces Horse.
    const std::string record = ReadHorseText(state_.AppDir, number);
    if (!IsUsableHorseRecord(number, record)) return FileError();
    ParseHorseRecordInto(record, Horse);
    EditHorseNo = static_cast<std::int16_t>(number);
    ShowHorseInEditor();
}

// An unknown colour code leaves ColourText as it was.
void AddHorseForm::ShowHorseInEditor() {
    NameText = Horse.Name;
    AbbrevText = Horse.Abbrev;
    if (Horse.Colour == "B") ColourText = "Black";
    else if (Horse.Colour == "G") ColourText = "Grey";
    else if (Horse.Colour == "R") ColourText = "Brown";
    FieldsVisible = true;
}

// Goes round B, G, R and back to B; a code outside these three matches no branch and stays
// unchanged.
void AddHorseForm::PressColour() {
    if (Horse.Colour == "B") {
        Horse.Colour = "G";
        ColourText = "Grey";
    } else if (Horse.Colour == "G") {
        Horse.Colour = "R";
        ColourText = "Bay";
    } else if (Horse.Colour == "R") {
        Horse.Colour = "B";
        ColourText = "Black";
    }
}

void AddHorseForm::PressFactor(int k) {
    std::int16_t* factors[] = {&Horse.Consistency, &Horse.DirtFactor, &Horse.TurfFactor};
    if (k < 0 || k > 2) return;
    *factors[k] = Cycle(*factors[k], 6, 10);
}

void AddHorseForm::PressFurlong6f(int k) { CycleFurlong(Horse.Furlong6f, 6, k, Horse.Rating6f); }

void AddHorseForm::PressFurlong8f(int k) { CycleFurlong(Horse.Furlong8f, 8, k, Horse.Rating8f); }

void AddHorseForm::PressSave() {
    if (Horse.Rating6f > kMaxRating6f || Horse.Rating8f > kMaxRating8f) {
        ports_.dialogs.Message(kSpeedTooFast, "Verdano", Icon::Exclamation);
        return;
    }
    Closed = true;
    // No horse chosen or prepared yet: nothing is written.
    if (!FileExists(HorseFilePath(state_.AppDir)) || EditHorseNo == 0) return FileError();
    Horse.Name = FixedLeft(NameText, 25);
    Horse.Abbrev = FixedLeft(AbbrevText, 11);
    Horse.Number = ZeroPad(EditHorseNo, 3);
    if (!WriteHorseRecord(state_.AppDir, EditHorseNo, Horse)) return FileError();
    // The coming races were drawn from the horses as they were.
    RefundMultiRaceTickets(state_, ports_.dialogs);
}

}  // namespace verdano
