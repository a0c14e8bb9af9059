// The Blu-ray changer's receive path (framing, acknowledgements and every report handler, fed in
// chunks as a line delivers them, with sends in between) and its reading of the gateway's
// cover-art reply.
#include <cstddef>
#include <cstdint>

#include "common/qmmsg.h"
#include "drivers/sonydrv/sony7000.h"
#include "fuzz/fuzzroot.h"
#include "varkel/runtime/qmthread.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

void Run(CSystemComponentDef& def, const std::uint8_t* data, std::size_t size) {
    CSony7000 changer(&def);
    changer.ExecuteCommand(1852, 0);
    // The first byte cuts the rest into chunks of 1 to 511 bytes: some larger than the receive buffer.
    const std::size_t chunk = size ? data[0] * 2u + 1 : 1;
    for (std::size_t at = 1; at < size; at += chunk) {
        changer.ProcessIncomingData(data + at, static_cast<int>(std::min(chunk, size - at)));
        if (changer.HasCommand()) changer.ProcessCommand();
    }
    changer.OnComponentIdle();
    CQMMSG reply(0, CSony7000::kArtworkReply);
    if (size > 1) reply.PutData(data + 1, static_cast<int>(size - 1));
    reply.ResetRead();
    changer.OnDwyrnelReply(&reply);
    CQMMSG list(0, 0);
    changer.LoadList(0, &list);
    changer.LoadGenres(&list);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Disc information the reports save lands in the fuzzer's own root.
    FuzzRoot();
    static CSystemComponentDef def(CSony7000::kType, "Sony BDP-CX7000ES", "Device ID", 0, 0);
    Run(def, data, size);
    // A reload report starts the disc check: the changer's end stopped it; its handle goes here.
    QMJoinThreads();
    return 0;
}
