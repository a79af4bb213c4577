/*
 * Pins the text formats used to talk to the server: the shared key, AES with Base64, numbers as
 * text, and JSON. Expected values are fixed strings, so a change in a single byte of output fails
 * a test. Decoders are tested with broken input as well and must answer with an empty result, not
 * a partial one. The last test sends one request through all the layers: serialise, encrypt,
 * decrypt and parse.
 */
#include "rdm/Json.h"
#include "rdm/RdmBase.h"
#include "rdm/RdmSharedKey.h"
#include "support/ParamName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace RdmNS;

namespace {

// Unwraps the result without a check, so the text must be a valid key of sixteen printable
// characters.
RdmSharedKey CodecKey(std::string_view text = "YELLOW SUBMARINE") {
    return *RdmSharedKey::FromText(text);
}

} // namespace

TEST(RdmSharedKeyTest, TakesSixteenPrintableCharactersAndNamesTheProblemWithoutTheKey) {
    ASSERT_TRUE(RdmSharedKey::FromText("YELLOW SUBMARINE"));
    EXPECT_EQ(RdmSharedKey::FromText("YELLOW SUBMARINE")->Bytes()[0], 'Y');
    struct Bad {
        std::string text;
        std::string why;
    };
    // The rows break one rule after another: too short, too long, empty, and a tab as the fourth
    // of sixteen characters. The message must name the problem by count or position.
    for (const Bad& bad : {Bad{"SHORT KEY 15 ch", "it has 15"}, Bad{"A LONGER KEY 17ch", "it has 17"},
                           Bad{"", "it has 0"}, Bad{std::string("TAB\tIN THE KEY!!"), "character 4"},
                           Bad{"caf\xc3\xa9 au lait!!", "must be 16 characters"}}) {
        std::string problem;
        EXPECT_FALSE(RdmSharedKey::FromText(bad.text, &problem)) << bad.why;
        EXPECT_NE(problem.find(bad.why), std::string::npos) << problem;
        // The empty row is left out because an empty text is found in any string, so the check
        // would fail without a key having been repeated.
        if (!bad.text.empty()) {
            EXPECT_EQ(problem.find(bad.text), std::string::npos) << "the key was repeated";
        }
    }
}

// Cipher texts made outside the game (openssl enc -aes-128-ecb, and Python's cryptography).
struct AesVector {
    const char* name;
    std::string plain;
    const char* base64;
};

void PrintTo(const AesVector& v, std::ostream* os) {
    *os << v.name;
}

class RdmAesVectors : public testing::TestWithParam<AesVector> {};

TEST_P(RdmAesVectors, EncryptsToTheKnownTextAndBack) {
    const AesVector& v = GetParam();
    EXPECT_EQ(RdmBase::AesEncryptorBase64(v.plain, CodecKey()), v.base64);
    // The decryptor returns an optional, so the Empty row needs a present but empty text; a
    // refusal would not compare equal.
    EXPECT_EQ(RdmBase::AesDecryptorBase64(v.base64, CodecKey()), v.plain);
}

// Padding brings each text up to whole blocks of 16 bytes: the 9 bytes of PartBlock take 7 more
// and fill one block, and the 21 bytes of TwoBlocks take 11 more and fill two. The accented letter
// counts as two bytes.
INSTANTIATE_TEST_SUITE_P(Known, RdmAesVectors,
                         testing::Values(AesVector{"Empty", "", "YPo2cH5F9JnboPJbkiMBpQ=="},
                                         AesVector{"PartBlock", "Lotus Gem", "AtMAbHD5n2pYBaqTNdIYsA=="},
                                         AesVector{"TwoBlocks", R"({"gameId":"lotusgem"})",
                                                   "+xE5XntA1Y9lxKKICVdBEVTl6jeIYkAWYDgMrhVRrtU="},
                                         AesVector{"Utf8Bytes", "caf\xc3\xa9", "7JhxRpwGxCEKFv9gBBfZDw=="}),
                         testing_support::ByName{});

TEST(RdmAesTest, AWholeBlockGetsAWholePaddingBlock) {
    // PKCS#7 adds a full block of 16s after a text that fills its blocks exactly; in ECB that block
    // encrypts alone, to what the empty text encrypts to.
    const std::string sixteen = "0123456789abcdef";
    const auto cipher = RdmBase::Base64Decode(RdmBase::AesEncryptorBase64(sixteen, CodecKey()));
    const auto empty = RdmBase::Base64Decode(RdmBase::AesEncryptorBase64("", CodecKey()));
    ASSERT_TRUE(cipher && empty);
    ASSERT_EQ(cipher->size(), 32u);
    // The first 16 bytes are the encrypted text, and the rest is the padding block on its own.
    EXPECT_EQ(cipher->substr(16), *empty);
}

