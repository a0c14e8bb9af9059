// HID devices: report lengths from report descriptors, and simulated devices found as real ones.
#include <gtest/gtest.h>

#include <vector>

#include "platform/clock.h"
#include "platform/hiddevice.h"
#include "platform/hidreportdescriptor.h"
#include "platform/simulatedhiddevice.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct DescriptorCase {
    const char* what;
    Bytes descriptor;
    int input;
    int output;
    bool numbered;
};

// A vendor page collection of 8-byte input and output reports, with no report numbers.
const Bytes kEightByEight = {0x06, 0xA0, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x15, 0x00, 0x26, 0xFF, 0x00,
                             0x75, 0x08, 0x95, 0x08, 0x09, 0x01, 0x81, 0x02, 0x95, 0x08, 0x09, 0x02,
                             0x91, 0x02, 0xC0};

TEST(HidReportDescriptor, GivesTheLongestReportOfEachDirectionWithItsNumberByte) {
    const DescriptorCase cases[] = {
        {"8 in, 8 out", kEightByEight, 9, 9, false},
        // Report 1: 3 bytes in; report 2: 8 bytes in, 2 out.
        {"numbered", {0x85, 0x01, 0x75, 0x08, 0x95, 0x03, 0x81, 0x02, 0x85, 0x02, 0x95, 0x08, 0x81, 0x02,
                      0x95, 0x02, 0x91, 0x02}, 9, 3, true},
        // 12 one-bit inputs fill two bytes.
        {"bits", {0x75, 0x01, 0x95, 0x0C, 0x81, 0x02}, 3, 0, false},
        // Push keeps the 8-bit size over a 1-bit stretch; a long item is stepped over.
        {"push and long item", {0x75, 0x08, 0x95, 0x04, 0xA4, 0x75, 0x01, 0xB4, 0xFE, 0x02, 0x00, 0xAA, 0xBB,
                                0x81, 0x02}, 5, 0, false},
        {"cut short", {0x75, 0x08, 0x95, 0x08, 0x81, 0x02, 0x96, 0x10}, 9, 0, false},
        {"long item cut short", {0xFE, 0x40, 0x00, 0x81}, 0, 0, false},
        {"empty", {}, 0, 0, false},
    };
    for (const DescriptorCase& c : cases) {
        const platform::HidReportLengths lengths = platform::ReportLengthsFromDescriptor(c.descriptor.data(), c.descriptor.size());
        EXPECT_EQ(lengths.input, c.input) << c.what;
        EXPECT_EQ(lengths.output, c.output) << c.what;
        EXPECT_EQ(platform::DescriptorNumbersReports(c.descriptor.data(), c.descriptor.size()), c.numbered) << c.what;
    }
}

// Answers each output report with an input report of its bytes reversed.
class ReversingDevice : public platform::SimulatedHidDevice {
public:
    ReversingDevice() : SimulatedHidDevice({5, 4}) {}
    Bytes last;

protected:
    void OnOutputReport(const std::uint8_t* report, std::size_t n) override {
        last.assign(report, report + n);
        SendInputReport(Bytes(last.rbegin(), last.rend()));
    }
};

class SimulatedHid : public testing::Test {
protected:
    SimulatedHid() { platform::RegisterHidDevice("reverser", 0x1234, device); }
    ~SimulatedHid() override { platform::UnregisterHidDevice("reverser"); }
    std::shared_ptr<ReversingDevice> device = std::make_shared<ReversingDevice>();
    platform::FakeClock clock;
};

TEST_F(SimulatedHid, IsFoundByVendorOrNameAndAnswersReports) {
    std::string error;
    auto byVendor = platform::OpenHidDevice(0x1234, "", &error);
    ASSERT_NE(byVendor, nullptr) << error;
    EXPECT_EQ(byVendor->ReportLengths().input, 5);
    EXPECT_EQ(byVendor->ReportLengths().output, 4);
    const std::uint8_t report[4] = {0, 1, 2, 3};
    ASSERT_TRUE(byVendor->Write(report, 4));
    std::uint8_t buffer[8] = {};
    int code = 0;
    ASSERT_EQ(byVendor->Read(buffer, sizeof buffer, 50, &code), 5);
    EXPECT_EQ(Bytes(buffer, buffer + 5), (Bytes{3, 2, 1, 0, 0}));

    // Silence costs the wait, on the process clock.
    const std::uint32_t start = clock.TickCount();
    EXPECT_EQ(byVendor->Read(buffer, sizeof buffer, 250, &code), 0);
    EXPECT_GE(clock.TickCount() - start, 250u);

    EXPECT_NE(platform::OpenHidDevice(0x9999, "reverser", &error), nullptr);
    EXPECT_EQ(platform::OpenHidDevice(0x9999, "", &error), nullptr);
    EXPECT_EQ(platform::OpenHidDevice(0x1234, "/nonexistent/hidraw9", &error), nullptr);
    EXPECT_NE(error.find("/nonexistent/hidraw9"), std::string::npos);
}

TEST_F(SimulatedHid, APulledDeviceFailsItsHandlesUntilOpenedAnew) {
    std::string error;
    auto handle = platform::OpenHidDevice(0x1234, "", &error);
    ASSERT_NE(handle, nullptr);
    device->Pull();
    std::uint8_t buffer[8] = {};
    int code = 0;
    EXPECT_EQ(handle->Read(buffer, sizeof buffer, 50, &code), -1);
    EXPECT_NE(code, 0);
    const std::uint8_t report[4] = {0, 1, 2, 3};
    EXPECT_FALSE(handle->Write(report, 4));
    EXPECT_EQ(platform::OpenHidDevice(0x1234, "", &error), nullptr);
    EXPECT_EQ(error, "the device is not plugged in");

    device->PlugIn();
    EXPECT_FALSE(handle->Write(report, 4));
    auto again = platform::OpenHidDevice(0x1234, "", &error);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->Write(report, 4));
}

}  // namespace
