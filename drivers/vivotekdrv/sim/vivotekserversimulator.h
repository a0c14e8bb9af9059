#pragma once
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/camerasim/camerasim.h"
#include "tests/support/fakehttpserver.h"

namespace qmtest {

// A Vivotek VS2403 video server's web server, from the server's side. "/cgi-bin/video.jpg?cam=N&
// quality=Q&size=S" (inputs 1 to 4; size 1 160x120, 2 320x240, 3 640x480, 0 704x480) answers with
// an endless multipart stream, boundary "mybound", a JPEG picture about 25 times a second in the
// input's colour. Each picture carries an APP2 segment of items (a tag 5 item, then the tag 1 item
// with the motion level in its bytes 22 and 23), or one without the level item, or none.
class VivotekServerSimulator {
public:
    static constexpr int kFrameMs = 40;
    static constexpr CameraColour kPortColours[] = {{200, 80, 40}, {60, 180, 70}, {220, 200, 40}, {90, 90, 220}};
    enum class Motion { kLevel, kNoLevelItem, kNoSegment };

    explicit VivotekServerSimulator(std::uint16_t port = 0);
    ~VivotekServerSimulator();
    VivotekServerSimulator(const VivotekServerSimulator&) = delete;
    VivotekServerSimulator& operator=(const VivotekServerSimulator&) = delete;

    bool Listening() const { return m_server.Listening(); }
    std::uint16_t Port() const { return m_server.Port(); }
    bool WaitForRequest(std::string* request, int ms = 5000) { return m_server.WaitForRequest(request, ms); }

    // The motion the next pictures carry.
    void SetMotion(Motion kind, int level = 0);
    // The streams asked for, as "cam N quality Q size S", in order.
    std::vector<std::string> StreamsAsked();

    // A picture of an input at a size with the segment of that motion (level 0 to 127).
    static std::vector<std::uint8_t> Picture(int frame, int width, int height, int port, Motion kind, int level);
    // The APP2 segment, FF E2 and its length included.
    static std::string MotionSegment(Motion kind, int level);

private:
    std::optional<FakeHttpServer::Reply> Respond(const std::string& request);

    std::mutex m_lock;
    Motion m_motion = Motion::kLevel;
    int m_nLevel = 0;
    int m_nFrames = 0;
    std::vector<std::string> m_asked;
    FakeHttpServer m_server;
};

}  // namespace qmtest
