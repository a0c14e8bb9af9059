#pragma once
#include <memory>

class CGeneralCommThread;
class CHTTPBuffer;
class CVideoSystem;

// The picture streams on the worker of a camera that streams one resolution per size class its
// viewers need: a connection and a buffer per wanted resolution mode, each cut into pictures at
// the boundary text.
class CResolutionStreams {
public:
    static constexpr int kModes = 3;
    static constexpr int kBufferBytes = 150000;

    explicit CResolutionStreams(const char* boundary);
    ~CResolutionStreams();
    CResolutionStreams(const CResolutionStreams&) = delete;
    CResolutionStreams& operator=(const CResolutionStreams&) = delete;

    // The stream mask's modes get a buffer; the connections of the others close.
    void Follow(int mask);
    // Every stream's connection closes, to be asked anew.
    void CloseAll();
    // One pass of each wanted stream (CVideoSystem::ProcessVideo); *received is set when bytes came.
    void Pass(CVideoSystem& camera, CGeneralCommThread& worker, int* received, int flag);

private:
    void Close(int mode);

    const char* m_pBoundary;
    int m_nMask = 0;
    int m_sockets[kModes] = {-1, -1, -1};
    std::unique_ptr<CHTTPBuffer> m_buffers[kModes];
};
