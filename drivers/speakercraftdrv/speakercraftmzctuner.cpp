/*
 * Turns operations on one internal tuner into short frames on its controller's queue, and the
 * controller's status frames into band and frequency. The controller is kept as an ID and looked
 * up at each use. Preset lists take a longer path: LoadPresetInfo opens a cache for the zone and
 * queues the fetch, TakePresetList fills it when the frame arrives, and OnComponentIdle sends it
 * to the waiting clients and drops old caches. m_lock guards the caches in all three, since they
 * are reached from different threads.
 */
#include "drivers/speakercraftdrv/speakercraftmzctuner.h"

#include <algorithm>
#include <cstring>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "drivers/speakercraftdrv/mzcchoice.h"
#include "drivers/speakercraftdrv/speakercraftmzc.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/serverclient.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/system/system.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {
constexpr const char* kSource = "speakercraftTuner";
constexpr int kNoControllerLine = 581;
constexpr int kNoCacheLine = 1245;
// Data up to and including this version carries no controller ID.
constexpr int kControllerVersion = 256;
// The byte after the tuner number picks the action: 3 changes band, 4 and 5 step, 6 and 7 seek, 11
// and 12 go to the next and previous.
constexpr std::uint8_t kTunerCommand = 0x63;
}  // namespace

CSpeakerCraftMZCTuner::CSpeakerCraftMZCTuner(CSystemComponentDef* def)
    : CAudioTuner(def), CTraceProducer(def->TypeName()), m_nControllerID(CSpeakerCraftMZC::kNoController) {}

CSpeakerCraftMZCTuner::~CSpeakerCraftMZCTuner() = default;

// Null when there is no system, when no controller has the ID, or when the one found is of another
// class, so callers must check.
CSpeakerCraftMZC* CSpeakerCraftMZCTuner::Controller() const {
    CSystem* system = CSystem::Instance();
    return system ? dynamic_cast<CSpeakerCraftMZC*>(system->AudioZoneCtlrByID(m_nControllerID)) : nullptr;
}

void CSpeakerCraftMZCTuner::Send(std::initializer_list<std::uint8_t> typeAndData) {
    CSpeakerCraftMZC* controller = Controller();
    if (!controller) {
        AssertWrap(kSource, kNoControllerLine);
        return;
    }
    controller->Queue(typeAndData);
}

int CSpeakerCraftMZCTuner::LoadConfigDropList(CQMMSG* msg) { return PutMZCChoices(msg, m_nControllerID); }

void CSpeakerCraftMZCTuner::SetConfigDropList(int value) {
    m_nControllerID = value;
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}

int CSpeakerCraftMZCTuner::SetSetting(const std::string& name, const std::string& value) {
    if (name != "Controller") return 0;
    const int id = MZCIDNamed(value);
    // An ID of 0 means no controller has that name, and the present choice is kept.
    if (!id) return 0;
    m_nControllerID = id;
    return 1;
}

// Reads in the order WriteData writes: client data, base tuner data, then the controller ID. For
// older data, or when reading the ID fails, m_nControllerID is left alone.
int CSpeakerCraftMZCTuner::ReadData(CQMFile* file, int version) {
    if (!ReadClientData(file, version) || !CAudioTuner::ReadData(file, version)) return 0;
    if (version <= kControllerVersion) return 1;
    std::int32_t id = 0;
    if (!file->ReadInt(id)) return 0;
    m_nControllerID = id;
    return 1;
}

int CSpeakerCraftMZCTuner::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CAudioTuner::WriteData(file, version) && file->WriteInt(m_nControllerID)
               ? 1
               : 0;
}

int CSpeakerCraftMZCTuner::ProcessMessage(const std::uint8_t* frame, int length) {
    if (!frame || length < 8 || frame[2] != 0x29 || frame[1] < 8 || frame[3] != Number()) return 0;
    // FM drops the last digit and AM gains one: 101 and 10 give 10110, stored as 1011, while 10
    // and 30 give 1030, stored as 10300.
    const int value = frame[6] * 100 + frame[5];
    if (frame[6] >= 87 && frame[6] <= 108) SetStatus(kStatusFM, value / 10);
    else if (frame[6] >= 5 && frame[6] <= 17) SetStatus(kStatusAM, value * 10);
    return 1;
}

int CSpeakerCraftMZCTuner::TuneToDevicePreset(CAudioZone* zone, int preset) {
    CSpeakerCraftMZC* controller = Controller();
    const int index = controller ? controller->ZoneIndex(zone) : -1;
    // Also covers a zone that does not belong to this controller, whose index could not be sent as
    // a byte.
    if (index < 0) return 0;
    controller->Queue({0x62, Number(), static_cast<std::uint8_t>(index), static_cast<std::uint8_t>(preset)});
    return 1;
}

// The result is 1 even if Send found no controller and dropped the frame.
int CSpeakerCraftMZCTuner::NextPressed() {
    Send({kTunerCommand, Number(), 11});
    return 1;
}

int CSpeakerCraftMZCTuner::PrevPressed() {
    Send({kTunerCommand, Number(), 12});
    return 1;
}

int CSpeakerCraftMZCTuner::TunerAM(CAudioZone*) {
    // TunerFM sends the same code 3, which makes it a band toggle. Sending it when AM is already
    // on would leave AM.
    if (!IsBandAM()) Send({kTunerCommand, Number(), 3});
    return 1;
}

int CSpeakerCraftMZCTuner::TunerFM(CAudioZone*) {
    if (!IsBandFM()) Send({kTunerCommand, Number(), 3});
    return 1;
}

