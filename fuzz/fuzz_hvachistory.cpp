// The controller's answer to a climate history query (15157), read into the history data.
#include <cstddef>
#include <cstdint>

#include "brevant/ui/hvachistorydata.h"
#include "common/qmmsg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CQMMSG reply(0, 15157);
    reply.PutData(data, static_cast<int>(size));
    reply.ResetRead();
    CHvacHistoryData history;
    history.Read(&reply);
    if (history.GetCount() > CHvacHistoryData::kMaxSamples) __builtin_trap();
    return 0;
}
