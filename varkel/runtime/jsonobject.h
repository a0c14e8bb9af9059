#pragma once
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

// A JSON value whose objects keep their members in the order they were read or added, as the
// peers that read member positions expect. Values are copied whole: the messages are small.
class CJSONObject {
public:
    // Element types; any other value (true, false, null) reads as kOther.
    enum Element : int { kArray = 0, kObject = 1, kString = 3, kNumber = 4, kOther = -1 };
    // Deeper nesting than this is refused by Parse, so that writing a value never runs out of stack.
    static constexpr int kMaxDepth = 64;

    CJSONObject() = default;
    static CJSONObject Array();
    static CJSONObject Object();
    static CJSONObject Text(std::string text);
    static CJSONObject Number(std::int64_t value);
    static CJSONObject Real(double value);
    static CJSONObject Boolean(bool value);

    // The value of the bytes [begin, end); false, and the value null, when they are not one
    // JSON value or nest deeper than kMaxDepth.
    bool Parse(const char* begin, const char* end);
    std::string Write() const;

    int ElementType() const;
    // Members of an object, elements of an array, 0 otherwise.
    int Size() const;
    bool IsEqualTo(const CJSONObject& other) const;
    // The value of the i-th member of an object or the i-th element of an array; null past the end.
    CJSONObject KeyValue(int i) const;
    // The key of the i-th member of an object; empty past the end or for another value.
    std::string Key(int i) const;
    bool IsNull() const { return m_value.is_null(); }
    // The value of the first member named key; none when there is none or this is no object.
    std::optional<CJSONObject> Member(std::string_view key, bool ignoreCase = false) const;
    // A string's text, else empty.
    std::string TextValue() const;
    // A number's value, else 0.
    double NumberValue() const;

    // Adds a member to an object (a null value becomes an object first).
    CJSONObject& Add(std::string key, CJSONObject value);
    // Appends an element to an array (a null value becomes an array first).
    CJSONObject& Append(CJSONObject value);

private:
    explicit CJSONObject(nlohmann::ordered_json value) : m_value(std::move(value)) {}
    nlohmann::ordered_json m_value;
};
