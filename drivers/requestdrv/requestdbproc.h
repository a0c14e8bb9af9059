#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "drivers/requestdrv/requestproc.h"
#include "varkel/audio/dbquery.h"

class CHTMLPage;
struct CRequestEnumeration;

// One browse list of a firmware-6 server, read page by page from "/shared/mediabrowser.php".
// States (the query's state) below. A core thread may cancel the running query under the link's
// lock; the run's end settles its state under the same lock, so neither overwrites the other.
class CReQuestDBProc : public CReQuestProc, public CDBQuery, public std::enable_shared_from_this<CReQuestDBProc> {
public:
    static constexpr int kNew = 0;
    static constexpr int kDone = 1;
    static constexpr int kSent = 2;
    static constexpr int kFailed = 3;
    static constexpr int kCancel = 4;
    static constexpr int kRunning = 5;
    static constexpr int kRunAgain = 6;
    static constexpr int kRetry = 7;
    static constexpr std::int16_t kProgress = 4010;
    static constexpr std::uint32_t kRetryWaitMs = 2000;

    CReQuestDBProc(int type, int p1, int p2, int extra) : CDBQuery(type, p1, p2, extra, 1) {}

    int DoProc(CRequestInterface* owner, int socket) override;
    int RunQuery();
    std::shared_ptr<CReQuestDBProc> FindOrRunQuery(int type, int p1, int p2);
    // Types 0, 1, 2 and 15 are kept for the link's lifetime.
    int IsDisposable() const;
    void BroadcastProgress();

    int Failures() const { return m_nFailures; }
    int AddFailure() { return ++m_nFailures; }
    int Percent() const { return m_nPercent.load(); }

    // Reads one reply page as the query's enumeration does, from the offset, with the parent keys
    // given: the entries on it (n), or -1 when its header or data line is missing. For the fuzzer
    // and the tests of the readers.
    int ReadPage(const CHTMLPage& page, int offset, const std::string& key1, const std::string& key2, int* total);

private:
    // The state becomes to only while it is from (nonzero then), under the link's lock.
    int SettleState(int from, int to);
    int Enumerate(const CRequestEnumeration& e, const std::string& key1, const std::string& key2);
    bool ParentKeys(int type, int p1, int index, std::string& key, std::string& parentKey);
    std::string Request(const CRequestEnumeration& e, const std::string& key1, const std::string& key2, int offset,
                        bool& fits) const;
    int ReadEntries(const CRequestEnumeration& e, const CHTMLPage& page, int offset, const std::string& key1,
                    int* total, int* stored);
    void SetPercent(int stored, int total);

    int m_nFailures = 0;
    std::atomic<std::uint8_t> m_nPercent{0};
    int m_nStoredThisRun = 0;
};
