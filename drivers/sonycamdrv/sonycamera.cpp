/*
 * Runs the camera's worker loop and keeps the present position and the preset tables. The worker
 * connects, asks for the stream and reports what it read to m_stream, which calls back into
 * OnPicturePart and OnPCM on the same thread. The position is held in atomics because the worker
 * stores it while the request methods read and set it too.
 */
#include "drivers/sonycamdrv/sonycamera.h"

#include "common/qmfile.h"
#include "common/qmtime.h"
#include "drivers/sonycamdrv/sonycampos.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/qmthread.h"

namespace {
constexpr const char* kSource = "sonycam";
}  // namespace

CSonyCamera::CSonyCamera(CSystemComponentDef* def) : CNetworkCamera(def, 1000, 2000, kSource) {
    SetCameraFlags(CapabilityWord(ComponentType()));
    StoreResMode(0);
    SetOptions(1, 1);
}

// The worker runs this class's ThreadProcedure on m_stream, so it has to end here, before the
// members are destroyed; in a base destructor it would be too late.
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
    // The pan, tilt and zoom tables follow the network data in this order, eight values each.
    // WriteData must keep the same order, or saved presets come back mixed up.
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

void CSonyCamera::OnPicturePart(const std::uint8_t* part, int length) {
    SonyCamPos pos;
    if (ReadCamPos(part, length, &pos)) {
        m_nPan.store(pos.pan);
        m_nTilt.store(pos.tilt);
        m_nZoom.store(pos.zoom);
        const int pan = ::PanPercent(pos.pan), tilt = ::TiltPercent(pos.tilt), zoom = ::ZoomPercent(pos.zoom);
        // Compared before SetCamPos takes the new percents; afterwards both sides would match and
        // no move would be broadcast.
        const bool moved = pan != PanPercent() || tilt != TiltPercent() || zoom != ZoomPercent();
        SetCamPos(pan, tilt, zoom);
        if (moved) BroadcastCamPos();
    }
    ProcessVideoChunk(part, length, -1, -1);
}

int CSonyCamera::ThreadProcedure() {
    int socket = -1;
    while (!CGeneralCommThread::ShutDownFlag()) {
        if (socket < 0) {
            socket = Connect(true);
            if (socket >= 0) {
                SendStreamRequest(socket);
                // A part left half read on the last connection must not be joined to the first
                // bytes of this one.
                m_stream.Restart();
            }
            QMSleep(kPassMs);
            continue;
        }
        if (!ReadyForData()) {
            QMSleep(kPassMs);
            continue;
        }
        const int n = ReadStream(m_stream.Video(), socket);
        if (n <= 0) continue;
        if (!m_stream.Received(n, HasAudio() && AudioOn(), *this)) Trace("WARNING: No Boundary at 100k");
    }
    DropConnection(socket, kClosed);
    Connected(0);
    Connecting(0);
    ConnectionError(0);
    return 0;
}
