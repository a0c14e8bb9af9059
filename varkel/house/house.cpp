#include "varkel/house/house.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

#include "common/addresstext.h"
#include "varkel/house/houselines.h"

namespace {

using Json = nlohmann::json;
constexpr std::size_t kMaxHouseModes = 32;

class BadHouse : public std::runtime_error {
public:
    BadHouse(int line, const std::string& what)
        : std::runtime_error("line " + std::to_string(line) + ": " + what) {}
};

// Reads the parsed document into the house, naming the line of whatever is wrong.
class CHouseReader {
public:
    explicit CHouseReader(const CHouseLines& lines) : m_lines(lines) {}

    CHouse Read(const Json& root) {
        Expect(root.is_object(), "", "the house must be an object { ... }");
        Keys(root, "", {"trace", "traceToStderr", "address", "ports", "links", "components", "location", "scenes",
                        "lightingSchedules", "satelliteGenres", "houseModes", "weather", "history",
                        "messaging", "photos", "outsideTemp", "timeZone", "defaultTempMode", "defaultTempTime",
                        "enrolled"});
        CHouse house;
        house.trace = Bool(root, "", "trace").value_or(true);
        house.traceToStderr = Bool(root, "", "traceToStderr").value_or(false);
        house.address = Text(root, "", "address").value_or("");
        std::uint8_t quad[4];
        Expect(house.address.empty() || ParseDottedQuad(house.address, quad), Child("", "address"),
               "\"address\" must be an IPv4 address a.b.c.d");
        ReadPorts(root);
        for (const auto& [path, entry] : Entries(root, "", "links")) house.links.push_back(ReadLink(entry, path));
        for (const auto& [path, entry] : Entries(root, "", "components"))
            house.components.push_back(ReadComponent(entry, path));
        std::set<std::string> enrolled;
        for (const auto& [path, entry] : Entries(root, "", "enrolled")) {
            Keys(entry, path, {"name", "config"});
            CHouseComponent component;
            component.line = m_lines.Line(path);
            component.name = RequiredText(entry, path, "name");
            Expect(enrolled.insert(component.name).second, path, "a second enrolled component named \"" + component.name + "\"");
            component.config = ReadConfig(entry, path, &component.references);
            house.enrolled.push_back(std::move(component));
        }
        house.location = ReadLocation(root);
        house.houseModes = ReadHouseModes(root);
        house.weather = ReadWeather(root);
        house.historyDays = ReadHistoryDays(root);
        house.outsideTemp = Int(root, "", "outsideTemp", -60, 140);
        house.timeZone = Int(root, "", "timeZone", -12, 14);
        house.defaultTempMode = Int(root, "", "defaultTempMode", 1, 3);
        house.defaultTempTime = Int(root, "", "defaultTempTime", 1, 24 * 60);
        house.messaging = ReadMessaging(root);
        house.photoFolder = ReadPhotoFolder(root);
        for (const auto& item : Entries(root, "", "scenes"))
            Lenient(house, [&] { house.scenes.push_back(ReadScene(item.second, item.first, house)); });
        for (const auto& item : Entries(root, "", "lightingSchedules"))
            Lenient(house, [&] { house.lightingSchedules.push_back(ReadSchedule(item.second, item.first, house)); });
        ReadSatelliteGenres(root, house);
        return house;
    }

private:
    [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
        throw BadHouse(m_lines.Line(path), what);
    }
    void Expect(bool ok, const std::string& path, const std::string& what) const {
        if (!ok) Fail(path, what);
    }
    static std::string Child(const std::string& path, const std::string& key) {
        return path + "/" + CHouseLines::Escape(key);
    }

    void Keys(const Json& object, const std::string& path, std::initializer_list<const char*> known) const {
        for (const auto& item : object.items()) {
            bool ok = false;
            for (const char* key : known) ok = ok || item.key() == key;
            Expect(ok, Child(path, item.key()), "unknown key \"" + item.key() + "\"");
        }
    }

