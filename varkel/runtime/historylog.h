#pragma once
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct sqlite3;

// The house's event history: what components report, by component id and channel
// (varkel/runtime/historychannels.h), kept in an SQLite file (history.db under the root) that the
// panels' history pages read. Entries are stamped in UTC seconds, so that the hour that repeats
// in autumn keeps its order; readers show them in local time. Any thread may write: entries are
// queued and one writer thread stores them in batches, so that no driver's thread waits on the
// disk. A value equal to its channel's last one is not written again (thermostats report the
// same value at every poll). Entries older than the kept days go at the start and once a day.
class CHistoryLog {
public:
    struct CEntry {
        std::int64_t time;  // UTC seconds since the Unix epoch
        double value;
        std::string text;
    };

    static CHistoryLog& Instance();

    // Opens or makes the store and starts its writer. A file that is not a store is reported,
    // kept aside as "<file>.damaged", and a new one begun.
    bool Open(const std::string& path, int days);
    // Writes what is queued, then closes.
    void Close();
    bool IsOpen();

    // A channel's value or state at a time (UTC seconds; without one, now); dropped while closed.
    void RecordValue(int component, int channel, std::int64_t time, double value, const std::string& text = {});
    void RecordValue(int component, int channel, double value, const std::string& text = {});
    // An event, written even when it repeats the last one.
    void RecordEvent(int component, int channel, double value, const std::string& text = {});

    // The channel's entries from start to end (UTC seconds), in order, led by the last one before
    // start (where the line starts at the left edge).
    std::vector<CEntry> Read(int component, int channel, std::int64_t start, std::int64_t end);
    // Waits until everything queued is stored.
    void Flush();
    // Drops the entries older than the kept days before now (UTC seconds).
    void Prune(std::int64_t now);

    ~CHistoryLog();

private:
    struct CQueued {
        int component;
        int channel;
        CEntry entry;
    };
    CHistoryLog() = default;
    bool OpenStore(const std::string& path);
    void LoadLastValues();
    void Queue(int component, int channel, CEntry entry, bool always);
    void WriteQueued();
    void Write(const std::vector<CQueued>& batch);
    void Report(const std::string& text);

    std::mutex m_lock;  // the queue, the last values, the state
    std::condition_variable m_wake;
    std::condition_variable m_written;
    std::vector<CQueued> m_queue;
    std::map<std::pair<int, int>, std::pair<double, std::string>> m_last;
    bool m_bWriting = false;
    bool m_bStop = false;
    bool m_bOpen = false;
    int m_nDays = 400;
    std::int64_t m_nPrunedDay = 0;
    std::mutex m_storeLock;  // the connection
    sqlite3* m_pStore = nullptr;
    std::thread m_writer;
};
