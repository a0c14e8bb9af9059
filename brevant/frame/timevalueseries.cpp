/*
 * Loads a curve's samples from a message record, answers lookups by index and caches an x position
 * for each sample. The positions belong to one window, whose copy is stored beside them: Read
 * marks it unpositioned and ComputeX sets it to the view's, so a caller can compare the two before
 * using GetSampleX.
 */
#include "brevant/frame/timevalueseries.h"

#include <algorithm>

#include "brevant/frame/timelinecolour.h"
#include "brevant/frame/timeview.h"
#include "common/qmassert.h"
#include "common/qmmsg.h"

CTimeValueSeries::CTimeValueSeries(CQMString name, int colour, int style)
    : m_strName(std::move(name)), m_colour(TimeLineColour(colour)), m_nStyle(style) {}

void CTimeValueSeries::Read(CQMMSG& record) {
    m_positions.Set(CTimeZoom::kUnpositioned, CTimeView::PresentTime(), -1);
    m_samples.clear();
    std::int32_t count = 0;
    if (!record.GetInt(&count)) return;
    // A count beyond the bytes there is a damaged record: allocate only what it can hold.
    const int room = std::max(0, record.DataSize() - record.Position()) / kSampleBytes;
    // With 25 bytes left there is room for 2 samples, so a count of 1000 reserves 2; the loop then
    // fails on the third and keeps those two. A negative count reserves nothing and skips the
    // loop.
    m_samples.reserve(static_cast<std::size_t>(std::clamp(count, 0, room)));
    for (std::int32_t i = 0; i < count; ++i) {
        CQMTime time;
        Sample sample{};
        if (!record.GetPackedTime(time) || !record.GetInt(&sample.value)) {
            QMAssert("timevalueseries", __LINE__, 1);
            return;
        }
        sample.time = time.GetSystemTime();
        m_samples.push_back(sample);
    }
}

CQMTime& CTimeValueSeries::GetSampleTime(int index, CQMTime& out) const {
    if (InRange(index))
        out = CQMTime(m_samples[index].time);
    else
        out = CTimeView::PresentTime();
    return out;
}

std::int32_t CTimeValueSeries::GetSampleValue(int index) const { return InRange(index) ? m_samples[index].value : 0; }

void CTimeValueSeries::SetSampleValue(int index, std::int32_t value) {
    if (InRange(index)) m_samples[index].value = value;
}

void CTimeValueSeries::ComputeX(const CTimeView& view) {
    m_positions.Assign(*view.GetZoom());
    // Samples outside the window get positions too, left or right of the plot.
    for (Sample& sample : m_samples) sample.x = view.TimeToX(CQMTime(sample.time));
}