    std::optional<bool> Bool(const Json& object, const std::string& path, const char* key) const {
        if (!object.contains(key)) return std::nullopt;
        Expect(object[key].is_boolean(), Child(path, key), std::string("\"") + key + "\" must be true or false");
        return object[key].get<bool>();
    }

    std::optional<int> Int(const Json& object, const std::string& path, const char* key, long long low,
                           long long high) const {
        if (!object.contains(key)) return std::nullopt;
        const Json& value = object[key];
        const std::string where = Child(path, key);
        Expect(value.is_number_integer(), where, std::string("\"") + key + "\" must be a whole number");
        long long n = value.is_number_unsigned() && value.get<unsigned long long>() >
                                                         static_cast<unsigned long long>(high)
                          ? high + 1
                          : value.get<long long>();
        Expect(n >= low && n <= high, where,
               std::string("\"") + key + "\" must lie between " + std::to_string(low) + " and " +
                   std::to_string(high));
        return static_cast<int>(n);
    }

    int RequiredInt(const Json& object, const std::string& path, const char* key, long long low,
                    long long high) const {
        auto value = Int(object, path, key, low, high);
        Expect(value.has_value(), path, std::string("\"") + key + "\" is missing");
        return *value;
    }

    std::optional<std::string> Text(const Json& object, const std::string& path, const char* key) const {
        if (!object.contains(key)) return std::nullopt;
        Expect(object[key].is_string(), Child(path, key), std::string("\"") + key + "\" must be a text");
        return object[key].get<std::string>();
    }

    std::string RequiredText(const Json& object, const std::string& path, const char* key) const {
        auto value = Text(object, path, key);
        Expect(value.has_value() && !value->empty(), path, std::string("\"") + key + "\" is missing");
        return *value;
    }

    // Maps a word of the file ("none", "odd") to the driver's value.
    std::optional<int> Word(const Json& object, const std::string& path, const char* key,
                            std::initializer_list<std::pair<const char*, int>> words) const {
        auto text = Text(object, path, key);
        if (!text) return std::nullopt;
        std::string allowed;
        for (const auto& [word, value] : words) {
            if (*text == word) return value;
            allowed += allowed.empty() ? word : std::string(", ") + word;
        }
        Fail(Child(path, key), std::string("\"") + key + "\" must be one of " + allowed);
    }

    std::vector<std::pair<std::string, Json>> Entries(const Json& root, const std::string& path,
                                                      const char* key) const {
        std::vector<std::pair<std::string, Json>> entries;
        if (!root.contains(key)) return entries;
        const std::string where = Child(path, key);
        Expect(root[key].is_array(), where, std::string("\"") + key + "\" must be a list [ ... ]");
        for (std::size_t i = 0; i < root[key].size(); ++i) {
            const std::string entry = where + "/" + std::to_string(i);
            Expect(root[key][i].is_object(), entry, "each entry must be an object { ... }");
            entries.emplace_back(entry, root[key][i]);
        }
        return entries;
    }

    void ReadPorts(const Json& root) {
        if (!root.contains("ports")) return;
        Expect(root["ports"].is_object(), "/ports", "\"ports\" must map port names to device paths");
        for (const auto& item : root["ports"].items()) {
            Expect(item.value().is_string() && !item.value().get<std::string>().empty(),
                   Child("/ports", item.key()), "port \"" + item.key() + "\" must name a device path");
            m_ports[item.key()] = item.value().get<std::string>();
        }
    }

