#include "varkel/displays/networkcamera.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "common/qmregistry.h"
#include "platform/socket.h"
#include "common/qmtime.h"
#include "varkel/links/httpbuffer.h"
#include "varkel/links/sendurl.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/qmthread.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/system/system.h"

CNetworkCamera::CNetworkCamera(CSystemComponentDef* def, int param1, int param2, const char* source)
    : CVideoSystem(def), CNetworkCommThread(param1, param2, TypeName(), kDefaultPort), m_pSource(source) {}

CNetworkCamera::~CNetworkCamera() { StopWorker(); }

bool CNetworkCamera::WorkerRunning() {
    std::lock_guard<std::mutex> lock(m_workerLock);
    return m_bWorker;
}

// The worker runs in steps when the house does, so that a test decides its passes.
void CNetworkCamera::StartWorker(const char* name) {
    std::lock_guard<std::mutex> lock(m_workerLock);
    if (m_bWorker) return;
    CSystem* system = CSystem::Instance();
    if (name)
        StartThread(name);
    else
        StartThread(system && system->IsStepping());
    m_bWorker = true;
}

bool CNetworkCamera::StopWorkerWithin(int ms) {
    std::lock_guard<std::mutex> lock(m_workerLock);
    if (!m_bWorker) return true;
    if (!WaitStopThread(ms)) return false;
    m_bWorker = false;
    return true;
}

void CNetworkCamera::StopWorker() {
    std::lock_guard<std::mutex> lock(m_workerLock);
    if (!m_bWorker) return;
    StopThread();
    m_bWorker = false;
}

int CNetworkCamera::NResolutionStreams() {
    const int viewers = NViewers();
    return viewers == 0 ? 0 : std::min(viewers, std::popcount(static_cast<unsigned>(GetResMask() & 7)));
}

void CNetworkCamera::TraceMotion(int level) {
    if (!TraceOn()) return;
    const std::string line = MotionLine(level);
    if (!line.empty()) Trace("%s", line.c_str());
}

void CNetworkCamera::SinkAdded(CComponentSink*) {
    if (NViewers() != 1 || WorkerRunning()) return;
    StartTimer().Restart();
    StartWorker();
}

void CNetworkCamera::SinkRemoved(CComponentSink*) {
    const int left = NViewers();
    if (left == 1 && TrackerOn()) TrackerOff();
    if (left == 0 && WorkerRunning()) StopWorker();
}

void CNetworkCamera::OnComponentIdle() {
    CVideoSystem::OnComponentIdle();
    SendAudio(1000);
    CJPEGBuffer* frame = NextReadyFrame();
    if (!frame) {
        ProcessDeadCamera();
        return;
    }
    const CQMTimer delivering;
    while (frame) {
        ProcessFrame(frame, RecentFlag());
        PopReadyFrame();
        SendAudio(1000);
        frame = delivering.Elapsed() <= kDeliveryMs ? NextReadyFrame() : nullptr;
    }
    if (NViewers() == 0) StopWorker();
}

int CNetworkCamera::PercentOfPixels(int percent, int pixels) {
    const long long value = static_cast<long long>(percent) * pixels / 100;
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::max() / 2));
}

int CNetworkCamera::XPixels() {
    switch (ResMode()) {
        case 0: return 160;
        case 1: return 320;
        case 2: return 640;
        default: AssertWrap(m_pSource, __LINE__); return 0;
    }
}

int CNetworkCamera::YPixels() {
    switch (ResMode()) {
        case 0: return 120;
        case 1: return 240;
        case 2: return 480;
        default: AssertWrap(m_pSource, __LINE__); return 0;
    }
}

int CNetworkCamera::SettingsPort(const char* name, int fallback) {
    int port = 0;
    CQMRegistry settings(CQMString("Cameras"));
    return settings.ReadInt(CQMString(name), port) && port > 0 && port <= 65535 ? port : fallback;
}

int CNetworkCamera::StopAllViewers() {
    StopWorker();
    std::vector<CComponentSink*> viewers;
    ForEachViewer([&](CComponentSink* viewer) { viewers.push_back(viewer); });
    for (CComponentSink* viewer : viewers) RemoveViewer(viewer);
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
    return 1;
}

const char* CNetworkCamera::SizeText(int mode) {
    switch (mode) {
        case 0: return "160x120";
        case 1: return "320x240";
        default: return "640x480";
    }
}

int CNetworkCamera::WorkerEnded() {
    SetConnectionState(kClosed);
    Connected(0);
    Connecting(0);
    ConnectionError(0);
    return 0;
}

int CNetworkCamera::DropConnection(int socket, int status) {
    if (socket >= 0) platform::CloseSocketHandle(socket);
    SetConnectionState(status);
    return -1;
}

int CNetworkCamera::ReadStream(CHTTPBuffer& buffer, int& socket) {
    const int n = buffer.ReadFrom(socket);
    if (n < 0) {
        AddNReceiveErrors(1);
        socket = DropConnection(socket, kLinkError);
    }
    if (n <= 0) {
        QMSleep(kPassMs);
        return n < 0 ? -1 : 0;
    }
    AddNReceives(1);
    AddNBytesReceived(n);
    return n;
}

int CNetworkCamera::SoundPass(int socket, CHTTPBuffer& buffer, const std::function<void(int)>& begin,
                              const std::function<void()>& decode, int* received) {
    if (!HasAudio() || !AudioOn()) return socket >= 0 ? DropConnection(socket, ConnectionState()) : -1;
    if (socket < 0) {
        socket = Connect(true);
        if (socket >= 0) begin(socket);
        return socket;
    }
    const int n = buffer.ReadFrom(socket);
    if (n < 0) {
        AddNReceiveErrors(1);
        return DropConnection(socket, kLinkError);
    }
    if (n > 0) {
        *received = 1;
        AddNReceives(1);
        AddNBytesReceived(n);
        decode();
    }
    return socket;
}

void CNetworkCamera::SetFactoryLogin(const char* model, const char* user, const char* password) {
    CQMRegistry settings(CQMString("Cameras"));
    CQMString value;
    const std::string name(model);
    SetSetting("user", settings.ReadString(CQMString((name + "User").c_str()), value) ? NarrowText(value) : user);
    SetSetting("password", settings.ReadString(CQMString((name + "Password").c_str()), value) ? NarrowText(value) : password);
}

bool CNetworkCamera::RunChain(CCameraHTTPCommand* first, const char* threadName) {
    CQMThread* thread = QMCreateThread(&CCameraHTTPCommand::Run, first, threadName);
    if (!thread) {
        delete first;
        return false;
    }
    QMCloseThread(thread);
    return true;
}

std::string CNetworkCamera::MaskedText(const std::string& text) { return MaskedRequest(text); }
