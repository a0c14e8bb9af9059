// The tekmar-simulator program as the demo and the end-to-end tests run it: its thermostats on the
// pseudo-terminal it prints, the frames it takes on its standard output, its remote control on its
// standard input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/tekmardrv/sim/tekmarsimulator.h"
#include "platform/serialport.h"
#include "tests/support/simulatorprogram.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"

namespace {

using qmtest::TekmarSimulator;

class TekmarSimulatorProgram : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(program.Pty().empty()) << program.Output();
        std::string error;
        ASSERT_TRUE(line.Open(program.Pty(), platform::SerialSettings(), &error)) << error;
    }
    // The gateway's answer to a request, as the bytes it puts on the line.
    std::string Ask(int method, const std::vector<std::uint8_t>& data, std::size_t expected) {
        const std::string request = TekmarSimulator::Encode(1, method, data);
        EXPECT_EQ(line.Write(request.data(), static_cast<int>(request.size())), static_cast<int>(request.size()));
        std::string answer;
        qmtest::WaitUntil([&] {
            char bytes[256];
            const int n = line.ReadAvailable(bytes, sizeof bytes);
            if (n > 0) answer.append(bytes, static_cast<std::size_t>(n));
            return answer.size() >= expected;
        });
        return answer;
    }
    // Asks until the answer is the report expected: the remote line and the request cross on two channels.
    bool AnswersWith(int method, const std::vector<std::uint8_t>& data, const std::vector<std::uint8_t>& report) {
        const std::string expected = TekmarSimulator::Encode(2, method, report);
        return qmtest::WaitUntil([&] { return Ask(method, data, expected.size()) == expected; });
    }

    qmtest::TempRoot root;
    qmtest::SimulatorProgram program{root, "tekmar", QM_TEKMAR_SIMULATOR, {"--thermostats", "5,12:5"}};
    platform::SerialPort line;
};

TEST_F(TekmarSimulatorProgram, AnswersTheInventoryAndPrintsWhatItTakes) {
    std::string expected;
    for (int address : {5, 12, 0}) expected += TekmarSimulator::Encode(4, TekmarSimulator::kDeviceInventory, {static_cast<std::uint8_t>(address), 0});
    EXPECT_EQ(Ask(TekmarSimulator::kDeviceInventory, {0, 0}, expected.size()), expected);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return program.Received("request inventory 0"); })) << program.Output();
    // The heat-and-slab thermostat has no cool set point.
    EXPECT_TRUE(AnswersWith(TekmarSimulator::kCoolSetpoint, {12, 0, 7, 0}, {12, 0, 7, 255}));
    EXPECT_TRUE(AnswersWith(TekmarSimulator::kDeviceAttributes, {12, 0, 0, 0}, {12, 0, 5, 0}));
}

TEST_F(TekmarSimulatorProgram, RemoteLinesActAsTheThermostatsOwnKeysAndSensors) {
    const struct {
        const char* remote;
        int method;
        std::vector<std::uint8_t> request, report;
    } cases[] = {
        {"temp 5 74", TekmarSimulator::kCurrentTemperature, {5, 0, 0, 0}, {5, 0, 0x36, 0x06}},  // 1590
        {"setpoint 5 heat 71", TekmarSimulator::kHeatSetpoint, {5, 0, 7, 0}, {5, 0, 7, 43}},
        {"setpoint 12 slab 75", TekmarSimulator::kSlabSetpoint, {12, 0, 7, 0}, {12, 0, 7, 48}},
        {"mode 5 cool", TekmarSimulator::kModeSetting, {5, 0, 0}, {5, 0, 3}},
        {"outdoor 15", TekmarSimulator::kOutdoorTemperature, {0, 0}, {0xE8, 0x03}},  // 1000
        // Heating below its heat set point.
        {"setpoint 12 heat 72", TekmarSimulator::kActiveDemand, {12, 0, 0}, {12, 0, 1}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(program.Remote(c.remote));
        EXPECT_TRUE(AnswersWith(c.method, c.request, c.report)) << c.remote;
    }
}

}  // namespace
