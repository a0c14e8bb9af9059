// About 50 executions a second (sanitized Debug, machine load 9): every record runs the lighting
// service over the whole house (rooms, keypads, scenes) and a core pass, and libFuzzer's own
// bookkeeping of the many places each run reaches takes half the time.
// A panel's lighting records as the controller's lighting service takes them from a logged-in
// client, with a Z-Wave light controller's dimmers, switch and scene controller in the house and
// a scene and a schedule of theirs. Each piece of the input (see ForEachChunk) is one record: its
// first byte picks the record id, and a first value below 8 names the house's object of that place
// (0-3 the devices, 4 the scene, 5-7 the rooms' tiles), so that the records reach real ones. A
// piece of one byte 0xFF lets the client go away and a new one come.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "fuzz/fuzzcore.h"
#include "fuzz/fuzzinput.h"
#include "fuzz/pickedrecord.h"
#include "varkel/panels/clientlink.h"
#include "varkel/house/idserver.h"
#include "varkel/lighting/lightdevicectlr.h"
#include "varkel/panels/lightingrooms.h"
#include "varkel/panels/lightingservice.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/system/system.h"

namespace {

constexpr std::array<std::int16_t, 38> kRecords = {
    3010, 3054, 3250, 3344, 3346, 3348, 3350, 3356, 15074, 15076, 9643, 3018, 3038, 3040, 3042, 3046, 3090, 3092, 3094,
    3096, 3408, 3410, 3412, 3414, 3416, 3418, 3210, 3214, 3220, 3222, 3224, 3228, 3230, 3232, 3234, 3236, 3238, 3240};

std::vector<std::int32_t>& Places() {
    static std::vector<std::int32_t> places;
    return places;
}

void MakePlaces() {
    CLightDeviceCtlr* lights = CSystem::Instance()->LightDeviceCtlr(0);
    for (int i = 0; i < 4; ++i) Places().push_back(lights->SubDevice(i)->ID());
    auto* scene = new CLightingScene;
    scene->SetID(CIDServer::NewID());
    scene->SetName(CQMString("Evening"));
    for (int i = 0; i < 2; ++i) scene->AddNewComponent(1, lights->ID(), lights->SubDevice(i)->ID(), 190);
    CLightingServer::AddScene(scene);
    Places().push_back(scene->ID());
    CLightSchedule schedule;
    schedule.events.push_back({CQMString("Dusk"), CLightEvent::kSunset, -15, {{scene->ID(), 0, 0, 0}}});
    CLightingServer::AddSchedule(schedule);
    for (const CLightingRoom& room : lightingrooms::HouseRooms()) {
        Places().push_back(room.TileID());
        Places().push_back(room.loadsId);
    }
}

void NamePlace(CQMMSG& record) {
    std::int32_t place = 0;
    if (record.DataSize() < 4) return;
    std::memcpy(&place, record.Data(), 4);
    if (place < 0 || place >= 8 || place >= static_cast<int>(Places().size())) return;
    std::memcpy(record.Data(), &Places()[static_cast<std::size_t>(place)], 4);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzCore* core = new FuzzCore(QM_FUZZ_PLUGIN, 54, R"({ "name": "Lights", "type": 3035, "link": "Link", "devices": [
      { "type": 8084, "name": "Den", "address": "5", "area": "Living room" }, { "type": 8084, "name": "Hall", "address": "6" },
      { "type": 8085, "name": "Porch", "address": "7", "area": "Outside" },
      { "type": 8087, "name": "Keypad", "address": "10", "area": "Living room" } ] })");
    static CLightingService* service = [] {
        auto* made = new CLightingService;
        CLightingServer::SetListener(made);
        MakePlaces();
        return made;
    }();
    CLoginAccounts accounts;
    int id = 1;
    auto link = std::make_unique<CClientLink>(id, accounts, [](CClientLink&, CQMMSG&) {}, 0);
    CServerHost::AddClient(&link->Client());
    const auto leave = [&] {
        CServerHost::RemoveClient(&link->Client());
        service->ClientGone(&link->Client());
    };
    std::uint32_t now = 0;
    ForEachChunk(data, size, [&](const std::uint8_t* piece, std::size_t n) {
        if (n == 1 && piece[0] == 0xFF) {
            leave();
            link = std::make_unique<CClientLink>(++id, accounts, [](CClientLink&, CQMMSG&) {}, 0);
            CServerHost::AddClient(&link->Client());
            return;
        }
        if (!PickedRecord::Fits(n)) return;
        PickedRecord record(piece, n, kRecords);
        NamePlace(*record.get());
        service->Answer(*link, *record.get());
        service->Tick(now += 300);
        link->TakeOutput();
    });
    leave();
    core->Passes();
    return 0;
}
