#pragma once
#include <optional>
#include <utility>
#include <vector>

#include "common/qmstring.h"
#include "varkel/lighting/lightingscene.h"
#include "varkel/lighting/lightschedule.h"
#include "varkel/house/suntimes.h"

class CLightingDevice;
class CLightingKeypad;
class CQMFile;
class CTraceProducer;
struct CHouse;
namespace platform {
struct SystemTime;
}

// Told what the drivers report, on their threads and often under their locks: it may only note
// it and wake whoever compares.
class CLightingListener {
public:
    virtual ~CLightingListener() = default;
    virtual void StatesChanged() = 0;
    virtual void RampState(int deviceId, int state) = 0;
};

// The core's lighting service: it hears of device state changes and tells its listener, keeps
// the house's lighting keypads (owned here), the keypad templates by type, number and name, the
// house's scenes and lighting schedules, and the ids of the rooms the panels list. A keypad
// reached through Keypad(i), and a scene through Scene(i), stays valid until they are removed;
// scenes and schedules change only through the calls below, under the server's lock, and no
// controller is called while it is held.
class CLightingServer {
public:
    // The scenes' lit states follow the devices' states again.
    static void UpdateScenes(int notify);
    static void DeviceStateChanged(int controllerId, int deviceId, int state);
    static void BroadcastRampState(int controllerId, int deviceId, int state);
    static void SetListener(CLightingListener* listener);

    // The house's scenes: AddScene takes the scene.
    static void AddScene(CLightingScene* scene);
    static int NScenes();
    static CLightingScene* Scene(int i);
    static CLightingScene* SceneByID(int id);
    static std::optional<CLightingScene> CopyOfScene(int id);
    // Each member to its controller (AddSceneComps), then ExecuteSceneComps once per controller.
    static bool RunScene(int sceneId);
    // 1 while every member's device is at the member's action.
    static int SceneState(int sceneId);
    // The members take their devices' present states (a device whose state is unknown keeps its).
    static bool StoreScene(int sceneId);
    // False for a device already there, a full scene, or a scene or member that is not there.
    static bool AddSceneMember(int sceneId, int componentId, int deviceId, int action);
    static bool RemoveSceneMember(int sceneId, int componentId, int deviceId);
    static bool SetSceneAction(int sceneId, int componentId, int deviceId, int action);

    // The lighting schedules, in order.
    static void AddSchedule(const CLightSchedule& schedule);
    static std::vector<CLightSchedule> Schedules();
    static bool SetEventTime(int schedule, int event, int kind, int minutes);
    static bool AddEventCommand(int schedule, int event, const CLightCommand& command);
    static bool RemoveEventCommand(int schedule, int event, int position);
    static bool RunEvent(int schedule, int event);
    static void RunCommands(const std::vector<CLightCommand>& commands);
    // Whether a schedule of these modes (bit i: mode i) runs in the house's present mode.
    static bool RunsNow(int modes);

    // The house's place; without it, or on a day without them, the sun rises at 6:00 and sets at 18:00.
    static void SetLocation(std::optional<std::pair<double, double>> latitudeLongitude);
    static SunTimes SunTimesOf(const platform::SystemTime& date);
    // The event's minute of the day (0-1439) on a day with those sun times.
    static int EffectiveMinute(const CLightEvent& event, const SunTimes& sun);
    // The core's idle pass: runs the events whose minute local time has reached since the last pass.
    static void OnIdle();

    // The ids of the room of that name: its tile as a group, and its loads as a layout area;
    // new ones are handed out (and saved) the first time.
    static std::pair<int, int> RoomIDs(const CQMString& name);

    // The lighting record of the house data. ReadSaved reserves its ids and keeps it until
    // TakeHouse builds the house's scenes and schedules with what it saved; false for damage.
    static bool ReadSaved(CQMFile* file);
    static void TakeHouse(const CHouse& house);
    static int WriteData(CQMFile* file);
    // Whether there is anything to save: houses without lighting keep no record.
    static bool HasData();

    // Takes the keypad; notify nonzero also sends the store's change notice.
    static void AddKeypad(CLightingKeypad* keypad, int notify);
    static int NKeypads();
    static CLightingKeypad* Keypad(int i);
    static CLightingKeypad* KeypadByDevice(int sysCompId, int deviceId);
    // The keypad of that id, or null.
    static CLightingKeypad* KeypadByID(int id);
    static std::vector<const CLightingKeypad*> KeypadsOf(int sysCompId);
    static void RemoveKeypadsOf(int sysCompId);
    // The keypad store's change notice to the configuration clients.
    static void NotifyKeypadsChanged();

    // Templates: a copy is kept; an unregistered template is none.
    static void AddTemplate(const CLightingKeypad& keypad);
    static const CLightingKeypad* TemplateByTypeName(int typeId, int number, const CQMString& name);

    // A sub-device of any lighting controller of the house.
    static CLightingDevice* SubDeviceByID(int deviceId);
    static CTraceProducer& Tracer();
    // Forgets every keypad, template, scene, schedule and room (a core that ends).
    static void Clear();
};
