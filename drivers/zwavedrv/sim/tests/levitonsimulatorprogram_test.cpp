// The leviton-simulator program as the demo and the end-to-end tests run it: its mesh on the
// pseudo-terminal it prints, the lines it takes on its standard output, its remote control on its
// standard input.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "platform/serialport.h"
#include "tests/support/childprocess.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"

namespace {

class LevitonSimulatorProgram : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string remote = (root.Path() / "remote").string(), out = (root.Path() / "out.txt").string();
        ASSERT_EQ(::mkfifo(remote.c_str(), 0600), 0);
        program = std::make_unique<qmtest::ChildProcess>(
            "/bin/sh", std::vector<std::string>{"-c", std::string("exec '") + QM_LEVITON_SIMULATOR + "' --pty --thermostat 30 <'" +
                                                          remote + "' >'" + out + "'"});
        m_remote = ::open(remote.c_str(), O_WRONLY);
        ASSERT_GE(m_remote, 0);
        ASSERT_TRUE(qmtest::WaitUntil([&] { return Output().find('\n') != std::string::npos; }));
        const std::string first = Output();
        ASSERT_EQ(first.rfind("pty ", 0), 0u) << first;
        std::string error;
        ASSERT_TRUE(line.Open(first.substr(4, first.find('\n') - 4), platform::SerialSettings(), &error)) << error;
    }
    void TearDown() override {
        if (program) ::kill(program->Pid(), SIGTERM);
        if (m_remote >= 0) ::close(m_remote);
    }

    std::string Output() const { return root.ReadFile("out.txt"); }
    void Remote(const std::string& text) {
        const std::string remoteLine = text + "\n";
        ASSERT_EQ(::write(m_remote, remoteLine.data(), remoteLine.size()), static_cast<ssize_t>(remoteLine.size()));
    }
    // The next line the interface puts on the line, without its CR LF; empty when none came.
    std::string NextLine() {
        qmtest::WaitUntil([&] {
            char bytes[256];
            const int n = line.ReadAvailable(bytes, sizeof bytes);
            if (n > 0) m_input.append(bytes, static_cast<std::size_t>(n));
            return m_input.find("\r\n") != std::string::npos;
        });
        const std::size_t end = m_input.find("\r\n");
        if (end == std::string::npos) return {};
        const std::string next = m_input.substr(0, end);
        m_input.erase(0, end + 2);
        return next;
    }
    // The first line after the command's acknowledgement and delivery.
    std::string Answer(const std::string& command) {
        Command(command);
        std::string next = NextLine();
        while (next == "<E000" || next == "<X000") next = NextLine();
        return next;
    }
    void Command(const std::string& text) { ASSERT_EQ(line.Write((text + "\r").data(), static_cast<int>(text.size() + 1)), static_cast<int>(text.size() + 1)); }

    qmtest::TempRoot root;
    std::unique_ptr<qmtest::ChildProcess> program;
    platform::SerialPort line;
    int m_remote = -1;
    std::string m_input;
};

TEST_F(LevitonSimulatorProgram, TakesCommandsForItsMeshAndPrintsThem) {
    const struct {
        const char* command;
        const char* answer;
    } cases[] = {
        {">N5L39,UP", nullptr},  // acknowledged and delivered only
        {">?N5", "<N005L039"},
        {">N7?NN", "<N007\"Porch"},
        {">N10SE133,2,1", "<N010:133,003,001,005,000,005,006"},
        {">N10SE45,2,1", "<N010:045,003,001,001,000"},
        {">N30?NN", "<N030\"Hall thermostat"},
        {">?FI0,8,0,1", "<F030"},
    };
    for (const auto& c : cases) {
        if (c.answer) { EXPECT_EQ(Answer(c.command), c.answer); }
        else Command(c.command);
        EXPECT_TRUE(qmtest::WaitUntil([&] { return Output().find(std::string("received ") + c.command + "\n") != std::string::npos; }))
            << c.command;
    }
}

TEST_F(LevitonSimulatorProgram, RemoteLinesActAsTheDevicesOwnButtonsAndSensors) {
    Remote("level 5 70");
    EXPECT_EQ(NextLine(), "<N005L070");
    Remote("button 10 1 on");
    EXPECT_EQ(NextLine(), "<N010:145,003,000,000,001,001");

    // The thermostat's reports change when it is next asked.
    const struct {
        const char* remote;
        const char* query;
        const char* report;
    } cases[] = {
        {"temp 30 74", ">N30SE49,4", "<N030:049,003,001,009,074"},
        {"mode 30 cool", ">N30SE64,2", "<N030:064,003,002"},
        {"setpoint 30 heat 70", ">N30SE67,2,1", "<N030:067,003,001,009,070"},
        {"setpoint 30 cool 72", ">N30SE66,2", "<N030:066,003,002"},  // 74 is above the cool set point
        {"mode 30 heat", ">N30SE66,2", "<N030:066,003,000"},
        {"temp 30 60", ">N30SE66,2", "<N030:066,003,001"},
    };
    for (const auto& c : cases) {
        Remote(c.remote);
        std::string seen;
        // The remote line and the query cross on two channels: ask until the report shows it.
        EXPECT_TRUE(qmtest::WaitUntil([&] { return (seen = Answer(c.query)) == c.report; })) << c.remote << ": " << seen;
    }
}

}  // namespace
