#include "drivers/vivotekdrv/vivotektunnel.h"

#include <cstdlib>
#include <memory>

#include "common/qmtime.h"
#include "drivers/vivotekdrv/vivotek.h"
#include "platform/socket.h"
#include "platform/tcpsocket.h"
#include "varkel/links/httpexchange.h"
#include "varkel/links/httpheader.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kHeaderEnd = "\r\n\r\n";
constexpr int kAnswerWait = 4;
constexpr const char* kTunnelled = "application/x-vvtk-tunnelled";
constexpr int kControlOutLength = 32767;
constexpr const char* kDownstream = "ChDir: downstream";

void Close(int& socket) {
    if (socket < 0) return;
    platform::ShutdownSocketReceive(socket);
    platform::CloseSocketHandle(socket);
    socket = -1;
}

CHTTPHeader ControlHeader(const char* request) {
    CHTTPHeader header;
    header.request = request;
    header.userAgent = CVivotekTunnel::kUserAgent;
    header.pragma = "no-cache";
    header.cacheControl = "no-cache";
    header.cookie = CVivotekTunnel::kCookie;
    return header;
}

}  // namespace

CVivotekTunnel::CVivotekTunnel(CVivotek& camera)
    : m_camera(camera), m_control(vivotek::kControlBytes, 0), m_video(vivotek::kFrameBytes, 1) {}

CVivotekTunnel::~CVivotekTunnel() { CloseAll(); }

int CVivotekTunnel::Run() {
    while (!m_camera.CGeneralCommThread::ShutDownFlag()) {
        if (m_nControlIn >= 0) {
            Pass();
        } else {
            if (Open()) m_keepAlive.Restart();
            QMSleep(CNetworkCamera::kPassMs);
        }
    }
    Stop();
    return 0;
}

bool CVivotekTunnel::Open() {
    m_frames.Reset();
    m_nSession = -1;
    m_nSequence = 1;
    m_control.Reset();
    m_video.Reset();
    m_nControlIn = m_camera.Connect(true);
    if (m_nControlIn >= 0) {
        CHTTPHeader in = ControlHeader("GET /cgi-bin/control.cgi");
        in.accept = kTunnelled;
        const std::unique_ptr<CHTMLPage> answer(DoHTTPExchangeSocket(m_nControlIn, in.CreateString().c_str(), kHeaderEnd, kAnswerWait));
        if (!answer) Close(m_nControlIn);
    }
    if (m_nControlIn < 0) {
        m_camera.Trace("CreateControlIn Failed");
        ShutDown();
        return false;
    }
    m_camera.Trace("CreateControlIn OK");
    m_nControlOut = m_camera.Connect(true);
    if (m_nControlOut >= 0) {
        CHTTPHeader out = ControlHeader("POST /cgi-bin/control.cgi");
        out.contentType = kTunnelled;
        out.contentLength = kControlOutLength;
        out.expires = "Sun, 9 Jan 1972 00:00:00 GMT";
        const std::string text = out.CreateString();
        const int n = static_cast<int>(text.size());
        if (platform::SocketSend(m_nControlOut, text.data(), n) != n) Close(m_nControlOut);
    }
    if (m_nControlOut < 0) {
        m_camera.Trace("CreateControlOut Failed");
        ShutDown();
        return false;
    }
    m_camera.Trace("CreateControlOut OK");
    return true;
}

void CVivotekTunnel::Pass() {
    bool received = false;
    if (!ReadVideo(&received) || !ReadControl()) {
        ShutDown();
        return;
    }
    if (m_keepAlive.Elapsed() > kKeepAliveMs) {
        if (!Send("KEEP_ALIVE", "", false, false, false)) {
            ShutDown();
            return;
        }
        m_keepAlive.Restart();
    }
    SendQueued();
    if (!received) QMSleep(CNetworkCamera::kPassMs);
}

bool CVivotekTunnel::ReadVideo(bool* received) {
    if (m_nVideo < 0 || !m_camera.ReadyForData()) return true;
    const int n = m_video.ReadFrom(m_nVideo);
    if (n < 0) {
        m_camera.Trace("Video Socket Shutdown by Server");
        m_camera.AddNReceiveErrors(1);
        m_camera.SetConnectionState(CGeneralCommThread::kLinkError);
        return false;
    }
    if (n == 0) return true;
    *received = true;
    m_camera.AddNReceives(1);
    m_camera.AddNBytesReceived(n);
    return m_frames.Join(m_video, CVivotek::kSource, [this](const std::uint8_t* picture, int length, int motion, int packet) {
        m_camera.Trace("MOTION %d", motion);
        m_camera.QueueFrame(picture, length, -1, motion);
        QMSleep(CNetworkCamera::kPassMs);
        m_camera.Trace("Packet OK at %ld Bytes Packet Size = %d", static_cast<long>(length), packet);
    });
}

