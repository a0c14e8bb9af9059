#pragma once
#include <memory>
#include <string>
#include <vector>

#include "tests/support/gatewayprocess.h"
#include "tests/support/simulatorprogram.h"
#include "tests/support/temproot.h"

namespace qmtest {

// The programs of the demo house, as the build made them.
struct DemoPrograms {
    std::string gateway;
    std::vector<std::string> plugins;
    std::string denonSimulator, levitonSimulator, tapkoSimulator, infinitySimulator, tekmarSimulator, rcsSimulator,
        enviracomSimulator, comfortzoneSimulator, aprilaireSimulator, pentairSimulator;
    std::string houseFile;    // scripts/demo-house.json, with demo-weather.json beside it
    std::string panelFolder;  // the default look the build made
};

// The demo house as scripts/demo runs it, in the root: its receivers, disc player, lights,
// thermostats, Infinity and ComfortZone II zones and Tekmar, RCS, Enviracom and Aprilaire thermostats and its pool controller on their simulator programs, its house file, weather and the
// default look's panel folder, and the gateway "Demo" on them. A panel's own system in the root
// names the tablet monitor's folder, where the panel keeps its font.
class DemoGateway {
public:
    DemoGateway(const TempRoot& root, const DemoPrograms& programs);
    // Writes the house once the simulators are up, starts the gateway and waits for its pool
    // controller's first load; what went wrong, or empty.
    std::string Start();

    GatewayProcess& Gateway() { return m_gateway; }
    SimulatorProgram& Denon() { return m_denon; }
    SimulatorProgram& Pentair() { return m_pentair; }

private:
    const TempRoot& m_root;
    DemoPrograms m_programs;
    SimulatorProgram m_denon, m_zwave, m_knx, m_infinity, m_tekmar, m_rcs, m_enviracom, m_comfortzone, m_aprilaire, m_pentair;
    GatewayProcess m_gateway;
};

}  // namespace qmtest
