#pragma once
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/camerasim/camerasim.h"
#include "tests/support/fakehttpserver.h"

namespace qmtest {

// A Toshiba IK-WB network camera's web server, from the camera's side.
//
// The IK-WB11A (8010): "/__live.jpg?..." answers one JPEG picture of the size set and closes;
// "/admin.htm" is the administrator page, whose script names the cookie "id" with the page's
// suffix; "/adm_login.htm" logs in the administrator whose Base64 name and password its cookie
// carries under that suffix, answering the session id "admsesid"; a POST to "/cmr.cgi" with that
// session id sets the picture size ("cam_1" 1, 2 or 3) and answers "HTTP/1.0 200 OK", anything
// else "HTTP/1.0 403 Forbidden"; "/cont.cgi?contptpoint_X_Y=1..." moves the camera and is never
// answered.
//
// The IK-WB21A and IK-WB15A (8014, 8017): "/user/cgi-bin/getstream.cgi?10&&&&0&0&0&0&0" with the
// camera's cookie and the Basic login answers an endless stream of pictures, each part after the
// marker "_getstream.cgi..."; the same script with the stream identifiers and the cookie's
// credentials in its query answers WAVE parts of a 1 kHz tone at 8000 samples a second; the
// command scripts cmr_general.cgi (the picture size), directmoveapi.cgi, wbsetzoom.cgi and
// presetapi.cgi (with the Basic login) take their commands when the cookie holds the camera's
// login (Base64 without its "=" padding).
class ToshibaCameraSimulator {
public:
    static constexpr int kFrameMs = 40;
    static constexpr CameraColour kColour = {60, 170, 160};
    static constexpr const char* kSuffix = "0AE3AF";
    static constexpr const char* kSession = "S1D2E3";

    struct Command {
        std::string script;  // "cont", "cmr", "cmr_general", "directmoveapi", "wbsetzoom" or "presetapi"
        std::string query;   // the GET's query or the POST's body
    };

    explicit ToshibaCameraSimulator(int model, std::uint16_t port = 0, const std::string& user = "root",
                                    const std::string& password = "zupf");
    ~ToshibaCameraSimulator();
    ToshibaCameraSimulator(const ToshibaCameraSimulator&) = delete;
    ToshibaCameraSimulator& operator=(const ToshibaCameraSimulator&) = delete;

    bool Listening() const { return m_server.Listening(); }
    std::uint16_t Port() const { return m_server.Port(); }
    int NLinks() { return m_server.NLinks(); }
    bool WaitForRequest(std::string* request, int ms = 5000) { return m_server.WaitForRequest(request, ms); }

    // Faults: the next n size posts are refused; the administrator page without its cookie name;
    // the login answer without its session id; sound parts without their "data" chunk.
    void RefusePosts(int n);
    void HideCookieName(bool on);
    void HideSession(bool on);
    void SendWaveWithoutData(bool on);

    std::vector<Command> Commands();
    // Requests refused for their login or cookie.
    int Refused();
    int Logins();
    int Width();
    int PicturesSent();
    int StreamsServed();
    int SoundStreamsServed();
    // The tone's samples as it sent them, from the start of the latest sound stream.
    std::vector<std::int16_t> ToneSent();

    // The picture it sends at that frame number and size.
    static std::vector<std::uint8_t> Picture(int frame, int width, int height);
    // A sound part's WAVE file of 16-bit samples at 8000 a second.
    static std::string Wave(const std::vector<std::int16_t>& samples, bool withData = true);

private:
    std::optional<FakeHttpServer::Reply> Respond(const std::string& request);
    FakeHttpServer::Reply Polled(const std::string& method, const std::string& path, const std::string& query,
                                 const std::string& request);
    FakeHttpServer::Reply Streamed(const std::string& method, const std::string& path, const std::string& query,
                                   const std::string& request);
    FakeHttpServer::Reply PictureStream();
    FakeHttpServer::Reply SoundStream();
    bool CookieLogin(const std::string& request);
    bool BasicLogin(const std::string& request);
    FakeHttpServer::Reply Take(const std::string& script, const std::string& query);
    void SetWidth(int width);

    int m_nModel;
    std::string m_user, m_password;
    std::mutex m_lock;
    int m_nRefusePosts = 0;
    bool m_bHideCookieName = false, m_bHideSession = false, m_bWaveWithoutData = false;
    std::vector<Command> m_commands;
    int m_nRefused = 0, m_nLogins = 0, m_nPictures = 0, m_nStreams = 0, m_nSoundStreams = 0;
    int m_nWidth = 320;
    ToneEncoder m_tone;
    FakeHttpServer m_server;
};

}  // namespace qmtest
