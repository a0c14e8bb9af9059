// The theme record (the controller's answer 9612), parsed into a theme whose values are then used.
#include <cstddef>
#include <cstdint>

#include "brevant/ui/theme.h"
#include "common/qmmsg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CQMMSG record(0, 9612);
    record.PutData(data, static_cast<int>(size));
    record.ResetRead();
    CTheme theme;
    if (theme.ParseReply(&record)) {
        for (int i = 0; i < CTheme::kColourCount; ++i) theme.Colour565(i);
        for (int kind = 0; kind < 5; ++kind) theme.KindFontSize(kind);
    }
    return 0;
}
