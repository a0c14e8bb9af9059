#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "varkel/displays/camerahttpcommand.h"
#include "varkel/displays/videosystem.h"
#include "varkel/links/networkcommthread.h"

class CHTTPBuffer;

// A network camera over HTTP: a camera component that is its own network link. While someone
// watches, a worker (the driver's ThreadProcedure) pulls the camera's pictures and sound; the
// first viewer starts it, the last one stops it, and the core's idle loop hands the queued
// frames to the viewers. A driver's destructor stops the worker before its own members go.
class CNetworkCamera : public CVideoSystem, public CNetworkCommThread {
public:
    static constexpr std::uint32_t kDeliveryMs = 99;
    static constexpr std::uint32_t kPassMs = 20;
    static constexpr int kDefaultPort = 80;

    // The source is the driver's name in its assertion reports.
    CNetworkCamera(CSystemComponentDef* def, int param1, int param2, const char* source);
    ~CNetworkCamera() override;

    int ConnectionType() override { return 2; }
    int SetSetting(const std::string& name, const std::string& value) override {
        return CVideoSystem::SetSetting(name, value);
    }
    using CVideoSystem::SinkAdded;
    void SinkAdded(CComponentSink* viewer) override;
    void SinkRemoved(CComponentSink* viewer) override;
    void OnComponentIdle() override;
    void OnSystemStop() override { StopWorker(); }

    // 160, 320 or 640 by 120, 240 or 480 for resolution modes 0, 1 and 2.
    int XPixels() override;
    int YPixels() override;

    bool WorkerRunning();
    // The streams a camera that streams one resolution per size class needs: one per size class
    // its viewers want, at most one per viewer.
    int NResolutionStreams();
    // Stops the worker, lets every viewer go and saves the house.
    int StopAllViewers();
    // "160x120", "320x240" or "640x480" for resolution modes 0, 1 and 2 (above 2: the largest).
    static const char* SizeText(int mode);
    // A port the controller's settings give the cameras (section "Cameras"), or the fallback
    // when the setting is missing or no port.
    static int SettingsPort(const char* name, int fallback);

    // Sends a chain of requests on a thread of that name; false (nothing sent, the chain freed)
    // when no thread could start.
    bool RunChain(CCameraHTTPCommand* first, const char* threadName);
    // The motion line of a picture's level, when tracing is on and the camera has its statistics.
    void TraceMotion(int level);
    // A request traced with its login masked (and whatever else of it the camera's driver masks).
    void TraceRequest(const std::string& text) { Trace("SENT: %s", MaskedText(text).c_str()); }

protected:
    // The worker, named for the traces when a name is given.
    void StartWorker(const char* name = nullptr);
    void StopWorker();
    // Asks the worker to end and waits up to ms for it; false when it is still running.
    bool StopWorkerWithin(int ms);
    // percent of pixels, worked wide and kept within half the int range: the percents come from
    // panels and may be anything, and a driver adds an offset of the picture's size to it.
    static int PercentOfPixels(int percent, int pixels);
    // The text of a request as a trace may show it: the credentials of its Authorization lines masked.
    virtual std::string MaskedText(const std::string& text);
    // The recent flag of the frames handed to the viewers now.
    virtual int RecentFlag() { return 0; }
    // The worker's end, its connections closed: the link closed and its flags cleared; 0, the
    // worker's result.
    int WorkerEnded();
    // The worker's end of a connection: closed, so no socket is left behind; -1.
    int DropConnection(int socket, int status);
    // One read of the worker's stream into the buffer, counted: the bytes read; 0 when none came
    // and -1 when the link broke (the socket closed and -1), each after the pass's pause.
    int ReadStream(CHTTPBuffer& buffer, int& socket);
    // One pass of the worker's sound connection: while the sound is wanted (HasAudio and AudioOn),
    // it connects and begin(socket) asks for the sound, or it reads into the buffer and decode()
    // takes what came (*received set); a failed read drops it, and it closes when the sound is
    // not wanted. The socket to keep, or -1.
    int SoundPass(int socket, CHTTPBuffer& buffer, const std::function<void(int)>& begin, const std::function<void()>& decode,
                  int* received);
    // The camera's factory login, as the controller's settings give it (section "Cameras", the
    // values "<model>User" and "<model>Password") or else the defaults; the house's settings and
    // the saved data replace it.
    void SetFactoryLogin(const char* model, const char* user, const char* password);

private:
    const char* m_pSource;
    std::mutex m_workerLock;
    bool m_bWorker = false;
};
