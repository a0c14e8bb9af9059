// The security history's records; the first byte picks the record as fuzz_securityhistory does.
#include <algorithm>

#include "common/qmmsg.h"
#include "common/qmtime.h"
#include "fuzz/seeds.h"

namespace {

std::vector<std::uint8_t> Seed(std::uint8_t pick, CQMMSG& record) {
    std::vector<std::uint8_t> bytes(1 + (record.Data() ? record.DataSize() : 0));
    bytes[0] = pick;
    if (record.Data()) std::copy(record.Data(), record.Data() + record.DataSize(), bytes.begin() + 1);
    return bytes;
}

CQMTime At(int hour, int minute) {
    CQMTime t;
    t.SetRaw(2026, 3, 6, 14, hour, minute, 0, 0);
    return t;
}

}  // namespace

void WriteSecurityHistorySeeds(const std::filesystem::path& root) {
    CQMMSG history(0, 1077);
    history.PutInt(2);
    history.PutPackedTime(At(10, 0));
    history.PutShort(0x1);
    history.PutPackedTime(At(12, 0));
    history.PutShort(0x4);
    history.PutInt(1);
    history.PutPackedTime(At(11, 0));
    history.PutShort(3);
    history.PutString(CQMString("Event"));
    history.PutInt(1);
    history.PutInt(10);
    history.PutInt(1);
    history.PutPackedTime(At(9, 5));
    history.PutPackedTime(At(9, 40));
    WriteSeed(root, "securityhistory", "history", Seed(0, history));

    CQMMSG names(0, 1023);
    names.PutInt(1);
    names.PutInt(1);
    names.PutString(CQMString("System"));
    names.PutInt(2);
    for (int zone : {10, 11}) {
        names.PutInt(zone);
        names.PutString(CQMString("Zone"));
    }
    WriteSeed(root, "securityhistory", "names", Seed(1, names));
}
