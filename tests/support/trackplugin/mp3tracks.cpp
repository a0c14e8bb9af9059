// The players' road tests' media server stand-in: it serves the house's MP3 track files (the core's
// CMP3Track) and no component, as a media plug-in registers the file type of its shares.
#include "varkel/audio/mp3track.h"
#include "varkel/plugins/pluginexports.h"

namespace {
constexpr int kMP3TrackType = 1;
}

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int, CQMObList*) {}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef*) { return nullptr; }

QM_PLUGIN_EXPORT void LoadAudioFileTypes(CQMObList* list) {
    AppendSystemComponentDef(list, kMP3TrackType, CQMString("MP3 Track"), CQMString(""));
}

QM_PLUGIN_EXPORT CAudioFile* CreateAudioFile(int type, QMT_TRACK* track) {
    return type == kMP3TrackType && track ? new CMP3Track(*track, type) : nullptr;
}
