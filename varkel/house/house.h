#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The house as its owner writes it by hand (a JSON file): the ports, the links with their
// interface type and port, and the components with their type, name, link and address.
//
//   { "trace": true,
//     "ports": { "COM1": "/dev/ttyUSB0" },
//     "links": [ { "name": "Bus", "interface": 14, "serial": { "port": "COM1", "baud": 19200 } },
//                { "name": "Tuner", "interface": 57, "tcp": { "host": "127.0.0.1", "port": 4000 } } ],
//     "components": [ { "name": "Kitchen", "type": 10005, "link": "Bus", "address": 1,
//                       "sources": [ { "name": "CD", "configured": true },
//                                    { "name": "TUNER", "component": "Tuner" } ] } ] }
//
// A link may be a UDP socket of its own, in place of "serial" or "tcp" (all keys optional):
//   "udp": { "bind": "127.0.0.1", "port": 2000, "bridge": "255.255.255.255", "enrol": true }
// A component that is its own port has "serial" or "tcp" in place of "link". A lighting
// controller may list its devices: "devices": [ { "type": 8001, "name": "Lamp", "address": "C_5" } ]. A link or component
// with "reset": true is reset once the house is built, as the configuration client would (a bus
// interface starts its discovery so). The sources of a
// zone controller are those its driver makes; the house names the ones wired up, by input or
// configuration name ("configured", true unless said otherwise). A component's own settings (a
// network device's access string) are texts by name: "settings": { "community": "SONY" }; a
// component on USB may name its device file so: "settings": { "device": "/dev/hidraw0" }. A device
// may name its area: { "type": 8084, "name": "Den", "address": "5", "area": "Living room" }. An I/O
// controller may list its points by name and device id: "points": [ { "name": "Lobby", "id": 1 } ],
// and its configuration choice as its record: "config": [ 2 ]. A record's place may name an object
// of the house in place of its id, which changes from house to house: { "component": "Hall
// thermostat" }, or a zone, partition or lighting keypad of a component:
// { "component": "Alarm panel", "partition": "Main Floor" } ("zone", "keypad" likewise). A component
// that joins the house itself (a remote or keypad its link enrols) takes its record when it joins,
// by the name its link gives it, from the list of those:
//   "enrolled": [ { "name": "RV5 Korbix 82", "config": [ { "component": "Alarm panel", "partition": "Main Floor" } ] } ]
// An irrigation controller lists its
// zones by name and number on the device (from 0): "zones": [ { "name": "Front Lawn", "id": 0 } ].
// A player lists the audio services the core attaches to it, by id or with their settings (an
// account, its password, the service's hosts):
// "services": [ 1000, { "id": 1001, "settings": { "serviceHost": "10.0.0.5:8080" } } ].
//
// The house's place, scenes and lighting schedules (an entry with a bad value is left out, with
// its line in the warnings, and the rest of the house stands):
//
//   "location": { "latitude": 47.6, "longitude": -122.3 },
//   "scenes": [ { "name": "Evening", "area": "Living room",
//                 "members": [ { "component": "Lights", "device": "Den", "level": 40 } ] } ],
//   "lightingSchedules": [ { "modes": 1, "events": [ { "name": "Dusk", "kind": "sunset", "minutes": -15,
//       "commands": [ { "scene": "Evening" }, { "component": "Lights", "device": "Porch", "level": 100 } ] } ] } ]
//
// The house modes in order (at most 32, as the schedules' mode masks have 32 bits; without the key
// Home, Away and Vacation), the weather source (a URL fetched every so many seconds, or a file
// under the root read again when it changes) and how many days of history are kept:
//
//   "houseModes": [ { "name": "Home", "icon": "I_HOME" }, { "name": "Away" } ],
//   "weather": { "url": "https://weather.example/report.json", "every": 900 },   or { "file": "weather.json" }
//   "history": { "days": 400 }
//
// The current outside temperature in whole degrees Fahrenheit, which thermostats that show it are
// sent (none without the key):
//
//   "outsideTemp": 45
//
// The controller's time zone in whole hours east of UTC (this machine's zone without the key):
//
//   "timeZone": -5
//
// The hold a thermostat that keeps its own program takes when its set points leave the program
// (1 permanent, 2 until the next period, 3 timed), and a timed hold's minutes (1 and 60 without
// the keys):
//
//   "defaultTempMode": 3, "defaultTempTime": 120
//
// A link's or component's choice, the value of its configuration list (an Enviracom network's
// zoning), handed to it once the house is built as the configuration client would ("option" is
// a link's older name for it); a link takes settings by name as a component does:
// { "name": "Enviracom", "interface": 2, "choice": 1, "serial": { "port": "COM4" } }
// { "name": "Server", "interface": 40, "tcp": { "host": "10.0.0.9" }, "settings": { "webPort": "8080" } }
//
// A link whose driver passes other parties' lines through to its bus takes them from peers that
// connect to the listener the house gives it, on the port named and on loopback unless the house
// names another address (a link without the key listens nowhere):
// { "name": "Aprilaire", "interface": 1, "serial": { "port": "COM5" }, "peer": { "port": 4100 } }
//
// The messaging tab and the photos tab, each listed only when its section is there:
//
//   "messaging": { "mailboxes": [ { "name": "Family" } ], "email": [ { "name": "Home mail", "maildir": "Maildir" } ],
//                  "chime": true },
//   "photos": { "folder": "photos" }
//
// The satellite radio services' genres, which panels browse, with their channels (number, name);
// a house without them lists none:
//
//   "satelliteGenres": { "XM": [ { "name": "Rock", "channels": [ { "number": 20, "name": "Classic Vinyl" } ] } ],
//                        "Sirius": [ { "name": "Jazz", "channels": [ { "number": 70, "name": "Real Jazz" } ] } ] }

