/*
 * Checks what ParseHouse makes of a house text: the fields it fills when the text is good, and how
 * its error starts when the text is refused. One test reads a broad sample and compares its parts
 * with known values; later tests use smaller texts for references, services, UDP defaults, house
 * modes and messaging. The refused texts form a table that one parameterized test runs through,
 * one text to a case. Many checks compare the row an item was read from, so the line breaks inside
 * the texts are part of the data.
 */
#include "varkel/house/house.h"

#include <gtest/gtest.h>

namespace {

// Rows count from 1 at the opening brace: Bus is on row 5, Net on 6, Net's settings on 7, Kitchen
// on 10, its sources on 11, Dock on 12, Lights on 13, Hall on 14 and Gate on 15. The test below
// compares several of these numbers, so adding, removing or joining a row shifts the values it
// must expect. Kitchen uses a link by name, Dock has a serial port of its own and Lights has
// neither, so the sample covers all three cases.
const char* kGoodHouse = R"({
  "trace": false,
  "ports": { "COM1": "/dev/ttyS9" },
  "links": [
    { "name": "Bus", "interface": 14, "serial": { "port": "COM1", "baud": 19200, "parity": "even", "stopBits": 2 } },
    { "name": "Net", "interface": 57, "tcp": { "host": "127.0.0.1", "port": 4000 }, "trace": true, "reset": true, "choice": 2,
      "peer": { "port": 4100 }, "settings": { "webPort": "8080" } }
  ],
  "components": [
    { "name": "Kitchen", "type": 10005, "link": "Bus", "address": 3, "area": "Den",
      "sources": [ { "name": "CD", "component": "Dock" }, { "name": "Tape", "configured": false } ] },
    { "name": "Dock", "type": 13002, "serial": { "port": "COM1" }, "reset": true, "settings": { "community": "AB12" }, "choice": 1 },
    { "name": "Lights", "type": 3015, "devices": [ { "type": 8001, "name": "Lamp", "address": "C_5" },
                                                   { "type": 8000, "name": "Hall" } ],
      "points": [ { "name": "Gate", "id": 7 } ] }
  ]
})";

