/*
 * Reads layout pages from a message and scales each control as it comes in.
 */
#include "brevant/pages/media/zone/medialayoutpage.h"

#include "common/qmmsg.h"

namespace {

constexpr int kGridMax = 255;

void ScaleInto(CControlDef& def, const CQMRect& area) {
    // Multiplying before the integer division keeps the fraction: 51 across 1000 pixels gives
    // 51000 / 255 = 200, where 51 / 255 alone would be 0.
    def.m_x = def.m_x * area.width / kGridMax;
    def.m_y = def.m_y * area.height / kGridMax;
    def.m_width = def.m_width * area.width / kGridMax;
    def.m_height = def.m_height * area.height / kGridMax;
}

}  // namespace

std::vector<std::unique_ptr<CMediaLayoutPage>> CMediaLayoutPage::ReadPages(CQMMSG* record, std::int32_t count,
                                                                           int layoutClass, const CQMRect& area) {
    std::vector<std::unique_ptr<CMediaLayoutPage>> pages;
    for (std::int32_t i = 0; i < count; ++i) {
        CQMString name, icon;
        if (!record->GetString(name) || !record->GetString(icon)) return pages;
        // The page joins the list before its controls are read, so a record that breaks off among
        // them still yields it.
        pages.push_back(std::make_unique<CMediaLayoutPage>(name, icon));
        CMediaLayoutPage& page = *pages.back();
        std::int32_t controls = 0;
        if (!record->GetInt(&controls)) return pages;
        for (std::int32_t j = 0; j < controls; ++j) {
            CControlDef def;
            if (!def.Read(record, layoutClass)) return pages;
            ScaleInto(def, area);
            page.m_defs.push_back(def);
        }
    }
    return pages;
}
