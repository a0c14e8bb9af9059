#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/qmtypes.h"
#include "tests/support/wirerecord.h"

class CQMMSG;

// Page layouts as the controller sends them: control definitions in their wire order, and the
// settings layout reply of pages of definitions.
namespace layoutrecords {

struct Definition {
    std::int32_t type = 100;
    std::int32_t id = 0;
    std::string caption;
    // On the 256-unit grid of the screen layout class the record is written for.
    std::int32_t x = 0, y = 0, width = 10, height = 10;
    COLORREF textColor = 0;
    COLORREF faceColor = 0;
    // Font size, text format, ... ; the eighth is the control's variant (its mode key or symbol).
    std::array<std::int8_t, 8> style{};
    std::int16_t value = 0;
    std::string text2;
    std::int32_t flags = 0;
};

// Appends the definition for a screen layout class: each coordinate sits in the byte lane that
// class reads (bits 8-15 for classes 1 and 2, 16-23 for class 10, else 0-7), and the other
// lanes carry other values, as a layout for every class does.
void AppendDefinition(CQMMSG& record, const Definition& def, int layoutClass);

struct Page {
    std::string name;
    std::string icon;
    std::vector<Definition> controls;
};

// 4619: an unused int, the page count, then per page its name, icon, control count and controls.
qmtest::WireRecord SettingsLayout(std::int16_t sender, const std::vector<Page>& pages, int layoutClass);

}  // namespace layoutrecords
