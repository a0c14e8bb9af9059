// The replies of the pool views, read as the views read them: the first byte picks the record,
// the rest is its data. The history replies fill their series and go through the scale that the
// samples set; the alerts reply gives its texts.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/frame/timestateseries.h"
#include "brevant/frame/timevalueseries.h"
#include "brevant/pages/control/pool/poolalertspage.h"
#include "brevant/pages/control/pool/poolchemhistory.h"
#include "brevant/pages/control/pool/poolheaterhistory.h"
#include "brevant/pages/control/pool/poolmessages.h"
#include "fuzz/fuzzrecord.h"

namespace {

// The order matches kIds, which is indexed by these values; kPicks stays last because it serves as
// the count for the modulo.
enum Pick : std::uint8_t { kHeater, kChemistry, kAlerts, kPicks };

constexpr int kTableHeight = 240;

// Appends to both lists, so the caller passes empty ones to get exactly the counts it asks for.
void MakeSeries(int values, int states, PoolValueSeries& v, PoolStateSeries& s) {
    for (int i = 0; i < values; ++i) v.push_back(std::make_unique<CTimeValueSeries>(CQMString(""), 1, 2));
    for (int i = 0; i < states; ++i) s.push_back(std::make_unique<CTimeStateSeries>(CQMString(""), 1, 0));
}

// Every sample lies on the scale once it is clamped to it.
void CheckScale(const PoolValueSeries& values, int minimum, int maximum) {
    const std::vector<int> table = CPoolHistoryView::BuildScaleTable(minimum, maximum, kTableHeight, kTableHeight);
    // Checked before the loop, so an empty table traps even when the series hold no samples.
    if (table.empty()) __builtin_trap();
    for (const auto& s : values)
        for (int i = 0; i < s->GetCount(); ++i) {
            const int v = s->GetSampleValue(i);
            // The range test comes first, so the subtraction is not negative when it is cast to an
            // unsigned index. With a scale of 10 to 20, a sample of 20 looks up entry 10; at()
            // throws if the table is shorter than that.
            if (v < minimum || v > maximum || table.at(static_cast<std::size_t>(v - minimum)) < 0) __builtin_trap();
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The size test must come first: with no input, size - 1 would wrap to a huge value.
    if (size < 1 || !FuzzRecord::Fits(size - 1)) return 0;
    static constexpr std::int16_t kIds[] = {pool::kMsgHeaterHistoryReply, pool::kMsgChemHistoryReply,
                                            pool::kMsgAlerts + 1};
    // Any byte gives a valid pick: 7 % 3 is 1, the chemistry reply.
    const Pick pick = static_cast<Pick>(data[0] % kPicks);
    FuzzRecord record(kIds[pick], data + 1, size - 1);
    PoolValueSeries values;
    PoolStateSeries states;
    switch (pick) {
        case kHeater: {
            MakeSeries(CPoolHeaterHistory::kValueSeries, CPoolHeaterHistory::kStateSeries, values, states);
            CPoolHistoryView::ReadSeries(*record.Get(), values, states);
            int minimum = 0;
            int maximum = 0;
            CPoolHeaterHistory::ScaleOf(values, minimum, maximum);
            // Must run between ScaleOf and CheckScale, which traps on a sample outside the limits.
            for (auto& s : values) CTimeView::ClampSamples(minimum, maximum, *s);
            CheckScale(values, minimum, maximum);
            break;
        }
        case kChemistry: {
            MakeSeries(2, 2, values, states);
            CPoolHistoryView::ReadSeries(*record.Get(), values, states);
            // No clamp follows here, so Normalise itself has to leave each sample within kScaleMin
            // to kScaleMax.
            CPoolChemHistory::Normalise(values);
            CheckScale(values, CPoolChemHistory::kScaleMin, CPoolChemHistory::kScaleMax);
            for (int i = 0; i < values[0]->GetCount(); ++i) CPoolChemHistory::ReadoutText(CPoolChemHistory::kPh, values[0]->GetSampleValue(i));
            break;
        }
        case kAlerts: {
            std::vector<CQMString> texts;
            CPoolAlertsPage::ReadAlerts(*record.Get(), texts);
            break;
        }
        default: break;
    }
    return 0;
}
