#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "common/qmstring.h"
#include "varkel/audio/audiosource.h"
#include "varkel/audio/audiozone.h"
#include "varkel/audio/modecategory.h"
#include "varkel/house/systemcomponent.h"

class CAudioSystem;
class CQMObList;
class CServerClient;

// A zone controller (a multi-zone amplifier, a receiver, a switcher): its zones, its sources and
// the operations the core calls on it. Drivers create the zones and sources in their constructor.
class CAudioZoneCtlr : public CSystemComponent {
public:
    // Zone commands of ZoneCommand.
    static constexpr int kCmdMuteToggle = 5019;
    static constexpr int kCmdZoneOn = 5050;
    static constexpr int kCmdZoneOff = 5051;

    explicit CAudioZoneCtlr(CSystemComponentDef* def);
    ~CAudioZoneCtlr() override;

    // Zones and sources; the controller owns what is added.
    void AddZone(CAudioZone* zone);
    void AddSource(CAudioSource* source);
    // Deletes the last zone or source, when there is one; for lists that follow the device.
    void RemoveLastZone();
    void RemoveLastSource();
    int NZones() const { return static_cast<int>(m_zones.size()); }
    CAudioZone* Zone(int i) const;
    int MaxSources() const { return static_cast<int>(m_sources.size()); }
    // The sources the house has wired up (configured).
    int NSourcesActive() const;
    CAudioSource* Source(int i) const;
    CAudioSource* SourceByID(int id) const;
    int SourceIndex(const CAudioSource* source) const;
    int ZoneIndex(const CAudioZone* zone) const;
    CAudioZone* ZoneByLogicalID(int id) const;
    int ActiveLocalZoneSourceIndex(const CAudioZone* zone, int flag) const;
    void BroadcastZoneSoundAttribs(CAudioZone* zone, CServerClient* client);
    // Gives a source without a name its configuration name back.
    void RepairSourceName(CAudioSource* source);
    CModeCategory* AddModeCategory(const CQMString& name);
    CModeCategory* ModeCategory(int i) const;
    // Sets bit index of a routing word (an IR port routing) on or off.
    static void GetBitIndex(int& word, int index, int on);

    // The saved zones and sources: sourceCount sources, zoneCount zones (-1: as many as exist).
    int ReadData(CQMFile* file, int version, int sourceCount, int zoneCount);
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    // Zones and sources without an id get one; then events are registered.
    void Install() override;
    // Install's first step for a new controller: the zones get their ids at once and their logical
    // ids from firstLogicalId on, and the first zone goes on every tab of the audio server's
    // layout, so that a new house shows at least one.
    void NumberZones(int firstLogicalId);
    void UnInstall() override;

