#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/core/controldef.h"
#include "common/qmrect.h"
#include "common/qmstring.h"

class CQMMSG;

// One page of a settings layout: its tab's text and icon, and its control definitions with
// their coordinates already scaled from the 255-unit grid to pixels of the page area.
class CMediaLayoutPage {
public:
    CMediaLayoutPage(const CQMString& name, const CQMString& iconName) : m_strName(name), m_strIconName(iconName) {}
    virtual ~CMediaLayoutPage() = default;

    // The count pages of a settings layout (4619) that follow its page count, each definition
    // scaled into the area. Reading ends at the first item that is not there whole, keeping what
    // came before it, so a count larger than the record gives what the record holds.
    static std::vector<std::unique_ptr<CMediaLayoutPage>> ReadPages(CQMMSG* record, std::int32_t count,
                                                                    int layoutClass, const CQMRect& area);

    CQMString m_strName;
    CQMString m_strIconName;
    CControlDefList m_defs;
};
