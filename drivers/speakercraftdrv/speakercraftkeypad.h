#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <initializer_list>

#include "common/qmrect.h"
#include "common/qmstring.h"
#include "varkel/audio/audiokeypad.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"
#include "varkel/house/wndlayout.h"

class CSpeakerCraftMZC;

// A peripheral device on an MZC controller's bus (its "Address" 0 to 15): the menu or now-playing
// screen it reports becomes a panel page, sent to the keypad's clients as 4725 and its list as
// 4635; panel list moves and keys become peripheral command frames on the controller's queue.
class CSpeakerCraftKeypad : public CAudioKeypad, public CBridgeClient, public CTraceProducer {
public:
    static constexpr int kType = 13003;
    static constexpr int kPageMessage = 4725;
    static constexpr int kListMessage = 4635;
    static constexpr int kLines = 6;
    static constexpr int kMaxScroll = 250;
    static constexpr int kMaxMoveLines = 100000;
    static constexpr std::uint32_t kSelectMs = 2000;
    static constexpr std::uint32_t kIdleMs = 50;
    static constexpr int kMenuFrameMin = 45;

    explicit CSpeakerCraftKeypad(CSystemComponentDef* def);
    ~CSpeakerCraftKeypad() override;

    int ConnectionType() override { return 0; }
    void SinkAdded() override {}
    int LoadConfigDropList(CQMMSG* msg) override;
    void SetConfigDropList(int value) override;
    // "Controller": the name of the MZC controller it belongs to.
    int SetSetting(const std::string& name, const std::string& value) override;
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void Install() override;
    void UnInstall() override;
    void OnComponentIdle() override;
    int GetStatus(CServerClient* client, CQMMSG* msg) override;
    int GetListInfo(CQMMSG* msg) override;
    int ScrollListTo(int index) override;
    int GotoListItem(int index, int select) override;
    int ExecuteCommand(int command) override;
    int DoCustomCommand(int) override { return 0; }
    void RegisterKeypadCommands() override;

    // A 0x93 or 0x94 frame of this peripheral, on the controller's comm thread.
    int ProcessMessage(const std::uint8_t* frame, int length);
    int ControllerID() const { return m_nControllerID; }
    // What the panels are shown (tests read it).
    int NControls();
    CQMString Caption(int i);
    int Cursor() const { return m_nCursor; }

private:
    enum PageFlags { kNowPlaying = 1, kPageChanged = 2, kListChanged = 4 };
    CSpeakerCraftMZC* Controller() const;
    int SendCode(int code, int value);
    int Scroll(int lines);
    void NowPlayingFrame(const std::uint8_t* frame, int length);
    void MenuFrame(const std::uint8_t* frame, int length);
    void BuildNowPlaying();
    void AddText(const CQMRect& rect, const CQMString& text, bool bold);
    void SendToSinks(int message);

    int m_nControllerID;
    int m_nSetting = 0;
    CWndLayout m_page;
    std::uint32_t m_nListID = 0;
    int m_nListTag = 255;
    int m_nCursor = 0;
    std::array<std::uint32_t, kLines> m_window{};
    std::array<CQMString, kLines> m_lines;
    std::uint8_t m_nEcho = 0;
    int m_nPlayState = 0, m_nRepeat = 0, m_nShuffle = 0;
    std::uint32_t m_nTrackCount = 0, m_nTrack = 0, m_nTotalMs = 0, m_nElapsedMs = 0;
    std::array<CQMString, 3> m_nowPlaying;
    int m_nPendingSelection = -1;
    CQMTimer m_selectionTimer;
    CQMTimer m_refreshTimer;
    int m_nFlags = 0;
    CQMCritical m_lock;
};
