#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The value types the system stores, with the numbers of the original platform.
enum class RegistryType : std::uint32_t { String = 1, Binary = 3, DWord = 4 };

// A value as the original platform keeps it: a type and its bytes. A string is UTF-16 with its
// terminator; a DWORD is 4 bytes.
struct RegistryValue {
    RegistryType type = RegistryType::Binary;
    std::vector<std::uint8_t> data;
};

// The text of registry.txt: one value a line, "key<TAB>name<TAB>type<TAB>value", with the types
// REG_SZ (the text), REG_DWORD (a decimal or 0x number) and REG_BINARY (hex bytes). In the
// key, the name and a text, "%" followed by two hex digits stands for that byte (%25 for "%",
// %09 for a tab, %0A and %0D for line ends). Keys and names are matched without case. A line
// that cannot be read is ignored but kept, so that nothing a user wrote is lost.
class RegistryFile {
public:
    static RegistryFile Parse(std::string_view text);
    std::string Format() const;

    const RegistryValue* Find(std::u16string_view key, std::u16string_view name) const;
    // The key holds a value, or one of its subkeys does.
    bool HasKey(std::u16string_view key) const;
    // False when the value has no text form (a DWORD that is not 4 bytes).
    bool Set(std::u16string_view key, std::u16string_view name, const RegistryValue& value);

private:
    struct Line {
        std::u16string key;
        std::u16string name;
        RegistryValue value;
        std::string text;  // the line as written, for lines that cannot be read
        bool valid = false;
    };

    std::vector<Line> m_lines;
};

}  // namespace platform
