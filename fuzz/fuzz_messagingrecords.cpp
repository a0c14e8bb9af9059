// The messaging tab's item list (5041) and status records (5051, 5097, 5117), the call log
// (5095), a mailbox's voice messages (5065) and its greeting state (5101). The first byte picks the record, the rest is
// its data.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "brevant/frame/tabitem.h"
#include "brevant/pages/messaging/calllogitem.h"
#include "brevant/pages/messaging/callloglist.h"
#include "brevant/pages/messaging/greetingwnd.h"
#include "brevant/pages/messaging/messagingtile.h"
#include "brevant/pages/messaging/voicemessagelist.h"
#include "common/qmmsg.h"
#include "fuzz/fuzzrecord.h"

namespace {

enum Pick : std::uint8_t { kItems, kStatus, kCallLogCount, kRings, kCallLog, kMessages, kGreeting, kPicks };
constexpr std::int16_t kIds[] = {5041, 5051, 5097, 5117, 5095, 5065, 5101};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || !FuzzRecord::Fits(size - 1)) return 0;
    const Pick pick = static_cast<Pick>(data[0] % kPicks);
    FuzzRecord record(kIds[pick], data + 1, size - 1);

    // The status records go to the tab of the latest list.
    static std::unique_ptr<CMessagingTile> tile;
    switch (pick) {
        case kItems:
            tile = std::make_unique<CMessagingTile>(nullptr);
            tile->ReadItems(*record.Get());
            for (int i = 0; i < tile->GetItemCount(); ++i) tile->GetFigure(tile->GetItem(i), CQMTime());
            break;
        case kStatus:
        case kCallLogCount:
        case kRings:
            if (!tile) tile = std::make_unique<CMessagingTile>(nullptr);
            tile->OnMessage(record.Get());
            break;
        case kCallLog: {
            CCallLogList list(nullptr, {0, 0, 400, 300});
            list.Load(*record.Get());
            if (list.GetCount() > static_cast<int>(size)) __builtin_trap();  // never more than the bytes held
            break;
        }
        case kMessages: {
            CVoiceMessageList list(nullptr, {0, 0, 400, 300}, 1, 7);
            list.OnMessage(record.Get());
            if (list.GetCount() > static_cast<int>(size)) __builtin_trap();
            list.IndexOfKind(1, 2);
            list.PreviousOfKind(2, list.GetCount() - 1);
            break;
        }
        case kGreeting: {
            CGreetingWnd::Info info;
            if (CGreetingWnd::Info::Read(*record.Get(), &info) && size - 1 < 4 + 16) __builtin_trap();  // never past the bytes
            break;
        }
        default: break;
    }
    return 0;
}