// Where it can, the test checks in pairs: one item that gives a key and another that leaves it out
// and must come back empty, unset or false. A new key in the sample is best given to one item
// only, so that both halves stay covered.
TEST(House, ReadsLinksComponentsAndPorts) {
    CHouse house;
    std::string error;
    // The parser's message is streamed into the failure, so a sample that is refused by mistake
    // shows the reason and the row.
    ASSERT_TRUE(ParseHouse(kGoodHouse, &house, &error)) << error;
    EXPECT_FALSE(house.trace);
    // ASSERT ends the test on a wrong count; with EXPECT it would go on and index past the end of
    // the vector.
    ASSERT_EQ(house.links.size(), 2u);
    // A reference into house.links, so house must not be parsed again while bus is in use.
    const CHouseLink& bus = house.links[0];
    EXPECT_EQ(bus.line, 5);
    EXPECT_EQ(bus.interfaceId, 14);
    // The serial settings are optional, and the lines below dereference them, so their presence is
    // asserted first.
    ASSERT_TRUE(bus.port.serial);
    // The link only says COM1. The parser looks that name up in "ports" and stores the path found
    // there; a name that is not listed is an error, as the COM7 case below shows.
    EXPECT_EQ(bus.port.serial->device, "/dev/ttyS9");
    EXPECT_EQ(bus.port.serial->baud, 19200);
    // Parity is stored as a number: "even" gives 2, its place counted from 0 in the list none,
    // odd, even that the error message for a bad parity prints.
    EXPECT_EQ(bus.port.serial->parity, 2);
    EXPECT_EQ(bus.port.serial->stopBits, 2);
    EXPECT_FALSE(bus.port.serial->dataBits);  // left to the link's defaults
    ASSERT_TRUE(house.links[1].port.tcp);
    EXPECT_EQ(house.links[1].port.tcp->port, 4000);
    // The house's own trace is false while this link's is true, so the two settings must be read
    // separately.
    EXPECT_EQ(house.links[1].trace, true);
    EXPECT_FALSE(bus.reset);
    EXPECT_TRUE(house.links[1].reset);
    // A peer listener only where the house asks for one, on loopback unless it names another host.
    EXPECT_FALSE(bus.peer);
    ASSERT_TRUE(house.links[1].peer);
    EXPECT_EQ(house.links[1].peer->host, "127.0.0.1");
    EXPECT_EQ(house.links[1].peer->port, 4100);
    ASSERT_EQ(house.components.size(), 3u);
    const std::vector<CHouseDevice>& devices = house.components[2].devices;
    // Both devices belong to Lights, the third component; the counts are asserted here because
    // both entries are indexed below.
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].typeId, 8001);
    EXPECT_EQ(devices[0].name, "Lamp");
    // A device address is kept as text, here C_5, unlike the component address, which is read as
    // the number 3.
    EXPECT_EQ(devices[0].address, "C_5");
    // Hall stands one row below its component, so 14 shows that a device records its own row and
    // not the 13 of Lights.
    EXPECT_EQ(devices[1].line, 14);
    EXPECT_TRUE(devices[1].address.empty());
    ASSERT_EQ(house.components[2].points.size(), 1u);
    EXPECT_EQ(house.components[2].points[0].name, "Gate");
    // The key is "id" in the text, but the value lands in deviceId.
    EXPECT_EQ(house.components[2].points[0].deviceId, 7);
    EXPECT_EQ(house.components[2].points[0].line, 15);
    EXPECT_TRUE(house.components[0].points.empty());
    EXPECT_EQ(house.components[0].link, "Bus");
    EXPECT_EQ(house.components[0].address, 3);
    // Kitchen spreads over rows 10 and 11; the row kept is the one where its object starts.
    EXPECT_EQ(house.components[0].line, 10);
    ASSERT_EQ(house.components[0].sources.size(), 2u);
    EXPECT_EQ(house.components[0].sources[0].name, "CD");
    EXPECT_TRUE(house.components[0].sources[0].configured);  // a source named is wired up
    // Only an explicit false turns this off: CD says nothing and counts as configured, Tape says
    // false.
    EXPECT_FALSE(house.components[0].sources[1].configured);
    EXPECT_EQ(house.components[0].sources[0].component, "Dock");  // the component that feeds it
    EXPECT_TRUE(house.components[0].sources[1].component.empty());
    // The source list is on the second row of Kitchen, so a source too keeps its own row, 11, and
    // not the 10 of the component.
    EXPECT_EQ(house.components[0].sources[1].line, 11);
    EXPECT_TRUE(house.components[1].sources.empty());
    // A setting is compared as row, name and text: "community" was read on row 12 with the value
    // AB12.
    EXPECT_EQ(house.components[1].settings, (std::vector<CHouseSetting>{{12, "community", "AB12"}}));
    EXPECT_EQ(house.components[1].choice, 1);
    // Kitchen gives no choice, so the value must test false, where Dock above has 1.
    EXPECT_FALSE(house.components[0].choice);
    // A link's settings and choice, each setting with its own line.
    EXPECT_EQ(house.links[1].settings, (std::vector<CHouseSetting>{{7, "webPort", "8080"}}));
    EXPECT_EQ(house.links[1].choice, 2);
    EXPECT_FALSE(bus.choice);
    EXPECT_TRUE(bus.settings.empty());
    // Dock has its own serial port in place of a link, so the link name is empty and the port is
    // filled. Kitchen is the reverse: it names Bus.
    EXPECT_TRUE(house.components[1].link.empty());
    EXPECT_TRUE(house.components[1].port.serial);
    EXPECT_FALSE(house.components[0].reset);
    EXPECT_TRUE(house.components[1].reset);
    EXPECT_EQ(house.components[0].area, "Den");
    EXPECT_TRUE(house.components[1].area.empty());
}

// One refused text with the message expected for it. Both are string literals, so the pointers
// stay valid for the whole run and the struct can be copied freely.
struct BadHouse {
    const char* text;
    const char* error;  // what the message must start with
};

