#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Where a device menu entry points: the unit's IP address, DST, CMD and four data bytes, as a page
// or status tag carries it (10 bytes).
struct NilesAddressRecord {
    static constexpr int kBytes = 10;
    std::uint8_t ip[4] = {};
    std::uint8_t dst = 0;
    std::uint8_t cmd = 0;
    std::uint8_t data[4] = {};
    // False when fewer than 10 bytes are there.
    static bool Read(const std::uint8_t* bytes, int count, NilesAddressRecord& record);
};

// One entry of a device page or a static configuration: its kind, where it points and its caption.
struct NilesPageItem {
    int kind = 0;
    // A built-in item of a static configuration answers its own panel code only (-1: by kind).
    int code = -1;
    NilesAddressRecord address;
    std::string caption;  // the device's bytes: glyph codes 0x80-0x87 stay until the layout
};

// Whether the item answers the panel code on a page of that type (the device's list lines, its
// soft keys by position, tuner bands by caption).
bool NilesItemMatches(const NilesPageItem& item, int code, int pageType);

// Page data as tags: the items of tags 2 (inputs, their address first), 5 (meta items) and 6 (list
// lines) in order, the title (tag 1), the list reference (the first tag 7), the timer (tag 3) and
// the template (tag 4). Tags that do not fit the bytes end the run.
struct NilesPageTags {
    std::string title;
    bool hasListRef = false;
    NilesAddressRecord listRef;
    bool hasTimer = false;
    NilesAddressRecord timer;
    std::uint32_t refreshMs = 0;
    int templateType = -1;
    std::vector<NilesPageItem> items;
};
class CTraceProducer;
void NilesReadPageTags(const std::uint8_t* bytes, int count, NilesPageTags& tags, CTraceProducer& trace);
