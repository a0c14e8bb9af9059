// The lighting server's record of the house data: the rooms' ids, the scenes and the schedules'
// events, so that what the panels changed survives a restart.
#include "common/qmfile.h"
#include "varkel/house/idserver.h"
#include "varkel/lighting/lightdevicectlr.h"
#include "varkel/lighting/lightingserver.h"
#include "varkel/lighting/lightingstore.h"
#include "varkel/system/system.h"

namespace {

// ReadRecord refuses a record with another number, so this has to change whenever the layout
// WriteData produces does.
constexpr std::int32_t kRecordVersion = 1;
// Counts beyond any house's are damage, not lists to allocate.
constexpr std::int32_t kMaxCount = 4096;

CLightingStore& Store() { return CLightingStore::Instance(); }

// A negative count has to fail here, because callers cast the count to size_t, where -1 would
// become a huge size. 0 and 4096 both pass.
bool ReadCount(CQMFile* file, std::int32_t* count) {
    return file->ReadInt(*count) && *count >= 0 && *count <= kMaxCount;
}

// Expects id, name, member count and members in the order WriteData puts them. A false return may
// leave the scene half filled; ReadSaved then drops the whole parse.
bool ReadScene(CQMFile* file, CLightingScene* scene) {
    std::int32_t id = 0, count = 0;
    CQMString name;
    if (!file->ReadInt(id) || !file->ReadString(name) || !ReadCount(file, &count) || count > CLightDeviceCtlr::kMaxSceneComps)
        return false;
    scene->SetID(id);
    scene->SetName(name);
    for (int i = 0; i < count; ++i) {
        CLinkComponent member;
        if (!member.Read(file)) return false;
        scene->AddNewComponent(member.Family(), member.ComponentID(), member.DeviceID(), member.Action());
    }
    return true;
}

// ValidTime checks kind and minutes together before any command is read, so a time that doesn't
// fit its kind rejects the whole record.
bool ReadEvent(CQMFile* file, CLightEvent* event) {
    std::int32_t count = 0;
    if (!file->ReadString(event->name) || !file->ReadInt(event->kind) || !file->ReadInt(event->minutes) || !ReadCount(file, &count) ||
        !CLightEvent::ValidTime(event->kind, event->minutes))
        return false;
    event->commands.resize(static_cast<std::size_t>(count));
    for (CLightCommand& c : event->commands)
        if (!file->ReadInt(c.sceneId) || !file->ReadInt(c.componentId) || !file->ReadInt(c.deviceId) ||
            !file->ReadInt(c.action))
            return false;
    return true;
}

// A short read, a bad count or another version fails the whole record; no entry is skipped or
// repaired. The order is version, rooms, scenes, schedules, and WriteData must keep to the same
// one.
bool ReadRecord(CQMFile* file, std::vector<CLightingStore::CRoom>* rooms, CLightingStore::CSaved* saved) {
    std::int32_t version = 0, count = 0;
    if (!file->ReadInt(version) || version != kRecordVersion || !ReadCount(file, &count)) return false;
    for (int i = 0; i < count; ++i) {
        CLightingStore::CRoom room;
        if (!file->ReadString(room.name) || !file->ReadInt(room.groupId) || !file->ReadInt(room.loadsId)) return false;
        rooms->push_back(room);
    }
    if (!ReadCount(file, &count)) return false;
    saved->scenes.resize(static_cast<std::size_t>(count));
    for (CLightingScene& scene : saved->scenes)
        if (!ReadScene(file, &scene)) return false;
    if (!ReadCount(file, &count)) return false;
    saved->schedules.resize(static_cast<std::size_t>(count));
    for (CLightSchedule& schedule : saved->schedules) {
        // count now holds this schedule's number of events. The outer loop walks the list already
        // sized above, so overwriting count doesn't disturb it.
        if (!ReadCount(file, &count)) return false;
        schedule.events.resize(static_cast<std::size_t>(count));
        for (CLightEvent& event : schedule.events)
            if (!ReadEvent(file, &event)) return false;
    }
    return true;
}

// Reports the restored ids to CIDServer, which also hands RoomIDs and MakeScene their new ones.
// Schedules and events have no ids of their own in the record.
void Reserve(const std::vector<CLightingStore::CRoom>& rooms, const CLightingStore::CSaved& saved) {
    for (const auto& room : rooms) {
        CIDServer::Reserve(room.groupId);
        CIDServer::Reserve(room.loadsId);
    }
    for (const CLightingScene& scene : saved.scenes) CIDServer::Reserve(scene.ID());
}

}  // namespace

