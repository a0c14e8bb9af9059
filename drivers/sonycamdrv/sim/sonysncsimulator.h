#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/camerasim/camerasim.h"
#include "tests/support/fakehttpserver.h"

namespace qmtest {

// A Sony SNC camera's web server, from the camera's side. "/image?speed=30&AudioIn=on" answers
// with an endless multipart stream: a JPEG part about 25 times a second, each picture a little
// different from the last (a bar that moves across a flat colour), whose headers carry the
// camera's position ("CamPos: 01,PPPPTTTTZZZZ", hexadecimal units), and between them
// "audio/32kadpcm" parts of a 1 kHz tone in G.726 at 32 kbit/s. It takes the POSTs to
// /command/ptzf.cgi and /command/camera.cgi, refusing a body whose length is not the
// Content-Length and, for the presets and the picture size, a missing or wrong Basic login; a
// command moves the camera, which the next picture's header shows.
class SonySncSimulator {
public:
    static constexpr int kDefaultWidth = 320;
    static constexpr int kDefaultHeight = 240;
    static constexpr int kToneHz = ToneEncoder::kToneHz;
    static constexpr int kToneAmplitude = ToneEncoder::kAmplitude;
    // The flat colour of every picture.
    static constexpr std::uint8_t kRed = 40, kGreen = 120, kBlue = 200;

    struct Command {
        std::string script;  // "ptzf" or "camera"
        std::string body;
    };

    explicit SonySncSimulator(int model, std::uint16_t port = 0, const std::string& user = "admin",
                              const std::string& password = "admin");
    ~SonySncSimulator();
    SonySncSimulator(const SonySncSimulator&) = delete;
    SonySncSimulator& operator=(const SonySncSimulator&) = delete;

    bool Listening() const { return m_server.Listening(); }
    std::uint16_t Port() const { return m_server.Port(); }
    int NLinks() { return m_server.NLinks(); }
    // The next request as it arrived, byte for byte.
    bool WaitForRequest(std::string* request, int ms = 5000) { return m_server.WaitForRequest(request, ms); }

    // Faults: every link closed as it comes; the next stream part cut in its middle and the link
    // closed; picture parts without their marker; one picture part larger than the driver's
    // buffer; an audio part whose payload never ends.
    void Refuse(bool on);
    void DropMidPart();
    void LeaveOutMarker(bool on);
    void SendOversizedPart();
    void SendUnendedAudio();

    // What it took and where it is, in camera units.
    std::vector<Command> Commands();
    int Refused();
    int Pan();
    int Tilt();
    int Zoom();
    void SetPosition(int pan, int tilt, int zoom);
    int Width();
    int FramesSent();
    int StreamsServed();
    // The tone's samples as it encoded them, from the start of the latest stream.
    std::vector<std::int16_t> ToneSent();

    // The picture it sends at that frame number and size (for comparing what a viewer got).
    static std::vector<std::uint8_t> Picture(int frame, int width, int height);

private:
    std::optional<FakeHttpServer::Reply> Respond(const std::string& request);
    FakeHttpServer::Reply TakeCommand(const std::string& script, const std::string& request);
    void Move(const std::string& body);
    bool NextPart(std::string* part, std::uint64_t* due);
    std::string AudioPart();

    int m_nModel;
    std::string m_user, m_password;
    std::mutex m_lock;
    bool m_bRefuse = false, m_bDrop = false, m_bNoMarker = false, m_bOversized = false, m_bUnendedAudio = false;
    std::vector<Command> m_commands;
    int m_nRefused = 0;
    int m_nPan = 0, m_nTilt = 0, m_nZoom = 0;
    int m_nWidth = kDefaultWidth, m_nHeight = kDefaultHeight;
    int m_nFrames = 0, m_nStreams = 0;
    ToneEncoder m_tone;
    std::string m_audioLeft;  // codes of a payload that held CR LF, for the next part
    FakeHttpServer m_server;
};

}  // namespace qmtest
