// Appending and reading back the items of a typical controller record; building a 64 KB record
// int by int beside a std::vector<std::uint8_t> that grows by the same bytes, the reference.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/qmmsg.h"

namespace {

// Measures CQMMSG's Put and Get calls. The append cases construct a new record within the timed
// loop, so construction and any growth count along with the Puts, while the read case fills one
// record beforehand and rewinds it for each pass. DoNotOptimize keeps the compiler from dropping
// the work. The rates are worked out afterwards from the iteration count, so each factor there has
// to follow its inner loop.
void BM_AppendInts(benchmark::State& state) {
    for (auto _ : state) {
        CQMMSG m(1, 4120);
        for (int i = 0; i < 64; ++i) m.PutInt(i);
        benchmark::DoNotOptimize(m.Data());
    }
    state.SetItemsProcessed(state.iterations() * 64);
}

void BM_AppendStrings(benchmark::State& state) {
    CQMString text(u"Living Room Speakers");
    for (auto _ : state) {
        CQMMSG m(1, 4120);
        for (int i = 0; i < 16; ++i) m.PutString(text);
        benchmark::DoNotOptimize(m.Data());
    }
    state.SetItemsProcessed(state.iterations() * 16);
}

void BM_AppendDataBlock(benchmark::State& state) {
    std::string block(static_cast<std::size_t>(state.range(0)), 'd');
    for (auto _ : state) {
        CQMMSG m(1, 8131);
        m.PutData(block.data(), static_cast<int>(block.size()));
        benchmark::DoNotOptimize(m.Data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

constexpr int kBigRecordInts = 16384;  // 64 KB of data

void BM_BuildBigRecord(benchmark::State& state) {
    for (auto _ : state) {
        CQMMSG m(1, 8131);
        for (int i = 0; i < kBigRecordInts; ++i) m.PutInt(i);
        benchmark::DoNotOptimize(m.Data());
    }
    // Counts data only: 16384 ints of 4 bytes make 65,536 bytes an iteration, as in
    // BM_BuildBigVector, so the two rates compare directly.
    state.SetBytesProcessed(state.iterations() * kBigRecordInts * 4);
}

void BM_BuildBigVector(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::uint8_t> v;
        for (std::int32_t i = 0; i < kBigRecordInts; ++i) {
            const std::size_t at = v.size();
            // Nothing is reserved, so growth is part of the cost. The resize may move the buffer,
            // hence data() is read after it.
            v.resize(at + 4);
            std::memcpy(v.data() + at, &i, 4);
        }
        benchmark::DoNotOptimize(v.data());
    }
    state.SetBytesProcessed(state.iterations() * kBigRecordInts * 4);
}

void BM_ReadMixed(benchmark::State& state) {
    CQMMSG m(1, 4120);
    for (int i = 0; i < 16; ++i) {
        m.PutInt(i);
        m.PutString(CQMString(u"Zone name"));
    }
    for (auto _ : state) {
        // Each pass has to begin at the first item again, and the reads follow the order of the
        // Puts: int, then string.
        m.ResetRead();
        CQMString s;
        std::int32_t v = 0;
        for (int i = 0; i < 16; ++i) {
            m.GetInt(&v);
            m.GetString(s);
        }
        benchmark::DoNotOptimize(v);
    }
    state.SetItemsProcessed(state.iterations() * 32);
}

}  // namespace

BENCHMARK(BM_AppendInts);
BENCHMARK(BM_BuildBigRecord);
BENCHMARK(BM_BuildBigVector);
BENCHMARK(BM_AppendStrings);
BENCHMARK(BM_AppendDataBlock)->Arg(1000)->Arg(64000);
BENCHMARK(BM_ReadMixed);