// Parses into locals first, so a null file or a damaged record returns false with the store as it
// was and no id reserved.
bool CLightingServer::ReadSaved(CQMFile* file) {
    std::vector<CLightingStore::CRoom> rooms;
    CLightingStore::CSaved saved;
    if (!file || !ReadRecord(file, &rooms, &saved)) return false;
    Reserve(rooms, saved);
    std::lock_guard<std::recursive_mutex> lock(Store().lock);
    Store().rooms = std::move(rooms);
    // Scenes and schedules wait here until TakeHouse matches them with the house file; the rooms
    // above are in use at once.
    Store().saved = std::move(saved);
    return true;
}

// Writes the live scenes and schedules, not the saved copies waiting for TakeHouse. Once a write
// fails, ok stays false and the short-circuit keeps later writes from being tried.
int CLightingServer::WriteData(CQMFile* file) {
    std::lock_guard<std::recursive_mutex> lock(Store().lock);
    const CLightingStore& store = Store();
    bool ok = file->WriteInt(kRecordVersion) && file->WriteInt(static_cast<std::int32_t>(store.rooms.size()));
    for (const auto& room : store.rooms)
        ok = ok && file->WriteString(room.name) && file->WriteInt(room.groupId) && file->WriteInt(room.loadsId);
    ok = ok && file->WriteInt(static_cast<std::int32_t>(store.scenes.size()));
    for (const auto& scene : store.scenes) {
        ok = ok && file->WriteInt(scene->ID()) && file->WriteString(scene->Name()) && file->WriteInt(scene->NComponents());
        for (int i = 0; ok && i < scene->NComponents(); ++i) ok = scene->Component(i)->Write(file);
    }
    ok = ok && file->WriteInt(static_cast<std::int32_t>(store.schedules.size()));
    for (const CLightSchedule& schedule : store.schedules) {
        ok = ok && file->WriteInt(static_cast<std::int32_t>(schedule.events.size()));
        for (const CLightEvent& event : schedule.events) {
            ok = ok && file->WriteString(event.name) && file->WriteInt(event.kind) && file->WriteInt(event.minutes) &&
                 file->WriteInt(static_cast<std::int32_t>(event.commands.size()));
            for (const CLightCommand& c : event.commands)
                ok = ok && file->WriteInt(c.sceneId) && file->WriteInt(c.componentId) && file->WriteInt(c.deviceId) &&
                     file->WriteInt(c.action);
        }
    }
    return ok ? 1 : 0;
}

bool CLightingServer::HasData() {
    std::lock_guard<std::recursive_mutex> lock(Store().lock);
    return !Store().rooms.empty() || !Store().scenes.empty() || !Store().schedules.empty();
}

// A name not yet listed gets a new pair of ids, then the method calls itself to find the entry
// just added. The inner block ends first, so NotifyWrite isn't called under the lock taken here.
std::pair<int, int> CLightingServer::RoomIDs(const CQMString& name) {
    {
        std::lock_guard<std::recursive_mutex> lock(Store().lock);
        for (const auto& room : Store().rooms)
            if (room.name == name) return {room.groupId, room.loadsId};
        Store().rooms.push_back({name, CIDServer::NewID(), CIDServer::NewID()});
    }
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
    return RoomIDs(name);
}
