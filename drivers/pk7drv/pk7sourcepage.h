#pragma once
#include <memory>
#include <vector>

#include "drivers/pk7drv/pk7basewindow.h"

class CAudioZone;

// A source of the zone as the source page shows it.
struct CPK7SourceEntry {
    CQMString iconName;
    CQMString name;
    int sourceId = 0;
    int subSourceId = 0;
};

// One screen of the source page: its kind, the sources on it and how many it takes.
class CPK7SourcePageConfig {
public:
    enum Kind { kListen = 1, kWatch = 2, kTwoDisplays = 3 };

    // The capacity spreads the total of this kind evenly over the fewest screens.
    CPK7SourcePageConfig(int kind, int total);
    virtual ~CPK7SourcePageConfig() = default;

    void Add(const CPK7SourceEntry& entry) { m_entries.push_back(entry); }
    bool IsFull() const { return static_cast<int>(m_entries.size()) >= m_nCapacity; }
    const CPK7SourceEntry* FindEntry(int sourceId) const;
    int Kind() const { return m_nKind; }
    int Capacity() const { return m_nCapacity; }
    const std::vector<CPK7SourceEntry>& Entries() const { return m_entries; }

private:
    int m_nKind;
    std::vector<CPK7SourceEntry> m_entries;
    int m_nCapacity;
};

// The source page (page 5): the current zone's sources as screens of icon buttons, watched ones
// first, which the side keys step through; touching one selects it for the zone.
class CPK7SourcePage : public CPK7BaseWindow {
public:
    CPK7SourcePage(CPK7Device* device, const CQMRect& rect, int previousPageId);

    void ShowConfig(int index);
    void OnSourceChanged(int activeSourceId) override;
    bool OnKeyDown(int code) override;
    // The first screen that holds the zone's active source, else 0.
    int ActiveConfigIndex();

    const std::vector<std::unique_ptr<CPK7SourcePageConfig>>& Configs() const { return m_configs; }
    int ShownIndex() const { return m_nShown; }
    int RecordedSourceID() const { return m_nActiveSourceID; }

private:
    void BuildConfigs(CAudioZone& zone);
    void AddScreens(const std::vector<CPK7SourceEntry>& entries, int kind);

    std::vector<std::unique_ptr<CPK7SourcePageConfig>> m_configs;
    int m_nShown = 0;
    int m_nWatchScreens = 0;
    int m_nActiveSourceID = 0x7FFF;
    CQMString m_listenLabel;
    CQMString m_watchLabel;
};
