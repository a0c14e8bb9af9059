// The pictures of the weather: a forecast day's icon (9810) and the top bar's condition picture
// (9814), each {int type, string caption, int byte count, bytes}.
#include <cstddef>
#include <cstdint>

#include "brevant/frame/imagerecord.h"
#include "brevant/pages/weather/forecasticon.h"
#include "common/qmmsg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CQMMSG record(0, CForecastIcon::kMsgReply);
    record.PutData(data, static_cast<int>(size));
    record.SetDataSize(static_cast<int>(size));
    record.ResetRead();
    CImageRecord picture;
    ReadImageRecord(record, picture);
    CForecastIcon icon(24, 24);
    if (icon.OnReply(record) && (icon.GetImage()->m_width != 24 || icon.GetImage()->m_height != 24)) __builtin_trap();
    return 0;
}
