#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

class CAudioZone;

// A panel standing in for a Nuvo wall keypad of a real zone: the claimed virtual zone that the
// controller serves its source menus to, and the menu it last sent, drawn as the real zone's
// keypad page once every item of the page has arrived.
class CKeypadHook {
public:
    static constexpr int kFields = 10;
    static constexpr int kDisplayLines = 4;
    static constexpr int kMaxItems = 20;
    // Item flags.
    static constexpr int kSecondButton = 2;
    static constexpr int kNoButton = 4;
    // Key ids of the page.
    static constexpr int kItemKey = 1000;
    static constexpr int kSecondItemKey = 2000;
    static constexpr int kMenu = 1200;
    static constexpr int kPrev = 1201;
    static constexpr int kNext = 1202;
    static constexpr int kPlayPause = 1203;
    static constexpr int kPrevPage = 1204;
    static constexpr int kNextPage = 1205;

    struct Item {
        std::string id;
        std::string text;
        int flags = 0;
    };
    // What a line meant for the page.
    enum Change { kNone, kRedraw, kTone };

    CKeypadHook(int realZone, int virtualZone) : m_nRealZone(realZone), m_nVirtualZone(virtualZone) {}

    int RealZone() const { return m_nRealZone; }
    int VirtualZone() const { return m_nVirtualZone; }
    const std::string& MenuID() const { return m_menuId; }
    int FirstItem() const { return m_nFirstItem; }
    int PageItems() const { return m_nPageItems; }
    const std::vector<Item>& Items() const { return m_items; }

    // A "#Z" or "#S" line for the hook's zone or source; the tone of a status line comes back in
    // bass and treble (dB).
    Change HandleLine(std::string_view line, int& bass, int& treble);
    // The page, into the zone's keypad control list.
    void BuildPage(CAudioZone& zone) const;

    // The fields after the "#Z"/"#S" and the number: split at commas outside quotes (a run of
    // commas is one separator), quotes stripped, always kFields of them.
    static std::array<std::string, kFields> Fields(std::string_view line);

private:
    bool PageComplete() const { return static_cast<int>(m_items.size()) >= m_nPageItems; }

    int m_nRealZone;
    int m_nVirtualZone;
    std::string m_menuId;
    std::array<std::string, kDisplayLines> m_displayLines;
    int m_nTotalItems = 0;
    int m_nPageItems = 0;
    int m_nFirstItem = 0;
    std::string m_title;
    std::vector<Item> m_items;
};
