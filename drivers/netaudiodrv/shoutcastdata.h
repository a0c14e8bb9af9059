#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "common/qmstring.h"
#include "varkel/runtime/qmtimer.h"

class CQMMSG;
class CServerClient;

// A node of the radio directory's tree as the service caches it: a list of the directory (all
// genres, a genre's sub-genres, a genre's stations) or a station, with the panels that wait for
// the list until it is fetched. The high byte of the id is the node's type.
class CShoutcastData {
public:
    struct CRequest {
        CServerClient* client;
        std::int16_t sinkId;
    };
    struct CEntry {
        int id;
        CQMString name;
    };

    CShoutcastData(int id, const CQMString& name, CShoutcastData* parent);

    int ID() const { return m_nID; }
    int Type() const { return (m_nID >> 24) & 0xff; }
    const CQMString& Name() const { return m_name; }
    CShoutcastData* Parent() const { return m_pParent; }
    int NChildren() const { return static_cast<int>(m_children.size()); }
    bool IsLoaded() const { return m_bLoaded != 0; }
    std::uint32_t AgeMs() const { return m_age.Elapsed(); }
    // Lets the tests age the tree without waiting.
    void SetAgeMs(std::int32_t ms) { m_age.SetElapsed(ms); }

    CShoutcastData* AddChild(int id, const CQMString& name);
    // The fetched list: its entries become the children, and the node is loaded.
    void Load(const std::vector<CEntry>& entries);
    // This node or the first of its descendants with that id, depth first.
    CShoutcastData* Find(int id);
    void AddPending(CServerClient* client, std::int16_t sinkId) { m_pending.push_back({client, sinkId}); }
    std::vector<CRequest> TakePending();

    // The browse reply's path and list after its leading 0: the root title, the chain of nodes
    // from the tree's root down to this one, then the children (stations are kind 3 in a genre's
    // station list, lists kind 1).
    void WriteList(CQMMSG& reply, const CQMString& rootTitle) const;

private:
    const int m_nID;
    std::vector<CRequest> m_pending;
    const CQMString m_name;
    std::vector<std::unique_ptr<CShoutcastData>> m_children;
    CQMTimer m_age;
    CShoutcastData* const m_pParent;
    int m_bLoaded = 0;
};