TEST(RdmAesTest, AnAnswerThatIsNotOursDecryptsToNothing) {
    const std::string good = RdmBase::AesEncryptorBase64(R"({"isSuccess":true,"data":{}})", CodecKey());
    struct Bad {
        const char* what;
        std::string body;
        std::string key;
    };
    // The rows fail at different stages. The HTML page and the cut text do not decode as Base64,
    // and the ten bytes decode but do not fill a block. AES in ECB mode carries no check value, so
    // a wrong key can be noticed only from the decrypted bytes, such as padding that does not fit.
    for (const Bad& bad : {
             Bad{"wrong key", good, "ANOTHER 16B KEY!"},
             Bad{"truncated by a block", good.substr(0, good.size() - 24), "YELLOW SUBMARINE"},
             Bad{"truncated inside Base64", good.substr(0, good.size() - 3), "YELLOW SUBMARINE"},
             Bad{"not Base64", "<html>502 Bad Gateway</html>", "YELLOW SUBMARINE"},
             Bad{"empty", "", "YELLOW SUBMARINE"},
             Bad{"not whole blocks", RdmBase::Base64Encode("only ten b"), "YELLOW SUBMARINE"},
         }) {
        EXPECT_FALSE(RdmBase::AesDecryptorBase64(bad.body, CodecKey(bad.key))) << bad.what;
    }
    // A line break after the text, as some servers send, is not a fault.
    EXPECT_TRUE(RdmBase::AesDecryptorBase64(good + "\r\n", CodecKey()));
}

