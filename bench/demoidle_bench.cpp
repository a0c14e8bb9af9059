// The demo house's gateway left alone, with its simulators and a panel logged in that asks for
// nothing: the share of one core its threads use and how often a second they wake, beside, in
// the same run, a thread that does nothing but wake as often (what the wake-ups alone cost here).
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/idleuse.h"
#include "common/qmserver.h"
#include "tests/support/builtdemoprograms.h"
#include "tests/support/temproot.h"

namespace {

void BM_DemoGatewayIdleCpu(benchmark::State& state) {
    qmtest::TempRoot root;
    qmtest::DemoGateway demo(root, qmtest::BuiltDemoPrograms());
    if (const std::string failure = demo.Start(); !failure.empty()) return state.SkipWithError(failure.c_str());
    CQMServer panel;
    if (panel.ConnectLocal(demo.Gateway().Address(), 0) != 1) return state.SkipWithError("no login");
    const auto pump = [&] { panel.Pump(20); };
    qmbench::MeasureIdle(demo.Gateway().Pid(), std::chrono::milliseconds(3000), pump);  // the start-up queries settle
    qmbench::IdleUse use;
    for (auto _ : state) use = qmbench::MeasureIdle(demo.Gateway().Pid(), std::chrono::milliseconds(5000), pump);
    state.counters["gateway_cpu_percent"] = use.percent;
    state.counters["gateway_runs_per_s"] = use.runsPerSecond;
    state.counters["bare_wakeups_cpu_percent"] = qmbench::BareWakeUpsPercent(use.runsPerSecond, std::chrono::milliseconds(5000));
}
BENCHMARK(BM_DemoGatewayIdleCpu)->UseRealTime()->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
