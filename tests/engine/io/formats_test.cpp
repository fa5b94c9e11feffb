/*
 * Checks JSON reading and writing and AES encryption against exact texts. The JSON cases mostly
 * decode a text and write it out again, so one comparison covers both directions. The cipher cases
 * can use fixed strings because no salt is involved: the same text and pass give the same bytes on
 * each run.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/io/cipher.h"
#include "engine/io/json.h"

namespace kettle {
namespace {

std::string reread(std::string_view text) {
    const std::optional<Json> value = json::decode(text);
    return value ? json::encode(*value) : "refused";
}

TEST(Json, TakesATrailingCommaAndNoOtherFault) {
    EXPECT_EQ(reread("{\"a\": [1, {\"b\": 2,\n}, ], }"), R"({"a":[1,{"b":2}]})");
    // Commas and brackets inside quoted texts must survive. The second text ends its quote after
    // an escaped quote mark, the third after an escaped backslash, so a comma remover has to
    // follow escapes to know where a text ends.
    EXPECT_EQ(reread(R"(["x,]", "\",}", "\\",])"), R"(["x,]","\",}","\\"])");
    EXPECT_EQ(reread("null"), "null");
    for (const char* text :
         {"", "[,]", "{,}", "[1,,]", R"({"a":,})", "[1],", "[1", "\"\\", "1e999", "\"\xff\""})
        EXPECT_EQ(reread(text), "refused") << text;
    // The explicit length of 7 carries the zero byte and "rest" into the view. A decoder that
    // stopped at the zero byte would see a valid empty object and accept it.
    EXPECT_EQ(reread({"{}\0rest", 7}), "refused");
}

TEST(Json, RefusesDeepNestingButNotBracketsInTexts) {
    const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_EQ(reread(nested(100)), nested(100));
    EXPECT_EQ(reread(nested(100'000)), "refused");
    EXPECT_TRUE(json::decode('"' + nested(100'000) + '"'));
}

TEST(Json, LooksIntoValuesOfAnyType) {
    const Json value = {{"zero", 0}, {"off", false}};
    EXPECT_TRUE(json::isSet(json::field(value, "zero")));
    EXPECT_FALSE(json::isSet(json::field(value, "off")));
    EXPECT_FALSE(json::isSet(json::field(json::field(value, "zero"), "deeper")));

    EXPECT_EQ(json::number(" -2.5e1 "), -25);
    for (const Json& other : std::vector<Json>{"", "3 s", "inf", "nan", "1e999", true, nullptr, NAN})
        EXPECT_EQ(json::number(other), std::nullopt) << other;

    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so a detour through double would
    // print a number ending in 992.
    const std::pair<Json, std::string> forms[] = {
        {3.0, "3"},       {0.1, "0.1"},     {9007199254740993, "9007199254740993"},
        {nullptr, "nil"}, {false, "false"}, {Json::array({"\xff"}), "[\"\uFFFD\"]"}};
    for (const auto& [given, form] : forms) EXPECT_EQ(json::textForm(given), form);
}

// The expected texts come from `openssl enc -aes-256-cbc -nosalt -md sha256 -a -A -k PASS`.
TEST(Cipher, WritesWhatOpenSslReads) {
    const std::string pass = "38400000-8cf0-11bd-b23e-10b96e40000d";
    const auto token = [&](std::string_view plain) { return encodeBase64(encryptAes256Cbc(plain, pass)); };
    EXPECT_EQ(token({}), "7rMtN6cXtiPj88XMFSrG1w==");
    // Padding adds a whole block when the text already fills one: 16 bytes become 32, or 44 base64
    // characters.
    EXPECT_EQ(token("exactly 16 bytes"), "NFwt1EPwgEmI1UQS6cd0rOmA9bB5Nb5EmbqSB7JPzVM=");
    EXPECT_EQ(token(pass), "9bCT9VJSzqqF0UMeDr7D9ESD58oqTk0rx0vlnVr0ifmENf62fDttKg4rcK5Y93zq");
    EXPECT_EQ(encodeBase64({}), "");
}

}  // namespace
}  // namespace kettle
