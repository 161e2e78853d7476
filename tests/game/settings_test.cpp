/*
 * Drives the race settings through their menu operations, the random draw and the "Current
 * Settings" window, and checks the MeetingState, the board's texts and the message boxes that
 * result. Tests begin from StartState and pass fake ports wherever an operation may show a box or
 * draw a number. The menu tests compare whole Snapshots, so a side effect on a neighbouring
 * setting fails as well. The draw tests script the random values and count reseeds and draws,
 * while ScriptedRaceType stands for the player at the window. Distance and surface depend on each
 * other, which makes the order of calls matter: turf needs one mile first, six furlongs needs dirt
 * first.
 */
#include "game/settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <tuple>

#include "game/main_window.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace verdano {
namespace {

using testing::FakePorts;
using testing::TempDir;

// The settings a menu operation may touch.
struct Settings {
    // Snapshot fills this struct by position, so the order of the members is part of its contract.
    // The interval is the timer value that goes with the speed: 120, 150 and 200 for speeds 0, 1
    // and 2.
    int furlongs, field, speed, sound, autoMode, interval;
    Surface surface;
    RaceClass type;
    std::int32_t purse;
    std::string distance, conditions;
    bool turf;
    bool operator==(const Settings&) const = default;
};

// Copies the values, texts included, so a snapshot stays as it was while the state goes on
// changing. The first six are all numbers: two of them swapped here would still compile and
// compare under the wrong names.
Settings Snapshot(const MeetingState& s) {
    return {s.RaceFurlongs, s.FieldSize, s.AnimationSpeed, s.SoundOn, s.AutoMode, s.View.Timer2Interval,
            s.TrackSurface, s.RaceCondition, s.Purse, s.View.DistanceText, s.View.ConditionsText,
            s.View.TurfColour};
}

// GoogleTest finds this operator by the argument's type and prints both sides of a failed
// comparison with it. The brackets make an empty text or a stray space visible; turf is the view's
// colour flag, not the surface.
std::ostream& operator<<(std::ostream& out, const Settings& s) {
    return out << s.furlongs << "f field " << s.field << " speed " << s.speed << " sound " << s.sound
               << " auto " << s.autoMode << " interval " << s.interval << " turf " << s.turf
               << " type " << static_cast<int>(s.type) << " purse " << s.purse << " [" << s.distance
               << "] [" << s.conditions << "]";
}

// The state at program start: one mile on dirt, 12 horses, allowance.
// A game directory without a records file, so the board's record stays empty.
MeetingState StartState() {
    // One directory serves all calls and lives until the program ends, so the path put in AppDir
    // outlasts this function. A test that needs a records file must use a TempDir of its own, or
    // its file would show up in the other tests.
    static const TempDir dir;
    MeetingState s;
    s.AppDir = dir.path();
    s.View.ConditionsText = AllowanceConditionsText();
    return s;
}

// Records every reseed ('r') and draw ('n') of the scripted source.
class LoggingRandom : public Random {
public:
    // Keeps a reference only: the inner source must outlive this object.
    explicit LoggingRandom(Random& inner) : inner_(inner) {}
    float Next() override {
        log += 'n';
        return inner_.Next();
    }
    // The reseed is logged and not passed on, so the inner source's own count of reseeds does not
    // move.
    void Reseed() override { log += 'r'; }
    std::string log;

private:
    Random& inner_;
};

// Each case takes a snapshot after its preparation, applies the one expected change to that copy
// and compares it with the state after the operation. An empty expectation therefore means that
// nothing at all may change, as for fields of 4 and 13, just outside the allowed 5 to 12.
TEST(Settings, EachMenuOperationChangesOnlyItsSetting) {
    struct Case {
        const char* name;
        std::function<void(MeetingState&, Ports&)> prepare;  // run before, not checked
        std::function<void(MeetingState&, Ports&)> operation;
        std::function<void(Settings&)> expect;
    };
    // For cases that can start straight from StartState. The others first move the setting away
    // from the value under test: the start is already at one mile, so "one mile" has to come from
    // six furlongs to prove anything.
    auto none = [](MeetingState&, Ports&) {};
    const Case cases[] = {
        {"six furlongs", none, [](MeetingState& s, Ports& p) { SelectSixFurlongs(s, p); },
         [](Settings& e) { e.furlongs = 6, e.distance = "6 Furlongs"; }},
        {"one mile", [](MeetingState& s, Ports& p) { SelectSixFurlongs(s, p); },
         [](MeetingState& s, Ports& p) { SelectOneMile(s, p); },
         [](Settings& e) { e.furlongs = 8, e.distance = "1 Mile"; }},
        {"turf", none, [](MeetingState& s, Ports& p) { SelectTurf(s, p); },
         [](Settings& e) { e.surface = Surface::Turf, e.turf = true; }},
        {"dirt", [](MeetingState& s, Ports& p) { SelectTurf(s, p); },
         [](MeetingState& s, Ports& p) { SelectDirt(s, p); },
         [](Settings& e) { e.surface = Surface::Dirt, e.turf = false; }},
        {"field 5", none, [](MeetingState& s, Ports&) { SelectField(s, 5); }, [](Settings& e) { e.field = 5; }},
        {"field 9", none, [](MeetingState& s, Ports&) { SelectField(s, 9); }, [](Settings& e) { e.field = 9; }},
        {"field 4 ignored", none, [](MeetingState& s, Ports&) { SelectField(s, 4); }, [](Settings&) {}},
        {"field 13 ignored", none, [](MeetingState& s, Ports&) { SelectField(s, 13); }, [](Settings&) {}},
        {"fast", [](MeetingState& s, Ports&) { SelectSpeed(s, 2); },
         [](MeetingState& s, Ports&) { SelectSpeed(s, 0); },
         [](Settings& e) { e.speed = 0, e.interval = 120; }},
        {"medium", none, [](MeetingState& s, Ports&) { SelectSpeed(s, 1); },
         [](Settings& e) { e.speed = 1, e.interval = 150; }},
        {"slow", none, [](MeetingState& s, Ports&) { SelectSpeed(s, 2); },
         [](Settings& e) { e.speed = 2, e.interval = 200; }},
        {"speed 3 ignored", none, [](MeetingState& s, Ports&) { SelectSpeed(s, 3); }, [](Settings&) {}},
        {"allowance maiden", none,
         [](MeetingState& s, Ports&) { SelectRaceType(s, RaceClass::AllowanceMaiden); },
         [](Settings& e) {
             e.type = RaceClass::AllowanceMaiden, e.purse = 12000,
             e.conditions = "ALLOWANCE Purse $12,000\r\nMaiden 3-Year-Olds and Upward";
         }},
        {"claiming", none, [](MeetingState& s, Ports&) { SelectRaceType(s, RaceClass::Claiming); },
         [](Settings& e) {
             e.type = RaceClass::Claiming, e.purse = 16000,
             e.conditions = "CLAIMING Purse $16,000\r\n3-Year-Olds and Upward\r\nCLAIMING PRICE $50,000";
         }},
        {"claiming maiden", none,
         [](MeetingState& s, Ports&) { SelectRaceType(s, RaceClass::ClaimingMaiden); },
         [](Settings& e) {
             e.type = RaceClass::ClaimingMaiden, e.purse = 10000,
             e.conditions =
                 "CLAIMING Purse $10,000\r\nMaiden 3-Year-Olds and Upward\r\nCLAIMING PRICE $25,000";
         }},
        {"stakes", none, [](MeetingState& s, Ports&) { SelectRaceType(s, RaceClass::Stakes); },
         [](Settings& e) {
             // The stakes purse depends on the field: 20,000 and 4,000 for each horse, so the 12
             // horses of the start give 68,000.
             e.type = RaceClass::Stakes, e.purse = 68000,
             e.conditions = "STAKES RACE Purse $68,000\r\n3-Year-Olds and Upward";
         }},
        {"allowance", [](MeetingState& s, Ports&) { SelectRaceType(s, RaceClass::Claiming); },
         [](MeetingState& s, Ports&) { SelectRaceType(s, RaceClass::Allowance); },
         [](Settings& e) {
             // Allowance is the type at the start, so the case goes through claiming first;
             // otherwise purse and text would already be right.
             e.type = RaceClass::Allowance, e.purse = 20000,
             e.conditions = "ALLOWANCE Purse $20,000\r\n3-Year-Olds and Upward";
         }},
        {"sound off", none, [](MeetingState& s, Ports&) { ToggleSound(s); }, [](Settings& e) { e.sound = 0; }},
        {"sound on again", [](MeetingState& s, Ports&) { ToggleSound(s); },
         [](MeetingState& s, Ports&) { ToggleSound(s); }, [](Settings& e) { e.sound = 1; }},
        {"auto mode on", none, [](MeetingState& s, Ports& p) { ToggleAutoMode(s, p); },
         [](Settings& e) { e.autoMode = 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakePorts fake;
        // A fresh state and fresh fakes for each case, so the cases do not depend on their order.
        MeetingState state = StartState();
        c.prepare(state, fake.ports);
        Settings expected = Snapshot(state);
        c.expect(expected);
        // Boxes shown during the preparation do not count against the operation.
        fake.dialogs.shown.clear();
        c.operation(state, fake.ports);
        EXPECT_EQ(Snapshot(state), expected);
        // Auto mode is the one operation here that announces itself with a box; its wording has a
        // test of its own. The exemption goes by the case's name, so the two strings must be
        // changed together.
        if (std::string(c.name) != "auto mode on") {
            EXPECT_TRUE(fake.dialogs.shown.empty());
        }
    }
}

TEST(Settings, SixFurlongsOnTurfIsRefusedBothWays) {
    FakePorts fake;
    MeetingState state = StartState();
    // Allowed, since the start is at one mile.
    SelectTurf(state, fake.ports);
    Settings onTurf = Snapshot(state);
    SelectSixFurlongs(state, fake.ports);
    EXPECT_EQ(Snapshot(state), onTurf);
    // An assertion that stops the test, because the lines below index into the list.
    ASSERT_EQ(fake.dialogs.shown.size(), 1u);
    EXPECT_EQ(fake.dialogs.shown[0].text,
              "There is no Six Furlong race on turf.  Set track to DIRT before changing to this distance.");
    EXPECT_EQ(fake.dialogs.shown[0].title, "Verdano");
    EXPECT_EQ(fake.dialogs.shown[0].icon, Icon::Exclamation);
    EXPECT_EQ(fake.dialogs.shown[0].buttons, Buttons::Ok);

    // Back to dirt first, or six furlongs would be refused again. The count of two boxes further
    // down also shows that neither of these two steps raised one.
    SelectDirt(state, fake.ports);
    SelectSixFurlongs(state, fake.ports);
    Settings sixOnDirt = Snapshot(state);
    SelectTurf(state, fake.ports);
    EXPECT_EQ(Snapshot(state), sixOnDirt);
    ASSERT_EQ(fake.dialogs.shown.size(), 2u);
    EXPECT_EQ(fake.dialogs.shown[1].text,
              "There is no Six Furlong race on turf.  Set distance to ONE MILE before changing to this "
              "surface.");
    EXPECT_EQ(fake.dialogs.shown[1].icon, Icon::Exclamation);

    // One mile first, then turf goes through.
    SelectOneMile(state, fake.ports);
    // The box count after this stays at two: the accepted change is silent.
    SelectTurf(state, fake.ports);
    EXPECT_EQ(state.TrackSurface, Surface::Turf);
    EXPECT_TRUE(state.View.TurfColour);
    EXPECT_EQ(fake.dialogs.shown.size(), 2u);
}

// Changing the field has to recompute both the purse and the conditions text: 5 horses give 20,000
// + 5 x 4,000 = 40,000, and 8 give 52,000.
TEST(Settings, StakesPurseFollowsTheField) {
    FakePorts fake;
    MeetingState state = StartState();
    SelectRaceType(state, RaceClass::Stakes);
    EXPECT_EQ(state.Purse, 68000);
    SelectField(state, 5);
    EXPECT_EQ(state.Purse, 40000);
    EXPECT_EQ(state.View.ConditionsText, "STAKES RACE Purse $40,000\r\n3-Year-Olds and Upward");
    SelectField(state, 8);
    EXPECT_EQ(state.Purse, 52000);
    // Another type keeps its purse whatever the field.
    SelectRaceType(state, RaceClass::Claiming);
    // With 11 horses a stakes race would be worth 64,000; the claiming purse stays at 16,000.
    SelectField(state, 11);
    EXPECT_EQ(state.Purse, 16000);
}

TEST(Settings, AutoModeSaysWhichWayItTurned) {
    FakePorts fake;
    MeetingState state = StartState();
    ToggleAutoMode(state, fake.ports);
    ToggleAutoMode(state, fake.ports);
    EXPECT_EQ(state.AutoMode, 0);
    ASSERT_EQ(fake.dialogs.shown.size(), 2u);
    EXPECT_EQ(fake.dialogs.shown[0].text, "Auto Mode is now on.  Races will be selected randomly.");
    EXPECT_EQ(fake.dialogs.shown[0].title, "Auto Mode Now On");
    EXPECT_EQ(fake.dialogs.shown[0].icon, Icon::Information);
    EXPECT_EQ(fake.dialogs.shown[1].text,
              "Auto Mode is now off.  You can select races manually rather than from a daily racing card.");
    EXPECT_EQ(fake.dialogs.shown[1].title, "Auto Mode Now Off");
    EXPECT_EQ(fake.dialogs.shown[1].icon, Icon::Information);
}

// Walks through all 2 x 4 x 8 x 6 = 384 combinations of starting corner and draw results. The
// table is the expected type for each sixth of the range: allowance and claiming hold two places
// each, their maiden forms one each, and stakes has none.
TEST(Settings, RandomSettingsMapEveryDrawAndReseedFirst) {
    const RaceClass types[6] = {RaceClass::Allowance, RaceClass::Allowance, RaceClass::AllowanceMaiden,
                                RaceClass::Claiming,  RaceClass::Claiming,  RaceClass::ClaimingMaiden};
    for (bool fromTurf : {false, true})
    for (int d = 0; d < 4; ++d)
        for (int n = 0; n < 8; ++n)
            for (int t = 0; t < 6; ++t) {
                SCOPED_TRACE(::testing::Message() << fromTurf << " " << d << " " << n << " " << t);
                FakePorts fake;
                fake.random.strict = true;
                // Each value lies in the middle of its slot, so rounding cannot move it to a
                // neighbour. For example n = 7 gives 7.5 / 8 = 0.9375, which times 8 is 7.5, cut
                // to 7: a field of 12.
                fake.random.values = {(d + 0.5f) / 4, (n + 0.5f) / 8, (t + 0.5f) / 6};
                LoggingRandom random(fake.random);
                // The same fakes as in fake.ports, with only the random source replaced by the
                // logging one.
                Ports ports{fake.dialogs, fake.sound, fake.printer, fake.help, random};
                MeetingState state = StartState();
                // Start from an awkward corner, six furlongs on dirt or one mile
                // on turf, with stakes: only the written order meets no refusal.
                if (fromTurf)
                    SelectTurf(state, ports);
                else
                    SelectSixFurlongs(state, ports);
                SelectRaceType(state, RaceClass::Stakes);
                DrawRandomSettings(state, ports);
                // One reseed before the first draw, then exactly three draws: distance with
                // surface, field, type. A change of this order would give the scripted values to
                // the wrong settings.
                EXPECT_EQ(random.log, "rnnn");
                // One draw decides both: 0 and 1 are six furlongs on dirt, 2 is one mile on dirt,
                // 3 is one mile on turf. Six furlongs on turf has no slot.
                EXPECT_EQ(state.RaceFurlongs, d < 2 ? 6 : 8);
                EXPECT_EQ(state.TrackSurface, d == 3 ? Surface::Turf : Surface::Dirt);
                EXPECT_EQ(state.View.TurfColour, d == 3);
                EXPECT_EQ(state.FieldSize, n + 5);
                EXPECT_EQ(state.RaceCondition, types[t]);
                // Compares with the game's own purse function, so it shows that type and field
                // were both applied; the amounts themselves are pinned in the menu tests.
                EXPECT_EQ(state.Purse, RacePurse(types[t], n + 5));
                EXPECT_TRUE(fake.dialogs.shown.empty());
            }

    // Rnd x 6 in single precision: this value gives 5, not the 4 of a double product.
    FakePorts fake;
    // The third value is the float just below 5/6. Times 6 it is exactly 5 - 2^-23, but floats
    // just under 5 are 2^-21 apart, so the single-precision product rounds up to 5.
    fake.random.values = {0.0f, 0.0f, 0x1.aaaaaap-1f};
    MeetingState state = StartState();
    DrawRandomSettings(state, fake.ports);
    EXPECT_EQ(state.RaceCondition, RaceClass::ClaimingMaiden);
}

TEST(Settings, DistanceAndSurfaceShowTheirTrackRecord) {
    TempDir dir;
    // A record is 30 bytes: the holder padded to 25, three digits and the line end. A holder
    // longer than 25 characters would be cut.
    auto record = [](const std::string& holder) {
        std::string r = holder;
        r.resize(25, ' ');
        return r + "165\r\n";
    };
    // The position in the file tells the records apart: six furlongs, one mile on dirt, one mile
    // on turf.
    dir.WriteFile("RECORDS.VD", record("Sprinter") + record("Miler") + record("Turfer"));
    FakePorts fake;
    MeetingState state = StartState();
    state.AppDir = dir.path();
    const struct {
        const char* name;
        std::function<void(MeetingState&, Ports&)> operation;
        const char* holder;
    } steps[] = {
        {"six furlongs", [](MeetingState& s, Ports& p) { SelectSixFurlongs(s, p); }, "Sprinter ("},
        {"one mile", [](MeetingState& s, Ports& p) { SelectOneMile(s, p); }, "Miler ("},
        {"turf", [](MeetingState& s, Ports& p) { SelectTurf(s, p); }, "Turfer ("},
        {"dirt", [](MeetingState& s, Ports& p) { SelectDirt(s, p); }, "Miler ("},
    };
    // The steps share one state and build on each other: turf is accepted only because one mile
    // came before it, and dirt at the end finds the distance still at one mile.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // Emptied first, so a text left by the step before cannot pass for this one's.
        state.View.TrackRecordText.clear();
        step.operation(state, fake.ports);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. The expected "Sprinter (" also shows that the padding of the name is gone.
        EXPECT_EQ(state.View.TrackRecordText.rfind(step.holder, 0), 0u) << state.View.TrackRecordText;
    }
    EXPECT_TRUE(fake.dialogs.shown.empty());

    // A records file too short to read: the distance changes and the player is told.
    dir.WriteFile("RECORDS.VD", "short");
    // The board still showed the miler's record; after the failed read it must be blank, not keep
    // the record of another distance.
    SelectSixFurlongs(state, fake.ports);
    EXPECT_EQ(state.RaceFurlongs, 6);
    EXPECT_EQ(state.View.TrackRecordText, "");
    ASSERT_EQ(fake.dialogs.shown.size(), 1u);
    EXPECT_EQ(fake.dialogs.shown[0].text, "There was an error opening RECORDS.VD");
    EXPECT_EQ(fake.dialogs.shown[0].title, "File Read Error");
    EXPECT_EQ(fake.dialogs.shown[0].icon, Icon::Exclamation);
    EXPECT_EQ(fake.dialogs.shown[0].buttons, Buttons::Ok);
}

TEST(Settings, ManySeededRandomDrawsStayWithinTheRules) {
    std::mt19937 engine(20240611);
    FakePorts fake;
    MeetingState state = StartState();
    for (int k = 0; k < 3000; ++k) {
        // Dropping 8 of the 32 bits leaves 24, which a float holds exactly, so the value reaches
        // at most 1 - 2^-24 and never 1.
        for (int j = 0; j < 3; ++j) fake.random.values.push_back(static_cast<float>(engine() >> 8) * 0x1p-24f);
        // Replaces the third draw of the round, the one for the type. Times 6 it must still stay
        // below 6, or it would point past the last type.
        if (k % 7 == 0) fake.random.values.back() = 0.99999994f;  // the top of the range
        // The state is carried from round to round, so each draw starts from whatever the one
        // before left.
        DrawRandomSettings(state, fake.ports);
        ASSERT_NE(state.RaceCondition, RaceClass::Stakes);
        ASSERT_FALSE(state.RaceFurlongs == 6 && state.TrackSurface == Surface::Turf);
        ASSERT_GE(state.FieldSize, 5);
        ASSERT_LE(state.FieldSize, 12);
        ASSERT_EQ(state.View.DistanceText, state.RaceFurlongs == 6 ? "6 Furlongs" : "1 Mile");
    }
    EXPECT_TRUE(fake.dialogs.shown.empty());
}

// Scripted "Current Settings" window: presses Random Settings the given
// number of times, then OK.
class ScriptedRaceType : public SettingsScreens {
public:
    ScriptedRaceType(MeetingState& state, int randomPresses) : state_(state), randomPresses_(randomPresses) {}
    // Stores a copy of the form before pressing anything, so the list holds each window as it
    // opened. The press reaches the caller only through the shared state, since this method
    // returns nothing.
    void ShowRaceType() override {
        RaceTypeForm form(state_);
        shown.push_back(form);
        if (randomPresses_-- > 0)
            form.PressRandom();
        else
            form.PressOk();
    }
    std::vector<RaceTypeForm> shown;

private:
    MeetingState& state_;
    int randomPresses_;
};

// Two presses of Random Settings make three windows, the last closed with OK, and each press costs
// one reseed and three draws. The action must be back at 0 afterwards, so that no old press is
// left waiting.
TEST(Settings, ConfirmShowsTheWindowUntilOkAndRedrawsOnRandom) {
    FakePorts fake;
    MeetingState state = StartState();
    ScriptedRaceType screens(state, 2);
    ConfirmRaceSettings(state, fake.ports, screens);
    EXPECT_EQ(screens.shown.size(), 3u);
    EXPECT_EQ(fake.random.reseeds, 2);
    EXPECT_EQ(fake.random.draws, 6);
    EXPECT_EQ(state.SettingsAction, 0);
    for (const auto& form : screens.shown) EXPECT_TRUE(form.RandomVisible);
}

// Auto mode makes a single draw and asks nobody: no window, one reseed, three draws.
TEST(Settings, AutoModeDrawsWithoutTheWindow) {
    FakePorts fake;
    MeetingState state = StartState();
    state.AutoMode = 1;
    ScriptedRaceType screens(state, 0);
    ConfirmRaceSettings(state, fake.ports, screens);
    EXPECT_TRUE(screens.shown.empty());
    EXPECT_EQ(fake.random.reseeds, 1);
    EXPECT_EQ(fake.random.draws, 3);
}

// The view call gets no ports, so it has no random source to draw from. Even when the button is
// pressed, the window opens once and no action stays behind.
TEST(Settings, TheEntriesWindowSeesTheSettingsWithoutTheRandomButton) {
    MeetingState state = StartState();
    ScriptedRaceType screens(state, 1);  // a stray press of the hidden button
    ViewRaceSettings(state, screens);
    ASSERT_EQ(screens.shown.size(), 1u);
    EXPECT_FALSE(screens.shown[0].RandomVisible);
    EXPECT_EQ(state.SettingsAction, 0);
}

TEST(Settings, TheWindowShowsTheCurrentSettings) {
    FakePorts fake;
    MeetingState state = StartState();
    SelectSixFurlongs(state, fake.ports);
    SelectField(state, 7);
    SelectRaceType(state, RaceClass::ClaimingMaiden);
    RaceTypeForm form(state);
    EXPECT_EQ(form.DistanceLabel, "6 Furlongs");
    EXPECT_EQ(form.SurfaceLabel, "On Dirt");
    EXPECT_EQ(form.FieldLabel, "7 Horse Field");
    EXPECT_EQ(form.ConditionsLabel, "CLAIMING Purse $10,000\r\nMaiden 3-Year-Olds and Upward\r\nCLAIMING PRICE $25,000");
    SelectOneMile(state, fake.ports);
    SelectTurf(state, fake.ports);
    // The labels are checked on newly built forms, because the one above was made before the
    // change to one mile and turf.
    EXPECT_EQ(RaceTypeForm(state).SurfaceLabel, "On Turf");
    EXPECT_EQ(RaceTypeForm(state).DistanceLabel, "1 Mile");
}

}  // namespace
}  // namespace verdano

