#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "drivers/pk7drv/pk7basewindow.h"
#include "drivers/pk7drv/pk7pagefactory.h"
#include "drivers/pk7drv/pk7ircommand.h"
#include "drivers/pk7drv/pk7receiver.h"
#include "drivers/pk7drv/pk7remote.h"
#include "drivers/pk7drv/pk7resourcehash.h"
#include "drivers/pk7drv/pk7stream.h"
#include "platform/socket.h"
#include "varkel/house/tablayout.h"
#include "varkel/house/uicomponent.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/objectsink.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

class CAudioInterface;
class CAudioZone;
class CHVACSystem;
class CIRCode;
class CPK7HighlightWindow;
class CLightingKeypad;
class CPK7Manifest;
class CPK7ResourceFile;
class CPK7Server;
class CPK7ServerClient;
class CSecPartition;

// What a configured zone of a remote links to: the keypad, climate system, security partition and
// audio interface shown with it (0x7fff: none).
struct CPK7ZoneLink {
    int zoneId = 0x7fff;
    int keypadId = 0x7fff;
    int hvacId = 0x7fff;
    int partitionId = 0x7fff;
    int audioInterfaceId = 0x7fff;
};

// One handheld remote (type 22001): a client of the remote server, known by its hardware address
// and reached at its socket address. It turns the remote's messages into page and core calls,
// answers its requests for its configuration hash, firmware and resource blocks on download
// streams, draws its one page on the command stream, hands its hard keys to the core and sends
// the IR codes queued on it. Receive and Service run on the server's comm thread, the rest on the
// core's threads; one lock keeps the two apart.
class CPK7Device : public CUIComponent,
                   public CBridgeClient,
                   public CTraceProducer,
                   public CObjectSink,
                   public CPK7Remote,
                   public CPK7HashedRemote {
public:
    static constexpr int kType = 22001;
    static constexpr int kHardwareAddressSize = 6;
    static constexpr int kNone = 0x7fff;
    using HardwareAddress = std::array<std::uint8_t, kHardwareAddressSize>;
    enum StateBit { kCheckTabs = 1, kRebuild = 2, kRedraw = 4, kEndMarker = 8, kHashDue = 16, kAwake = 32 };
    enum TabList { kOverviewTabs, kZoneTabs, kHVACTabs, kPartitionTabs, kKeypadTabs, kTabLists };
    enum Page { kHomePage = 0, kMediaPage = 1, kLightsPage = 4, kSourcePage = 5, kAllZonesOffPage = 6, kZonePage = 7, kMainMenuPage = 10 };
    enum Navigation { kLeft = 3000, kSelect = 3001, kRight = 3002, kMenuKey = 3003, kMediaKey = 3004, kHomeKey = 3005, kPowerKey = 3006 };
    enum RemoteFile { kSourceFile, kSmallSourceFile, kAudioInterfaceFile, kRemoteFiles };
    // Options: the power button always sends the power key; bits 7 to 10 pick the idle return.
    static constexpr std::uint32_t kPowerAlwaysKey = 1;
    // Saved data from before this version get option bits 25 and 27.
    static constexpr int kOptionsUpgradeVersion = 341;
    // The layout format of the remote's pages of an audio interface.
    static constexpr int kRemoteLayoutFormat = 9;
    static constexpr int kScreenWidth = 240;
    static constexpr int kScreenHeight = 320;
    // The pages: made by the page factory, unless a test gives a page maker of its own.
    using PageMaker = std::function<std::unique_ptr<CPK7BaseWindow>(CPK7Device& device, int pageId, int argument)>;

    explicit CPK7Device(CSystemComponentDef* def);
    ~CPK7Device() override;

    // Keeps the server the bridge belongs to, which the remote's streams send through.
    void SetBridge(CBridge* bridge) override;
    // A datagram from this remote.
    void Receive(const std::uint8_t* bytes, int n);
    // One service turn; true when a stream sent something.
    bool Service(CPK7Server& server);

    const HardwareAddress& MacAddress() const { return m_mac; }
    void SetMacAddress(const HardwareAddress& mac);
    const platform::SocketAddress& Peer() const { return m_peer; }
    void SetPeer(const platform::SocketAddress& peer) { m_peer = peer; }

    // CSystemComponent
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void Install() override {}
    void UnInstall() override {}
    void Reset() override {}
    void OnPostSystemInit() override;
    void OnComponentIdle() override;
    // The house is going: the page goes with it.
    void OnSystemStop() override { OnComponentExit(); }
    void OnComponentExit();
    // CUIComponent
    void GetUIConfig(CQMMSG* msg) override;
    void SetUIConfig(CQMMSG* msg) override;
    void InvalidateResources() override { SetState(kRebuild); }
    void SourceListChanged(int sourceId) override;
    void OnLanguageChanged() override;
    void NotifyClearCache() override { SetState(kCheckTabs | kRebuild); }
    void UpdateTraceName() override;
    // CObjectSink: the current zone's volume (1), active source (2) and power (4).
    using CObjectSink::NotifyState;
    int NotifyState(int sender, int flags, void* data) override;

    // For the pages.
    CPK7Stream* CommandStream(bool forced);
    void ShowPage(int pageId);
    void CreatePage(int pageId, int argument);
    void EnsurePage() override;
    CPK7BaseWindow* CurrentPage() const { return m_page.get(); }
    // A window's drawing asks for the whole page drawn again (kRedraw) or the drawing closed on
    // the next turn (kEndMarker).
    void RequestDrawing(int bits) { SetState(bits & (kRedraw | kEndMarker)); }
    // The highlight windows that show the keys under the screen pressed.
    void AddHighlight(CPK7HighlightWindow* window) { m_highlights.push_back(window); }
    void RemoveHighlight(CPK7HighlightWindow* window) { std::erase(m_highlights, window); }
    const std::vector<CPK7HighlightWindow*>& Highlights() const { return m_highlights; }
    void SetPageMaker(PageMaker maker) { m_pageMaker = std::move(maker); }
    CAudioZone* CurrentZone();
    CHVACSystem* CurrentHVACSystem();
    CSecPartition* CurrentPartition();
    CLightingKeypad* CurrentKeypad();
    CAudioInterface* CurrentAudioInterface();
    // The interface whose remote pages show the current zone's active source: the source's own,
    // else the zone's; null when neither has such pages.
    CAudioInterface* MediaInterface();
    int TabCount(int list) const;
    bool HasTabs(int list) const { return TabCount(list) > 0; }
    int CurrentIndex(int list) const;
    void SetCurrentIndex(int list, int index);
    // The HVAC, partition or keypad list's index moves to the entry the current zone links to.
    void SelectTabFromZone(int list);
    // 0-5 and 9: the server's shared files; 6-8 this remote's own; null for others or no server.
    CPK7ResourceFile* ResourceFile(int index, bool rebuild);
    // The text's width in the font nearest the size, and the size; (0, 0) without fonts.
    std::pair<int, int> TextExtent(const CQMString& text, int fontSize);
    int DrawLag() const;
    // Asked by the IR sender on the core's threads as well.
    std::uint32_t IdleTime() const {
        std::lock_guard lock(m_lock);
        return m_inputTimer.Elapsed();
    }
    // 0 without an on-screen display for the current zone, 2 while it shows, else 1.
    int OSDMode();
    int HeldKey() const { return m_nHeldKey; }
    void SetHeldKey(int code) { m_nHeldKey = code; }
    // The IR sender's: queued on the awake remote, sent one by one in the service turns.
    void SendIRCode(CIRCode* code, int repeat);
    void QueueIRDelay(int ms);
    int QueuedIRCommands();
    // A server client of a page with records waiting for the core's idle pass.
    void AddPendingClient(CPK7ServerClient* client);
    void RemovePendingClient(CPK7ServerClient* client);

    // State, for the IR sender and the tests.
    bool IsAwake() const { return (m_nState.load() & kAwake) != 0; }
    int StateFlags() const { return m_nState.load(); }
    std::uint32_t FirmwareVersion() const { return m_nFirmware; }
    int PowerState() const { return m_nPowerState; }
    int Level() const { return m_nLevel; }
    std::uint32_t Options() override { return m_nOptions; }
    void SetOptions(std::uint32_t options) { m_nOptions = options; }
    int DefaultZone() const { return m_nDefaultZone; }
    const CTabLayout& Tabs(int list) const { return m_tabs[static_cast<std::size_t>(list)]; }
    const std::vector<CPK7ZoneLink>& ZoneLinks() const { return m_zoneLinks; }
    std::uint32_t IdleReturnMs() const { return m_nIdleReturnMs; }
    int StreamCount() const { return static_cast<int>(m_streams.size()); }
    // The configuration hash as the remote must hold it.
    std::array<std::uint8_t, CMD5::kDigestSize> ConfigHash();

    // CPK7Remote
    CTraceProducer& LinkTrace() override { return *this; }
    CPK7Stream* FindStream(std::uint8_t streamId) override;
    void AppendStream(std::unique_ptr<CPK7Stream> stream) override { m_streams.push_back(std::move(stream)); }
    void SendAck(std::uint8_t streamId, std::uint8_t sequence) override;
    void OnInboundStream() override;
    void OnMessage(const std::uint8_t* payload, int n) override;
    const CPK7ResourceFile* FontFile() override;
    std::uint16_t NextDrawingNumber() override;
    // CPK7HashedRemote
    int ResourceDataSize(int index) override;
    void ResourceDigest(int index, std::uint8_t* digest) override;

private:
    void SetState(int bits) { m_nState.fetch_or(bits); }
    void ClearState(int bits) { m_nState.fetch_and(~bits); }
    bool HasState(int bits) const { return (m_nState.load() & bits) == bits; }
    // Messages (pk7devicemessages.cpp).
    void OnWakeUp(const std::uint8_t* payload, int n, bool wasAwake);
    void OnTouch(std::uint8_t code, const std::uint8_t* payload);
    void OnRequest(const std::uint8_t* payload, int n);
    void OnStatus(const std::uint8_t* payload);
    CPK7Stream& DownloadStream(std::uint8_t streamId);
    void SendConfigHash();
    // Keys (pk7devicekeys.cpp).
    void HandleKey(int key);
    bool OnNavigationKey(int code, bool pressed);
    void FlashHighlights(int code);
    void OnPowerKeyReleased();
    void QueueKeyEvent(int code, bool pressed);
    void ShowIdentification();
    void DeliverKeyEvents();
    // The service turn's steps (pk7deviceservice.cpp).
    void RebuildResources();
    void CheckTabs();
    void SendNextIRCommand();
    bool ServiceLongPresses();
    void ServiceIdleReturn();
    void ServiceHousekeeping();
    void ServiceZoneChanges();
    void ServiceKeyRepeat();
    void ServiceLinkMeasurement();
    bool PumpStreams(CPK7Server& server);
    void ServiceDrawing(bool sent);
    void ServiceVolume();
    // Pages.
    void ReplacePage(int pageId);
    // The page of that id (pk7pagefactory.cpp), or none.
    std::unique_ptr<CPK7BaseWindow> MakePage(int pageId, int argument);
    void ArmIdleReturn(int pageId);
    bool ZoneHasMediaView(CAudioZone* zone);
    static bool InterfaceHasPages(CAudioInterface* audioInterface);
    // Tab lists and configuration (pk7deviceconfig.cpp).
    bool ValidateTabs();
    const CPK7ZoneLink* LinkOfZone(int zoneId) const;
    void FollowZone(CAudioZone* zone);
    CPK7ResourceFile* RemoteFile(int which, bool rebuild);
    void FillRemoteManifest(int which, CPK7Manifest& manifest);

    mutable std::recursive_mutex m_lock;
    CPK7Server* m_pServer = nullptr;
    PageMaker m_pageMaker;

    // Saved.
    std::uint32_t m_nOptions = 0;
    int m_nDefaultZone = kNone;
    std::array<CTabLayout, kTabLists> m_tabs;
    std::vector<CPK7ZoneLink> m_zoneLinks;
    HardwareAddress m_mac{};
    std::array<std::uint8_t, 16> m_reserved{};
    platform::SocketAddress m_peer;

    // Run time.
    std::atomic<int> m_nState{kHashDue};
    std::array<int, kTabLists> m_index{};
    // Before the page, which its highlight windows leave as they go.
    std::vector<CPK7HighlightWindow*> m_highlights;
    std::unique_ptr<CPK7BaseWindow> m_page;
    std::vector<std::unique_ptr<CPK7Stream>> m_streams;
    CPK7Receiver m_receiver{*this};
    int m_nHeldKey = -1;
    std::uint32_t m_nFirmware = 0;
    int m_nPowerState = 0;
    int m_nLevel = 255;
    std::atomic<int> m_nZoneVolume{0};
    int m_nShownVolume = 0;
    std::atomic<bool> m_bZonePowerChanged{false};
    std::atomic<bool> m_bSourceChanged{false};
    std::uint16_t m_nDrawingNumber = 0;
    std::uint32_t m_nReportedDrawing = 0;
    std::uint32_t m_nIdleReturnMs = 0;
    std::deque<std::unique_ptr<CPK7IR_Command>> m_irQueue;
    int m_nIRGap = 0;
    std::mutex m_queueLock;
    std::vector<std::pair<int, bool>> m_keyEvents;
    std::vector<CPK7ServerClient*> m_pendingClients;
    std::array<std::unique_ptr<CPK7ResourceFile>, kRemoteFiles> m_files;
    bool m_bMeasuring = false;

    CQMTimer m_inputTimer;
    CQMTimer m_keyDownTimer;
    CQMTimer m_keyRepeatTimer;
    CQMTimer m_volumeTimer;
    CQMTimer m_housekeepingTimer;
    CQMTimer m_drawingTimer;
    CQMTimer m_idleReturnTimer;
    CQMTimer m_irTimer;
    CQMTimer m_measurementTimer;
};
