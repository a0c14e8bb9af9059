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
#include "varkel/audio/tablayoutmanager.h"

class CAudioTuner;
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

    // The audio interfaces (keypad layouts) of the house, by place, id and name; the server owns
    // what is added.
    CAudioInterface& AddInterface(int id, const CQMString& name);
    int NInterfaces();
    CAudioInterface* Interface(int i);
    CAudioInterface* InterfaceByID(int id);
    void ClearInterfaces();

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

    // The shares in the core's data file: kind, both names, id and the share's own data each. At
    // start each is made again by its plug-in, without a link, and reads its data back.
    bool HasShares();
    int WriteShares(CQMFile* file);
    int ReadShares(CQMFile* file);
    // The scan thread ends (a scan in progress is asked to stop) and the shares are freed, with the
    // house's library: the plug-ins whose code they run may go next.
    void FreeShares();

private:
    void ScanLoop();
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
};
