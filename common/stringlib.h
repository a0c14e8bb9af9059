#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/qmstring.h"

class CQMMSG;

// One translation: the English text it replaces (the key), an optional section and the text.
class CStringLibEntry {
public:
    CStringLibEntry(std::string key, std::string section, const CQMString& text)
        : m_key(std::move(key)), m_section(std::move(section)), m_text(text) {}
    virtual ~CStringLibEntry() = default;

    const char* Key() const { return m_key.c_str(); }
    // Null for an entry without a section.
    const char* Section() const { return m_section.empty() ? nullptr : m_section.c_str(); }
    CQMString& Text() { return m_text; }

private:
    std::string m_key;
    std::string m_section;
    CQMString m_text;
};

// The panel's translation table, sent by the controller as one record and kept sorted by key
// (byte-wise) for binary search. Texts are looked up by their English key and a section; callers
// show the key itself when there is no entry.
class CStringLib {
public:
    static constexpr int kDefaultCodePage = 1252;

    // The process-wide table: created on demand, null before that.
    static CStringLib* CreateInstance();
    static CStringLib* Instance();
    static void DestroyInstance();

    CStringLib() = default;
    CStringLib(const CStringLib&) = delete;
    CStringLib& operator=(const CStringLib&) = delete;
    virtual ~CStringLib() = default;

    // Replaces the table by the one in a string-table record (int code page, int count, then
    // key, section, text per entry). A record whose head cannot be read leaves the table as it
    // was; an entry that cannot be read ends the table there. 1 when every entry was read.
    int Load(CQMMSG& record);
    int Save(CQMMSG& record) const;

    CStringLibEntry* FindKey(const char* key) const;
    CStringLibEntry* FindKeySection(const char* key, const char* section) const;
    // The entry's text as UTF-16 into out, and its length; 0 and out unchanged without an entry.
    int LookupXString(const char* key, const char* section, CQMString& out) const;
    int LookupXString(const char* key, CQMString& out) const { return LookupXString(key, nullptr, out); }
    // Replaces the text of the key's entry without a section; 0 when there is none.
    int SetText(const char* key, const CQMString& text);

    // Right-to-left texts (Hebrew) are reordered for display.
    void CorrectRTL(CQMString& text) const;
    // Scripts whose texts have no letter index (Thai, Chinese, Hebrew, Arabic) answer false.
    bool UsesLetterIndex() const;
    int GetCodePage() const { return m_nCodePage; }

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    CStringLibEntry* GetAt(int index) const;

    // The translation is used as a printf format wherever its key is: it must ask for exactly
    // the key's arguments, or the key replaces it.
    static void CheckPlaceholders(CStringLibEntry& entry);

private:
    void SortByKey();
    // The entries with this key, as a range of the sorted array.
    std::pair<std::size_t, std::size_t> KeyRange(const char* key) const;

    std::vector<std::unique_ptr<CStringLibEntry>> m_entries;
    int m_nCodePage = kDefaultCodePage;
};
