/*
 * Loads and saves a player's disc information and tells its sinks of changes. The file starts with
 * a data version, which is handed to the player's own virtual ReadDiscInfo or WriteDiscInfo for
 * the rest.
 */
#include "varkel/audio/dvdplayer.h"

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/system/system.h"
#include "varkel/runtime/wholefile.h"

CDVDPlayer* CDVDPlayer::ByID(int id) {
    CSystem* system = CSystem::Instance();
    return system ? system->DVDPlayerByID(id) : nullptr;
}

std::u16string CDVDPlayer::DiscInfoPath() const {
    const std::string id = std::to_string(ID());
    return u"DISCINFO\\" + std::u16string(id.begin(), id.end()) + u".dat";
}

int CDVDPlayer::ReadDiscInfo() {
    CQMFile file{CQMString(DiscInfoPath().c_str())};
    // A missing file returns 0 without a report; one that exists but fails to read is reported.
    if (!file.Exists()) return 0;
    std::int32_t version = 0;
    if (file.Open(CQMFile::kRead) && file.ReadInt(version) && ReadDiscInfo(&file, version)) return 1;
    CSystem::Report("the disc information of player %d (%s) could not be read", ID(), NarrowText(Name()).c_str());
    return 0;
}

int CDVDPlayer::WriteDiscInfo() {
    // The version must come first, because ReadDiscInfo takes it off before the player's part.
    const int written = WriteWholeFile(DiscInfoPath(), [this](CQMFile& file) {
        return file.WriteInt(CSystem::kDataVersion) && WriteDiscInfo(&file, CSystem::kDataVersion);
    });
    if (!written)
        CSystem::Report("the disc information of player %d (%s) could not be written", ID(), NarrowText(Name()).c_str());
    return written;
}

void CDVDPlayer::BroadcastDiscInfo() {
    CCallLog::Record("BroadcastDiscInfo(%d)", ID());
    CQMMSG notice(0, kMsgDiscInfoChanged);
    notice.PutInt(ID());
    SendToSinks(notice);
}

void CDVDPlayer::BroadcastStatus() {
    CCallLog::Record("BroadcastStatus(%d, %d, %d)", ID(), m_nCurrentDisc, m_nPlayMode);
    // Without sinks the record isn't built, so GetStatus isn't called.
    if (!NSinks()) return;
    CQMMSG status(0, kMsgStatus);
    PutStatus(&status);
    SendToSinks(status);
}

void CDVDPlayer::PutStatus(CQMMSG* record) {
    if (GetStatus(record)) return;
    // Starts the record afresh under the same message id, so nothing a refusing GetStatus may have
    // put in precedes the three fallback values.
    record->Reinit(record->MessageID(), 0);
    record->PutInt(ID());
    record->PutInt(m_nPlayMode);
    record->PutInt(0);
}
