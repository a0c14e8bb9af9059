// The security history's records from the controller: the first byte picks a history reply
// (1077), read as the history view reads it, or a zone-name reply (1023) for a name list.
#include <cstddef>
#include <cstdint>

#include "brevant/pages/security/securityhistoryrecord.h"
#include "brevant/pages/security/securitynamelist.h"
#include "fuzz/fuzzrecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || !FuzzRecord::Fits(size - 1)) return 0;
    if (data[0] % 2 == 0) {
        FuzzRecord record(1077, data + 1, size - 1);
        CSecurityHistoryData history;
        ReadSecurityHistory(record.Get(), history);
        for (const CSecurityZoneHistory& zone : history.zones)
            for (const auto& [start, end] : zone.ranges) (void)(start < end);
    } else {
        FuzzRecord record(CSecurityNameList::kMsgNames, data + 1, size - 1);
        CSecurityNameList names(2);
        names.OnMessage(record.Get());
        names.GetZoneName(10);
    }
    return 0;
}
