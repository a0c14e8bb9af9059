#pragma once
#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "common/qmrect.h"
#include "drivers/korbixdrv/korbixclient.h"
#include "drivers/korbixdrv/rv5resourcefile.h"
#include "drivers/korbixdrv/ukoqmpage.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/house/uicomponent.h"
#include "varkel/runtime/objectsink.h"
#include "varkel/runtime/traceproducer.h"

class CAudioZone;
class CBroadcastMessageSet;
class CHVACSystem;
class CKorbixI;
class CLightingKeypad;
class CQMMSG;
class CSecPartition;

// One touch keypad on the bus (type 22000): a client of the bus interface at its bus address,
// known by the 16 identity bytes it announced itself with. The bus layer creates it when the
// keypad asks for an address, configures it when the keypad reports its screen, and hands it the
// keypad's messages. Fourteen touch zones around the screen are its keys; it owns the page on the
// screen, turns the screen off after a time without touch, and has its flash checked (the check
// procedure) before it draws. It follows its zone's volume and source as one of the zone's sinks.

class CUKOQM : public CUIComponent, public CKorbixClient, public CTraceProducer, public CObjectSink {
public:
    static constexpr int kNone = 0x7fff;
    static constexpr int kIdentityBytes = 16;
    static constexpr int kDefaultHomeOptions = 7;
    static constexpr int kDefaultScreenTimeoutMs = 10000;
    static constexpr int kDefaultWidth = 220;
    static constexpr int kDefaultHeight = 176;
    static constexpr int kTouchZones = 14;
    // Keypad message codes.
    static constexpr std::uint8_t kMouseDown = 3;
    static constexpr std::uint8_t kMouseUp = 5;
    // The zone's IR codes the keys send, pressed and released.
    static constexpr int kIRVolumeDown = 1400;
    static constexpr int kIRVolumeUp = 1401;
    static constexpr int kIRMute = 1402;
    static constexpr int kIRPowerOff = 1002;
    static constexpr int kIRPressed = 0x4000;
    static constexpr int kIRReleased = 0x8000;
    static constexpr std::uint32_t kKeepAliveMs = 60000;
    static constexpr std::uint32_t kZoneOffHoldMs = 500;
    static constexpr std::uint32_t kZonePageHoldMs = 1000;
    static constexpr std::uint32_t kRedrawGuardMs = 1000;
    static constexpr std::uint32_t kVolumeBarMs = 1000;

    explicit CUKOQM(CSystemComponentDef* def);
    ~CUKOQM() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnPostSystemInit() override;
    void OnComponentIdle() override;
    // Every block of the keypad's flash written again.
    void Reset() override;
    // The keypad's message: byte 0, the code in byte 1, then its payload.
    virtual int ProcessMessage(const std::uint8_t* bytes, int length);
    void Configure(int width, int height, int configuration);
    void UpdateTraceName() override;
    // The configuration client's eight ints: partition, zone, the three lighting keypads, HVAC,
    // screen timeout, home options. A record cut short changes nothing.
    void GetUIConfig(CQMMSG* record) override;
    void SetUIConfig(CQMMSG* record) override;
    // The source icons are out of date: sets 7 and 8 are built and checked again.
    void InvalidateResources() override;
    void SourceListChanged(int interfaceId) override;
    virtual void SourceChanged(int sourceId);
    void OnLanguageChanged() override;
    // The zone's notices: its volume (bit 0) and its source (bit 1).
    using CObjectSink::NotifyState;
    int NotifyState(int sender, int flags) override;
    void OnSystemStop() override { OnComponentExit(); }
    // The page goes, and the keypad lets go of its zone and what it looked up.
    void OnComponentExit();

    // The keys of the touch zones; for the pages too.
    void HandleKey(int key);
    // Handled on the next idle pass; a negative key is home.
    void PostKey(int key);
    void DeletePage();
    CUKOQMPage* Page() const { return m_page.get(); }
    // What makes the keypad's pages in place of the keypad's own (ukopagefactory.cpp).
    void SetPageMaker(CUKOQMPage::Maker maker);
    // The drawing and the bus: a set for this keypad, queued; packets of a tag dropped; whether
    // the bus still holds anything for the keypad.
    std::unique_ptr<CBroadcastMessageSet> NewMessageSet() const;
    void Send(CBroadcastMessageSet& set);
    void DropQueued(int tag);
    bool IsBusy();
    int TextSize() const { return m_nHeight <= 128 ? 14 : 20; }
    int RowHeight() const { return m_nHeight <= 128 ? 32 : 40; }
    // Cleared when the keypad goes: a procedure still queued for it then leaves it alone.
    std::shared_ptr<const std::atomic<bool>> Alive() const { return m_alive; }
    // The check procedure's hold on the keypad.
    void SetProcedurePending(bool on) { m_bProcedurePending = on; }
    bool ProcedurePending() const { return m_bProcedurePending; }
    void SetRedraw() { m_bRedraw = true; }
    bool RedrawDue() const { return m_bRedraw; }
    bool ScreenOn() const { return m_bScreenOn; }
    bool VolumeBarShown() const { return m_bVolumeBarShown; }
    // A list paging while its key is held keeps the screen on as a touch does.
    void KeepScreenOn() { m_lastTouchTimer.Restart(); }
    const CQMRect& TouchZone(int key) const { return m_zones[key]; }
    CSecPartition* Partition() const { return m_pPartition; }
    CHVACSystem* HVACSystem() const { return m_pHVAC; }
    const std::vector<CLightingKeypad*>& LightingKeypads() const { return m_lightingKeypads; }
    int DisplayVolume() const { return m_nDisplayVolume; }
    int m_nListPosition[2] = {0, 0};

