// The controller's list of house modes (its answer 8228) and its mode records 100 and 111.
#include <cstddef>
#include <cstdint>

#include "brevant/ui/housemodelist.h"
#include "brevant/ui/housemoderecord.h"
#include "common/qmmsg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CQMMSG reply(0, CHouseModeList::kMsgModeList + 1);
    reply.PutData(data, static_cast<int>(size));
    reply.ResetRead();
    CHouseModeList list;
    list.ReadReply(reply);
    for (int i = -1; i <= list.GetCount(); ++i) list.GetNameOrError(i).GetLength();
    CQMMSG change(0, housemode::kMsgModeChanged);
    change.PutData(data, static_cast<int>(size));
    std::int32_t mode = 0;
    std::int32_t second = 0;
    if (housemode::ReadModeRecord(&change, &mode, &second)) list.GetNameOrError(mode);
    return 0;
}
