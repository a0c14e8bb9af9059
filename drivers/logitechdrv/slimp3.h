#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "drivers/logitechdrv/displayitem.h"
#include "platform/socket.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/links/generalcommthread.h"
#include "varkel/links/networkdevice.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

class CAudioZone;

// A SliMP3 network MP3 player: the controller pushes the MP3 bytes into the player's 128 KiB
// buffer in numbered UDP packets, programs its decoder with I2C command texts, writes its
// two-line display and takes its remote's codes. All SliMP3 players share one UDP socket, opened
// by the first of them in the house (the socket owner), whose comm thread hands every other
// player the packets from its address. Each player knows the owner from the house's start-up.
class CSliMP3 : public CAudioSystem, public CGeneralCommThread, public CNetworkDevice, public CTraceProducer {
public:
    static constexpr int kType = 5002;
    static constexpr int kPort = 3483;
    static constexpr int kPacketLength = 18;
    static constexpr int kBufferBytes = 256000;
    static constexpr int kMaxData = kBufferBytes - kPacketLength;
    static constexpr int kChunkBytes = 1400;
    static constexpr int kPlayerBufferBytes = 131072;
    static constexpr int kPlayerWords = 65536;

    // Component states.
    static constexpr int kWaitingForHello = 1;
    static constexpr int kIdle = 2;
    static constexpr int kStopped = 3;
    static constexpr int kPlaying = 4;
    static constexpr int kPaused = 5;

    // Codes of the command queue.
    static constexpr int kQueueStop = 3;
    static constexpr int kQueuePause = 4;
    static constexpr int kQueuePlay = 5;
    static constexpr int kQueueVolume = 6;
    static constexpr int kQueueShowName = 14;

    explicit CSliMP3(CSystemComponentDef* def);
    ~CSliMP3() override;

    int ConnectionType() override { return 2; }
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnComponentInit() override;
    void OnComponentIdle() override;
    void RegisterEventServer() override;
    int CommandStackEmpty() override;
    int MinBufferOK() override;
    int NormBufferOK() override;
    int NormBufferPct() override;
    int PreBufferPct() override;
    int GetPlayerState(int* state, int* volume) override;
    int PlayerCommand(int code) override;
    void ClearMP3Stream() override;
    int ProcessMP3Frame(const CMP3FrameInfo& info, const std::uint8_t* data, int length, int type, int param) override;
    void Display(const CQMString& line1, const CQMString& line2) override;
    int SetVolume(int level) override;

    // One pass of the pump in both directions; true when the socket owner took a datagram.
    bool PumpPass();
    // A datagram from this player's address, as the socket owner hands it over: one of another
    // length than a player's packets is traced and dropped.
    void TakeDatagram(const std::uint8_t* bytes, int count);
    // Handles the oldest packet taken from the player; 0 when there was none.
    int ProcessReceivedPacket();

    // What the tests and the fuzz target look at.
    int State() const;
    int DeviceCode() const { return m_nDeviceCode; }
    int BufferedBytes() const;
    int TargetVolume() const;
    int AppliedVolume() const;
    int PowerOn() const;
    int Brightness() const;
    bool IsSocketOwner() const;
    int NQueuedKeys() const;
    // Queues the two lines behind what is already queued.
    void QueueItem(const CQMString& line1, const CQMString& line2);
    // The screens of the display and remote part.
    void ShowIdleScreen();
    void ShowNowPlaying();
    void ShowName();

protected:
    int ThreadProcedure() override;

private:
    struct Packet {
        std::array<std::uint8_t, kPacketLength> bytes;
    };

    // The shared socket.
    void OpenSharedSocket();
    void CloseSharedSocket();
    bool ReceiveFromSocket();
    bool Send(const std::uint8_t* bytes, int count);
    std::uint32_t PlayerIPv4() const { return m_playerIPv4.load(); }

    // The protocol.
    bool WaitingPass();
    bool ProcessPacket(const Packet& packet, int* result);
    void ProcessAck(const Packet& packet, int* result);
    void RunCommands();
    void SendHello();
    void SendChunk(std::uint16_t address);
    void SendEmptyChunk(std::uint16_t address, std::uint8_t control);
    void SendHeader(std::uint8_t control, std::uint16_t address, int dataLength);
    void SendVolume(int level, int mute);
    std::uint8_t ControlByte() const;
    void EnterIdleState();
    void InitialiseDecoder();
    void Stop();
    void Pause();
    void Play();
    void Discard(int count);
    bool CommandQueued() const;
    bool HasSource() const;

    // The display and the remote.
    void SendNextDisplayItem();
    void HandleInfrared(const Packet& packet);
    void HandleKey(std::uint16_t code);
    bool KeyRepeatFilter(std::uint16_t code);
    void ZoneKey(CAudioZone* zone, std::uint16_t code);
    void VolumeKey(int step);

    mutable std::recursive_mutex m_stateLock;  // state, command queue, volumes, display and keys
    mutable std::mutex m_bufferLock;
    mutable std::mutex m_receiveLock;

    int m_nState = kWaitingForHello;
    int m_nDeviceCode = 0;
    std::atomic<std::uint32_t> m_playerIPv4{0};
    platform::SocketAddress m_playerAddress;
    std::atomic<platform::SocketHandle> m_socket{platform::kNoSocket};
    std::vector<CSliMP3*> m_players;
    std::atomic<CSliMP3*> m_pSocketOwner{nullptr};

    std::uint16_t m_nSequence = 0;
    std::uint16_t m_nLastWriteAddress = 0;
    bool m_bFirstPacket = true;
    int m_nBytesSent = 0;
    int m_nLastChunkLength = kChunkBytes;

    std::deque<int> m_commands;
    int m_nTargetVolume = 0;
    int m_nAppliedVolume = 0;
    int m_nAppliedMute = 0;

    std::vector<std::uint8_t> m_buffer;  // an "m" header, then the data not yet acknowledged
    int m_nBuffered = 0;

    bool m_bDrain = false;
    CQMTimer m_drainTimer;
    CQMTimer m_lastSend, m_ackTimer, m_initTimer, m_helloTimer, m_nowPlayingTimer, m_lastDisplay, m_idleScreenTimer;
    bool m_bAwaitingAck = false;
    bool m_bInitPending = false;

    std::deque<Packet> m_received;

    // Display and keys.
    std::deque<std::unique_ptr<CDisplayItem>> m_display;
    bool m_bPower = true;
    std::uint8_t m_nBrightness = 0;
    int m_nLastEvent = 0;
    CQMTimer m_eventTimer;
    std::deque<std::uint16_t> m_keys;
    int m_nLastKey = -1;
    CQMTimer m_keyGap, m_keyRepeat;
    int m_nIdleScreens = 0;
};
