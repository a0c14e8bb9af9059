// Replies of the Axonix MediaDeck server as its simulator writes them: the player list, the
// library lists of each kind and a cover picture.
#include <string>

#include "drivers/axonixdrv/sim/mediadeckserver.h"
#include "fuzz/seeds.h"

void WriteAxonixSeeds(const std::filesystem::path& root) {
    qmtest::MediaDeckServer server;
    server.players = {{"P1", "Den.1"}, {"", ""}, {"P3", "Hall.3"}};
    WriteSeed(root, "axonixdrv_replies", "players", server.PlayerPage());
    WriteSeed(root, "axonixdrv_replies", "artists", server.ListPage("FIELD_ARTIST", {"Abba", "", "AC/DC"}));
    WriteSeed(root, "axonixdrv_replies", "tracks",
              server.ListPage("FIELD_TRACK", {"M:\\Media\\Music\\a.mp3\t101\tOne\t0", "b.mp3\t102"}));
    WriteSeed(root, "axonixdrv_replies", "films",
              server.ListPage("FIELD_TRACK", {"-12\tUp\tComedy\t90\tPG\t2009\thttp://127.0.0.50/covers/up.jpg"}));
    server.extraCount = 4;
    WriteSeed(root, "axonixdrv_replies", "short", server.ListPage("FIELD_GENRE", {"Drama"}));
    WriteSeed(root, "axonixdrv_replies", "cover",
              "HTTP/1.1 200 OK\r\nContent-Length: 8\r\nContent-Type: image/jpeg\r\n\r\n\xFF\xD8 pic \xFF\xD9");
}
