/*
 * Grows, searches and writes out the cached directory tree. A node owns its children and keeps a
 * plain pointer to its parent, so paths are read upwards while ownership runs downwards. Load
 * marks a list as fetched, TakePending hands over the requests parked on it, and WriteList
 * produces the reply that answers them.
 */
#include "drivers/netaudiodrv/shoutcastdata.h"

#include "common/qmmsg.h"

CShoutcastData::CShoutcastData(int id, const CQMString& name, CShoutcastData* parent)
    : m_nID(id), m_name(name), m_pParent(parent) {}

CShoutcastData* CShoutcastData::AddChild(int id, const CQMString& name) {
    m_children.push_back(std::make_unique<CShoutcastData>(id, name, this));
    return m_children.back().get();
}

void CShoutcastData::Load(const std::vector<CEntry>& entries) {
    for (const CEntry& entry : entries) AddChild(entry.id, entry.name);
    m_bLoaded = 1;
}

CShoutcastData* CShoutcastData::Find(int id) {
    if (m_nID == id) return this;
    for (const auto& child : m_children)
        if (CShoutcastData* found = child->Find(id)) return found;
    return nullptr;
}

std::vector<CShoutcastData::CRequest> CShoutcastData::TakePending() {
    std::vector<CRequest> taken;
    // The swap leaves the node's own list empty, so a parked request is handed out once.
    taken.swap(m_pending);
    return taken;
}

void CShoutcastData::WriteList(CQMMSG& reply, const CQMString& rootTitle) const {
    std::vector<const CShoutcastData*> chain;
    for (const CShoutcastData* node = this; node; node = node->m_pParent) chain.insert(chain.begin(), node);
    // The extra step is the root title with id 0: a genre directly under the top node makes a
    // chain of 2 and a count of 3.
    reply.PutInt(static_cast<int>(chain.size()) + 1);
    reply.PutInt(0);
    reply.PutString(rootTitle);
    for (const CShoutcastData* node : chain) {
        reply.PutInt(node->m_nID);
        reply.PutString(node->m_name);
    }
    reply.PutInt(NChildren());
    const int kind = Type() == 3 ? 3 : 1;
    for (const auto& child : m_children) {
        reply.PutInt(child->m_nID);
        reply.PutInt(kind);
        reply.PutString(child->m_name);
    }
}
