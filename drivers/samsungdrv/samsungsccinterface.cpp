#include "drivers/samsungdrv/samsungsccinterface.h"

#include <algorithm>
#include <memory>

#include "drivers/samsungdrv/samsungscc.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/traceserver.h"

namespace {
constexpr const char* kSource = "samsungsccinterface";
constexpr std::uint32_t kNoData = 0xFFFFFFFF;
constexpr int kNetworkParam1 = 1024;
constexpr int kNetworkParam2 = 5000;
constexpr int kRS485 = 2;
}  // namespace

CSamsungSCCInterface::CSamsungSCCInterface(CDeviceInterfaceDef* def) : CDeviceNetwork(def, kNetworkParam1, kNetworkParam2) {
    SetDefaultSerial(kRS485, 9600, 0, 0, 8, 1);
}

CSamsungSCCInterface::~CSamsungSCCInterface() {
    m_sends.Clear();
    m_received.Clear();
}

int CSamsungSCCInterface::CanAccept(int typeId) {
    return typeId == CSamsungSCC::kTypeDome || typeId == CSamsungSCC::kTypeZoomOnly ? 1 : 0;
}

void CSamsungSCCInterface::Connected(int) {
    m_sends.Clear();
    for (int i = 0; i < NClients(); ++i)
        if (auto* camera = dynamic_cast<CSamsungSCC*>(Client(i))) QueuePositionRequest(camera->DeviceNetID());
}

CSamsungSCC* CSamsungSCCInterface::CameraByID(int cameraId) {
    for (int i = 0; i < NClients(); ++i) {
        auto* camera = dynamic_cast<CSamsungSCC*>(Client(i));
        if (camera && camera->DeviceNetID() == cameraId) return camera;
    }
    return nullptr;
}

void CSamsungSCCInterface::Queue(const CSCCFrame& frame) { m_sends.Add(std::make_unique<CSCCFrame>(frame)); }

void CSamsungSCCInterface::QueuePositionRequest(int cameraId) {
    Queue(CSCCFrame::ToCamera(cameraId, CSCCFrame::kPositionRequest, kNoData));
}

void CSamsungSCCInterface::QueueGoTo(int cameraId, const CSCCPosition& position) {
    Queue(CSCCFrame::ToCamera(cameraId, CSCCFrame::kGoToPosition, position.Packed()));
    QueuePositionRequest(cameraId);
}

void CSamsungSCCInterface::QueueZoomStep(int cameraId, bool out) {
    Queue(CSCCFrame::ToCamera(cameraId, CSCCFrame::kZoomStep, (out ? CSCCFrame::kZoomOut : CSCCFrame::kZoomIn) << 24 | 0xFFFFFF));
}

int CSamsungSCCInterface::ProcessCommand() {
    std::unique_ptr<CSCCFrame> frame = m_sends.Take();
    if (!frame) return 1;
    if (TraceOn()) Trace("SEND: %s", NarrowText(CTraceServer::HEXString(frame->bytes.data(), CSCCFrame::kLength)).c_str());
    return Write(frame->bytes.data(), CSCCFrame::kLength);
}

int CSamsungSCCInterface::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    if (!bytes || n <= 0) return 1;
    if (m_buffer.Size() + n > kBufferSize) {
        AssertWrap(kSource, __LINE__);
        m_buffer.Clear();
        n = std::min(n, kBufferSize);
    }
    m_buffer.Append(bytes, n);
    for (;;) {
        const std::uint8_t* start = std::find(m_buffer.Data(), m_buffer.Data() + m_buffer.Size(), CSCCFrame::kStart);
        m_buffer.DropFront(static_cast<int>(start - m_buffer.Data()));
        if (m_buffer.Size() < CSCCFrame::kLength) break;
        auto frame = std::make_unique<CSCCFrame>();
        std::copy_n(m_buffer.Data(), CSCCFrame::kLength, frame->bytes.begin());
        m_buffer.DropFront(CSCCFrame::kLength);
        m_received.Add(std::move(frame));
    }
    return 1;
}

void CSamsungSCCInterface::OnInterfaceIdle() {
    while (std::unique_ptr<CSCCFrame> frame = m_received.Take()) HandleFrame(*frame);
}

void CSamsungSCCInterface::HandleFrame(const CSCCFrame& frame) {
    if (TraceOn()) Trace("RECV: %s", NarrowText(CTraceServer::HEXString(frame.bytes.data(), CSCCFrame::kLength)).c_str());
    if (frame.bytes[3] != CSCCFrame::kPositionReport) return;
    CSamsungSCC* camera = CameraByID(frame.bytes[1]);
    if (!camera) return;
    if (camera->TakeReport(CSCCPosition::Unpacked(FrameData(frame)))) QueuePositionRequest(camera->DeviceNetID());
}