    void SetIdentity(const std::uint8_t* identity);
    const std::uint8_t* Identity() const { return m_identity; }
    bool IsConfigured() const { return m_bConfigured; }
    int ScreenWidth() const { return m_nWidth; }
    int ScreenHeight() const { return m_nHeight; }
    int ConfigurationByte() const { return m_nConfiguration; }
    int HomeOptions() const { return m_nHomeOptions; }
    int ScreenTimeoutMs() const { return m_nScreenTimeoutMs; }
    // The keypad's audio zone, or null.
    CAudioZone* Zone() const;
    void SetZoneID(int id) { m_nZoneID = id; }
    int ZoneID() const { return m_nZoneID; }

    // The bus layer of the keypad's bridge, or null.
    CKorbixI* BusLayer() const;
    // 1 for a screen taller than 128 pixels, else 0.
    int ScreenClass() const { return m_nHeight > 128 ? 1 : 0; }
    // Resource set 0, 1 or 3 to 6 of the bus layer for this keypad's screen class, or the
    // keypad's own 7 (its zone's source icons) or 8 (the icons its sources' layouts name)
    // (ukoqmresources.cpp); null for another number or without a bus layer.
    CRV5ResourceFile* ResourceFile(int set, bool rebuild);
    CRV5ResourceFile* BuildSourceIcons(bool rebuild);
    CRV5ResourceFile* BuildLayoutIcons(bool rebuild);
    // The picture path + ".PNG", else path + ".JPG", into the set, in the box with each side
    // rounded up to 4 and then 4 smaller (36 and more) or at most 32 (below 36).
    bool AddIconImage(CRV5ResourceFile& set, const CQMString& chunk, const CQMString& path, int maxWidth, int maxHeight);
    // The width of the text in the font set's chunk named by the size, and that size; (0, 0)
    // without the set or the chunk.
    std::pair<int, int> TextWidth(int size, const CQMString& text);
    // The sets before them were laid out again: sets 7 and 8 are built again when next asked.
    void InvalidateOwnSets();

private:
    void ScreenCommand(bool on, bool last);
    void ShowCheckingFlash();
    // Queues a check of the keypad's flash with those sets, unless one is queued for it.
    bool QueueCheck(bool writeAll, std::initializer_list<int> sets);
    void BuildTouchZones();
    void TouchDown(const std::uint8_t* bytes, int length);
    void TouchUp();
    void HoldVolumeKey(int state);
    void UpdateVolume();
    // The page replaced by a new one of that kind (none when no maker makes one).
    void ReplacePage(CUKOQMPage::Kind kind, int argument);
    void ProcessIRCode(int code, int flags);
    void IdleVolumeBar();
    // The zone's notices since the last idle pass, acted on.
    void FollowZoneNotices();
    // Sets 7 and 8 without users go.
    void DropUnusedOwnSets();

    // The keypad's own sets: taken with a retry every 50 ms.
    void LockOwnSets(int line);
    // Set 7 or 8 reused, or started again after base, with users raised while it is filled.
    using Filler = void (CUKOQM::*)(CRV5ResourceFile&);
    CRV5ResourceFile* BuildOwnSet(std::unique_ptr<CRV5ResourceFile>& set, const CFlashBlock* base, bool rebuild, int line, Filler fill);
    // Without a zone set 7 or 8 goes (unless in use); null.
    CRV5ResourceFile* DropOwnSet(std::unique_ptr<CRV5ResourceFile>& set);
    void AddSourceIcons(CRV5ResourceFile& set);
    void AddLayoutIcons(CRV5ResourceFile& set);

    int m_nPartitionID = kNone;
    int m_nZoneID = kNone;
    int m_nLightingKeypads[3] = {kNone, kNone, kNone};
    int m_nHVACID = kNone;
    int m_nHomeOptions = kDefaultHomeOptions;
    int m_nScreenTimeoutMs = kDefaultScreenTimeoutMs;
    std::uint8_t m_identity[kIdentityBytes] = {};
    int m_nWidth = kDefaultWidth;
    int m_nHeight = kDefaultHeight;
    int m_nConfiguration = 0;
    std::shared_ptr<std::atomic<bool>> m_alive = std::make_shared<std::atomic<bool>>(true);
    std::atomic<bool> m_bConfigured{false};
    std::atomic<bool> m_bScreenOn{false};
    std::atomic<bool> m_bProcedurePending{false};
    std::atomic<bool> m_bRedraw{false};
    std::atomic<int> m_nZoneNotices{0};
    bool m_bVolumeBarShown = false;
    bool m_bTitleHidden = false;
    CQMRect m_zones[kTouchZones];
    // Guards the page, the held keys and the timers: the comm thread's touches meet the core's
    // idle pass and configuration calls.
    CQMCritical m_pageLock;
    std::unique_ptr<CUKOQMPage> m_page;
    CUKOQMPage::Maker m_pageMaker;
    CHVACSystem* m_pHVAC = nullptr;
    CSecPartition* m_pPartition = nullptr;
    std::vector<CLightingKeypad*> m_lightingKeypads;
    int m_nHeldZone = -1;
    int m_nHeldVolumeKey = -1;
    std::atomic<int> m_nPostedKey{-1};
    int m_nDisplayVolume = 0;
    int m_nShownVolume = -1;
    CQMTimer m_volumeBarTimer;
    CQMTimer m_lastTouchTimer;
    CQMTimer m_keepAliveTimer;
    CQMTimer m_redrawGuard;
    CQMTimer m_holdTimer;
    CQMCritical m_ownSetsLock;
    std::unique_ptr<CRV5ResourceFile> m_sourceIcons;
    std::unique_ptr<CRV5ResourceFile> m_layoutIcons;
};
