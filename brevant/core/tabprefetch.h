#pragma once
#include <cstdint>
#include <memory>

#include "common/qmquery.h"
#include "common/qmstring.h"

// One entry of the controller's main tab list. Made for every entry as soon as the list is read,
// it sends that tab's first requests at once, so that all tabs' answers are on their way before
// the top bar builds the tabs one by one; each answer stays in its query for the tab to read.
class CTabPrefetch {
public:
    static constexpr int kPhotosTimeoutMs = 30000;

    CTabPrefetch(int kind, const CQMString& name);
    virtual ~CTabPrefetch();
    CTabPrefetch(const CTabPrefetch&) = delete;
    CTabPrefetch& operator=(const CTabPrefetch&) = delete;

    int GetKind() const { return m_nKind; }
    const CQMString& GetName() const { return m_strName; }
    // Null when the kind asks nothing (or only one thing, for the second).
    CQMQuery* GetFirstQuery() const { return m_pFirstQuery.get(); }
    CQMQuery* GetSecondQuery() const { return m_pSecondQuery.get(); }

private:
    int m_nKind;
    CQMString m_strName;
    std::unique_ptr<CQMQuery> m_pFirstQuery;
    std::unique_ptr<CQMQuery> m_pSecondQuery;
};
