#include "varkel/displays/resolutionstreams.h"

#include "platform/socket.h"
#include "varkel/displays/networkcamera.h"

namespace {
constexpr int kBoundaryLength = sizeof CResolutionStreams::kBoundary - 1;
}  // namespace

void CResolutionStreams::Follow(int mask) {
    if (mask == m_nMask) return;
    m_nMask = mask;
    for (int mode = 0; mode < kModes; ++mode) {
        if (mask & (1 << mode)) {
            if (!m_buffers[mode]) m_buffers[mode] = std::make_unique<CHTTPBuffer>(kStreamBytes, 1);
        } else {
            m_buffers[mode].reset();
            Close(mode);
        }
    }
}

int CResolutionStreams::Pass(CNetworkCamera& camera) {
    int received = 0;
    for (int mode = 0; mode < kModes; ++mode)
        if (m_nMask & (1 << mode))
            m_sockets[mode] = camera.ProcessVideo(&camera, m_sockets[mode], m_buffers[mode].get(), mode, &received, kBoundary,
                                                  kBoundaryLength, 0);
    return received;
}

void CResolutionStreams::CloseAll() {
    for (int mode = 0; mode < kModes; ++mode) Close(mode);
}

void CResolutionStreams::Close(int mode) {
    if (m_sockets[mode] < 0) return;
    platform::ShutdownSocketReceive(m_sockets[mode]);
    platform::CloseSocketHandle(m_sockets[mode]);
    m_sockets[mode] = -1;
}
