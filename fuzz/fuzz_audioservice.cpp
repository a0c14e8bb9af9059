// The answers of an audio service as its browser reads them: a level listing (status, the path
// from the root, the rows) and a row's picture (size, two values, type, data). The first byte
// picks the answer.
#include <cstddef>
#include <cstdint>

#include "brevant/pages/media/services/audioservicerecords.h"
#include "fuzz/fuzzrecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || !FuzzRecord::Fits(size - 1)) return 0;
    FuzzRecord record(kMsgAudioServiceReply, data + 1, size - 1);
    if (data[0] % 2 == 0) {
        CAudioServiceListing listing;
        listing.Read(record.Get());
    } else {
        CAudioServiceImage image;
        image.Read(record.Get());
    }
    return 0;
}
