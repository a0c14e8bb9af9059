#pragma once
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "drivers/pk7drv/pk7basewindow.h"
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7server.h"
#include "drivers/pk7drv/pk7stream.h"
#include "drivers/pk7drv/sim/pk7remotesimulator.h"
#include "tests/support/loopback.h"
#include "tests/support/plugincoretest.h"
#include "tests/support/recordingzones.h"
#include "varkel/audio/audiointerface.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/audio/audiosource.h"

namespace pk7test {

using Sim = qmtest::PK7RemoteSimulator;
using Bytes = std::vector<std::uint8_t>;

// A page that writes down what the remote asked of it, draws one rectangle when painted and
// consumes the buttons it is told to.
class RecordingPage : public CPK7BaseWindow {
public:
    RecordingPage(std::vector<std::string>& log, CPK7Device& device, int id, int argument)
        : CPK7BaseWindow(&device, CQMRect(0, 0, 240, 320), id, id == 6 ? argument : -1, CQMString(), CQMString()), m_log(log) {
        m_log.push_back("page " + std::to_string(id) + " " + std::to_string(argument));
    }
    void Tick() override { ++ticks; }
    void Erase(CPK7Stream&) override { m_log.push_back("erase"); }
    void Paint(CPK7Stream& stream) override {
        m_log.push_back("paint");
        stream.FillRect(10, 20, 5, 5, 0xFF00FF00);
    }
    void Refresh() override { m_log.push_back("refresh"); }
    bool OnPenDown(int x, int y) override {
        m_log.push_back("down " + std::to_string(x) + "," + std::to_string(y));
        return true;
    }
    bool OnPenMove(int x, int y) override {
        m_log.push_back("move " + std::to_string(x) + "," + std::to_string(y));
        return true;
    }
    bool OnPenUp() override {
        m_log.push_back("up");
        return true;
    }
    bool OnButton(int code, bool pressed) override {
        m_log.push_back("button " + std::to_string(code) + (pressed ? " down" : " up"));
        return code == consumes;
    }
    bool OnKeyDown(int code) override {
        m_log.push_back("keydown " + std::to_string(code));
        return false;
    }
    bool OnKeyUp(int code) override {
        m_log.push_back("keyup " + std::to_string(code));
        return false;
    }
    bool IsReadyToDraw() override { return ready; }
    void OnSourceChanged(int id) override { m_log.push_back("source " + std::to_string(id)); }
    void ShowVolume(int volume) override { m_log.push_back("volume " + std::to_string(volume)); }
    void OnRemoteStatus() override { m_log.push_back("status"); }
    bool ShowsCodePad() const override { return codePad; }

    static inline bool ready = true;
    static inline bool codePad = false;
    static inline int consumes = -2;
    int ticks = 0;

private:
    std::vector<std::string>& m_log;
};

using qmtest::TestZones;

// The remote server in a core of its own on loopback UDP, and one simulated remote at 127.0.0.2
// that has spoken first and so was enrolled; its messages go on its own stream 129. The remote's
// pages are recording pages. Time is the fake clock.
class RemoteFixture : public qmtest::PluginCoreTest {
protected:
    static constexpr std::uint8_t kMessages = 129;

    void SetUp() override {
        RecordingPage::ready = true;
        RecordingPage::codePad = false;
        RecordingPage::consumes = -2;
    }
    void TearDown() override {
        if (HasFailure()) {
            const std::string trace = TraceLog();
            std::cout << "trace (last part):\n" << trace.substr(trace.size() > 6000 ? trace.size() - 6000 : 0) << "\n";
        }
    }
    // Before Load: what the house's disk holds for the remotes.
    void WriteRemoteFile(const std::string& name, const std::string& bytes) { root.WriteFile("QUILLMONT/TABLET/PK7/" + name, bytes); }
    void WriteIcon(const std::string& name, const Bytes& png) { root.WriteFile("QUILLMONT/APPLET/ICONS/" + name, std::string(png.begin(), png.end())); }

