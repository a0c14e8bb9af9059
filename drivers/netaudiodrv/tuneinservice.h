#pragma once
#include <cstdint>
#include <deque>
#include <memory>

#include "drivers/netaudiodrv/internetaudioservicedirect.h"
#include "drivers/netaudiodrv/tuneincommunicator.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"

// What a playlist item of a station keeps: its guide id (a live station, not paused) and
// now-playing id as the record's first two texts, its bitrate, its logo and its directory link.
struct CStationItemTuneIn : CTrackRecord {
    int bitrate = 0;
    CQMString image;
    CQMString directoryUrl;
};

// The TuneIn radio directory browsed page by page. The directory's host (with an optional
// ":port"), the partner id and the serial the requests name are the service's settings
// "TuneInHost", "PartnerId" and "Serial".
class CInternetAudioServiceTuneIn : public CInternetAudioServiceDirect {
public:
    static constexpr int kReportPage = 60;
    static constexpr std::uint32_t kItemImageWaitMs = 5000;
    static constexpr const char* kHostSetting = "TuneInHost";
    static constexpr const char* kPartnerIdSetting = "PartnerId";
    static constexpr const char* kSerialSetting = "Serial";

    explicit CInternetAudioServiceTuneIn(CAudioSystem* system);
    ~CInternetAudioServiceTuneIn() override;

    void OnIdle() override;
    void ReleaseItem(int) override {}
    int BrowseList(int listId, int itemId, CServerClient* client, std::int16_t sinkId, int zero, const CQMString& text,
                   int extra) override;
    int PlayListItem(int listId, int itemId, CServerClient* client, std::int16_t sinkId) override;
    int HandleAction2(int, int, CServerClient*, std::int16_t) override { return 1; }
    // Queues the panel's request for an item's picture.
    int HandleAction3(int listId, int itemId, CServerClient* client, std::int16_t sinkId) override;
    CPageInternetAudio* CreateHomePage(int listId) override;
    CPageInternetAudio* CreateErrorPage(const CQMString& text) override;

    TuneInDirectory Directory() const;
    // The picture requests waiting, and whether one is being served.
    int NQueuedImageRequests();
    bool ServingImageRequest();

private:
    void ClearImageRequests();
    void ServeImageRequests();

    CQMCritical m_queueLock;
    std::deque<std::unique_ptr<CBrowseRequest>> m_imageRequests;  // guarded by m_queueLock
    CQMCritical m_servedLock;
    std::unique_ptr<CBrowseRequest> m_pServed;  // guarded by m_servedLock
    CQMTimer m_servedTimer;
};
