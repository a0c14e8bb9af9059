#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "drivers/marantzdrv/sim/marantzsimulator.h"
#include "marantztunerlists.h"
#include "tests/support/plugincoretest.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/bridge.h"
#include "varkel/links/deviceinterface.h"

// The plug-in loaded by a core of its own in step mode: one receiver on the Marantz link, the
// simulator on the line's other end.
class MarantzTest : public qmtest::PluginCoreTest {
protected:
    // The receiver on the Marantz link, with more components (each led by a comma) and more ports.
    static std::string House(const std::string& device, int typeId, const std::string& more = "",
                             const std::string& morePorts = "") {
        return R"({ "ports": { "COM1": ")" + device + "\"" + morePorts + R"( },
  "links": [ { "name": "Marantz", "interface": 19, "serial": { "port": "COM1" } } ],
  "components": [ { "name": "Receiver", "type": )" + std::to_string(typeId) + R"(, "link": "Marantz" })" + more + " ] }";
    }

    // Builds the house around a receiver of the type and lets the first exchange settle: the
    // link comes up, the receiver sets its auto-status level and asks for the main zone's state.
    void Start(int typeId, qmtest::MarantzReceiver device = qmtest::MarantzReceiver(),
               qmtest::MarantzSimulator::Answer answer = qmtest::MarantzSimulator::Answer::kReport,
               const std::string& more = "", const std::string& morePorts = "") {
        StartOn(
            std::make_unique<qmtest::MarantzReceiver>(std::move(device)),
            [&](const std::string& path) { return House(path, typeId, more, morePorts); }, "Marantz", "VOL:?", 5,
            answer);
        receiver = system->AudioZoneCtlr(0);
        ASSERT_NE(receiver, nullptr);
    }
    // Any house around a simulated device on COM1, settled once the device has had the greeting
    // that ends with the command last.
    // line: the link, or the component that is its own port, on COM1.
    void StartOn(std::unique_ptr<qmtest::MarantzDevice> device, const std::function<std::string(const std::string&)>& house,
                 const std::string& line, const std::string& last, std::size_t greeting,
                 qmtest::MarantzSimulator::Answer answer = qmtest::MarantzSimulator::Answer::kReport) {
        simulator = std::make_unique<qmtest::MarantzSerialSimulator>(std::move(device));
        simulator->SetAnswer(answer);
        ASSERT_TRUE(simulator->IsOpen());
        ASSERT_TRUE(LoadHouse(QM_MARANTZDRV_PLUGIN, house(simulator->DevicePath())));
        lineOf = [this, line] {
            CDeviceInterface* port = system->LinkByName(line);
            if (!port) port = dynamic_cast<CDeviceInterface*>(system->ComponentByName(line));
            return port ? port->CommThread() : nullptr;
        };
        system->StartStepping();
        // The first answer brings the line up, which starts the exchange again.
        ASSERT_TRUE(CommUntil([&] { return Sent() >= greeting && LastSent() == last; })) << TraceLog();
        Settle();
        started = Sent();
    }
    // Comm passes until the simulator has count commands, then a few more for the answers.
    bool SendUntil(std::size_t count) {
        if (!CommUntil([&] { return Sent() >= count; })) return false;
        Settle();
        return true;
    }
    // Passes until the line is quiet: every byte each side sent has reached the other and been
    // taken, and nothing more goes out for a few passes (bounded; a held command stays held).
    void Settle() {
        int quiet = 0;
        for (int i = 0; i < 3000 && (i < 10 || quiet < 5); ++i) {
            system->CommPass();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            quiet = Quiet() ? quiet + 1 : 0;
        }
    }
    bool Quiet() const {
        CBridge* line = lineOf ? lineOf() : nullptr;
        if (!line || simulator->Pending()) return false;
        const CBridge::Statistics counts = line->GetStatistics();
        return static_cast<std::size_t>(counts.nBytesSent) == simulator->Received().size() &&
               static_cast<std::size_t>(counts.nBytesReceived) == simulator->BytesSent();
    }
    std::size_t Sent() const { return simulator->Commands().size(); }
    // What the action has the driver send.
    std::vector<std::string> SendsOf(const std::function<void()>& action) {
        const std::size_t before = Sent();
        action();
        Settle();
        const std::vector<std::string> all = simulator->Commands();
        return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
    }
    std::string LastSent() const { return simulator->Commands().back(); }
    std::vector<std::string> SentSinceStart() const {
        const auto all = simulator->Commands();
        return {all.begin() + static_cast<std::ptrdiff_t>(started), all.end()};
    }
    std::size_t TraceCount(const std::string& text) const {
        const std::string log = TraceLog();
        std::size_t n = 0;
        for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    }
    // A report of the device's own, once the driver has taken it.
    bool ReportTaken(const std::string& text) {
        const std::string received = "receive Marantz MSG: @" + text + "\n";
        const std::size_t before = TraceCount(received);
        simulator->Report(text);
        return CommUntil([&] { return TraceCount(received) > before; });
    }
    CAudioZone* Zone(int i) { return receiver->Zone(i); }
    CBridge* Line() { return system->LinkByName("Marantz")->CommThread(); }

    std::unique_ptr<qmtest::MarantzSerialSimulator> simulator;
    // The core's end of the simulator's line.
    std::function<CBridge*()> lineOf;
    CAudioZoneCtlr* receiver = nullptr;
    std::size_t started = 0;
};
