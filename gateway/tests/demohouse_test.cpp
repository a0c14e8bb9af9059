// The demo's house as a new user starts it: the gateway with the Denon, Z-Wave, KNX, Carrier, Sony and Tekmar plug-ins and
// the demo's house file, receivers simulated on a pseudo-terminal and on TCP, the disc player, the
// Leviton interface with its lights and thermostat, the Tapko module with its room controller and
// the Infinity access module with two zones, the ComfortZone II master with two, the Aprilaire network with two thermostats, the Tekmar gateway with two thermostats and the film
// library's Blu-ray changer, each on a pseudo-terminal of its own, and the energy monitor's web
// server on TCP, the porch's Sony, the front door's AXIS, the garage's Panasonic and the side gate's Vivotek cameras' web servers, the attic's Veo Observer and the farm's NetGator video server, the audio bus's converter with a keypad behind it, the ELK M1, D9412G, VISTA-128BP and GEM-X255 security panels, the HAI Omni controller, the bedroom's LG display, the den's Olevia and the family room's Samsung DLP displays, the
// camera network with its two cameras, the Hunter irrigation controller, the video matrix, the Video Storm chain, Xantech, Key Digital and Gefen switches, the kitchen's
// network music player and a handheld remote on loopback UDP, the SMS3 media server on TCP, the theatre's ReQuest server on loopback TCP, UDP and HTTP, the LYF-100 music server on TCP and the lounge's SlimProto player on loopback UDP and TCP. The trace log
// shows the receivers being asked and answering within seconds, the lights' interface is
// discovered, the thermostats and the energy monitor are polled, the bus is started and a keypad that asks is enrolled, so is the remote that speaks first, and the weather file is read; a panel finds the demo's
// voice message and albums of pictures; the terminal is left to the monitor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "drivers/ademcodrv/sim/vistasimulator.h"
#include "drivers/extrondrv/sim/crosspointsimulator.h"
#include "drivers/gefendrv/sim/hdmimatrixsimulator.h"
#include "drivers/keydigitaldrv/sim/mswsimulator.h"
#include "drivers/videostormdrv/sim/chainsimulator.h"
#include "drivers/xantechdrv/sim/hd44simulator.h"
#include "drivers/irrigationdrv/sim/huntersimulator.h"
#include "drivers/requestdrv/sim/fusionserver.h"
#include "drivers/requestdrv/sim/requestserver.h"
#include "drivers/russounddrv/sim/sms3server.h"
#include "drivers/imergedrv/sim/xiva3server.h"
#include "drivers/aprilairedrv/sim/aprilairesimulator.h"
#include "drivers/boschdrv/sim/d9412gsimulator.h"
#include "drivers/carrierdrv/sim/comfortzonesimulator.h"
#include "drivers/carrierdrv/sim/infinitysimulator.h"
#include "drivers/denondrv/sim/denondiscplayer.h"
#include "drivers/denondrv/sim/denonserialsimulator.h"
#include "drivers/denondrv/sim/denontcpsimulator.h"
#include "drivers/elkdrv/sim/elkm1simulator.h"
#include "drivers/haidrv/sim/haiomnisimulator.h"
#include "drivers/energydrv/sim/ted5000simulator.h"
#include "drivers/axisdrv/sim/axiscamerasimulator.h"
#include "drivers/panacamdrv/sim/panacamerasimulator.h"
#include "drivers/mpegcamdrv/sim/netgatorsimulator.h"
#include "drivers/veocamdrv/sim/veocamerasimulator.h"
#include "drivers/vivotekdrv/sim/vivotekcamerasimulator.h"
#include "drivers/sonycamdrv/sim/sonysncsimulator.h"
#include "drivers/honeywelldrv/sim/enviracomsimulator.h"
#include "drivers/korbixdrv/sim/bq2simulator.h"
#include "drivers/lgdrv/sim/lgdisplaysimulator.h"
#include "drivers/sonancedrv/sim/iportdock.h"
#include "drivers/logitechdrv/sim/slimp3player.h"
#include "drivers/logitechdrv/sim/fakemusicservice.h"
#include "drivers/logitechdrv/sim/slimprotoplayer.h"
#include "drivers/napcodrv/sim/gemx255simulator.h"
#include "drivers/knxtapkodrv/sim/tapkosimulator.h"
#include "drivers/pk7drv/sim/pk7remotesimulator.h"
#include "drivers/pooldrv/sim/pentairsimulator.h"
#include "drivers/oleviadrv/sim/oleviasimulator.h"
#include "drivers/rcsdrv/sim/rcssimulator.h"
#include "drivers/samsungdrv/sim/samsungdlpsimulator.h"
#include "drivers/samsungdrv/sim/sccbussimulator.h"
#include "drivers/sonydrv/sim/sony7000sim.h"
#include "drivers/tekmardrv/sim/tekmarsimulator.h"
#include "drivers/zwavedrv/sim/levitonsimulator.h"
#include "tests/support/demohousefile.h"
#include "tests/support/loopback.h"
#include "tests/support/rawclient.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"

