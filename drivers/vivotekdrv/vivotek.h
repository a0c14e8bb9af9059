#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "common/tsoblist.h"
#include "varkel/displays/networkcamera.h"

// A Vivotek camera over HTTP: a video input of the VS2403 server (type 8026), streamed one
// resolution per size class its viewers need, or the PZ6112 pan/tilt camera (8027), read through
// its tunnel (vivotektunnel.h). The PZ6112's moves, zoom and picture size are whole HTTP requests
// queued by the viewers' threads and sent by the tunnel's worker. The server input is the
// component's drop list.
class CVivotek : public CNetworkCamera {
public:
    static constexpr int kVS2403 = 8026;
    static constexpr int kPZ6112 = 8027;
    static constexpr int kPorts = 4;
    static constexpr const char* kSource = "vivotek";

    explicit CVivotek(CSystemComponentDef* def);
    ~CVivotek() override;

    // The capability word of a model (0 for a type that is none).
    static int CapabilityWord(int type);

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void SinkAdded(CComponentSink* viewer) override;
    void SinkRemoved(CComponentSink* viewer) override;
    int LoadConfigDropList(CQMMSG* msg) override;
    void SetConfigDropList(int value) override;

    using CVideoSystem::ResMode;
    int ResMode(int mode) override;
    int MoveUp() override;
    int MoveDown() override;
    int MoveLeft() override;
    int MoveRight() override;
    int MoveFrame(int x, int y, int w, int h) override;
    int ZoomInOut(int out) override;
    int PresetControl(int save, int index) override;

    int NIncomingStreams() override;
    int ProcessGetConnection() override { return Connect(true); }
    int ProcessBeginVideo(int socket, int mode) override;
    int ProcessExtractMotionData(const std::uint8_t* frame, int length) override;

    int CameraPort() const { return m_nCameraPort.load(); }
    int NQueued() { return m_requests.LockedCount(); }
    // The oldest queued request's text, taken off the queue; false when none waits.
    bool TakeRequest(std::string* text);

    // Requests (vivotekrequests.cpp): the texts the PZ6112 is sent.
    static std::string MoveRequest(int x, int y);
    static std::string ZoomRequest(int out);
    static std::string PictureSizeRequest(int mode, const std::string& address);
    static std::string StreamRequest(int port, int mode);

protected:
    int ThreadProcedure() override;

private:
    int StreamsBody();
    void Queue(const std::string& text);

    std::atomic<int> m_nCameraPort{1};
    CTSObList m_requests;
};
