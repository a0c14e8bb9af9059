#include "drivers/vivotekdrv/sim/vivotekserversimulator.h"

#include <chrono>
#include <cstdlib>
#include <memory>

#include "tests/support/camerasim/cameraweb.h"

namespace qmtest {
namespace {

constexpr int kLevelTag = 1;
constexpr int kOtherTag = 5;
constexpr int kLevelItemBytes = 24;

std::uint64_t NowMs() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

bool Size(int size, int* width, int* height) {
    switch (size) {
        case 0: *width = 704, *height = 480; return true;
        case 1: *width = 160, *height = 120; return true;
        case 2: *width = 320, *height = 240; return true;
        case 3: *width = 640, *height = 480; return true;
        default: return false;
    }
}

FakeHttpServer::Reply Status(const char* status) {
    FakeHttpServer::Reply reply;
    reply.bytes = std::string("HTTP/1.0 ") + status + "\r\nContent-Length: 0\r\n\r\n";
    reply.close = true;
    return reply;
}

std::string Item(int tag, std::string data) { return std::string(1, static_cast<char>(tag)) + static_cast<char>(data.size()) + data; }

}  // namespace

VivotekServerSimulator::VivotekServerSimulator(std::uint16_t port) : m_server(1, port) {
    m_server.Answer([this](const std::string& request) { return Respond(request); });
}

VivotekServerSimulator::~VivotekServerSimulator() { m_server.Answer(nullptr); }

void VivotekServerSimulator::SetMotion(Motion kind, int level) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_motion = kind;
    m_nLevel = level;
}

std::vector<std::string> VivotekServerSimulator::StreamsAsked() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_asked;
}

std::string VivotekServerSimulator::MotionSegment(Motion kind, int level) {
    if (kind == Motion::kNoSegment) return "";
    std::string items = Item(kOtherTag, "window");
    if (kind == Motion::kLevel) {
        // The level's item: its byte 22 holds the level's top six bits, the top bit of 23 the last one.
        std::string data(kLevelItemBytes - 2, '\x11');
        data[20] = static_cast<char>(0xC0 | ((level >> 1) & 0x3F));
        data[21] = static_cast<char>(((level & 1) << 7) | 0x15);
        items += Item(kLevelTag, data);
    }
    const std::size_t length = items.size() + 2;
    return std::string("\xFF\xE2", 2) + static_cast<char>(length >> 8) + static_cast<char>(length & 0xFF) + items;
}

std::vector<std::uint8_t> VivotekServerSimulator::Picture(int frame, int width, int height, int port, Motion kind, int level) {
    std::vector<std::uint8_t> jpeg = CameraPicture(frame, width, height, kPortColours[(port - 1) & 3]);
    const std::string segment = MotionSegment(kind, level);
    // Right after the start of image, where the server puts it.
    jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
    return jpeg;
}

std::optional<FakeHttpServer::Reply> VivotekServerSimulator::Respond(const std::string& request) {
    const RequestLine line = ParseRequestLine(request);
    if (line.method != "GET" || line.path != "/cgi-bin/video.jpg") return Status("404 Not Found");
    const int cam = std::atoi(QueryField(line.query, "cam").c_str());
    const int quality = std::atoi(QueryField(line.query, "quality").c_str());
    const int size = std::atoi(QueryField(line.query, "size").c_str());
    int width = 0, height = 0;
    if (cam < 1 || cam > 4 || quality < 1 || quality > 5 || !Size(size, &width, &height)) return Status("400 Bad Request");
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_asked.push_back("cam " + std::to_string(cam) + " quality " + std::to_string(quality) + " size " + std::to_string(size));
    }
    FakeHttpServer::Reply reply;
    reply.bytes = "HTTP/1.0 200 OK\r\nContent-Type: multipart/x-mixed-replace; boundary=mybound\r\n\r\n";
    auto due = std::make_shared<std::uint64_t>(0);
    reply.stream = [this, due, width, height, cam](std::string* part) {
        const std::uint64_t now = NowMs();
        if (now < *due) return true;
        *due = now + kFrameMs;
        std::lock_guard<std::mutex> lock(m_lock);
        const std::vector<std::uint8_t> jpeg = Picture(m_nFrames++, width, height, cam, m_motion, m_nLevel);
        *part = "--mybound\r\nContent-Type: image/jpeg\r\nContent-Length: " + std::to_string(jpeg.size()) + "\r\n\r\n" +
                std::string(jpeg.begin(), jpeg.end()) + "\r\n";
        return true;
    };
    return reply;
}

}  // namespace qmtest