namespace {

namespace fs = std::filesystem;

TEST(DemoHouse, TheTraceLogShowsTheReceiversTraffic) {
    qmtest::TempRoot root;
    qmtest::DenonSerialSimulator serial;
    qmtest::DenonTcpSimulator tcp;
    ASSERT_TRUE(serial.IsOpen());
    ASSERT_TRUE(tcp.IsOpen());
    qmtest::DenonDiscPlayer player;
    qmtest::DeviceWire playerWire(player, qmtest::DeviceWire::Transport::kSerial);
    ASSERT_TRUE(playerWire.IsOpen());
    qmtest::LevitonSimulator zwave;
    qmtest::TapkoSimulator tapko;
    qmtest::InfinitySimulator infinity;
    qmtest::TekmarSimulator tekmar;
    qmtest::RCSNetworkSimulator rcs;
    qmtest::EnviracomSimulator enviracom;
    qmtest::ComfortZoneSimulator comfortzone(2);
    ASSERT_TRUE(zwave.IsOpen() && tapko.IsOpen() && infinity.IsOpen() && tekmar.IsOpen() && rcs.IsOpen() && enviracom.IsOpen() &&
                comfortzone.IsOpen());
    qmtest::Sony7000Simulator changer(2);
    qmtest::DeviceWire changerWire(changer, qmtest::DeviceWire::Transport::kSerial);
    ASSERT_TRUE(changerWire.IsOpen());
    qmtest::AprilaireNetworkSimulator aprilaire;
    ASSERT_TRUE(aprilaire.IsOpen());
    {
        auto lock = aprilaire.Lock();
        aprilaire.Add(1, 8870);
        aprilaire.Add(2, 8800);
    }
    qmtest::BQ2Simulator bq2;
    ASSERT_TRUE(bq2.IsOpen());
    bq2.Remote("keypad");
    qmtest::SMS3Server mediaServer;
    qmtest::DeviceWire mediaWire(mediaServer, qmtest::DeviceWire::Transport::kTcp, 0);
    ASSERT_TRUE(mediaWire.IsOpen());
    // The ReQuest server's web interface, control port and roll call, which answers to the
    // controller's reply port.
    qmtest::RequestWebLibrary requestLibrary;
    requestLibrary.zones.reportAfterCommand = true;
    qmtest::RequestControlPort requestControl(&requestLibrary.zones);
    qmtest::DeviceWire requestWire(requestControl, qmtest::DeviceWire::Transport::kTcp, 0);
    qmtest::RollCallResponder requestRollCall(1, 3, {{"ARQName: Demo Server\nCtrlPort: 3663\nHDAddress: 127.0.0.1\n"}});
    const std::uint16_t requestReplyPort = qmtest::FreeLoopbackPort();
    requestRollCall.SetReplyPort(requestReplyPort);
    ASSERT_TRUE(requestWire.IsOpen() && requestRollCall.IsOpen() && requestLibrary.http.Listening());
    // The loft's Fusion server, found by its own roll call.
    qmtest::FusionServer fusion(1);
    qmtest::RollCallResponder fusionRollCall(1, 3, {{fusion.RollCallReply("Demo Fusion")}});
    const std::uint16_t fusionReplyPort = qmtest::FreeLoopbackPort();
    fusionRollCall.SetReplyPort(fusionReplyPort);
    ASSERT_TRUE(fusion.Listening() && fusionRollCall.IsOpen());
    qmtest::XiVA3Server musicServer;
    musicServer.Enqueue(1, "A2");
    qmtest::DeviceWire musicWire(musicServer, qmtest::DeviceWire::Transport::kTcp, 0);
    ASSERT_TRUE(musicWire.IsOpen());
    qmtest::Ted5000Simulator ted;
    qmtest::DeviceWire tedWire(ted, qmtest::DeviceWire::Transport::kTcp, 0);
    ASSERT_TRUE(tedWire.IsOpen());
    qmtest::SonySncSimulator porchCamera(8011);
    ASSERT_TRUE(porchCamera.Listening());
    qmtest::AxisCameraSimulator frontDoorCamera;
    ASSERT_TRUE(frontDoorCamera.Listening());
    qmtest::PanaCameraSimulator garageCamera;
    ASSERT_TRUE(garageCamera.Listening());
    qmtest::VivotekCameraSimulator sideGateCamera;
    ASSERT_TRUE(sideGateCamera.Listening());
    qmtest::VeoCameraSimulator atticCamera;
    ASSERT_TRUE(atticCamera.Listening());
    qmtest::NetGatorSimulator farmServer;
    ASSERT_TRUE(farmServer.Listening());
    qmtest::ELKM1Simulator elk;
    ASSERT_TRUE(elk.IsOpen());
    {
        auto lock = elk.Lock();
        elk.SetUpDemoHouse("1234");
    }
    qmtest::HAIOmniSimulator hai;
    ASSERT_TRUE(hai.IsOpen());
    qmtest::HunterSimulator hunter;
    ASSERT_TRUE(hunter.IsOpen());
    {
        auto lock = hai.Lock();
        hai.SetUpDemoHouse(1234);
        hai.AddDemoUnitsAndThermostat();
    }
    qmtest::PentairSimulator pool;
    ASSERT_TRUE(pool.IsOpen());
    qmtest::D9412GSimulator bosch;
    ASSERT_TRUE(bosch.IsOpen());
    qmtest::LGDisplaySimulator lg;
    qmtest::DeviceWire lgWire(lg, qmtest::DeviceWire::Transport::kSerial);
    ASSERT_TRUE(lgWire.IsOpen());
    qmtest::IPortDock iport;
    qmtest::DeviceWire iportWire(iport, qmtest::DeviceWire::Transport::kSerial);
    ASSERT_TRUE(iportWire.IsOpen());
    qmtest::OleviaSimulator olevia;
    qmtest::DeviceWire oleviaWire(olevia, qmtest::DeviceWire::Transport::kSerial);
    ASSERT_TRUE(oleviaWire.IsOpen());
    qmtest::SamsungDLPSimulator dlp;
    qmtest::DeviceWire dlpWire(dlp, qmtest::DeviceWire::Transport::kSerial);
    ASSERT_TRUE(dlpWire.IsOpen());
    qmtest::SCCBusSimulator cameras;
    cameras.cameras[5];
    cameras.cameras[6];
    qmtest::DeviceWire camerasWire(cameras, qmtest::DeviceWire::Transport::kSerial);
    ASSERT_TRUE(camerasWire.IsOpen());
    qmtest::CrossPointSimulator crosspoint;
    qmtest::DeviceWire crosspointWire(crosspoint, qmtest::DeviceWire::Transport::kSerial);
    ASSERT_TRUE(crosspointWire.IsOpen());
    qmtest::VideoStormChain chain;
    chain.AddUnit(0, qmtest::VideoStormChain::Model::kCRM84, 4);
    chain.AddUnit(1, qmtest::VideoStormChain::Model::kCMX, 8);
    qmtest::DeviceWire chainWire(chain, qmtest::DeviceWire::Transport::kSerial);
    qmtest::HD44Simulator hd44;
    qmtest::DeviceWire hd44Wire(hd44, qmtest::DeviceWire::Transport::kSerial);
    qmtest::MSWSimulator msw;
    qmtest::DeviceWire mswWire(msw, qmtest::DeviceWire::Transport::kSerial);
    qmtest::HDMIMatrixSimulator hdmi;
    qmtest::DeviceWire hdmiWire(hdmi, qmtest::DeviceWire::Transport::kSerial);
    for (qmtest::DeviceWire* wire : {&chainWire, &hd44Wire, &mswWire, &hdmiWire}) ASSERT_TRUE(wire->IsOpen());
    const std::uint16_t slimp3Port = qmtest::FreeLoopbackPort();
    qmtest::SliMP3Player kitchenPlayer(0, slimp3Port);
    ASSERT_TRUE(kitchenPlayer.IsOpen());
    // The lounge's SlimProto player at 127.0.0.3, on the port of the server it looks for.
    const std::uint16_t slimprotoPort = qmtest::FreeLoopbackPort();
    qmtest::SlimProtoPlayer loungePlayer(1, slimprotoPort, slimprotoPort, 4, {0x00, 0x04, 0x20, 0x00, 0x00, 0x03});
    // The network music service the lounge's player browses.
    qmtest::FakeMusicService netMusic(7, 0, 0, "");
    ASSERT_TRUE(loungePlayer.IsOpen());
    {
        auto lock = bosch.Lock();
        bosch.SetUpDemoHouse("123456");
    }
    qmtest::VistaSimulator vista;
    ASSERT_TRUE(vista.IsOpen());
    {
        auto lock = vista.Lock();
        vista.SetUpDemoHouse("1234");
    }
    // The gateway runs in a process of its own: the panel's modem lines go through the root.
    qmtest::GemX255Simulator napco;
    ASSERT_TRUE(napco.IsOpen() && napco.ShareModemLines());
    {
        auto lock = napco.Lock();
        napco.SetUpDemoHouse("123456", "1234");
    }
    {
        auto lock = infinity.Lock();
        infinity.AddZone(1, 1, "Living Room");
        infinity.AddZone(1, 2, "Upstairs");
    }
    {
        auto lock = tekmar.Lock();
        tekmar.AddThermostat(5);
        tekmar.AddThermostat(12).attributes = qmtest::TekmarSimulator::kHeat | qmtest::TekmarSimulator::kSlab;
    }
    {
        auto lock = rcs.Lock();
        rcs.Add(1, false);
        rcs.Add(2, true);
    }
    {
        auto lock = enviracom.Lock();
        enviracom.Add(1);
    }
    {
        auto lock = zwave.Lock();
        zwave.AddNode(5, qmtest::LevitonSimulator::kDimmer, "Den");
        zwave.AddNode(6, qmtest::LevitonSimulator::kDimmer, "Hall");
        zwave.AddNode(7, qmtest::LevitonSimulator::kSwitch, "Porch");
        zwave.AddNode(10, qmtest::LevitonSimulator::kController, "Keypad");
        zwave.AddNode(11, qmtest::LevitonSimulator::kController, "Hall keypad");
        zwave.AddNode(30, qmtest::LevitonSimulator::kThermostat, "Hall thermostat");
    }
    // A handheld remote at 127.0.0.2, and the port of the remotes' server.
    qmtest::PK7RemoteSimulator remote(2);
    const std::uint16_t remotesPort = qmtest::FreeLoopbackPort();
    root.WriteFile("house.json", qmtest::DemoHouseText(QM_DEMO_HOUSE, {{"@DENON_PTY@", serial.DevicePath()},
                                                                        {"@PLAYER_PTY@", playerWire.DevicePath()},
                                                                        {"@ZWAVE_PTY@", zwave.DevicePath()},
                                                                        {"@TAPKO_PTY@", tapko.DevicePath()},
                                                                        {"@INFINITY_PTY@", infinity.DevicePath()},
                                                                        {"@SONY7000_PTY@", changerWire.DevicePath()},
                                                                        {"@TEKMAR_PTY@", tekmar.DevicePath()},
                                                                        {"@RCS_PTY@", rcs.DevicePath()},
                                                                        {"@ENVIRACOM_PTY@", enviracom.DevicePath()},
                                                                        {"@COMFORTZONE_PTY@", comfortzone.DevicePath()},
                                                                        {"@APRILAIRE_PTY@", aprilaire.DevicePath()},
                                                                        {"@BQ2_PTY@", bq2.DevicePath()},
                                                                        {"@ELK_PTY@", elk.DevicePath()},
                                                                        {"@HAI_PTY@", hai.DevicePath()},
                                                                        {"@PENTAIR_PTY@", pool.DevicePath()},
                                                                        {"@BOSCH_PTY@", bosch.DevicePath()},
                                                                        {"@VISTA_PTY@", vista.DevicePath()},
                                                                        {"@LG_PTY@", lgWire.DevicePath()},
                                                                        {"@OLEVIA_PTY@", oleviaWire.DevicePath()},
                                                                        {"@SAMSUNG_PTY@", dlpWire.DevicePath()},
                                                                        {"@CAMERAS_PTY@", camerasWire.DevicePath()},
                                                                        {"@EXTRON_PTY@", crosspointWire.DevicePath()},
                                                                        {"@VIDEOSTORM_PTY@", chainWire.DevicePath()},
                                                                        {"@XANTECH_PTY@", hd44Wire.DevicePath()},
                                                                        {"@KEYDIGITAL_PTY@", mswWire.DevicePath()},
                                                                        {"@GEFEN_PTY@", hdmiWire.DevicePath()},
                                                                        {"@IPORT_PTY@", iportWire.DevicePath()},
                                                                        {"@NAPCO_PTY@", napco.DevicePath()},
                                                                        {"@HUNTER_PTY@", hunter.DevicePath()},
                                                                        {"@DENON_PORT@", std::to_string(tcp.Port())},
                                                                        {"@TED_PORT@", std::to_string(tedWire.Port())},
                                                                        {"@SLIMP3_PORT@", std::to_string(slimp3Port)},
                                                                        {"@SMS3_PORT@", std::to_string(mediaWire.Port())},
                                                                        {"@REQUEST_PORT@", std::to_string(requestWire.Port())},
                                                                        {"@REQUEST_WEB_PORT@", std::to_string(requestLibrary.Port())},
                                                                        {"@REQUEST_ROLLCALL_PORT@", std::to_string(requestRollCall.Port())},
                                                                        {"@REQUEST_REPLY_PORT@", std::to_string(requestReplyPort)},
                                                                        {"@FUSION_ROLLCALL_PORT@", std::to_string(fusionRollCall.Port())},
                                                                        {"@FUSION_REPLY_PORT@", std::to_string(fusionReplyPort)},
                                                                        {"@XIVA3_PORT@", std::to_string(musicWire.Port())},
                                                                        {"@XIVA3_ART_PORT@", std::to_string(musicServer.art.Port())},
                                                                        {"@SLIMPROTO_PORT@", std::to_string(slimprotoPort)},
                                                                        {"@NETMUSIC_HOST@", netMusic.Address()},
                                                                        {"@SLIMPROTO_STREAM_PORT@", std::to_string(qmtest::FreeLoopbackPort())},
                                                                        {"@SLIMPROTO_JSON_PORT@", std::to_string(qmtest::FreeLoopbackPort())},
                                                                        {"@SONYSNC_PORT@", std::to_string(porchCamera.Port())},
                                                                        {"@AXIS_PORT@", std::to_string(frontDoorCamera.Port())},
                                                                        {"@PANACAM_PORT@", std::to_string(garageCamera.Port())},
                                                                        {"@VIVOTEK_PORT@", std::to_string(sideGateCamera.Port())},
                                                                        {"@VEO_PORT@", std::to_string(atticCamera.Port())},
                                                                        {"@NETGATOR_PORT@", std::to_string(farmServer.Port())},
                                                                        {"@PK7_PORT@", std::to_string(remotesPort)}}));
    root.WriteFile("weather.json", qmtest::DemoHouseText((fs::path(QM_DEMO_HOUSE).parent_path() / "demo-weather.json").string(), {}));
    // The client server on free loopback ports, as the demo sets them: another test's gateway may
    // hold the default ones, and the services (the weather's among them) run with the server.
    const std::string server = "SOFTWARE\\Quillmont\\gateway\\ClientServer\t";
    const std::uint16_t basePort = qmtest::FreeLoopbackPort();
    root.WriteFile("registry.txt", server + "BasePort\tREG_DWORD\t" + std::to_string(basePort) + "\n" +
                                       server + "PingPort\tREG_DWORD\t" + std::to_string(qmtest::FreeLoopbackPort()) + "\n" +
                                       server + "Address\tREG_SZ\t127.0.0.1\n");
    // The demo's pictures and voice message.
    ASSERT_EQ(std::system(("cd '" + root.Path().string() + "' && QM_ROOT='" + root.Path().string() + "' '" + QM_DEMOCONTENT + "'").c_str()), 0);
    fs::create_directories(root.Path() / "drivers");
    for (const char* plugin : {QM_DENONDRV, QM_ZWAVEDRV, QM_KNXTAPKODRV, QM_CARRIERDRV, QM_SONYDRV, QM_TEKMARDRV, QM_RCSDRV, QM_HONEYWELLDRV, QM_APRILAIREDRV, QM_ENERGYDRV, QM_KORBIXDRV, QM_ELKDRV, QM_HAIDRV, QM_POOLDRV, QM_BOSCHDRV, QM_ADEMCODRV, QM_LGDRV, QM_OLEVIADRV, QM_SAMSUNGDRV, QM_NAPCODRV, QM_EXTRONDRV, QM_VIDEOSTORMDRV, QM_XANTECHDRV, QM_KEYDIGITALDRV, QM_GEFENDRV, QM_IRRIGATIONDRV, QM_LOGITECHDRV, QM_RUSSOUNDDRV, QM_REQUESTDRV, QM_SONYCAMDRV, QM_AXISDRV, QM_PANACAMDRV, QM_VIVOTEKDRV, QM_VEOCAMDRV, QM_MPEGCAMDRV, QM_PK7DRV, QM_XPERINETDRV, QM_AXONIXDRV, QM_SONANCEDRV, QM_IMERGEDRV, QM_ESCIENTDRV, QM_NETAUDIODRV}) fs::copy_file(plugin, root.Path() / "drivers" / fs::path(plugin).filename());
    // The attic camera's pictures take the test decompressor, a codec module of the drivers folder.
    fs::create_directories(root.Path() / "drivers" / "codecs");
    fs::copy_file(QM_VEOTESTCODEC, root.Path() / "drivers" / "codecs" / fs::path(QM_VEOTESTCODEC).filename());
    const std::string folder = root.Path().string();
    const std::string start = "cd '" + folder + "' && export QM_DRIVERS='" + folder + "/drivers' && { '" +
                              QM_GATEWAY + "' >stdout.txt 2>stderr.txt & }; echo $! > pid";
    ASSERT_EQ(std::system(start.c_str()), 0);
    auto shown = [&](const std::string& text) { return root.ReadFile("trace.log").find(text) != std::string::npos; };
    auto shell = [&](const std::string& command) { return std::system(("cd '" + folder + "' && " + command).c_str()); };
    // Both receivers are asked for their power and answer, within 10 s.
    EXPECT_TRUE(qmtest::WaitUntil([&] { return shown("send Denon MSG: PW?") && shown("recv MSG: PW"); }, 10000))
        << root.ReadFile("trace.log");
    EXPECT_TRUE(qmtest::WaitUntil([&] { return !serial.Commands().empty() && !tcp.Commands().empty(); }, 10000));
    EXPECT_EQ(root.ReadFile("stderr.txt").find("Denon MSG"), std::string::npos) << "the terminal is the monitor's";
    EXPECT_TRUE(zwave.WaitUntil([&] { return zwave.Count(">N30SE64,2") > 0; }, 10000));
    EXPECT_TRUE(tapko.WaitUntil([&] { return tapko.Count("trs (4/0/0)") > 0; }, 10000));
    EXPECT_TRUE(infinity.WaitUntil([&] { return infinity.Count("S1Z1RT?") > 0 && infinity.Count("S1Z2CLSP?") > 0; }, 10000));
    // The Tekmar network's discovery finds the house's two thermostats, and both are polled.
    const auto tekmarTook = [&](const std::string& text) {
        const std::vector<std::string> frames = tekmar.FrameTexts();
        return std::find(frames.begin(), frames.end(), text) != frames.end();
    };
    EXPECT_TRUE(tekmar.WaitUntil([&] { return tekmarTook("request inventory 0") && tekmarTook("request type 5 0") && tekmarTook("request type 12 0"); }, 10000));
    // Both RCS thermostats are polled.
    EXPECT_TRUE(rcs.WaitUntil([&] { return rcs.Count("A=1 R=2") > 0 && rcs.Count("A=2 SC=?") > 0; }, 10000));
    // The Enviracom thermostat is polled, its room temperature first.
    EXPECT_TRUE(enviracom.WaitUntil([&] { return enviracom.Count("M 12C0 01 Q 04 00 00 00 00 97") > 0; }, 10000));
    // The ComfortZone II master is configured and both zones' schedules are read.
    const auto comfortzoneTook = [&](const std::string& text) {
        const std::vector<std::string> frames = comfortzone.FrameTexts();
        return std::find(frames.begin(), frames.end(), text) != frames.end();
    };
    EXPECT_TRUE(comfortzone.WaitUntil([&] { return comfortzoneTook("write 1.12 0 2 0 0 0 0 0 0 0 0 0 0 0 0") && comfortzoneTook("read 10.14"); }, 20000));
    // The security panel is asked for its areas' names and its zones, and its status follows.
    EXPECT_TRUE(elk.WaitUntil([&] { return elk.Count("sd") >= 8 && elk.Count("zd") == 1 && elk.Count("as") > 0; }, 10000));
    // The HAI controller is logged in with the driver's default code and sends its names.
    EXPECT_TRUE(hai.WaitUntil([&] { return hai.loggedIn && hai.Count("12") == 1; }, 10000));
    // The pool controller is asked for its temperatures once its broadcasts are heard.
    EXPECT_TRUE(pool.WaitUntil([&] {
        return std::any_of(pool.Frames().begin(), pool.Frames().end(), [](const auto& f) { return f.action == 200; });
    }, 10000));
    // The patio's iPod dock is asked the iPod's name, and then the titles of its now-playing list.
    EXPECT_TRUE(iportWire.WaitUntil([&] { return iport.Count(40) > 0 && iport.Count(28) > 0; }, 20000));
    // The display's line is open: what the display puts on it reaches its component.
    lgWire.Send(qmtest::LGDisplaySimulator::Reply('a', 1, true, 0));
    EXPECT_TRUE(qmtest::WaitUntil([&] { return shown("ASCII: a 01 OK00x"); }, 10000));
    // The camera network asks both its cameras where they are, and their reports reach it.
    EXPECT_TRUE(camerasWire.WaitUntil([&] { return cameras.Count(5, 0x50) > 0 && cameras.Count(6, 0x50) > 0; }, 10000));
    EXPECT_TRUE(qmtest::WaitUntil([&] { return shown("RECV: A0 05 00 70") && shown("RECV: A0 06 00 70"); }, 10000));
    // The VISTA panel is asked for its zones' partitions and its arming and zone status.
    EXPECT_TRUE(vista.WaitUntil([&] { return vista.Count("zp") > 0 && vista.Count("as") > 0 && vista.Count("zs") > 0; }, 15000));
    // The garden's irrigation controller is polled.
    EXPECT_TRUE(qmtest::WaitUntil([&] {
        auto lock = hunter.Lock();
        return hunter.Count({10100, 0, 0}) > 0;
    }, 10000));
    // The barn's panel is polled, told to report its points, and asked each one's text.
    EXPECT_TRUE(bosch.WaitUntil([&] { return bosch.Count("75 03 01 09") == 1 && bosch.Count("75 03 04") >= 8 && bosch.Count("75 09 05") > 0; }, 10000));
    // The cottage's panel is read to its memory's last block after the security packet, and its zones
    // are polled.
    EXPECT_TRUE(napco.WaitUntil([&] { return napco.Count("1A 06") > 0 && napco.Count("04 80 4F 80") == 1 && napco.Count("39 00 00 07") > 0; }, 20000));
    // The energy monitor is asked for its second history.
    EXPECT_TRUE(tedWire.WaitUntil([&] { return ted.Count("/history/secondhistory.xml") > 0; }, 10000));
    // The Video Storm chain is asked for its units' reports, and the HD44 for its zones.
    EXPECT_TRUE(chainWire.WaitUntil([&] { return std::count(chain.commands.begin(), chain.commands.end(), "STAT") > 0; }, 10000));
    EXPECT_TRUE(hd44Wire.WaitUntil([&] { return std::count(hd44.commands.begin(), hd44.commands.end(), "?8SS+") > 0; }, 10000));
    // The kitchen's player is found and shows its clock.
    EXPECT_TRUE(qmtest::WaitUntil([&] { return kitchenPlayer.HelloRequests() > 0 && kitchenPlayer.DisplayPackets() > 0; }, 10000));
    // The media server is asked for its library's totals and its playlists, and its stream for
    // its queue.
    EXPECT_TRUE(mediaWire.WaitUntil([&] {
        const std::vector<std::string> asked = mediaServer.DocumentsOf("sendquery");
        return std::any_of(asked.begin(), asked.end(), [](const std::string& d) { return d.find("searchall") != std::string::npos; }) &&
               std::any_of(asked.begin(), asked.end(), [](const std::string& d) { return d.find("whatsnext") != std::string::npos; });
    }, 20000));
    // The ReQuest server is found by its roll call, and its zone 1 greets it and reads its play
    // queue.
    EXPECT_TRUE(qmtest::WaitUntil([&] {
        const std::vector<std::string> requests = requestLibrary.Requests();
        return !requestRollCall.RollCalls().empty() && requestLibrary.zones.ZoneLog(0xF1).size() >= 3 &&
               std::any_of(requests.begin(), requests.end(), [](const std::string& r) { return r.find("type0=nowplaying") != std::string::npos; });
    }, 20000)) << root.ReadFile("trace.log");
    // The loft's Fusion server is found by its roll call and greeted without zone bytes.
    EXPECT_TRUE(qmtest::WaitUntil([&] { return fusion.Log().size() >= 4; }, 20000)) << root.ReadFile("trace.log");
    // The LYF-100's zone 1 is subscribed to and its queue read into the music source.
    EXPECT_TRUE(musicWire.WaitUntil([&] {
        const std::vector<std::string> asked = musicServer.Bodies("$DATASET$<CREATE><QUERY>TYPE PLAYQUEUE");
        return asked.size() >= 2 && musicServer.Count("$WATCH$") > 0;
    }, 20000));
    // The lounge's player finds the music server as it looks for it, connects and is adopted, and
    // its screen plays the greeting.
    int looks = 0;
    EXPECT_TRUE(qmtest::WaitUntil([&] {
        if (looks++ % 100 == 0 && !loungePlayer.IsConnected()) loungePlayer.SendDatagram({'d'});
        return shown("Player Connnected") && loungePlayer.Pictures() >= 51;
    }, 20000)) << root.ReadFile("trace.log");
    EXPECT_TRUE(shown("RECV Discovery: 127.0.0.3")) << root.ReadFile("trace.log");
    // The film library's changer is asked which discs it holds.
    EXPECT_TRUE(changerWire.WaitUntil([&] { return changer.Count(0x8C) > 0; }, 10000));
    // Both Aprilaire thermostats are polled.
    EXPECT_TRUE(qmtest::WaitUntil([&] {
        auto lock = aprilaire.Lock();
        return aprilaire.Count("SN1 T?") > 0 && aprilaire.Count("SN2 T?") > 0;
    }, 10000));
    // The audio bus starts at the converter's version, and a keypad that asks for an address is
    // enrolled at the highest and configured by its report.
    EXPECT_TRUE(qmtest::WaitUntil([&] { return shown("JD6 VERSION: 1.0.2.4"); }, 20000)) << root.ReadFile("trace.log");
    EXPECT_TRUE(bq2.WaitUntil([&] { return bq2.Count(5) > 0; }));
    // The keypad the house names for its lights page is the one the lights' discovery adds.
    EXPECT_TRUE(qmtest::WaitUntil([&] { return shown("New node discovered: #11"); }, 20000)) << root.ReadFile("trace.log");
    bq2.Announce(0);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return shown("RV5:82: Configure: 220 x 176, configuration 3"); }, 10000)) << root.ReadFile("trace.log");
    // It takes the configuration the house file gives its name: its partition, thermostat and
    // lighting keypad, each found by name (the trace would say of one that is not: "left out").
    EXPECT_TRUE(qmtest::WaitUntil([&] { return shown("component \"RV5 Korbix 82\" takes its configuration"); }, 10000))
        << root.ReadFile("trace.log");
    // It shows the checking screen while its flash is checked, and then takes touches.
    EXPECT_TRUE(qmtest::WaitUntil([&] { return shown("RV5:82: Firmware OK"); }, 20000)) << root.ReadFile("trace.log");
    // The checking screen begins with its fill, whether or not a later command closed it.
    EXPECT_TRUE(bq2.WaitUntil([&] {
        const auto& keypad = bq2.keypads[0];
        const bool drawing = !keypad.drawing.empty() && keypad.drawing[0] == 3;
        return drawing || std::any_of(keypad.messages.begin(), keypad.messages.end(), [](const auto& m) { return !m.empty() && m[0] == 3; });
    }, 20000));
    bq2.Touch(0, 100, 100, 10, 10);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return shown("RV5:82: MSG: PTC_MOUSE_DOWN"); }, 10000)) << root.ReadFile("trace.log");
    // A handheld remote that speaks first is enrolled on the remotes' link.
    remote.SetController(platform::MakeSocketAddress(127, 0, 0, 1, remotesPort));
    int polls = 0;
    EXPECT_TRUE(qmtest::WaitUntil([&] {
        if (polls++ % 50 == 0) remote.SendKeepAlive();  // a keep-alive now and then, as a remote sends them
        return shown("Enrolled 127.0.0.2 as \"PK7 Remote 127.0.0.2\"");
    }, 10000)) << root.ReadFile("trace.log");
    // It takes the zone the house file gives it: powered up, its menu key brings the zone's source
    // page, a drawing of its own (without a zone the key draws nothing). The demo has no fonts for
    // the remotes, so what the page says is not drawn.
    EXPECT_TRUE(qmtest::WaitUntil([&] { return shown("component \"PK7 Remote 127.0.0.2\" takes its configuration"); }, 10000))
        << root.ReadFile("trace.log");
    using Remote = qmtest::PK7RemoteSimulator;
    constexpr std::uint8_t kMessages = 129, kMenuKey = 61, kEndOfDrawing = 8;
    const auto remoteUntil = [&](const std::function<bool()>& done) {
        return qmtest::WaitUntil([&] {
            remote.Take(0);
            return done();
        }, 10000);
    };
    const auto say = [&](const std::vector<std::uint8_t>& message) {
        remote.SendMessage(kMessages, message);
        return remoteUntil([&] { return remote.Answered(kMessages); });
    };
    const auto drawings = [&] {
        return std::count_if(remote.commands.begin(), remote.commands.end(), [&](const Remote::Command& c) { return c.opcode == kEndOfDrawing; });
    };
    remote.OpenStream(kMessages);
    remote.reportDrawings = kMessages;
    EXPECT_TRUE(remoteUntil([&] { return !remote.answers[kMessages].empty(); }));
    EXPECT_TRUE(say(Remote::Bare(Remote::kPowerUp)));
    EXPECT_TRUE(remoteUntil([&] { return drawings() > 0; })) << root.ReadFile("trace.log");
    const auto home = drawings();
    EXPECT_TRUE(say(Remote::Button(Remote::kButtonDown, kMenuKey)) && say(Remote::Button(Remote::kButtonUp, kMenuKey)));
    EXPECT_TRUE(remoteUntil([&] { return drawings() > home; })) << root.ReadFile("trace.log");
    // The amplifier on the bus takes its chassis' report of every zone. It reports now and then,
    // as a chassis does: one that comes while a bus procedure holds the line is not taken.
    int reports = 0;
    EXPECT_TRUE(qmtest::WaitUntil([&] {
        if (reports++ % 50 == 0) bq2.SendReport(0);
        return shown("CH:0 ZN:06 SRC:OFF");
    }, 10000)) << root.ReadFile("trace.log");
    // Every source the house binds (the Theatre's HD tuner and disc player, the whole-house audio's
    // player) is the controller's and names its component.
    EXPECT_FALSE(shown("names no component")) << root.ReadFile("trace.log");
    EXPECT_FALSE(shown("has no source named")) << root.ReadFile("trace.log");
    // The lights' interface is discovered: the devices the house lists by node are found, not added.
    EXPECT_TRUE(qmtest::WaitUntil([&] { return shown("Already existing node discovered: #10"); }, 10000))
        << root.ReadFile("trace.log");
    EXPECT_FALSE(shown("names no device")) << root.ReadFile("trace.log");
    // The weather file becomes the controller's last good report.
    EXPECT_TRUE(qmtest::WaitUntil([&] { return fs::exists(root.Path() / "weather-last.json"); }, 20000)) << root.ReadFile("trace.log");
    EXPECT_FALSE(shown("gave no report")) << root.ReadFile("trace.log");
    // A panel finds the demo's voice message and its two albums of pictures.
    {
        qmtest::RawClient panel(basePort);
        ASSERT_TRUE(panel.LogIn("", "Local Config", 0, "Hall"));
        CQMMSG list(40, 5064);
        list.PutInt(100);
        panel.SendRecord(qmtest::WireRecord::From(list));
        auto messages = panel.Next({5065});
        ASSERT_TRUE(messages);
        EXPECT_EQ(qmtest::Int32s(*messages).at(0), 1);
        CQMMSG tree(41, 11016);
        tree.PutInt(1);
        tree.PutInt(0);
        panel.SendRecord(qmtest::WireRecord::From(tree));
        auto albums = panel.Next({11017});
        ASSERT_TRUE(albums);
        const auto bytes = albums->Bytes();
        CQMMSG root(reinterpret_cast<const QMT_HEADER*>(bytes.data()));
        std::int32_t id = 0, pictures = -1, inner = -1;
        CQMString name;
        ASSERT_TRUE(root.GetInt(&id) && root.GetString(name) && root.GetInt(&pictures) && root.GetInt(&inner));
        EXPECT_EQ(inner, 2);
    }
    EXPECT_FALSE(shown("left out")) << root.ReadFile("trace.log");
    EXPECT_EQ(shell("kill -TERM $(cat pid)"), 0);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return shell("kill -0 $(cat pid) 2>/dev/null") != 0; }));
}

}  // namespace
