// The lighting tab's area list as the controller sends it (3011): plain, layout, group and
// schedule entries; a button panel's controls (3357); an area's keypad (3019); the schedules'
// masks (3211), events (3215) and commands (3223), a keypad list (3229) and a scene's devices
// (3413).
#include "common/qmmsg.h"
#include "fuzz/seeds.h"

namespace {

// Every entry of the list takes these four fields in this order. Nothing in the call marks where
// an entry starts, so a field added here shifts all that follows it.
void PutArea(CQMMSG& record, int id, const char* name, int flags, int share) {
    record.PutInt(id);
    record.PutString(CQMString(name));
    record.PutInt(flags);
    record.PutInt(share);
}

}  // namespace

// Each block fills one record and writes its data as it stands, with no pick byte in front. The
// counts are literals apart from the entries they cover, so adding an entry means raising its
// count by hand.
void WriteLightingSeeds(const std::filesystem::path& root) {
    CQMMSG list(0, 3011);
    list.PutInt(2);
    list.PutInt(31);
    // Counts the top level only: 10, 20, 30 and 40. Bed 1 and Bed 2 belong to the nested list and
    // are not part of the 4.
    list.PutInt(4);
    PutArea(list, 10, "Kitchen", 0, 100);
    PutArea(list, 20, "Garden", 0x41, 150);
    PutArea(list, 30, "Upstairs", 0x400000, 100);
    // The nested list comes straight after the entry it belongs to, Upstairs: a marker text, its
    // own count of 2, then entries of the same four fields.
    list.PutString(CQMString("GROUP"));
    list.PutInt(2);
    PutArea(list, 31, "Bed 1", 0, 80);
    PutArea(list, 32, "Bed 2", 0x800000, 120);
    PutArea(list, 40, "Schedules", 0x800000, 100);
    WriteSeed(root, "lightingrecords", "house", std::vector<std::uint8_t>(list.Data(), list.Data() + list.DataSize()));

    CQMMSG panel(0, 3357);
    panel.PutInt(3);
    for (int i = 0; i < 3; ++i) {
        panel.PutInt(500 + i);
        panel.PutString(CQMString("Scene"));
        panel.PutInt(i == 2 ? 144 : 200);
    }
    WriteSeed(root, "lightingrecords", "panel", std::vector<std::uint8_t>(panel.Data(), panel.Data() + panel.DataSize()));

    CQMMSG keypad(0, 3019);
    // The closing 3 is the number of rows in buttons; the two must change together.
    for (int value : {0, 200, 0, 100, 3}) keypad.PutInt(value);
    const int buttons[3][6] = {{0, 0, 0, 100, 50, 5}, {5, 100, 0, 100, 50, 0}, {0, 0, 50, 200, 50, 8}};
    for (const auto& b : buttons) {
        keypad.PutInt(0);
        // Only the second row starts with 5, so it alone is named Raise.
        keypad.PutString(CQMString(b[0] == 5 ? "Raise" : "Scene"));
        for (int value : b) keypad.PutInt(value);
        keypad.PutColor(RGB(10, 20, 30));
        keypad.PutColor(RGB(40, 50, 60));
    }
    WriteSeed(root, "lightingrecords", "keypad", std::vector<std::uint8_t>(keypad.Data(), keypad.Data() + keypad.DataSize()));

    CQMMSG masks(0, 3211);
    // The 3 counts the masks after it: bit 0 alone, bits 1 and 2 together, and every bit but the
    // sign bit.
    for (int value : {3, 1, 6, 0x7fffffff}) masks.PutInt(value);
    WriteSeed(root, "lightingrecords", "schedules", std::vector<std::uint8_t>(masks.Data(), masks.Data() + masks.DataSize()));

    CQMMSG events(0, 3215);
    events.PutInt(2);
    events.PutString(CQMString("Dusk"));
    events.PutInt(1);
    // A negative value, so that the seed covers a signed field as well as the positive 420 below.
    events.PutInt(-30);
    events.PutString(CQMString("Morning"));
    events.PutInt(2);
    events.PutInt(420);
    WriteSeed(root, "lightingrecords", "events", std::vector<std::uint8_t>(events.Data(), events.Data() + events.DataSize()));

    CQMMSG commands(0, 3223);
    commands.PutInt(2);
    // The count above is 2 for four texts, as each command takes a pair of them: "Porch On" with
    // "Porch", "Hall 50%" with "Hall".
    for (const char* text : {"Porch On", "Porch", "Hall 50%", "Hall"}) commands.PutString(CQMString(text));
    WriteSeed(root, "lightingrecords", "commands",
              std::vector<std::uint8_t>(commands.Data(), commands.Data() + commands.DataSize()));

    CQMMSG keypads(0, 3229);
    keypads.PutInt(2);
    keypads.PutInt(41);
    keypads.PutString(CQMString("Front Door"));
    keypads.PutInt(42);
    keypads.PutString(CQMString("Garage"));
    WriteSeed(root, "lightingrecords", "devices", std::vector<std::uint8_t>(keypads.Data(), keypads.Data() + keypads.DataSize()));

    CQMMSG scene(0, 3413);
    scene.PutInt(2);
    scene.PutInt(7);
    scene.PutString(CQMString("Lamp"));
    scene.PutInt(190);
    scene.PutInt(1);
    scene.PutInt(8);
    scene.PutString(CQMString("Fan"));
    scene.PutInt(1);
    scene.PutInt(0);
    WriteSeed(root, "lightingrecords", "scene", std::vector<std::uint8_t>(scene.Data(), scene.Data() + scene.DataSize()));
}
