#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "drivers/kevadrv/kevamessage.h"
#include "varkel/audio/audiokeypad.h"
#include "varkel/links/bytebuffer.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/house/wndlayout.h"

// The Brindle media dock (type 13002) on its own RS-232 line: keypad commands become the dock's
// infrared key codes, and the dock's menu and now-playing reports become a page layout and a
// now-playing message for every panel that watches the keypad. A key code holds back the next
// message until the dock has sent its new menu whole (or 600 ms pass).
class CBrindle : public CAudioKeypad, public CDeviceInterface {
public:
    static constexpr int kType = 13002;
    static constexpr int kBufferSize = 1024;
    static constexpr std::uint32_t kWaitMs = 600;
    static constexpr std::int16_t kStatusMessage = 4725;
    // Play states.
    static constexpr int kNoIPod = 0;
    static constexpr int kStopped = 1;
    static constexpr int kPaused = 2;
    static constexpr int kPlaying = 3;

    explicit CBrindle(CSystemComponentDef* def);
    ~CBrindle() override = default;

    // The component's side.
    void SinkAdded() override;
    int ConnectionType() override { return 1; }
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void Install() override;
    void UnInstall() override;
    void OnComponentIdle() override;
    int GetStatus(CServerClient* client, CQMMSG* msg) override;
    int ExecuteCommand(int command) override;
    int SelectMenuLine(int line) override;
    void RegisterKeypadCommands() override;

    // The port's side, on the comm thread.
    void Connected(int connected) override;
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;

    // State, for the core's threads and tests.
    int PlayState() { return Locked(m_nPlayState); }
    int PlayMode() { return Locked(m_nPlayMode); }
    int Power() { return Locked(m_nPower); }
    int SelectedLine() { return Locked(m_nSelectedLine); }
    int NMenuLines() { return Locked(m_nMenuLines); }
    int LayoutChanged() { return Locked(m_bLayoutChanged); }
    int StateChanged() { return Locked(m_bStateChanged); }
    int AwaitingMenu() { return Locked(m_bUpdateWait); }
    int AwaitingReply() { return Locked(m_bReplyWait); }
    int NQueued() { return m_queue.Count(); }
    std::vector<CControlDef> Controls();
    // Puts the page into msg: int 1, then the controls for the layout parameter.
    void LoadLayout(CQMMSG* msg, int layoutParam);
    // Puts the now-playing message's data into msg.
    void LoadNowPlaying(CQMMSG* msg);

private:
    int Locked(const int& member);
    void Queue(const std::string& text, int waitForMenu = 0);
    void SendIRCode(int code, int times = 1);
    void ProcessDockLine(const std::string& line);
    void ProcessMenuHeader(const std::string& line);
    void ProcessMenuLine(const std::string& line);
    void ProcessPlayingText(const std::string& line);
    void ProcessStatusReport(const std::string& line);
    void ProcessPlayReport(char value);
    void SetPlayState(int state);
    // The grid rectangle of section i of the menu's rows.
    CQ8WRect Section(int i) const;
    CQMString StatusText() const;

    CKevaMessageQueue m_queue;
    CByteBuffer<kBufferSize> m_buffer;
    // Everything below is shared by the comm thread, the idle loop and the core's threads.
    CQMCritical m_lock;
    int m_bReplyWait = 0;
    int m_bUpdateWait = 0;
    std::uint32_t m_nWaitMs = kWaitMs;
    CQMTimer m_waitTimer;
    int m_nPower = 0;
    int m_nPlayState = kNoIPod;
    int m_nPlayMode = 0;
    CQMString m_artist, m_album, m_track;
    CWndLayout m_layout;
    int m_nMenuLines = 0;
    int m_nLinesReceived = 0;
    int m_nSelectedLine = 0;
    int m_bLayoutChanged = 0;
    int m_bStateChanged = 0;
};
