/*
 * Checks QMAssert, QMTrace, QM_VERIFY and the crash report by what reaches the debug output and
 * the report channel. RecordingChannel registers itself while it lives and keeps what is sent;
 * with no channel set, only the debug output is written. The crash tests run in a child process,
 * because the report ends the program.
 */
#include "common/qmassert.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "common/crashreport.h"
#include "common/qmstring.h"
#include "platform/debugoutput.h"

namespace {

struct RecordedReport {
    std::int16_t id;
    std::u16string text;
};

// Registration follows scope. The destructor sets the channel to null whichever one is registered,
// so two of these should not overlap.
class RecordingChannel : public CReportChannel {
public:
    RecordingChannel() { SetReportChannel(this); }
    ~RecordingChannel() override { SetReportChannel(nullptr); }
    void SendReport(std::int16_t id, const CQMString& text) override {
        CQMString copy(text);
        // The characters are copied into the report's own string, so nothing refers to text after
        // the call.
        reports.push_back({id, static_cast<const char16_t*>(copy)});
    }
    void Pump(std::uint32_t) override {}
    std::vector<RecordedReport> reports;
};

TEST(QMAssert, NamesTheBareFileAndGoesOn) {
    platform::DebugCapture debug;
    RecordingChannel channel;
    // Both separators are cut off, the backslash here and the slash below. The report adds the
    // build to file and line, which the debug line lacks.
    QMAssert("x\\y\\qmrect.cpp", 1008, 1);
    EXPECT_TRUE(debug.Contains(u"A: qmrect.cpp(line 1008)"));
    ASSERT_EQ(channel.reports.size(), 1u);
    EXPECT_EQ(channel.reports[0].id, 9501);
    EXPECT_EQ(channel.reports[0].text, u"qmrect.cpp(line 1008: 5.5 Build 115.0 Rel)");

    QMAssert("dir/sub/qmdc.cpp", 12, 0);  // report 0: debug line only
    EXPECT_TRUE(debug.Contains(u"A: qmdc.cpp(line 12)"));
    EXPECT_EQ(channel.reports.size(), 1u);
}

// A channel whose sending asserts again (a link that cannot take the report) gets the first report
// alone: the second is not reported through it, without end.
TEST(QMAssert, AnAssertionWhileReportingIsNotReportedAgain) {
    platform::DebugCapture debug;
    // Asserts from inside its own sending; if QMAssert reported that too, each report would start
    // another until the stack ran out.
    struct FailingChannel : RecordingChannel {
        void SendReport(std::int16_t id, const CQMString& text) override {
            RecordingChannel::SendReport(id, text);
            QMAssert("qmsocket.cpp", 205, 1);
        }
    } channel;
    QMAssert("qmsocket.cpp", 205, 1);
    EXPECT_EQ(channel.reports.size(), 1u);
    // The block lasts only while a report is being sent: a later assertion is reported again,
    // making 2.
    QMAssert("qmsocket.cpp", 205, 1);
    EXPECT_EQ(channel.reports.size(), 2u);
}

TEST(QMAssert, NotConnectedWritesOnlyTheDebugOutput) {
    platform::DebugCapture debug;
    QMAssert("astream", 5, 1);
    QMTrace(u"WARNING:GCU SLOW1");
    EXPECT_EQ(debug.Lines().size(), 2u);
    EXPECT_TRUE(debug.Contains(u"WARNING:GCU SLOW1"));
}

TEST(QMTrace, SendsThenWritesAndIgnoresEmptyText) {
    platform::DebugCapture debug;
    RecordingChannel channel;
    QMTrace(u"");
    EXPECT_TRUE(channel.reports.empty());
    EXPECT_TRUE(debug.Lines().empty());
    QMTrace(u"hello");
    ASSERT_EQ(channel.reports.size(), 1u);
    EXPECT_EQ(channel.reports[0].id, 9502);
    EXPECT_EQ(channel.reports[0].text, u"hello");
}

TEST(QMVerify, YieldsTheConditionSoCallersCanReturnEarly) {
    platform::DebugCapture debug;
    EXPECT_TRUE(QM_VERIFY(1 + 1 == 2));
    EXPECT_TRUE(debug.Lines().empty());
    EXPECT_FALSE(QM_VERIFY(false));
    // The expected text stops before the number, which changes whenever lines above the macro are
    // added or removed.
    EXPECT_TRUE(debug.Contains(u"A: qmassert_test.cpp(line "));
}

void Crash() {
    InstallCrashReport();
    std::raise(SIGSEGV);
}

void CrashWhileReporting() {
    class CrashingChannel : public CReportChannel {
        // Raises another signal than the first, since by default a signal is blocked while its own
        // handler runs and a second SIGSEGV would stay pending.
        void SendReport(std::int16_t, const CQMString&) override { std::raise(SIGFPE); }
        void Pump(std::uint32_t) override {}
    };
    static CrashingChannel channel;
    SetReportChannel(&channel);
    InstallCrashReport();
    std::raise(SIGSEGV);
}

TEST(CrashReportDeathTest, ReportsOnceAndExitsMinusOne) {
    // This style starts the test program anew for the child instead of only forking, so threads of
    // the parent do not matter.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // An exit status keeps eight bits, so -1 arrives as 255.
    EXPECT_EXIT(Crash(), testing::ExitedWithCode(255), "Address: 0x[0-9A-F]+ \\(5\\.5 Build 115\\.0 Rel x86\\)");
    // A second fault while the report is being sent only ends the program.
    EXPECT_EXIT(CrashWhileReporting(), testing::ExitedWithCode(255), "Address: 0x");
}

}  // namespace
