#pragma once
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/camerasim/camerasim.h"
#include "tests/support/fakehttpserver.h"

namespace qmtest {

// An IP Video 9100B video server's web server, from the server's side. "SetChannel.cgi?Channel=N"
// (an input index 0 to 3, or 256 plus a mask of inputs), "ChangeResolution.cgi?ResType=N" (5
// 160x120, 2 320x240, 3 640x480) and "SetAudio.cgi?Enable=true|false" take their setting and answer
// with a header alone. "GetData.cgi?Status=1" answers with an endless multipart stream cut at
// "--WINBONDBOUDARY": a JPEG picture of each selected input in turn, in the input's colour, whose
// byte 14 after its FF D8 is the input's index. "GetAudioData.cgi?Format=Pcm" answers with a header
// and then 16-bit PCM of a tone.
class AvioSys9100BSimulator {
public:
    static constexpr int kFrameMs = 20;
    static constexpr CameraColour kInputColours[] = {{200, 80, 40}, {60, 180, 70}, {220, 200, 40}, {90, 90, 220}};

    explicit AvioSys9100BSimulator(std::uint16_t port = 0);
    ~AvioSys9100BSimulator();
    AvioSys9100BSimulator(const AvioSys9100BSimulator&) = delete;
    AvioSys9100BSimulator& operator=(const AvioSys9100BSimulator&) = delete;

    bool Listening() const { return m_server.Listening(); }
    std::uint16_t Port() const { return m_server.Port(); }
    int NLinks() { return m_server.NLinks(); }
    bool WaitForRequest(std::string* request, int ms = 5000) { return m_server.WaitForRequest(request, ms); }

    // The settings scripts' queries as they came ("SetChannel.cgi?Channel=261").
    std::vector<std::string> Settings();
    int Channel();
    int ResType();
    int StreamsServed();
    int AudioStreamsServed();
    // The next part of a stream: raw bytes in place of the next picture.
    void SendRawPart(const std::string& bytes);

    // The picture of an input index at that frame number and size, its index in byte 14.
    static std::vector<std::uint8_t> Picture(int frame, int width, int height, int input);

private:
    std::optional<FakeHttpServer::Reply> Respond(const std::string& request);
    FakeHttpServer::Reply Video();
    FakeHttpServer::Reply Audio();

    std::mutex m_lock;
    std::vector<std::string> m_settings;
    int m_nChannel = 0;
    int m_nResType = 5;
    bool m_bAudio = false;
    int m_nStreams = 0, m_nAudioStreams = 0, m_nFrames = 0;
    std::vector<std::string> m_raw;
    ToneEncoder m_tone;
    FakeHttpServer m_server;
};

}  // namespace qmtest
