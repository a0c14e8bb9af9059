#pragma once
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/camerasim/camerasim.h"
#include "tests/support/fakehttpserver.h"

namespace qmtest {

// An AXIS network camera's (or video server's) web server, from the camera's side. Every request
// needs the Basic login. "/axis-cgi/mjpg/video.cgi?resolution=WxH&camera=N" (160x120, 320x240 or
// 640x480, camera 1 to 4) and "/mjpg/quad/video.mjpg?resolution=WxH" answer with an endless
// multipart stream, boundary "mybound", a JPEG picture about 25 times a second at that size in the
// camera port's colour, whose comment segment carries the motion levels of its windows
// ("#ML0:3#ML1:12"). "/axis-cgi/audio/receive.cgi" answers with a header and then a 1 kHz tone in
// G.726 at 32 kbit/s. The pan, zoom and preset scripts (ptz.cgi by GET or POST, ptzconfig.cgi by
// POST) take their commands, which move the camera.
class AxisCameraSimulator {
public:
    static constexpr int kFrameMs = 40;
    static constexpr CameraColour kPortColours[] = {{200, 80, 40}, {60, 180, 70}, {220, 200, 40}, {90, 90, 220}};
    static constexpr CameraColour kQuadColour = {150, 70, 170};

    struct Command {
        std::string script;  // "ptz" or "ptzconfig"
        std::string query;   // the GET's query or the POST's body
    };

    explicit AxisCameraSimulator(std::uint16_t port = 0, const std::string& user = "root", const std::string& password = "plim");
    ~AxisCameraSimulator();
    AxisCameraSimulator(const AxisCameraSimulator&) = delete;
    AxisCameraSimulator& operator=(const AxisCameraSimulator&) = delete;

    bool Listening() const { return m_server.Listening(); }
    std::uint16_t Port() const { return m_server.Port(); }
    int NLinks() { return m_server.NLinks(); }
    // The next request as it arrived, byte for byte.
    bool WaitForRequest(std::string* request, int ms = 5000) { return m_server.WaitForRequest(request, ms); }

    // The motion levels of the pictures' windows from the next picture on, and the comment's text
    // in their place (its bytes after the segment's 0A 03).
    void SetMotion(const std::vector<int>& levels);
    void SetComment(const std::string& text);
    // Every link closed as it comes.
    void Refuse(bool on);

    std::vector<Command> Commands();
    // Requests refused for their login.
    int Refused();
    // The streams open now, as "WxH camera N" or "WxH quad", in the order they were opened.
    std::vector<std::string> OpenStreams();
    int StreamsServed();
    int SoundStreamsServed();
    // Where the camera is: its zoom (the sum of its relative zooms), the centre it was last sent
    // and the presets stored.
    int Zoom();
    std::string Center();
    std::vector<std::string> Presets();
    std::string PresetAt();
    // The tone's samples as it encoded them, from the start of the latest sound stream.
    std::vector<std::int16_t> ToneSent();

    // The picture of a camera port (5: the quad view) at that frame number and size.
    static std::vector<std::uint8_t> Picture(int frame, int width, int height, int port, const std::string& comment);

private:
    struct OpenStream;
    std::optional<FakeHttpServer::Reply> Respond(const std::string& request);
    std::optional<FakeHttpServer::Reply> Video(const std::string& size, int port, const std::string& name);
    FakeHttpServer::Reply Sound();
    FakeHttpServer::Reply Take(const std::string& script, const std::string& query);
    void Closed(const std::string& name);
    std::string CommentText();

    std::string m_user, m_password;
    std::mutex m_lock;
    bool m_bRefuse = false;
    std::vector<int> m_motion{0};
    std::optional<std::string> m_comment;
    std::vector<Command> m_commands;
    int m_nRefused = 0, m_nStreams = 0, m_nSoundStreams = 0, m_nFrames = 0;
    std::vector<std::string> m_open;
    int m_nZoom = 0;
    std::string m_center, m_presetAt;
    std::vector<std::string> m_presets;
    ToneEncoder m_tone;
    FakeHttpServer m_server;
};

}  // namespace qmtest
