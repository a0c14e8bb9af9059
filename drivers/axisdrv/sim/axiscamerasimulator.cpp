/*
 * Plays the camera's side of the HTTP exchange for tests. The server hands each request to
 * Respond, which checks for refusal, then the login, and then routes by method and path to a
 * picture stream, a sound stream or a recorded command. Stream replies carry a callback that
 * yields a chunk when 40 ms have passed; it runs after Respond has returned, so it takes m_lock
 * itself. The setters change what later chunks carry, and the getters return copies made under the
 * same lock, so a test can call them while streams run.
 */
#include "drivers/axisdrv/sim/axiscamerasimulator.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "tests/support/camerasim/cameraweb.h"

namespace qmtest {
namespace {

// Multiplied before dividing, so the whole-number division loses nothing early: 8000 samples a
// second would give 320 for 40 ms.
constexpr int kSamplesPerChunk = ToneEncoder::kSampleRate * AxisCameraSimulator::kFrameMs / 1000;

}  // namespace

// A stream's entry in the list of open streams, which goes when its link does.
struct AxisCameraSimulator::OpenStream {
    OpenStream(AxisCameraSimulator* camera, const std::string& stream) : sim(camera), name(stream) {}
    ~OpenStream() { sim->Closed(name); }
    // A copy would take the name off the list a second time when it went, so entries are shared by
    // pointer instead.
    OpenStream(const OpenStream&) = delete;
    OpenStream& operator=(const OpenStream&) = delete;
    AxisCameraSimulator* sim;
    std::string name;
    // The time in SteadyMs() from which the next picture may go; 0 lets the first one go at once.
    std::uint64_t due = 0;
};

// The callback is set in the body, when the members it reaches through this have all been built.
AxisCameraSimulator::AxisCameraSimulator(std::uint16_t port, const std::string& user, const std::string& password)
    : m_user(user), m_password(password), m_server(1, port) {
    m_server.Answer([this](const std::string& request) { return Respond(request); });
}

// The callback holds this, so it is taken back first. m_server is declared last and so destroyed
// first, while m_lock and m_open still exist for any stream entry that ends with it.
AxisCameraSimulator::~AxisCameraSimulator() { m_server.Answer(nullptr); }

std::vector<std::uint8_t> AxisCameraSimulator::Picture(int frame, int width, int height, int port, const std::string& comment) {
    // Ports 1 to 4 index the table from 0; any other number, such as the quad view's 5, takes the
    // quad colour.
    const CameraColour colour = port >= 1 && port <= 4 ? kPortColours[port - 1] : kQuadColour;
    return CameraPicture(frame, width, height, colour, comment);
}

std::string AxisCameraSimulator::CommentText() {
    // A set comment wins even when its text is empty. Otherwise levels 3, 12 and 7 give
    // "#ML0:3#ML1:12#ML2:7".
    if (m_comment) return *m_comment;
    std::string text;
    for (std::size_t i = 0; i < m_motion.size(); ++i) text += "#ML" + std::to_string(i) + ":" + std::to_string(m_motion[i]);
    return text;
}

std::optional<FakeHttpServer::Reply> AxisCameraSimulator::Respond(const std::string& request) {
    // Held through Video, Sound and Take, which therefore must not lock again: the mutex is not
    // recursive.
    std::lock_guard<std::mutex> lock(m_lock);
    // Tested before the login, so a link closed here does not count in m_nRefused.
    if (m_bRefuse) {
        FakeHttpServer::Reply reply;
        reply.closeWithoutReply = true;
        return reply;
    }
    if (HeaderValue(request, "Authorization") != "Basic " + Base64(m_user + ":" + m_password)) {
        ++m_nRefused;
        return StatusReply("401 Unauthorized");
    }
    const std::string line = request.substr(0, request.find("\r\n"));
    const std::size_t space = line.find(' ');
    // The target lies between the first and the last space: in "GET /x HTTP/1.0" these are at 3
    // and 6, leaving "/x". A line with a single space has both at the same place and gets a 400.
    const std::size_t end = line.rfind(' ');
    if (space == std::string::npos || end <= space) return StatusReply("400 Bad Request");
    const std::string method = line.substr(0, space), target = line.substr(space + 1, end - space - 1);
    const std::string path = target.substr(0, target.find('?'));
    const std::string query = target.find('?') == std::string::npos ? "" : target.substr(target.find('?') + 1);
    const std::string body = request.substr(request.find("\r\n\r\n") + 4);
    if (method == "GET" && path == "/axis-cgi/mjpg/video.cgi") {
        // A camera field without a number reads as 0 and is turned down with the numbers outside 1
        // to 4.
        const int camera = std::atoi(QueryField(query, "camera").c_str());
        if (camera < 1 || camera > 4) return StatusReply("400 Bad Request");
        return Video(QueryField(query, "resolution"), camera, QueryField(query, "resolution") + " camera " + std::to_string(camera));
    }
    if (method == "GET" && path == "/mjpg/quad/video.mjpg")
        return Video(QueryField(query, "resolution"), 5, QueryField(query, "resolution") + " quad");
    if (method == "GET" && path == "/axis-cgi/audio/receive.cgi") return Sound();
    if (method == "GET" && path == "/axis-cgi/com/ptz.cgi") return Take("ptz", query);
    if (method == "POST" && path == "/axis-cgi/com/ptz.cgi") return Take("ptz", body);
    if (method == "POST" && path == "/axis-cgi/com/ptzconfig.cgi") return Take("ptzconfig", body);
    return StatusReply("404 Not Found");
}

std::optional<FakeHttpServer::Reply> AxisCameraSimulator::Video(const std::string& size, int port, const std::string& name) {
    int width = 0, height = 0;
    if (!StreamSize(size, &width, &height)) return StatusReply("400 Bad Request");
    ++m_nStreams;
    m_open.push_back(name);
    FakeHttpServer::Reply reply;
    reply.bytes = "HTTP/1.0 200 OK\r\nContent-Type: multipart/x-mixed-replace; boundary=mybound\r\n\r\n";
    // Copies of the callback share this one entry, so the name leaves m_open when the last of them
    // goes.
    auto stream = std::make_shared<OpenStream>(this, name);
    reply.stream = [this, stream, width, height, port](std::string* part) {
        const std::uint64_t now = SteadyMs();
        // Not due yet: the stream goes on, with nothing put in part.
        if (now < stream->due) return true;
        // Counted from now, not from the last due time, so a late call is not followed by a burst
        // of pictures.
        stream->due = now + kFrameMs;
        std::lock_guard<std::mutex> lock(m_lock);
        // Refusing also reaches streams that are already open, at their next due chunk.
        if (m_bRefuse) return false;
        // The 0A 03 is what ReadMotionLevel looks for ahead of the text. The frame number is
        // shared by all open streams, so with two of them neither sees every number.
        const std::vector<std::uint8_t> jpeg = Picture(m_nFrames++, width, height, port, "\x0A\x03" + CommentText());
        *part = "--mybound\r\nContent-Type: image/jpeg\r\nContent-Length: " + std::to_string(jpeg.size()) + "\r\n\r\n" +
                std::string(jpeg.begin(), jpeg.end()) + "\r\n";
        return true;
    };
    return reply;
}

FakeHttpServer::Reply AxisCameraSimulator::Sound() {
    ++m_nSoundStreams;
    // There is one tone for all sound streams, so a new stream also restarts what ToneSent
    // returns.
    m_tone.Restart();
    FakeHttpServer::Reply reply;
    reply.bytes = "HTTP/1.0 200 OK\r\nContent-Type: audio/32kadpcm\r\n\r\n";
    auto due = std::make_shared<std::uint64_t>(0);
    reply.stream = [this, due](std::string* part) {
        const std::uint64_t now = SteadyMs();
        if (now < *due) return true;
        *due = now + kFrameMs;
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_bRefuse) return false;
        *part = m_tone.Codes(kSamplesPerChunk);
        return true;
    };
    return reply;
}