    CHousePort ReadPort(const Json& entry, const std::string& path) const {
        CHousePort port;
        Expect(!(entry.contains("serial") && entry.contains("tcp")), path, "give either \"serial\" or \"tcp\", not both");
        if (entry.contains("serial")) {
            const Json& s = entry["serial"];
            const std::string where = Child(path, "serial");
            Expect(s.is_object(), where, "\"serial\" must be an object { \"port\": ... }");
            Keys(s, where, {"port", "baud", "flow", "parity", "dataBits", "stopBits"});
            const std::string name = RequiredText(s, where, "port");
            auto device = m_ports.find(name);
            Expect(device != m_ports.end(), Child(where, "port"), "port \"" + name + "\" is not in \"ports\"");
            CHouseSerial serial;
            serial.device = device->second;
            serial.baud = Int(s, where, "baud", 50, 4000000);
            serial.flow = Word(s, where, "flow", {{"none", 0}, {"rtscts", 1}, {"xonxoff", 2}});
            serial.parity = Word(s, where, "parity", {{"none", 0}, {"odd", 1}, {"even", 2}});
            serial.dataBits = Int(s, where, "dataBits", 5, 8);
            serial.stopBits = Int(s, where, "stopBits", 1, 2);
            port.serial = serial;
        }
        if (entry.contains("tcp")) {
            const Json& t = entry["tcp"];
            const std::string where = Child(path, "tcp");
            Expect(t.is_object(), where, "\"tcp\" must be an object { \"host\": ..., \"port\": ... }");
            Keys(t, where, {"host", "port"});
            port.tcp = CHouseTcp{RequiredText(t, where, "host"), Int(t, where, "port", 0, 65535).value_or(0)};
        }
        return port;
    }

    std::optional<CHouseUdp> ReadUdp(const Json& entry, const std::string& path) const {
        if (!entry.contains("udp")) return std::nullopt;
        const Json& u = entry["udp"];
        const std::string where = Child(path, "udp");
        Expect(u.is_object(), where, "\"udp\" must be an object { \"bind\": ..., \"port\": ... }");
        Keys(u, where, {"bind", "port", "bridge", "enrol"});
        CHouseUdp udp;
        udp.bind = Text(u, where, "bind").value_or(udp.bind);
        udp.port = Int(u, where, "port", 1, 65535).value_or(udp.port);
        udp.bridge = Text(u, where, "bridge").value_or(udp.bridge);
        udp.enrol = Bool(u, where, "enrol").value_or(udp.enrol);
        return udp;
    }

    CHouseLink ReadLink(const Json& entry, const std::string& path) {
        Keys(entry, path, {"name", "interface", "serial", "tcp", "udp", "trace", "reset", "choice", "option", "peer", "settings"});
        CHouseLink link;
        link.line = m_lines.Line(path);
        link.name = RequiredText(entry, path, "name");
        Expect(m_linkNames.insert(link.name).second, path, "a second link named \"" + link.name + "\"");
        link.interfaceId = RequiredInt(entry, path, "interface", 1, std::numeric_limits<int>::max());
        link.port = ReadPort(entry, path);
        link.port.udp = ReadUdp(entry, path);
        Expect(!(link.port.udp && (link.port.serial || link.port.tcp)), path, "give \"udp\" alone, not with \"serial\" or \"tcp\"");
        Expect(link.port.serial || link.port.tcp || link.port.udp, path, "a link needs \"serial\", \"tcp\" or \"udp\"");
        link.trace = Bool(entry, path, "trace");
        link.reset = Bool(entry, path, "reset").value_or(false);
        Expect(!(entry.contains("choice") && entry.contains("option")), path, "a link has \"choice\" or \"option\", not both");
        link.choice = Int(entry, path, entry.contains("option") ? "option" : "choice", 0, std::numeric_limits<int>::max());
        link.settings = ReadSettings(entry, path);
        if (entry.contains("peer")) {
            const Json& p = entry["peer"];
            const std::string where = Child(path, "peer");
            Expect(p.is_object(), where, "\"peer\" must be an object { \"port\": ... }");
            Keys(p, where, {"host", "port"});
            link.peer = CHouseTcp{Text(p, where, "host").value_or("127.0.0.1"), RequiredInt(p, where, "port", 1, 65535)};
        }
        return link;
    }

