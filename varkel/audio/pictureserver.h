#pragma once
#include <cstdint>
#include <string>
#include <vector>

class CServerClient;

// Pictures the movie servers send to a cover's sink as 11000 {two ints, then the JPEG bytes}:
// {width, height} of the request with the picture, {0, 0} without one. Every request gets an
// answer, so the asking page's picture queue moves on.
class CPictureServer {
public:
    static constexpr std::int16_t kMsgPicture = 11000;
    // The largest picture a record to a panel carries, header and the two ints aside.
    static constexpr int kMaxPictureBytes = 500000 - 8 - 8;

    static CPictureServer* Instance();

    // The JPEG file (a Windows path below the root) to the client's sink; a file that is missing,
    // too large for the record or not a JPEG is traced and answered empty. Nonzero when the
    // picture went.
    int Load(CServerClient* client, std::int16_t sink, const std::u16string& file, int width, int height, int flag);
    // JPEG bytes made in the core (a default cover).
    void Send(CServerClient* client, std::int16_t sink, const std::vector<std::uint8_t>& jpeg, int width, int height);
    void SendEmpty(CServerClient* client, std::int16_t sink);

    // Whether bytes begin as a JPEG does.
    static bool IsJpeg(const std::vector<std::uint8_t>& bytes);
};
