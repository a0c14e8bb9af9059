// The VideoReQuest's bytes as its simulator makes them: the server's messages, a catalogue and a
// cover reply.
#include <string>
#include <vector>

#include "drivers/requestdrv/sim/videorequestserver.h"
#include "fuzz/seeds.h"

// Writes three seeds for one target, each opening with a byte of its own ahead of bytes the
// simulator's helpers build.
void WriteVideoRequestSeeds(const std::filesystem::path& root) {
    using Port = qmtest::VideoRequestControlPort;
    // Literals holding zero bytes are given an explicit length, since a plain C string would end
    // at the first zero.
    WriteSeed(root, "requestdrv_videorequest", "messages",
              "\x05" + std::string("\x00\x00", 2) + Port::Message(0xA2, "Heat") + Port::StateMessage(Port::kPlaying) +
                  Port::Message(0x86, std::string("\x00\x00\x00\x14\x03\x00\x0D", 7)) + Port::Message(0x8B, std::string(1, '\0')) +
                  Port::Message(0x8C, std::string("\x01\x01\x00\x02", 4)) + Port::Message(0x93, "Ronin") + Port::TextMessage("Ready"));
    const std::vector<qmtest::VideoRequestFilm> films = {{7, "Heat", "Action", ""}, {512, "Arrival", "Science Fiction", ""}};
    WriteSeed(root, "requestdrv_videorequest", "catalogue", "\x01" + qmtest::VideoRequestCatalogue::CatalogueReply(films, 2) + "</Tree>\r\n");
    // The picture is only the JPEG start and end markers around a word, so it has no decodable
    // image.
    WriteSeed(root, "requestdrv_videorequest", "cover", "\x01" + qmtest::VideoRequestCatalogue::CoverReply("\xFF\xD8 Heat \xFF\xD9", 0));
}
