// A NetGator 60-4's image answer with its length header and picture, the page of an input
// without signal, and the start of an MPEG answer: its header and a sequence header.
#include <string>
#include <vector>

#include "fuzz/seeds.h"
#include "tests/support/camerasim/camerasim.h"

void WriteNetGatorSeeds(const std::filesystem::path& root) {
    const std::vector<std::uint8_t> jpeg = qmtest::CameraPicture(0, 32, 24, {80, 160, 90});
    const std::string picture(jpeg.begin(), jpeg.end());
    WriteSeed(root, "mpegcamdrv_answer", "image",
              "HTTP/1.0 200 OK\r\nContent-length: " + std::to_string(picture.size()) + "\r\n\r\n" + picture);
    const std::string page = "<html><img src=\"/images/novideo.gif\"></html>";
    WriteSeed(root, "mpegcamdrv_answer", "novideo", "HTTP/1.0 200 OK\r\nContent-length: " + std::to_string(page.size()) + "\r\n\r\n" + page);
    // A 352 x 240 sequence header, then a GOP and an I picture's header, over and over.
    const std::string sequence("\x00\x00\x01\xB3\x16\x00\xF0\x13\xFF\xFF\xE0\x18\x00\x00\x01\xB8\x00\x08\x00\x00"
                               "\x00\x00\x01\x00\x00\x0F\xFF\xF8", 28);
    std::string stream = "HTTP/1.0 200 OK\r\nContent-Type: video/mpeg\r\n";
    while (stream.size() < 12000) stream += sequence + std::string(400, '\x55');
    WriteSeed(root, "mpegcamdrv_feed", "stream", stream);
}
