#include "brevant/pages/media/library/trackspage.h"

#include <algorithm>

#include "brevant/pages/media/kit/alphajumpwnd.h"
#include "brevant/pages/media/kit/auddata.h"
#include "brevant/pages/media/kit/lbaudioitem.h"
#include "brevant/pages/media/kit/librarylevel.h"
#include "brevant/pages/media/kit/librarypanes.h"
#include "brevant/pages/media/kit/librarypopup.h"
#include "brevant/pages/media/library/tracklist.h"
#include "common/qmmsg.h"
#include "common/stringlib.h"

namespace {
constexpr std::uint32_t kListStyle = 0x180000;
constexpr int kColumns = 3;
namespace command {
enum : int { kTrackTapped = 1006, kTrackAdd = 1007, kTrackPlay = 1008, kTracksDone = 2002 };
}  // namespace command

bool UsesLetterIndex() {
    const CStringLib* dictionary = CStringLib::Instance();
    return !dictionary || dictionary->UsesLetterIndex();
}
}  // namespace

CTracksPage::CTracksPage(CQMWindow* parent, CAudioZoneData* zone, const CQMRect& rect, CLibraryPage* previous)
    : CLibraryPage(parent, zone, rect, previous) {
    const int index = previous ? 1 : 0;
    librarylevel::SetFirstLevel(this, index, kLevelAllTracks, "All Tracks", "MAIN\\96PT\\MEDIALIB\\TRACK");
    m_pTracks = new CTrackList(this, GetContentRect(), zone, command::kTrackTapped, command::kTracksDone,
                               command::kTrackPlay, 0);
    m_pTracks->SetColumns(kColumns);
    m_pTracks->SetListStyle(kListStyle, 1);
    AddChild(m_pTracks);
    if (UsesLetterIndex()) {
        m_pJump = new CAlphaJumpWnd(this, m_pTracks, GetContentRect(), 0);
        m_pTracks->SetIndexBar(m_pJump);
        AddChild(m_pJump);
    }
    m_nLevel = kLevelAllTracks;
    Layout();
    m_pTracks->RequestAll();
}

CTracksPage::~CTracksPage() = default;

void CTracksPage::Layout() {
    CLibraryPage::Layout();
    if (!m_pTracks) return;
    const CQMRect area = librarypanes::ListArea(this);
    const int strip = m_pJump ? std::min(kJumpStrip, area.width) : 0;
    m_pTracks->SetRect({0, area.y, area.width - strip, area.height});
    if (m_pJump) m_pJump->SetRect({area.width - strip, area.y - 1, std::min(kJumpWidth, strip), area.height + 2});
}

void CTracksPage::Refresh(int repaint) {
    m_pTracks->RemoveAll(repaint);
    m_pTracks->RequestAll();
}

void CTracksPage::OnReselect() {
    CLibraryPage::OnReselect();
    OpenLibraryPopup(this);
}

CQMWindow* CTracksPage::SendCommand(int id) {
    const auto* track = static_cast<const CLBAudioItem*>(m_pTracks->GetSelectedItem());
    if ((id == command::kTrackAdd || id == command::kTrackPlay) && track && GetZone())
        GetZone()->SendItemCommand(track->GetEntryID(), track->GetSecondID(), track->GetValue(), id == command::kTrackPlay);
    return this;
}
