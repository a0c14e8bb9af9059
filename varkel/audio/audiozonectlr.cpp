/*
 * Owns a controller's zones, sources and mode categories, finds them by index, id or pointer, and
 * saves and restores the first two. Lookups that fail give null or -1. ReadData fills the zones
 * and sources already added, so a driver must add them first. Install then gives ids to those
 * without one and registers the zones' events, which UnInstall deletes by zone id. The device
 * operations here do nothing and answer 0 until a driver overrides them.
 */
#include "varkel/audio/audiozonectlr.h"

#include "varkel/audio/audioserver.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/house/eventserver.h"
#include "varkel/house/idserver.h"

namespace {

// Any index may be passed: a negative one is turned away before the cast to size_t could make it
// huge, and one past the end gives null.
template <typename T>
T* At(const std::vector<std::unique_ptr<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].get() : nullptr;
}

}  // namespace

CAudioZoneCtlr::CAudioZoneCtlr(CSystemComponentDef* def) : CSystemComponent(def) {}

CAudioZoneCtlr::~CAudioZoneCtlr() = default;

// The list's unique_ptr takes the zone over, so it must come from new and have no other owner. The
// order of adding fixes its index and its place in the saved data.
void CAudioZoneCtlr::AddZone(CAudioZone* zone) { m_zones.emplace_back(zone); }
void CAudioZoneCtlr::AddSource(CAudioSource* source) { m_sources.emplace_back(source); }
// A zone that goes takes what it offered the automation with it.
void CAudioZoneCtlr::RemoveLastZone() {
    if (m_zones.empty()) return;
    // Must come before pop_back, which destroys the zone whose id is needed here.
    CEventServer::DeleteAllByOwner(m_zones.back()->ID());
    m_zones.pop_back();
}
void CAudioZoneCtlr::RemoveLastSource() {
    if (!m_sources.empty()) m_sources.pop_back();
}
CAudioZone* CAudioZoneCtlr::Zone(int i) const { return At(m_zones, i); }
CAudioSource* CAudioZoneCtlr::Source(int i) const { return At(m_sources, i); }
CModeCategory* CAudioZoneCtlr::ModeCategory(int i) const { return At(m_modeCategories, i); }

// With duplicate ids the first source added wins.
CAudioSource* CAudioZoneCtlr::SourceByID(int id) const {
    for (const auto& source : m_sources)
        if (source->ID() == id) return source.get();
    return nullptr;
}

int CAudioZoneCtlr::SourceIndex(const CAudioSource* source) const {
    for (int i = 0; i < MaxSources(); ++i)
        if (source && m_sources[static_cast<std::size_t>(i)].get() == source) return i;
    return -1;
}

int CAudioZoneCtlr::ZoneIndex(const CAudioZone* zone) const {
    for (int i = 0; i < NZones(); ++i)
        if (zone && m_zones[static_cast<std::size_t>(i)].get() == zone) return i;
    return -1;
}

// Changes the word in place, despite the name. With word 5, index 1 on gives 7 and index 0 off
// gives 4. An index outside 0 to 31 leaves the word alone, and the unsigned arithmetic keeps bit
// 31 clear of signed overflow.
void CAudioZoneCtlr::GetBitIndex(int& word, int index, int on) {
    if (index < 0 || index > 31) return;
    const unsigned bit = 1u << index;
    word = static_cast<int>(on ? static_cast<unsigned>(word) | bit : static_cast<unsigned>(word) & ~bit);
}

CQMString CAudioZoneCtlr::SourceName(CAudioSource* source) {
    if (!source) return CQMString();
    if (!source->DisplayName().IsEmpty()) return source->DisplayName();
    CQMString name(CQMSTRING_CHAR);
    // The number is the place counted from 1, so the first source reads "Source 1". It isn't
    // stored, and follows the source's place in the list.
    name.Format("Source %d", SourceIndex(source) + 1);
    return name;
}

CQMString CAudioZoneCtlr::ZoneName(CAudioZone* zone) {
    CQMString name(CQMSTRING_CHAR);
    name.Format("Zone %d", ZoneIndex(zone) + 1);
    return name;
}

CAudioZone* CAudioZoneCtlr::ZoneByLogicalID(int id) const {
    for (const auto& zone : m_zones)
        if (zone->LogicalID() == id) return zone.get();
    return nullptr;
}

int CAudioZoneCtlr::ActiveLocalZoneSourceIndex(const CAudioZone* zone, int) const {
    return zone ? SourceIndex(SourceByID(zone->ActiveSourceID())) : -1;
}

void CAudioZoneCtlr::BroadcastZoneSoundAttribs(CAudioZone* zone, CServerClient* client) {
    CCallLog::Record("BroadcastZoneSoundAttribs(%d, %d)", zone ? zone->ID() : 0, client ? 1 : 0);
    // Cleared before the push, so that a SoundAttrib call that comes later marks the controller
    // again.
    m_bSoundAttribsChanged = 0;
    if (zone) zone->PushLevels();
    else
        for (int i = 0; i < NZones(); ++i) Zone(i)->PushLevels();
}

void CAudioZoneCtlr::RepairSourceName(CAudioSource* source) {
    if (source && source->DisplayName().IsEmpty()) source->SetDisplayName(source->ConfigName());
}

