#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class CQMMSG;
class CServerClient;

// One entry of a play queue, with what its server knows it by: the song and queue ids, the
// selection and track GUIDs, the media id, the key and the identifier text; a network service's
// entry also has the address it is played from, its picture's address (a station's) and whether
// the shuffle has played it.
struct CDBPlaylistItem {
    std::string artist;
    std::string album;
    std::string title;
    int timeMs = 0;
    std::string songId;
    std::string queueId;
    std::string selectionGuid;
    std::string trackGuid;
    int mediaId = 0;
    int key = 0;
    std::string identifier;
    std::string url;
    std::string artworkUrl;
    bool played = false;

    bool operator==(const CDBPlaylistItem&) const = default;
};

// A media system's play queue as the panels see it: the items, the one playing (-1 for none),
// the play state and how far the playing item is. Locked inside: the link's thread and the
// core's threads both use it. An edit of the items sets the change mark and a new play state the
// state-changed flag; the driver's idle pass tells the panels and clears them.
class CDBPlaylist {
public:
    // Play states.
    static constexpr int kPaused = 4000;
    static constexpr int kStopped = 4001;
    static constexpr int kStopRequested = 4003;
    static constexpr int kPlaying = 4004;
    static constexpr int kStarting = 4005;
    // The music source's modes that the states stand for.
    static constexpr int kModePlaying = 3001;
    static constexpr int kModeStopped = 3002;
    static constexpr int kModePaused = 3003;
    // The record a watcher gets with the queue's state (the source information push), and the
    // kind of player the state names.
    static constexpr std::int16_t kStateRecord = 4002;
    static constexpr int kQueuePlayer = 3000;

    int NItems() const;
    std::optional<CDBPlaylistItem> Item(int i) const;
    // Appends an item; its index.
    int AddItem(const std::string& artist, const std::string& album, const std::string& title, int timeMs);
    // Appends a whole item at once, so no reader sees it half made; its index.
    int AddItem(const CDBPlaylistItem& item);
    void SetItem(int i, const CDBPlaylistItem& item);
    void DeleteItem(int i);
    void RemoveAll();
    // Keeps the first n items (no more than there are).
    void SetNItems(int n);
    // The index of the first item with the song id, or -1.
    int FindSong(const std::string& songId) const;
    // The first item with the identifier becomes the active one and its media id the one
    // playing, in one step; its index, or -1 (nothing changes).
    int ActivateIdentifier(const std::string& identifier);

    int ActiveIndex() const;
    void SetActiveIndex(int i);
    int State() const;
    void SetState(int state);
    int MP3State() const;
    // The server's shuffle and repeat as the panels see them.
    bool IsShuffle() const { return m_bShuffle.load(); }
    void SetShuffle(int on) { m_bShuffle.store(on != 0); }
    bool IsRepeat() const { return m_bRepeat.load(); }
    void SetRepeat(int on) { m_bRepeat.store(on != 0); }
    int PlayPCT() const;
    void PlayPCT(int percent);
    bool ChangeMark() const { return m_bChanged.load(); }
    void SetChangeMark(bool set) { m_bChanged.store(set); }
    bool StateChanged() const { return m_bStateChanged.load(); }
    void SetStateChanged(bool set) { m_bStateChanged.store(set); }
    // The media id of the item playing (0: none) and whether the queue has played to its end.
    int NowPlayingID() const { return m_nNowPlayingID.load(); }
    void SetNowPlayingID(int id) { m_nNowPlayingID.store(id); }
    bool Completed() const { return m_bCompleted.load(); }
    void SetCompleted(bool completed) { m_bCompleted.store(completed); }

    // Every item into msg, as the panels read a track list (4315).
    void LoadAllItems(CQMMSG* msg) const;
    // The state as the panels read a queue player's information (4327): the kind with the
    // flags (0x20000 the queue cannot be saved), repeat, shuffle, state, item playing, percent
    // and the disabled transport buttons.
    void LoadState(CQMMSG* msg, int flag) const;
    // Sends the state record to a watcher.
    void HandleUpdateSink(CServerClient* client, std::int16_t sinkId) const;

private:
    mutable std::mutex m_lock;
    std::vector<CDBPlaylistItem> m_items;
    int m_nActive = -1;
    int m_nState = kStopped;
    int m_nPercent = 0;
    std::atomic<bool> m_bChanged{false};
    std::atomic<bool> m_bStateChanged{false};
    std::atomic<int> m_nNowPlayingID{0};
    std::atomic<bool> m_bCompleted{false};
    std::atomic<bool> m_bShuffle{false};
    std::atomic<bool> m_bRepeat{false};
};
