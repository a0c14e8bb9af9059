#pragma once
#include <atomic>

class CAudioRequest6;
class CHTMLPage;

// A job of the v.6 zone's "PlayQueue" worker, which a newer job may cancel while it runs.
class CPlayQueueWorkItem {
public:
    virtual ~CPlayQueueWorkItem() = default;
    virtual void Execute(CAudioRequest6& component) = 0;
    void Cancel() { m_bCancelled.store(true); }
    bool Cancelled() const { return m_bCancelled.load(); }
    // Whether it reads the play queue, which a newer read makes stale.
    virtual bool ReadsPlayQueue() const { return false; }

private:
    std::atomic<bool> m_bCancelled{false};
};

// Reads the zone's current play queue into its playlist.
class CReadCurrentPlayQueueWI : public CPlayQueueWorkItem {
public:
    void Execute(CAudioRequest6& component) override;
    bool ReadsPlayQueue() const override { return true; }
};
