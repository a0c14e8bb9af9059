// Answers to the internet audio services' downloads: a picture's, one that ends in its header, a
// missing file's and one without a length.
#include "fuzz/seeds.h"

void WriteNetAudioStreamSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "downloadheader", "picture",
              std::string("HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nContent-Length: 4\r\n\r\nJPEG"));
    WriteSeed(root, "downloadheader", "partial", std::string("HTTP/1.1 200 OK\r\nContent-Length: 12"));
    WriteSeed(root, "downloadheader", "missing", std::string("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"));
    WriteSeed(root, "downloadheader", "no-length", std::string("HTTP/1.0 200 OK\r\nServer: radio\r\n\r\nabc"));
}
