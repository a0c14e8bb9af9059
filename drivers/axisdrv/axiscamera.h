#pragma once
#include <cstdint>
#include <string>

#include "common/tsoblist.h"
#include "drivers/axisdrv/axisaudio.h"
#include "varkel/displays/networkcamera.h"

// An AXIS network camera or a port of the AXIS video server (types 8033, 8034, 8035). While
// someone watches, the worker runs one MJPEG stream per picture size the viewers need, each cut at
// "--mybound" by the core with the motion level of its pictures, and the camera's G.726 sound on a
// connection of its own. Pan, zoom and preset requests are queued by the viewers' threads and sent
// by the worker, one a pass, each on a new connection. The camera port (an input of the video
// server, or its quad view) is the component's drop list.
class CAXISCamera : public CNetworkCamera {
public:
    static constexpr int k216FD = 8033;
    static constexpr int k240Q = 8034;
    static constexpr int k214PTZ = 8035;
    static constexpr int kPorts = 4;
    static constexpr int kQuadView = 5;
    // The preset a move or a zoom first goes to, so that the camera leaves the preset it was at.
    static constexpr int kLeavePreset = 32767;
    static constexpr char kBoundary[] = "--mybound";
    static constexpr const char* kWorkerName = "PanaStart";

    enum RequestKind { kMove = 0, kZoom = 1, kPreset = 2 };
    struct CRequest {
        int kind;
        int first;
        int second;
    };

    explicit CAXISCamera(CSystemComponentDef* def);
    ~CAXISCamera() override;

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
    int MoveFrame(int x, int y, int w, int h) override;
    int ZoomInOut(int out) override;
    int PresetControl(int save, int index) override;

    int NIncomingStreams() override;
    int ProcessGetConnection() override { return Connect(true); }
    int ProcessBeginVideo(int socket, int mode) override;
    int ProcessExtractMotionData(const std::uint8_t* frame, int length) override;
    // The sound request on the sound connection.
    int SendAudioRequest(int socket);

    int CameraPort() const { return m_nCameraPort; }
    int NQueued() { return m_requests.LockedCount(); }

protected:
    int ThreadProcedure() override;

private:
    void Queue(int kind, int first, int second);
    // The oldest queued request, sent on a connection of its own; dropped when none opens.
    void SendQueuedRequest();
    // Requests (axisrequests.cpp): the text of a request line with its login and body.
    std::string RequestText(const std::string& line, const std::string& body = "");
    std::string RecordText(const CRequest& request);

    std::atomic<int> m_nCameraPort{1};
    CTSObList m_requests;
    CAXISAudio m_audio;
};
