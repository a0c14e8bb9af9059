// Files as their writers make them: the registry text, the house file, the core's data file, the
// panel font file and program updates.
#include <elf.h>
#include <link.h>

#include <cstring>
#include <string>

#include "fuzz/seeds.h"
#include "platform/moduleversionnote.h"
#include "tests/support/elfimage.h"
#include "tests/support/fontfilemaker.h"

namespace {

template <typename T>
void Put(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void PutText(std::string& out, const std::string& text) {
    Put(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

// A library whose version note says 5.5.115.0, found through its one section header.
std::string VersionedLibrary() {
    std::string image = qmtest::ElfImage(qmtest::ElfKind::Library);
    ElfW(Ehdr) header;
    std::memcpy(&header, image.data(), sizeof header);
    header.e_shoff = sizeof header;
    header.e_shnum = 1;
    header.e_shentsize = sizeof(ElfW(Shdr));
    std::memcpy(image.data(), &header, sizeof header);
    ElfW(Shdr) section{};
    section.sh_type = SHT_NOTE;
    section.sh_offset = sizeof header + sizeof section;
    section.sh_size = sizeof(platform::VersionNote);
    Put(image, section);
    const platform::VersionNote note = {sizeof platform::kVersionNoteOwner, 8, platform::kVersionNoteType, "Quillmont",
                                        0x00050005, 0x00730000};
    Put(image, note);
    return image;
}

void WriteHouseDataSeeds(const std::filesystem::path& root) {
    std::string file;
    Put(file, std::int32_t{350});
    Put(file, std::int32_t{2});
    Put(file, std::int32_t{-14});  // the link's record
    PutText(file, "Bus");
    Put(file, std::int32_t{0});
    Put(file, std::int32_t{4});
    Put(file, std::int32_t{9600});
    Put(file, std::int32_t{10005});  // a component's record
    PutText(file, "R47");
    Put(file, std::int32_t{17});
    std::string data;
    Put(data, std::int32_t{3});
    PutText(data, "Kitchen");
    Put(file, static_cast<std::int32_t>(data.size()));
    file += data;
    WriteSeed(root, "housedata", "two-records", file);

    // A thermostat a discovery added on the link, in the list of added components.
    std::string added;
    Put(added, std::int32_t{1});
    Put(added, std::int32_t{2011});
    PutText(added, "Z-Wave Thermostat #5");
    PutText(added, "Bus");
    Put(added, std::int32_t{5});
    Put(file, std::int32_t{0});
    PutText(file, "");
    Put(file, std::int32_t{0});
    Put(file, static_cast<std::int32_t>(added.size()));
    file += added;
    const std::int32_t records = 3;
    std::memcpy(&file[4], &records, sizeof records);
    WriteSeed(root, "housedata", "added-components", file);

    // The lighting server's record: a room's ids, a scene of one member and a schedule's event.
    std::string lighting;
    for (std::int32_t value : {1, 1}) Put(lighting, value);
    PutText(lighting, "Living room");
    for (std::int32_t value : {7, 8, 1, 9}) Put(lighting, value);
    PutText(lighting, "Evening");
    for (std::int32_t value : {1, 1, 3, 4, 190, 1, 1}) Put(lighting, value);
    PutText(lighting, "Dusk");
    for (std::int32_t value : {1, -15, 1, 9, 0, 0, 0}) Put(lighting, value);
    Put(file, std::int32_t{0});
    PutText(file, "Lighting");
    Put(file, std::int32_t{0});
    Put(file, static_cast<std::int32_t>(lighting.size()));
    file += lighting;
    const std::int32_t withLighting = 4;
    std::memcpy(&file[4], &withLighting, sizeof withLighting);
    WriteSeed(root, "housedata", "lighting", file);
    // A thermostat with its hold time and a kept schedule: one week map of four periods, every
    // weekday in its one group, temperatures in hundredths of a degree Fahrenheit.
    std::string schedules;
    for (std::int32_t value : {1, 1, 4, 1, 0x7F}) Put(schedules, value);
    for (std::int32_t start : {360, 480, 1080, 1320}) {
        for (std::int32_t value : {start, 7800, 6800}) Put(schedules, value);
        Put(schedules, std::uint8_t{255});
        Put(schedules, std::uint8_t{0});
    }
    std::string thermostat;
    Put(thermostat, std::int32_t{12});
    PutText(thermostat, "Hall");
    for (std::int32_t value : {0, 0, 0, 68, 0, 78, 600, 1, 0}) Put(thermostat, value);
    Put(thermostat, std::int16_t{0});
    Put(thermostat, std::int16_t{0});
    Put(thermostat, static_cast<std::int32_t>(schedules.size()));
    thermostat += schedules;
    std::string withThermostat;
    Put(withThermostat, std::int32_t{362});
    Put(withThermostat, std::int32_t{1});
    Put(withThermostat, std::int32_t{2011});
    PutText(withThermostat, "Hall");
    Put(withThermostat, std::int32_t{12});
    Put(withThermostat, static_cast<std::int32_t>(thermostat.size()));
    withThermostat += thermostat;
    WriteSeed(root, "housedata", "thermostat-schedules", withThermostat);
}

}  // namespace

void WriteFileSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "registryfile", "values",
              "Init\tLaunch20\tREG_SZ\t\\NANDFlash\\tessel.exe\n"
              "Comm\\COM1\tBaud\tREG_DWORD\t0x2580\n"
              "Ident\tKey\tREG_BINARY\t01 ff 7a\n"
              "Text%09Key\tName%25\tREG_SZ\tline%0Aend\n"
              "a line a user wrote\n");
    WriteSeed(root, "house", "bus",
              R"({ "ports": { "COM1": "/dev/ttyS0" },
  "links": [ { "name": "Bus", "interface": 14, "serial": { "port": "COM1", "baud": 9600 } },
             { "name": "Denon", "interface": 44, "tcp": { "host": "192.168.1.20", "port": 23 } } ],
  "components": [ { "name": "R47", "type": 10005, "link": "Bus", "address": 1 },
                  { "name": "Receiver", "type": 10095, "link": "Denon" } ] })");
    WriteSeed(root, "house", "lighting",
              R"({ "location": { "latitude": 47.6, "longitude": -122.3 },
  "components": [ { "name": "Lights", "type": 3035, "devices": [ { "type": 8084, "name": "Den", "address": "5", "area": "Living room" } ] } ],
  "scenes": [ { "name": "Evening", "area": "Living room", "members": [ { "component": "Lights", "device": "Den", "level": 40 },
                                                                      { "component": "Lights", "device": "Den", "level": 400 } ] } ],
  "lightingSchedules": [ { "modes": 1, "events": [ { "name": "Dusk", "kind": "sunset", "minutes": -15,
      "commands": [ { "scene": "Evening" }, { "component": "Lights", "device": "Den", "level": 100 } ] },
      { "name": "Late", "kind": "clock", "minutes": 2000 } ] } ] })");
    WriteSeed(root, "house", "screens",
              R"({ "components": [ { "name": "Pad", "type": 22000, "config": [ { "component": "Alarm", "partition": "Main" }, 32767, 7 ] } ],
  "enrolled": [ { "name": "PK7 Remote 127.0.0.2", "config": [ 0, { "component": "Receiver", "zone": "Main Zone" }, 1,
                                                              { "component": "Lights", "keypad": "Hall" }, { "component": "Hall" } ] } ] })");
    WriteSeed(root, "htmlpage", "reply",
              std::string("</Tree>\nHTTP/1.1 200 OK\r\nContent-Length: 12\r\n\r\n<Tree><column name=\"Artist\">A</Tree>\r\n"));
    WriteSeed(root, "htmlpage", "chunked",
              std::string("\nHTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;x=1\r\nhello\r\n0\r\nExpires: 0\r\n\r\n"));
    WriteSeed(root, "markupattributes", "row",
              std::string("display\ntype0=id&amp;value0=\n&amp\n<row stacklink=\"b.php?type0=id&amp;value0=12&amp;x=1\" "
                          "display='Blue' value=7/>"));
    WriteSeed(root, "texthelpers", "name", std::string("  Simon &#38; Garfunkel&#x21; &#12 a/b\r\n"));
    WriteSeed(root, "markupattributes", "element", std::string("id\n>\n</artist>\n<artist id=\"12\">A &amp; B</artist>"));
    WriteHouseDataSeeds(root);
    const qmtest::FontFileLayout layout{"Tahoma", 1252,
                                        {{10, qmtest::FontSize::kCoverage, {qmtest::PatternGlyph(u'A', 6, 10, 3),
                                                                            qmtest::SolidGlyph(u'b', 5, 10, 2)}},
                                         {14, qmtest::FontSize::kRunLength, {qmtest::PatternGlyph(u'A', 8, 14, 8)}}}};
    WriteSeed(root, "fontfile", "two-sizes", qmtest::FontFile(layout));
    WriteSeed(root, "modulefile", "versioned-library", VersionedLibrary());
    WriteSeed(root, "modulefile", "program", qmtest::ElfImage(qmtest::ElfKind::Program));
}
