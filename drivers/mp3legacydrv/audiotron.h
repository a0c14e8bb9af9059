#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "varkel/audio/audiosystem.h"
#include "varkel/links/networkcommthread.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/system/streamlistener.h"

// An AudioTron network player that plays what the controller streams to it. The control side
// drives the device through its HTTP command pages, one short connection per request, and polls
// its status to follow what a user does at the device; the stream side feeds the MP3 packets the
// core hands it, with a title block every 32768 bytes, over the connection the device opens to
// the controller's stream listener. One thread (Run) does both: the stream flows while a request
// waits for its reply.
class CAudioTron : public CAudioSystem, public CNetworkCommThread {
public:
    static constexpr int kType = 5001;
    static constexpr int kDefaultPort = 80;
    static constexpr const char* kPasswordSetting = "Password";
    static constexpr const char* kDefaultPassword = "tovla";
    static constexpr int kReplyBytes = 5000;
    static constexpr std::uint32_t kWaitMs = 5000;
    static constexpr int kMetaInterval = CStreamListener::kMetaInterval;
    static constexpr int kPrebufferBytes = 80000;
    // The pause after which a resume starts the stream again rather than going on.
    static constexpr std::uint32_t kLongPauseMs = 60000;

    // Codes of the command queue.
    static constexpr int kStop = 1;
    static constexpr int kPause = 2;
    static constexpr int kPlay = 3;
    static constexpr int kClear = 4;
    static constexpr int kQueueStream = 7;

    explicit CAudioTron(CSystemComponentDef* def);
    ~CAudioTron() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    int SetSetting(const std::string& name, const std::string& text) override {
        return CAudioSystem::SetSetting(name, text);
    }
    int CommandStackEmpty() override;
    int SetVolume(int volume) override;
    int GetPlayerState(int* state, int* volume) override;
    int PlayerCommand(int command) override;

    // The stream side.
    int TakesStream() override { return 1; }
    // The core feeds it while its buffer is below the normal level.
    int NormBufferOK() override;
    int ReadyMP3Frame() override { return NormBufferOK() ? 0 : 1; }
    int MinBufferOK() override;
    int PreBufferPct() override;
    int IsDeviceIP(int a, int b, int c, int d) override;
    void ClearMP3Stream() override;
    int ProcessMP3Frame(const CMP3FrameInfo& info, const std::uint8_t* data, int length, int type, int param) override;
    // The device's connection to the stream listener, in place of any other it held.
    void SetStreamSocket(int socket) override;
    // Sends at most one packet: 0 when nothing went out (no stream, no packet, the device not
    // ready for more, or a failed send), else 1.
    int FeedStream();
    // The title block: its length byte, "StreamTitle='...';" and zeros up to a multiple of 16.
    static std::vector<std::uint8_t> MetadataBlock(const std::string& title);

    // The request cycle.
    int HasCommand() override;
    using CDeviceInterface::ProcessCommand;
    using CDeviceInterface::ProcessStatusQuery;
    int ProcessCommand(int socket);
    int ProcessStatusQuery(int socket);
    int ProcessStatusResponse(const char* data, int length);
    int Run() override;
    // The request as the device takes it: the line, the Basic authorization of the password, an
    // empty line and a zero byte.
    std::string RequestBytes(const std::string& line) const;
    int SendRequest(int socket, const std::string& line);
    int SendCommand(int socket, const std::string& command);

    static int DecibelsFromVolume(int volume);
    static int VolumeFromDecibels(int decibels);

    // What the tests look at.
    int DeviceState();
    int BytesSinceMeta();
    bool HasStreamSocket();

private:
    int IsBusy();
    void SetBusy(int busy);
    void RequeueCommand();
    void Queue(int code) { m_commandQueue.push_back(code); }
    // The request line of a queued code ("" for a code that sends nothing).
    std::string CommandLine(int code) const;
    void CloseStreamSocket();
    int SendStreamBytes(const std::uint8_t* data, int length);
    std::string StreamTitle();
    // The idle wait between cycles: false once the thread is to end.
    bool IdleWait();
    // One connection, its request and reply.
    void RunCycle(std::vector<char>& buffer);
    // Calls FeedStream and pauses when it sent nothing.
    void FeedOrPause();

    CQMCritical m_lock;
    int m_nDeviceState;
    int m_nCurrentDecibels = 0;
    std::deque<int> m_commandQueue;
    int m_nCurrentCommand = 0;
    int m_bBusy = 0;
    int m_bVolumePending = 0;
    int m_nPendingDecibels = 0;
    // The request in flight is the volume's.
    int m_bVolumeSent = 0;

    int m_streamSocket = -1;
    CQMTimer m_lastPacketTimer;
    int m_bPrebufferWait = 1;
    int m_nBytesSent = 0;
    int m_nBytesSinceMeta = 0;
    int m_bDevicePaused = 0;
    CQMTimer m_pauseTimer;
};
