#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "varkel/links/devicenetwork.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"

class CAvioSys;
class CHTTPBuffer;
class CNetworkBridge;

// The link to an IP Video 9100B: one stream carries the pictures of every input that is watched.
// The link's thread tells the server which inputs and which resolution to send (each change on a
// connection of its own), then cuts the stream at its boundary and hands each picture to the input
// it names. Stream viewers win over thumbnail viewers: while any input has one, only such inputs
// are sent.
class CAvioSysInterface : public CDeviceNetwork, public CQMCritical {
public:
    static constexpr int kInterfaceId = 35;
    static constexpr int kInputType = 8019;
    static constexpr char kBoundary[] = "--WINBONDBOUDARY";
    static constexpr std::uint32_t kReevaluateMs = 500;
    static constexpr int kStartupDrops = 8;
    static constexpr int kAnswerBytes = 4096;
    static constexpr int kAudioReadBytes = 20000;
    static constexpr std::uint32_t kAudioSyncMs = 5000;

    enum ParamKind { kSelection = 0, kResolution = 1, kAudio = 2 };

    explicit CAvioSysInterface(CDeviceInterfaceDef* def);

    void SetBridge(CBridge* bridge) override;
    int CanAccept(int typeId) override { return typeId == kInputType ? 1 : 0; }
    int Run() override;
    int InterfaceKind() { return 2; }

    // The input of that number (1 to 4) among the link's clients, or null.
    CAvioSys* Input(int number);
    // Set by the inputs when viewers come, go or change size: the resolution is chosen again
    // kReevaluateMs later.
    void FlagReevaluate();
    void SetResolution(int resolution);
    int Resolution() const { return m_nResolution.load(); }

    // A request with the server's header lines; with wait, its answer is awaited.
    int SendURL(int socket, const std::string& first, bool wait, bool audio = false);
    int SetParam(int socket, int kind, int value);
    int ProcessBeginVideo(int socket);
    int ProcessBeginAudio(int socket);

private:
    struct Loop;
    // What the viewers ask now: the inputs that count (a mask), stream or thumbnail mode, sound.
    struct Wanted {
        int mask = 0;
        bool stream = false;
        bool audio = false;
    };
    Wanted Viewers();
    void Reevaluate();
    // Until the bridge shuts down: each pass follows the viewers, connects, reads and stops.
    void ServerLoop(CNetworkBridge& bridge, Loop& loop);
    // Connects on the bridge (which counts the attempt and tells the link): the socket or -1.
    int Connect(CNetworkBridge* bridge);
    // Closes the stream, and the sound when it is no longer wanted; the link is down.
    void Stop(Loop& loop, const Wanted& wanted);
    // On a fresh connection: each changed setting, or else the start of the stream.
    void StartConnection(Loop& loop, const Wanted& wanted, int socket);
    bool ReadVideo(Loop& loop, const Wanted& wanted);
    void ReadAudio(Loop& loop);
    // The reason the stream must stop, or null.
    const char* StopReason(const Loop& loop, const Wanted& wanted);
    void FrameStep(Loop& loop, const Wanted& wanted, const std::uint8_t* part, int length);

    std::mutex m_reevaluateLock;
    bool m_bReevaluate = false;
    CQMTimer m_reevaluateTimer;
    std::atomic<int> m_nResolution{0};
};
