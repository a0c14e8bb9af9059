// Bytes of the Xperinet device as its simulator writes them: the login, the answers to the unit
// commands with a menu page, a track played, the film menus scrolled and a film played; and its
// XML list lines. Each starts with the chunk
// size byte the target reads first.
#include <string>

#include "drivers/xperinetdrv/sim/xperinetdevice.h"
#include "fuzz/seeds.h"

void WriteXperinetSeeds(const std::filesystem::path& root) {
    using qmtest::XperinetDevice;
    XperinetDevice device("MIRV", "zq");
    device.library = {{1, "Tom & Jerry", {{10, "Rock 'n' Roll", {{100, "Intro", 61}, {101, "Outro", 62}}}}}};
    std::string all = device.Connected();
    for (const char* line : {"MIRV", "zq", "enable auto update", "*01/set mode remote control", "*01/report status",
                             "*01/music jump artist", "*01/select menu line 1", "*01/select menu line 1",
                             "*01/select menu line 4", "*01/select menu line 2", "*01/select menu line 1"})
        all += device.Receive(std::string(line) + "\r\n");
    WriteSeed(root, "xperinetdrv_messages", "session", std::string(1, '\x07') + all);
    device.films = {{"Drama", {"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight"}}, {"Comedy", {"Nine"}}};
    std::string films;
    for (const char* line : {"*01/lib jump genre", "*01/lib jump genre Drama", "*01/Down", "*01/Down", "*01/Enter", "*01/Enter"})
        films += device.Receive(std::string(line) + "\r\n");
    WriteSeed(root, "xperinetdrv_messages", "films", std::string(1, '\x09') + films);
    WriteSeed(root, "xperinetdrv_messages", "noise", std::string(1, '\x02') + "\x01q" + XperinetDevice::Message(1, 6, "01") + "*01:06:");
    std::string lists = "\x10";
    for (const qmtest::XperinetArtist& artist : device.library) {
        lists += "<artist id=\"" + std::to_string(artist.id) + "\">" + qmtest::XperinetXmlText(artist.name) + "</artist>\n";
        for (const qmtest::XperinetAlbum& album : artist.albums) {
            lists += "<album id=\"" + std::to_string(album.id) + "\">" + qmtest::XperinetXmlText(album.name) + "</album>\n";
            for (const qmtest::XperinetSong& song : album.songs)
                lists += "<track id=\"" + std::to_string(song.id) + "\" tracklenght=\"" + std::to_string(song.seconds) + "\">" +
                         song.name + "</track>\n";
        }
    }
    WriteSeed(root, "xperinetdrv_messages", "lists", lists);
}
