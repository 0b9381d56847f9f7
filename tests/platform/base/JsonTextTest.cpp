#include "platform/base/JsonText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nlohmann::json;

// A repeat is told to the object it stands in, with the line of its second giving; one inside a
// value that a later value replaced belongs to no object that is left, and is listed by place.
TEST(JsonTextTest, RepeatsAreToldToTheirObjectOrListedByPlaceWhenTheirValueWasReplaced) {
    struct Case {
        const char* text;
        const char* object;                  // pointer of the object asked about
        std::vector<std::string> told;       // its repeats, as said
        std::vector<std::string> unclaimed;  // the rest
    };
    const Case cases[] = {
        {"{\"a\": 1,\n \"a\": 2}", "", {"'a' (line 2)"}, {}},
        {"{\"a\": [{\"k\": 1, \"k\": 2}],\n \"a\": [{\"x\": 1}]}", "/a/0", {},
         {"key 'a' (line 2, at /) is given twice", "key 'k' (line 1, at /a/0) is given twice"}},
        {"{\"a\": {\"b\": {\"k\": 1,\n\n \"k\": 2}}, \"a\": {\"b\": {}}}", "/a/b", {},
         {"key 'a' (line 3, at /) is given twice", "key 'k' (line 3, at /a/b) is given twice"}},
        {"{\"ab\": {\"k\": 1, \"k\": 2}, \"a\": 1, \"a\": 2}", "/ab", {"'k' (line 1)"},
         {"key 'a' (line 1, at /) is given twice"}},
        {"{\"a\": 1, \"a\": {\"k\": 1,\n \"k\": 2}}", "/a", {"'k' (line 2)"}, {"key 'a' (line 1, at /) is given twice"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        JsonText doc(c.text);
        ASSERT_FALSE(doc.Failed()) << doc.SyntaxError();
        std::vector<std::string> told;
        for (const JsonText::RepeatedKey& k : doc.TakeRepeatedKeys(doc.Root().at(json::json_pointer(c.object))))
            told.push_back(k.Said());
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(doc.Unclaimed(), c.unclaimed);
    }
}

}  // namespace
