// The slide show's picture record (11000): the bytes after its header, decoded onto a screen.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "brevant/frame/slidepicture.h"
#include "brevant/graphics/dibdc.h"
#include "common/qmmsg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CQMMSG record(0, 11000);
    record.PutData(data, static_cast<int>(size));
    record.SetDataSize(static_cast<int>(size));
    std::vector<std::uint8_t> jpeg;
    if (!TakeSlidePicture(&record, jpeg)) return 0;
    if (jpeg.size() >= size) __builtin_trap();  // never more than the record held past its header
    CDIBDC frame(64, 48);
    ComposeSlide(jpeg, &frame, nullptr);
    return 0;
}
