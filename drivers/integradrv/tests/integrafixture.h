#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "drivers/integradrv/sim/iscpsimulator.h"
#include "tests/support/plugincoretest.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/audiozonectlr.h"

// One component of the house: on the Integra link, or (own port) on the simulator's line.
struct IntegraPart {
    std::string name;
    int type;
    bool ownPort = false;
};

// Test names for tests run on both transports.
inline std::string TransportName(const testing::TestParamInfo<qmtest::IscpSimulator::Transport>& info) {
    return info.param == qmtest::IscpSimulator::Transport::kSerial ? "Serial" : "Tcp";
}

// A core of its own for each test, in step mode on the fake clock, with integradrv loaded and the
// ISCP simulator on the far end of the receiver's line (a pseudo-terminal, or a loopback port).
class IntegraTest : public qmtest::PluginCoreTest {
protected:
    using Transport = qmtest::IscpSimulator::Transport;
    static constexpr int kSerialLink = 12;
    static constexpr int kNetworkLink = 52;

    // A failing test shows what the driver traced.
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        StopCore();  // before the simulator it talks to
    }

    // Starts the simulator and builds the house: the components, the link between them and the
    // simulator (serial or TCP), in step mode. Own-port components share the simulator's line.
    // The device is as prepare leaves it when the port opens.
    void Build(Transport transport, const std::vector<IntegraPart>& parts, const std::string& units = "1",
               const std::function<void(qmtest::IscpDevice&)>& prepare = {}) {
        ASSERT_NO_FATAL_FAILURE(LoadParts(transport, parts, units, prepare));
        StepFromStart();
        if (transport == Transport::kTcp) {
            ASSERT_TRUE(sim->WaitForConnections(1));
        }
    }

    // The simulator and the house, with nothing started yet.
    void LoadParts(Transport transport, const std::vector<IntegraPart>& parts, const std::string& units = "1",
                   const std::function<void(qmtest::IscpDevice&)>& prepare = {}) {
        ASSERT_NO_FATAL_FAILURE(StartSimulator(transport, units));
        if (prepare) sim->WithDevice(prepare);
        m_houseText = HouseText(transport, parts);
        ASSERT_TRUE(LoadHouse(QM_INTEGRADRV, m_houseText));
    }

    // A new core for the same house, which reads the data the last one saved; in step mode.
    void BuildCore() {
        ASSERT_TRUE(LoadHouse(QM_INTEGRADRV, m_houseText));
        StepFromStart();
    }
    void StepFromStart() {
        system->StartStepping();
        system->CommPass();  // opens the ports, or connects
    }

    // A (new) device at the far end; on TCP on the port given, 0 for a free one.
    void StartSimulator(Transport transport, const std::string& units = "1", int tcpPort = 0) {
        qmtest::IscpSimulator::Options options;
        options.transport = transport;
        options.units = units;
        options.tcpPort = tcpPort;
        sim = std::make_unique<qmtest::IscpSimulator>(options);
        ASSERT_TRUE(sim->IsOpen());
    }

    // Lets the queries of the link's coming up go out and be answered, or their waits end, the
    // clock moving a second at a time, until lastQuery (the last zone's volume query) is done.
    bool SettleStartUp(const std::string& lastQuery) {
        for (int i = 0; i < 30 && !Received(lastQuery); ++i) {
            const std::size_t before = sim->Received().size();
            Advance(1001);
            PassUntil([&] { return sim->Received().size() > before; });
        }
        Advance(1001);
        Passes(5);
        return Received(lastQuery);
    }
    // Passes until the simulator took the command.
    bool SettleSent(const std::string& command) {
        return PassUntil([&] { return Received(command); });
    }
    bool Received(const std::string& command) const {
        for (const std::string& text : sim->Received())
            if (text == command) return true;
        return false;
    }
    // The simulator sends a message; passes until the driver traced its taking it once more.
    void SendTraced(const std::string& message, const std::string& trace) {
        const int before = TraceCount(trace);
        ASSERT_TRUE(sim->Send(message));
        ASSERT_TRUE(PassUntil([&] { return TraceCount(trace) > before; })) << message;
    }

    std::unique_ptr<qmtest::IscpSimulator> sim;

private:
    std::string m_houseText;

    // The house file: the Integra link when some part is on it, and the parts.
    std::string HouseText(Transport transport, const std::vector<IntegraPart>& parts) const {
        const bool serial = transport == Transport::kSerial;
        const std::string port = serial ? R"("serial": { "port": "COM1" })"
                                        : R"("tcp": { "host": "127.0.0.1", "port": )" + std::to_string(sim->Port()) + " }";
        std::string components;
        bool onLink = false;
        for (const IntegraPart& part : parts) {
            components += (components.empty() ? "" : ", ") + std::string(R"({ "name": ")") + part.name +
                          R"(", "type": )" + std::to_string(part.type) + ", " +
                          (part.ownPort ? port : R"("link": "Integra")") + " }";
            onLink = onLink || !part.ownPort;
        }
        const std::string link = R"({ "name": "Integra", "interface": )" +
                                 std::to_string(serial ? kSerialLink : kNetworkLink) + ", " + port + " }";
        const std::string ports = serial ? R"("ports": { "COM1": ")" + sim->DevicePath() + R"(" }, )" : "";
        return "{ " + ports + R"("links": [ )" + (onLink ? link : "") + R"( ], "components": [ )" + components + " ] }";
    }
};