// Each entry of the table below becomes a test of its own, so one wrong message does not hide the
// results of the others.
class HouseErrors : public testing::TestWithParam<BadHouse> {};

// Two things are required of each entry: the parse fails, and the message begins as the table
// says. What the parser leaves in house after a failure is not checked.
TEST_P(HouseErrors, NameTheLine) {
    CHouse house;
    std::string error;
    EXPECT_FALSE(ParseHouse(GetParam().text, &house, &error));
    // rfind with a start of 0 can match only at the very beginning, which makes this a "starts
    // with" test. An entry may therefore stop early, as "\"type\" must lie between" does, and
    // leave the limits out.
    EXPECT_EQ(error.rfind(GetParam().error, 0), 0u) << error;
}

// Most texts carry a line break just before the fault, so the expected row is 2 or more and a
// parser that answered 1 each time would be caught. A missing key is reported at the row where its
// object opens: in the link without "interface" the brace is on row 3 and the message says 3,
// though the other keys follow on rows 4 and 5. The second of two equal names is the one reported.
// The number too large to hold is the one entry whose expected text starts without a row.
INSTANTIATE_TEST_SUITE_P(
    House, HouseErrors,
    testing::Values(
        BadHouse{"{\n \"links\": [\n  { \"name\": \"A\", }\n ]\n}", "line 3: not a valid house file"},
        BadHouse{"[1, 2]", "line 1: the house must be an object"},
        BadHouse{"{ \"components\": [ { \"name\": \"P\", \"type\": 5010,\n \"services\": [ \"1000\" ] } ] }",
                 "line 2: a service must be an id or"},
        BadHouse{"{ \"components\": [ { \"name\": \"P\", \"type\": 5010,\n \"services\": [ 0 ] } ] }",
                 "line 2: a service id must be a positive whole number"},
        BadHouse{"{ \"trace\": 1e351 }", "not a valid house file"},  // a number no value holds
        BadHouse{"{\n \"trace\": 1\n}", "line 2: \"trace\" must be true or false"},
        BadHouse{"{ \"components\": [ { \"name\": \"K\", \"type\": 5,\n \"reset\": \"yes\" } ] }",
                 "line 2: \"reset\" must be true or false"},
        BadHouse{"{\n \"lnks\": []\n}", "line 2: unknown key \"lnks\""},
        BadHouse{"{\n \"links\": [\n  {\n   \"name\": \"A\",\n   \"tcp\": { \"host\": \"h\" }\n  }\n ]\n}",
                 "line 3: \"interface\" is missing"},
        BadHouse{"{ \"links\": [\n { \"name\": \"A\", \"interface\": 1 }\n] }", "line 2: a link needs \"serial\", \"tcp\" or \"udp\""},
        BadHouse{"{ \"links\": [\n { \"name\": \"A\", \"interface\": 1, \"udp\": {}, \"tcp\": { \"host\": \"h\" } } ] }",
                 "line 2: give \"udp\" alone, not with \"serial\" or \"tcp\""},
        BadHouse{"{ \"links\": [ { \"name\": \"A\", \"interface\": 1, \"udp\": {\n \"port\": 0 } } ] }",
                 "line 2: \"port\" must lie between 1 and 65535"},
        BadHouse{"{ \"links\": [ { \"name\": \"A\", \"interface\": 1,\n \"serial\": { \"port\": \"COM7\" } } ] }",
                 "line 2: port \"COM7\" is not in \"ports\""},
        BadHouse{"{ \"ports\": { \"C\": \"/dev/x\" }, \"links\": [ { \"name\": \"A\", \"interface\": 1,\n"
                 " \"serial\": { \"port\": \"C\",\n \"parity\": \"mark\" } } ] }",
                 "line 3: \"parity\" must be one of none, odd, even"},
        BadHouse{"{ \"links\": [ { \"name\": \"A\", \"interface\": 1, \"tcp\": { \"host\": \"h\",\n \"port\": 70000 } } ] }",
                 "line 2: \"port\" must lie between 0 and 65535"},
        BadHouse{"{ \"links\": [ { \"name\": \"A\", \"interface\": 1, \"tcp\": { \"host\": \"h\" },\n \"peer\": { \"host\": \"h\" } } ] }",
                 "line 2: \"port\" is missing"},
        BadHouse{"{ \"components\": [\n { \"name\": \"K\", \"type\": 5,\n \"link\": \"Nowhere\" } ] }",
                 "line 3: no link named \"Nowhere\""},
        BadHouse{"{ \"components\": [ { \"name\": \"K\", \"type\": 5 },\n { \"name\": \"K\", \"type\": 6 } ] }",
                 "line 2: a second component named \"K\""},
        BadHouse{"{ \"components\": [\n { \"name\": \"K\", \"type\": 99999999999 } ] }",
                 "line 2: \"type\" must lie between"},
        BadHouse{"{ \"components\": [ { \"name\": \"K\", \"type\": 5, \"sources\": [\n { \"configured\": true } ] } ] }",
                 "line 2: \"name\" is missing"},
        BadHouse{"{ \"components\": [ { \"name\": \"K\", \"type\": 5, \"sources\": [ { \"name\": \"CD\" },\n"
                 " { \"name\": \"CD\" } ] } ] }",
                 "line 2: a second source named \"CD\""},
        BadHouse{"{ \"components\": [ { \"name\": \"K\", \"type\": 5, \"devices\": [\n { \"name\": \"D\" } ] } ] }",
                 "line 2: \"type\" is missing"},
        BadHouse{"{ \"components\": [ { \"name\": \"K\", \"type\": 5, \"points\": [\n { \"name\": \"P\", \"id\": -1 } ] } ] }",
                 "line 2: \"id\" must lie between 0 and"},
        BadHouse{"{ \"components\": [ { \"name\": \"K\", \"type\": 5, \"points\": [\n { \"id\": 1 } ] } ] }",
                 "line 2: \"name\" is missing"},
        BadHouse{"{ \"components\": [ { \"name\": \"K\", \"type\": 5, \"settings\": {\n \"community\": 4 } } ] }",
                 "line 2: setting \"community\" must be a text"},
        BadHouse{"{ \"components\": [ { \"name\": \"K\", \"type\": 5,\n \"config\": \"1 2\" } ] }",
                 "line 2: \"config\" must be a list of whole numbers"},
        BadHouse{"{ \"components\": [ { \"name\": \"K\", \"type\": 5, \"devices\": [ { \"name\": \"D\", \"type\": 1,\n"
                 " \"config\": [1, 2.5] } ] } ] }",
                 "line 2: \"config\" must be a list of whole numbers"},
        BadHouse{"{ \"houseModes\": [ { \"name\": \"Home\" },\n { \"icon\": \"I_AWAY\" } ] }", "line 2: \"name\" is missing"},
        BadHouse{"{ \"houseModes\": [ { \"name\": \"Home\",\n \"colour\": 1 } ] }", "line 2: unknown key \"colour\""},
        BadHouse{"{\n \"houseModes\": [] }", "line 2: \"houseModes\" must name at least one mode"},
        BadHouse{"{ \"weather\": {\n \"url\": \"ftp://example.org/w\" } }", "line 2: \"url\" must be an http or https address"},
        BadHouse{"{\n \"weather\": { \"url\": \"https://example.org/w\", \"file\": \"weather.json\" } }",
                 "line 2: \"weather\" needs either \"url\" or \"file\""},
        BadHouse{"{ \"weather\": { \"url\": \"https://example.org/w\",\n \"every\": 4 } }", "line 2: \"every\" must lie between 5"},
        BadHouse{"{ \"history\": {\n \"days\": 0 } }", "line 2: \"days\" must lie between 1"},
        BadHouse{"{ \"messaging\": { \"mailboxes\": [\n { \"name\": \"../up\" } ] } }", "line 2: a mailbox's name is its folder's"},
        BadHouse{"{ \"messaging\": { \"mailboxes\": [ { \"name\": \"A\" },\n { \"name\": \"A\" } ] } }",
                 "line 2: two mailboxes named \"A\""},
        BadHouse{"{ \"messaging\": { \"email\": [\n { \"name\": \"Mail\" } ] } }", "line 2: \"maildir\" is missing"},
        BadHouse{"{\n \"photos\": { } }", "line 2: \"folder\" is missing"},
        BadHouse{"{\n \"outsideTemp\": 200 }", "line 2: \"outsideTemp\" must lie between -60 and 140"},
        BadHouse{"{\n \"timeZone\": 15 }", "line 2: \"timeZone\" must lie between -12 and 14"},
        BadHouse{"{\n \"address\": \"10.0.0\" }", "line 2: \"address\" must be an IPv4 address a.b.c.d"},
        BadHouse{"{\n \"defaultTempMode\": 0 }", "line 2: \"defaultTempMode\" must lie between 1 and 3"},
        BadHouse{"{ \"components\": [ { \"name\": \"K\", \"type\": 5,\n \"choice\": -1 } ] }",
                 "line 2: \"choice\" must lie between 0 and"},
        BadHouse{"{ \"links\": [ { \"name\": \"A\", \"interface\": 1, \"tcp\": { \"host\": \"h\" },\n \"choice\": \"2\" } ] }",
                 "line 2: \"choice\" must be a whole number"},
        BadHouse{"{ \"links\": [\n { \"name\": \"A\", \"interface\": 1, \"tcp\": { \"host\": \"h\" }, \"choice\": 1, \"option\": 1 } ] }",
                 "line 2: a link has \"choice\" or \"option\", not both"},
        BadHouse{"{ \"links\": [ { \"name\": \"A\", \"interface\": 1, \"tcp\": { \"host\": \"h\" }, \"settings\": {\n \"port\": 80 } } ] }",
                 "line 2: setting \"port\" must be a text"},
        BadHouse{"{ \"components\": [ { \"name\": \"K\", \"type\": 5, \"config\": [ 1,\n { \"component\": \"A\", \"room\": \"R\" } ] } ] }",
                 "line 2: unknown key \"room\""},
        BadHouse{"{ \"components\": [ { \"name\": \"K\", \"type\": 5, \"config\": [\n { \"zone\": \"Z\" } ] } ] }",
                 "line 2: \"component\" is missing"},
        BadHouse{"{ \"components\": [ { \"name\": \"K\", \"type\": 5, \"config\": [\n { \"component\": \"A\", \"zone\": \"Z\", \"keypad\": \"P\" } ] } ] }",
                 "line 2: a reference names one zone, partition or keypad"},
        BadHouse{"{ \"components\": [ { \"name\": \"K\", \"type\": 5, \"devices\": [ { \"name\": \"D\", \"type\": 1,\n"
                 " \"config\": [ { \"component\": \"A\" } ] } ] } ] }",
                 "line 2: \"config\" must be a list of whole numbers"},
        BadHouse{"{ \"enrolled\": [\n { \"config\": [ 1 ] } ] }", "line 2: \"name\" is missing"},
        BadHouse{"{ \"enrolled\": [ { \"name\": \"R\" },\n { \"name\": \"R\" } ] }", "line 2: a second enrolled component named \"R\""},
        BadHouse{"{ \"enrolled\": [ { \"name\": \"R\",\n \"type\": 5 } ] }", "line 2: unknown key \"type\""}));