struct CHouseSerial {
    std::string device;  // the device path the port name maps to
    std::optional<int> baud, flow, parity, dataBits, stopBits;
};

struct CHouseTcp {
    std::string host;
    int port = 0;  // 0: the link picks its own
};

// A link that serves its devices on a UDP socket of its own: the local address it binds to, its
// port, the address its bridge names for the devices, and whether a device unknown to it that
// speaks first joins the house.
struct CHouseUdp {
    std::string bind = "0.0.0.0";
    int port = 2000;
    std::string bridge = "255.255.255.255";
    bool enrol = true;
};

struct CHousePort {
    std::optional<CHouseSerial> serial;
    std::optional<CHouseTcp> tcp;
    std::optional<CHouseUdp> udp;
};

// A setting by name, with the line it stands on.
struct CHouseSetting {
    int line = 0;
    std::string name;
    std::string text;
    bool operator==(const CHouseSetting&) const = default;
};

struct CHouseLink {
    int line = 0;
    std::string name;
    int interfaceId = 0;
    CHousePort port;
    std::optional<bool> trace;
    bool reset = false;
    std::optional<int> choice;
    std::optional<CHouseTcp> peer;  // the peers' listener
    std::vector<CHouseSetting> settings;
};

struct CHouseSource {
    int line = 0;
    std::string name;
    bool configured = true;
    std::string component;  // the component of the house that feeds the input (a tuner); empty: none
};

// A sub-device of a lighting controller: its type, name, address text ("C_5") and area.
struct CHouseDevice {
    int line = 0;
    int typeId = 0;
    std::string name;
    std::string address;
    std::string area;
    std::vector<int> config;  // the configuration record's ints, as the configuration client sends them
};

// A place in a configuration record that takes the id of an object of the house: a component by
// its name, or a zone, partition or lighting keypad of one ("zone", "partition" or "keypad": its
// name). The record holds 0x7fff (none) there until the reference is resolved.
struct CHouseReference {
    int line = 0;
    std::size_t at = 0;  // the place in the record
    std::string component;
    std::string kind;  // empty: the component itself
    std::string part;
    bool operator==(const CHouseReference&) const = default;
};

// An output or input point of an I/O controller: its name and device id.
struct CHousePoint {
    int line = 0;
    std::string name;
    int deviceId = 0;
};

// An audio service the core creates and attaches to a player: its id, its settings by name, and
// the name panels show it by (empty: the one its plug-in lists, which some services lack).
struct CHouseService {
    int line = 0;
    int id = 0;
    std::vector<CHouseSetting> settings;
    std::string name;
    bool operator==(const CHouseService&) const = default;
};

