/*
 * Writes control definitions and whole settings replies into a CQMMSG, field by field in wire
 * order. SettingsLayout puts each count before its items and uses AppendDefinition for the
 * controls, which moves the coordinates into the byte lane of the layout class through InLane. The
 * order of the Put calls is the record's format.
 */
#include "tests/support/layoutrecords.h"

#include "common/qmmsg.h"

namespace layoutrecords {

namespace {

int LaneShift(int layoutClass) {
    if (layoutClass == 1 || layoutClass == 2) return 8;
    return layoutClass == 10 ? 16 : 0;
}

// The value in its lane; the lanes of the other classes hold a value no test asks for.
std::int32_t InLane(std::int32_t value, int layoutClass) {
    const int shift = LaneShift(layoutClass);
    // Clears the lane before the value is put in. For 10 and class 1 the shift is 8, giving
    // 0x5A5A005A and then 0x5A5A0A5A. Only the low 8 bits fit, so 256 would become 0.
    std::uint32_t word = 0x5A5A5A5Au & ~(0xFFu << shift);
    word |= (static_cast<std::uint32_t>(value) & 0xFFu) << shift;
    return static_cast<std::int32_t>(word);
}

}  // namespace

void AppendDefinition(CQMMSG& record, const Definition& def, int layoutClass) {
    record.PutInt(def.type);
    record.PutInt(def.id);
    record.PutString(CQMString(def.caption.c_str()));
    for (std::int32_t v : {def.x, def.y, def.width, def.height}) record.PutInt(InLane(v, layoutClass));
    record.PutColor(def.textColor);
    record.PutColor(def.faceColor);
    for (std::int8_t b : def.style) record.PutBYTE(static_cast<std::uint8_t>(b));
    record.PutShort(def.value);
    record.PutShort(0);
    record.PutString(CQMString(def.text2.c_str()));
    record.PutInt(def.flags);
}

qmtest::WireRecord SettingsLayout(std::int16_t sender, const std::vector<Page>& pages, int layoutClass) {
    CQMMSG record(sender, 4619);
    record.PutInt(0);
    record.PutInt(static_cast<std::int32_t>(pages.size()));
    for (const Page& page : pages) {
        record.PutString(CQMString(page.name.c_str()));
        record.PutString(CQMString(page.icon.c_str()));
        record.PutInt(static_cast<std::int32_t>(page.controls.size()));
        for (const Definition& def : page.controls) AppendDefinition(record, def, layoutClass);
    }
    return qmtest::WireRecord::From(record);
}

}  // namespace layoutrecords
