// The MediaDeck server's replies as the link and the share read them: the player list, the
// library lists of each kind with their records field by field, and a cover picture's reply.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "drivers/axonixdrv/axonixreply.h"
#include "varkel/runtime/htmlpage.h"

namespace {
void ReadFields(const std::string& record) {
    std::size_t cursor = 0;
    for (int i = 0; i < 8; ++i) {
        NextField(record, cursor);
        if (cursor > record.size()) std::abort();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const CHTMLPage page(std::string(reinterpret_cast<const char*>(data), size));
    if (const auto players = ReadPlayerRecords(page))
        for (const std::string& record : *players) ReadFields(record);
    for (const char* marker : {"FIELD_ARTIST", "FIELD_ALBUM", "FIELD_TRACK", "FIELD_GENRE"})
        if (const auto records = ReadMediaRecords(page, marker))
            for (const std::string& record : *records) ReadFields(record);
    if (const auto picture = FindCoverPicture(page)) {
        const char* end = page.Data() + page.NBytes();
        if (picture->available < 0 || picture->bytes < page.Data() || picture->bytes + picture->available != end) std::abort();
    }
    return 0;
}
