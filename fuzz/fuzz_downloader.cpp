// The download answers (whole files 8131, 8132 and 8149, chunks 8301) as records from the
// controller, into a file of the fuzz root. Each piece of the input (see ForEachChunk) is one
// record: its first byte picks the message, the rest is its data.
#include <cstddef>
#include <cstdint>

#include "common/downloader.h"
#include "common/qmmsg.h"
#include "fuzz/fuzzinput.h"
#include "fuzz/fuzzroot.h"
#include "platform/diskfile.h"

namespace {

constexpr std::int16_t kMessages[] = {CDownloader::kMsgFile, CDownloader::kMsgFileAlternate,
                                      CDownloader::kMsgFileOther, CDownloader::kMsgChunk};
constexpr const char16_t* kTarget = u"\\download.bin";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzRoot();
    {
        CDownloader downloader(nullptr, CQMString(kTarget));
        ForEachChunk(data, size, [&](const std::uint8_t* piece, std::size_t n) {
            if (n == 0) return;
            CQMMSG record(static_cast<std::int16_t>(downloader.ID()), kMessages[piece[0] % 4]);
            record.PutData(piece + 1, static_cast<int>(n - 1));
            record.ResetRead();
            downloader.OnMessage(&record);
        });
    }
    platform::RemoveFile(kTarget);
    return 0;
}
