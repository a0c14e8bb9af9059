#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "fuzz/fuzzinput.h"
#include "fuzz/pickedrecord.h"
#include "varkel/panels/clientlink.h"
#include "varkel/panels/loginaccounts.h"
#include "varkel/runtime/serverhost.h"

// A logged-in panel's records to a service, one a piece of the input (see ForEachChunk): its first
// byte picks the id, name fixes the ids it carries up, and a piece of one byte 0xFF lets the
// client go and a new one come. The answers are dropped.
template <typename Service>
void AnswerPickedRecords(const std::uint8_t* data, std::size_t size, Service& service, std::span<const std::int16_t> ids,
                         const std::function<void(CQMMSG&)>& name) {
    CLoginAccounts accounts;
    std::unique_ptr<CClientLink> link;
    const auto gone = [&] {
        CServerHost::RemoveClient(&link->Client());
        service.ClientGone(&link->Client());
    };
    const auto come = [&] {
        link = std::make_unique<CClientLink>(1, accounts, [](CClientLink&, CQMMSG&) {}, 0);
        CServerHost::AddClient(&link->Client());
    };
    come();
    ForEachChunk(data, size, [&](const std::uint8_t* piece, std::size_t n) {
        if (n == 1 && piece[0] == 0xFF) {
            gone();
            come();
            return;
        }
        if (!PickedRecord::Fits(n)) return;
        PickedRecord record(piece, n, ids);
        name(*record.get());
        service.Answer(*link, *record.get());
        link->TakeOutput();
    });
    gone();
}
