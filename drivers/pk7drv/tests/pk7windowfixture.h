#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "drivers/pk7drv/pk7highlightwindow.h"
#include "drivers/pk7drv/pk7textwindow.h"
#include "drivers/pk7drv/tests/pk7devicefixture.h"
#include "drivers/pk7drv/tests/pk7fontrecord.h"
#include "varkel/climate/hvacserver.h"
#include "varkel/runtime/narrowtext.h"

// The remote's windows drawn onto the simulated remote, each command as the remote took it apart.
namespace pk7test {

inline std::string Hex(std::uint32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", v);
    return text;
}

// One decoded command, every field that the windows decide.
inline std::string Describe(const Sim::Command& c) {
    auto box = [&] { return std::to_string(c.U16(0)) + "," + std::to_string(c.U16(2)) + "-" + std::to_string(c.U16(4)) + "," +
                            std::to_string(c.U16(6)); };
    switch (c.opcode) {
        case 1: return c.U8(0) ? "begin" : "direct";
        case 2: return "line " + box() + " " + Hex(c.U32(8));
        case 3: return "fill " + box() + " " + Hex(c.U32(8));
        case 4:
            return "shade " + box() + " " + Hex(static_cast<std::uint32_t>(c.U8(8) | c.U8(9) << 8 | c.U8(10) << 16)) + " " +
                   std::to_string(c.U8(11)) + " " + std::to_string(c.U8(12)) + " " + std::to_string(c.U8(13)) + " " +
                   std::to_string(c.U8(14));
        case 5: return "picture " + std::to_string(c.U16(0)) + "," + std::to_string(c.U16(2));
        case 6: return "font";
        case 7: {
            std::string text;
            for (std::size_t at = 8; at + 1 < c.body.size(); at += 2) text += static_cast<char>(c.U16(at));
            return "text " + std::to_string(c.U16(0)) + "," + std::to_string(c.U16(2)) + " " +
                   Hex(static_cast<std::uint32_t>(c.U8(4) | c.U8(5) << 8 | c.U8(6) << 16)) + " " + text;
        }
        case 8: return "end";
        default: return "opcode " + std::to_string(c.opcode);
    }
}

using Lines = std::vector<std::string>;

// The texts the page's navigation bar shows, run together.
inline std::string NavigationTitle(const CPK7BaseWindow& page) {
    std::string shown;
    for (const auto& child : page.NavigationBar()->Children())
        if (auto* text = dynamic_cast<CPK7TextWindow*>(child.get())) shown += NarrowText(text->Text());
    return shown;
}

// A powered remote with one font of 24 (letters 5 wide, the space 3, "." 2, "W" 12); a test
// fixture says before SetUp how many zones the house has and writes its files in PrepareHouse.
class WindowFixture : public RemoteFixture {
protected:
    void SetUp() override {
        RemoteFixture::SetUp();
        root.WriteFile("QUILLMONT/TABLET/PK7/FONT_ENGLISH.DAT", Le32(1) + Le32(24) + Le32(0) + FontRecord("BITS"));
        PrepareHouse();
        ASSERT_TRUE(Load(zones));
        ASSERT_TRUE(PowerUp());
        CHVACServer::SetTemperatureFormat(0);
        Forget();
    }
    virtual void PrepareHouse() {}
    // What reached the remote from here until its streams are quiet and the drawing done; the
    // stream selects a font only when it changes, which is its own business.
    Lines Drawn() {
        Until([&] { return Quiet() && !(device->StateFlags() & (CPK7Device::kEndMarker | CPK7Device::kRedraw)); });
        Lines lines;
        for (const Sim::Command& c : remote.commands)
            if (c.opcode != 6) lines.push_back(Describe(c));
        remote.commands.clear();
        return lines;
    }
    void Forget() {
        Drawn();
        log.clear();
    }
    // A new configuration: its hash reaches the remote, which then has its page drawn again.
    bool Reconfigure(std::uint32_t options, int defaultZone, const std::vector<std::vector<int>>& tabs,
                     const std::vector<CPK7ZoneLink>& links = {}) {
        Forget();
        Configure(options, defaultZone, tabs, links);
        const bool sent = Until([&] { return HasCommand(12); }, 100);
        Forget();
        return sent;
    }

    int zones = 0;
};

}  // namespace pk7test
