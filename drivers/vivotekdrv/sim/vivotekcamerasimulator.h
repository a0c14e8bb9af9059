#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/socket.h"
#include "tests/support/camerasim/camerasim.h"
#include "tests/support/pollingthread.h"

namespace qmtest {

// A Vivotek PZ6112 camera's web server on one loopback port, from the camera's side. Its viewer
// opens three links: "GET /cgi-bin/control.cgi" (control-in) is answered with its header and then
// the camera's plain messages, each a 2-byte big-endian length and the text; "POST
// /cgi-bin/control.cgi" (control-out) is never answered, its body read as 2-byte lengths and
// Base64 messages, each decoded and checked (command, CSeq, Session); "GET
// /cgi-bin/downstream.cgi" is answered with "200 OK" and then, once the stream is started, the
// pictures in packets (a 2-byte length counting the 5 header bytes, 3 more header bytes, the
// payload). Frames (length T, header with its extension of one word and the motion byte, JPEG)
// run on across packets, cut at any point. The camera leads the tunnel: the POST brings "OPEN
// VCM", SETUP "SETUP_SYN" with its session, the video link "MEDIA_CH_ACK", START_STREAM
// "START_STREAM_ACK". camctrl.cgi and setparam.cgi requests are recorded and answered.
class VivotekCameraSimulator {
public:
    static constexpr int kFrameMs = 40;
    static constexpr int kSession = 4711;
    static constexpr CameraColour kColour = {70, 140, 200};
    enum Link { kControlIn = 0, kControlOut = 1, kVideo = 2 };

    // One message the viewer sent on control-out, decoded.
    struct Message {
        std::string command;
        int sequence = -1;  // its CSeq, -1 without
        int session = -1;   // its Session, -1 without
        std::string text;
    };

    // On a free loopback port.
    VivotekCameraSimulator();
    ~VivotekCameraSimulator();
    VivotekCameraSimulator(const VivotekCameraSimulator&) = delete;
    VivotekCameraSimulator& operator=(const VivotekCameraSimulator&) = delete;

    bool Listening() const { return m_hListener != platform::kNoSocket; }
    std::uint16_t Port() const { return platform::HostPort(m_address); }
    int NLinks() const { return m_nLinks.load(); }

    // The header blocks of the links' requests as they came, in order.
    std::vector<std::string> Requests();
    std::vector<Message> Messages();
    // Messages that were not Base64, not in the command form or out of their sequence.
    std::vector<std::string> BadMessages();
    // The control scripts' requests: "camctrl <query>" and "setparam <body>".
    std::vector<std::string> Commands();
    // Pictures sent whole, and the JPEG of each picture of that number.
    int FramesSent();
    static std::vector<std::uint8_t> Picture(int frame);
    // The camera's bytes: a frame of a picture (length T, its header with a one-word extension and
    // the motion byte, the JPEG), a packet of a payload and a control message of a text.
    static std::string Frame(const std::vector<std::uint8_t>& jpeg, int motion, std::uint32_t length = 0);
    static std::string Packet(const std::string& payload);
    static std::string ControlMessage(const std::string& text);
    // The motion level (0 to 127, even) of the next frames.
    void SetMotion(int level);

    // Faults: the link closed; the next frame with a length T above what the camera may send; a
    // packet whose length is below its header's 5 bytes; a control message longer than the
    // viewer's control buffer; no answer to anything, links held open (until Silent(false)).
    void Close(Link link);
    void SendOversizedFrame();
    void SendShortPacket();
    void SendLongControlMessage();
    void Silent(bool on);

private:
    struct CLink;
    void Poll();
    bool Serve(CLink& link);
    // With the lock held: true once when the test asked for the link to close.
    bool Closing(Link link);
    bool Start(CLink& link, const std::string& request);
    bool TakeMessages(CLink& link);
    void Take(const std::string& text);
    void Tell(const std::string& text);
    bool StreamVideo(CLink& link);
    std::string NextFrame();

    std::mutex m_lock;
    std::vector<std::string> m_requests, m_bad, m_commands;
    std::vector<Message> m_messages;
    int m_nMotion = 0;
    int m_nFramesSent = 0;
    bool m_bSilent = false;
    bool m_bStreaming = false;
    bool m_bOversized = false, m_bShortPacket = false, m_bLongControl = false;
    bool m_bClose[3] = {false, false, false};
    int m_nExpectedSequence = 1;
    std::string m_toControlIn;

    std::atomic<int> m_nLinks{0};
    platform::SocketAddress m_address;
    platform::SocketHandle m_hListener = platform::kNoSocket;
    std::vector<std::unique_ptr<CLink>> m_links;  // the server thread's
    std::unique_ptr<PollingThread> m_pThread;
};

}  // namespace qmtest
