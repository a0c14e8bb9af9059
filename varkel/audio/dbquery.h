#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "varkel/audio/dbqueryclient.h"
#include "varkel/audio/dbquerydata.h"

class CAlbumArtHandler;
class CQMFile;
class CServerClient;

// One browse list of a media system, known by its type and two keys, with the entries its link
// loaded and the panels waiting for it. Entries change only while the link loads the list; the
// panels get its size (4065) and then ask for rows (4067).
class CDBQuery {
public:
    static constexpr std::int16_t kListReply = 4065;
    static constexpr std::int16_t kRowReply = 4067;

    CDBQuery(int type, int p1, int p2, int value, int flag);
    virtual ~CDBQuery() = default;
    CDBQuery(const CDBQuery&) = delete;
    CDBQuery& operator=(const CDBQuery&) = delete;

    int IsType(int type, int p1, int p2) const { return type == m_nType && p1 == m_nP1 && p2 == m_nP2; }
    int Type() const { return m_nType; }
    int P1() const { return m_nP1; }
    int P2() const { return m_nP2; }
    int State() const;
    void SetState(int state);

    void AddData(std::unique_ptr<CDBQueryData> data);
    // Inserted in text order (without case), after entries of the same text.
    void AddSortedData(std::unique_ptr<CDBQueryData> data);
    void DeleteAllData();
    int NData() const;
    // A copy of the entry, or null outside 0 ... NData - 1.
    std::unique_ptr<CDBQueryData> Data(int i) const;
    // The entry's shown text replaced (a renamed playlist); 0 outside the list.
    int SetDataText(int i, std::string text);

    // The entries in a file (a query cache), every field of each. Read replaces them only when
    // the whole list was read; nonzero on success.
    int Write(CQMFile* file, int version) const;
    int Read(CQMFile* file, int version);

    void AttachClient(CServerClient* client, std::int16_t sinkId, std::int16_t secondSinkId, int n);
    // Takes every wait of the client out (a panel gone).
    void RemoveClient(const CServerClient* client);
    // Takes from this query every client that other also waits with.
    void RemoveCommonClients(const CDBQuery& other);
    int NClients() const;
    std::vector<CDBQueryClient> Clients() const;

    // The list's size to the client's sink: 28 letter counts for the lists shown by initial
    // (all songs, artists, albums), the count for the others. Zero when the client is gone.
    int SendResults(const CDBQueryClient& client, CAlbumArtHandler* handler);
    // The same to every waiting client.
    void SendResults(CAlbumArtHandler* handler);
    // One row, numbered as the list's size counted them: first, second and third number, text.
    int SendRow(CServerClient* client, std::int16_t sinkId, int row) const;

private:
    bool ByInitial() const { return m_nType >= 0 && m_nType <= 2; }
    // Under the lock.
    const std::vector<int>& RowOrder() const;

    const int m_nType;
    const int m_nP1;
    const int m_nP2;
    mutable std::mutex m_lock;
    int m_nState = 0;
    std::vector<std::unique_ptr<CDBQueryData>> m_data;
    // The rows' order of the entries, while m_bOrdered holds.
    mutable std::vector<int> m_order;
    mutable bool m_bOrdered = false;
    std::vector<CDBQueryClient> m_clients;
};
