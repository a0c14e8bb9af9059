/*
 * Keeps a socket and a buffer for each resolution mode whose bit is set in the last mask. Follow
 * settles which modes are wanted; each Pass hands a mode's socket to the camera and stores the one
 * it gets back. A socket of -1 means not connected, so the next Pass tries to connect.
 */
#include "varkel/displays/resolutionstreams.h"

#include <cstring>

#include "platform/socket.h"
#include "varkel/displays/videosystem.h"
#include "varkel/links/httpbuffer.h"

CResolutionStreams::CResolutionStreams(const char* boundary) : m_pBoundary(boundary) {}

CResolutionStreams::~CResolutionStreams() { CloseAll(); }

void CResolutionStreams::Close(int mode) {
    if (m_sockets[mode] < 0) return;
    platform::ShutdownSocketReceive(m_sockets[mode]);
    platform::CloseSocketHandle(m_sockets[mode]);
    m_sockets[mode] = -1;
}

void CResolutionStreams::CloseAll() {
    for (int mode = 0; mode < kModes; ++mode) Close(mode);
}

void CResolutionStreams::Follow(int mask) {
    if (mask == m_nMask) return;
    m_nMask = mask;
    for (int mode = 0; mode < kModes; ++mode) {
        if (mask & (1 << mode)) {
            if (!m_buffers[mode]) m_buffers[mode] = std::make_unique<CHTTPBuffer>(kBufferBytes, 1);
        } else {
            // With mask 5, modes 0 and 2 keep or gain a buffer while mode 1 loses its buffer and
            // its connection.
            m_buffers[mode].reset();
            Close(mode);
        }
    }
}

void CResolutionStreams::Pass(CVideoSystem& camera, CGeneralCommThread& worker, int* received, int flag) {
    // The boundary text is held by pointer, so it must outlive this object.
    const int length = static_cast<int>(std::strlen(m_pBoundary));
    for (int mode = 0; mode < kModes; ++mode)
        if (m_nMask & (1 << mode))
            m_sockets[mode] = camera.ProcessVideo(&worker, m_sockets[mode], m_buffers[mode].get(), mode, received, m_pBoundary, length, flag);
}