    CHouseComponent ReadComponent(const Json& entry, const std::string& path) {
        Keys(entry, path, {"name", "type", "link", "address", "serial", "tcp", "trace", "reset", "sources", "devices",
                          "points", "zones", "settings", "choice", "config", "area", "play", "services"});
        CHouseComponent component;
        component.line = m_lines.Line(path);
        component.name = RequiredText(entry, path, "name");
        Expect(m_componentNames.insert(component.name).second, path,
               "a second component named \"" + component.name + "\"");
        component.typeId = RequiredInt(entry, path, "type", 1, std::numeric_limits<int>::max());
        component.link = Text(entry, path, "link").value_or("");
        Expect(component.link.empty() || m_linkNames.count(component.link), Child(path, "link"),
               "no link named \"" + component.link + "\"");
        component.address = Int(entry, path, "address", 0, std::numeric_limits<int>::max()).value_or(0);
        component.port = ReadPort(entry, path);
        Expect(component.link.empty() || !(component.port.serial || component.port.tcp), path,
               "a component is on a link or has its own port, not both");
        component.trace = Bool(entry, path, "trace");
        component.reset = Bool(entry, path, "reset").value_or(false);
        component.area = Text(entry, path, "area").value_or("");
        component.play = Text(entry, path, "play").value_or("");
        std::set<std::string> names;
        for (const auto& [where, item] : Entries(entry, path, "sources")) {
            Keys(item, where, {"name", "configured", "component"});
            CHouseSource source{m_lines.Line(where), RequiredText(item, where, "name"),
                                Bool(item, where, "configured").value_or(true), Text(item, where, "component").value_or("")};
            Expect(names.insert(source.name).second, where, "a second source named \"" + source.name + "\"");
            component.sources.push_back(source);
        }
        for (const auto& [where, device] : Entries(entry, path, "devices"))
            component.devices.push_back(ReadDevice(device, where));
        for (const auto& [where, point] : Entries(entry, path, "points")) component.points.push_back(ReadPoint(point, where));
        for (const auto& [where, zone] : Entries(entry, path, "zones")) component.zones.push_back(ReadPoint(zone, where));
        component.settings = ReadSettings(entry, path);
        component.services = ReadServices(entry, path);
        component.choice = Int(entry, path, "choice", 0, std::numeric_limits<int>::max());
        component.config = ReadConfig(entry, path, &component.references);
        return component;
    }

    CHousePoint ReadPoint(const Json& point, const std::string& where) const {
        Keys(point, where, {"name", "id"});
        return {m_lines.Line(where), RequiredText(point, where, "name"), RequiredInt(point, where, "id", 0, std::numeric_limits<int>::max())};
    }

    std::vector<CHouseSetting> ReadSettings(const Json& entry, const std::string& path) const {
        std::vector<CHouseSetting> settings;
        if (!entry.contains("settings")) return settings;
        const std::string where = Child(path, "settings");
        Expect(entry["settings"].is_object(), where, "\"settings\" must map setting names to texts");
        for (const auto& item : entry["settings"].items()) {
            const std::string at = Child(where, item.key());
            Expect(item.value().is_string(), at, "setting \"" + item.key() + "\" must be a text");
            settings.push_back({m_lines.Line(at), item.key(), item.value().get<std::string>()});
        }
        return settings;
    }

    std::vector<CHouseService> ReadServices(const Json& entry, const std::string& path) const {
        std::vector<CHouseService> services;
        if (!entry.contains("services")) return services;
        const std::string where = Child(path, "services");
        Expect(entry["services"].is_array(), where, "\"services\" must be a list of service ids or { \"id\": ... }");
        for (std::size_t i = 0; i < entry["services"].size(); ++i) {
            const Json& item = entry["services"][i];
            const std::string at = where + "/" + std::to_string(i);
            if (item.is_number_integer()) {
                Expect(item.get<long long>() > 0 && item.get<long long>() <= std::numeric_limits<int>::max(), at,
                       "a service id must be a positive whole number");
                services.push_back({m_lines.Line(at), item.get<int>(), {}, {}});
                continue;
            }
            Expect(item.is_object(), at, "a service must be an id or { \"id\": ..., \"settings\": { ... } }");
            Keys(item, at, {"id", "name", "settings"});
            services.push_back({m_lines.Line(at), RequiredInt(item, at, "id", 1, std::numeric_limits<int>::max()),
                                ReadSettings(item, at), Text(item, at, "name").value_or("")});
        }
        return services;
    }

