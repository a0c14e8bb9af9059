#pragma once
#include <initializer_list>

#include "brevant/core/controldef.h"
#include "common/qmrect.h"
#include "common/qmtypes.h"

class CQMWindow;

// What the factory hands a control type's maker: the definition, and its style values after
// the theme has replaced those the definition's flags give to it.
struct CControlArgs {
    CQMWindow* parent;
    CQMRect rect;
    const CControlDef& def;
    CQMString caption;  // line breaks made
    int fontSize;
    COLORREF textColor;
    COLORREF faceColor;
    int cornerRadius;
    int edgeWidth;
    int bevelWidth;
    int textFormat;
    int commandTarget;
    const CControlDefList* defs;  // may be null
};

// One row of the factory: how a control type is made and finished.
struct CControlType {
    enum class Format {
        kDefinition,  // the definition's text format
        kAligned,     // the definition's alignment (low 3 bits; centred when 0)
        kCentred,     // 0x12 whatever the definition says
    };
    using Maker = CQMWindow* (*)(CControlArgs& args);

    Maker make = nullptr;
    Format format = Format::kDefinition;
    // Rows that finish their windows themselves skip the common finishing.
    bool commonFinishing = true;
};

// The controls of this library are known from the start; each library with control classes
// registers its own rows before layouts are built. A later row replaces an earlier one.
void RegisterControlTypes(std::initializer_list<int> types, const CControlType& row);

// The window a definition asks for at the pixel rectangle, not yet added to the parent; null
// for an empty rectangle, a type without a control, or a control that could not be made. The
// owner is not read; a non-zero font size replaces the theme's where the definition keeps it.
CQMWindow* CreateControl(CQMWindow* owner, CQMWindow* parent, const CQMRect& rect, const CControlDef& def,
                         int commandTarget, const CControlDefList* defs, int fontSize);
