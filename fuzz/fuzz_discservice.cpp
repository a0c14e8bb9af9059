// A panel's movie library records as the disc service takes them from a client, with the
// Blu-ray changer and the DVD changer in the house. Each piece of the input (see ForEachChunk) is
// one record: its first byte picks the record id, and a first value below 4 names one of the
// players (a cover request's fourth), so that the records reach them; a piece of one byte 0xFF
// lets the client go and come back.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/fuzzclient.h"
#include "fuzz/fuzzcore.h"
#include "fuzz/fuzzinput.h"
#include "fuzz/pickedrecord.h"
#include "varkel/audio/dvdplayer.h"
#include "varkel/panels/discservice.h"
#include "varkel/system/system.h"

namespace {

constexpr std::array<std::int16_t, 7> kRecords = {4690, 4692, 4694, 4696, 4698, 4700, 4117};
constexpr std::int16_t kCover = 4117;

// A small value at the unit's place becomes a player's id.
void NamePlayer(CQMMSG& record, const std::vector<int>& players) {
    const int at = record.MessageID() == kCover ? 12 : 0;
    std::int32_t place = 0;
    if (record.DataSize() < at + 4 || players.empty()) return;
    std::memcpy(&place, record.Data() + at, 4);
    if (place < 0 || place >= 4) return;
    const std::int32_t id = players[static_cast<std::size_t>(place) % players.size()];
    std::memcpy(record.Data() + at, &id, 4);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzCore* core = new FuzzCore(QM_FUZZ_PLUGIN, R"({ "name": "Changer", "type": 18017, "serial": { "port": "COM1" } },
                                                          { "name": "DVD", "type": 18003 })");
    static CDiscService service;
    static std::vector<int> players = [] {
        std::vector<int> ids;
        for (CSystemComponent* component : core->System().Components())
            if (dynamic_cast<CDVDPlayer*>(component)) ids.push_back(component->ID());
        return ids;
    }();
    FuzzClient client(service);
    ForEachChunk(data, size, [&](const std::uint8_t* piece, std::size_t n) {
        if (n == 1 && piece[0] == 0xFF) return client.Renew();
        if (!PickedRecord::Fits(n)) return;
        PickedRecord record(piece, n, kRecords);
        NamePlayer(*record.get(), players);
        service.Handle(client.get(), *record.get());
    });
    core->Passes();
    return 0;
}
