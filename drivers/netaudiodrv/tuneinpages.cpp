#include "drivers/netaudiodrv/tuneinpages.h"

#include <memory>

#include "drivers/netaudiodrv/tuneincommunicator.h"
#include "drivers/netaudiodrv/tuneinservice.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/narrowtext.h"

namespace {
constexpr const char* kNoContent = "No content found";
constexpr const char* kInvalidResponse = "Invalid server response received";
}  // namespace

CPageInternetAudio_TuneIn::CPageInternetAudio_TuneIn(CInternetAudioServiceTuneIn* service, int id, const CQMString& title)
    : CPageInternetAudio(service, id, title, kHomePage, CQMString(kRootTitle)), m_pTuneIn(service) {}

const COpmlTuneIn* CPageInternetAudio_TuneIn::NodeFor(int itemId) const {
    const long index = static_cast<long>(itemId) - ID() - 1;
    if (index < 0 || index >= static_cast<long>(m_nodes.size())) return nullptr;
    return m_nodes[static_cast<std::size_t>(index)].get();
}

bool CPageInternetAudio_TuneIn::Request(const CQMString& path) {
    try {
        CCommunicatorTuneIn(m_pTuneIn->Directory(), path, m_nodes);
        return true;
    } catch (const CQMString& failure) {
        m_nodes.clear();
        AddListEntry(1, 0, failure);
    } catch (...) {
        m_nodes.clear();
        AddListEntry(1, 0, CQMString(kInvalidResponse));
    }
    return false;
}

void CPageInternetAudio_TuneIn::AddToPlaylist(std::int16_t, int itemId) {
    const COpmlTuneIn* node = NodeFor(itemId);
    if (!node) return;
    if (node->Kind() != COpmlTuneIn_Audio::kKind) {
        AssertWrap(".\\Service_TuneIn\\PageTuneIn", 1);
        return;
    }
    const auto* station = static_cast<const COpmlTuneIn_Audio*>(node);
    auto record = std::make_unique<CStationItemTuneIn>();
    record->text1 = station->guideId;
    record->text2 = station->nowPlayingId;
    record->bitrate = station->bitrate;
    record->image = station->image;
    record->directoryUrl = station->url;
    // A station's display texts and length stay empty.
    const CQMString none("");
    m_pTuneIn->AddPlaylistItem(none, none, none, 0, std::move(record));
}

CPage_TuneIn_Home::CPage_TuneIn_Home(CInternetAudioServiceTuneIn* service)
    : CPageInternetAudio_TuneIn(service, kHomePage, CQMString(kRootTitle)) {
    AddListEntry(kPresets, 1, CQMString("My Presets"));
    AddListEntry(kBrowse, 1, CQMString("Browse"));
    AddListEntry(kSearch, 8, CQMString("Search"));
    AddListEntry(kAccount, 1, CQMString("Account"));
    AddListEntry(kReport, 1, CQMString("Report"));
}

CPageInternetAudio* CPage_TuneIn_Home::Open(int listId, int itemId, const CQMString&) {
    if (listId != kHomePage) return nullptr;
    if (itemId == kBrowse) return new CPage_TuneIn_Browse(TuneIn(), kBrowse, CQMString("Browse"), CQMString("Browse.ashx?c=index"));
    return TuneIn()->CreateHomePage(itemId);
}

CPage_TuneIn_Browse::CPage_TuneIn_Browse(CInternetAudioServiceTuneIn* service, int id, const CQMString& title,
                                         const CQMString& path)
    : CPageInternetAudio_TuneIn(service, id, title) {
    if (!Request(path)) return;
    if (Nodes().empty()) AddListEntry(1, 0, CQMString(kNoContent));
    for (std::size_t i = 0; i < Nodes().size(); ++i)
        for (const CListEntry& entry : Nodes()[i]->ListEntries(id + static_cast<int>(i) + 1))
            AddListEntry(entry.id, entry.kind, entry.title);
}

CPageInternetAudio* CPage_TuneIn_Browse::Open(int listId, int itemId, const CQMString& text) {
    if (CPageInternetAudio* back = CPageInternetAudio::Open(listId, itemId, text)) return back;
    if (listId != ID()) return TuneIn()->CreateHomePage(listId);
    const COpmlTuneIn* node = NodeFor(itemId);
    if (!node) return nullptr;
    try {
        return node->Page(TuneIn(), itemId);
    } catch (const CQMString& failure) {
        return TuneIn()->CreateErrorPage(failure);
    }
}

CPage_TuneIn_StationDetails::CPage_TuneIn_StationDetails(CInternetAudioServiceTuneIn* service,
                                                         const COpmlTuneIn_Audio* station)
    : CPageInternetAudio_TuneIn(service, kStationPage, station ? station->Text() : CQMString("")) {
    if (!station) {
        AddListEntry(1, 0, CQMString(CInternetAudioServiceDirect::kServerError));
        return;
    }
    CQMString path(CQMSTRING_CHAR);
    path.Format("Describe.ashx?id=%s&detail=genre,recommendation", NarrowText(station->guideId).c_str());
    if (!Request(path)) return;
    AddListEntry(kAddPreset, 1, CQMString("Add station to My Presets"));
    CQMString play(CQMSTRING_CHAR);
    play.Format("Play Station: %s", NarrowText(station->Text()).c_str());
    AddListEntry(kPlayStation, 2, play);
    for (std::size_t i = 0; i < Nodes().size(); ++i)
        for (const CListEntry& entry : Nodes()[i]->ListEntries(kStationPage + static_cast<int>(i) + 1))
            AddListEntry(entry.id, entry.kind, entry.title);
}

CPageInternetAudio* CPage_TuneIn_StationDetails::Open(int listId, int itemId, const CQMString& text) {
    if (CPageInternetAudio* back = CPageInternetAudio::Open(listId, itemId, text)) return back;
    if (listId == ID()) return nullptr;
    return TuneIn()->CreateHomePage(listId);
}

CPage_TuneIn_Error::CPage_TuneIn_Error(CInternetAudioServiceTuneIn* service, const CQMString& text)
    : CPageInternetAudio_TuneIn(service, kErrorPage, CQMString("ERROR")) {
    AddListEntry(1, 0, text);
}

CPageInternetAudio* CPage_TuneIn_Error::Open(int listId, int itemId, const CQMString& text) {
    if (CPageInternetAudio* back = CPageInternetAudio::Open(listId, itemId, text)) return back;
    return TuneIn()->CreateHomePage(listId);
}