    virtual int Transfer(int value, CQMMSG* msg);
    // The configuration client's page transfers: a read of pageId answered later to the client's
    // sink (data: the page's object, such as a zone), and a write of the objects it edited.
    virtual int LoadConfigData(int, CServerClient*, std::int16_t, void*) { return 0; }
    virtual void NotifyAZCConfigChanged(int, CQMMSG*, CServerClient*, std::int16_t, CQMObList*) {}
    virtual CQMString CleanName(const CQMString& name);
    virtual int DisplayVolume(int volume) { return volume; }
    // 1: the zones' volume is not the controller's to show (fixed or set elsewhere); 0 else.
    virtual int VolumeType() const { return 0; }
    // Per-zone settings the configuration pages keep, by key; 0 for a key the controller lacks.
    virtual int GetConfigInt(CAudioZone*, int) { return 0; }
    virtual void SetConfigInt(CAudioZone*, int, int) {}
    // The zone's default name: "Zone n" with its 1-based place.
    virtual CQMString ZoneName(CAudioZone* zone);
    // The zone whose own local input a source is, or CAudioSource::kNoComponent.
    virtual int LocalZoneIDForSource(CAudioSource*) { return CAudioSource::kNoComponent; }
    // What an audio system now plays (a radio station's title), for the controller's displays;
    // the core's controller only notes it in the call log.
    virtual void SourceInfo(CAudioSystem* system, const CQMString& artist, const CQMString& title);
    virtual int SetActiveSource(CAudioZone* zone, CAudioSource* source);
    virtual int SetMute(CAudioZone* zone, int mute);
    virtual int SetZoneVolume(CAudioZone* zone, int volume);
    virtual int ZoneCommand(CAudioZone* zone, int command, int param1, int param2);
    virtual int TurnOffAllZones();
    virtual int NModeCategories() { return static_cast<int>(m_modeCategories.size()); }
    // The base answers nonzero for a known category and option; drivers call it first.
    virtual int ExecuteListenMode(CServerClient* client, CAudioZone* zone, int category, int option);
    virtual int NGlobalCommands() { return 0; }
    virtual CQMString GlobalCommandName(int) { return CQMString(); }
    virtual int ExecuteGlobalCommand(int) { return 0; }
    virtual int NCommands() { return 0; }
    virtual CQMString CommandName(int) { return CQMString(); }
    virtual int ExecuteCommand(CServerClient*, int) { return 0; }
    // The same command issued for a zone (a receiver whose commands act on the issuing zone).
    virtual int ExecuteCommand(CAudioZone*, int) { return 0; }
    // Remote-control functions for a zone: digits 1450-1459, enter 1462, transport and menus.
    virtual int SystemCommand(CAudioZone*, int) { return 0; }
    // A panel button of the controller's own keypad page (its code), and a remote key of a source
    // device sent through the controller (flag 0x8000: not to be sent).
    virtual int DoCustomCommand(CAudioZone*, int) { return 0; }
    virtual int ExecuteUniversal(CAudioZone*, int, int) { return 0; }
    virtual int SoundAdjustmentsAvailable(CAudioZone*) { return 0; }
    virtual int AdjustSound(CAudioZone*, int, int) { return 0; }
    virtual int SetBass(CAudioZone*, int) { return 0; }
    virtual int SetTreble(CAudioZone*, int) { return 0; }
    virtual int BassMin() { return -10; }
    virtual int BassMax() { return 10; }
    virtual int TrebleMin() { return -10; }
    virtual int TrebleMax() { return 10; }
    virtual void ClientActivatedZone(CAudioZone*) {}
    // A text on the keypads of a zone (flag, duration in ms, and the kind of text, as the core
    // passes them); nonzero when it went to the device.
    virtual int ShowTextKeypad(CAudioZone*, const CQMString&, int, int, int) { return 0; }
    // Audio/video routing: the options (CEventMapOption) the configuration offers, and one route.
    virtual void LoadInOutRoutingOptions(CQMObList*, CQMObList*) {}
    virtual int ExecuteInOutRoute(int, int) { return 0; }
    virtual void NotifySourceConfigChanged(CAudioSource*) {}
    virtual void NotifyZoneNameChange(CAudioZone*) {}
    // A panel began or stopped showing a zone's keypad page.
    virtual void NotifyClientsChanged() {}
    // Whether the controller builds its zones' keypad pages (KeypadControlList), which the zones'
    // settings layouts then show.
    virtual int BuildsKeypadPages() { return 0; }
    virtual void NotifyAudioSysComponentsChanged(int, int) {}
    // The pages of a wall keypad wired to the controller: a device's title, its page count and
    // one button's text, for a device code the panels ask about (and the zone asking).
    virtual CQMString GetFJ40DeviceTitle(int, CAudioZone*) { return CQMString(); }
    virtual int GetFJ40NPages(int, CAudioZone*) { return 0; }
    virtual CQMString GetFJ40BtnText(int, CAudioZone*, int, int) { return CQMString(); }
    virtual int MaxSrcNameChars() { return 16; }
    // The name panels show for a source ("Source n" while it has none), and how many inputs the
    // device has.
    virtual CQMString SourceName(CAudioSource* source);
    virtual int NInputs() { return MaxSources(); }

    // Base settings and the feature word, whose meaning is the core's.
    int m_nBaseSettings[4] = {};
    int m_nFeatures = 0;
    // Controller-wide settings of the configuration pages.
    CQMString m_ledBrightness;
    CQMString m_displayTimeout;
    // A note the configuration pages show about the controller's zones.
    CQMString m_configText;
    int m_nVideoProgramming = 0;
    // Set when a zone's sound attributes changed, for the next broadcast.
    int m_bSoundAttribsChanged = 0;
    // Set once the device reported the zones' sound attributes.
    int m_bSoundAttribsReported = 0;

private:
    std::vector<std::unique_ptr<CAudioZone>> m_zones;
    std::vector<std::unique_ptr<CAudioSource>> m_sources;
    std::vector<std::unique_ptr<CModeCategory>> m_modeCategories;
};
