#pragma once
#include <gtest/gtest.h>

#include <string>

#include "drivers/pooldrv/pentaircontroller.h"
#include "drivers/pooldrv/tests/busframe.h"
#include "platform/clock.h"
#include "tests/support/temproot.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/traceserver.h"

namespace pooltest {

// A frame of the pool controller (house code 1) on the bus.
inline Bytes ControllerFrame(std::uint8_t action, const Bytes& data) { return Frame(1, 0x10, action, data); }

// The Pentair controller alone on the fake clock, fed the bus's bytes by the test: no core, no
// comm thread.
class PentairPort : public testing::Test {
protected:
    PentairPort() {
        EXPECT_TRUE(CTraceServer::Instance().Open((root.Path() / "trace.log").string()));
        pentair.SetTraceOn(1);
    }
    ~PentairPort() override { CTraceServer::Instance().Close(); }
    void Feed(const Bytes& bytes) { pentair.ProcessIncomingData(bytes.data(), static_cast<int>(bytes.size())); }
    std::string Traces() const { return root.ReadFile("trace.log"); }

    platform::FakeClock clock;
    qmtest::TempRoot root;
    CSystemComponentDef def{12001, "Pentair IntelliTouch, EasyTouch", "", 0, 0};
    CPentairController pentair{&def};
};

}  // namespace pooltest
