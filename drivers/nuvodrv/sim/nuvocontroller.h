// Simulated device: a Nuvo zone controller on its RS-232 line. Commands end in CR ("*Z01ON",
// "*ZCFG01BASS+04", "*VER"), the clock text in LF ("CFGTIME2026,12,15,21,32"). Every command is
// answered with a '#' line: the zone's status in its family's layout (the two-digit family
// "#Z01PWRON,SRC2,..." and the GC family "#Z1,ON,SRC2,VOL40,..."), "#VER...", or "#OK". On the GC
// family zones past the real ones are virtual zones: once enabled with serial menu control on,
// menu requests are answered with the menu title line, its items and an end marker.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

class NuvoController : public WireDevice {
public:
    static constexpr int kZones = 20;
    struct Zone {
        int on = 0;
        int source = 1;
        int volume = 40;  // attenuation, 0-79
        int mute = 0;
        int bass = 0;  // dB
        int treble = 0;
        int group = 0;
        int slaveTo = 0;
        int enabled = 0;
        int serialMenu = 0;
        std::string message;
    };
    struct Item {
        std::string id;
        std::string text;
        int flags = 0;
    };

    explicit NuvoController(int type = 10043);

    std::string Receive(const std::string& bytes) override;
    const std::vector<std::string>& Lines() const { return m_lines; }
    int Count(const std::string& line) const;
    bool IsGC() const { return m_bGC; }

    std::array<Zone, kZones> zones;
    // The menu the virtual zones serve: its title, items and page size.
    std::string menuTitle = "Music";
    std::string menuId = "0x00000100";
    std::vector<Item> menuItems;
    int pageSize = 20;
    // The source display lines ("*S1DISPLINE?") and what was pressed ("BUTTON1,...").
    std::array<std::string, 4> displayLines{"Line 1", "Line 2", "Line 3", "Line 4"};
    std::vector<std::string> pressed;
    std::string clockText;

    Zone& ZoneAt(int number) { return zones.at(static_cast<std::size_t>(number - 1)); }
    // The status line of a zone, as the controller sends it after a zone command.
    std::string Status(int number) const;
    std::string ToneStatus(int number) const;
    std::string MenuPage(int number, int first) const;

private:
    std::string Answer(const std::string& line);
    std::string ZoneCommand(int number, const std::string& text, bool config);

    int m_nType;
    bool m_bGC;
    std::string m_pending;
    std::vector<std::string> m_lines;
};

}  // namespace qmtest