    // The record's whole numbers; where references is given, a place may name an object of the
    // house instead, which the record holds as none until it is resolved.
    std::vector<int> ReadConfig(const Json& entry, const std::string& path, std::vector<CHouseReference>* references = nullptr) const {
        constexpr int kNone = 0x7fff;
        std::vector<int> config;
        if (!entry.contains("config")) return config;
        const std::string where = Child(path, "config");
        const std::string what = references ? "\"config\" must be a list of whole numbers and references { \"component\": ... }"
                                            : "\"config\" must be a list of whole numbers";
        Expect(entry["config"].is_array(), where, what);
        for (std::size_t i = 0; i < entry["config"].size(); ++i) {
            const Json& item = entry["config"][i];
            const std::string at = where + "/" + std::to_string(i);
            if (references && item.is_object()) {
                references->push_back(ReadReference(item, at, config.size()));
                config.push_back(kNone);
                continue;
            }
            Expect(item.is_number_integer() && item.get<long long>() >= std::numeric_limits<int>::min() &&
                       item.get<long long>() <= std::numeric_limits<int>::max(),
                   at, what);
            config.push_back(item.get<int>());
        }
        return config;
    }

    CHouseReference ReadReference(const Json& item, const std::string& at, std::size_t place) const {
        Keys(item, at, {"component", "zone", "partition", "keypad"});
        CHouseReference reference{m_lines.Line(at), place, RequiredText(item, at, "component"), "", ""};
        for (const char* kind : {"zone", "partition", "keypad"}) {
            if (!item.contains(kind)) continue;
            Expect(reference.kind.empty(), at, "a reference names one zone, partition or keypad");
            reference.kind = kind;
            reference.part = *Text(item, at, kind);
        }
        return reference;
    }

    // A bad value of a scene or schedule leaves that entry out, not the house.
    template <typename F>
    void Lenient(CHouse& house, F read) const {
        try {
            read();
        } catch (const BadHouse& e) {
            house.warnings.push_back(e.what());
        }
    }

    std::optional<double> Number(const Json& object, const std::string& path, const char* key, double low,
                                 double high) const {
        if (!object.contains(key)) return std::nullopt;
        const Json& value = object[key];
        Expect(value.is_number() && value.get<double>() >= low && value.get<double>() <= high, Child(path, key),
               std::string("\"") + key + "\" must be a number between " + std::to_string(static_cast<int>(low)) +
                   " and " + std::to_string(static_cast<int>(high)));
        return value.get<double>();
    }

    std::optional<CHouseLocation> ReadLocation(const Json& root) const {
        if (!root.contains("location")) return std::nullopt;
        const Json& entry = root["location"];
        Expect(entry.is_object(), "/location", "\"location\" must be an object { \"latitude\": ..., \"longitude\": ... }");
        Keys(entry, "/location", {"latitude", "longitude"});
        auto latitude = Number(entry, "/location", "latitude", -90, 90);
        auto longitude = Number(entry, "/location", "longitude", -180, 180);
        Expect(latitude && longitude, "/location", "\"location\" needs \"latitude\" and \"longitude\"");
        return CHouseLocation{*latitude, *longitude};
    }

    std::vector<CHouseMode> ReadHouseModes(const Json& root) const {
        std::vector<CHouseMode> modes;
        for (const auto& [path, entry] : Entries(root, "", "houseModes")) {
            Keys(entry, path, {"name", "icon"});
            CHouseMode mode;
            mode.name = RequiredText(entry, path, "name");
            mode.icon = Text(entry, path, "icon").value_or(mode.icon);
            modes.push_back(mode);
        }
        Expect(modes.size() <= kMaxHouseModes, "/houseModes", "at most 32 house modes (the schedules' mode masks have 32 bits)");
        if (!root.contains("houseModes")) modes = {{"Home"}, {"Away"}, {"Vacation"}};
        Expect(!modes.empty(), "/houseModes", "\"houseModes\" must name at least one mode");
        return modes;
    }

