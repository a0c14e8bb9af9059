#include "look/maker/stringtable.h"

#include "common/qmmsg.h"
#include "look/maker/lookerror.h"
#include "look/maker/lookfiles.h"
#include "platform/utf8.h"

namespace {

constexpr std::int16_t kMsgStringTableReply = 17505;

CQMString Text(const std::string& utf8) {
    const std::u16string wide = platform::FromUtf8(utf8);
    return CQMString(wide.c_str());
}

// Keys and sections are looked up byte-wise as 8-bit text: plain ASCII only.
CQMString Key(const std::string& text, const std::filesystem::path& file) {
    for (unsigned char c : text)
        if (c < 0x20 || c > 0x7E) throw LookError(file, "key or section \"" + text + "\" is not plain ASCII");
    return CQMString(text.c_str());
}

}  // namespace

std::vector<std::uint8_t> StringTableRecord(const nlohmann::json& strings, const std::filesystem::path& file) {
    const nlohmann::json& texts = Member(strings, "texts", file);
    if (!texts.is_array()) throw LookError(file, "\"texts\" is not a list");
    CQMMSG record(0, kMsgStringTableReply);
    record.PutInt(IntMember(strings, "codePage", file));
    record.PutInt(static_cast<std::int32_t>(texts.size()));
    for (const nlohmann::json& entry : texts) {
        record.PutString(Key(TextMember(entry, "key", file), file));
        record.PutString(Key(entry.contains("section") ? TextMember(entry, "section", file) : std::string(), file));
        record.PutString(Text(TextMember(entry, "text", file)));
    }
    return {record.Data(), record.Data() + record.DataSize()};
}
