#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "drivers/mp3legacydrv/barixpacket.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/links/networkcommthread.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"

// A Barix Extreamer network player that plays what the controller streams to it: the component
// opens a TCP connection to the device's stream port and pushes the MP3 packets the core hands
// it, and commands the device (play, stop, pause, volume) with text datagrams. All Barix
// components share one UDP socket bound to the controller's address; the first of them reads it
// and keeps each datagram for the component of the device that sent it, which traces it.
class CBarix : public CAudioSystem, public CNetworkCommThread {
public:
    static constexpr int kType = 5004;
    static constexpr int kDefaultPort = 2020;
    static constexpr const char* kCommandPortSetting = "CommandPort";
    static constexpr int kDefaultCommandPort = 12301;
    static constexpr int kMaxDatagram = 100;
    static constexpr int kMaxDatagrams = 100;
    static constexpr std::uint32_t kPassMs = 10;
    static constexpr std::uint32_t kIdleCloseMs = 10000;
    static constexpr int kReadyBytes = 65000;

    // Codes of the command queue; 100 + v sets the volume v (0 to 20).
    static constexpr int kPlay = 1;
    static constexpr int kStop = 2;
    static constexpr int kPause = 3;
    static constexpr int kVolume = 100;

    explicit CBarix(CSystemComponentDef* def);
    ~CBarix() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    int SetSetting(const std::string& name, const std::string& text) override {
        return CAudioSystem::SetSetting(name, text);
    }
    int SetVolume(int volume) override;
    int GetPlayerState(int* state, int* volume) override;
    int PlayerCommand(int command) override;
    int CommandStackEmpty() override;

    int TakesStream() override { return 1; }
    int ReadyMP3Frame() override { return NormBufferOK() ? 0 : 1; }
    int MinBufferOK() override;
    int NormBufferOK() override;
    int NormBufferPct() override;
    void ClearMP3Stream() override;
    int ProcessMP3Frame(const CMP3FrameInfo& info, const std::uint8_t* data, int length, int type, int param) override;

    int HasCommand() override;
    int Run() override;

    // The shared command socket and the datagrams it holds (all Barix components reach the same
    // ones through their own pointer).
    struct CShared;
    int OpenCommandSocket();
    void CloseCommandSocket();
    bool CommandSocketOpen();
    int SendCommandText(const platform::SocketAddress& to, const std::string& text);
    int SendCommand(const platform::SocketAddress& to, int code);
    void ReceiveDatagrams();
    std::unique_ptr<CBarixPacket> TakeDatagram(const platform::SocketAddress& from);
    void TraceDatagram(const CBarixPacket& packet);
    void ClearDatagrams();
    int NDatagrams();

    int InstanceIndex() const { return m_nInstanceIndex; }
    // The device's command address: its configured address and the command port.
    bool CommandAddress(platform::SocketAddress* address) const;

private:
    int PopCommand();
    int ConnectStream(int port);
    int SendStreamPacket(int socket);
    void CloseStream(int& socket, int linkState, const char* why);
    // One 10 ms pass of the thread.
    void Pass(int& stream, CQMTimer& idle);

    CShared* m_pShared;
    CQMCritical m_lock;
    std::deque<int> m_commandQueue;
    int m_nPlayerState;
    int m_bPaused = 0;
    int m_bStreamStarted = 0;
    int m_nVolumeLevel = 0;
    int m_nInstanceIndex;
    CQMTimer m_lastPacketTimer;
    int m_nBytesSent = 0;
    // Of the packet at the head of the buffer, what went out of it (a send that took part of it).
    int m_nPacketSent = 0;
};
