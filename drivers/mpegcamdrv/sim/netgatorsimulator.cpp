/*
 * Plays the video server for tests: Take sorts each request by its first line into selection,
 * stream or image, records it and builds the reply, all under m_lock. A stream reply carries a
 * callback that supplies its parts later without that lock, so it works on its own copy of the
 * stream and on atomics. The lists of what was asked are returned as copies, which a test can read
 * while the server goes on answering.
 */
#include "drivers/mpegcamdrv/sim/netgatorsimulator.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "tests/support/camerasim/cameraweb.h"

namespace qmtest {
namespace {
// Begins with zero bytes, so uses of it must pass the length 4; as a C string it would be empty.
constexpr char kEndCode[] = "\x00\x00\x01\xB7";
}  // namespace

NetGatorSimulator::NetGatorSimulator(std::uint16_t port) : m_web(1, port) {
    m_web.Answer([this](const std::string& request) { return Take(request); });
}

void NetGatorSimulator::NoSignal(int code, bool on) {
    std::lock_guard<std::mutex> lock(m_lock);
    if (on)
        m_noSignal.insert(code);
    else
        m_noSignal.erase(code);
}

std::vector<int> NetGatorSimulator::Selections() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_selections;
}

std::vector<int> NetGatorSimulator::Images() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_images;
}

// Applies to later requests: a stream already going out keeps the copy it began with.
void NetGatorSimulator::SetStream(const std::string& mpeg) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_stream = mpeg;
    // The camera's stream never ends: its sequence end code is left out of every round.
    if (m_stream.size() >= 4 && m_stream.compare(m_stream.size() - 4, 4, kEndCode, 4) == 0) m_stream.resize(m_stream.size() - 4);
}

std::vector<std::string> NetGatorSimulator::StreamRequests() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_streamRequests;
}

std::vector<std::string> NetGatorSimulator::ImageRequests() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_imageRequests;
}

// Code 0 gives (30, 200, 90) and code 4 gives (230, 40, 90). Codes 0 to 4 stay within a byte and
// are 50 apart in red, so a test can tell the inputs by colour.
CameraColour NetGatorSimulator::InputColour(int code) {
    return {static_cast<std::uint8_t>(30 + code * 50), static_cast<std::uint8_t>(200 - code * 40), 90};
}

std::optional<FakeHttpServer::Reply> NetGatorSimulator::Take(const std::string& request) {
    const std::string line = request.substr(0, request.find("\r\n"));
    std::lock_guard<std::mutex> lock(m_lock);
    if (line.rfind("POST /goform/HdwParams ", 0) == 0) {
        const std::size_t body = request.find("\r\n\r\n");
        const std::string form = body == std::string::npos ? "" : request.substr(body + 4);
        m_selections.push_back(std::atoi(QueryField(form, "videosource").c_str()));
        FakeHttpServer::Reply reply;
        reply.bytes = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n<html><body>Video source set</body></html>";
        reply.close = true;
        return reply;
    }
    // While no stream is set, such a request falls through to the image pattern, fails it and gets
    // no reply from here.
    if (line.rfind("GET /video/i", 0) == 0 && !m_stream.empty()) {
        m_streamRequests.push_back(line);
        FakeHttpServer::Reply reply;
        // No blank line follows the headers, so the stream's first byte comes right after this CR
        // LF, which is the place TrimRaw looks for.
        reply.bytes = "HTTP/1.0 200 OK\r\nContent-Type: video/mpeg\r\n";
        // Shared pointers, so that copies of the callback continue from one position.
        auto at = std::make_shared<std::size_t>(0);
        auto due = std::make_shared<std::uint64_t>(0);
        const std::string stream = m_stream;
        // A part every few milliseconds, about the pace of the camera's stream, unless in a burst.
        reply.stream = [this, stream, at, due, generation = m_nGeneration.load()](std::string* part) {
            // CloseStreams raises the generation; a callback made under an earlier one then
            // returns false, which ends its stream.
            if (generation != m_nGeneration.load()) return false;
            constexpr std::size_t kPart = 4096;
            constexpr std::uint64_t kPartMs = 4;
            const bool burst = m_bBurst.load();
            // True with no part filled in means nothing is due yet, and the stream stays open.
            if (!burst && SteadyMs() < *due) return true;
            *due = SteadyMs() + kPartMs;
            *part = stream.substr(*at, kPart);
            *at += kPart;
            // A stream of 10000 bytes goes out as 4096, 4096 and 1808, then begins again at 0. A
            // round's last part is not filled up from the next round.
            if (*at >= stream.size()) {
                *at = 0;
                if (m_bEndRounds.load()) part->append(kEndCode, 4);
            }
            m_nStreamed += part->size();
            return true;
        };
        return reply;
    }
    int code = -1, size = -1;
    char tail[16] = {};
    // "GET /images/i2r0q15.jpg HTTP/1.0" gives code 2, size 0 and the tail "q15.jpg", which stops
    // at the space. The width of 15 leaves room for the terminator.
    if (std::sscanf(line.c_str(), "GET /images/i%dr%d%15s", &code, &size, tail) != 3 || std::string(tail) != "q15.jpg") return std::nullopt;
    m_images.push_back(code);
    m_imageRequests.push_back(line);
    std::string body;
    // This page goes out under the same image/jpeg header as a picture, so a reader has to look
    // into the body to tell them apart.
    if (m_noSignal.count(code)) {
        body = "<html><body><img src=\"/images/novideo.gif\"></body></html>";
    } else {
        const std::vector<std::uint8_t> jpeg =
            CameraPicture(m_nFrame++, size == 0 ? 320 : 160, size == 0 ? 240 : 120, InputColour(code));
        body.assign(jpeg.begin(), jpeg.end());
    }
    FakeHttpServer::Reply reply;
    // With the length left out, the closing of the connection is the one sign that the body has
    // ended.
    reply.bytes = "HTTP/1.0 200 OK\r\nContent-type: image/jpeg\r\n" +
                  (m_bOmitLength.load() ? std::string() : "Content-length: " + std::to_string(body.size()) + "\r\n") + "\r\n" + body;
    reply.close = true;
    return reply;
}

}  // namespace qmtest
