#pragma once
#include <string>

#include "drivers/vivotekdrv/vivotekwire.h"
#include "varkel/links/httpbuffer.h"
#include "varkel/runtime/qmtimer.h"

class CVivotek;

// The PZ6112's worker: three connections to the camera's HTTP port. Control-in is a GET of
// control.cgi that stays open and brings the camera's messages; control-out a POST of it that
// stays open and takes ours; the video connection (downstream.cgi, opened when the camera
// answers SETUP) brings the pictures. The camera leads: "OPEN VCM" asks for SETUP, "SETUP_SYN"
// gives the session and opens the video, "MEDIA_CH_ACK" asks for the stream and its alerts,
// "START_STREAM_ACK" for the location; then the pictures flow. Any failure closes all three, and
// the next pass builds the tunnel again.
class CVivotekTunnel {
public:
    static constexpr std::uint32_t kKeepAliveMs = 10000;
    static constexpr std::uint32_t kStopWaitMs = 500;
    static constexpr char kCookie[] = "1234QU/LLMONTQUILLMONT";
    static constexpr char kUserAgent[] = "VVTK (ver=40)";

    explicit CVivotekTunnel(CVivotek& camera);
    ~CVivotekTunnel();
    CVivotekTunnel(const CVivotekTunnel&) = delete;
    CVivotekTunnel& operator=(const CVivotekTunnel&) = delete;

    // Runs until the camera's shut-down flag; 0.
    int Run();

private:
    // The control channels of a new tunnel; false (the tunnel shut down) when one failed.
    bool Open();
    // One pass with the channels open.
    void Pass();
    // False when the video connection failed (the tunnel is then shut down).
    bool ReadVideo(bool* received);
    bool ReadControl();
    bool Act(const std::string& message);
    bool OpenVideo();
    void SendQueued();
    // A command with its session and sequence numbers, counted as the command table says.
    bool Send(const std::string& command, const std::string& parameters, bool numbered, bool session, bool counts);
    bool SendPlain(const std::string& plain);
    void ShutDown();
    void CloseAll();
    void Stop();

    CVivotek& m_camera;
    int m_nControlIn = -1, m_nControlOut = -1, m_nVideo = -1;
    CHTTPBuffer m_control;
    CHTTPBuffer m_video;
    vivotek::CFrameJoiner m_frames;
    int m_nSession = -1;
    int m_nSequence = 1;
    CQMTimer m_keepAlive;
};
