#pragma once
#include <cstdint>

#include "drivers/samsungdrv/sccframe.h"
#include "varkel/links/bytebuffer.h"
#include "varkel/links/devicenetwork.h"
#include "varkel/links/pacedqueue.h"
#include "varkel/runtime/qmcritical.h"

class CSamsungSCC;

// The RS-485 line (9600 8N1) of Samsung dome and zoom-only cameras, each attached by its camera
// id. Frames to the cameras go out back to back; the cameras' frames are cut from the line on the
// comm thread and handled on the core's idle pass, where each position report goes to its camera.
class CSamsungSCCInterface : public CDeviceNetwork, public CQMCritical {
public:
    static constexpr int kInterfaceId = 40;
    static constexpr int kBufferSize = 256;

    explicit CSamsungSCCInterface(CDeviceInterfaceDef* def);
    ~CSamsungSCCInterface() override;

    // A new line: what was queued for the old one goes, and every camera is asked where it is.
    void Connected(int connected) override;
    int CanAccept(int typeId) override;
    void OnInterfaceIdle() override;
    int ProcessStatusQuery() override { return 1; }
    int HasCommand() override { return m_sends.IsEmpty() ? 0 : 1; }
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;

    void QueuePositionRequest(int cameraId);
    // The go-to command, with a position request behind it.
    void QueueGoTo(int cameraId, const CSCCPosition& position);
    void QueueZoomStep(int cameraId, bool out);

    CSamsungSCC* CameraByID(int cameraId);
    int QueuedFrames() { return m_sends.Count(); }
    int ReceivedFrames() { return m_received.Count(); }
    // One frame from the cameras: a position report goes to its camera, which may want another.
    void HandleFrame(const CSCCFrame& frame);

private:
    void Queue(const CSCCFrame& frame);

    CPacedQueue<CSCCFrame> m_sends{*this, ""};
    CPacedQueue<CSCCFrame> m_received{*this, ""};
    CByteBuffer<kBufferSize> m_buffer;
};
