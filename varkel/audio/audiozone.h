#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "common/qmstring.h"
#include "varkel/runtime/sinkserver.h"
#include "varkel/house/wndlayout.h"
#include "varkel/audio/volumecontrol.h"

class CAudioKeypad;
class CAudioTuner;
class CAudioZoneCtlr;
class CQMFile;
class CServerClient;
class CSystemComponent;

// One zone of a zone controller. The driver reports the device's state through the Register
// calls; operations come to the controller (SetZoneVolume, SetMute, ...), not to the zone.
class CAudioZone : public CVolumeControl, public CSinkServer {
public:
    // What the zone tells its object sinks: its volume, its active source, its power.
    enum StateFlag { kVolumeChanged = 1, kSourceChanged = 2, kPowerChanged = 4, kDisplayChanged = 8 };
    // Sound attributes: 0 bass, 1 treble, 2 and on the listen-mode categories.
    static constexpr int kSoundAttribs = 16;

    explicit CAudioZone(CAudioZoneCtlr* controller) : m_pController(controller) {}
    ~CAudioZone() override = default;

    CAudioZoneCtlr* Controller() const { return m_pController; }
    int ID() const { return m_nID; }
    void SetID(int id) { m_nID = id; }
    int LogicalID() const { return m_nLogicalID; }
    void SetLogicalID(int id) { m_nLogicalID = id; }
    CQMString Name() const { return m_name; }
    void SetName(const CQMString& name) { m_name = name; }
    int IsOn() const { return m_bOn; }
    int MaxVolume() const { return m_nMaxVolume; }
    void SetMaxVolume(int volume) { m_nMaxVolume = volume; }

    void RegisterIsOn(int on, int flag);
    void RegisterCurrentSource(int sourceId);
    void RegisterSourceIsOn(int sourceId);
    void RegisterVolume(int volume);
    void RegisterMute(int mute);
    int SoundAttrib(int i) const;
    void SoundAttrib(int i, int value);

    // The id of the active source (-1 none) and its index among the controller's sources.
    int ActiveSourceID() const { return m_nActiveSourceID; }
    // The active source's picture name (its name, as the source lists picture it); empty without.
    CQMString ActiveIcon() const;
    int ActiveLocalSourceID() const;
    // The source index the zone returns to when it is turned on again.
    int m_nSavedSourceIndex = -1;
    CVolumeControl* ActiveVolumeControl() { return this; }
    int ToggleMute() override;
    // Selects the saved (or first) source when the zone has none; nonzero when it selected one.
    int SetDefaultSource();
    int SourceChangeBusy(int busy);
    // The tuner that feeds the active source, or null.
    CAudioTuner* ActiveTuner() const;
    // The component (a tuner, a player, a keypad) that feeds the active source, or null.
    CSystemComponent* ActiveComponent() const;
    // The keypad that feeds the active source, or null.
    CAudioKeypad* ActiveKeypad() const;
    // The zone's two displays (component ids; 0x7fff none) and the one its watched sources show
    // on now: 0 the first, 1 the second.
    int DisplayID(int i) const { return i == 0 || i == 1 ? m_nDisplayIDs[i] : 0x7fff; }
    void SetDisplayIDs(int first, int second) {
        m_nDisplayIDs[0] = first;
        m_nDisplayIDs[1] = second;
    }
    int ActiveDisplay() const { return m_nActiveDisplay; }
    // Display 1 or 2 becomes the active one; with notify its object sinks hear of it.
    void SetActiveDisplay(int display, int notify);
    // A zone command of the panels or a remote (ramps and mute are the panels' own): the current
    // source takes it when its family has it, else the zone controller; nonzero when taken.
    int ZoneCommand(int command, int argument1, int argument2);
    // Tells the zone's sinks its state when what they were last told (the current source, its
    // word or token) is out of date.
    void RefreshState() { PushStateWhenChanged(); }
    // The media system (a component of the media category, such as a media-server stream) that
    // feeds the active source, or null.
    CSystemComponent* ActiveMP3() const;
    // The volume the panels show for the zone.
    int GetUIVolume() const { return m_nRegisteredVolume; }
    // Whether the panels show the zone muted.
    int GetUIMute() const { return MuteState(); }

    // The panels that watch the zone are its sinks; its volume controls on panel pages watch
    // its levels. What they were last told: the level (the driver's, or one the panels set
    // since), and the source they show as current.
    CSinkServer& LevelSinks() { return m_levelSinks; }
    int PanelVolume() const {
        const int shown = m_nPanelVolume;
        return shown < 0 ? m_nRegisteredVolume : shown;
    }
    // The level a panel set: every watcher is told it now, before the device reports.
    void ShowVolume(int volume);
    // The zone's volume controls are told its levels (volume, mute, listen modes).
    void PushLevels();