    bool Load(int zones = 0) {
        m_nPort = qmtest::FreeLoopbackPort();
        if (!LoadHouse(QM_PK7DRV_PLUGIN, "{ \"links\": [ { \"name\": \"Remotes\", \"interface\": 66, \"trace\": true,\n"
                                         " \"udp\": { \"bind\": \"127.0.0.1\", \"port\": " +
                                             std::to_string(m_nPort) + " } } ] }"))
            return false;
        server = dynamic_cast<CPK7Server*>(system->LinkByName("Remotes"));
        if (zones > 0) {
            controller = new TestZones(zones);
            system->AddComponent(controller, 0);
            controller->Install();
        }
        system->StartStepping();
        if (!server || !CommUntil([&] { return server->SocketOpen(); })) return false;
        device = Enrol(remote);
        return device != nullptr;
    }
    CPK7Device* Enrol(Sim& sim) {
        sim.SetController(platform::MakeSocketAddress(127, 0, 0, 1, m_nPort));
        sim.SendKeepAlive();
        const std::uint32_t host = sim.Address().address;
        CPK7Device* found = nullptr;
        if (!CommUntil([&] { return (found = server->DeviceByAddress(host)) != nullptr; })) return nullptr;
        found->SetTraceOn(1);
        found->SetPageMaker([this](CPK7Device& remote, int id, int argument) { return std::make_unique<RecordingPage>(log, remote, id, argument); });
        sim.OpenStream(kMessages);
        sim.reportDrawings = kMessages;
        if (!Until([&] { return !sim.answers[kMessages].empty(); }, 0, &sim)) return nullptr;
        return found;
    }
    // A message of the remote, taken by the controller (its answer came back).
    bool Say(const Bytes& message, Sim* from = nullptr) {
        Sim& sim = from ? *from : remote;
        sim.SendMessage(kMessages, message);
        return Until([&] { return sim.Answered(kMessages); }, 0, from);
    }
    // Comm passes, the remote taking what came, the clock moving step ms each time, until done.
    bool Until(const std::function<bool()>& done, std::uint32_t stepMs = 0, Sim* also = nullptr) {
        for (int i = 0; i < 3000; ++i) {
            remote.Take(0);
            if (also && also != &remote) also->Take(0);
            if (done()) return true;
            system->CommPass();
            Advance(stepMs);
        }
        return done();
    }
    // A few comm passes, for what must not happen.
    void Turns(int n, std::uint32_t stepMs = 0) {
        for (int i = 0; i < n; ++i) {
            remote.Take(0);
            system->CommPass();
            Advance(stepMs);
        }
        remote.Take(0);
    }
    // The remote is awake, its hash sent and taken, its streams quiet.
    bool PowerUp() {
        return Say(Sim::Bare(Sim::kPowerUp)) && Until([&] { return HasCommand(12) && Quiet(); }, 100);
    }
    bool Quiet() {
        const CPK7Stream* stream = device->FindStream(0);
        return !stream || (stream->QueuedPackets() == 0 && stream->State() == CPK7Stream::kReady);
    }
    bool HasCommand(int opcode) const {
        return std::any_of(remote.commands.begin(), remote.commands.end(), [&](const Sim::Command& c) { return c.opcode == opcode; });
    }
    int CommandCount(int opcode) const {
        return static_cast<int>(std::count_if(remote.commands.begin(), remote.commands.end(), [&](const Sim::Command& c) { return c.opcode == opcode; }));
    }
    bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
    // The configuration tool's record: options, default zone, the five tab lists, the zone links.
    void Configure(std::uint32_t options, int defaultZone, const std::vector<std::vector<int>>& tabs,
                   const std::vector<CPK7ZoneLink>& links = {}) {
        CQMMSG msg(0, 1);
        msg.PutInt(static_cast<std::int32_t>(options));
        msg.PutInt(defaultZone);
        for (std::size_t list = 0; list < 5; ++list) {
            const std::vector<int> ids = list < tabs.size() ? tabs[list] : std::vector<int>{};
            msg.PutInt(static_cast<int>(ids.size()));
            for (int id : ids) msg.PutInt(id);
        }
        msg.PutInt(static_cast<int>(links.size()));
        for (const CPK7ZoneLink& l : links)
            for (int v : {l.zoneId, l.keypadId, l.hvacId, l.partitionId, l.audioInterfaceId}) msg.PutInt(v);
        msg.ResetRead();
        device->SetUIConfig(&msg);
    }
    int ZoneID(int i) const { return controller->Zone(i)->ID(); }
    // The first zone linked to an audio interface with a page for the remotes: a zone that is on
    // then has a media view.
    CPK7ZoneLink LinkToRemotePages() {
        constexpr int kInterface = 77;
        CAudioInterface& layout = CAudioServer::Instance()->AddInterface(kInterface, CQMString("Pages"));
        layout.LayoutByFormat(CPK7Device::kRemoteLayoutFormat)->AddPage();
        return {ZoneID(0), CPK7Device::kNone, CPK7Device::kNone, CPK7Device::kNone, kInterface};
    }

    Sim remote{2};
    CPK7Server* server = nullptr;
    CPK7Device* device = nullptr;
    TestZones* controller = nullptr;
    std::vector<std::string> log;

private:
    std::uint16_t m_nPort = 0;
};

}  // namespace pk7test
