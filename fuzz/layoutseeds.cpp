// Layout replies: a count and control definitions, in the controller's order.
#include <algorithm>

#include "common/qmmsg.h"
#include "fuzz/seeds.h"

namespace {

// Writes control definitions field by field and stores them behind a byte for the layout class.
// Multiplying by lanes copies a coordinate into several bytes of one integer: 10 * 0x01010101 is
// 0x0A0A0A0A. The coordinates stay at 100 or less, so no byte carries into the next and the
// integer does not overflow.
void PutDefinition(CQMMSG& record, int type, int id, const char* caption, int lanes, int flags) {
    record.PutInt(type);
    record.PutInt(id);
    record.PutString(CQMString(caption));
    for (int v : {10, 20, 100, 60}) record.PutInt(v * lanes);
    record.PutColor(RGB(255, 255, 255));
    record.PutColor(RGB(0, 0, 128));
    for (int b : {20, -1, 0, 1, 4, 1, 2, 0}) record.PutBYTE(static_cast<std::uint8_t>(b));
    record.PutShort(3);
    record.PutShort(0);
    record.PutString(CQMString("icon.png"));
    record.PutInt(flags);
}

// The class is cast to one byte, so it must stay below 256; the record follows from index 1.
std::vector<std::uint8_t> Seed(int layoutClass, CQMMSG& record) {
    std::vector<std::uint8_t> bytes(1 + record.DataSize());
    bytes[0] = static_cast<std::uint8_t>(layoutClass);
    std::copy(record.Data(), record.Data() + record.DataSize(), bytes.begin() + 1);
    return bytes;
}

}  // namespace

void WriteLayoutSeeds(const std::filesystem::path& root) {
    CQMMSG layout(0, 9644);
    layout.PutInt(3);
    PutDefinition(layout, 153, 1, "Group", 1, 0x904);
    PutDefinition(layout, 124, 2, "Zone\\nOne", 0x01010101, 0x1E0);
    PutDefinition(layout, 123, 3, "Porch", 0x00010001, 0);
    WriteSeed(root, "controldefs", "three", Seed(2, layout));
    CQMMSG overlong(0, 9644);
    // Claims a million definitions while only one follows.
    overlong.PutInt(1000000);
    PutDefinition(overlong, 100, 4, "Label", 1, 0);
    WriteSeed(root, "controldefs", "overlong", Seed(10, overlong));
    // The core reads definitions without the count, the remote's coordinates in the lowest lane.
    CQMMSG remote(0, 4448);
    // With lanes at 1 only the lowest byte is filled, while the next definition repeats its
    // coordinates in all four.
    PutDefinition(remote, 124, 2, "Play", 1, 0x10);
    PutDefinition(remote, 161, 3, "Text", 0x01010101, 0x100);
    WriteSeed(root, "corecontroldefs", "two", Seed(9, remote));
}
