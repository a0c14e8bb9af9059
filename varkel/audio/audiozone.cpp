/*
 * Keeps one zone's last reported state and passes it to the panels. A Register call stores what
 * the driver reports, sends records to the sinks where what they show is out of date and, mute
 * aside, raises change flags for the object sinks. Requests such as ToggleMute and
 * SetDefaultSource go to the controller and leave the zone's fields for the driver's report to
 * change. The Active lookups start from the active source's id, find the source, then what feeds
 * it.
 */
#include "varkel/audio/audiozone.h"

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "varkel/audio/audiokeypad.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audiozonerecords.h"
#include "varkel/audio/audiosource.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/runtime/calllog.h"
#include "varkel/system/system.h"

void CAudioZone::ClearKeypad() { m_keypad.RemoveAllControls(); }


// A repeated report still tells the object sinks of power. The flag argument is logged and has no
// other effect.
void CAudioZone::RegisterIsOn(int on, int flag) {
    CCallLog::Record("RegisterIsOn(%d, %d, %d)", m_nID, on, flag);
    const int was = m_bOn;
    m_bOn = on ? 1 : 0;
    PushStateWhenChanged();
    // A zone that goes off (or comes on) changes the source its followers show as well.
    NotifyObjectSinks(m_nID, was != m_bOn ? kPowerChanged | kSourceChanged : kPowerChanged);
}

void CAudioZone::RegisterCurrentSource(int sourceId) {
    CCallLog::Record("RegisterCurrentSource(%d, %d)", m_nID, sourceId);
    m_nActiveSourceID = sourceId;
    PushStateWhenChanged();
    NotifyObjectSinks(m_nID, kSourceChanged);
}

void CAudioZone::RegisterSourceIsOn(int sourceId) {
    CCallLog::Record("RegisterSourceIsOn(%d, %d)", m_nID, sourceId);
    m_nActiveSourceID = sourceId;
    // Naming a source also turns the zone on: 3 sets m_bOn to 1, while -1 clears the source and
    // leaves the power as it was.
    if (sourceId >= 0) m_bOn = 1;
    PushStateWhenChanged();
    NotifyObjectSinks(m_nID, kSourceChanged | kPowerChanged);
}

void CAudioZone::RegisterVolume(int volume) {
    CCallLog::Record("RegisterVolume(%d, %d)", m_nID, volume);
    m_nRegisteredVolume = volume;
    // A level set by a panel comes back as a device report. After ShowVolume(40) a report of 40 is
    // not pushed again, but 38 is, and becomes the shown level. The starting -1 lets a first
    // report of 0 through.
    if (volume != m_nPanelVolume) ShowVolume(volume);
    NotifyObjectSinks(m_nID, kVolumeChanged);
}

void CAudioZone::RegisterMute(int mute) {
    CCallLog::Record("RegisterMute(%d, %d)", m_nID, mute);
    const int was = m_nMute;
    m_nMute = mute ? 1 : 0;
    // Both values are 0 or 1 by now, so reports of 1 and then 5 count as one state and the second
    // pushes nothing.
    if (m_nMute != was) PushVolume();
}

void CAudioZone::ShowVolume(int volume) {
    m_nPanelVolume = volume;
    PushVolume();
}

// The zone's sinks get the volume record, its volume controls the level list.
void CAudioZone::PushVolume() {
    if (NSinks() > 0) {
        CQMMSG record(0, zonerecords::kMsgVolume);
        zonerecords::PutVolume(record, *this);
        SendToSinks(record);
    }
    PushLevels();
}

void CAudioZone::PushLevels() {
    if (m_levelSinks.NSinks() == 0) return;
    CQMMSG levels(0, zonerecords::kMsgLevels);
    zonerecords::PutLevels(levels, *this);
    m_levelSinks.SendToSinks(levels);
}

void CAudioZone::PushStateWhenChanged() {
    const int shown = zonerecords::CurrentSourceID(*this);
    const CAudioSource* source = shown == zonerecords::kNone ? nullptr : m_pController->SourceByID(shown);
    const int word = source ? zonerecords::SourceWord(*source) : 0;
    // Each exchange stores the new value and yields the old one in a single step. All three must
    // run on every call, or the next comparison would use a stale value; that is why the word's
    // exchange stands first in the condition below, where && can't skip it.
    const bool sameSource = m_nPanelSourceID.exchange(shown) == shown;
    const std::uint64_t browse = zonerecords::BrowseMark(*this);
    const bool sameBrowse = m_nPanelBrowseMark.exchange(browse) == browse;
    if ((m_nPanelSourceWord.exchange(word) == word && sameSource && sameBrowse) || NSinks() == 0) return;
    CQMMSG record(0, zonerecords::kMsgZoneState);
    zonerecords::PutZoneState(record, *this);
    SendToSinks(record);
}

