#pragma once
#include <cstdint>

#include "brevant/frame/maintab.h"
#include "common/qmoblist.h"

class CIrrigationController;
class CIrrigationStartTime;
class CQMMSG;
class CQMQuery;

// The irrigation tab: it owns the panel's irrigation controllers and start times for its whole
// life, keeps the day's sunrise and sunset, and keeps the start times sorted by the minute they
// fire at.
class CIrrigationTile : public CMainTab {
public:
    static constexpr int kType = kTypeBase + 8;
    static constexpr std::uint32_t kSunTimesLifeMs = 3600000;

    // The frame's two pending requests: 12005 (controllers) and 12021 (start times).
    CIrrigationTile(CQMQuery* controllers, CQMQuery* startTimes);
    ~CIrrigationTile() override;

    // The tab made most recently; null once it is gone.
    static CIrrigationTile* Instance() { return s_pInstance; }

    // The controllers and start times of the replies at their read positions. Loading stops at
    // the first failed read, and a count is held to what the bytes can carry.
    void ReadControllers(CQMMSG* reply);
    void ReadStartTimes(CQMMSG* reply);

    // Fetches sunrise and sunset when they are older than an hour or unknown, resolves every
    // start time and sorts them by effective minute, equal minutes keeping their order. True
    // when the order changed.
    bool RefreshStartTimes();
    // The place in the sorted list; 0 when it is not there.
    int IndexOfStartTime(const CIrrigationStartTime* startTime);

    CQMObList& GetControllers() { return m_controllers; }
    CQMObList& GetStartTimes() { return m_startTimes; }
    int GetSunrise() const { return m_nSunrise; }
    int GetSunset() const { return m_nSunset; }

    CPageWnd* CreateItemPage(int index, int tileSized, CQMWindow* parent, CTabItem* item, const CQMRect& rect) override;

private:
    void LoadControllers(CQMQuery* query);
    void LoadStartTimes(CQMQuery* query);
    void FetchSunTimes();

    CQMObList m_startTimes;   // owned CIrrigationStartTime, sorted
    CQMObList m_controllers;  // owned CIrrigationController, in reply order
    std::uint32_t m_dwSunTimeFetched;
    int m_nSunrise = 0;
    int m_nSunset = 0;

    static inline CIrrigationTile* s_pInstance = nullptr;
};

// Makes the frame build irrigation tabs for tab kind 8.
void RegisterIrrigationTab();
