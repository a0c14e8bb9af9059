// A network music player's road through real processes: our gateway with a house whose Denon
// receiver "Living room" (on its simulator's serial line) has the player component as its source
// "CD", the player on its simulator program; on the panel's side, the receiver's zone model on
// the panel's own connection, with the player's source picked.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brevant/app/tests/zoneroad.h"
#include "common/qmserver.h"
#include "tests/support/gatewayprocess.h"
#include "tests/support/panelpump.h"
#include "tests/support/simulatorprogram.h"
#include "tests/support/temproot.h"

namespace roadtest {

class PlayerRoad : public ::testing::Test {
protected:
    using Plugins = std::vector<std::pair<std::string, std::string>>;
    PlayerRoad() = default;
    // With more plug-ins (their built files and names) beside the receiver's and the players'.
    explicit PlayerRoad(const Plugins& more) : gateway{root, QM_GATEWAY, WithPlayers(more)} {}
    // The simulators: the receiver's and the player's program (its arguments), which prints its
    // port first; false when either did not come up.
    bool StartSimulators(const std::string& program, const std::vector<std::string>& arguments) {
        denon = std::make_unique<qmtest::SimulatorProgram>(root, "denon", QM_DENON_SIMULATOR, std::vector<std::string>{});
        players = std::make_unique<qmtest::SimulatorProgram>(root, "players", program, arguments);
        return !denon->Pty().empty() && !players->Output().empty();
    }
    // The gateway on the house with the player's component (its JSON object, named "name"), and
    // the panel's connection to it.
    void StartGateway(const std::string& name, const std::string& component) {
        root.WriteFile("house.json", R"({ "address": "127.0.0.1", "ports": { "COM1": ")" + denon->Pty() + R"(" },
  "links": [ { "name": "Denon", "interface": 17, "serial": { "port": "COM1" } } ],
  "components": [
    { "name": "Living room", "type": 10095, "link": "Denon",
      "sources": [ { "name": "DVD" }, { "name": "CD", "component": ")" + name + R"(" } ] },
    )" + component + " ] }");
        ASSERT_TRUE(gateway.Start()) << gateway.Trace();
        ASSERT_EQ(panel.ConnectLocal(gateway.Address(), 0), 1);
    }
    void TearDown() override {
        zone.reset();
        panel.Disconnect();
        EXPECT_EQ(gateway.Stop(), 0);
        players.reset();
        denon.reset();
    }
    // The receiver's zone as the zone list gives it, the player's source picked on it.
    void PickThePlayer() {
        zone = ListedZoneModel("Living room");
        ASSERT_TRUE(zone);
        CAudioSourceEntry* source = SourceNamed(*zone, "CD");
        ASSERT_TRUE(source);
        zone->SelectSource(source);
        ASSERT_TRUE(PumpUntil([&] { return zone->GetCurrentSource() == source; })) << gateway.Trace();
    }
    bool PumpUntil(const std::function<bool()>& done) { return qmtest::PumpUntil(panel, done); }
    static Plugins WithPlayers(Plugins more) {
        more.insert(more.begin(), {{QM_DENON_PLUGIN, "denondrv.so"}, {QM_LOGITECH_PLUGIN, "logitechdrv.so"}});
        return more;
    }

    qmtest::TempRoot root;
    std::unique_ptr<qmtest::SimulatorProgram> denon, players;
    qmtest::GatewayProcess gateway{root, QM_GATEWAY, WithPlayers({})};
    CQMServer panel;
    std::unique_ptr<CAudioZoneData> zone;
};

}  // namespace roadtest
