/*
 * Plays a camera that checks a login, remembers the posted picture size and streams pictures of
 * that size. Respond handles each request under m_lock and, for a stream, returns a callback that
 * produces the pictures later. The size has to be posted before the stream is requested, because
 * an open stream keeps the size it started with. The counters and the list of sizes let a test see
 * what was asked.
 */
#include "drivers/aviosysdrv/sim/aviosys9060simulator.h"

#include <chrono>
#include <cstdlib>
#include <memory>

namespace qmtest {
namespace {

// The steady clock does not jump when the system time is set, so picture pacing stays even.
std::uint64_t NowMs() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

FakeHttpServer::Reply Page(const char* status) {
    FakeHttpServer::Reply reply;
    reply.bytes = std::string("HTTP/1.0 ") + status + "\r\nContent-Type: text/html\r\n\r\n<html></html>";
    reply.close = true;
    return reply;
}

}  // namespace

AvioSys9060Simulator::AvioSys9060Simulator(std::uint16_t port, const std::string& user, const std::string& password)
    : m_user(user), m_password(password), m_server(1, port) {
    m_server.Answer([this](const std::string& request) { return Respond(request); });
}

// The callback holds this object's address, so it is withdrawn before the members go.
AvioSys9060Simulator::~AvioSys9060Simulator() { m_server.Answer(nullptr); }

std::optional<FakeHttpServer::Reply> AvioSys9060Simulator::Respond(const std::string& request) {
    std::lock_guard<std::mutex> lock(m_lock);
    const std::string basic = "Basic " + Base64(m_user + ":" + m_password);
    if (request.rfind("POST /Liveview.html ", 0) == 0) {
        if (HeaderValue(request, "Authorization") != basic) {
            ++m_nRefused;
            return Page("401 Unauthorized");
        }
        const std::size_t field = request.find("IMG_S_M=");
        // The field name takes 8 characters and the value 8 more: 03200240 splits into 0320 and
        // 0240, read as decimal 320 and 240.
        if (field == std::string::npos || request.size() < field + 16) return Page("400 Bad Request");
        m_nWidth = std::atoi(request.substr(field + 8, 4).c_str());
        m_nHeight = std::atoi(request.substr(field + 12, 4).c_str());
        m_sizes.push_back(std::to_string(m_nWidth) + "x" + std::to_string(m_nHeight));
        return Page("200 OK");
    }
    if (request.rfind("GET /cgi-bin/Stream?Video?Authorization: ", 0) == 0) {
        // The login is expected twice, and the line break inside the request target is part of the
        // match.
        const std::string expected = "GET /cgi-bin/Stream?Video?Authorization: " + basic + "\r\nUserName=" + m_user +
                                     "&Password=" + m_password + " HTTP/1.1\r\n";
        if (request.rfind(expected, 0) != 0) {
            ++m_nRefused;
            return Page("401 Unauthorized");
        }
        ++m_nStreams;
        FakeHttpServer::Reply reply;
        reply.bytes = "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\n\r\n";
        // Shared so that copies of the callback keep one due time; 0 makes the first picture due
        // at once.
        auto due = std::make_shared<std::uint64_t>(0);
        const int width = m_nWidth, height = m_nHeight;
        reply.stream = [this, due, width, height](std::string* part) {
            const std::uint64_t now = NowMs();
            if (now < *due) return true;
            *due = now + kFrameMs;
            // Runs after Respond has released m_lock, which cannot be taken twice by one thread.
            std::lock_guard<std::mutex> hold(m_lock);
            const std::vector<std::uint8_t> jpeg = CameraPicture(m_nFrames++, width, height, kColour);
            part->assign(jpeg.begin(), jpeg.end());
            return true;
        };
        return reply;
    }
    return Page("404 Not Found");
}

std::vector<std::string> AvioSys9060Simulator::SizesPosted() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_sizes;
}
int AvioSys9060Simulator::StreamsServed() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nStreams;
}
int AvioSys9060Simulator::Refused() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nRefused;
}

}  // namespace qmtest