// An entry of "config" may be an object that names a component, and optionally one of its parts,
// where a number would otherwise stand. The parser keeps such names aside in references and does
// not need the named component to be in the text: neither Alarm nor Hall is defined here, and the
// parse still succeeds.
TEST(House, AConfigurationRecordNamesObjectsOfTheHouseInPlaceOfTheirIds) {
    CHouse house;
    std::string error;
    ASSERT_TRUE(ParseHouse("{ \"components\": [ { \"name\": \"Pad\", \"type\": 22000,\n"
                           " \"config\": [ 7, { \"component\": \"Alarm\", \"partition\": \"Main\" }, -1 ] } ],\n"
                           " \"enrolled\": [ { \"name\": \"Remote 2\", \"config\": [\n { \"component\": \"Hall\" } ] },\n"
                           " { \"name\": \"Remote 3\" } ] }",
                           &house, &error))
        << error;
    // The reference leaves 0x7fff in its slot, so the entries after it keep their places: -1 is
    // still the third.
    EXPECT_EQ(house.components[0].config, (std::vector<int>{7, 0x7fff, -1}));
    // A reference holds its row, its index in config, the component, the kind of part and the
    // part's name. Here that is row 2 and index 1, the slot that holds 0x7fff above.
    EXPECT_EQ(house.components[0].references, (std::vector<CHouseReference>{{2, 1, "Alarm", "partition", "Main"}}));
    ASSERT_EQ(house.enrolled.size(), 2u);
    EXPECT_EQ(house.enrolled[0].name, "Remote 2");
    EXPECT_EQ(house.enrolled[0].config, std::vector<int>{0x7fff});
    // With only a component named, the kind and the part's name stay empty. The enrolled list
    // opens on row 3, but this object is on row 4, after the line break, and it is the first
    // entry, so index 0.
    EXPECT_EQ(house.enrolled[0].references, (std::vector<CHouseReference>{{4, 0, "Hall", "", ""}}));
    // An enrolled component without "config" is accepted, with an empty record.
    EXPECT_TRUE(house.enrolled[1].config.empty());
}