    // Keys of a keypad in the room, which the core turns into the zone's actions (mode: the
    // keypad's key set).
    void PlusPressed(int mode);
    void MinusPressed(int mode);
    void PrevPressed(int mode);
    void NextPressed(int mode);
    void PlayPressed(int mode);
    void PausePressed(int mode);
    void StopPressed(int mode);
    void OnOffPressed();
    // A key of a room keypad as an IR code of the zone (1400 volume down, 1401 volume up, 1402
    // mute, 1002 off), with 0x4000 when pressed and 0x8000 when released.
    void ProcessIRCode(int code, int flags, void* extra);
    // A player's remote: repeat, random, add to the queue, and the search keys (forward nonzero).
    void RepeatPressed(int mode);
    void RandomPressed(int mode);
    void AddPressed(int mode);
    void SearchPressed(int mode, int forward);
    // A keypad in the room is being used locally: the count of its key presses the driver lets
    // pass before it acts on them, and the time since its last key.
    int m_nLocalKeys = 0;
    void RestartLocalKeysTime();
    void NotifyDevicePresets();

    // Settings of the configuration pages, with the valid values each offers (comma-separated).
    int m_nMaxVolTurnOn = 100;
    int m_nMinVolTurnOn = 0;
    int m_nPageVolTurnOn = 50;
    int m_nWHM = 0;
    int m_nGroup = 0;
    int m_nBalance = 0;
    int m_nZnPageGroup = 0;
    int m_nZnDB = 0;
    int m_nZnDBVolume = 0;
    CQMString m_audioInputValue;
    CQMString m_groupValidValues;
    CQMString m_balanceValidValues;
    CQMString m_audioInputValidValues;
    CQMString m_znPageGroupingValidValues;

    // Raw state drivers keep with the zone: the device's last volume and volume step.
    int m_nLastDeviceVolume = 0;
    int m_nDeviceStep = 0;

    // The zone's keypad page, which the controller builds and the panels that show the zone's
    // keypad (its keypad clients) are sent; Invalidate pushes it to them again (4448).
    static constexpr std::int16_t kMsgKeypadPage = 4448;
    CWndLayout& KeypadControlList() { return m_keypad; }
    virtual void ClearKeypad();
    void InvalidateKeypad();
    int KeypadInvalidations() const { return m_nKeypadInvalidations; }
    std::vector<CServerClient*>& KeypadClients() { return m_keypadClients; }
    int NKeypadClients() const { return static_cast<int>(m_keypadClients.size()); }
    // A panel's sink that shows the keypad page, with its client's layout parameter (zonekeypadsinks.cpp).
    // Each answers whether the keypad clients changed, which the controller is then told.
    bool AddKeypadSink(CServerClient* client, std::int16_t sink, int layoutParam);
    bool RemoveKeypadSink(CServerClient* client, std::int16_t sink);
    bool RemoveKeypadClient(CServerClient* client);
    // The page as 4448 carries it: the zone, then the controls for the layout parameter.
    void PutKeypadPage(CQMMSG* record, int layoutParam);

    int Read(CQMFile* file, int version);
    int Write(CQMFile* file, int version);

private:
    CAudioZoneCtlr* m_pController;
    int m_nID = 0;
    int m_nLogicalID = 0;
    CQMString m_name;
    int m_bOn = 0;
    int m_nMaxVolume = 100;
    int m_nActiveSourceID = -1;
    int m_nDisplayIDs[2] = {0x7fff, 0x7fff};
    std::atomic<int> m_nActiveDisplay{0};
    int m_bSourceChangeBusy = 0;
    int m_soundAttribs[kSoundAttribs] = {};
    CWndLayout m_keypad;
    std::vector<CServerClient*> m_keypadClients;
    struct KeypadSink {
        CServerClient* client;
        std::int16_t sink;
        int layoutParam;
    };
    std::mutex m_keypadLock;  // guards the sinks and the shown page
    std::vector<KeypadSink> m_keypadSinks;
    // The page as the controller last announced it: the panels' requests read this copy, not the
    // list the controller's thread is building.
    CWndLayout m_shownKeypad;
    void SyncKeypadClients();
    int m_nKeypadInvalidations = 0;
    CSinkServer m_levelSinks;
    std::atomic<int> m_nPanelVolume{-1};
    // What the panels were last told: at first no source (the panels' none) of no kind.
    std::atomic<int> m_nPanelSourceID{0x7fff};
    std::atomic<int> m_nPanelSourceWord{0};
    std::atomic<std::uint64_t> m_nPanelBrowseMark{0};

    void PushVolume();
    void PushStateWhenChanged();
};
