#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "brevant/pages/media/kit/tests/libraryareafixture.h"
#include "common/qmmsg.h"
#include "common/tests/serverfixture.h"

namespace musicpagetest {

constexpr int kZone = 3;
using Ints = std::vector<std::int32_t>;
using librarytest::kSource;

// The library area's kit with a page made on the owner and the controller's records by id.
class MusicPageTest : public libraryarea::LibraryAreaTest {
protected:
    // The last record of the id the controller received after the mark is these ints.
    bool Arrives(std::int16_t id, std::size_t mark, const Ints& ints) {
        return PumpUntil([&] {
            const auto all = Received(id, mark);
            return !all.empty() && all.back() == ints;
        });
    }
    bool ListRequested(const Ints& request) {
        return PumpUntil([&] {
            const auto all = library.ListRequests();
            return !all.empty() && all.back() == request;
        });
    }
    // A notice from the controller to every sink.
    void Notice(std::int16_t id, std::initializer_list<std::int32_t> ints) {
        qmtest::WireRecord record;
        record.senderId = kBroadcastSender;
        record.messageId = id;
        for (std::int32_t v : ints) qmtest::AppendInt32(record.data, v);
        controller.SendNow(qmtest::Frame({record}));
    }
};

}  // namespace musicpagetest
