// About 100 executions a second (sanitized Debug, machine load 8): the records go to the core's own
// services, several of which store what they take to files, and libFuzzer's own bookkeeping of the
// many places each run reaches takes about half the time.
// A panel's records to the controller's own services (the clock, the house modes, the icons and
// pictures by name, the weather, calendar notes, the web tab's files and the panels' reports) as
// the client server hands them over from a logged-in client, in a house of four modes whose panel
// folder holds an icon and a picture, with a weather report kept from before. Each piece of the
// input (see ForEachChunk) is one record: its first byte picks the record id; a piece of one byte
// 0xFF lets the client go and come back.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/fuzzinput.h"
#include "fuzz/fuzzroot.h"
#include "fuzz/pickedrecord.h"
#include "fuzz/keptstate.h"
#include "varkel/panels/clientlink.h"
#include "varkel/panels/houseservices.h"
#include "varkel/panels/panelfolder.h"
#include "varkel/runtime/serverhost.h"

namespace {

constexpr std::array<std::int16_t, 26> kRecords = {8110, 110,   112,   8228,  9116, 9102, 9128, 9807, 9809, 9813, 17000, 17002, 17004,
                                                   8140, 8142, 8144, 26,    130,   9501, 9502, 1076, 12534, 12596, 12049, 2102, 2104};

CHouseServices& Services() {
    static CHouseServices* services = [] {
        FuzzRoot();
        const std::string gif("GIF89a\x02\x00\x02\x00\x00\x00\x00;", 14);
        WriteRootFile("panel/icons/MAIN/I_HOME.gif", reinterpret_cast<const std::uint8_t*>(gif.data()), gif.size());
        WriteRootFile("panel/pictures/dvd.gif", reinterpret_cast<const std::uint8_t*>(gif.data()), gif.size());
        WriteRootFile("panel/icons/WEATHER/rain.gif", reinterpret_cast<const std::uint8_t*>(gif.data()), gif.size());
        const std::string report = R"({ "current": { "temperature": 41, "icon": "rain" }, "forecast": [ { "date": "2026-12-21", "icon": "rain" } ] })";
        const std::string page = "<html>favourites</html>";
        WriteRootFile("panel/favorites/favorites.html", reinterpret_cast<const std::uint8_t*>(page.data()), page.size());
        WriteRootFile("weather-last.json", reinterpret_cast<const std::uint8_t*>(report.data()), report.size());
        CHouse house;
        std::string error;
        ParseHouse(R"({ "houseModes": [ { "name": "Home" }, { "name": "Away" }, { "name": "Night" }, { "name": "Vacation" } ],
                        "location": { "latitude": 47.6, "longitude": -122.3 } })",
                   &house, &error);
        static CPanelFolder folder;
        auto* made = new CHouseServices(folder);
        made->Configure(house);
        return made;
    }();
    return *services;
}

std::unique_ptr<CClientLink> NewLink(CLoginAccounts& accounts) {
    auto link = std::make_unique<CClientLink>(1, accounts, [](CClientLink&, CQMMSG&) {}, 0);
    CServerHost::AddClient(&link->Client());
    return link;
}

void EndLink(CHouseServices& services, std::unique_ptr<CClientLink>& link) {
    CServerHost::RemoveClient(&link->Client());
    services.Workers().ClientGone(&link->Client());
    link.reset();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) { return KeepStateBetweenInputs(argc, argv); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CHouseServices& services = Services();
    CLoginAccounts accounts;
    std::unique_ptr<CClientLink> link = NewLink(accounts);
    ForEachChunk(data, size, [&](const std::uint8_t* piece, std::size_t n) {
        if (n == 1 && piece[0] == 0xFF) {
            EndLink(services, link);
            link = NewLink(accounts);
            return;
        }
        if (!PickedRecord::Fits(n)) return;
        PickedRecord record(piece, n, kRecords);
        for (CPanelService* service : services.Services()) {
            const auto ids = service->Records();
            if (std::find(ids.begin(), ids.end(), record.MessageID()) != ids.end()) service->Answer(*link, *record.get());
        }
        services.Workers().RunFinished();
        link->TakeOutput();
    });
    EndLink(services, link);
    return 0;
}
