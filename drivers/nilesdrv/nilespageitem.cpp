/*
 * Turns the tags of a device page into NilesPageTags and decides which panel code an entry
 * answers. NilesReadPageTags walks the bytes in one pass and appends to the caller's item list.
 * The kind it gives an entry is what NilesItemMatches later compares, so the numbering in the two
 * must agree. A tag too short for its fixed fields is skipped or leaves the defaults in place.
 */
#include "drivers/nilesdrv/nilespageitem.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "drivers/nilesdrv/gxr2packet.h"
#include "varkel/runtime/traceproducer.h"

namespace {

constexpr int kInputLabelAt = 21;
constexpr std::uint32_t kInputTimerMs = 60000;

// Cuts at the first zero byte; a negative count, from a tag shorter than its fixed part, gives an
// empty text.
std::string Label(const std::uint8_t* bytes, int count) {
    std::string text(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(std::max(count, 0)));
    text.erase(std::find(text.begin(), text.end(), '\0'), text.end());
    return text;
}

}  // namespace

// Checks the length before writing, so on false the record keeps its old content.
bool NilesAddressRecord::Read(const std::uint8_t* bytes, int count, NilesAddressRecord& record) {
    if (!bytes || count < kBytes) return false;
    std::memcpy(record.ip, bytes, 4);
    record.dst = bytes[4];
    record.cmd = bytes[5];
    std::memcpy(record.data, bytes + 6, 4);
    return true;
}

bool NilesItemMatches(const NilesPageItem& item, int code, int pageType) {
    if (item.code >= 0) return item.code == code;
    // Kinds 105-109 are the first five list lines; 259-268 are meta types 3-12, stored as 256 +
    // type.
    if ((item.kind >= 105 && item.kind <= 109) || (item.kind >= 259 && item.kind <= 268)) return item.kind == code;
    if (item.kind == 111) return code == 102;
    // The number of soft keys: codes 100-103 on these pages, 100-102 on others. A kind 1 entry
    // sits last, so it answers 103 on page type 21 and 102 on type 20.
    const int n = pageType == 21 || pageType == 77 || pageType == 79 || pageType == 81 || pageType == 87 ? 4 : 3;
    if (code < 100 || code > 100 + n - 1) return false;
    const int at = code - 100;
    switch (item.kind) {
        case 0:
        case 4: return code == 101;
        case 1:
        case 7: return at == n - 1;
        case 2:
        case 9: return code == 100;
        case 5:
        case 6: return at == n - 2;
        default: break;
    }
    if (pageType == 75) return (item.caption == "AM" && at == 0) || (item.caption == "FM" && at == 1);
    // Here the bands sit one place further right, and their captions begin with a space.
    if (pageType == 87) return (item.caption == " AM" && at == 1) || (item.caption == " FM" && at == 2);
    return false;
}

void NilesReadPageTags(const std::uint8_t* bytes, int count, NilesPageTags& tags, CTraceProducer& trace) {
    CGXR2Items items(bytes, count);
    CGXR2Items::Item tag;
    int listLines = 0;
    while (items.Next(tag)) {
        NilesPageItem item;
        switch (tag.type) {
            case 1: tags.title = Label(tag.data, tag.length); break;
            case 2:
                if (tag.length < 1) break;
                item.kind = tag.data[0];
                // Its first fields are where the input points: address, DST, CMD, data bytes.
                NilesAddressRecord::Read(tag.data + 1, tag.length - 1, item.address);
                // The offset is capped at the tag's length, so a short tag keeps the pointer
                // within its data and leaves the caption empty.
                item.caption = Label(tag.data + std::min(kInputLabelAt, tag.length), tag.length - kInputLabelAt);
                trace.Trace("Input Type 0x%02X Label:%s\n", item.kind, item.caption.c_str());
                if (item.kind == 4) {
                    tags.hasTimer = true;
                    tags.refreshMs = kInputTimerMs;
                }
                tags.items.push_back(item);
                break;
            case 3:
                if (tag.length < NilesAddressRecord::kBytes + 1) break;
                NilesAddressRecord::Read(tag.data, tag.length, tags.timer);
                tags.hasTimer = true;
                // Seconds to milliseconds: 30 gives 30000. With 0 CNilesPage::RefreshDue returns
                // false, so no query falls due.
                tags.refreshMs = tag.data[NilesAddressRecord::kBytes] * 1000u;
                trace.Trace("*** TIMER ***\n");
                break;
            case 4:
                if (tag.length < 1) break;
                tags.templateType = tag.data[0];
                trace.Trace("Template Type = 0x%02X\n", tag.data[0]);
                break;
            case 5:
                if (tag.length < 1) break;
                item.kind = 256 + tag.data[0];
                item.caption = Label(tag.data + 1, tag.length - 1);
                trace.Trace("Meta Type 0x%02X Label:%s\n", tag.data[0], item.caption.c_str());
                tags.items.push_back(item);
                break;
            case 6:
                if (tag.length < 4) break;
                // Numbered in order of arrival: the first line is 105, the second 106.
                item.kind = 105 + listLines++;
                std::memcpy(item.address.data, tag.data, 4);
                item.caption = Label(tag.data + 4, tag.length - 4);
                trace.Trace("Item %02X %02X %02X %02X %s\n", tag.data[0], tag.data[1], tag.data[2], tag.data[3],
                            item.caption.c_str());
                tags.items.push_back(item);
                break;
            case 7:
                // Later references do not replace the first one that could be read.
                if (!tags.hasListRef && NilesAddressRecord::Read(tag.data, tag.length, tags.listRef)) tags.hasListRef = true;
                trace.Trace("*** LIST REF ***\n");
                break;
            case 8: trace.Trace("*** BUTTON REF ***\n"); break;
            case CGXR2Packet::kEndOfItems: break;
            default: trace.Trace("Unknown Meta Tag 0x%02X\n", tag.type); break;
        }
    }
}
