#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "drivers/netaudiodrv/internetaudioserviceproxyclient.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"

// What a playlist item of the streaming music service keeps besides the base's record: the station
// text (the record's first text: an item of a radio channel is fixed), the track id (its second),
// the three texts shown, the duration in seconds (its first value) and the seconds played (its real).
struct CRhapsodyItem : CTrackRecord {
    int login = -1;
    int reportNumber = 0;
    CQMString imageUrl;
    CQMString mediaUrl;
    int detailNumber = 0;
    CQMString reportText;
    int flag = 0;
};

// The streaming music service: it never talks to the provider itself. Every login and catalogue
// request goes as a record to the core's content gateway, whose answers carry ready-made browse
// lists (sent on to the panel as 4053) and playlist items.
class CInternetAudioServiceRhapsody : public CInternetAudioServiceProxyClient {
public:
    // The gateway's records: requests, and the replies they are answered with.
    static constexpr std::int16_t kErrorReply = 18000;
    static constexpr std::int16_t kLoginRequest = 18101;
    static constexpr std::int16_t kLoginReply = 18102;
    static constexpr std::int16_t kAccountRequest = 18103;
    static constexpr std::int16_t kAccountReply = 18104;
    static constexpr std::int16_t kBrowseRequest = 18105;
    static constexpr std::int16_t kBrowseAnswer = 18106;
    static constexpr std::int16_t kItemsRequest = 18107;
    static constexpr std::int16_t kItemsReply = 18108;
    static constexpr std::int16_t kStationItemReply = 18109;
    static constexpr std::int16_t kImageRequest = 18110;
    static constexpr std::int16_t kImageReply = 18111;
    static constexpr std::int16_t kDetailsRequest = 18251;
    static constexpr std::int16_t kDetailsReply = 18252;
    static constexpr std::int16_t kStationTrackRequest = 18253;
    static constexpr std::int16_t kPlayReport = 18257;
    static constexpr std::int16_t kPlayReportReply = 18258;
    static constexpr std::int16_t kSkipRequest = 18259;
    static constexpr std::int16_t kSkipReply = 18260;
    static constexpr int kGatewaySeconds = 60;
    // The sender id that marks the gateway's records of a picture.
    static constexpr std::int16_t kImageSender = 7779;
    static constexpr std::int16_t kDetailsSender = 7778;
    static constexpr std::uint32_t kImageWaitMs = 5000;
    // The account the house may give: sent as the account blocks in their place.
    static constexpr const char* kLoginSetting = "Rhapsody Login";
    static constexpr const char* kPasswordSetting = "Rhapsody Password";

    explicit CInternetAudioServiceRhapsody(CAudioSystem* system);
    ~CInternetAudioServiceRhapsody() override;

    void ReleaseItem(int) override {}
    // Answered later with the gateway's list (18106).
    int BrowseList(int listId, int itemId, CServerClient* client, std::int16_t sinkId, int zero, const CQMString& text,
                   int extra) override;
    // Replaces the playlist with the gateway's items and plays the first.
    int PlayListItem(int listId, int itemId, CServerClient* client, std::int16_t sinkId) override;
    // Appends the gateway's items without waiting for them.
    int HandleAction2(int listId, int itemId, CServerClient* client, std::int16_t sinkId) override;
    // Queues the panel's request for an item's picture, asked for on an idle pass.
    int HandleAction3(int listId, int itemId, CServerClient* client, std::int16_t sinkId) override;
    // The played share of the active item, one play report, and the picture requests one at a time.
    void OnIdle() override;
    // A station item asks the gateway to skip; a track item moves in the play order.
    int HandleNext(CQMMSG** reply) override;
    int HandlePrev() override;
    // Downloads the active item's picture to the file the core names.
    int HandleGetAlbumArt(const CQMString& filePath, const CQMString& artist, const CQMString& album, int context,
                          int id) override;
    // The finished track is queued for its play report too.
    void MarkPlaylistTrack(const CTrackRecord& record) override;

    void OnDwyrnelReply(CQMMSG* reply) override;
    void OnDwyrnelTimeout(int sender) override;

    // Asks for a track's media URL and report data, which fill every record of that track; false
    // when none came.
    bool RequestTrackDetails(const CQMString& trackId);
    // Asks for a station's next track, which replaces the playlist (18109); false on failure.
    bool RequestStationTrack(const CQMString& stationText);

    // The service is going: a finished track is not reported.
    bool Closing() const { return m_bClosing; }
    // Ends the waits of the stream processor's gateway requests at once (its stop).
    void WakeStreamRequests();

    int LoginId();
    int NQueuedPlayReports();
    int NQueuedImageRequests();
    bool ServingImageRequest();

private:
    // Logs in to the gateway while the service has no login id; false when it could not.
    bool EnsureLogin(std::int16_t sinkId);
    // The account block i of the login: the house's setting when it gives one, else the one the
    // content gateway handed over.
    std::vector<std::uint8_t> LoginBlock(int i);
    // A request's record: int 1, the service type and the login id lead every body.
    CQMMSG Request(std::int16_t sender, std::int16_t messageId);
    // Keeps a copy as the request a renewed login resends, then sends it (with a wait on the flag).
    bool SendCatalogueRequest(CQMMSG& request, int* answerFlag);
    bool Send(CQMMSG& request, int* answerFlag);

    bool OnLoginReply(CQMMSG& reply);
    bool OnAccountReply(CQMMSG& reply);
    bool OnBrowseAnswer(CQMMSG& reply);
    bool OnItemsReply(CQMMSG& reply);
    bool OnStationItemReply(CQMMSG& reply);
    void SendToPending(std::int16_t sender, CQMMSG& message);
    void AppendItems(std::vector<std::unique_ptr<CRhapsodyItem>> items);
    bool OnImageReply(CQMMSG& reply);
    bool OnSkipReply(CQMMSG& reply);
    bool OnDetailsReply(CQMMSG& reply);
    // Asks to skip the active station item's track; the refusal's text goes to the reply.
    void SkipStationTrack(const CRhapsodyItem& item, CQMMSG** reply);
    void ShowPlayedShare();
    void SendPlayReport();
    void ClearImageRequests();
    void ServeImageRequests();
    static void OnPictureDownloaded(int serial, short sinkId, std::unique_ptr<std::uint8_t[]> bytes, int size);
    void SendPicture(std::int16_t sinkId, const std::uint8_t* bytes, int size);

    // Guards the login, the answer flags and the last request, which the gateway's thread writes.
    CQMCritical m_lock;
    int m_loginId = -1;
    int m_bLoginAccepted = 0;
    int m_bLoginAnswered = 0;
    int m_bPlayAnswered = 0;
    int m_bDetailsAnswered = 0;
    int m_bDetailsFilled = 0;
    int m_bSkipAnswered = 0;
    int m_bSkipAllowed = 0;
    std::unique_ptr<CQMMSG> m_pLastRequest;
    std::unique_ptr<CBrowseRequest> m_pImageServed;  // the picture asked for now
    CQMTimer m_imageTimer;
    CQMCritical m_imageLock;
    std::deque<std::unique_ptr<CBrowseRequest>> m_imageRequests;  // guarded by m_imageLock
    // The requests whose picture is downloading, guarded by m_imageLock; the download finds the
    // service by its serial, which no other service has.
    std::deque<std::unique_ptr<CBrowseRequest>> m_downloading;
    std::mutex m_reportLock;
    std::deque<CRhapsodyItem> m_playReports;  // guarded by m_reportLock
    const int m_nSerial;
    std::atomic<bool> m_bClosing{false};
};
