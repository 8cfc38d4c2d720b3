/*
 * Checks the mapping between C++ records and JSON text in both directions. A record lists its
 * fields in JsonFields(), which ToJsonText and FromJsonText follow, while Parse and ToCompactText
 * handle JSON without a record type. Reading reports trouble through the result object: a missing
 * key leaves the default and is listed, whereas a wrong type or malformed text gives a false
 * result with an error message.
 */
#include "engine/json/Json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// The gap before 5 shows that an enum is written as its number and not as its position: Captain
// prints as 5.
enum class Rank { Rookie, Captain = 5 };

struct Hose {
    bool connected = false;
    float pressure = 1.0f;

    // The order here is the order of the keys in the text. The names also build the paths in error
    // messages, such as hose.connected.
    static constexpr auto JsonFields() {
        return std::tuple{Field("connected", &Hose::connected), Field("pressure", &Hose::pressure)};
    }
    bool operator==(const Hose&) const = default;
};

// Keys deliberately out of alphabetical order: the text must follow field order.
struct Save {
    int zeta = 7;
    std::string alpha = "Rookie";
    float ratio = 0.1f;
    std::vector<int> trucks;
    Hose hose;
    std::vector<Hose> spares;
    Rank rank = Rank::Rookie;
    // A narrow unsigned type, so that reading -1 has to fail the range check instead of wrapping
    // to 255.
    std::uint8_t lives = 3;

    static constexpr auto JsonFields() {
        return std::tuple{Field("zeta", &Save::zeta),   Field("alpha", &Save::alpha),
                          Field("ratio", &Save::ratio), Field("trucks", &Save::trucks),
                          Field("hose", &Save::hose),   Field("spares", &Save::spares),
                          Field("rank", &Save::rank),   Field("lives", &Save::lives)};
    }
    bool operator==(const Save&) const = default;
};

Save Sample() {
    Save save;
    save.zeta = -3;
    save.alpha = "Ada \"Blaze\"";
    save.ratio = 2.5f;
    save.trucks = {1, 2};
    save.hose = {true, 0.3f};
    save.spares = {{false, 1.0f}};
    save.rank = Rank::Captain;
    save.lives = 1;
    return save;
}

TEST(Json, RecordTextIsCompactInFieldOrder) {
    EXPECT_EQ(ToJsonText(Sample()),
              R"({"zeta":-3,"alpha":"Ada \"Blaze\"","ratio":2.5,"trucks":[1,2],"hose":{"connected":true,)"
              R"("pressure":0.3},"spares":[{"connected":false,"pressure":1.0}],"rank":5,"lives":1})");
    EXPECT_EQ(
        ToJsonText(Save{}),
        R"({"zeta":7,"alpha":"Rookie","ratio":0.1,"trucks":[],"hose":{"connected":false,"pressure":1.0},)"
        R"("spares":[],"rank":0,"lives":3})");
}

TEST(Json, RecordRoundTripsThroughText) {
    const RecordResult<Save> read = FromJsonText<Save>(ToJsonText(Sample()));
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(*read.value, Sample());
    EXPECT_TRUE(read.missingKeys.empty());
    EXPECT_TRUE(read.error.empty());
}

TEST(Json, MissingKeysKeepDefaultsAndAreReported) {
    // The unknown key is ignored, and the integer 2 is accepted for a float. Nested records and
    // array elements report their own gaps, so a key inside them appears with its full path, while
    // hose and spares themselves count as present.
    const RecordResult<Save> read = FromJsonText<Save>(
        R"({"alpha":"Bo","unknown":1,"hose":{"pressure":2},"spares":[{"connected":true}]})");
    ASSERT_TRUE(read) << read.error;
    Save expected;
    expected.alpha = "Bo";
    expected.hose.pressure = 2.0f;
    expected.spares = {{true, 1.0f}};
    EXPECT_EQ(*read.value, expected);
    EXPECT_EQ(read.missingKeys, (std::vector<std::string>{"zeta", "ratio", "trucks", "hose.connected",
                                                          "spares[0].pressure", "rank", "lives"}));
}

