#include "varkel/house/tablayout.h"

#include <algorithm>

#include "common/qmfile.h"
#include "common/qmmsg.h"

namespace {

// More tabs than any screen lists: a larger count is a damaged file or record.
constexpr int kMaxTabs = 4096;

}  // namespace

int CTabLayout::IndexOf(int id) const {
    const auto at = std::find(m_ids.begin(), m_ids.end(), id);
    return at == m_ids.end() ? -1 : static_cast<int>(at - m_ids.begin());
}

void CTabLayout::LoadCurrentTabID(CQMMSG* msg) const {
    if (!msg) return;
    msg->PutInt(NTabs());
    for (int id : m_ids) msg->PutInt(id);
}

bool CTabLayout::SaveCurrentTabID(CQMMSG* msg) {
    std::int32_t n = 0;
    if (!msg || !msg->GetInt(&n) || n < 0 || n > kMaxTabs) return false;
    std::vector<int> ids;
    for (std::int32_t i = 0; i < n; ++i) {
        std::int32_t id = 0;
        if (!msg->GetInt(&id)) return false;
        ids.push_back(id);
    }
    m_ids = std::move(ids);
    return true;
}

bool CTabLayout::Read(CQMFile* file) {
    std::int32_t n = 0;
    if (!file || !file->ReadInt(n) || n < 0 || n > kMaxTabs) return false;
    std::vector<int> ids;
    for (std::int32_t i = 0; i < n; ++i) {
        std::int32_t id = 0;
        if (!file->ReadInt(id)) return false;
        ids.push_back(id);
    }
    m_ids = std::move(ids);
    return true;
}

bool CTabLayout::Write(CQMFile* file) const {
    if (!file || !file->WriteInt(NTabs())) return false;
    return std::all_of(m_ids.begin(), m_ids.end(), [&](int id) { return file->WriteInt(id) != 0; });
}