    CHouseWeather ReadWeather(const Json& root) const {
        CHouseWeather weather;
        if (!root.contains("weather")) return weather;
        const Json& entry = root["weather"];
        Expect(entry.is_object(), "/weather", "\"weather\" must be an object { \"url\": ..., \"every\": ... } or { \"file\": ... }");
        Keys(entry, "/weather", {"url", "every", "file"});
        weather.url = Text(entry, "/weather", "url").value_or("");
        weather.every = Int(entry, "/weather", "every", 5, 7 * 24 * 3600).value_or(weather.every);
        weather.file = Text(entry, "/weather", "file").value_or("");
        Expect(weather.url.empty() != weather.file.empty(), "/weather", "\"weather\" needs either \"url\" or \"file\"");
        Expect(weather.url.empty() || weather.url.starts_with("http://") || weather.url.starts_with("https://"), "/weather/url",
               "\"url\" must be an http or https address");
        return weather;
    }

    int ReadHistoryDays(const Json& root) const {
        if (!root.contains("history")) return 400;
        const Json& entry = root["history"];
        Expect(entry.is_object(), "/history", "\"history\" must be an object { \"days\": ... }");
        Keys(entry, "/history", {"days"});
        return Int(entry, "/history", "days", 1, 100000).value_or(400);
    }

    std::optional<CHouseMessaging> ReadMessaging(const Json& root) const {
        if (!root.contains("messaging")) return std::nullopt;
        const std::string path = "/messaging";
        const Json& entry = root["messaging"];
        Expect(entry.is_object(), path, "\"messaging\" must be an object { \"mailboxes\": [ ... ], \"email\": [ ... ] }");
        Keys(entry, path, {"mailboxes", "email", "chime"});
        CHouseMessaging messaging;
        for (const auto& [where, mailbox] : Entries(entry, path, "mailboxes")) {
            Keys(mailbox, where, {"name"});
            const std::string name = RequiredText(mailbox, where, "name");
            Expect(name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos, where + "/name",
                   "a mailbox's name is its folder's: no \"/\", \"\\\" or dot-only name");
            Expect(std::find(messaging.mailboxes.begin(), messaging.mailboxes.end(), name) == messaging.mailboxes.end(),
                   where + "/name", "two mailboxes named \"" + name + "\"");
            messaging.mailboxes.push_back(name);
        }
        for (const auto& [where, account] : Entries(entry, path, "email")) {
            Keys(account, where, {"name", "maildir"});
            messaging.email.push_back({RequiredText(account, where, "name"), RequiredText(account, where, "maildir")});
        }
        messaging.chime = Bool(entry, path, "chime").value_or(true);
        return messaging;
    }

    std::optional<std::string> ReadPhotoFolder(const Json& root) const {
        if (!root.contains("photos")) return std::nullopt;
        const Json& entry = root["photos"];
        Expect(entry.is_object(), "/photos", "\"photos\" must be an object { \"folder\": ... }");
        Keys(entry, "/photos", {"folder"});
        return RequiredText(entry, "/photos", "folder");
    }

    void ReadSatelliteGenres(const Json& root, CHouse& house) const {
        if (!root.contains("satelliteGenres")) return;
        const std::string path = "/satelliteGenres";
        const Json& services = root["satelliteGenres"];
        Expect(services.is_object(), path, "\"satelliteGenres\" must be an object { \"XM\": [ ... ], \"Sirius\": [ ... ] }");
        Keys(services, path, {"XM", "Sirius"});
        for (const char* service : {"XM", "Sirius"})
            for (const auto& item : Entries(services, path, service))
                Lenient(house, [&, &where = item.first, &entry = item.second] {
                    Keys(entry, where, {"name", "channels"});
                    CHouseSatelliteGenre genre;
                    genre.line = m_lines.Line(where);
                    genre.name = RequiredText(entry, where, "name");
                    for (const auto& [at, channel] : Entries(entry, where, "channels")) {
                        Keys(channel, at, {"number", "name"});
                        genre.channels.emplace_back(RequiredInt(channel, at, "number", 1, 999), RequiredText(channel, at, "name"));
                    }
                    (std::string(service) == "XM" ? house.xmGenres : house.siriusGenres).push_back(genre);
                });
    }

