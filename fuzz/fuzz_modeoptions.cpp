// The option list of a mode (4124) as the audio mode window reads it: the first byte picks the
// mode key the window asks for, the rest is the record's data.
#include "brevant/pages/media/controls/amode.h"
#include "fuzz/fuzzrecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || !FuzzRecord::Fits(size - 1)) return 0;
    FuzzRecord record(CAudioModeWnd::kMsgOptions, data + 1, size - 1);
    std::vector<CQMString> names;
    CAudioModeWnd::ReadOptions(record.Get(), 12, data[0], names);
    return 0;
}
