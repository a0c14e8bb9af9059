#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "varkel/audio/audiodatabase.h"
#include "varkel/audio/audiointerface.h"
#include "varkel/audio/audioshare.h"
#include "varkel/audio/playlist.h"
#include "varkel/audio/nestedsource.h"
#include "varkel/audio/tablayoutmanager.h"

class CAudioTuner;
class CControlDef;
class CServerClient;
class CWndLayout;
class CCoverClient;
class CDeviceInterface;
class CQMFile;
class CAudioZone;
class CSystemComponent;

// Who hears of what the audio drivers report, on the drivers' threads: it only notes the notice.
class CAudioListener {
public:
    virtual ~CAudioListener() = default;
    // A source's state the panels show changed (a tuner's frequency, its texts).
    virtual void SourceChanged(CSystemComponent* component) = 0;
    // The presets the panels show for the zone changed; a null zone: the core's favourites, so
    // every zone on a tuner that uses them.
    virtual void PresetsChanged(CAudioZone* zone) = 0;
};

// The core's audio service, as the drivers reach it.
class CAudioServer {
public:
    static CAudioServer* Instance();
    ~CAudioServer();
    CTabLayoutManager* TabLayoutManager() { return &CTabLayoutManager::Instance(); }
    // A source's state the panels show changed: they are sent it again now.
    static void StateChanged(CSystemComponent* component);
    // A driver changed what the server holds of a player (a volume set at the player's remote).
    void SetChanged(int changed);
    int Changed() const { return m_bChanged.load(); }
    // The core's favourites changed (a tuner added or removed one): the panels ask again.
    static void BroadcastNewPresets(CAudioTuner* tuner);
    // The one listener (the panels' zone service), or null.
    static void SetListener(CAudioListener* listener);
    static CAudioListener* Listener();
    // A media system's play queue changed: the panels that show it ask for it again.
    static void PlaylistChanged(CSystemComponent* component);
    // A picture a panel asked for (request id and its two texts) is in the file now (found
    // nonzero).
    static void RegisterSearchUpdate(int kind, int requestId, const std::string& first, const std::string& second,
                                     const std::string& file, int found);
    // The zone with the id among every zone controller's zones, or null.
    CAudioZone* ZoneByID(int id);
    // Every zone controller turns all its zones off; nonzero when any took it.
    int TurnOffAllZones();
    // Whether any zone of the house is on.
    bool IsAudioActive();
    // The sources the zone can select, in its controller's order, each named as panels show it
    // and pictured by the icon of that name.
    std::vector<CNestedSource> LoadAllSources(CAudioZone* zone);
    // The zone with the id selects its source with the id (of its controller; the sub-source and
    // the flags are the panels' and not used here); nonzero when the controller took it.
    int SetZoneSource(int zoneId, int sourceId, int subSourceId, int flags);

    // The audio interfaces (keypad layouts) of the house, by place, id and name; the server owns
    // what is added.
    CAudioInterface& AddInterface(int id, const CQMString& name);
    int NInterfaces();
    CAudioInterface* Interface(int i);
    CAudioInterface* InterfaceByID(int id);
    void ClearInterfaces();
    // The control with the id in the interface's layouts (null: every interface's), the interface
    // and page that hold it; null when there is none.
    CControlDef* ControlDefByID(CAudioInterface* within, int id, CAudioInterface** holder, CWndLayout** page);
    // A toggle control was switched on a screen of the zone: every definition with the id keeps
    // the new state, which the screens showing it read back.
    void ProcessToggleState(int id, int zoneId, int state, CServerClient* client, int notify);

    // The music shares. A new share of kind 1 is a plain file share of the core, listed but not
    // scanned; any other kind is made by the plug-in that serves it and scanned once. The two
    // texts, the number and the folder after the link are a file share's account and place,
    // which no share here uses: they are not kept. Null when no plug-in serves the kind.
    CAudioShare* AddNewShare(const CQMString& name, const CQMString& shareName, const CQMString& account,
                             const CQMString& secret, int kind, CDeviceInterface* link, int flags, const CQMString& folder);
    // Takes the share out and frees it, once a scan of it in progress ended.
    void RemoveShare(int id);
    int NShareNames();
    CAudioShare* X_GetShare(int i);
    CAudioShare* ShareByID(int id);
    // The share list changed: the panels ask for it again.
    void NotifySharesChanged();
    // Scans the share again (after those already waiting).
    void RefreshAudio(int shareId);
    // The house's music library, which the scans fill.
    CAudioDatabase& Database() { return m_database; }

    // The house library's artists, by index (an empty one out of range).
    int NArtists() const { return m_database.NArtists(); }
    bool Artist(int i, CAudioDatabase::CArtist* artist) const { return m_database.Artist(i, artist); }
    CAudioDatabase::CArtist X_Artist(int i) const { return m_database.X_Artist(i); }
    // What a scan is reading now, for the configuration client's progress line.
    void CurrentScanFolder(const CQMString& text, int, int);
    CQMString ScanFolder();
    // Stores the house's library (the call log notes it); nonzero on success.
    int WriteDatabase();
    // The library's playlists, which the server owns; after each scan their items are resolved
    // against the library read anew.
    void AddPlaylist(CPlaylist* playlist);
    int NPlaylists();
    CPlaylist* Playlist(int i);
    // The cover-picture file of an artist's album, in the folder "C:\\CDART\\" (made when
    // missing): named by a hash of the two texts, never by the texts themselves.
    CQMString CheckArtworkDirectory(const CQMString& artist, const CQMString& album);
    // Sends the album's cover picture, when there is one, to the waiting panel at that size:
    // nonzero when it went. The cover client stays the caller's.
    int GetAlbumArt(const CQMString& artist, const CQMString& album, int width, int height, CCoverClient* client);
    // The audio options of the house (4: the media servers list every track too), and the flag a
    // driver sets when what the panels show of it changed.
    int OptionFlags() const { return m_nOptionFlags.load(); }
    void SetOptionFlags(int flags) { m_nOptionFlags.store(flags); }
    void SetUpdateFlag(int set = 1);
    int UpdateFlag() const { return m_nUpdateFlag.load(); }

    // The shares in the core's data file: kind, both names, id and the share's own data each. At
    // start each is made again by its plug-in, without a link, and reads its data back.
    bool HasShares();
    int WriteShares(CQMFile* file);
    int ReadShares(CQMFile* file);
    // The scan thread ends (a scan in progress is asked to stop) and the shares are freed, with the
    // house's library and playlists: the plug-ins whose code they run may go next.
    void FreeShares();

private:
    void ScanLoop();
    void ResolvePlaylists();
    void QueueScan(int id);
    // Ends the scan thread; the shares stay.
    void StopScans();
    CAudioShare* ShareByIDLocked(int id);

    std::mutex m_mutex;
    std::vector<std::unique_ptr<CAudioInterface>> m_interfaces;

    std::mutex m_shareMutex;
    std::condition_variable m_scanChanged;
    std::vector<std::unique_ptr<CAudioShare>> m_shares;
    int m_nNextShareID = 1;
    std::atomic<int> m_bChanged{0};
    std::deque<int> m_scanQueue;
    int m_nScanning = 0;
    bool m_bScanExit = false;
    std::thread m_scanThread;
    CAudioDatabase m_database;

    std::mutex m_libraryMutex;
    std::vector<std::unique_ptr<CPlaylist>> m_playlists;
    CQMString m_scanFolder;
    std::atomic<int> m_nOptionFlags{0};
    std::atomic<int> m_nUpdateFlag{0};
};