int CSpeakerCraftMZCTuner::SeekUp(CAudioZone*) {
    Send({kTunerCommand, Number(), 6});
    return 1;
}

int CSpeakerCraftMZCTuner::SeekDown(CAudioZone*) {
    Send({kTunerCommand, Number(), 7});
    return 1;
}

// The sign of the step alone counts: a step of 5 sends one code 4, and a step of 0 sends nothing.
int CSpeakerCraftMZCTuner::TuneTo(int, int step, CAudioZone*) {
    if (step > 0) Send({kTunerCommand, Number(), 4});
    else if (step < 0) Send({kTunerCommand, Number(), 5});
    return 1;
}

// Takes the controller's zone index, not a zone ID. The caller must hold m_lock, also for as long
// as it uses the pointer.
CPresetConfig* CSpeakerCraftMZCTuner::CacheFor(int zone) {
    for (auto& cache : m_caches)
        if (cache->zone == zone) return cache.get();
    return nullptr;
}

// Clients read these fields in sequence, so order and number must stay as they are. Legacy clients
// get no empty string after the text. The number sent is the position in the list, not the
// controller's preset ID.
void CSpeakerCraftMZCTuner::PutCache(CQMMSG* msg, const CPresetConfig& cache, int legacy) const {
    msg->PutInt(static_cast<int>(cache.presets.size()));
    for (std::size_t i = 0; i < cache.presets.size(); ++i) {
        msg->PutInt(static_cast<int>(i));
        msg->PutString(cache.presets[i]);
        if (!legacy) msg->PutString(CQMString());
        msg->PutInt(0);
        msg->PutInt(0);
    }
}

int CSpeakerCraftMZCTuner::LoadPresetInfo(CServerClient* client, CQMMSG* msg, CAudioZone* zone) {
    if (!msg) return 0;
    CSpeakerCraftMZC* controller = Controller();
    const int index = controller ? controller->ZoneIndex(zone) : -1;
    if (index < 0) {
        msg->PutInt(0);
        return 1;
    }
    // Held until the new cache is stored. TakePresetList needs the same lock, so even a very quick
    // reply finds its cache.
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    if (const CPresetConfig* cache = CacheFor(index)) {
        PutCache(msg, *cache, IsLegacyClient(client));
        return 1;
    }
    std::erase_if(m_caches, [&](const auto& cache) { return cache->zone == index; });
    auto cache = std::make_unique<CPresetConfig>(index);
    if (controller->CommThread()) controller->Queue({0x75, static_cast<std::uint8_t>(index), Number()});
    // Nothing is put in msg on this path. The sender ID is kept so that OnComponentIdle can
    // address the later answer.
    cache->requesters.push_back({client, msg->SenderID()});
    m_caches.push_back(std::move(cache));
    return 1;
}

// Counts, ids and names are checked against the frame: a preset that does not lie whole inside
// it is left out.
void CSpeakerCraftMZCTuner::TakePresetList(const std::uint8_t* frame, int length) {
    if (!frame || length < 8) return;
    const int zone = frame[6];
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    CPresetConfig* cache = CacheFor(zone);
    // A list nobody asked for, or one whose cache has already expired, is reported and dropped.
    if (!cache) {
        AssertWrap("speakercraft", kNoCacheLine);
        return;
    }
    cache->presets.clear();
    const int end = length - 1;  // the checksum is no data
    const int count = length > 11 ? frame[11] : 0;
    // The names follow a table of two-byte IDs: with 3 presets the IDs start at 12, 14 and 16 and
    // the first name at 18.
    int name = 12 + 2 * count;
    for (int i = 0; i < count; ++i) {
        const int at = 12 + 2 * i;
        if (at + 1 >= end || name >= end) break;
        const auto* start = reinterpret_cast<const char*>(frame + name);
        // The search stops at the checksum, so a name without its terminator cannot run past the
        // frame.
        const void* nul = std::memchr(start, 0, static_cast<std::size_t>(end - name));
        if (!nul) break;
        // Low byte first: 0x02 then 0x01 gives 258.
        const int id = frame[at] | frame[at + 1] << 8;
        cache->presets.push_back(CPresetConfig::PresetText(id, start));
        name = static_cast<int>(static_cast<const char*>(nul) - reinterpret_cast<const char*>(frame)) + 1;
    }
    Trace("Found %d Presets on Tuner %d Zone %d", count, Address(), zone);
    // Leaves the sending to OnComponentIdle, and the cache's lifetime counts from the arrival of
    // the list.
    cache->ready = 1;
    cache->age.Restart();
}

void CSpeakerCraftMZCTuner::OnComponentIdle() {
    {
        CQMCriticalLock lock(m_lock, kSource, __LINE__);
        for (auto& cache : m_caches) {
            if (!cache->ready) continue;
            for (const CPresetConfig::Requester& requester : cache->requesters) {
                // The client may have gone while the list was being fetched, so its pointer is
                // checked before use.
                if (!CServerHost::IsExistingClient(requester.client)) continue;
                CQMMSG msg(requester.senderId, kPresetMessage, 0, 1);
                PutCache(&msg, *cache, IsLegacyClient(requester.client));
                CServerHost::SendToClient(requester.client, requester.senderId, msg);
            }
            // Each requester is answered once. The presets stay for later requests.
            cache->requesters.clear();
            cache->ready = 0;
        }
        // The next request fetches the list again.
        std::erase_if(m_caches, [](const auto& cache) { return cache->age.Elapsed() > kCacheMs; });
    }
    // Called after the block above has released m_lock.
    CAudioTuner::OnComponentIdle();
}