namespace verdano {
namespace {

// After a race the Photo and Results buttons show that race; a new field,
// distance or surface would make them show a race that never was.
TEST(Settings, ChangingTheRaceRetiresTheLastRaceButtons) {
    // A plain function pointer is enough here, as none of the lambdas captures anything.
    struct Case { const char* what; void (*change)(MeetingState&, Ports&); bool retires; };
    // The "same" cases choose what StartState already has, 12 horses, one mile and dirt, and must
    // leave the buttons alone. Type and speed leave them too, even when they do change.
    const Case cases[] = {
        {"field", [](MeetingState& s, Ports&) { SelectField(s, 7); }, true},
        {"same field", [](MeetingState& s, Ports&) { SelectField(s, 12); }, false},
        {"six furlongs", [](MeetingState& s, Ports& p) { SelectSixFurlongs(s, p); }, true},
        {"same distance", [](MeetingState& s, Ports& p) { SelectOneMile(s, p); }, false},
        {"turf", [](MeetingState& s, Ports& p) { SelectTurf(s, p); }, true},
        {"same surface", [](MeetingState& s, Ports& p) { SelectDirt(s, p); }, false},
        {"type", [](MeetingState& s, Ports&) { SelectRaceType(s, RaceClass::Claiming); }, false},
        {"speed", [](MeetingState& s, Ports&) { SelectSpeed(s, 2); }, false},
    };
    for (const auto& c : cases) {
        testing::FakePorts fake;
        MeetingState state = StartState();
        // Switched on by hand, as after a race, so that hiding them can be seen.
        state.View.PhotoButtonVisible = state.View.ResultsButtonVisible = true;
        c.change(state, fake.ports);
        EXPECT_EQ(state.View.PhotoButtonVisible, !c.retires) << c.what;
        EXPECT_EQ(state.View.ResultsButtonVisible, !c.retires) << c.what;
    }
}

}  // namespace
}  // namespace verdano
