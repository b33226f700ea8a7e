/*
 * Drives SaveRequestHandler directly, without a socket, over a SQLite file in a temporary
 * directory. The fixture's Get and Post build the request a web front would pass in, and Create,
 * Set and Stored sit on top of them, so a record is written and read back through the same
 * handler. Good writes answer 200 with the body OK, and a read returns the exact text; an unknown
 * user reads as 200 with the body 0, so the tests check bodies as well as statuses. A table of bad
 * requests must get the listed 4xx and leave the one seeded row alone. The last test turns replies
 * into log lines.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

#include "ServerTestSupport.h"
#include "core/SaveRequestHandler.h"
#include "core/SaveStore.h"

using namespace oak_server;
using server_test::EncodeForm;
using server_test::Fields;

namespace {

constexpr std::string_view kPath = SaveRequestHandler::kScriptPath;
constexpr std::string_view kForm = "application/x-www-form-urlencoded";
// The least the game ever uploads: its progress.
const std::string kMinimal = R"({"key_stage":1,"levelCastle":1})";

// Counts the rows through a second, read-only connection, so the answer comes from the database
// file and not from the handler under test. A failed open, prepare or step leaves -1, which cannot
// be taken for a real count, not even for an empty table.
int RowCount(const std::string& dbPath) {
    sqlite3* db = nullptr;
    int count = -1;
    if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM user_data", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW) {
            count = sqlite3_column_int(s, 0);
        }
        // Finalizing a null statement does nothing, so this also covers a prepare that failed.
        sqlite3_finalize(s);
    }
    // Stands outside the open check because SQLite usually hands back a handle even when opening
    // fails, and that handle must be closed too; closing null does nothing.
    sqlite3_close_v2(db);
    return count;
}

// Gives each test a new store in its own directory. The member order matters: dbPath_ is computed
// from dir_, and handler_, built on *store_, is declared after it and so destroyed before it.
class SaveRequestHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        store_ = SaveStore::Open(dbPath_, error);
        // A fatal failure here ends SetUp before the null store is dereferenced on the next line,
        // and GoogleTest then skips the test body.
        ASSERT_TRUE(store_) << error;
        handler_ = std::make_unique<SaveRequestHandler>(*store_);
    }

    // The query is passed as it stands, so callers escape whatever needs it. No test here fills
    // authorization_, so these requests carry no credentials.
    SaveReply Get(const std::string& query) {
        return handler_->Handle({"GET", kPath, query, "", "", authorization_});
    }
    SaveReply Post(const std::string& body, std::string_view contentType = kForm) {
        return handler_->Handle({"POST", kPath, "", contentType, body, authorization_});
    }
    // The operation is the name of the first field, with an empty value, and the rest follows:
    // CreateUserData=&userID=42&DataJson=... Keep it first, since the table below expects 400 when
    // userID comes before it.
    SaveReply Create(const std::string& id, const std::string& json) {
        return Post(
            EncodeForm({{"CreateUserData", ""}, {"userID", id}, {"DataJson", json}, {"VersionData", "1.0"}}));
    }
    SaveReply Set(const std::string& id, const std::string& json) {
        return Post(
            EncodeForm({{"SetUserData", ""}, {"userID", id}, {"DataJson", json}, {"VersionData", "1.0"}}));
    }
    // Returns the body alone, so an unknown user shows up as "0" and an error as its message text.
    // The id is escaped because it goes into a query string.
    std::string Stored(const std::string& id) {
        return Get("GetUserData&userID=" + server_test::Escape(id)).body;
    }

    server_test::TempDir dir_;
    std::string dbPath_ = dir_.File("saves.sqlite");
    std::unique_ptr<SaveStore> store_;
    std::unique_ptr<SaveRequestHandler> handler_;
    std::string authorization_;
};

// An unknown user is not an error: the first read gets 200 and "0", and only after the create does
// the same query return a record.
TEST_F(SaveRequestHandlerTest, NewUserIsCreatedThenReadBackAndUpdated) {
    const std::string record = server_test::SampleRecord(5000, 3);
    SaveReply reply = Get("GetUserData&userID=100012345678901");
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "0");

    reply = Create("100012345678901", record);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "OK");
    reply = Get("GetUserData&userID=100012345678901");
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, record);
    EXPECT_EQ(reply.contentType, "application/json; charset=utf-8");

    const std::string later = server_test::SampleRecord(9000, 5);
    reply = Set("100012345678901", later);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "OK");
    EXPECT_EQ(Stored("100012345678901"), later);
}

// The two records differ only in totalCoin, 9000 and then 5000, so the final read shows which one
// the store kept after the 409.
TEST_F(SaveRequestHandlerTest, CreateNeverOverwritesAnExistingRecord) {
    ASSERT_EQ(Create("g09876543210987654321", "{\"key_stage\":1,\"levelCastle\":1,\"totalCoin\":9000}").status, 200);
    const SaveReply again = Create("g09876543210987654321", "{\"key_stage\":1,\"levelCastle\":1,\"totalCoin\":5000}");
    EXPECT_EQ(again.status, 409);
    EXPECT_NE(again.body, "OK");
    EXPECT_EQ(Stored("g09876543210987654321"), "{\"key_stage\":1,\"levelCastle\":1,\"totalCoin\":9000}");
}

// Unlike a create, which fails on an existing user, a set works either way: it adds the row when
// there is none and replaces it otherwise.
TEST_F(SaveRequestHandlerTest, SetForAnUnknownUserAddsIt) {
    EXPECT_EQ(Set("777", "{\"key_stage\":1,\"levelCastle\":1,\"totalCoin\":1}").status, 200);
    EXPECT_EQ(Stored("777"), "{\"key_stage\":1,\"levelCastle\":1,\"totalCoin\":1}");
}

// The record would change if it were parsed and written out again: the odd spacing would go, and
// 2.50 would become 2.5. The characters &=+% have a meaning of their own in a form, so they also
// test the escaping.
TEST_F(SaveRequestHandlerTest, RecordTextIsReturnedByteForByte) {
    // Whitespace, escapes and non-ASCII text survive the form encoding and the database.
    const std::string record = "{ \"key_stage\": 4, \"levelCastle\" :2, \"name\" : \"Eilfyra \xC3\xA9\\u00e9 &=+%\",\n \"list\":[1, 2.50, -3e2] }";
    ASSERT_EQ(Create("42", record).status, 200);
    EXPECT_EQ(Stored("42"), record);
}

// The last id is 128 characters long, the longest accepted; the table of bad requests has the same
// kind of id with 129. The ids all differ, so each create meets an empty place and gets 200
// instead of 409.
TEST_F(SaveRequestHandlerTest, RealWorldUserIdsAreAccepted) {
    for (const std::string& id :
         std::vector<std::string>{"10223344556677889", "100012345678901", "g09876543210987654321",
                                  "a_1234567890123456789", "A.b-c_d:9", std::string(128, '7')}) {
        EXPECT_TRUE(SaveRequestHandler::IsValidUserId(id)) << id;
        EXPECT_EQ(Create(id, kMinimal).status, 200) << id;
        EXPECT_EQ(Stored(id), kMinimal) << id;
    }
}

TEST_F(SaveRequestHandlerTest, DataJsonAtTheSizeLimitIsAccepted) {
    std::string record = "{\"key_stage\":1,\"levelCastle\":1,\"pad\":\"";
    // Fills up to exactly the limit: the text so far is 38 bytes and the closing quote and brace
    // take 2, so the padding is the limit minus 40.
    record += std::string(SaveRequestHandler::kMaxDataJsonBytes - record.size() - 2, 'x');
    record += "\"}";
    ASSERT_EQ(record.size(), SaveRequestHandler::kMaxDataJsonBytes);
    EXPECT_EQ(Set("1", record).status, 200);
    EXPECT_EQ(Stored("1"), record);
}

// The media type is matched without regard to case, and what follows the semicolon does not stop
// the match.
TEST_F(SaveRequestHandlerTest, FormContentTypeMayCarryParametersAndAnyCase) {
    const std::string body = EncodeForm({{"SetUserData", ""}, {"userID", "5"}, {"DataJson", kMinimal}});
    EXPECT_EQ(Post(body, "Application/X-WWW-Form-Urlencoded; charset=UTF-8").status, 200);
    EXPECT_EQ(Stored("5"), kMinimal);  // VersionData may be left out
}

// One row of the table: the request fields, the status expected for them, and in `what` a name
// that is printed when the row fails.
struct BadRequest {
    const char* what;
    std::string method;
    std::string path;
    std::string query;
    std::string contentType;
    std::string body;
    int status;
};

std::string SetForm(const std::string& id, const std::string& json) {
    return EncodeForm({{"SetUserData", ""}, {"userID", id}, {"DataJson", json}, {"VersionData", "1.0"}});
}

std::vector<BadRequest> BadRequests() {
    const std::string p(kPath);
    const std::string f(kForm);
    // Ten bytes over the limit, 8 before the padding and 2 after it. It also lacks key_stage and
    // levelCastle, so the 413 expected for it means the size is judged before the content.
    std::string oversized = "{\"pad\":\"" + std::string(SaveRequestHandler::kMaxDataJsonBytes, 'x') + "\"}";
    // Rows aim at user 1000, which the test creates beforehand, or at 2000, which must stay
    // unknown, so a request that slips through either alters a known record or adds a row. Where
    // possible a row has one fault in an otherwise good request, such as the right form sent as
    // application/json for 415. When adding a row, keep to these two ids, or the checks after the
    // loop will not notice a write.
    return {
        {"get without operation", "GET", p, "", "", "", 400},
        {"get unknown operation", "GET", p, "DeleteUserData&userID=1000", "", "", 400},
        {"get with a write operation", "GET", p, "SetUserData&userID=1000", "", "", 400},
        {"get operation not first", "GET", p, "userID=1000&GetUserData", "", "", 400},
        {"get without id", "GET", p, "GetUserData", "", "", 400},
        {"get empty id", "GET", p, "GetUserData&userID=", "", "", 400},
        {"get extra field", "GET", p, "GetUserData&userID=1000&debug=1", "", "", 400},
        {"get two ids", "GET", p, "GetUserData&userID=1000&userID=2000", "", "", 400},
        {"get broken escape", "GET", p, "GetUserData&userID=10%G0", "", "", 400},
        {"get id too long", "GET", p, "GetUserData&userID=" + std::string(129, '1'), "", "", 400},
        {"post unknown operation", "POST", p, "", f,
         EncodeForm({{"DeleteUserData", ""}, {"userID", "1000"}, {"DataJson", kMinimal}}), 400},
        {"post get operation", "POST", p, "", f, EncodeForm({{"GetUserData", ""}, {"userID", "1000"}}), 400},
        {"post operation not first", "POST", p, "", f,
         EncodeForm({{"userID", "1000"}, {"SetUserData", ""}, {"DataJson", kMinimal}}), 400},
        {"post two operations", "POST", p, "", f,
         EncodeForm({{"CreateUserData", ""}, {"SetUserData", ""}, {"userID", "2000"}, {"DataJson", kMinimal}}),
         400},
        {"post unknown field", "POST", p, "", f,
         EncodeForm({{"SetUserData", ""}, {"userID", "1000"}, {"DataJson", kMinimal}, {"isAdmin", "1"}}), 400},
        {"post two records", "POST", p, "", f,
         EncodeForm({{"SetUserData", ""}, {"userID", "1000"}, {"DataJson", kMinimal}, {"DataJson", kMinimal}}), 400},
        {"post two ids", "POST", p, "", f,
         EncodeForm({{"SetUserData", ""}, {"userID", "1000"}, {"userID", "2000"}, {"DataJson", kMinimal}}), 400},
        {"post without id", "POST", p, "", f, EncodeForm({{"SetUserData", ""}, {"DataJson", kMinimal}}), 400},
        {"post empty id", "POST", p, "", f, SetForm("", kMinimal), 400},
        {"id with a space", "POST", p, "", f, SetForm("20 00", kMinimal), 400},
        {"id with a slash", "POST", p, "", f, SetForm("../1000", kMinimal), 400},
        {"id with a newline", "POST", p, "", f, SetForm("2000\n1000", kMinimal), 400},
        {"id with a quote", "POST", p, "", f, SetForm("1000' OR '1'='1", kMinimal), 400},
        {"id not ASCII", "POST", p, "", f, SetForm("2000\xC3\xA9", kMinimal), 400},
        {"id too long", "POST", p, "", f, SetForm(std::string(129, '2'), kMinimal), 400},
        {"no record", "POST", p, "", f, EncodeForm({{"SetUserData", ""}, {"userID", "1000"}}), 400},
        {"empty record", "POST", p, "", f, SetForm("1000", ""), 400},
        {"record not JSON", "POST", p, "", f, SetForm("1000", "totalCoin=1"), 400},
        {"record an array", "POST", p, "", f, SetForm("1000", "[1,2]"), 400},
        {"record a string", "POST", p, "", f, SetForm("1000", "\"{}\""), 400},
        {"record a number", "POST", p, "", f, SetForm("1000", "0"), 400},
        {"record cut short", "POST", p, "", f, SetForm("1000", "{\"totalCoin\":1"), 400},
        // Without its progress a record could go back unnoticed.
        {"record without progress", "POST", p, "", f, SetForm("1000", "{}"), 400},
        {"record without levelCastle", "POST", p, "", f, SetForm("1000", R"({"key_stage":118})"), 400},
        {"record without key_stage", "POST", p, "", f, SetForm("1000", R"({"levelCastle":97})"), 400},
        {"progress as decimals", "POST", p, "", f, SetForm("1000", R"({"key_stage":0.0,"levelCastle":1})"), 400},
        {"progress as text", "POST", p, "", f, SetForm("1000", R"({"key_stage":"0","levelCastle":1})"), 400},
        {"progress null", "POST", p, "", f, SetForm("1000", R"({"key_stage":1,"levelCastle":null})"), 400},
        {"record with trailing text", "POST", p, "", f, SetForm("1000", "{} {}"), 400},
        {"record not UTF-8", "POST", p, "", f, SetForm("1000", "{\"a\":\"\xFF\"}"), 400},
        {"record too large", "POST", p, "", f, SetForm("1000", oversized), 413},
        {"version too long", "POST", p, "", f,
         EncodeForm({{"SetUserData", ""},
                     {"userID", "1000"},
                     {"DataJson", kMinimal},
                     {"VersionData", std::string(65, '1')}}),
         400},
        {"version with a newline", "POST", p, "", f,
         EncodeForm({{"SetUserData", ""}, {"userID", "1000"}, {"DataJson", kMinimal}, {"VersionData", "1.0\n"}}),
         400},
        {"broken escape in form", "POST", p, "", f, "SetUserData=&userID=1000&DataJson=%7B%7", 400},
        {"post with a query", "POST", p, "SetUserData", f, SetForm("1000", kMinimal), 400},
        {"post as JSON", "POST", p, "", "application/json", SetForm("1000", kMinimal), 415},
        {"post without content type", "POST", p, "", "", SetForm("1000", kMinimal), 415},
        {"other script", "GET", "/Wardkeep/Other.php", "GetUserData&userID=1000", "", "", 404},
        {"path in other case", "GET", "/wardkeep/savedatauser.php", "GetUserData&userID=1000", "", "", 404},
        {"put", "PUT", p, "", f, SetForm("1000", kMinimal), 405},
        {"delete", "DELETE", p, "GetUserData&userID=1000", "", "", 405},
        {"time reply with no key configured", "GET", "/check", "access_key=x", "", "", 404},
    };
}

TEST_F(SaveRequestHandlerTest, BadRequestsGetA4xxAndChangeNothing) {
    ASSERT_EQ(Create("1000", "{\"key_stage\":1,\"levelCastle\":1,\"totalCoin\":9000}").status, 200);
    for (const BadRequest& bad : BadRequests()) {
        // Calls the handler itself because the rows vary the method, path and query, which Get and
        // Post fix.
        const SaveReply reply =
            handler_->Handle({bad.method, bad.path, bad.query, bad.contentType, bad.body, ""});
        EXPECT_EQ(reply.status, bad.status) << bad.what << ": " << reply.body;
        // A refusal must not look like one of the two answers that have a meaning: "0" for an
        // unknown user and "OK" for a stored record.
        EXPECT_NE(reply.body, "0") << bad.what;
        EXPECT_NE(reply.body, "OK") << bad.what;
        // The note is what the log line shows in brackets after the status, so a refusal without
        // one would leave no reason in the log.
        EXPECT_FALSE(reply.note.empty()) << bad.what;
    }
    // Three views of the same claim: the seeded record still has its 9000 coins, 2000 was not
    // added, and the table holds no row under some other id.
    EXPECT_EQ(Stored("1000"), "{\"key_stage\":1,\"levelCastle\":1,\"totalCoin\":9000}");
    EXPECT_EQ(Stored("2000"), "0");
    EXPECT_EQ(RowCount(dbPath_), 1);
}

TEST_F(SaveRequestHandlerTest, LogLineNamesTheRequestButNeverTheRecord) {
    const std::string marker = "SECRET-PROGRESS-7731";
    SaveReply reply = Set("1000", "{\"key_stage\":1,\"levelCastle\":1,\"note\":\"" + marker + "\"}");
    // The formatter gets only the method, path and reply, so the operation and user in the line
    // come from what the handler recorded in the reply.
    std::string line = FormatRequestLogLine("POST", kPath, reply);
    EXPECT_EQ(line, "POST /Wardkeep/SaveDataUser.php SetUserData user=1000 200");

    reply = Get("GetUserData&userID=1000");
    // Makes sure the marker really is in this reply's body; otherwise its absence from the log
    // line would prove nothing.
    ASSERT_NE(reply.body.find(marker), std::string::npos);
    line = FormatRequestLogLine("GET", kPath, reply);
    EXPECT_EQ(line, "GET /Wardkeep/SaveDataUser.php GetUserData user=1000 200");

    // A rejected id is not echoed, and a crafted path cannot start a new log line.
    reply = Post(SetForm("1000\nPOST / SetUserData user=1 200", "{\"note\":\"" + marker + "\"}"));
    // The newline and the space in the path each become a question mark, so the entry stays one
    // line with its fields in place. The record sent here lacks its progress as well, but the
    // reason given is the id, which is therefore checked first.
    line = FormatRequestLogLine("POST", "/x\n2024 forged", reply);
    EXPECT_EQ(line, "POST /x?2024?forged SetUserData user=- 400 (userID is not valid)");
    EXPECT_EQ(line.find(marker), std::string::npos);
}

}  // namespace