TEST(RdmBase64Test, MatchesTheStandardVectorsAndRefusesMalformedText) {
    const std::pair<std::string, std::string> vectors[] = {{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"},
                                                           {std::string("\0\xff", 2), "AP8="}};
    // The last pair starts with a zero byte, so both directions must go by length and not stop at
    // a terminator.
    for (const auto& [plain, text] : vectors) {
        EXPECT_EQ(RdmBase::Base64Encode(plain), text);
        EXPECT_EQ(RdmBase::Base64Decode(text), plain) << text;
    }
    // A line break inside the text is skipped, while other characters outside the alphabet are
    // refused.
    EXPECT_EQ(RdmBase::Base64Decode("Zm9v\nYmFy"), "foobar");
    // The bad rows cover padding that is short, missing, too long, at the front or followed by
    // more data, a stray character, and the minus and underscore of the URL alphabet, which is not
    // accepted here.
    for (const char* bad : {"Zg=", "Zg", "Z===", "Zm9v!A==", "=Zm9", "Zg==Zg==", "Zm9-", "Zm9_"})
        EXPECT_FALSE(RdmBase::Base64Decode(bad)) << bad;
}

struct DoubleText {
    const char* name;
    double value;
    const char* text;
};

// Makes a failure name the row rather than dump the struct's bytes.
void PrintTo(const DoubleText& v, std::ostream* os) {
    *os << v.name;
}

class RdmDoubleText : public testing::TestWithParam<DoubleText> {};

// The number formatter and the JSON writer must give the same text, so a balance reads alike in
// the stored ledger and in a request.
TEST_P(RdmDoubleText, IsTheShortestRoundTripInTheGeneralLayout) {
    EXPECT_EQ(RdmBase::DoubleToStirng(GetParam().value), GetParam().text);
    EXPECT_EQ(Json::Serialize(JsonValue(GetParam().value)), GetParam().text);
}

// Size alone does not choose the layout. 1e15 has one significant digit and turns scientific,
// while 1234567890123456.8 is larger but needs all its 17 digits and stays plain. On the small
// side 0.0001 is plain and 0.00001 is not. Exponents have a sign and at least two digits, and
// negative zero keeps its sign.
INSTANTIATE_TEST_SUITE_P(
    Pinned, RdmDoubleText,
    testing::Values(DoubleText{"Tenth", 0.1, "0.1"}, DoubleText{"WholeHasNoPoint", 5.0, "5"},
                    DoubleText{"NegativeWhole", -60.0, "-60"},
                    DoubleText{"ThreeTimesPointThree", 0.3 + 0.3 + 0.3, "0.8999999999999999"},
                    DoubleText{"SumOfTenthAndFifth", 0.1 + 0.2, "0.30000000000000004"},
                    DoubleText{"FifteenDigitsStayPlain", 123456789012345.0, "123456789012345"},
                    DoubleText{"TenToTheFifteenIsScientific", 1e15, "1E+15"},
                    DoubleText{"SeventeenDigitsStayPlain", 1234567890123456.8, "1234567890123456.8"},
                    DoubleText{"HugeScientific", 1.5e300, "1.5E+300"},
                    DoubleText{"TenThousandthStaysPlain", 0.0001, "0.0001"},
                    DoubleText{"HundredThousandthIsScientific", 0.00001, "1E-05"},
                    DoubleText{"SmallWithDigits", 1.25e-7, "1.25E-07"}, DoubleText{"Zero", 0.0, "0"},
                    DoubleText{"NegativeZero", -0.0, "-0"}),
    testing_support::ByName{});

TEST(RdmNumberTextTest, FloatsUseTheirOwnShortestFormAndNonFiniteValuesHaveNames) {
    // The float must be shortened as a float: widened to double first, 0.1f is about 0.10000000149
    // and would print with those extra digits.
    EXPECT_EQ(RdmBase::FloatToStirng(0.1f), "0.1");
    EXPECT_EQ(RdmBase::FloatToStirng(1234567.0f), "1234567");
    EXPECT_EQ(RdmBase::FloatToStirng(1e7f), "1E+07");
    // Larger than 1e7 yet plain, because all eight of its digits are needed to tell it from its
    // neighbours.
    EXPECT_EQ(RdmBase::FloatToStirng(16777216.0f), "16777216");
    EXPECT_EQ(RdmBase::DoubleToStirng(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(RdmBase::DoubleToStirng(-std::numeric_limits<double>::infinity()), "-Infinity");
}

TEST(RdmNumberTextTest, ParsesInvariantDecimalsAndRefusesEverythingElse) {
    const std::pair<const char*, double> good[] = {
        {"0.5", 0.5},    {" 12 ", 12},        {"+3", 3},
        {"-2e3", -2000}, {"1,234.5", 1234.5}, {".25", 0.25},
        {"5.", 5},       {"1E-05", 1e-5},     {"0.8999999999999999", 0.3 + 0.3 + 0.3}};
    // Spaces around the number, a leading plus, and a comma between digits are accepted, and the
    // point may come first or last. The last row must give the very same double as the sum, not
    // one close to it.
    for (const auto& [text, value] : good)
        EXPECT_EQ(RdmBase::ParseDouble(text), value) << text;
    // The whole text has to be a number, so a leading comma, a second point or an exponent without
    // digits refuses it. 1e400 is well formed but beyond the range of a double. The names that the
    // formatter writes for non-finite values are not read back.
    for (const char* bad :
         {"", " ", "abc", ",5", "1.2.3", "5e", "0x10", "NaN", "Infinity", "1e400", "--1", "1 2", "1,5e"})
        EXPECT_FALSE(RdmBase::ParseDouble(bad)) << bad;
    // Every text the ledger writes reads back to the same double.
    for (double v : {0.1, 0.3 + 0.3 + 0.3, 1e15, 1.25e-7, 123456.789})
        EXPECT_EQ(RdmBase::ParseDouble(RdmBase::DoubleToStirng(v)), v);
}

// The expected text depends on keys keeping the order in which they were added, not an
// alphabetical one. The sum keeps its rounding error, and 5.0 is written as 5.
TEST(RdmJsonTest, WritesTheWireFormsWithKeysInOrder) {
    // The order request with a balance made of three 0.3 rewards and an item worth 5 dollars.
    JsonValue cash;
    cash["amount"] = 0.3 + 0.3 + 0.3;
    cash["paypalAccount"] = "pay@example.com";
    cash["email"] = "me@example.com";
    cash["itemName"] = "AllAmount";
    cash["itemValue"] = 5.0;
    cash["itemCurrency"] = "PayPal";
    JsonValue order;
    order["gameId"] = "lotusgem";
    order["packageName"] = "com.quorvin.lotusgem";
    order["system"] = "android";
    order["cashInfo"] = cash;
    order["achievement"] = JsonValue::object({{"RDM_show_ad_number", "12"}, {"RDM_open_times", "3"}});
    EXPECT_EQ(
        Json::Serialize(order),
        R"({"gameId":"lotusgem","packageName":"com.quorvin.lotusgem","system":"android",)"
        R"("cashInfo":{"amount":0.8999999999999999,"paypalAccount":"pay@example.com","email":"me@example.com",)"
        R"("itemName":"AllAmount","itemValue":5,"itemCurrency":"PayPal"},)"
        R"("achievement":{"RDM_show_ad_number":"12","RDM_open_times":"3"}})");
    // The third number is the largest unsigned 64-bit value, which a signed integer or a double
    // could not carry exactly.
    EXPECT_EQ(Json::Serialize(JsonValue::array({1, -7, std::uint64_t{18446744073709551615u}, true, false,
                                                nullptr, JsonValue::array(), JsonValue::object()})),
              "[1,-7,18446744073709551615,true,false,null,[],{}]");
    // JSON has no form for these; null keeps the text readable.
    EXPECT_EQ(Json::Serialize(JsonValue(std::numeric_limits<double>::infinity())), "null");
}

TEST(RdmJsonTest, EscapesEveryCharacterOutsidePrintableAscii) {
    // A character beyond the first 65536 is written as a surrogate pair: U+1F600 less 0x10000 is
    // 0xF600, whose upper and lower ten bits give d83d and de00. A byte that is not valid UTF-8
    // becomes ufffd, and the overlong pair becomes two of them.
    const std::pair<std::string, std::string> cases[] = {
        {"plain ~ text / ok", R"("plain ~ text / ok")"},
        {"quote \" and \\", R"("quote \" and \\")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {std::string("\x01\x1f\x7f", 3), R"("\u0001\u001f\u007f")"},
        {std::string("\0", 1), R"("\u0000")"},
        {"caf\xc3\xa9 \xe2\x82\xac", R"("caf\u00e9 \u20ac")"},
        {"\xf0\x9f\x98\x80", R"("\ud83d\ude00")"},
        {"bad \xff byte \xc3", R"("bad \ufffd byte \ufffd")"},
        {"overlong \xc0\xaf", R"("overlong \ufffd\ufffd")"},
    };
    for (const auto& [text, json] : cases) {
        EXPECT_EQ(Json::Serialize(JsonValue(text)), json);
        // The escapes are standard JSON: what was valid UTF-8 reads back unchanged.
        if (text.find('\xff') == std::string::npos && text.find('\xc0') == std::string::npos) {
            EXPECT_EQ(Json::Deserialize(json), JsonValue(text)) << json;
        }
    }
    // Object keys go through the same escaping as values.
    EXPECT_EQ(Json::Serialize(JsonValue::object({{"n\xc3\xa4me", 1}})), R"({"n\u00e4me":1})");
}

TEST(RdmJsonTest, ReadsIntegersApartFromDoublesKeepsKeyOrderAndRefusesBrokenText) {
    // The big number is 2 to the power 53 plus 1, which no double can hold, so it survives only if
    // it is read as an integer. A point or an exponent makes a number a double even when its value
    // is whole.
    const auto v = Json::Deserialize(R"({"z":1,"a":12.0,"m":1e2,"big":9007199254740993,"s":"\u00e9"})");
    ASSERT_TRUE(v);
    EXPECT_TRUE((*v)["z"].is_number_integer());
    EXPECT_TRUE((*v)["a"].is_number_float());
    EXPECT_TRUE((*v)["m"].is_number_float());
    EXPECT_EQ((*v)["big"].get<std::int64_t>(), 9007199254740993);
    EXPECT_EQ((*v)["s"], "\xc3\xa9");
    // The two doubles are written without a point, so reading this text again would give integers
    // for a and m.
    EXPECT_EQ(Json::Serialize(*v), R"({"z":1,"a":12,"m":100,"big":9007199254740993,"s":"\u00e9"})");
    // Refused are empty and cut-off text, anything after the first value, a missing value, single
    // quotes, a raw byte that is not UTF-8, and a trailing comma.
    for (const char* bad : {"", "{} x", "[1,", "{\"a\":}", "{'a':1}", "\"\xff\"", "nul", "{\"a\":1,}"})
        EXPECT_FALSE(Json::Deserialize(bad)) << bad;
}

TEST(RdmJsonTest, ARequestSurvivesTheWholeEnvelope) {
    // The check mark in the values takes three bytes in UTF-8. The writer turns it into an ASCII
    // escape before encryption, and the parser has to turn it back.
    JsonValue request;
    for (const char* key : {"gameId", "system", "packageName", "deviceId", "idfa", "channel", "appVersion"})
        request[key] = std::string(key) + " \xe2\x9c\x93";
    const std::string text = Json::Serialize(request);
    const auto back = RdmBase::AesDecryptorBase64(RdmBase::AesEncryptorBase64(text, CodecKey()), CodecKey());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, text);
    const auto parsed = Json::Deserialize(*back);
    ASSERT_TRUE(parsed);
    // The first key added must still come first after the round trip; sorted keys would put
    // appVersion here.
    EXPECT_EQ(parsed->begin().key(), "gameId");
    EXPECT_EQ((*parsed)["appVersion"], "appVersion \xe2\x9c\x93");
}
