#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "drivers/logitechdrv/displayitem.h"
#include "drivers/logitechdrv/slimprotomessage.h"
#include "platform/socket.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/displays/rgbimage.h"
#include "varkel/links/generalcommthread.h"
#include "varkel/links/networkdevice.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

class CAudioZone;
class CSlimProc;
class CSqueezeBoxServer;
class CSqueezeNetwork;

// A network music player on SlimProto (types 5008, 5009, 5010 and the touch model 5023): it
// finds the plug-in's emulated music server, which hands this component its control connection
// once the player's hello names its MAC address; the component then runs the player's states
// (ready, playing, paused), its volume, display and remote over that connection, and serves the
// MP3 audio the core feeds on a second, HTTP connection the player opens back to it.
class CSqueezeBox : public CAudioSystem,
                    public CGeneralCommThread,
                    public CNetworkDevice,
                    public CTraceProducer,
                    public CQMCritical {
public:
    static constexpr int kTouchType = 5023;
    static constexpr int kGraphicType = 5010;
    static constexpr int kSoundBridgeType = 5008;
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 32;

    // The server's ports (UDP discovery and TCP control, JSON), the stream ports' base and the
    // player's own discovery port, which the reconnect prompt is sent to.
    static constexpr const char* kServerPortSetting = "serverPort";
    static constexpr const char* kJSONPortSetting = "jsonPort";
    static constexpr const char* kStreamPortSetting = "streamPort";
    static constexpr const char* kPlayerPortSetting = "playerPort";

    // Player states.
    static constexpr int kReady = 1001;
    static constexpr int kPlaying = 1002;
    static constexpr int kPaused = 1004;

    // Codes of the command queue.
    static constexpr int kQueueReady = 10;
    static constexpr int kQueuePlay = 11;
    static constexpr int kQueuePause = 12;
    static constexpr int kQueueVolume = 13;
    static constexpr int kQueueDisplayOff = 14;
    static constexpr int kQueueAnimation = 19;
    static constexpr int kQueueResume = 20;

    // The stream's connection states.
    static constexpr int kStreamAccepted = 2;
    static constexpr int kStreamTimedOut = 5;
    static constexpr int kStreamSendError = 6;
    static constexpr int kStreamClosed = 7;

    explicit CSqueezeBox(CSystemComponentDef* def);
    ~CSqueezeBox() override;

    int ConnectionType() override { return 2; }
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnComponentIdle() override;
    void RegisterEventServer() override;
    int CommandStackEmpty() override;
    int SupportsServiceType(int id) const override;
    int MinBufferOK() override;
    int NormBufferOK() override;
    int NormBufferPct() override;
    int PreBufferPct() override;
    int GetPlayerState(int* state, int* volume) override;
    int PlayerCommand(int code) override;
    void ClearMP3Stream() override;
    int ReadyMP3Frame() override;
    int ProcessMP3Frame(const CMP3FrameInfo& info, const std::uint8_t* data, int length, int type, int param) override;
    // A label beside two lines, on the graphic display only (false elsewhere, nothing queued).
    int Display(const CQMString& label, const CQMString& line1, const CQMString& line2, int mode);
    void Display(const CQMString& line1, const CQMString& line2) override;
    int SetVolume(int level) override;

    // The server offers a new control connection with its hello body (device id, revision, MAC,
    // then the UUID when the player sends one); true when this player takes it.
    bool AcceptHello(platform::SocketHandle socket, const platform::SocketAddress& peer, const std::uint8_t* body, int length);
    bool HasMAC(const std::uint8_t* mac) const;

    // What the touch player's JSON connection shows of the player, and keeps on it.
    struct JSONView {
        std::array<std::uint8_t, 6> mac{};
        std::array<std::uint8_t, 16> uuid{};
        bool connected = false;
        int sequence = 0;
        std::string name;
        std::string address;  // the configured address and port
    };
    JSONView JSONState() const;
    // Listed to a touch interface: every type but the 5008.
    bool IsListedForTouch() const;
    // A touch player's id that no player knows: a player without a MAC takes it, under the rule
    // of the hello (only from its configured address, when it has one).
    bool AdoptPlayerId(const std::uint8_t* mac, const platform::SocketAddress& from);
    void SetJSONSequence(int sequence);
    // One pass of the comm thread; 1 when it did work.
    int PollPlayer();
    // Reads and handles one message when the control connection has one (the fuzz target's way in).
    bool ReadControlMessage();

    // What the tests look at.
    int State() const;
    std::array<std::uint8_t, 6> MAC() const;
    std::array<std::uint8_t, 16> UUIDBytes() const;
    int StreamPort() const { return m_nStreamPortIndex + StreamPortBase(); }
    bool HasControl() const;
    bool HasStream() const;
    CSqueezeBoxServer* Server() const { return m_pServer; }
    int Brightness() const;
    int PowerOn() const;
    int RequestedVolume() const;
    int NQueuedKeys() const;
    CRGBImage DisplayImage() const;
    // The graphic display's renderings of an item, and its frame-buffer body.
    static void Render(const CDisplayItem& item, CRGBImage& image);
    static std::vector<std::uint8_t> FrameBody(const CRGBImage& image);
    // The ready animation's frames.
    static std::vector<CRGBImage> ReadyAnimation();
    // The 24-byte "strm" header for a command letter.
    std::array<std::uint8_t, 24> StreamHeader(char command) const;
    void ShowIdlePage();

    // The network music service's tracks and stations, run by the comm thread one at a time on
    // the control connection: a track by the "trackId=" (else "stationToken=") of its URL, a
    // station by its playlist index. The player's stop cancels the one running.
    int QueueTrack(CSqueezeNetwork* service, const std::string& trackId);
    int QueueStation(CSqueezeNetwork* service, int index);
    int PlayServiceURL(CSqueezeNetwork* service, const std::string& url);
    int NQueuedProcs();
    // The visualizer on and the now-playing lines, once a service's stream plays.
    void ShowServiceNowPlaying();
    // For those requests: a message to the player, and waiting for one of the opcode (others are
    // dropped): 0 with its body, 3 when the time passed, 2 on a receive error or cancelling.
    bool SendControl(const SlimProto::Message& message) { return Send(message); }
    int WaitReply(std::vector<std::uint8_t>& body, const char* opcode, std::uint32_t ms);
    std::uint8_t DeviceId() const;
    std::uint8_t Revision() const;

protected:
    int ThreadProcedure() override;

private:
    // The control connection.
    // Under the lock: whether a player without a MAC may adopt one that comes from there.
    bool MayAdoptFrom(const platform::SocketAddress& from) const;
    void TakeNewConnection();
    bool Send(const SlimProto::Message& message);
    void CloseConnections();
    void CloseStream(int status);
    void Dispatch(SlimProto::Kind kind, const std::uint8_t* body, int length);
    void TakeInfrared(const std::uint8_t* body, int length);
    void SendVolume(int level, int option);
    bool SendPreamble();
    bool SendStream(char command);
    void SendTouchStartUp();
    void PromptReconnect();
    void RunCommands();
    void RunCommand(int code);
    void RunProcs();
    void QueueProc(std::unique_ptr<CSlimProc> proc);

    // The states.
    void SetState(int state);
    // A stream starts, resumes or restarts: its start is pending and its byte count begins again.
    void RestartCount();
    void ReadyState();
    void PauseState();
    void PlayState();

    // The audio stream.
    void StartStream();
    bool ReadRequest();
    bool SendResponse();
    bool SendStreamLine(const std::string& line);
    int PumpStream();
    void PumpAudio();
    int StreamPortBase() const;

    // The display.
    void QueueItem(std::unique_ptr<CDisplayItem> item);
    void QueueLines(const CQMString& line1, const CQMString& line2);
    void ClearDisplayQueue();
    void SendNextDisplayItem();
    void SendFrame(const CRGBImage& image);
    void SendCurrentImage();
    void SetBrightness(int level);
    void SetVisualizer(bool on);
    void ShowReadyAnimation();
    void ShowNowPlaying();
    void IdleDisplay();

    // The remote.
    void HandleIRKey(std::uint16_t code);
    bool KeyRepeatFilter(std::uint16_t code);
    void ZoneKey(CAudioZone* zone, std::uint16_t code);
    void VolumeKey(int step);
    void QueueCommand(int code);

    CSqueezeBoxServer* m_pServer = nullptr;
    int m_nStreamPortIndex = 0;
    int m_nType;

    std::array<std::uint8_t, 6> m_mac{};
    std::uint8_t m_nDeviceId = 0;
    std::uint8_t m_nRevision = 0;
    std::array<std::uint8_t, 16> m_uuid{};
    int m_nJSONSequence = 0;
    platform::SocketAddress m_peer;
    std::atomic<platform::SocketHandle> m_control{platform::kNoSocket};
    // Handed over by the server, taken by the comm thread.
    platform::SocketHandle m_pendingControl = platform::kNoSocket;
    std::atomic<platform::SocketHandle> m_stream{platform::kNoSocket};
    int m_nState = 0;
    int m_nRequestedVolume = 0;
    int m_nAppliedVolume = 0;
    int m_nVolumeOption = 0;
    std::deque<int> m_commands;
    std::deque<std::unique_ptr<CSlimProc>> m_procs;
    CSlimProc* m_pCurrentProc = nullptr;
    std::deque<std::uint16_t> m_keys;
    std::uint16_t m_nLastKey = 0;
    CQMTimer m_lastKey, m_keyStart;
    bool m_bPower = true;
    int m_nBrightness = 18;
    bool m_bQuickRestart = false;
    bool m_bStreamStartPending = true;
    int m_nSentBytes = 0;
    // What the non-blocking stream socket did not take of the last packet: sent first.
    std::vector<std::uint8_t> m_unsent;

    std::deque<std::unique_ptr<CDisplayItem>> m_display;
    CRGBImage m_image{kWidth, kHeight};
    CQMTimer m_lastDisplay, m_lastItem, m_lastPacket, m_volumeRefresh, m_controlClosed, m_reconnect, m_idlePage,
        m_quickRestart, m_nowPlaying;
    std::uint32_t m_nIdleInterval = 1000;
    int m_nIdlePages = 0;
};

// The touch model: a type of its own at run time, served as a CSqueezeBox.
class CSqueezeBoxTouch : public CSqueezeBox {
public:
    explicit CSqueezeBoxTouch(CSystemComponentDef* def) : CSqueezeBox(def) {}
    ~CSqueezeBoxTouch() override = default;
};
