#include "drivers/sonycamdrv/sonycamera.h"

#include "common/qmfile.h"
#include "common/qmtime.h"
#include "drivers/sonycamdrv/sonycampos.h"
#include "platform/socket.h"
#include "varkel/displays/componentsink.h"
#include "varkel/displays/framedata.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/qmthread.h"
#include "varkel/system/system.h"

namespace {
constexpr const char* kSource = "sonycam";
constexpr int kDefaultPort = 80;
}  // namespace

CSonyCamera::CSonyCamera(CSystemComponentDef* def)
    : CVideoSystem(def), CNetworkCommThread(1000, 2000, TypeName(), kDefaultPort) {
    SetCameraFlags(CapabilityWord(ComponentType()));
    StoreResMode(0);
    SetOptions(1, 1);
}

CSonyCamera::~CSonyCamera() { StopWorker(); }

int CSonyCamera::CapabilityWord(int type) {
    switch (type) {
        case kRZ25N: return 0x58B;
        case kRZ30N: return 0x183;
        case kP1: return 0x009;
        case kRZ50N: return 0x783;
        default: return 0;
    }
}

int CSonyCamera::ReadData(CQMFile* file, int version) {
    if (!CVideoSystem::ReadData(file, version) || !ReadNetData(file, version)) return 0;
    for (int* table : {m_presetPan, m_presetTilt, m_presetZoom})
        for (int i = 0; i < kPresets; ++i)
            if (!file->ReadInt(table[i])) return 0;
    return 1;
}

int CSonyCamera::WriteData(CQMFile* file, int version) {
    if (!CVideoSystem::WriteData(file, version) || !WriteNetData(file, version)) return 0;
    for (const int* table : {m_presetPan, m_presetTilt, m_presetZoom})
        for (int i = 0; i < kPresets; ++i)
            if (!file->WriteInt(table[i])) return 0;
    return 1;
}

bool CSonyCamera::WorkerRunning() {
    std::lock_guard<std::mutex> lock(m_workerLock);
    return m_bWorker;
}

// The worker runs in steps when the house does, so that a test decides its passes.
void CSonyCamera::StartWorker() {
    std::lock_guard<std::mutex> lock(m_workerLock);
    if (m_bWorker) return;
    CSystem* system = CSystem::Instance();
    StartThread(system && system->IsStepping());
    m_bWorker = true;
}

void CSonyCamera::StopWorker() {
    std::lock_guard<std::mutex> lock(m_workerLock);
    if (!m_bWorker) return;
    StopThread();
    m_bWorker = false;
}

void CSonyCamera::SinkAdded(CComponentSink*) {
    if (NViewers() != 1 || WorkerRunning()) return;
    StartTimer().Restart();
    StartWorker();
}

void CSonyCamera::SinkRemoved(CComponentSink*) {
    const int left = NViewers();
    if (left == 1 && TrackerOn()) TrackerOff();
    if (left == 0 && WorkerRunning()) StopWorker();
}

void CSonyCamera::DeliverFrame(const CJPEGBuffer& frame) {
    FrameReady(-1);
    const int recent = m_constructed.Elapsed() < kRecentMs ? 1 : 0;
    ForEachViewer([&](CComponentSink* viewer) {
        if (!viewer->AcceptFrame(0) || viewer->IsShutDown() || !(viewer->Flags() & CComponentSink::kTakesJPEG)) return;
        const CFrameData data{nullptr, 0, 0, this, recent, 0, frame.Data(), frame.NBytesData(), -1};
        viewer->OnFrame(data);
    });
}

void CSonyCamera::OnComponentIdle() {
    CVideoSystem::OnComponentIdle();
    SendAudio(1000);
    CJPEGBuffer* frame = NextReadyFrame();
    if (!frame) {
        ProcessDeadCamera();
        return;
    }
    const CQMTimer delivering;
    while (frame) {
        DeliverFrame(*frame);
        PopReadyFrame();
        SendAudio(1000);
        frame = delivering.Elapsed() <= kDeliveryMs ? NextReadyFrame() : nullptr;
    }
    if (NViewers() == 0) StopWorker();
}

int CSonyCamera::XPixels() {
    switch (ResMode()) {
        case 0: return 160;
        case 1: return 320;
        case 2: return 640;
        default: AssertWrap(kSource, __LINE__); return 0;
    }
}

int CSonyCamera::YPixels() {
    switch (ResMode()) {
        case 0: return 120;
        case 1: return 240;
        case 2: return 480;
        default: AssertWrap(kSource, __LINE__); return 0;
    }
}

void CSonyCamera::OnPicturePart(const std::uint8_t* part, int length) {
    SonyCamPos pos;
    if (ReadCamPos(part, length, &pos)) {
        m_nPan.store(pos.pan);
        m_nTilt.store(pos.tilt);
        m_nZoom.store(pos.zoom);
        const int pan = ::PanPercent(pos.pan), tilt = ::TiltPercent(pos.tilt), zoom = ::ZoomPercent(pos.zoom);
        const bool moved = pan != PanPercent() || tilt != TiltPercent() || zoom != ZoomPercent();
        SetCamPos(pan, tilt, zoom);
        if (moved) BroadcastCamPos();
    }
    ProcessVideoChunk(part, length, -1, -1);
}

int CSonyCamera::DropConnection(int socket, int status) {
    if (socket >= 0) platform::CloseSocketHandle(socket);
    SetConnectionState(status);
    return -1;
}

int CSonyCamera::ThreadProcedure() {
    int socket = -1;
    while (!CGeneralCommThread::ShutDownFlag()) {
        if (socket < 0) {
            socket = Connect(true);
            if (socket >= 0) {
                SendStreamRequest(socket);
                m_stream.Restart();
            }
            QMSleep(kPassMs);
            continue;
        }
        if (!ReadyForData()) {
            QMSleep(kPassMs);
            continue;
        }
        const int n = m_stream.Video().ReadFrom(socket);
        if (n < 0) {
            AddNReceiveErrors(1);
            socket = DropConnection(socket, kLinkError);
            QMSleep(kPassMs);
            continue;
        }
        if (n == 0) {
            QMSleep(kPassMs);
            continue;
        }
        AddNReceives(1);
        AddNBytesReceived(n);
        if (!m_stream.Received(n, HasAudio() && AudioOn(), *this)) Trace("WARNING: No Boundary at 100k");
    }
    DropConnection(socket, kClosed);
    Connected(0);
    Connecting(0);
    ConnectionError(0);
    return 0;
}
