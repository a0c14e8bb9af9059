/*
 * Lets icon tests run against a fake controller with pictures built in memory. ServeIcon installs
 * a handler that wraps a PNG file with IconReply and addresses it to whichever sink asked. The
 * fixture publishes its own cache through the global g_pIconCache for the length of a test. A test
 * that wants an icon calls ServeIcon before the first request goes out.
 */
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <functional>
#include <cstdint>
#include <vector>

#include "brevant/graphics/tests/pngmaker.h"
#include "brevant/ui/icon.h"
#include "brevant/ui/iconcache.h"
#include "brevant/ui/qmimage.h"
#include "brevant/ui/tests/windowhostfixture.h"

namespace icontest {

using Bytes = std::vector<std::uint8_t>;

using ::RgbaPng;

// An RGBA picture of one colour.
inline Bytes PlainPng(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return RgbaPng(width, height, [=](int, int) { return std::array<std::uint8_t, 4>{r, g, b, a}; });
}

// One colour, opaque inside the rectangle and clear outside it.
inline Bytes PngInside(int width, int height, const CQMRect& opaque, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return RgbaPng(width, height, [=](int x, int y) {
        return std::array<std::uint8_t, 4>{r, g, b, static_cast<std::uint8_t>(opaque.IsPointInside(x, y) ? 255 : 0)};
    });
}

inline Bytes RedPng(int width, int height) { return PlainPng(width, height, 255, 0, 0, 255); }

// The data is the format, the file's byte count and the file, filled with zeros to a multiple of
// 4. The count excludes the fill: a 70-byte file gives 8 + 70 = 78 bytes, sent as 80, with 70 as
// its count.
inline qmtest::WireRecord IconReply(std::int16_t sender, int format, const Bytes& file) {
    qmtest::WireRecord reply{sender, CIcon::kMsgIcon, {}};
    qmtest::AppendInt32(reply.data, format);
    qmtest::AppendInt32(reply.data, static_cast<std::int32_t>(file.size()));
    reply.data.insert(reply.data.end(), file.begin(), file.end());
    while (reply.data.size() % 4) reply.data.push_back(0);
    return reply;
}

// A theme, a controller and the icon cache.
class IconTest : public hosttest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        g_pIconCache = &cache;
    }
    void TearDown() override {
        // The global must not outlast the cache, which is a member of this fixture.
        g_pIconCache = nullptr;
        HostTest::TearDown();
    }
    // The controller answers every icon request with the file, and counts the requests.
    void ServeIcon(int format, const Bytes& file) {
        controller.OnRequest(CIcon::kMsgIconRequest, [this, format, file](const qmtest::WireRecord& request) {
            ++requests;
            return std::vector<qmtest::WireRecord>{IconReply(request.senderId, format, file)};
        });
    }

    CIconCache cache;
    std::atomic<int> requests{0};
};

}  // namespace icontest
