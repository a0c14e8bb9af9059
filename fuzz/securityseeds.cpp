// Security records as the controller sends them to a partition model; the first byte picks the
// record in the order of fuzz_securityrecords.
#include <algorithm>

#include "common/qmmsg.h"
#include "fuzz/seeds.h"

namespace {

enum Pick : std::uint8_t { kDefinition = 0, kStatus = 1, kChanged = 2 };

std::vector<std::uint8_t> Seed(Pick pick, CQMMSG& record) {
    std::vector<std::uint8_t> bytes(1 + (record.Data() ? record.DataSize() : 0));
    bytes[0] = pick;
    if (record.Data()) std::copy(record.Data(), record.Data() + record.DataSize(), bytes.begin() + 1);
    return bytes;
}

}  // namespace

void WriteSecuritySeeds(const std::filesystem::path& root) {
    CQMMSG definition(0, 1091);
    definition.PutString(CQMString("House"));
    for (int v : {4, 2, 0, 0, 0x8, 3}) definition.PutInt(v);
    const struct {
        std::uint8_t id, shown, codeFree, length;
        const char* name;
    } modes[] = {{0, 1, 0, 4, "Off"}, {1, 1, 0, 4, "Away"}, {2, 1, 1, 0, "Stay"}};
    for (const auto& m : modes) {
        for (std::uint8_t b : {m.id, m.shown, m.codeFree, m.length}) definition.PutBYTE(b);
        definition.PutString(CQMString(m.name));
    }
    definition.PutInt(2);
    for (int zone : {10, 11}) {
        definition.PutInt(zone);
        definition.PutString(CQMString("Zone"));
        definition.PutInt(0);
    }
    WriteSeed(root, "securityrecords", "definition", Seed(kDefinition, definition));

    CQMMSG status(0, 1014);
    status.PutInt(1);
    status.PutString(CQMString("AC Power"));
    status.PutInt(2);
    for (int v : {10, 0x4, 11, 0x2, 0x10001}) status.PutInt(v);
    WriteSeed(root, "securityrecords", "status", Seed(kStatus, status));

    CQMMSG changed(0, 1002);
    WriteSeed(root, "securityrecords", "changed", Seed(kChanged, changed));
}
