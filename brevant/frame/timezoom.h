#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "common/qmtime.h"

class CTimeView;

// The stretch of past time a history time line shows: a level of the span ladder (or a custom
// span) and the end time. It never draws and tells nobody: whoever changes it calls the views'
// range hooks. Two histories make zooming in and out exact inverses while the user only zooms.
class CTimeZoom {
public:
    static constexpr int kMonth = 0;
    static constexpr int kWeek = 1;
    static constexpr int kDay = 2;
    static constexpr int kSixHours = 3;
    static constexpr int kHour = 4;
    static constexpr int kMinute = 5;  // a caption granularity only: the zoom never keeps it
    static constexpr int kCustom = 6;
    // A value series' window before its positions were first computed.
    static constexpr int kUnpositioned = -1;
    static constexpr int kFinestCustomSpan = 5;

    using History = std::vector<std::unique_ptr<CTimeZoom>>;  // newest last

    // The day up to the present (controller) time.
    CTimeZoom();
    CTimeZoom(const CTimeZoom&) = delete;
    CTimeZoom& operator=(const CTimeZoom&) = delete;
    ~CTimeZoom();

    void Set(int level, CQMTime end, std::int32_t customSpan);
    int GetLevel() const { return m_nLevel; }
    std::int32_t GetCustomSpan() const { return m_nCustomSpan; }
    std::int32_t SpanMinutes() const;
    CQMTime& GetStart(CQMTime& out) const;
    CQMTime& GetEnd(CQMTime& out) const;
    int EffectiveLevel() const;

    // Level, end and custom span only; the histories stay.
    void Assign(const CTimeZoom& other);
    bool IsSame(const CTimeZoom& other) const;

    void SaveBeforeZoomOut() { Save(m_zoomOutHistory); }
    void SaveBeforeZoomIn() { Save(m_zoomInHistory); }
    History& ZoomOutHistory() { return m_zoomOutHistory; }
    History& ZoomInHistory() { return m_zoomInHistory; }
    static void ClearHistory(History& history) { history.clear(); }

    // One step finer around the centre, or back to the window saved before the last zoom-out.
    void ZoomIn();
    void ZoomInAt(CQMTime centre);
    // One step coarser, never past the view's latest time, or back to the window saved before
    // the last zoom-in.
    void ZoomOut(CTimeView& view);

private:
    void Save(History& history) const;
    // Pops the newest entry into the window; false when there is none.
    bool Restore(History& history);
    void StepFiner();
    static std::int32_t LadderSpan(int level);

    int m_nLevel = kDay;
    CQMTime m_end;
    std::int32_t m_nCustomSpan = -1;
    History m_zoomOutHistory;
    History m_zoomInHistory;
};
