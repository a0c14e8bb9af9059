/*
 * Writes what a media system is playing into a record, preferring the system's own queue answers
 * and falling back to its music source or an empty track list.
 */
#include "varkel/panels/mediafamily.h"

#include "common/qmmsg.h"
#include "varkel/audio/audiosystem.h"

bool CMediaFamily::Serves(CSystemComponent& component) { return dynamic_cast<CAudioSystem*>(&component) != nullptr; }

void CMediaFamily::PutSourceInfo(CQMMSG& record, CAudioZone&, CSystemComponent& component) {
    // The unchecked cast relies on Serves having accepted this component.
    auto& system = static_cast<CAudioSystem&>(component);
    // The stream form also steps in when a queue exists but HandleGetState returns false.
    if (!system.PlayQueue() || !system.HandleGetState(&record)) PutStreamInfo(record, system);
}

void CMediaFamily::PutTrackList(CQMMSG& record, CAudioZone&, CSystemComponent& component) {
    auto& system = static_cast<CAudioSystem&>(component);
    // Without a queue answer, a single 0 is written.
    if (!system.PlayQueue() || !system.HandleGetAllItems(&record)) record.PutInt(0);
}

void CMediaFamily::PutStreamInfo(CQMMSG& record, CAudioSystem& system) {
    CMP3Source& music = system.MP3Source();
    record.PutInt(kStreamPlayer);
    record.PutString(music.CurrentTrackTitle());
    record.PutString(music.CurrentTrackArtist());
    record.PutString(music.CurrentTrackPath());
    record.PutString(CQMString(""));
    for (int i = 0; i < 4; ++i) record.PutInt(0);
    record.PutColor(0);
    record.PutInt(0);
}
