#include "tests/support/demogateway.h"

#include <filesystem>

#include "tests/support/demohousefile.h"
#include "tests/support/waituntil.h"

namespace qmtest {

namespace {

namespace fs = std::filesystem;

// The value the simulator printed after "<key> " on a line of its own.
std::string Printed(const std::string& output, const std::string& key) {
    const std::size_t at = output.rfind(key + " ", 0) == 0 ? 0 : output.find("\n" + key + " ");
    if (at == std::string::npos) return {};
    const std::size_t start = at + (at ? 1 : 0) + key.size() + 1;
    return output.substr(start, output.find('\n', start) - start);
}

std::vector<std::pair<std::string, std::string>> Named(const std::vector<std::string>& plugins) {
    std::vector<std::pair<std::string, std::string>> named;
    for (const std::string& plugin : plugins) named.emplace_back(plugin, fs::path(plugin).filename().string());
    return named;
}

constexpr const char* kRegistry =
    "Init\tLaunch20\tREG_SZ\t\\NANDFlash\\tessel.exe\n"
    "SOFTWARE\\Quillmont\\gateway\\ClientServer\tSystemName\tREG_SZ\tDemo\n";

}  // namespace

DemoGateway::DemoGateway(const TempRoot& root, const DemoPrograms& programs)
    : m_root(root),
      m_programs(programs),
      m_denon(root, "denon", programs.denonSimulator, {"--tcp", "0", "--player"}),
      m_zwave(root, "zwave", programs.levitonSimulator, {"--thermostat", "30", "--hall-keypad", "11"}),
      m_knx(root, "knx", programs.tapkoSimulator, {}),
      m_infinity(root, "infinity", programs.infinitySimulator, {"--zones", "1,2"}),
      m_tekmar(root, "tekmar", programs.tekmarSimulator, {"--thermostats", "5,12:5"}),
      m_rcs(root, "rcs", programs.rcsSimulator, {"--tr16", "1", "--tr40", "2"}),
      m_enviracom(root, "enviracom", programs.enviracomSimulator, {"--thermostats", "1"}),
      m_comfortzone(root, "comfortzone", programs.comfortzoneSimulator, {"--zones", "2"}),
      m_aprilaire(root, "aprilaire", programs.aprilaireSimulator, {"--8870", "1", "--8800", "2"}),
      m_pentair(root, "pentair", programs.pentairSimulator, {"--equipment"}),
      m_gateway(root, programs.gateway, Named(programs.plugins), kRegistry) {}

std::string DemoGateway::Start() {
    if (!WaitUntil([&] { return !Printed(m_denon.Output(), "player").empty(); })) return "the receivers: " + m_denon.Output();
    if (m_zwave.Pty().empty() || m_knx.Pty().empty() || m_infinity.Pty().empty() || m_tekmar.Pty().empty() || m_rcs.Pty().empty() ||
        m_enviracom.Pty().empty() || m_comfortzone.Pty().empty() || m_aprilaire.Pty().empty() ||
        m_pentair.Pty().empty()) return "a simulator did not come up";
    const std::string denon = m_denon.Output();
    // The film library's changer stays without its line and its plug-in: its default covers are
    // black, which a picture check cannot tell from a hole (brevant/app/tests/discroad_test.cpp
    // walks the library). So do the energy monitor, of which no panel shows anything, the
    // audio bus, whose keypads draw no panel, the kitchen's network music player, a source of the
    // bus's amplifier, the media server, the living room receiver's "CD" (its library has a road
    // of its own, brevant/app/tests/medialibraryroad_test.cpp), the lounge's SlimProto player, its
    // "SAT", the porch, front door, garage and side gate cameras, whose live pictures no two screenshots share
    // (brevant/app/tests/cameraroad_test.cpp, networkcameraroad_test.cpp and panacamroad_test.cpp
    // show them), and the
    // handheld remotes' server (its port a placeholder).
    m_root.WriteFile("house.json", DemoHouseText(m_programs.houseFile, {{"@DENON_PTY@", m_denon.Pty()},
                                                                        {"@DENON_PORT@", Printed(denon, "tcp")},
                                                                        {"@PLAYER_PTY@", Printed(denon, "player")},
                                                                        {"@ZWAVE_PTY@", m_zwave.Pty()},
                                                                        {"@TAPKO_PTY@", m_knx.Pty()},
                                                                        {"@INFINITY_PTY@", m_infinity.Pty()},
                                                                        {"@TEKMAR_PTY@", m_tekmar.Pty()},
                                                                        {"@RCS_PTY@", m_rcs.Pty()},
                                                                        {"@ENVIRACOM_PTY@", m_enviracom.Pty()},
                                                                        {"@COMFORTZONE_PTY@", m_comfortzone.Pty()},
                                                                        {"@APRILAIRE_PTY@", m_aprilaire.Pty()},
                                                                        {"@PENTAIR_PTY@", m_pentair.Pty()},
                                                                        {"@TED_PORT@", "0"},
                                                                        {"@SLIMP3_PORT@", "0"},
                                                                        {"@SMS3_PORT@", "0"},
                                                                        {"@REQUEST_PORT@", "0"},
                                                                        {"@XPERINET_PORT@", "0"},
                                                                        {"@XPERINET_WEB_PORT@", "80"},
                                                                        {"@AXONIX_PORT@", "0"},
                                                                        {"@AXONIX_ALT_PORT@", "8000"},
                                                                        {"@AXONIX_DECK_PORT@", "2020"},
                                                                        {"@XIVA3_PORT@", "0"},
                                                                        {"@XIVA3_ART_PORT@", "0"},
                                                                        {"@XIVA1_PORT@", "0"},
                                                                        {"@ESCIENT_PORT@", "0"},
                                                                        {"@ESCIENT_MOVIE_PORT@", "0"},
                                                                        {"@VIDEOREQUEST_PORT@", "0"},
                                                                        {"@VIDEOREQUEST_WEB_PORT@", "2992"},
                                                                        {"@SLIMPROTO_PORT@", "0"},
                                                                        {"@SONYSNC_PORT@", "0"},
                                                                        {"@AXIS_PORT@", "0"},
                                                                        {"@PANACAM_PORT@", "0"},
                                                                        {"@VIVOTEK_PORT@", "0"},
                                                                        {"@VEO_PORT@", "0"},
                                                                        {"@NETGATOR_PORT@", "0"},
                                                                        {"@PK7_PORT@", "2000"}}));
    m_root.WriteFile("weather.json",
                     DemoHouseText((fs::path(m_programs.houseFile).parent_path() / "demo-weather.json").string(), {}));
    fs::copy(m_programs.panelFolder, m_root.Path() / "panel", fs::copy_options::recursive);
    fs::create_directories(m_root.Path() / "NANDFlash");
    if (!m_gateway.Start()) return "the gateway: " + m_gateway.Trace();
    // The pool controller's first load ends with a new configuration version, on which a panel
    // already connected would rebuild its pages: panels come once it is out.
    if (!WaitUntil([&] { return m_gateway.Trace().find("configuration version") != std::string::npos; }, 90000))
        return "the pool controller did not load: " + m_gateway.Trace();
    return {};
}

}  // namespace qmtest