struct CHouseComponent {
    int line = 0;
    std::string name;
    int typeId = 0;
    std::string link;  // empty: no link
    int address = 0;
    CHousePort port;
    std::optional<bool> trace;
    bool reset = false;
    std::vector<CHouseSource> sources;
    std::vector<CHouseDevice> devices;
    std::vector<CHousePoint> points;
    std::vector<CHousePoint> zones;  // an irrigation controller's: name, number on the device
    std::vector<CHouseSetting> settings;
    std::optional<int> choice;
    std::vector<int> config;  // the component's configuration record, as for a device
    std::vector<CHouseReference> references;  // the record's places that name objects of the house
    std::string area;         // the area of the house it is placed in; empty: none
    std::string play;         // a player's MP3 file below the root folder; empty: none
    std::vector<CHouseService> services;  // a player's audio services
};

// Where the house stands, in degrees (north and east positive).
struct CHouseLocation {
    double latitude = 0;
    double longitude = 0;
};

// A device of a lighting controller at a level (0 off, 1-100 on or dimmed to that level).
struct CHouseLightLevel {
    int line = 0;
    std::string component;
    std::string device;
    int level = 0;
};

struct CHouseScene {
    int line = 0;
    std::string name;
    std::string area;
    std::vector<CHouseLightLevel> members;
};

// A command of a lighting event: a scene by name, or else a device at a level.
struct CHouseLightCommand {
    std::string scene;
    CHouseLightLevel level;
};

struct CHouseLightEvent {
    int line = 0;
    std::string name;
    int kind = 2;  // 0 sunrise, 1 sunset, 2 clock
    int minutes = 0;
    std::vector<CHouseLightCommand> commands;
};

struct CHouseLightSchedule {
    int line = 0;
    int modes = 1;
    std::vector<CHouseLightEvent> events;
};

struct CHouseMode {
    std::string name;
    std::string icon = "I_LOGO";
};

// Where the weather report comes from: a URL (every: seconds between fetches) or a file under the
// root; neither: no weather.
struct CHouseWeather {
    std::string url;
    int every = 900;
    std::string file;
};

// The messaging tab's voice mailboxes (each a folder messages/<name>/ under the root, so a name is a
// plain file name), its e-mail accounts (each a Maildir; a relative path lies under the root) and
// whether a new voice message chimes on the panels; the photo folder (relative under the root).
struct CHouseMailAccount {
    std::string name;
    std::string maildir;
};
struct CHouseMessaging {
    std::vector<std::string> mailboxes;
    std::vector<CHouseMailAccount> email;
    bool chime = true;
};

struct CHouseSatelliteGenre {
    int line = 0;
    std::string name;
    std::vector<std::pair<int, std::string>> channels;  // number, name
};

struct CHouse {
    bool trace = true;
    bool traceToStderr = false;
    // The controller's own IPv4 address ("a.b.c.d") as drivers hand it to devices; empty: the
    // host's primary address.
    std::string address;
    std::vector<CHouseLink> links;
    std::vector<CHouseComponent> components;
    // The configuration of components that join the house themselves (a remote or keypad that
    // enrols), by the name their link gives them: only the name, line, config and references.
    std::vector<CHouseComponent> enrolled;
    std::optional<CHouseLocation> location;
    std::vector<CHouseScene> scenes;
    std::vector<CHouseLightSchedule> lightingSchedules;
    std::vector<CHouseMode> houseModes;  // as the file gives them, else the built-in three
    CHouseWeather weather;
    int historyDays = 400;
    std::optional<int> outsideTemp;
    std::optional<int> timeZone;
    std::optional<int> defaultTempMode, defaultTempTime;
    std::vector<CHouseSatelliteGenre> xmGenres, siriusGenres;
    std::optional<CHouseMessaging> messaging;  // none: no messaging tab
    std::optional<std::string> photoFolder;    // none: no photos tab
    // Scenes, schedules and their parts left out for a bad value: "line N: what is wrong".
    std::vector<std::string> warnings;
};

// Parses the text of a house file; on failure false and "line N: what is wrong" in *error.
bool ParseHouse(const std::string& text, CHouse* house, std::string* error);
bool LoadHouse(const std::string& path, CHouse* house, std::string* error);
