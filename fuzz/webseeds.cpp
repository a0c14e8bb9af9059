// The favourites list and the browser font as the controller sends them (8143, 9682).
#include "common/qmmsg.h"
#include "fuzz/seeds.h"

namespace {

// Makes lists and fonts whose announced count is separate from what they really contain, so one
// helper yields both matching and short records.
std::vector<std::uint8_t> DataOf(const CQMMSG& record) { return {record.Data(), record.Data() + record.DataSize()}; }

std::vector<std::uint8_t> List(std::int32_t announced, std::initializer_list<const char*> names) {
    CQMMSG record(0, 8143);
    record.PutInt(announced);
    for (const char* name : names) record.PutString(CQMString(name));
    return DataOf(record);
}

// Repeats the eight-byte pattern until the wanted number of bytes is put: 16 bytes are two rounds
// of it.
std::vector<std::uint8_t> Font(std::int32_t announced, int bytes) {
    CQMMSG record(0, 9682);
    record.PutInt(announced);
    const std::vector<std::uint8_t> font = {0, 1, 0, 0, 0, 12, 0, 128};
    for (int i = 0; i < bytes; ++i) record.PutByte(font[static_cast<std::size_t>(i) % font.size()]);
    return DataOf(record);
}

}  // namespace

void WriteWebSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "webreplies", "list", List(2, {"favorites.html", "logo.png"}));
    // The count is right here; the names are what differs, with a parent folder, a slash and a
    // colon.
    WriteSeed(root, "webreplies", "list-unsafe", List(3, {"..\\up.html", "a/b", "c:d"}));
    WriteSeed(root, "webreplies", "list-short", List(9, {"one.html"}));
    WriteSeed(root, "webreplies", "font", Font(16, 16));
    // Announces 64 bytes but carries 16.
    WriteSeed(root, "webreplies", "font-short", Font(64, 16));
}