// The pointer stays good as the list grows, since the list holds pointers. The order of adding
// fixes the category's index, and with it the attribute ExecuteListenMode sets.
CModeCategory* CAudioZoneCtlr::AddModeCategory(const CQMString& name) {
    m_modeCategories.push_back(std::make_unique<CModeCategory>(name));
    return m_modeCategories.back().get();
}

int CAudioZoneCtlr::ReadData(CQMFile* file, int version, int sourceCount, int zoneCount) {
    if (!CSystemComponent::ReadData(file, version)) return 0;
    if (zoneCount < 0) zoneCount = NZones();
    for (int i = 0; i < zoneCount; ++i) {
        // A record without a zone is read into the spare and dropped, to keep the file position
        // right for what follows. With 8 saved zones and 6 present, records 6 and 7 go there, and
        // the sources are still found.
        CAudioZone spare(this);
        CAudioZone* zone = i < NZones() ? Zone(i) : &spare;
        if (!zone->Read(file, version)) return 0;
        // Reserves the ids of dropped records too.
        CIDServer::Reserve(zone->ID());
    }
    for (int i = 0; i < sourceCount; ++i) {
        CAudioSource spare;
        CAudioSource* source = i < MaxSources() ? Source(i) : &spare;
        if (!source->Read(file, version)) return 0;
        if (source->ID() != CAudioSource::kNoComponent) CIDServer::Reserve(source->ID());
    }
    return 1;
}

int CAudioZoneCtlr::ReadData(CQMFile* file, int version) { return ReadData(file, version, MaxSources(), -1); }

int CAudioZoneCtlr::WriteData(CQMFile* file, int version) {
    // The base data, then zones, then sources, as ReadData takes them. No counts are written here,
    // so the reader has to know them.
    if (!CSystemComponent::WriteData(file, version)) return 0;
    for (const auto& zone : m_zones)
        if (!zone->Write(file, version)) return 0;
    for (const auto& source : m_sources)
        if (!source->Write(file, version)) return 0;
    return 1;
}

void CAudioZoneCtlr::Install() {
    // Ids are settled before RegisterEventServer because a zone's events are later deleted by its
    // id; zones left at 0 would share one owner. An unset id is 0 for a zone but kNoComponent for
    // a source.
    for (const auto& zone : m_zones)
        if (zone->ID() == 0) zone->SetID(CIDServer::NewID());
    for (const auto& source : m_sources)
        if (source->ID() == CAudioSource::kNoComponent) source->SetID(CIDServer::NewID());
    CSystemComponent::Install();
    for (const auto& zone : m_zones) zone->RegisterEventServer();
}

void CAudioZoneCtlr::NumberZones(int firstLogicalId) {
    for (int i = 0; i < NZones(); ++i) {
        // Replaces any id the zone had. With firstLogicalId 10, three zones get logical ids 10, 11
        // and 12.
        Zone(i)->SetID(CIDServer::NewID());
        Zone(i)->SetLogicalID(firstLogicalId + i);
    }
    if (CAudioZone* first = Zone(0)) CAudioServer::Instance()->TabLayoutManager()->AppendAllTabID(first->ID(), 0);
}

void CAudioZoneCtlr::UnInstall() {
    // Needs the ids the zones had at Install; a zone renumbered in between would leave its events
    // behind.
    for (const auto& zone : m_zones) CEventServer::DeleteAllByOwner(zone->ID());
    CSystemComponent::UnInstall();
}

int CAudioZoneCtlr::Transfer(int, CQMMSG*) { return 0; }

CQMString CAudioZoneCtlr::CleanName(const CQMString& name) {
    CQMString clean(name);
    clean.TrimLeft(" ");
    clean.TrimRight(" ");
    return clean;
}

int CAudioZoneCtlr::SetActiveSource(CAudioZone*, CAudioSource*) { return 0; }
int CAudioZoneCtlr::SetMute(CAudioZone*, int) { return 0; }
int CAudioZoneCtlr::SetZoneVolume(CAudioZone*, int) { return 0; }
int CAudioZoneCtlr::ZoneCommand(CAudioZone*, int, int, int) { return 0; }

int CAudioZoneCtlr::TurnOffAllZones() {
    int done = 0;
    // The |= keeps the loop going after a zone has answered, so every zone gets the command; the
    // result is nonzero when at least one took it.
    for (const auto& zone : m_zones) done |= ZoneCommand(zone.get(), kCmdZoneOff, 0, 0);
    return done;
}

int CAudioZoneCtlr::ExecuteListenMode(CServerClient*, CAudioZone* zone, int category, int option) {
    CModeCategory* mode = ModeCategory(category);
    if (!zone || !mode || option < 0 || option >= mode->NOptions()) return 0;
    // Attributes 0 and 1 are bass and treble, so category 1 with option 3 stores 3 in attribute 3.
    zone->SoundAttrib(2 + category, option);
    return 1;
}

void CAudioZoneCtlr::SourceInfo(CAudioSystem* system, const CQMString& artist, const CQMString& title) {
    // The narrowed texts are temporaries that live until the call ends, so their c_str pointers
    // must not be kept beyond it.
    CCallLog::Record("SourceInfo(%d, %d, %s, %s)", ID(), system ? system->ID() : -1, NarrowText(artist).c_str(), NarrowText(title).c_str());
}
