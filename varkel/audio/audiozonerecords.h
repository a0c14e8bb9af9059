#pragma once
#include <cstdint>
#include <vector>

class CAudioSource;
class CAudioService;
class CAudioZone;
class CQMMSG;

// The records in which a zone's state reaches the panels, pushed or answered.
namespace zonerecords {

constexpr std::int16_t kMsgZoneState = 4004;
constexpr std::int16_t kMsgVolume = 4005;
constexpr std::int16_t kMsgLevels = 4120;
// The panels' "none" for a source id, and the panels' volume mode that shows the level bars.
constexpr int kNone = 32767;
constexpr int kVolumeModeBars = 3;
// The levels of a zone that a volume control names by key.
constexpr int kLevelVolume = 0;
constexpr int kLevelMute = 1;
// Then one level per listen-mode category of the controller: the option chosen.
constexpr int kLevelFirstMode = 2;
// Entry kinds of the zone list, and the zone flags of a description: volume and mute control.
constexpr int kEntryZone = 0;
constexpr int kEntryGroup = 0x400000;
constexpr int kZoneHasVolumeAndMute = 0x30000;
// Tab flag of the zone list: the panels show the groups' names in a strip under the tiles.
constexpr int kShowGroupStrip = 0x1;

// The source the panels show as current: none while the zone is off.
int CurrentSourceID(const CAudioZone& zone);
// The source's word (sourceword.h) from the component that feeds it, and its token: a player's
// component id (the layout its page shows), else 0.
int SourceWord(const CAudioSource& source);
int SourceToken(const CAudioSource& source);

// Zone state: current source id, source word, source token, a spare int, the browse list.
void PutZoneState(CQMMSG& record, const CAudioZone& zone);
// The audio services attached to the media system the zone's current source feeds from, as its
// browse list names them (their attached ids), and a mark that changes with that list and the
// system's active service.
std::vector<CAudioService*> BrowseServices(const CAudioZone& zone);
std::uint64_t BrowseMark(const CAudioZone& zone);
// Volume: level, mute, volume mode.
void PutVolume(CQMMSG& record, const CAudioZone& zone);
// Level list: the zone's id as the object, then its levels by key.
void PutLevels(CQMMSG& record, const CAudioZone& zone);
// The media tab's zone list: one named group per zone controller, holding the descriptions of
// its zones with their configured sources; with more than one controller, the groups' strip.
void PutZoneList(CQMMSG& record);

}  // namespace zonerecords
