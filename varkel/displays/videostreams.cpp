// The cameras that stream one resolution per size class their viewers need: each stream's pass on
// the camera's worker, the frames handed to the viewers of their size, and the motion levels the
// pictures carry.
#include <cmath>
#include <cstdio>

#include "platform/socket.h"
#include "varkel/displays/componentsink.h"
#include "varkel/displays/framedata.h"
#include "varkel/displays/videosink.h"
#include "varkel/displays/videosystem.h"
#include "varkel/links/generalcommthread.h"
#include "varkel/links/httpbuffer.h"
#include "varkel/runtime/narrowtext.h"

// The base refuses every stream, so ProcessVideo closes the new connection at once unless a driver
// overrides this.
int CVideoSystem::ProcessBeginVideo(int, int) { return 0; }
// -1 means no motion level: a camera that does not override this queues its pictures without one
// and adds nothing to the average.
int CVideoSystem::ProcessExtractMotionData(const std::uint8_t*, int) { return -1; }

int CVideoSystem::ProcessVideo(CGeneralCommThread* worker, int socket, CHTTPBuffer* buffer, int mode, int* received,
                               const char* boundary, int length, int) {
    if (!buffer) return socket;
    if (socket < 0) {
        socket = ProcessGetConnection();
        if (socket < 0) return -1;
        if (!ProcessBeginVideo(socket, mode)) {
            platform::CloseSocketHandle(socket);
            return -1;
        }
        // Bytes left from an earlier connection would otherwise run into the first picture of this
        // one. Reading starts on the next pass.
        buffer->Reset();
        return socket;
    }
    // With the queue full the bytes stay unread in the socket, rather than pushing out frames that
    // still wait.
    if (!ReadyForData()) return socket;
    const int n = buffer->ReadFrom(socket);
    if (n < 0) {
        worker->AddNReceiveErrors(1);
        worker->SetConnectionState(CGeneralCommThread::kLinkError);
        platform::CloseSocketHandle(socket);
        return -1;
    }
    if (n == 0) return socket;
    *received = 1;
    worker->AddNReceives(1);
    worker->AddNBytesReceived(n);
    while (const int part = buffer->FindBoundary(boundary, length)) {
        const int motion = ProcessExtractMotionData(buffer->PartStart(), part);
        if (motion >= 0) AddMotionLevel(motion);
        ProcessVideoChunk(buffer->PartStart(), part, mode, motion);
        // Comes last, since the part's bytes are in use until the picture has been queued.
        buffer->ResetBoundary(part);
    }
    // A part larger than the buffer can never end in it: it is dropped, so that the stream goes on.
    if (buffer->Full()) buffer->Reset();
    return socket;
}

void CVideoSystem::ProcessFrame(const CJPEGBuffer* frame, int recent) {
    FrameReady(-1);
    const int mode = frame->Mode(), streams = StreamMask();
    ForEachViewer([&](CComponentSink* viewer) {
        if (!viewer->AcceptFrame(0) || viewer->IsShutDown() || !(viewer->Flags() & CComponentSink::kTakesJPEG)) return;
        if (auto* video = dynamic_cast<CVideoSink*>(viewer); video && mode >= 0) {
            const int sizeClass = video->SizeClass();
            // With streams 0 and 2 running, a frame of mode 0 skips a viewer of size class 2,
            // which has its own stream, but reaches one of class 1, which has none.
            if (sizeClass != mode && (streams & (1 << sizeClass))) return;
        }
        const CFrameData data{nullptr, 0, 0, this, recent, 0, frame->Data(), frame->NBytesData(), frame->Motion()};
        viewer->OnFrame(data);
    });
}

// Running mean and sum of squared deviations (Welford's method), so no levels are stored. Levels
// 10 and 20 give means 10 and 15 and sums 0 and 50; the second factor must use the mean already
// updated.
void CVideoSystem::AddMotionLevel(int level) {
    std::lock_guard<std::mutex> lock(m_motionLock);
    ++m_nMotionLevels;
    const double delta = level - m_motionMean;
    m_motionMean += delta / m_nMotionLevels;
    m_motionSquares += delta * (level - m_motionMean);
}

std::string CVideoSystem::MotionLine(int level) {
    std::lock_guard<std::mutex> lock(m_motionLock);
    if (m_nMotionLevels == 0) return "";
    char line[256];
    // The spread divides by the count, not by the count minus one: levels 10 and 20 give sqrt(50 /
    // 2) = 5. A line too long for the array is cut.
    std::snprintf(line, sizeof line, "%s Motion = %d, Avg = %d, StdDev = %d", NarrowText(Name()).c_str(), level,
                  static_cast<int>(std::lround(m_motionMean)),
                  static_cast<int>(std::lround(std::sqrt(m_motionSquares / m_nMotionLevels))));
    return line;
}