int CAudioZone::SoundAttrib(int i) const { return i >= 0 && i < kSoundAttribs ? m_soundAttribs[i] : 0; }

void CAudioZone::SoundAttrib(int i, int value) {
    if (i < 0 || i >= kSoundAttribs) return;
    CCallLog::Record("SoundAttrib(%d, %d, %d)", m_nID, i, value);
    const bool changed = m_soundAttribs[i] != value;
    m_soundAttribs[i] = value;
    // Set even when the value stays the same; the levels go out for a real change.
    if (m_pController) m_pController->m_bSoundAttribsChanged = 1;
    if (changed) PushLevels();
}

int CAudioZone::ActiveLocalSourceID() const {
    return m_pController ? m_pController->SourceIndex(m_pController->SourceByID(m_nActiveSourceID)) : -1;
}

// Asks for the opposite of the last reported mute, so two calls before a report ask for the same
// state.
int CAudioZone::ToggleMute() { return m_pController ? m_pController->SetMute(this, m_nMute ? 0 : 1) : 0; }

int CAudioZone::SetDefaultSource() {
    if (!m_pController || m_nActiveSourceID >= 0) return 0;
    // A saved index of -1 falls back to source 0. An index past the list, or an empty list, gives
    // null and the answer 0.
    CAudioSource* source = m_pController->Source(m_nSavedSourceIndex >= 0 ? m_nSavedSourceIndex : 0);
    return source ? m_pController->SetActiveSource(this, source) : 0;
}

// Hands back the earlier value, so a caller can see whether the mark was already set.
int CAudioZone::SourceChangeBusy(int busy) {
    int was = m_bSourceChangeBusy;
    m_bSourceChangeBusy = busy;
    return was;
}

CQMString CAudioZone::ActiveIcon() const {
    CAudioSource* source = m_pController ? m_pController->SourceByID(m_nActiveSourceID) : nullptr;
    return source ? m_pController->SourceName(source) : CQMString();
}

CAudioTuner* CAudioZone::ActiveTuner() const {
    CAudioSource* source = m_pController ? m_pController->SourceByID(m_nActiveSourceID) : nullptr;
    CSystem* system = CSystem::Instance();
    return source && system ? system->AudioTunerByID(source->SysCompID()) : nullptr;
}

CSystemComponent* CAudioZone::ActiveComponent() const {
    CAudioSource* source = m_pController ? m_pController->SourceByID(m_nActiveSourceID) : nullptr;
    CSystem* system = CSystem::Instance();
    if (!source || !system || source->SysCompID() == CAudioSource::kNoComponent) return nullptr;
    return system->ComponentByID(source->SysCompID());
}

// The cast gives null both for no component and for one of another kind.
CAudioKeypad* CAudioZone::ActiveKeypad() const { return dynamic_cast<CAudioKeypad*>(ActiveComponent()); }

void CAudioZone::SetActiveDisplay(int display, int notify) {
    if (display != 1 && display != 2) return;
    // Callers count displays from 1 and the field from 0, so display 2 is stored as 1.
    m_nActiveDisplay = display - 1;
    if (notify) NotifyObjectSinks(m_nID, kDisplayChanged);
}

void CAudioZone::NotifyDevicePresets() {
    CCallLog::Record("NotifyDevicePresets(%d)", m_nID);
    if (CAudioListener* listener = CAudioServer::Listener()) listener->PresetsChanged(this);
}

int CAudioZone::Read(CQMFile* file, int) {
    // Everything is read into locals first, so a file that ends early leaves the zone as it was.
    std::int32_t id, logicalId, maxVolume, savedSource;
    CQMString name;
    if (!file->ReadInt(id) || !file->ReadInt(logicalId) || !file->ReadString(name) || !file->ReadInt(maxVolume) ||
        !file->ReadInt(savedSource))
        return 0;
    m_nID = id;
    m_nLogicalID = logicalId;
    m_name = name;
    m_nMaxVolume = maxVolume;
    m_nSavedSourceIndex = savedSource;
    return 1;
}

int CAudioZone::Write(CQMFile* file, int) {
    // The order must match Read field for field. The && chain stops at the first write that fails,
    // with the earlier fields already written.
    return file->WriteInt(m_nID) && file->WriteInt(m_nLogicalID) && file->WriteString(m_name) &&
                   file->WriteInt(m_nMaxVolume) && file->WriteInt(m_nSavedSourceIndex)
               ? 1
               : 0;
}
