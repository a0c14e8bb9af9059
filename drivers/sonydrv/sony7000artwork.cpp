// Cover pictures from the content-service gateway: a disc that has a genre but no picture is
// looked up; the answer's picture is written, whole or not at all, to the disc's cover file.
#include <memory>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "drivers/sonydrv/sony7000.h"
#include "varkel/audio/discgenre.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/wholefile.h"

namespace {

constexpr const char* kSource = "Sony7000";

// A disc the changer has not named yet is not looked up.
bool NamedBySlot(const CDisc& disc) {
    const CQMString& name = disc.Name();
    return name.GetLength() > 5 && name.Left(5) == "Slot ";
}

std::string Quoted(const CDisc& disc) { return " \"" + NarrowText(disc.Name()) + "\""; }

}  // namespace

bool CSony7000::HasCoverArt(const CDisc& disc) const {
    return CQMFile(CQMString(disc.CoverArtPath(ID()).c_str())).Exists() != 0;
}

int CSony7000::GetDVDArtwork(CDisc* disc, void*, int senderId, const CQMString&, int, int) {
    if (!disc) return 1;
    QMLock(kSource, 1344);
    CQMString genre;
    bool skip = false;
    {
        CQMCriticalLock lock(m_listLock, kSource, __LINE__);
        skip = NamedBySlot(*disc);
        if (const CDiscGenre* found = m_genreList.GenreAt(disc->m_nGenreID)) genre = found->Name();
    }
    if (!skip) {
        CQMMSG request(static_cast<std::int16_t>(senderId), kArtworkRequest, 0, 1);
        CQMString player(CQMSTRING_CHAR);
        player.Format("%d", ID());
        {
            CQMCriticalLock lock(m_listLock, kSource, __LINE__);
            disc->GetMSGDescription(genre, player, &request);
        }
        try {
            CallDwyrnel(&request, kArtworkTimeoutSeconds);
        } catch (const std::exception& failure) {
            Trace("CSony7000::GetDVDArtwork reports ERROR in CallDwyrnel(): %s\n", failure.what());
        }
    }
    QMUnlock();
    return 1;
}

void CSony7000::OnDwyrnelReply(CQMMSG* message) {
    if (!message) return;
    if (message->MessageID() == kGatewayError) {
        Trace("Dwyrnel Error: %s", NarrowText(message->GetString()).c_str());
        return;
    }
    if (message->MessageID() != kArtworkReply) return;
    std::int32_t unused = 0, number = 0, size = 0;
    message->GetInt(&unused);
    message->GetInt(&number);
    message->GetInt(&size);
    CQMCriticalLock lock(m_listLock, kSource, __LINE__);
    const CDisc* disc = m_discList.FindDiscBySlot(number);
    if (message->Error() || size < 1) {
        Trace("Cover Art not found for: #%d%s", number, disc ? Quoted(*disc).c_str() : "");
        return;
    }
    // The picture must lie inside the record that announces it.
    if (size > message->DataSize() - message->Position()) {
        Trace("WARNING: Cover Art for #%d announces %d bytes, the reply holds %d", number, size,
              message->DataSize() - message->Position());
        return;
    }
    auto data = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(size));
    if (!message->GetData(data.get(), size)) return;
    if (!disc) return;
    WriteWholeFile(disc->CoverArtPath(ID()), [&](CQMFile& file) { return file.WriteBytes(data.get(), size) != 0; });
    Trace("Cover Art received for: #%d%s", number, Quoted(*disc).c_str());
}

void CSony7000::OnDwyrnelTimeout(int senderId) {
    Trace("ERROR: (CSony7000) Dwyrnel response not received for SenderID = %d", senderId);
}
