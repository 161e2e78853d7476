/*
 * Keeps the voice, the race caller and their settings in one object owned by the main window, and
 * builds the menu that changes them. A menu choice goes into the settings in memory and into the
 * store. The caller itself receives those settings when it is fetched through WindowRaceCaller,
 * together with whether a screen reader and a voice are present, so fetch it anew at each use
 * rather than hold on to the reference.
 */
#include "ui/core/race_caller_setting.h"

#include <algorithm>

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QSettings>

#include "ui/core/readout_keys.h"
#include "ui/core/rorod.h"
#include "ui/platform/qt_speech.h"

namespace verdano {
namespace {

// QSettings cannot be copied; returning it works because the object is built directly in the
// caller's variable.
QSettings CallerSettingsStore() { return QSettings(QStringLiteral("verdano"), QStringLiteral("verdano")); }

// The voice and the caller, owned by the main window.
class RaceCallerVoice final : public QObject {
public:
    // Members are built in the order they are declared, so voice_ must stay above caller_, which
    // is given it here.
    explicit RaceCallerVoice(Rorod& window) : QObject(&window), voice_(this), caller_(voice_) {
        setObjectName("RaceCallerVoice");
        QSettings store = CallerSettingsStore();
        // The stored number may be anything, so it is held to the levels that exist before the
        // cast: 7 becomes 3, and a missing or unreadable value becomes 0.
        settings_.Level = static_cast<CallerLevel>(std::clamp(store.value(kRaceCallerKey, 0).toInt(), 0, 3));
        settings_.Route = static_cast<CallRoute>(std::clamp(store.value(kCallRouteKey, 0).toInt(), 0, 2));
        if (settings_.Level != CallerLevel::Off) voice_.Start();
    }
    RaceCaller& Caller() {
        // Both may change while the game runs, so they are read again at each request.
        settings_.ScreenReaderRunning = QAccessible::isActive();
        settings_.VoiceAvailable = voice_.Available();
        caller_.SetSettings(settings_);
        return caller_;
    }
    QtSpeech& Voice() { return voice_; }
    CallerSettings& Settings() { return settings_; }

private:
    QtSpeech voice_;
    RaceCaller caller_;
    CallerSettings settings_;
};

RaceCallerVoice& VoiceOf(Rorod& window) {
    // The class has no meta-object of its own, so the name alone tells it apart: no other direct
    // child of the window may use it. The constructor sets the name, which is how the object made
    // below is found the next time.
    if (auto* voice = window.findChild<RaceCallerVoice*>("RaceCallerVoice", Qt::FindDirectChildrenOnly)) return *voice;
    return *new RaceCallerVoice(window);
}

// The value is what gets stored and cast to CallerLevel or CallRoute, so it must match the enum
// and stay inside the limits the constructor clamps to.
struct Choice {
    const char* name;
    const char* caption;
    int value;
};

// Exclusive check marks in the menu, the one whose value is `chosen` checked.
QList<QAction*> AddChoices(QMenu* menu, QActionGroup* group, int chosen, std::initializer_list<Choice> choices) {
    QList<QAction*> added;
    for (Choice choice : choices) {
        QAction* a = menu->addAction(QObject::tr(choice.caption));
        a->setObjectName(choice.name);
        a->setCheckable(true);
        a->setData(choice.value);
        a->setChecked(chosen == choice.value);
        group->addAction(a);
        // The order of the choices is kept; the level menu relies on it to drop the first.
        added << a;
    }
    return added;
}

}  // namespace

RaceCaller& WindowRaceCaller(Rorod& window) { return VoiceOf(window).Caller(); }

bool ScreenReaderHearsCalls(Rorod& window) { return WindowRaceCaller(window).ScreenReaderHearsCalls(); }

void InstallRaceCallerHandlers(Rorod& window) {
    RaceCallerVoice& voice = VoiceOf(window);
    auto* options = window.findChild<QMenu*>("mnuOptions");
    if (!options) return;
    // Beside the sound, before the crowd's choice that ends the menu.
    QAction* before = window.Action("mnuSharpPublic");
    auto* menu = new QMenu(QObject::tr("Race Caller"), options);
    options->insertMenu(before, menu);
    options->insertSeparator(before);
    menu->setObjectName("mnuRaceCaller");
    menu->menuAction()->setObjectName("mnuRaceCaller");
    // Menus hide tooltips by default, and here they carry the reason an item is disabled.
    menu->setToolTipsVisible(true);

    auto* levels = new QActionGroup(menu);
    // Holds the levels without Off, which mid(1) drops, so Off can be chosen even when there is no
    // voice.
    const QList<QAction*> voiced =
        AddChoices(menu, levels, static_cast<int>(voice.Settings().Level),
                   {{"mnuCallerOff", "Off", 0}, {"mnuCallerFinish", "Finish Only", 1},
                    {"mnuCallerLeaders", "Leaders", 2}, {"mnuCallerEvery", "Every Call", 3}})
            .mid(1);
    menu->addSeparator();
    auto* routes = new QActionGroup(menu);
    const QList<QAction*> routed =
        AddChoices(menu, routes, static_cast<int>(voice.Settings().Route),
                   {{"mnuCallsToReader", "Calls to the Screen Reader", 0},
                    {"mnuCallsToVoice", "Calls in the Game's Voice", 1}, {"mnuCallsToBoth", "Calls to Both", 2}});

    // What can be chosen follows the machine: a voice to call with, a screen reader to share with.
    auto update = [&voice, voiced, routed] {
        const bool speaks = voice.Voice().CanSpeak();
        const QString tip = speaks ? QString() : voice.Voice().Reason();
        for (QAction* a : voiced) {
            a->setEnabled(speaks);
            a->setToolTip(tip);
        }
        const bool reader = QAccessible::isActive();
        const bool on = voice.Settings().Level != CallerLevel::Off;
        for (QAction* a : routed) {
            // A route matters when there is a voice, a reader to share with and calls to make;
            // with any of them absent the routes are disabled.
            a->setEnabled(speaks && reader && on);
            a->setToolTip(reader ? QString() : QObject::tr("Only while a screen reader is running."));
        }
    };
    // A screen reader can start or stop at any time, so the items are checked again each time the
    // menu opens; the signal below covers a voice that changes in between.
    QObject::connect(menu, &QMenu::aboutToShow, menu, update);
    QObject::connect(&voice.Voice(), &QtSpeech::StatusChanged, menu, update);
    update();
    QObject::connect(levels, &QActionGroup::triggered, menu, [&voice, update](QAction* a) {
        voice.Settings().Level = static_cast<CallerLevel>(a->data().toInt());
        // The constructor leaves the voice unstarted when the stored level is Off, so the first
        // other choice has to start it.
        if (voice.Settings().Level != CallerLevel::Off) voice.Voice().Start();
        QSettings store = CallerSettingsStore();
        store.setValue(kRaceCallerKey, a->data().toInt());
        store.sync();
        // Comes after the new level is set, because update reads it: choosing Off disables the
        // routes.
        update();
    });
    // The main window's read-outs: the seat's cash, tickets and winnings, the
    // pools and the running order.
    InstallReadoutKeys(&window, {Readout::Cash, Readout::Tickets, Readout::Pools, Readout::Order, Readout::Winnings},
                       [&window] {
                           // Filled in at each call, so the read-out follows the current seat.
                           ReadoutSubject s;
                           s.State = &window.State();
                           s.Seat = ReadoutSeat(window.State());
                           return s;
                       });
    // No item's availability depends on the route, so this handler needs no update.
    QObject::connect(routes, &QActionGroup::triggered, menu, [&voice](QAction* a) {
        voice.Settings().Route = static_cast<CallRoute>(a->data().toInt());
        QSettings store = CallerSettingsStore();
        store.setValue(kCallRouteKey, a->data().toInt());
        store.sync();
    });
}

}  // namespace verdano
