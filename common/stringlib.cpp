#include "common/stringlib.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "common/qmassert.h"
#include "common/qmmsg.h"
#include "platform/textformat.h"

namespace {

CStringLib* g_pInstance = nullptr;

// The controller writes line breaks as the two characters backslash and n.
template <typename CharT>
int CollapseLineBreaks(CharT* text, int n) {
    int out = 0;
    for (int i = 0; i < n; ++i) {
        if (text[i] == '\\' && i + 1 < n && text[i + 1] == 'n') {
            text[out++] = '\n';
            ++i;
        } else {
            text[out++] = text[i];
        }
    }
    return out;
}

void ReplaceLineBreaks(CQMString& text) {
    int n = text.GetLength();
    if (n == 0) return;
    if (text.GetType() == CQMSTRING_CHAR) {
        if (char* chars = text.GetBufferCHAR(n)) text.ReleaseBuffer(CollapseLineBreaks(chars, n));
    } else if (char16_t* chars = text.GetBufferWCHAR(n)) {
        text.ReleaseBuffer(CollapseLineBreaks(chars, n));
    }
}

std::vector<std::string> ConversionsOf(const CQMString& text) {
    if (text.GetType() == CQMSTRING_CHAR) return platform::FormatConversions(static_cast<const char*>(text.RawBuffer()));
    return platform::FormatConversions(static_cast<const char16_t*>(text.RawBuffer()));
}

bool KeyLess(const std::unique_ptr<CStringLibEntry>& a, const std::unique_ptr<CStringLibEntry>& b) {
    return std::strcmp(a->Key(), b->Key()) < 0;
}

}  // namespace

CStringLib* CStringLib::CreateInstance() {
    if (!g_pInstance) g_pInstance = new CStringLib;
    return g_pInstance;
}

CStringLib* CStringLib::Instance() { return g_pInstance; }

void CStringLib::DestroyInstance() {
    delete g_pInstance;
    g_pInstance = nullptr;
}

int CStringLib::Load(CQMMSG& record) {
    std::int32_t codePage = 0;
    std::int32_t count = 0;
    if (!QM_VERIFY(record.GetInt(&codePage) && record.GetInt(&count) && count >= 0)) return 0;
    m_entries.clear();
    m_nCodePage = codePage;
    int read = 0;
    for (; read < count; ++read) {
        CQMString key;
        CQMString section;
        CQMString text;
        if (!QM_VERIFY(record.GetString(key) && record.GetString(section) && record.GetString(text))) break;
        ReplaceLineBreaks(key);
        ReplaceLineBreaks(text);
        auto entry = std::make_unique<CStringLibEntry>(static_cast<const char*>(key), static_cast<const char*>(section), text);
        CheckPlaceholders(*entry);
        m_entries.push_back(std::move(entry));
    }
    SortByKey();
    return read == count ? 1 : 0;
}

int CStringLib::Save(CQMMSG& record) const {
    int ok = record.PutInt(m_nCodePage) && record.PutInt(GetCount());
    for (const auto& entry : m_entries) {
        const char* section = entry->Section();
        ok = ok && record.PutString(CQMString(entry->Key())) && record.PutString(CQMString(section ? section : "")) &&
             record.PutString(entry->Text());
    }
    return ok;
}

void CStringLib::SortByKey() { std::stable_sort(m_entries.begin(), m_entries.end(), KeyLess); }

std::pair<std::size_t, std::size_t> CStringLib::KeyRange(const char* key) const {
    auto first = std::lower_bound(m_entries.begin(), m_entries.end(), key,
                                  [](const auto& entry, const char* k) { return std::strcmp(entry->Key(), k) < 0; });
    auto last = std::upper_bound(first, m_entries.end(), key,
                                 [](const char* k, const auto& entry) { return std::strcmp(k, entry->Key()) < 0; });
    return {static_cast<std::size_t>(first - m_entries.begin()), static_cast<std::size_t>(last - m_entries.begin())};
}

CStringLibEntry* CStringLib::FindKey(const char* key) const {
    if (!QM_VERIFY(key)) return nullptr;
    auto [first, last] = KeyRange(key);
    for (std::size_t i = first; i < last; ++i)
        if (!m_entries[i]->Section()) return m_entries[i].get();
    return nullptr;
}

CStringLibEntry* CStringLib::FindKeySection(const char* key, const char* section) const {
    if (!section || !*section) return FindKey(key);
    if (!QM_VERIFY(key)) return nullptr;
    auto [first, last] = KeyRange(key);
    for (std::size_t i = first; i < last; ++i) {
        const char* own = m_entries[i]->Section();
        if (own && std::strcmp(own, section) == 0) return m_entries[i].get();
    }
    return nullptr;
}

int CStringLib::LookupXString(const char* key, const char* section, CQMString& out) const {
    CStringLibEntry* entry = FindKeySection(key, section);
    if (!entry || !entry->Text().ConvertTowchar_t()) return 0;
    const CQMString& text = entry->Text();
    out.Assign16(static_cast<const char16_t*>(text.RawBuffer()), text.GetLength());
    return out.GetLength();
}

int CStringLib::SetText(const char* key, const CQMString& text) {
    CStringLibEntry* entry = FindKey(key);
    if (!entry) return 0;
    // UTF-16 holds any text the caller gives, whatever form the old one had.
    entry->Text().ConvertTowchar_t();
    entry->Text() = text;
    CheckPlaceholders(*entry);
    return 1;
}

void CStringLib::CorrectRTL(CQMString& text) const {
    if (m_nCodePage == 1255) text.ReorderRTL();
}

bool CStringLib::UsesLetterIndex() const {
    return m_nCodePage != 874 && m_nCodePage != 936 && m_nCodePage != 1255 && m_nCodePage != 1256;
}

CStringLibEntry* CStringLib::GetAt(int index) const {
    return index >= 0 && index < GetCount() ? m_entries[static_cast<std::size_t>(index)].get() : nullptr;
}

void CStringLib::CheckPlaceholders(CStringLibEntry& entry) {
    // Keyboard rows are split into key captions, never formatted; their '%' is a key like any other.
    const char* section = entry.Section();
    if (section && std::strstr(section, "KYBD")) return;
    std::vector<std::string> wanted = platform::FormatConversions(entry.Key());
    std::vector<std::string> given = ConversionsOf(entry.Text());
    bool asksForWrite = std::find(given.begin(), given.end(), "!n") != given.end();
    if (given == wanted && !asksForWrite) return;
    QMAssert(__FILE__, __LINE__, 1);
    entry.Text() = entry.Key();  // keeps the text's own form
}
