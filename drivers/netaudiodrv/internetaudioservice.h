#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "drivers/netaudiodrv/stream/httpdownloadfile.h"
#include "drivers/netaudiodrv/stream/istreamprocessor.h"
#include "drivers/netaudiodrv/trackrecord.h"
#include "varkel/audio/audioservice.h"
#include "varkel/runtime/traceproducer.h"

class CQMFile;
class CQMMSG;

// What the plug-in's internet audio services share: the playlist with its play order and the
// services' records of its items, the transport and playlist requests of the zone, the browse
// dispatch, the account data the content gateway hands over (message 18112, kept in the core's
// data file and never traced), and the error report to a panel waiting for an answer.
//
// The browse reply (4053) of every service: int 0; the path from the service's root to the list
// shown (count, then id and title each, root first); the list's entries (count, then id, kind
// and title each).
class CInternetAudioService : public CAudioService, public CTraceProducer {
public:
    static constexpr std::int16_t kBrowseReply = 4053;
    static constexpr std::int16_t kErrorNotice = 5491;
    static constexpr std::int16_t kErrorSender = 0x7fff;
    static constexpr std::int16_t kAccountMessage = 18112;
    // The data file's first version that holds the account blocks, and a block's most bytes.
    static constexpr int kAccountVersion = 337;
    static constexpr int kMaxAccountBytes = 1023;
    // The state word of a fixed item.
    static constexpr int kFixedItemState = 114;
    // Browse actions.
    static constexpr int kActionBrowse = 0;
    static constexpr int kActionPlay = 1;
    // The playlist commands and the player commands they become.
    static constexpr int kShuffleCommand = 5002;
    static constexpr int kRepeatCommand = 5003;
    static constexpr int kStopCommand = 5006;
    static constexpr int kPauseCommand = 5007;
    static constexpr int kPlayCommand = 5008;
    // The stream processor's mode for a playlist item.
    static constexpr int kPlaylistMode = 3000;

    CInternetAudioService(const CQMString& traceName, int typeId, CAudioSystem* system);
    ~CInternetAudioService() override;

    // The account blocks in the data file, from version 337 on; 0 when they cannot be read (both
    // are then empty).
    int Read(CQMFile* file, int version) override;
    int Write(CQMFile* file, int version) override;

    void StopService() override;
    int HandleBrowse(int listId, int itemId, CServerClient* client, std::int16_t sinkId, int action,
                     const CQMString& text, int extra) override;
    // Message 18112 (the account data); any other is refused with the error text.
    virtual int ProcessQMMessage(CQMMSG* in, CQMMSG* reply, CQMString* errorText);
    void ConnectPlayer() override;
    void ReleasePlayer() override;
    int HandleNext(CQMMSG** reply) override;
    int HandlePrev() override;
    int HandleRemoveItem(int index) override;
    int HandleRemoveAll() override;
    // The playlist's state, then 114 for a fixed item playing, else 0.
    virtual int HandleGetState(CQMMSG* reply);
    int HandlePlaylistCommand(int command, int value) override;
    int HandlePlayTrack(int index) override;
    int HandleGetAlbumArt(const CQMString&, const CQMString&, const CQMString&, int, int) override { return 0; }
    // Marks the first item whose identifier differs from the record's.
    virtual void MarkPlaylistTrack(const CTrackRecord& record);
    // The service frees its own data of the item.
    virtual void ReleaseItem(int index) = 0;
    // The browse actions: a list to answer with 4053, an item to play, and the panel's two others.
    virtual int BrowseList(int listId, int itemId, CServerClient* client, std::int16_t sinkId, int zero,
                           const CQMString& text, int extra) = 0;
    virtual int PlayListItem(int listId, int itemId, CServerClient* client, std::int16_t sinkId) = 0;
    virtual int HandleAction2(int listId, int itemId, CServerClient* client, std::int16_t sinkId) = 0;
    virtual int HandleAction3(int listId, int itemId, CServerClient* client, std::int16_t sinkId) = 0;
    // Traces the error; a panel waiting for an answer gets an empty list (4053) when it waits for
    // one, else the text (5491).
    virtual void ReportError(std::int16_t sinkId, const CQMString& text);

    // Appends an item with the service's record of it (none: null); its index.
    int AddPlaylistItem(const CQMString& artist, const CQMString& album, const CQMString& title, int seconds,
                        std::unique_ptr<CTrackRecord> record = nullptr);
    // The service's record of the item, or null.
    const CTrackRecord* TrackRecord(int index) const;
    // A copy of the item's record when it is a T, taken under the lock the playlist's changes
    // take: a stream thread keeps no pointer into a record that another thread may free.
    template <typename T>
    std::optional<T> RecordCopy(int index) const {
        std::lock_guard lock(m_orderLock);
        const auto* record = dynamic_cast<const T*>(TrackRecord(index));
        return record ? std::optional<T>(*record) : std::nullopt;
    }
    // Changes every record there is, under the lock the stream threads read them with.
    void UpdateRecords(const std::function<void(CTrackRecord&)>& update);
    // Reads or changes the record of one item under that lock; false when the item has none.
    bool WithRecord(int index, const std::function<void(CTrackRecord&)>& use);
    void ReleaseAllItems();
    void ClearPlaylist();
    void StartTrack(int index);
    void ResetPlayOrder();
    // A new play order that visits every item once, each order as likely.
    void ShufflePlayOrder();
    std::vector<int> PlayOrder() const;
    // The order's element after (before) the active index; past the end (start) the first (last)
    // with repeat on, else -1; -1 too when the active index is not in the order.
    int NextPlayIndex();
    int PrevPlayIndex();

    // A web answer's header: 0 while its blank line has not come, else 1 with the header's length
    // and the body's. Throws a CQMString: the first line of an answer without "200 OK" ("Bad
    // response received." when it has none), "Content-Length tag not found." or "Bad
    // Content-Length value.".
    static int ParseHTTPResponseHeader(const char* response, int* headerLength, int* contentLength);

    void SetStreamProcessor(std::unique_ptr<IStreamProcessor> processor);
    IStreamProcessor* StreamProcessor() const { return m_pStream.get(); }
    // The service's pictures (album art, a station's logo) come one after another on its own
    // download worker.
    CHTTPDownloadFile& DownloadQueue() { return m_downloads; }
    // The panel whose browse request the service answers later, and whether it waits for a list.
    void SetPendingReply(CServerClient* client, int waitsForList);
    CServerClient* PendingClient() const { return m_pPendingClient; }
    // The account blocks as the content gateway sent them.
    std::vector<std::uint8_t> AccountBlock(int i) const;

private:
    void FreeAccount();
    bool TakeAccount(CQMMSG& in);
    int MoveTo(int index);
    bool IsActiveFixed();

    std::unique_ptr<IStreamProcessor> m_pStream;
    CHTTPDownloadFile m_downloads;
    // Guards the play order and the records, which the stream threads read too.
    mutable std::recursive_mutex m_orderLock;
    std::vector<int> m_playOrder;
    std::vector<std::unique_ptr<CTrackRecord>> m_records;
    // The gateway's message and the core's save come on different threads.
    mutable std::mutex m_accountLock;
    std::vector<std::uint8_t> m_account[2];
    CServerClient* m_pPendingClient = nullptr;
    int m_bPendingList = 0;
};
