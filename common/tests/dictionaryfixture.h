#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "common/qmmsg.h"
#include "common/stringlib.h"
#include "platform/debugoutput.h"

// One entry of a string-table record as the controller sends it; the text may be UTF-16.
struct Translation {
    std::string key;
    std::string section;
    std::variant<std::string, std::u16string> text;
};

// The controller's answer 17505 to the string-table request.
inline CQMMSG StringTableRecord(const std::vector<Translation>& entries, std::int32_t codePage = 1252) {
    CQMMSG record(0, 17505);
    record.PutInt(codePage);
    record.PutInt(static_cast<std::int32_t>(entries.size()));
    for (const Translation& entry : entries) {
        record.PutString(CQMString(entry.key.c_str()));
        record.PutString(CQMString(entry.section.c_str()));
        if (const auto* wide = std::get_if<std::u16string>(&entry.text))
            record.PutString(CQMString(wide->c_str()));
        else
            record.PutString(CQMString(std::get<std::string>(entry.text).c_str()));
    }
    record.ResetRead();
    return record;
}

// The process-wide dictionary, created for one test and gone after it.
class DictionaryTest : public ::testing::Test {
protected:
    void TearDown() override { CStringLib::DestroyInstance(); }

    CStringLib& Install(const std::vector<Translation>& entries, std::int32_t codePage = 1252) {
        CStringLib& dictionary = *CStringLib::CreateInstance();
        CQMMSG record = StringTableRecord(entries, codePage);
        EXPECT_EQ(dictionary.Load(record), 1);
        return dictionary;
    }
};

// Whether an assertion report named this source file while the capture ran.
inline bool Asserted(const platform::DebugCapture& capture, const std::u16string& file) {
    for (const std::u16string& line : capture.Lines())
        if (line.rfind(u"A: " + file + u"(", 0) == 0) return true;
    return false;
}