// A service is either a bare id or an object with an id, a name and settings, and one list may mix
// the two. The order of the list is kept.
TEST(House, APlayerListsItsServicesByIdOrWithSettings) {
    CHouse house;
    std::string error;
    ASSERT_TRUE(ParseHouse(R"({ "components": [ { "name": "P", "type": 5010, "services": [ 1000,
        { "id": 1001, "name": "Radio", "settings": { "serviceHost": "10.0.0.5:8080" } } ] } ] })",
                           &house, &error))
        << error;
    ASSERT_EQ(house.components.size(), 1u);
    const std::vector<CHouseService>& services = house.components[0].services;
    ASSERT_EQ(services.size(), 2u);
    // The bare number fills the id alone; settings and name stay empty, so code that shows a name
    // must cope with an empty one.
    EXPECT_EQ(services[0].id, 1000);
    EXPECT_TRUE(services[0].settings.empty());
    EXPECT_EQ(services[1].id, 1001);
    // Asserted, since the two lines below index the first setting.
    ASSERT_EQ(services[1].settings.size(), 1u);
    EXPECT_EQ(services[1].settings[0].name, "serviceHost");
    EXPECT_EQ(services[1].settings[0].text, "10.0.0.5:8080");
    EXPECT_EQ(services[0].name, "");
    EXPECT_EQ(services[1].name, "Radio");
}

