#include "drivers/netaudiodrv/pageinternetaudio.h"

#include <algorithm>

#include "common/qmmsg.h"
#include "drivers/netaudiodrv/internetaudioservicedirect.h"
#include "varkel/runtime/narrowtext.h"

namespace {

// The parent of a page with the id made while the service shows left (the page being left).
CPageInternetAudio* ParentFor(int id, CPageInternetAudio* left) {
    if (!left) return nullptr;
    CPageInternetAudio* above = left->Parent();
    if (left->ID() == CPageInternetAudio::kErrorPage) return above;
    if (above && id == above->ID()) return above->Parent();
    if (id == CPageInternetAudio::kHomePage) return nullptr;
    if (id == left->ID()) return above;
    return left;
}

}  // namespace

CPageInternetAudio::CPageInternetAudio(CInternetAudioServiceDirect* service, int id, const CQMString& title, int rootId,
                                       const CQMString& rootTitle)
    : m_pService(service), m_nID(id), m_title(title) {
    m_pParent = ParentFor(id, service ? service->CurrentPage() : nullptr);
    m_path.push_back({rootId, rootTitle});
    if (!InPath(id)) m_path.push_back({id, title});
    if (m_pParent && !InPath(m_pParent->ID())) {
        CQMString shown = m_pParent->Title();
        if (shown.GetLength() > kBackTitleLength) shown = shown.Left(kBackTitleLength);
        InsertPathEntry(1, {m_pParent->ID(), CQMString(("Back to: " + NarrowText(shown)).c_str())});
    }
}

CPageInternetAudio* CPageInternetAudio::Open(int listId, int itemId, const CQMString&) {
    return itemId == 0 && m_pParent && m_pParent->ID() == listId ? m_pParent : nullptr;
}

CQMString CPageInternetAudio::ItemInfo(int, int, CQMString* first, CQMString* second) {
    if (first) first->Empty();
    if (second) second->Empty();
    return CQMString("");
}

void CPageInternetAudio::WriteToReply(CQMMSG* reply) const {
    if (!reply) return;
    reply->PutInt(static_cast<int>(m_path.size()));
    for (const CPathEntry& entry : m_path) {
        reply->PutInt(entry.id);
        reply->PutString(entry.title);
    }
    reply->PutInt(static_cast<int>(m_list.size()));
    for (const CListEntry& entry : m_list) {
        reply->PutInt(entry.id);
        reply->PutInt(entry.kind);
        reply->PutString(entry.title);
    }
}

void CPageInternetAudio::InsertPathEntry(int position, const CPathEntry& entry) {
    if (position < 0 || position >= static_cast<int>(m_path.size()))
        m_path.push_back(entry);
    else
        m_path.insert(m_path.begin() + position, entry);
}

bool CPageInternetAudio::InPath(int id) const {
    return std::any_of(m_path.begin(), m_path.end(), [id](const CPathEntry& entry) { return entry.id == id; });
}
