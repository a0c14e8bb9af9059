#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "varkel/audio/dbquery.h"
#include "varkel/runtime/qmtimer.h"

class CSMS3Interface;
class CXMLPage;

// One browse list of the media server, loaded page by page on the link's socket and kept in the
// link's cache. States (the list's state value) below.
class CSMS3Query : public CDBQuery, public std::enable_shared_from_this<CSMS3Query> {
public:
    static constexpr int kNew = 0;
    static constexpr int kLoaded = 1;
    static constexpr int kSendable = 2;
    static constexpr int kFailed = 3;
    static constexpr int kDelete = 4;
    static constexpr int kLoading = 5;
    static constexpr int kRunAgain = 6;
    static constexpr int kRetry = 7;
    static constexpr int kPageSize = 25;

    CSMS3Query(int type, int p1, int p2) : CDBQuery(type, p1, p2, 0, 1) {}

    // Runs the query on the socket: 1, or 0 when it failed (its state then tells why).
    int DoProc(CSMS3Interface& port, int socket);

    // Reads one reply page of this list (up to a page of items from offset of its
    // "TotalEntries") as a load does: 1, or 0 when an item or the list's type is not known.
    int ReadReply(CSMS3Interface& port, const CXMLPage& reply, int offset);

    std::uint32_t Age() const { return m_age.Elapsed(); }
    int IsStale() const { return m_bStale; }
    void SetStale() { m_bStale = 1; }
    // Failed runs so far; the link gives up after 5 retries.
    int AddRetry() { return ++m_nRetries; }
    int Percent() const { return m_nPercent; }

    // A row of the table of lists, inside the query's file.
    struct CRow;

private:
    bool Run(CSMS3Interface& port, int socket);
    enum class CKey { kFailed, kKey, kMade };
    CKey KeyOf(CSMS3Interface& port, int socket, const CRow& row, std::string& key);
    std::unique_ptr<CXMLPage> Ask(CSMS3Interface& port, int socket, const CRow& row, const std::string& key, int offset,
                                  int quantity);
    bool ReadPage(CSMS3Interface& port, const CRow& row, const CXMLPage& reply, int offset, int count, int total);
    void SetPercent(CSMS3Interface& port, int percent);

    CQMTimer m_age;
    std::string m_pendingPlaylistId;
    std::atomic<std::uint8_t> m_nPercent{0};
    std::atomic<int> m_bStale{0};
    int m_nRetries = 0;
};
