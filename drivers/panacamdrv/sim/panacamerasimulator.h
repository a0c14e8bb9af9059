#pragma once
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/camerasim/camerasim.h"
#include "tests/support/fakehttpserver.h"

namespace qmtest {

// A Panasonic network camera's web server, from the camera's side.
// "/cgi-bin/nphContinuousServerPush?Resolution=WxH&Quality=...&MDetect=Setting" (160x120, 320x240
// or 640x480; the request line may name the camera's whole URL) needs the Basic login and answers
// with an endless multipart stream, boundary "mybound", a JPEG picture about 25 times a second at
// that size, whose comment segment (FF FE) carries the motion level in the low 4 bits of its 14th
// byte. "/nphAudio?Mode=Mixed" answers with parts of the same boundary, each a header block then
// a 1 kHz tone in G.726 at 32 kbit/s. "/nphControlCamera" takes its commands by GET (the query) or
// POST (the body, as long as its Content-Length says); "/Set?Func=PresetName" names a preset
// (login needed). The set-up pages take their forms: "/CgiKantan" (no login), "/CgiAdministrator"
// (a page saying "Unauth" to a wrong login), "/Set?Func=Admin" and "/CgiGeneralUserModify". Each
// is answered and the link closed.
class PanaCameraSimulator {
public:
    static constexpr int kFrameMs = 40;
    static constexpr CameraColour kColour = {70, 130, 190};

    struct Command {
        std::string method;  // "GET" or "POST"
        std::string path;    // "/nphControlCamera" or "/Set"
        std::string fields;  // the GET's query or the POST's body
    };

    explicit PanaCameraSimulator(std::uint16_t port = 0, const std::string& user = "Administrator",
                                 const std::string& password = "quenlorb");
    ~PanaCameraSimulator();
    PanaCameraSimulator(const PanaCameraSimulator&) = delete;
    PanaCameraSimulator& operator=(const PanaCameraSimulator&) = delete;

    bool Listening() const { return m_server.Listening(); }
    std::uint16_t Port() const { return m_server.Port(); }
    int NLinks() { return m_server.NLinks(); }
    // The next request as it arrived, byte for byte.
    bool WaitForRequest(std::string* request, int ms = 5000) { return m_server.WaitForRequest(request, ms); }

    // The motion level (0 to 15) the next pictures carry.
    void SetMotion(int level);
    // The sound parts from the next one on come without the end of their header block.
    void CutSoundHeaders(bool on);
    // Requests for that path ("/CgiKantan"...) have their link closed without an answer, or are
    // taken and never answered.
    void Ignore(const std::string& path);
    void Hold(const std::string& path);

    std::vector<Command> Commands();
    int Refused();
    // The picture streams open now, as "WxH", in the order they were opened.
    std::vector<std::string> OpenStreams();
    int SoundStreamsServed();
    // The tone's samples as it encoded them, from the start of the latest sound stream.
    std::vector<std::int16_t> ToneSent();

    // A picture at that frame number and size with its motion segment.
    static std::vector<std::uint8_t> Picture(int frame, int width, int height, int motion);

private:
    struct OpenStream;
    std::optional<FakeHttpServer::Reply> Respond(const std::string& request);
    std::optional<FakeHttpServer::Reply> Video(const std::string& size);
    FakeHttpServer::Reply Sound();
    FakeHttpServer::Reply Take(const std::string& method, const std::string& path, const std::string& fields);
    void Closed(const std::string& name);
    bool LoggedIn(const std::string& request);

    std::string m_user, m_password;
    std::mutex m_lock;
    int m_nMotion = 0;
    bool m_bCutHeaders = false;
    std::vector<std::string> m_ignored, m_held;
    std::vector<Command> m_commands;
    int m_nRefused = 0, m_nSoundStreams = 0, m_nFrames = 0;
    std::vector<std::string> m_open;
    ToneEncoder m_tone;
    FakeHttpServer m_server;
};

}  // namespace qmtest
