// The records of the media layout controls: mode option lists, component texts and settings
// layouts, as the controller sends them.
#include <algorithm>

#include "common/qmmsg.h"
#include "fuzz/seeds.h"

namespace {

// Puts the pick bytes ahead of the record's data. picks is taken by value, so the caller's braces
// build the vector that is extended and returned; a record with no data yields the picks alone.
std::vector<std::uint8_t> Seed(std::vector<std::uint8_t> picks, CQMMSG& record) {
    if (record.Data()) picks.insert(picks.end(), record.Data(), record.Data() + record.DataSize());
    return picks;
}

// Writes one control of a settings page; the order of the calls is the layout of the record.
void PutDefinition(CQMMSG& record, int type, int id, std::uint32_t x) {
    record.PutInt(type);
    record.PutInt(id);
    record.PutString(CQMString("Loudness"));
    // The multiplication repeats a value in all four bytes: 10 becomes 0x0A0A0A0A, and 255 becomes
    // 0xFFFFFFFF, which is stored as -1. Values above 255 would carry into the neighbouring byte.
    for (std::uint32_t v : {x, 20u, 100u, 60u}) record.PutInt(static_cast<std::int32_t>(v * 0x01010101u));
    record.PutColor(RGB(255, 255, 255));
    record.PutColor(RGB(0, 0, 128));
    for (int b : {16, 2, 0, 0, 4, 1, 2, 0}) record.PutBYTE(static_cast<std::uint8_t>(b));
    record.PutShort(1234);
    record.PutShort(0);
    record.PutString(CQMString("icon"));
    record.PutInt(0x10);
}

}  // namespace

void WriteMediaLayoutSeeds(const std::filesystem::path& root) {
    CQMMSG options(0, 4124);
    for (int v : {12, 5, 3}) options.PutInt(v);
    for (const char* name : {"Stereo", "Movie", "Direct"}) options.PutString(CQMString(name));
    WriteSeed(root, "modeoptions", "three", Seed({5}, options));
    CQMMSG overlong(0, 4124);
    // Announces a million names, yet just one follows, so a reader that trusts the count runs out
    // of data.
    for (int v : {12, 255, 1000000}) overlong.PutInt(v);
    overlong.PutString(CQMString("Only"));
    WriteSeed(root, "modeoptions", "overlong", Seed({255}, overlong));

    CQMMSG text(0, 4725);
    text.PutInt(0);
    for (const char* line : {"Kitchen", "Radio", "97.1 FM", ""}) text.PutString(CQMString(line));
    text.PutInt(1);
    text.PutString(CQMString("Vol 20"));
    WriteSeed(root, "textdisplay", "text", Seed({}, text));
    CQMMSG keypad(0, 4725);
    // Starts with 1 where the text record above starts with 0, and carries no texts at all.
    for (int v : {1, 4, 7}) keypad.PutInt(v);
    WriteSeed(root, "textdisplay", "otherkind", Seed({}, keypad));

    CQMMSG layout(0, 4619);
    // The 2 is the number of pages and must match the loop below; each page then gives its own
    // count of two definitions.
    for (int v : {0, 2}) layout.PutInt(v);
    for (int page = 0; page < 2; ++page) {
        layout.PutString(CQMString(page ? "Tone" : "Audio"));
        layout.PutString(CQMString(""));
        layout.PutInt(2);
        PutDefinition(layout, 153, 1, 10);
        PutDefinition(layout, 124, 2, 255);
    }
    WriteSeed(root, "settingslayout", "twopages", Seed({2, 64}, layout));
    CQMMSG cut(0, 4619);
    // A million pages are announced, and the record ends after the first page's name.
    for (int v : {0, 1000000}) cut.PutInt(v);
    cut.PutString(CQMString("Audio"));
    WriteSeed(root, "settingslayout", "cut", Seed({10, 255}, cut));
}
