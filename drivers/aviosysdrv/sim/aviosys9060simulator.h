#pragma once
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/camerasim/camerasim.h"
#include "tests/support/fakehttpserver.h"

namespace qmtest {

// An AvioSys 9060 camera's web server, from the camera's side. "POST /Liveview.html" with the Basic
// login takes the picture size from its IMG_S_M field ("03200240") and answers with a page.
// "GET /cgi-bin/Stream?Video?Authorization: Basic ..." followed by a line
// "UserName=...&Password=... HTTP/1.1" answers, when both logins are right, with an endless stream
// of JPEG pictures at that size.
class AvioSys9060Simulator {
public:
    static constexpr int kFrameMs = 20;
    static constexpr CameraColour kColour = {120, 60, 200};

    explicit AvioSys9060Simulator(std::uint16_t port = 0, const std::string& user = "admin", const std::string& password = "50718293");
    ~AvioSys9060Simulator();
    AvioSys9060Simulator(const AvioSys9060Simulator&) = delete;
    AvioSys9060Simulator& operator=(const AvioSys9060Simulator&) = delete;

    bool Listening() const { return m_server.Listening(); }
    std::uint16_t Port() const { return m_server.Port(); }
    int NLinks() { return m_server.NLinks(); }
    bool WaitForRequest(std::string* request, int ms = 5000) { return m_server.WaitForRequest(request, ms); }

    // The sizes posted, as "WxH", in order.
    std::vector<std::string> SizesPosted();
    int StreamsServed();
    int Refused();

private:
    std::optional<FakeHttpServer::Reply> Respond(const std::string& request);

    std::string m_user, m_password;
    std::mutex m_lock;
    int m_nWidth = 320, m_nHeight = 240;
    std::vector<std::string> m_sizes;
    int m_nStreams = 0, m_nRefused = 0, m_nFrames = 0;
    FakeHttpServer m_server;
};

}  // namespace qmtest
