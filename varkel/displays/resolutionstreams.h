#pragma once
#include <memory>

#include "varkel/links/httpbuffer.h"

class CNetworkCamera;

// The picture streams of a camera that streams one resolution per size class its viewers need
// (modes 0 to 2, each cut at "--mybound"): a socket and a buffer per mode wanted, owned by the
// camera's worker.
class CResolutionStreams {
public:
    static constexpr int kModes = 3;
    static constexpr int kStreamBytes = 150000;
    static constexpr char kBoundary[] = "--mybound";

    CResolutionStreams() = default;
    ~CResolutionStreams() { CloseAll(); }
    CResolutionStreams(const CResolutionStreams&) = delete;
    CResolutionStreams& operator=(const CResolutionStreams&) = delete;

    // Takes the camera's stream mask over when it changed: a buffer for each mode newly wanted;
    // a mode no longer wanted has its stream closed and its buffer dropped.
    void Follow(int mask);
    // One pass of every wanted stream, in mode order (the core's ProcessVideo): nonzero when
    // bytes came.
    int Pass(CNetworkCamera& camera);
    // Every stream closed (asked anew on the next pass); the buffers stay.
    void CloseAll();

private:
    void Close(int mode);

    int m_nMask = 0;
    int m_sockets[kModes] = {-1, -1, -1};
    std::unique_ptr<CHTTPBuffer> m_buffers[kModes];
};
