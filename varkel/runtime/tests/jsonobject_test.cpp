// JSON values that keep their members' order: read from a byte range, built, looked up, compared
// and written back.
#include "varkel/runtime/jsonobject.h"

#include <gtest/gtest.h>

#include <string>

namespace {

CJSONObject Parsed(const std::string& text) {
    CJSONObject value;
    EXPECT_TRUE(value.Parse(text.data(), text.data() + text.size())) << text;
    return value;
}

TEST(JSONObject, MembersKeepTheirOrderAndAreFoundByPositionAndName) {
    const std::string text = R"({"zeta":1,"Alpha":"a","mid":[1,"two",{"x":null}],"ok":true})";
    const CJSONObject value = Parsed(text);
    EXPECT_EQ(value.Write(), text);
    EXPECT_EQ(value.ElementType(), CJSONObject::kObject);
    EXPECT_EQ(value.Size(), 4);
    EXPECT_EQ(value.Key(1), "Alpha");
    EXPECT_EQ(value.KeyValue(0).NumberValue(), 1);
    EXPECT_EQ(value.KeyValue(2).ElementType(), CJSONObject::kArray);
    EXPECT_EQ(value.KeyValue(2).KeyValue(1).TextValue(), "two");
    EXPECT_EQ(value.KeyValue(3).ElementType(), CJSONObject::kOther);
    EXPECT_TRUE(value.KeyValue(9).IsNull());
    EXPECT_EQ(value.Key(9), "");
    // Names with or without case.
    EXPECT_FALSE(value.Member("alpha"));
    ASSERT_TRUE(value.Member("alpha", true));
    EXPECT_EQ(value.Member("alpha", true)->TextValue(), "a");
    EXPECT_FALSE(value.KeyValue(2).Member("x"));

    // Built in order, written in that order; equal values compare equal.
    CJSONObject built = CJSONObject::Object();
    built.Add("zeta", CJSONObject::Number(1)).Add("Alpha", CJSONObject::Text("a"));
    built.Add("mid", CJSONObject::Array().Append(CJSONObject::Number(1)).Append(CJSONObject::Text("two")).Append(CJSONObject::Object().Add("x", {})));
    built.Add("ok", CJSONObject::Boolean(true));
    EXPECT_TRUE(built.IsEqualTo(value));
    EXPECT_EQ(built.Write(), text);
    built.Add("ok", CJSONObject::Boolean(false));
    EXPECT_FALSE(built.IsEqualTo(value));
    EXPECT_EQ(CJSONObject::Real(1.5).Write(), "1.5");
}

TEST(JSONObject, BytesThatAreNotOneValueOrNestTooDeepAreRefused) {
    for (const std::string& text : {std::string("[{\"a\":"), std::string("[1] [2]"), std::string(""), std::string("{'a':1}"),
                                    std::string(CJSONObject::kMaxDepth + 1, '[') + std::string(CJSONObject::kMaxDepth + 1, ']')}) {
        CJSONObject value = CJSONObject::Array();
        EXPECT_FALSE(value.Parse(text.data(), text.data() + text.size())) << text;
        EXPECT_TRUE(value.IsNull());
    }
    // Brackets inside texts are no nesting; the deepest allowed nesting is read.
    Parsed("[\"" + std::string(200, '[') + "\\\"[\"]");
    Parsed(std::string(CJSONObject::kMaxDepth, '[') + std::string(CJSONObject::kMaxDepth, ']'));
}

}  // namespace
