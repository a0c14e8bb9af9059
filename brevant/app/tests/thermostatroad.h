#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "brevant/pages/control/climate/tstat.h"
#include "common/qmserver.h"
#include "tests/support/panelpump.h"

namespace roadtest {

// A house of one link on a simulator program's line, with a reset: the link discovers the
// thermostats.
inline std::string DiscoveringHouse(const std::string& pty, const std::string& link, int interfaceId) {
    return R"({ "ports": { "COM1": ")" + pty + R"(" },
  "links": [ { "name": ")" + link + R"(", "interface": )" + std::to_string(interfaceId) + R"(, "serial": { "port": "COM1" }, "reset": true } ],
  "components": [] })";
}

// The panel's side of a climate road: its connection to our gateway and the thermostat models on it.
class ThermostatRoad : public ::testing::Test {
protected:
    // Pumps the connection, and the models on each turn, until done() holds.
    bool PumpUntil(const std::function<bool()>& done, int ceilingMs = 30000) {
        return qmtest::PumpUntil(panel, done, ceilingMs, [&] {
            for (auto& model : models) model->OnIdle();
        });
    }
    // A model for each thermostat {id, name} of the climate tab; true once every one is configured.
    bool Watch(const std::vector<std::pair<int, std::string>>& thermostats) {
        for (const auto& [id, name] : thermostats) models.push_back(std::make_unique<CThermostat>(id, CQMString(name.c_str())));
        return PumpUntil([&] { return std::all_of(models.begin(), models.end(), [](const auto& model) { return model->IsConfigured(); }); });
    }
    // The models go before the connection they use, and both before the gateway stops.
    void Disconnect() {
        models.clear();
        panel.Disconnect();
    }

    CQMServer panel;
    std::vector<std::unique_ptr<CThermostat>> models;
};

}  // namespace roadtest
