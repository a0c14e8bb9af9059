// The AudioTron's status replies: one playing, one with a line without "=", a zero byte and no
// state, and one cut inside a line.
#include "fuzz/seeds.h"

void WriteMp3LegacySeeds(const std::filesystem::path& root) {
    const std::string head = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n";
    WriteSeed(root, "mp3legacydrv_status", "playing", head + "Version=3.01\r\nState=Playing\r\nCurrVolume=-6\r\n");
    WriteSeed(root, "mp3legacydrv_status", "odd", head + "no equals here\r\n=Paused\r\n" + std::string(1, '\0') + "CurrVolume= 12 \n");
    WriteSeed(root, "mp3legacydrv_status", "cut", head + "State=Stop");
}
