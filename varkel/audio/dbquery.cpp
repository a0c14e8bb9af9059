#include "varkel/audio/dbquery.h"

#include <algorithm>
#include <array>

#include "common/qmmsg.h"
#include "platform/codepage.h"
#include "varkel/runtime/serverhost.h"

namespace {

constexpr int kLetterGroups = 28;

// 0 for text that does not begin with a letter, 1 to 26 for A to Z.
int InitialGroup(const std::string& text) {
    const char first = text.empty() ? '\0' : platform::ToUpper(text[0]);
    return first >= 'A' && first <= 'Z' ? first - 'A' + 1 : 0;
}

bool LessNoCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(platform::ToLower(x)) < static_cast<unsigned char>(platform::ToLower(y));
    });
}

}  // namespace

CDBQuery::CDBQuery(int type, int p1, int p2, int, int) : m_nType(type), m_nP1(p1), m_nP2(p2) {}

int CDBQuery::State() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nState;
}

void CDBQuery::SetState(int state) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_nState = state;
}

void CDBQuery::AddData(std::unique_ptr<CDBQueryData> data) {
    if (!data) return;
    std::lock_guard<std::mutex> lock(m_lock);
    m_data.push_back(std::move(data));
    m_bOrdered = false;
}

void CDBQuery::AddSortedData(std::unique_ptr<CDBQueryData> data) {
    if (!data) return;
    std::lock_guard<std::mutex> lock(m_lock);
    const auto at = std::upper_bound(m_data.begin(), m_data.end(), data, [](const auto& a, const auto& b) {
        return LessNoCase(a->Text(), b->Text());
    });
    m_data.insert(at, std::move(data));
    m_bOrdered = false;
}

void CDBQuery::DeleteAllData() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_data.clear();
    m_bOrdered = false;
}

int CDBQuery::NData() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return static_cast<int>(m_data.size());
}

std::unique_ptr<CDBQueryData> CDBQuery::Data(int i) const {
    std::lock_guard<std::mutex> lock(m_lock);
    if (i < 0 || i >= static_cast<int>(m_data.size())) return nullptr;
    return std::make_unique<CDBQueryData>(*m_data[static_cast<std::size_t>(i)]);
}

int CDBQuery::SetDataText(int i, std::string text) {
    std::lock_guard<std::mutex> lock(m_lock);
    if (i < 0 || i >= static_cast<int>(m_data.size())) return 0;
    m_data[static_cast<std::size_t>(i)]->SetText(std::move(text));
    return 1;
}

void CDBQuery::AttachClient(CServerClient* client, std::int16_t sinkId, std::int16_t secondSinkId, int n) {
    if (!client) return;
    std::lock_guard<std::mutex> lock(m_lock);
    const CDBQueryClient entry{client, sinkId, secondSinkId, n};
    if (std::find(m_clients.begin(), m_clients.end(), entry) == m_clients.end()) m_clients.push_back(entry);
}

void CDBQuery::RemoveClient(const CServerClient* client) {
    std::lock_guard<std::mutex> lock(m_lock);
    std::erase_if(m_clients, [&](const CDBQueryClient& waiting) { return waiting.pClient == client; });
}

void CDBQuery::RemoveCommonClients(const CDBQuery& other) {
    if (&other == this) return;
    const std::vector<CDBQueryClient> theirs = other.Clients();
    std::lock_guard<std::mutex> lock(m_lock);
    std::erase_if(m_clients, [&](const CDBQueryClient& mine) {
        return std::find(theirs.begin(), theirs.end(), mine) != theirs.end();
    });
}

int CDBQuery::NClients() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return static_cast<int>(m_clients.size());
}

std::vector<CDBQueryClient> CDBQuery::Clients() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_clients;
}

int CDBQuery::SendResults(const CDBQueryClient& client, CAlbumArtHandler*) {
    CQMMSG msg(client.nSinkID, kListReply);
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (ByInitial()) {
            std::array<int, kLetterGroups> counts{};
            for (const auto& data : m_data) ++counts[static_cast<std::size_t>(InitialGroup(data->Text()))];
            for (int count : counts) msg.PutInt(count);
        } else {
            msg.PutInt(static_cast<int>(m_data.size()));
        }
    }
    return CServerHost::SendToClient(client.pClient, client.nSinkID, msg);
}

void CDBQuery::SendResults(CAlbumArtHandler* handler) {
    for (const CDBQueryClient& client : Clients()) SendResults(client, handler);
}

// Lists shown by initial number their rows group by group ("-" first), each group in list order.
// Kept until the entries change: a scrolling panel asks for rows one by one.
const std::vector<int>& CDBQuery::RowOrder() const {
    if (m_bOrdered) return m_order;
    m_order.resize(m_data.size());
    for (std::size_t i = 0; i < m_order.size(); ++i) m_order[i] = static_cast<int>(i);
    if (ByInitial()) {
        std::vector<int> groups(m_data.size());
        for (std::size_t i = 0; i < groups.size(); ++i) groups[i] = InitialGroup(m_data[i]->Text());
        std::stable_sort(m_order.begin(), m_order.end(), [&](int a, int b) {
            return groups[static_cast<std::size_t>(a)] < groups[static_cast<std::size_t>(b)];
        });
    }
    m_bOrdered = true;
    return m_order;
}

int CDBQuery::SendRow(CServerClient* client, std::int16_t sinkId, int row) const {
    CQMMSG msg(sinkId, kRowReply);
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const std::vector<int>& order = RowOrder();
        if (row < 0 || row >= static_cast<int>(order.size())) return 0;
        const CDBQueryData& data = *m_data[static_cast<std::size_t>(order[static_cast<std::size_t>(row)])];
        msg.PutInt(data.First());
        msg.PutInt(data.Second());
        msg.PutInt(data.Third());
        msg.PutString(CQMString(data.Text().c_str()));
    }
    return CServerHost::SendToClient(client, sinkId, msg);
}