    CHouseLightLevel ReadLevel(const Json& entry, const std::string& path) const {
        CHouseLightLevel level;
        level.line = m_lines.Line(path);
        level.component = RequiredText(entry, path, "component");
        level.device = RequiredText(entry, path, "device");
        level.level = RequiredInt(entry, path, "level", 0, 100);
        return level;
    }

    CHouseScene ReadScene(const Json& entry, const std::string& path, CHouse& house) const {
        Keys(entry, path, {"name", "area", "members"});
        CHouseScene scene;
        scene.line = m_lines.Line(path);
        scene.name = RequiredText(entry, path, "name");
        scene.area = Text(entry, path, "area").value_or("");
        for (const auto& item : Entries(entry, path, "members"))
            Lenient(house, [&] {
                Keys(item.second, item.first, {"component", "device", "level"});
                scene.members.push_back(ReadLevel(item.second, item.first));
            });
        return scene;
    }

    CHouseLightSchedule ReadSchedule(const Json& entry, const std::string& path, CHouse& house) const {
        Keys(entry, path, {"modes", "events"});
        CHouseLightSchedule schedule;
        schedule.line = m_lines.Line(path);
        schedule.modes = Int(entry, path, "modes", 0, std::numeric_limits<int>::max()).value_or(1);
        for (const auto& item : Entries(entry, path, "events"))
            Lenient(house, [&] { schedule.events.push_back(ReadEvent(item.second, item.first, house)); });
        return schedule;
    }

    CHouseLightEvent ReadEvent(const Json& entry, const std::string& path, CHouse& house) const {
        Keys(entry, path, {"name", "kind", "minutes", "commands"});
        CHouseLightEvent event;
        event.line = m_lines.Line(path);
        event.name = RequiredText(entry, path, "name");
        event.kind = Word(entry, path, "kind", {{"sunrise", 0}, {"sunset", 1}, {"clock", 2}}).value_or(2);
        event.minutes = event.kind == 2 ? Int(entry, path, "minutes", 0, 1440).value_or(0)
                                        : Int(entry, path, "minutes", -720, 720).value_or(0);
        for (const auto& item : Entries(entry, path, "commands"))
            Lenient(house, [&] {
                const std::string& where = item.first;
                const Json& command = item.second;
                CHouseLightCommand read;
                if (command.contains("scene")) {
                    Keys(command, where, {"scene"});
                    read.scene = RequiredText(command, where, "scene");
                    read.level.line = m_lines.Line(where);
                } else {
                    Keys(command, where, {"component", "device", "level"});
                    read.level = ReadLevel(command, where);
                }
                event.commands.push_back(read);
            });
        return event;
    }

    CHouseDevice ReadDevice(const Json& entry, const std::string& path) const {
        Keys(entry, path, {"type", "name", "address", "config", "area"});
        CHouseDevice device;
        device.line = m_lines.Line(path);
        device.typeId = RequiredInt(entry, path, "type", 1, std::numeric_limits<int>::max());
        device.name = RequiredText(entry, path, "name");
        device.address = Text(entry, path, "address").value_or("");
        device.area = Text(entry, path, "area").value_or("");
        device.config = ReadConfig(entry, path);
        return device;
    }

    const CHouseLines& m_lines;
    std::map<std::string, std::string> m_ports;
    std::set<std::string> m_linkNames;
    std::set<std::string> m_componentNames;
};

}  // namespace

bool ParseHouse(const std::string& text, CHouse* house, std::string* error) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        *error = "line " + std::to_string(CHouseLines::LineOfOffset(text, e.byte)) +
                 ": not a valid house file (" + e.what() + ")";
        return false;
    } catch (const Json::exception& e) {
        // A number too large for any value, and the like: the reader gives no place for these.
        *error = std::string("not a valid house file (") + e.what() + ")";
        return false;
    }
    try {
        *house = CHouseReader(CHouseLines(text)).Read(root);
    } catch (const BadHouse& e) {
        *error = e.what();
        return false;
    }
    return true;
}

bool LoadHouse(const std::string& path, CHouse* house, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = path + ": cannot be read";
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!ParseHouse(text, house, error)) {
        *error = path + ": " + *error;
        return false;
    }
    return true;
}
