#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "varkel/audio/audiointerface.h"
#include "varkel/audio/tablayoutmanager.h"

class CAudioTuner;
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
    CTabLayoutManager* TabLayoutManager() { return &CTabLayoutManager::Instance(); }
    // A source's state the panels show changed: they are sent it again now.
    static void StateChanged(CSystemComponent* component);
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

private:
    std::mutex m_mutex;
    std::vector<std::unique_ptr<CAudioInterface>> m_interfaces;
};
