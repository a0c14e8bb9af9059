#include "varkel/audio/audiozonerecords.h"

#include <vector>

#include "common/qmmsg.h"
#include "varkel/audio/audiokeypad.h"
#include "varkel/audio/audioservice.h"
#include "varkel/audio/audiosource.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/dvdplayer.h"
#include "varkel/audio/sourceword.h"
#include "varkel/audio/audiozone.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/system/system.h"

namespace zonerecords {

int CurrentSourceID(const CAudioZone& zone) {
    const CAudioZoneCtlr* controller = zone.Controller();
    if (!zone.IsOn() || !controller || !controller->SourceByID(zone.ActiveSourceID())) return kNone;
    return zone.ActiveSourceID();
}

namespace {

CSystemComponent* FeedOf(const CAudioSource& source) {
    CSystem* system = CSystem::Instance();
    if (!system || source.SysCompID() == CAudioSource::kNoComponent) return nullptr;
    return system->ComponentByID(source.SysCompID());
}

// A keypad's page kind: the one it names, else a live layout when its status is a layout.
int KeypadWord(CAudioKeypad& keypad) {
    const int named = keypad.TabletPageType();
    if (named == sourceword::kTvChannels || named == sourceword::kKeypadPage) return named;
    CQMMSG status(0, 0);
    std::int32_t kind = 0;
    if (!keypad.GetStatus(nullptr, &status)) return sourceword::kPlain;
    status.ResetRead();
    return status.GetInt(&kind) && kind == 1 ? sourceword::kLiveLayout : sourceword::kPlain;
}

}  // namespace

int SourceWord(const CAudioSource& source) {
    CSystemComponent* feed = FeedOf(source);
    if (auto* tuner = dynamic_cast<CAudioTuner*>(feed)) return tuner->SubSourceType();
    if (dynamic_cast<CDVDPlayer*>(feed)) return sourceword::kLayout;
    if (auto* media = dynamic_cast<CAudioSystem*>(feed)) {
        if (!media->MP3Source().PlayerReady()) return sourceword::kPlayerWaiting;
        return media->PlayQueue() ? sourceword::kQueuePlayer : sourceword::kStreamPlayer;
    }
    const int word = dynamic_cast<CAudioKeypad*>(feed) ? KeypadWord(*static_cast<CAudioKeypad*>(feed)) : sourceword::kPlain;
    // A plain input has nothing to show but the choice of sources, which then stays on the screen.
    return sourceword::Kind(word) == sourceword::kPlain ? word | sourceword::kNoSourceView : word;
}

// The component whose page the media page shows: a disc player's layout, a keypad's live page.
int SourceToken(const CAudioSource& source) {
    CSystemComponent* feed = FeedOf(source);
    if (dynamic_cast<CDVDPlayer*>(feed)) return feed->ID();
    const int kind = SourceWord(source);
    return kind == sourceword::kLiveLayout || kind == sourceword::kKeypadPage ? feed->ID() : 0;
}

namespace {

CAudioSystem* MediaOfZone(const CAudioZone& zone) {
    const int id = CurrentSourceID(zone);
    const CAudioSource* source = id == kNone ? nullptr : zone.Controller()->SourceByID(id);
    return source ? dynamic_cast<CAudioSystem*>(FeedOf(*source)) : nullptr;
}

}  // namespace

std::vector<CAudioService*> BrowseServices(const CAudioZone& zone) {
    CAudioSystem* media = MediaOfZone(zone);
    return media ? media->AttachedServices() : std::vector<CAudioService*>();
}

std::uint64_t BrowseMark(const CAudioZone& zone) {
    CAudioSystem* media = MediaOfZone(zone);
    std::uint64_t mark = media && media->ActiveService() ? static_cast<std::uint64_t>(media->ActiveService()->AttachedID()) : 0;
    for (const CAudioService* service : BrowseServices(zone)) mark = mark * 1000003 + static_cast<std::uint64_t>(service->AttachedID());
    return mark;
}

// The source, its word and token, a reserved int, then the browse list: its count and per
// service its id, name, kind 0 and two empty icon texts (the controller keeps no icons).
void PutZoneState(CQMMSG& record, const CAudioZone& zone) {
    const int id = CurrentSourceID(zone);
    const CAudioSource* source = id == kNone ? nullptr : zone.Controller()->SourceByID(id);
    record.PutInt(id);
    record.PutInt(source ? SourceWord(*source) : 0);
    record.PutInt(source ? SourceToken(*source) : 0);
    record.PutInt(0);
    const std::vector<CAudioService*> services = BrowseServices(zone);
    record.PutInt(static_cast<std::int32_t>(services.size()));
    for (const CAudioService* service : services) {
        record.PutInt(service->AttachedID());
        record.PutString(service->Name());
        record.PutInt(0);
        record.PutString(CQMString(""));
        record.PutString(CQMString(""));
    }
}

void PutVolume(CQMMSG& record, const CAudioZone& zone) {
    record.PutInt(zone.PanelVolume());
    record.PutInt(zone.MuteState());
    record.PutInt(kVolumeModeBars);
}

void PutLevels(CQMMSG& record, const CAudioZone& zone) {
    const int categories = zone.Controller() ? zone.Controller()->NModeCategories() : 0;
    record.PutInt(zone.ID());
    record.PutInt(2 + categories);
    record.PutInt(kLevelVolume);
    record.PutInt(zone.PanelVolume());
    record.PutInt(kLevelMute);
    record.PutInt(zone.MuteState());
    for (int c = 0; c < categories; ++c) {
        record.PutInt(kLevelFirstMode + c);
        record.PutInt(zone.SoundAttrib(kLevelFirstMode + c));
    }
}

namespace {

void PutZoneDescription(CQMMSG& record, CAudioZoneCtlr& controller, CAudioZone& zone) {
    const CQMString name = zone.Name().IsEmpty() ? controller.ZoneName(&zone) : zone.Name();
    record.PutString(name);
    // A zone with listen modes or a keypad page has its settings layout, named by its id (4618).
    record.PutInt(controller.NModeCategories() > 0 || controller.BuildsKeypadPages() ? zone.ID() : kNone);
    record.PutInt(kZoneHasVolumeAndMute);
    record.PutInt(1);
    record.PutString(CQMString("Sources"));
    std::vector<CAudioSource*> sources;
    for (int i = 0; i < controller.MaxSources(); ++i)
        if (controller.Source(i)->InputConfigured()) sources.push_back(controller.Source(i));
    record.PutInt(static_cast<std::int32_t>(sources.size()));
    for (CAudioSource* source : sources) {
        record.PutInt(source->ID());
        record.PutInt(SourceWord(*source));
        record.PutString(controller.SourceName(source));
        record.PutString(CQMString(sourceword::Icon(SourceWord(*source))));
    }
}

}  // namespace

void PutZoneList(CQMMSG& record) {
    CSystem* system = CSystem::Instance();
    const int controllers = system ? system->NAudioZoneCtlr() : 0;
    // Zones of several controllers may share their names ("Zone 2"): the tab's group strip then
    // shows which controller each belongs to.
    record.PutInt(controllers > 1 ? kShowGroupStrip : 0);
    record.PutInt(kNone);  // the panel's own zone: none
    record.PutInt(0);      // no trailer entry
    record.PutInt(controllers);
    for (int c = 0; c < controllers; ++c) {
        CAudioZoneCtlr* controller = system->AudioZoneCtlr(c);
        record.PutInt(kEntryGroup);
        record.PutInt(controller->ID());
        record.PutString(controller->Name());
        record.PutInt(0);
        record.PutInt(controller->NZones());
        for (int z = 0; z < controller->NZones(); ++z) {
            record.PutInt(kEntryZone);
            record.PutInt(controller->Zone(z)->ID());
            PutZoneDescription(record, *controller, *controller->Zone(z));
        }
    }
}

}  // namespace zonerecords