// Link A gives an empty "udp" object and link B sets each of its four keys. An empty object is
// enough to choose UDP; without it the link would be refused for having no port at all.
TEST(House, AUdpLinkTakesItsDefaultsWhereTheHouseNamesNone) {
    CHouse house;
    std::string error;
    ASSERT_TRUE(ParseHouse("{ \"links\": [ { \"name\": \"A\", \"interface\": 66, \"udp\": {} },\n"
                           " { \"name\": \"B\", \"interface\": 66, \"udp\": { \"bind\": \"127.0.0.1\", \"port\": 2100,"
                           " \"bridge\": \"127.255.255.255\", \"enrol\": false } } ] }",
                           &house, &error))
        << error;
    ASSERT_EQ(house.links.size(), 2u);
    // The udp settings are optional like the serial ones, so each link is asserted before it is
    // dereferenced.
    ASSERT_TRUE(house.links[0].port.udp);
    EXPECT_EQ(house.links[0].port.udp->bind, "0.0.0.0");
    EXPECT_EQ(house.links[0].port.udp->port, 2000);
    EXPECT_EQ(house.links[0].port.udp->bridge, "255.255.255.255");
    EXPECT_TRUE(house.links[0].port.udp->enrol);
    ASSERT_TRUE(house.links[1].port.udp);
    EXPECT_EQ(house.links[1].port.udp->bind, "127.0.0.1");
    EXPECT_EQ(house.links[1].port.udp->port, 2100);
    EXPECT_EQ(house.links[1].port.udp->bridge, "127.255.255.255");
    // B turns enrol off, against the default of true, so a parser that ignored the key would fail
    // here.
    EXPECT_FALSE(house.links[1].port.udp->enrol);
}