TEST(Json, WrongTypesFailWithThePathInTheError) {
    struct Case {
        const char* text;
        const char* errorPart;
    };
    // Two kinds of failure: a JSON value of the wrong type, and a number that does not fit the
    // field. 3000000000 exceeds the 32-bit int maximum of 2147483647, and 1e300 exceeds the float
    // maximum of about 3.4e38.
    const Case cases[] = {
        {R"({"zeta":"seven"})", "zeta: expected an integer, found string"},
        {R"({"zeta":1.5})", "zeta: expected an integer"},
        {R"({"zeta":1e20})", "zeta"},
        {R"({"zeta":3000000000})", "zeta: integer out of range"},
        {R"({"lives":-1})", "lives: integer out of range"},
        {R"({"ratio":1e300})", "ratio: number out of range"},
        {R"({"hose":{"connected":1}})", "hose.connected: expected true or false"},
        {R"({"spares":[{},{"pressure":"high"}]})", "spares[1].pressure: expected a number"},
        {R"({"trucks":{"a":1}})", "trucks: expected an array, found object"},
        {R"([1,2])", "top level: expected an object, found array"},
    };
    for (const Case& c : cases) {
        const RecordResult<Save> read = FromJsonText<Save>(c.text);
        EXPECT_FALSE(read) << c.text;
        EXPECT_NE(read.error.find(c.errorPart), std::string::npos) << c.text << " gave: " << read.error;
    }
}

TEST(Json, MalformedTextGivesAnErrorNotAnException) {
    // 100000 nested arrays could exhaust the stack of a parser that recurses without a depth
    // limit, so this must end in an ordinary error.
    const std::string tooDeep = std::string(100000, '[') + std::string(100000, ']');
    const std::string cases[] = {"",        "{",        R"({"a":})", "[1,2",       "nul",  "{} extra",
                                 "{'a':1}", "\xff\xfe", "\"\xc3\"",  "{\"a\":1,}", tooDeep};
    for (const std::string& text : cases) {
        JsonResult parsed;
        EXPECT_NO_THROW(parsed = Parse(text));
        EXPECT_FALSE(parsed) << text.substr(0, 20);
        EXPECT_FALSE(parsed.error.empty());
        EXPECT_EQ(parsed.error.find("[json.exception"), std::string::npos) << parsed.error;
        EXPECT_FALSE(FromJsonText<Save>(text));
    }
    // In {"a":} the closing brace is the sixth character, and columns count from 1.
    EXPECT_NE(Parse("{\"a\":}").error.find("line 1, column 6"), std::string::npos) << Parse("{\"a\":}").error;
}

TEST(Json, ParsedTextKeepsKeyOrderAndPrintsCompactly) {
    const std::string text = R"({"b":1,"a":[true,null,"x"],"c":{"y":2.25,"x":-1},"é":"\u00e9"})";
    const JsonResult parsed = Parse(text);
    ASSERT_TRUE(parsed) << parsed.error;
    EXPECT_EQ(ToCompactText(*parsed.value), R"({"b":1,"a":[true,null,"x"],"c":{"y":2.25,"x":-1},"é":"é"})");
    const JsonResult spaced = Parse(" {\n \"z\" : [ 1 , 2 ] ,\t\"a\" : { } } ");
    ASSERT_TRUE(spaced) << spaced.error;
    EXPECT_EQ(ToCompactText(*spaced.value), R"({"z":[1,2],"a":{}})");
}

TEST(Json, NumbersPrintInShortestRoundTripForm) {
    Json values = Json::array();
    // JsonFromFloat keeps the shortest digits that identify the float: 1.0f / 3.0f gives
    // 0.33333334, where plain widening to double would show many more.
    values.push_back(JsonFromFloat(0.1f));
    values.push_back(JsonFromFloat(1.0f / 3.0f));
    values.push_back(JsonFromFloat(-2.0f));
    values.push_back(JsonFromFloat(1e-7f));
    values.push_back(0.1);
    values.push_back(42);
    EXPECT_EQ(ToCompactText(values), "[0.1,0.33333334,-2.0,1e-07,0.1,42]");
    EXPECT_EQ(static_cast<float>(Parse("0.33333334").value->get<double>()), 1.0f / 3.0f);
}

TEST(Json, InvalidUtf8IsReplacedWhenPrinted) {
    Json value = Json::object();
    // The byte 0xff never occurs in valid UTF-8. It becomes U+FFFD, which is EF BF BD in the
    // expected text.
    value["name"] = std::string("bad \xff byte");
    std::string text;
    EXPECT_NO_THROW(text = ToCompactText(value));
    EXPECT_EQ(text, "{\"name\":\"bad \xEF\xBF\xBD byte\"}");
}

} // namespace
} // namespace engine
