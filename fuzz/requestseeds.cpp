// The F.Series server's bytes as its simulator makes them: control frames, roll-call replies and
// a page of every list of its library.
#include <string>

#include "drivers/requestdrv/sim/requestserver.h"
#include "fuzz/seeds.h"

void WriteRequestSeeds(const std::filesystem::path& root) {
    // The literal is split before A and B because both are hex digits and would otherwise be drawn
    // into the escape ahead of them.
    WriteSeed(root, "requestdrv_frames", "frames", std::string("\x03\x32\x11\x05\x02\xF1\xFF\xFB" "A\xFF\xFC" "B\xFF\xFA", 13));
    qmtest::RequestZones zones;
    qmtest::RequestZone zone;
    // The zone plays the second queued song: position 2 goes with song 21, and its length of 252
    // matches that song's entry in the library below. The same zone is used again for the last
    // page.
    zone.transport = qmtest::RequestZone::kPlaying;
    zone.queue = {11, 21};
    zone.position = 2;
    zone.songId = 21;
    zone.length = 252;
    zone.elapsed = 40;
    // The zone has to be set before the report for 0xF2 is made from it.
    zones.SetZone(0xF2, zone);
    WriteSeed(root, "requestdrv_frames", "zone", "\x07" + zones.Report(0xF2) +
                                                     qmtest::RequestZones::TextReport("2\x11\x0C", "Human Behaviour", 0xF2));
    WriteSeed(root, "requestdrv_fusion", "reports",
              "\x0B" + qmtest::RequestZones::IntReport(0x07, 200, 0xFF) + qmtest::RequestZones::IntReport(0x06, 198, 0xFF) +
                  qmtest::RequestZones::ByteReport(0x05, 1, 0xFF) + qmtest::RequestZones::PowerReport(100, 40, 0xFF));
    // A thousand filler bytes come before a well-formed report, so the reader meets a long run
    // without a frame and then has to pick up again.
    WriteSeed(root, "requestdrv_fusion", "overrun", "\x7F" + std::string(1000, 'x') + qmtest::RequestZones::ByteReport(0x05, 2, 0xFF));
    // Split after the first byte, since \x01A would be read as the single byte 0x1A. The lines end
    // both in a carriage return with line feed and in a line feed alone.
    WriteSeed(root, "requestdrv_frames", "rollcall", "\x01" "ARQName: Den Server\r\nCtrlPort: 3663\nHDAddress: 10.0.0.5\n");
    qmtest::RequestWebLibrary library;
    // Song ids 11 and 21 tie things together: the playlists refer to them, as does the zone's
    // queue. The second artist's two names differ, one plain and one with a UTF-8 letter.
    library.artists = {{"Abba", "Abba", {{"Arrival", "Arrival", 501, {{11, "Dancing Queen", 230}}}}},
                       {"Bjork", "Bj\xC3\xB6rk", {{"Debut", "Debut", 503, {{21, "Human Behaviour", 252}}}}}};
    library.playlists = {{"P1", "Party", {11, 21}}, {"P2", "nowplaying_unshuffled_", {11}}};
    library.window = 1;
    // Numbers the files page0 to page7 in query order, so inserting a query renames the seeds
    // after it.
    int n = 0;
    for (const char* query : {"type0=artist", "type0=album", "type0=id", "type0=artist&value0=Abba",
                              "type0=artist&value0=Abba&type1=album&value1=Arrival", "type0=playlists",
                              "type0=playlists&value0=P1", "type0=album&value0=Debut&offset=1"})
        WriteSeed(root, "requestdrv_pages", "page" + std::to_string(n++), library.Page(query));
    // Set only after the loop, so the eight pages above keep the default generation. The two below
    // repeat earlier queries, now with generation 4 and a genre for Arrival.
    library.generation = 4;
    library.genres["Arrival"] = "Pop";
    WriteSeed(root, "requestdrv_pages", "albums4", library.Page("type0=artist&value0=Abba"));
    WriteSeed(root, "requestdrv_pages", "tracks4", library.Page("type0=artist&value0=Abba&type1=album&value1=Arrival"));
    library.generation = 6;
    // The library holds zones of its own, apart from the local ones filled earlier, so the zone is
    // entered here before the nowplaying page is asked for.
    library.zones.SetZone(0xF1, zone);
    WriteSeed(root, "requestdrv_pages", "nowplaying", library.Page("type0=nowplaying&offset=0&zone=1"));
}
