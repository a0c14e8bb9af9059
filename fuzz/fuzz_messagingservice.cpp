// Two panels' records to the messaging service (the tab, voice messages, uploads, plays, the chime,
// greetings, the ring value, the intercom and an e-mail account) and to the photo service (the album tree, pictures,
// the screen saver's) as the client server hands them over, in a house of one mailbox, a Maildir of
// one message and an album of one picture. Each piece of the input (see ForEachChunk) is one record from the panel in turn: its
// first byte picks the record id; a piece of one byte 0xFE turns to the other panel, 0xFF lets the
// panel in turn go and come back. Streams run on a clock that moves a second each record.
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
#include "varkel/runtime/photopicture.h"
#include "varkel/runtime/serverhost.h"

namespace {

constexpr std::array<std::int16_t, 43> kRecords = {
    5040, 5050, 5096, 5116, 5118, 5032, 5034, 5064, 5066, 5070, 5072, 5074, 5076, 5078, 5080, 5082, 5084, 5092, 5094, 5106,
    5510, 5100, 5102, 5108, 5110, 5112, 5114, 5146, 5142, 5144, 5125, 5126, 5127, 5041, 9999, 11016, 11054, 11048, 15531, 5052, 9962, 9964, 9966};

CHouseServices& Services() {
    static CHouseServices* services = [] {
        FuzzRoot();
        CHouse house;
        std::string error;
        const std::vector<std::uint8_t> jpeg = EncodeJpeg({4, 4, std::vector<std::uint8_t>(48, 0x80)});
        WriteRootFile("photos/Album/one.jpg", jpeg.data(), jpeg.size());
        const std::string mail = "From: Ann <ann@example.org>\r\nSubject: Hi\r\nDate: Tue, 15 Dec 2026 10:00:00 +0000\r\n\r\nHello\r\n";
        WriteRootFile("Maildir/new/1.a.host", reinterpret_cast<const std::uint8_t*>(mail.data()), mail.size());
        WriteRootFile("Maildir/cur/.keep", nullptr, 0);
        ParseHouse(R"({ "messaging": { "mailboxes": [ { "name": "Family" } ], "email": [ { "name": "Mail", "maildir": "Maildir" } ] },
                        "photos": { "folder": "photos" } })",
                   &house, &error);
        static CPanelFolder folder;
        auto* made = new CHouseServices(folder);
        made->Configure(house);
        return made;
    }();
    return *services;
}

std::unique_ptr<CClientLink> NewLink(CLoginAccounts& accounts, int id) {
    auto link = std::make_unique<CClientLink>(id, accounts, [](CClientLink&, CQMMSG&) {}, 0);
    CServerHost::AddClient(&link->Client());
    return link;
}

void EndLink(CHouseServices& services, std::unique_ptr<CClientLink>& link) {
    CServerHost::RemoveClient(&link->Client());
    for (CPanelService* service : services.Services()) service->ClientGone(&link->Client());
    link.reset();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) { return KeepStateBetweenInputs(argc, argv); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CHouseServices& services = Services();
    CLoginAccounts accounts;
    std::array<std::unique_ptr<CClientLink>, 2> links{NewLink(accounts, 1), NewLink(accounts, 2)};
    std::size_t turn = 0;
    std::uint32_t now = 0;
    ForEachChunk(data, size, [&](const std::uint8_t* piece, std::size_t n) {
        if (n == 1 && piece[0] == 0xFE) {
            turn = 1 - turn;
            return;
        }
        if (n == 1 && piece[0] == 0xFF) {
            EndLink(services, links[turn]);
            links[turn] = NewLink(accounts, static_cast<int>(turn) + 1);
            return;
        }
        if (!PickedRecord::Fits(n)) return;
        PickedRecord record(piece, n, kRecords);
        for (CPanelService* service : services.Services()) {
            const auto ids = service->Records();
            if (std::find(ids.begin(), ids.end(), record.MessageID()) != ids.end()) service->Answer(*links[turn], *record.get());
        }
        now += 1000;
        for (CPanelService* service : services.Services()) service->Tick(now);
        for (auto& link : links) link->TakeOutput();
    });
    while (!services.Workers().Idle()) services.Workers().RunFinished();
    for (auto& link : links) EndLink(services, link);
    return 0;
}