bool CVivotekTunnel::ReadControl() {
    if (m_control.ReadFrom(m_nControlIn) < 0) {
        m_camera.Trace("Control Socket Shutdown by Server");
        return false;
    }
    std::string message;
    for (;;) {
        const int whole = vivotek::ReadControlMessage(m_control.Data(), m_control.NBytes(), m_control.Size(), &message);
        if (whole < 0) {
            m_camera.Trace("Control message longer than %d bytes", m_control.Size() - 2);
            return false;
        }
        if (whole == 0) return true;
        m_control.RemoveData(whole);
        if (!Act(message)) return false;
    }
}

bool CVivotekTunnel::Act(const std::string& message) {
    m_camera.Trace("CTRL IN: %s", message.c_str());
    if (message.find("OPEN VCM") != std::string::npos)
        return Send("SETUP", "ChDir: downstream\r\nChNo: vonly\r\nAccept: video/jpeg,video/mp4v,\r\nTransport: HTTP", true, false, true);
    if (message.find("SETUP_SYN") != std::string::npos) {
        if (m_nVideo >= 0) {
            AssertWrap(CVivotek::kSource, __LINE__);
            Close(m_nVideo);
        }
        m_video.Reset();
        m_frames.Reset();
        if (!OpenVideo()) {
            m_camera.Trace("ERROR: Can't connect video socket");
            return false;
        }
        m_camera.Trace("Video Socket Connected OK");
        const std::size_t session = message.find("Session:");
        if (session != std::string::npos) m_nSession = std::atoi(message.c_str() + session + 8);
        return true;
    }
    if (message.find("MEDIA_CH_ACK") != std::string::npos)
        return Send("START_STREAM", kDownstream, true, true, true) && Send("START_ALERT_MSG", "AlertMsg: md;all", false, false, false);
    if (message.find("START_STREAM_ACK") != std::string::npos) return Send("GET_LOCATION", "", true, true, true);
    return true;
}

bool CVivotekTunnel::OpenVideo() {
    m_camera.Trace("Starting Video Stream");
    m_nVideo = m_camera.Connect(true);
    if (m_nVideo < 0) return false;
    const std::string request = "GET /cgi-bin/downstream.cgi?SID=0 HTTP/1.0\r\nUser-Agent: " + std::string(kUserAgent) +
                                "\r\nAccept: */*\r\nHost: " + m_camera.HostText() + "\r\n\r\n";
    const std::unique_ptr<CHTMLPage> answer(DoHTTPExchangeSocket(m_nVideo, request.c_str(), kHeaderEnd, kAnswerWait));
    if (!answer) {
        m_camera.Trace("Stream Startup Failed");
        Close(m_nVideo);
        return false;
    }
    if (std::string(answer->Data(), static_cast<std::size_t>(answer->NBytes())).find("200 OK") == std::string::npos) {
        m_camera.Trace("Stream Startup Failed, 200 OK not Found");
        Close(m_nVideo);
        return false;
    }
    m_camera.Trace("Startup OK");
    return true;
}

void CVivotekTunnel::SendQueued() {
    std::string text;
    while (m_camera.TakeRequest(&text)) {
        m_camera.TraceRequest(text);
        delete DoHTTPExchange(CQMString(m_camera.HostText().c_str()), text.c_str(), kHeaderEnd, kAnswerWait, CNetworkCamera::kDefaultPort);
    }
}

bool CVivotekTunnel::Send(const std::string& command, const std::string& parameters, bool numbered, bool session, bool counts) {
    const int sequence = m_nSequence;
    if (!SendPlain(vivotek::ControlText(command, session ? m_nSession : -1, numbered ? sequence : -1, parameters))) return false;
    if (counts) m_nSequence = sequence + 1;
    return true;
}

bool CVivotekTunnel::SendPlain(const std::string& plain) {
    if (m_camera.TraceOn()) m_camera.Trace("SEND64: %s", plain.c_str());
    const std::string message = vivotek::EncodeControl(plain);
    const int n = static_cast<int>(message.size());
    return m_nControlOut >= 0 && platform::SocketSend(m_nControlOut, message.data(), n) == n;
}

void CVivotekTunnel::ShutDown() {
    m_camera.Trace("Connection ShutDown");
    CloseAll();
}

void CVivotekTunnel::CloseAll() {
    Close(m_nControlIn);
    Close(m_nControlOut);
    Close(m_nVideo);
}

void CVivotekTunnel::Stop() {
    if (m_nControlOut >= 0) {
        Send("STOP_STREAM", kDownstream, true, true, true);
        QMSleep(kStopWaitMs);
        if (m_nControlIn >= 0) m_control.ReadFrom(m_nControlIn);
        Send("CLOSE", "", true, true, false);
    }
    m_camera.SetConnectionState(CGeneralCommThread::kClosed);
    CloseAll();
    m_camera.Trace("Thread Shutdown");
    m_camera.Connected(0);
    m_camera.Connecting(0);
    m_camera.ConnectionError(0);
}
