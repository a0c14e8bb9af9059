#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "drivers/imergedrv/imergemsdataset.h"

class CDBQuery;
class CImergeMSAudio;

// Work of a third-generation zone's "PlayQueue" thread: each exchange goes to the own link's
// thread and is waited for here, so the panels' threads never wait on the server.
class CPlayQueueWorkItem {
public:
    static constexpr std::uint32_t kWaitMs = 10000;
    static constexpr std::uint32_t kShortWaitMs = 5000;

    virtual ~CPlayQueueWorkItem() = default;
    // Nonzero when the work ran to an end (a cancelled item returns 0 at once).
    virtual int Execute(CImergeMSAudio& component) = 0;
    void Cancel() { m_bCancelled = true; }
    bool Cancelled() const { return m_bCancelled; }
    virtual bool IsRead() const { return false; }

protected:
    // A request of the sender to the zone (0: the server), its reply waited for: nonzero with the
    // reply line. A data set's creation and pages answer with an update.
    static int Ask(CImergeMSAudio& component, const char* sender, int zone, const std::string& body, std::string* reply,
                   std::uint32_t waitMs = kWaitMs, int timeoutMs = 0, bool update = false);
    // Queued, not waited for.
    static void Send(CImergeMSAudio& component, const char* sender, int zone, const std::string& body);

private:
    std::atomic_bool m_bCancelled{false};
};

// The zone's whole play queue read into the component's copy, selection by selection.
class CReadCurrentPlayQueue : public CPlayQueueWorkItem {
public:
    static constexpr const char* kQueueSet =
        "$DATASET$<CREATE><QUERY>TYPE PLAYQUEUE<COLKEYS>SELECTEDTYPE|NAME|GUID|CONTENT.GUID<PAGESIZE>10<WATCH>ON<PLAYCURSOR>ON";

    int Execute(CImergeMSAudio& component) override;
    bool IsRead() const override { return true; }
    // The cursor's key in a play-queue data set's reply, or -1 without one.
    static int CursorKey(const char* reply, int& selection, int& line);
    // How one selection of the queue was read: its tracks, a film (the copy emptied, the zone
    // turned to video), or a reply that did not come.
    enum class Selection { kRead, kVideo, kFailed };
};

// Library entries of the server link's lists added to the zone's play queue, replacing it (and
// played) or appended; the copy is then brought in line with the server's queue.
class CPlayQueueAddItem : public CPlayQueueWorkItem {
public:
    static constexpr std::uint32_t kErrorPauseMs = 5000;
    static constexpr std::uint32_t kListLookMs = 350;
    static constexpr std::uint32_t kListWaitMs = 12000;

    CPlayQueueAddItem(int type, int firstKey, int secondKey, int index, int replace)
        : m_nType(type), m_nFirstKey(firstKey), m_nSecondKey(secondKey), m_nIndex(index), m_bReplace(replace) {}
    int Execute(CImergeMSAudio& component) override;

private:
    struct Track {
        std::string guid;
        std::string title;
        std::string artist;
        std::string album;
        int mediaId = 0;
        std::string objectGuid;
    };
    // Adds by the source type; false on an error (the resynchronisation follows a pause).
    bool Add(CImergeMSAudio& component);
    // Each track one replace or append and one item; the first new item active and, with the
    // replace flag, played. A one-track source without its answer is an error at once.
    bool AddTracks(CImergeMSAudio& component, const std::vector<Track>& tracks, int timeoutMs, bool one);
    bool AddOne(CImergeMSAudio& component, const Track& track, int timeoutMs, bool& replyCame);
    bool AddPlaylist(CImergeMSAudio& component);
    bool AddGenre(CImergeMSAudio& component);
    // The first new item's length read, the copy set playing, and the zone told to play.
    void StartPlayback(CImergeMSAudio& component, int item, const std::string& guid);
    // The server's queue read from the first new row on into the new items, in its order.
    void Resynchronise(CImergeMSAudio& component);
    // The server link's list, built first when it is not cached (looked for up to 12 s).
    std::shared_ptr<CDBQuery> List(CImergeMSAudio& component, int type, int p1, int p2, bool build);
    std::string NextEdit();

    int m_nType;
    int m_nFirstKey;
    int m_nSecondKey;
    int m_nIndex;
    int m_bReplace;
    bool m_bReplacing = false;
    bool m_bFirstSent = false;
    bool m_bPlaybackStarted = false;
    int m_nFirstNew = 0;
    int m_nOldTotal = 0;
    int m_nFirstRow = 1;
};

// The zone's play queue emptied on the server: one selection removed, or several reduced to one
// track first.
class CPlayQueueRemoveAll : public CPlayQueueWorkItem {
public:
    static constexpr const char* kQueueSet =
        "$DATASET$<CREATE><QUERY>TYPE PLAYQUEUE<COLKEYS>SELECTEDTYPE|GUID<PAGESIZE>1<WATCH>ON<PLAYCURSOR>ON";
    int Execute(CImergeMSAudio& component) override;
};
