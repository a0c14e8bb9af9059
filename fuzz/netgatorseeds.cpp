// A NetGator 60-4's image answer with its length header and picture, and the page of an input
// without signal.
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
}