FakeHttpServer::Reply AxisCameraSimulator::Take(const std::string& script, const std::string& query) {
    // Recorded before its fields are read, so a command with none of the fields below is still
    // listed.
    m_commands.push_back({script, query});
    // Relative steps add up: -2500 and then 2500 bring the zoom back to 0.
    if (const std::string zoom = QueryField(query, "rzoom"); !zoom.empty()) m_nZoom += std::atoi(zoom.c_str());
    if (const std::string center = QueryField(query, "center"); !center.empty()) m_center = center;
    if (const std::string preset = QueryField(query, "gotoserverpresetname"); !preset.empty()) m_presetAt = preset;
    if (const std::string preset = QueryField(query, "setserverpresetname"); !preset.empty()) m_presets.push_back(preset);
    return StatusReply("204 No Content");
}

// Runs from an entry's destructor and takes the lock, so the last copy of a stream callback must
// not be destroyed while m_lock is held. Only one match is erased: two streams of the same size
// and camera have equal names, and the other must stay listed.
void AxisCameraSimulator::Closed(const std::string& name) {
    std::lock_guard<std::mutex> lock(m_lock);
    const auto found = std::find(m_open.begin(), m_open.end(), name);
    if (found != m_open.end()) m_open.erase(found);
}

void AxisCameraSimulator::SetMotion(const std::vector<int>& levels) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_motion = levels;
    // Drops a text set by SetComment, which would otherwise keep hiding the new levels.
    m_comment.reset();
}
void AxisCameraSimulator::SetComment(const std::string& text) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_comment = text;
}
void AxisCameraSimulator::Refuse(bool on) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_bRefuse = on;
}
std::vector<AxisCameraSimulator::Command> AxisCameraSimulator::Commands() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_commands;
}
int AxisCameraSimulator::Refused() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nRefused;
}
std::vector<std::string> AxisCameraSimulator::OpenStreams() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_open;
}
int AxisCameraSimulator::StreamsServed() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nStreams;
}
int AxisCameraSimulator::SoundStreamsServed() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nSoundStreams;
}
int AxisCameraSimulator::Zoom() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nZoom;
}
std::string AxisCameraSimulator::Center() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_center;
}
std::vector<std::string> AxisCameraSimulator::Presets() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_presets;
}
std::string AxisCameraSimulator::PresetAt() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_presetAt;
}
std::vector<std::int16_t> AxisCameraSimulator::ToneSent() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_tone.Sent();
}

}  // namespace qmtest
