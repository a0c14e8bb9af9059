// The house's event history in its file: what is written and read back, across a reopening, the
// pruning of old entries, and a damaged file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/utcclock.h"
#include "tests/support/temproot.h"
#include "varkel/runtime/historylog.h"
#include "varkel/runtime/traceserver.h"

namespace {

constexpr int kThermostat = 7, kTemp = 100, kRelay = 110, kEvents = 1;
constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kStart = 1797000000;  // a moment in December 2026

// Gives each test its own trace log and history file under a temporary root. The history itself is
// one instance for the whole process, so a test that left it open would hand its state to the
// next.
class HistoryLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CTraceServer::Instance().Open((root.Path() / "trace.log").string()));
        ASSERT_TRUE(log.Open(Path(), 400));
    }
    void TearDown() override {
        // TearDown runs before the members are destroyed, so both files are closed while root
        // still exists.
        log.Close();
        CTraceServer::Instance().Close();
    }
    std::string Path() const { return (root.Path() / "history.db").string(); }
    std::vector<double> Values(int channel, std::int64_t from, std::int64_t to) {
        // Values just recorded may still be waiting to be written, so they are flushed before the
        // read.
        log.Flush();
        std::vector<double> values;
        for (const auto& entry : log.Read(kThermostat, channel, from, to)) values.push_back(entry.value);
        return values;
    }

    qmtest::TempRoot root;
    CHistoryLog& log = CHistoryLog::Instance();
};

TEST_F(HistoryLogTest, ARepeatedValueIsKeptOnceAndTheReadStartsWithTheValueBefore) {
    // Samples come 60 seconds apart; the value changes at 0, 120 and 300 seconds, so three of the
    // six are kept.
    const double temps[] = {20.5, 20.5, 21, 21, 21, 20.5};
    for (int i = 0; i < 6; ++i) log.RecordValue(kThermostat, kTemp, kStart + i * 60, temps[i]);
    log.RecordValue(kThermostat, kRelay, kStart, 0);
    // Another device on the same channel number: its 30 must not show up in the thermostat's
    // values.
    log.RecordValue(kThermostat + 1, kTemp, kStart, 30);
    EXPECT_EQ(Values(kTemp, kStart, kStart + 3600), (std::vector<double>{20.5, 21, 20.5}));
    // From the third minute: the 21 reported at the second comes first.
    EXPECT_EQ(Values(kTemp, kStart + 150, kStart + 3600), (std::vector<double>{21, 20.5}));
    EXPECT_EQ(Values(kRelay, kStart, kStart + 3600), (std::vector<double>{0}));

    // Events repeat; a reopened history keeps its entries and knows each channel's last value.
    log.RecordEvent(kThermostat, kEvents, 3, "door");
    log.RecordEvent(kThermostat, kEvents, 3, "door");
    log.Flush();
    log.Close();
    ASSERT_TRUE(log.Open(Path(), 400));
    // The last kept temperature before the reopening was 20.5, so this one is a repeat and is
    // dropped, while the 19 a minute later is stored as the fourth value.
    log.RecordValue(kThermostat, kTemp, kStart + 3000, 20.5);
    log.RecordValue(kThermostat, kTemp, kStart + 3060, 19);
    EXPECT_EQ(Values(kTemp, kStart, kStart + 3600), (std::vector<double>{20.5, 21, 20.5, 19}));
    log.Flush();
    // Events are stamped now.
    const auto events = log.Read(kThermostat, kEvents, 0, platform::UtcNowMs() / 1000 + kDay);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].text, "door");
}

TEST_F(HistoryLogTest, AYearOfMinuteSamplesIsPrunedToTheKeptDays) {
    log.Close();
    ASSERT_TRUE(log.Open(Path(), 30));
    const std::int64_t end = kStart + 365 * kDay;
    // Neighbouring minutes alternate between 0 and 1, so no sample is dropped as a repeat and the
    // count after pruning is exact.
    for (std::int64_t t = kStart; t < end; t += 60) log.RecordValue(kThermostat, kTemp, t, static_cast<double>((t / 60) % 2));
    log.Flush();
    log.Prune(end);
    const auto kept = log.Read(kThermostat, kTemp, 0, end);
    ASSERT_FALSE(kept.empty());
    EXPECT_GE(kept.front().time, end - 30 * kDay);
    // The cut lies at end minus 30 days and the last sample at end minus 60 seconds. With the
    // sample on the cut itself kept, that makes 43200 minutes.
    EXPECT_EQ(kept.size(), static_cast<std::size_t>(30 * 24 * 60));
}

TEST_F(HistoryLogTest, ADamagedFileIsReportedKeptAsideAndANewHistoryBegins) {
    log.Close();
    // The unnamed stream is destroyed at the end of this statement, so the bytes are in the file
    // before Open looks at it.
    std::ofstream(Path(), std::ios::binary) << std::string(4096, 'x');
    ASSERT_TRUE(log.Open(Path(), 400));
    log.RecordValue(kThermostat, kTemp, kStart, 21);
    // Both ends of the range belong to it: from and to are the same second, and the entry stamped
    // then is still found.
    EXPECT_EQ(Values(kTemp, kStart, kStart), (std::vector<double>{21}));
    EXPECT_TRUE(std::filesystem::exists(Path() + ".damaged"));
    const std::string trace = root.ReadFile("trace.log");
    EXPECT_NE(trace.find("history.db: file is not a database"), std::string::npos) << trace;
    EXPECT_NE(trace.find("a new history begins"), std::string::npos) << trace;
}

}  // namespace
