#include "drivers/vivotekdrv/vivotek.h"

#include <memory>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "common/qmtime.h"
#include "drivers/vivotekdrv/vivotekmotion.h"
#include "drivers/vivotekdrv/vivotektunnel.h"
#include "varkel/displays/resolutionstreams.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/system/system.h"

namespace {
constexpr int kMultiPortFlag = 0x8000;
}  // namespace

CVivotek::CVivotek(CSystemComponentDef* def) : CNetworkCamera(def, 1000, 10000, kSource) {
    SetCameraFlags(CameraFlags() | CapabilityWord(ComponentType()));
    if (ComponentType() == kVS2403) SetSecondFlags(kMultiPortFlag);
    StoreResMode(0);
    SetOptions(1, 1);
}

CVivotek::~CVivotek() {
    StopWorker();
    while (!m_requests.IsEmpty()) delete static_cast<std::string*>(m_requests.RemoveHead());
}

int CVivotek::CapabilityWord(int type) {
    switch (type) {
        case kVS2403: return 0x1000;
        case kPZ6112: return 0x1082;
        default: return 0;
    }
}

int CVivotek::ReadData(CQMFile* file, int version) {
    if (!CVideoSystem::ReadData(file, version) || !ReadNetData(file, version)) return 0;
    int port = 1;
    if (!file->ReadInt(port)) return 0;
    if (port >= 1 && port <= kPorts) m_nCameraPort.store(port);
    return 1;
}

int CVivotek::WriteData(CQMFile* file, int version) {
    if (!CVideoSystem::WriteData(file, version) || !WriteNetData(file, version)) return 0;
    return file->WriteInt(CameraPort()) ? 1 : 0;
}

void CVivotek::SinkAdded(CComponentSink* viewer) {
    SetStreamMask(GetResMask());
    CNetworkCamera::SinkAdded(viewer);
}

void CVivotek::SinkRemoved(CComponentSink* viewer) {
    SetStreamMask(GetResMask());
    CNetworkCamera::SinkRemoved(viewer);
}

int CVivotek::LoadConfigDropList(CQMMSG* msg) {
    if (!msg) return 0;
    msg->PutInt(CameraPort());
    msg->PutInt(kPorts);
    for (int port = 1; port <= kPorts; ++port) {
        msg->PutString(CQMString(("Port #" + std::to_string(port)).c_str()));
        msg->PutInt(port);
    }
    return 1;
}

void CVivotek::SetConfigDropList(int value) {
    if (value < 1 || value > kPorts) return;
    m_nCameraPort.store(value);
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}

int CVivotek::ResMode(int mode) {
    StoreResMode(mode);
    if (ComponentType() == kVS2403) SetStreamMask(GetResMask());
    else if (ComponentType() == kPZ6112) Queue(PictureSizeRequest(mode, HostText()));
    return CVideoSystem::ResMode(mode);
}

int CVivotek::MoveUp() {
    CVideoSystem::MoveUp();
    return 0;
}

int CVivotek::MoveDown() {
    CVideoSystem::MoveDown();
    return 0;
}

int CVivotek::MoveLeft() {
    CVideoSystem::MoveLeft();
    return 0;
}

int CVivotek::MoveRight() {
    CVideoSystem::MoveRight();
    return 0;
}

int CVivotek::MoveFrame(int x, int y, int, int) {
    Queue(MoveRequest(x, y));
    return 0;
}

int CVivotek::ZoomInOut(int out) {
    Queue(ZoomRequest(out));
    return 0;
}

int CVivotek::PresetControl(int, int) { return 0; }

void CVivotek::Queue(const std::string& text) { m_requests.AddTail(new std::string(text)); }

bool CVivotek::TakeRequest(std::string* text) {
    std::unique_ptr<std::string> request(static_cast<std::string*>(m_requests.RemoveHead()));
    if (!request) return false;
    *text = std::move(*request);
    return true;
}

int CVivotek::NIncomingStreams() {
    if (ComponentType() != kVS2403) return CVideoSystem::NIncomingStreams();
    return NResolutionStreams();
}

int CVivotek::ProcessExtractMotionData(const std::uint8_t* frame, int length) {
    const int level = ReadAPP2MotionLevel(frame, length);
    if (level >= 0) TraceMotion(level);
    return level;
}

int CVivotek::ThreadProcedure() {
    switch (ComponentType()) {
        case kVS2403: return StreamsBody();
        case kPZ6112: return CVivotekTunnel(*this).Run();
        default: return -1;
    }
}

int CVivotek::StreamsBody() {
    CResolutionStreams streams("--mybound");
    int portInUse = CameraPort();
    while (!CGeneralCommThread::ShutDownFlag()) {
        // A new server input asks every stream anew.
        if (CameraPort() != portInUse) {
            portInUse = CameraPort();
            streams.CloseAll();
        }
        streams.Follow(StreamMask());
        int received = 0;
        streams.Pass(*this, *this, &received, 0);
        if (!received) QMSleep(kPassMs);
    }
    SetConnectionState(kClosed);
    streams.CloseAll();
    Connected(0);
    Connecting(0);
    ConnectionError(0);
    return 0;
}
