#include "varkel/panels/download.h"

#include <algorithm>

#include "common/qmmsg.h"
#include "varkel/panels/clientlink.h"

namespace {
constexpr std::int16_t kMsgWholeFile = 8131;
constexpr std::int16_t kMsgChunk = 8301;
constexpr int kChunkBytes = 256 * 1024;
constexpr std::size_t kRecordFileLimit = CClientLink::kMaxFrameBytes - 64;
}  // namespace

void SendDownload(CClientLink& link, std::int16_t sender, const std::vector<std::uint8_t>& bytes) {
    const int total = static_cast<int>(bytes.size());
    if (bytes.size() <= kRecordFileLimit) {
        CQMMSG whole(sender, kMsgWholeFile, total + 4);
        whole.PutInt(total);
        if (total > 0) whole.PutData(bytes.data(), total);
        return link.Send(whole);
    }
    for (int offset = 0; offset < total; offset += kChunkBytes) {
        const int count = std::min(kChunkBytes, total - offset);
        CQMMSG chunk(sender, kMsgChunk, count + 8);
        chunk.PutInt(total);
        chunk.PutInt(count);
        chunk.PutData(bytes.data() + offset, count);
        link.Send(chunk);
    }
}
