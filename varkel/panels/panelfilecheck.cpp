#include "varkel/panels/panelfilecheck.h"

#include "common/qmmsg.h"
#include "common/qmstring.h"
#include "platform/codepage.h"

namespace {

constexpr int kMaxCount = 100000;

bool Strings(CQMMSG& record, int count) {
    CQMString text;
    for (int i = 0; i < count; ++i)
        if (!record.GetString(text)) return false;
    return true;
}

// The count ahead of a list, when it is a sane one.
bool Count(CQMMSG& record, std::int32_t& count) { return record.GetInt(&count) && count >= 0 && count <= kMaxCount; }

// Client kind and flags; font file and face; nine names; the metrics; the colours; two ints.
bool ThemeReads(CQMMSG& record) {
    std::int32_t value = 0, count = 0;
    if (!record.GetInt(&value) || !record.GetInt(&value) || !Strings(record, 11) || !Count(record, count)) return false;
    for (int i = 0; i < count; ++i) record.GetInt(&value);
    if (!Count(record, count)) return false;
    COLORREF colour = 0;
    for (int i = 0; i < count; ++i) record.GetColor(colour);
    return record.GetInt(&value) && record.GetInt(&value) && !record.Error();
}

// The code page, then key, section and text per entry.
bool StringTableReads(CQMMSG& record) {
    std::int32_t codePage = 0, count = 0;
    return record.GetInt(&codePage) && Count(record, count) && Strings(record, 3 * count) && !record.Error();
}

}  // namespace

std::string RecordFileFault(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::u16string wide(name.begin(), name.end());
    const bool theme = platform::EqualNoCase(wide, u"theme.qmr");
    if (!theme && !platform::EqualNoCase(wide, u"strings.qmr")) return {};
    CQMMSG sent(0, 0, static_cast<int>(bytes.size()));
    if (!bytes.empty()) sent.PutData(bytes.data(), static_cast<int>(bytes.size()));
    CQMMSG record(sent.Header());
    if (theme ? ThemeReads(record) : StringTableReads(record)) return {};
    return theme ? "not a whole theme record" : "not a whole string table";
}
