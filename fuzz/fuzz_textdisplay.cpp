// A component's text record (4725) as the audio text view reads it.
#include "brevant/pages/media/controls/audiotextview.h"
#include "fuzz/fuzzrecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!FuzzRecord::Fits(size)) return 0;
    FuzzRecord record(CAudioTextView::kMsgText, data, size);
    CAudioTextView::Text text;
    if (!CAudioTextView::ReadText(record.Get(), text)) {
        // Left whole for the next reader.
        std::int32_t kind = 0;
        if (size >= 4 && !record.Get()->GetInt(&kind)) __builtin_trap();
    }
    return 0;
}