// Three texts are parsed into the same house in turn: a full one, one with too many modes, and an
// empty object. The last shows which defaults a house gets and that nothing is left over from the
// first.
TEST(House, ReadsTheHouseModesWeatherAndHistory) {
    CHouse house;
    std::string error;
    ASSERT_TRUE(ParseHouse(R"({ "houseModes": [ { "name": "Home", "icon": "I_HOME" }, { "name": "Night" } ],
                               "weather": { "file": "weather.json" }, "history": { "days": 30 }, "outsideTemp": -5, "timeZone": -8,
                               "defaultTempMode": 3, "defaultTempTime": 120 })",
                           &house, &error))
        << error;
    ASSERT_EQ(house.houseModes.size(), 2u);
    EXPECT_EQ(house.houseModes[0].icon, "I_HOME");
    EXPECT_EQ(house.houseModes[1].name, "Night");
    // Night gives no icon and gets I_LOGO.
    EXPECT_EQ(house.houseModes[1].icon, "I_LOGO");
    EXPECT_EQ(house.weather.file, "weather.json");
    EXPECT_EQ(house.historyDays, 30);
    // Negative values are allowed here: the temperature may go down to -60 and the time zone to
    // -12, as the limits in the table above show.
    EXPECT_EQ(house.outsideTemp, -5);
    EXPECT_EQ(house.timeZone, -8);
    EXPECT_EQ(house.defaultTempMode, 3);
    EXPECT_EQ(house.defaultTempTime, 120);

    // Builds a list of 33 modes, M0 to M32, one more than the 32 allowed. The comma is put before
    // each entry but the first, so the text is valid JSON and only the count can be refused.
    std::string many = R"({ "houseModes": [)";
    for (int i = 0; i < 33; ++i) many += std::string(i ? "," : "") + R"({ "name": "M)" + std::to_string(i) + R"(" })";
    EXPECT_FALSE(ParseHouse(many + "] }", &house, &error));
    // The message is searched for the limit anywhere in it, so this check does not depend on the
    // row.
    EXPECT_NE(error.find("at most 32 house modes"), std::string::npos) << error;
    // An empty object is a valid house, since no section is required.
    ASSERT_TRUE(ParseHouse("{}", &house, &error));
    // Leaving "houseModes" out gives three built-in modes, while an empty list is an error in the
    // table above.
    ASSERT_EQ(house.houseModes.size(), 3u);
    EXPECT_EQ(house.houseModes[2].name, "Vacation");
    // The weather file read by the first parse must be gone, so a successful parse does not keep
    // values from the one before.
    EXPECT_TRUE(house.weather.url.empty() && house.weather.file.empty());
    EXPECT_FALSE(house.messaging || house.photoFolder || house.outsideTemp || house.defaultTempMode || house.defaultTempTime);
}

// Both sections are optional, and an empty "messaging" object still counts as present, which the
// second parse relies on.
TEST(House, ReadsTheMessagingAndPhotoSections) {
    CHouse house;
    std::string error;
    ASSERT_TRUE(ParseHouse(R"({ "messaging": { "mailboxes": [ { "name": "Family" } ],
                                               "email": [ { "name": "Home mail", "maildir": "Maildir" } ], "chime": false },
                               "photos": { "folder": "photos" } })",
                           &house, &error))
        << error;
    // messaging is optional and dereferenced below, so it is asserted first.
    ASSERT_TRUE(house.messaging);
    EXPECT_EQ(house.messaging->mailboxes, std::vector<std::string>{"Family"});
    ASSERT_EQ(house.messaging->email.size(), 1u);
    EXPECT_EQ(house.messaging->email[0].maildir, "Maildir");
    EXPECT_FALSE(house.messaging->chime);
    EXPECT_EQ(house.photoFolder, "photos");
    // The house still holds chime false from the first parse; reading true afterwards shows that
    // the default is applied afresh.
    ASSERT_TRUE(ParseHouse(R"({ "messaging": {} })", &house, &error));
    EXPECT_TRUE(house.messaging->chime);
}

}  // namespace
