// The JSON-RPC envelope of the chat: notification and reply forms, parameters, payloads, results,
// request forms and the printed form.
#include "ChatFixtures.h"
#include "chat/ChatSubscribeEvent.h"
#include "chat/ChatSubscribeReply.h"
#include "model/Helpers.h"

#include <gtest/gtest.h>

using namespace quorvel;
using Method = ChatSubscribeEvent::EventMethod;
using Params = ChatSubscribeEvent::Paramters;
using Type = Params::ParamtersType;

namespace {

// Turns a decoding failure into an empty optional, so that a table can compare acceptance and
// rejection as a plain bool. Only DecodingError is caught; any other exception leaves the helper
// and fails the running test.
std::optional<ChatSubscribeEvent> notification(const QByteArray& text)
{
    try {
        return decodeJson<ChatSubscribeEvent>(text, KeyStyle::SnakeCase);
    } catch (const DecodingError&) {
        return std::nullopt;
    }
}

// Reads the parameters both ways, checking that reading them in place agrees with the copy.
std::optional<Params> params(const QByteArray& paramsJson)
{
    ChatSubscribeEvent event;
    event.params = JsonValue::parse(paramsJson);
    // Stays empty when viewParams throws. That outcome is kept until decodeParams has run, because
    // the two readers must accept the same texts as well as give the same values.
    std::optional<ChatSubscribeEvent::ParamtersView> view;
    try {
        view = event.viewParams();
    } catch (const DecodingError&) {
    }
    try {
        // A throw here skips the comparisons and lands in the catch below, where the view has to
        // be empty too. So a text that only one of the two readers accepts fails the test
        // whichever reader it is.
        Params read = event.decodeParams();
        EXPECT_TRUE(view) << paramsJson.constData();
        if (view) {
            EXPECT_EQ(view->type, read.type) << paramsJson.constData();
            EXPECT_EQ(view->timestamp, read.timestamp) << paramsJson.constData();
            // The view refers to its payload instead of holding it, hence the dereference. The
            // event is declared before the view and therefore outlives it.
            EXPECT_EQ(*view->payload, read.payload) << paramsJson.constData();
        }
        return read;
    } catch (const DecodingError&) {
        EXPECT_FALSE(view) << paramsJson.constData();
        return std::nullopt;
    }
}

} // namespace

TEST(ChatSubscribeEvent, NotificationFormTable)
{
    // The method column counts only in rows that decode; in the failing rows Method::unknown is
    // just a filler.
    struct Case {
        const char* name;
        QByteArray text;
        bool decodes;
        Method method;
    };
    // The rows pin which members are strict. The jsonrpc member must be there, but "1.0" passes as
    // well as "2.0". The params member must be there, but may be an array, a text or null. A
    // missing or null method reads as unknown, while a method text that is not listed fails the
    // whole event.
    const Case cases[] = {
        {"ping", R"({"id":1,"jsonrpc":"2.0","method":"ping","params":{}})", true, Method::ping},
        {"method unknown", R"({"jsonrpc":"2.0","method":"unknown","params":{}})", true, Method::unknown},
        {"no method", R"({"jsonrpc":"2.0","params":[1]})", true, Method::unknown},
        {"null method", R"({"jsonrpc":"2.0","method":null,"params":null})", true, Method::unknown},
        {"executor", R"({"jsonrpc":"1.0","method":"subscribe_executor","params":"x"})", true, Method::subscribeExecutor},
        {"unlisted method", R"({"jsonrpc":"2.0","method":"agent_stop","params":{}})", false, Method::unknown},
        {"method in other case", R"({"jsonrpc":"2.0","method":"PING","params":{}})", false, Method::unknown},
        {"numeric method", R"({"jsonrpc":"2.0","method":3,"params":{}})", false, Method::unknown},
        {"no params", R"({"id":1,"jsonrpc":"2.0","method":"ping"})", false, Method::unknown},
        {"no jsonrpc", R"({"id":1,"method":"ping","params":{}})", false, Method::unknown},
        {"text id", R"({"id":"1","jsonrpc":"2.0","method":"ping","params":{}})", false, Method::unknown},
        {"reply", R"({"id":1,"jsonrpc":"2.0","result":{}})", false, Method::unknown},
    };
    for (const Case& c : cases) {
        const auto event = notification(c.text);
        EXPECT_EQ(event.has_value(), c.decodes) << c.name;
        // Guards the dereference. A row whose outcome is wrong has already been reported by the
        // check above.
        if (event && c.decodes) {
            EXPECT_EQ(event->method, c.method) << c.name;
        }
    }
}

TEST(ChatSubscribeEvent, NotificationsWithoutIdGetAFreshOne)
{
    // A made-up id is expected between the current second times 1000 and that value plus 9999: in
    // second 1740816309, from 1740816309000 to 1740816318999. The clock is read before and after
    // decoding, so a second that ticks over in between cannot fail the test.
    const std::int64_t low = secondsSince1970(QDateTime::currentDateTimeUtc()) * 1000;
    const auto event = notification(R"({"jsonrpc":"2.0","method":"ping","params":{}})");
    const std::int64_t high = secondsSince1970(QDateTime::currentDateTimeUtc()) * 1000 + 9999;
    ASSERT_TRUE(event);
    EXPECT_GE(event->id, low);
    EXPECT_LE(event->id, high);
    // A null id is treated like a missing one. The integer division only asks for an id of at
    // least 10000, which a clock-based id easily exceeds.
    EXPECT_EQ(notification(R"({"id":null,"jsonrpc":"2.0","method":"ping","params":{}})")->id / 10000 > 0, true);
    // An id that is present is kept as it is, even a negative one; nothing is drawn in its place.
    EXPECT_EQ(notification(R"({"id":-5,"jsonrpc":"2.0","method":"ping","params":{}})")->id, -5);
}

TEST(ChatSubscribeEvent, ParametersTable)
{
    auto p = params(R"({"type":"agent_created","payload":{"agent_id":5},"timestamp":"2025-03-01T08:05:09Z"})");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->type, Type::agentCreated);
    EXPECT_EQ(p->timestamp, "2025-03-01T08:05:09Z");
    EXPECT_EQ(p->decodePayload<Params::AgentPayload>().agentId, 5);

    // Without a type the parameters still decode, as unknown, and a missing timestamp becomes an
    // empty text.
    p = params(R"({"payload":{"agent_id":5}})");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->type, Type::unknown);
    EXPECT_EQ(p->timestamp, "");

    // Null members behave like missing ones, and a null payload is replaced by an empty object, so
    // readers of the payload meet an object and not a null.
    p = params(R"({"type":null,"payload":null,"timestamp":null})");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->type, Type::unknown);
    EXPECT_EQ(p->payload, JsonValue(JsonObject()));
    // Every payload key is required, so the empty payload fits no payload record.
    EXPECT_THROW(p->decodePayload<Params::AgentPayload>(), DecodingError);
    EXPECT_THROW(p->decodePayload<Params::LogPayload>(), DecodingError);

    // Unlike a missing type, a type text that is not listed is an error and does not fall back to
    // unknown. The match is exact, so a different case fails too.
    EXPECT_FALSE(params(R"({"type":"agent_exploded"})"));
    EXPECT_FALSE(params(R"({"type":"Agent_Created"})"));
    EXPECT_FALSE(params(R"({"type":7})"));
    EXPECT_FALSE(params(R"({"timestamp":12})"));
    EXPECT_FALSE(params(R"([])"));

    // An agent id given as text fails the payload.
    p = params(R"({"type":"agent_deleted","payload":{"agent_id":"5"}})");
    // The parameters decode although the payload is bad: the payload stays raw JSON until
    // decodePayload is told which record to read, and only then does the text "5" clash with the
    // integer field.
    ASSERT_TRUE(p);
    EXPECT_THROW(p->decodePayload<Params::AgentPayload>(), DecodingError);
}

TEST(ChatSubscribeEvent, PayloadFixtures)
{
    const auto task = notification(test::chatFixture("agent_task_updated.json"));
    ASSERT_TRUE(task);
    EXPECT_EQ(task->id, 1733000000123);
    const auto taskParams = task->decodeParams();
    EXPECT_EQ(taskParams.type, Type::agentTaskUpdated);
    const auto payload = taskParams.decodePayload<Params::AgentTaskPayload>();
    EXPECT_EQ(payload.sessionId, "s-9");
    // This is 2^53 + 1. A reader that went through a double would give 9007199254740992, so the
    // check proves that integers keep all their digits.
    EXPECT_EQ(payload.agentId, 9007199254740993); // beyond a double's exact range
    EXPECT_EQ(payload.taskId, "t-1");
    EXPECT_EQ(payload.status, 2);

    const auto log = notification(test::chatFixture("executor_log.json"));
    ASSERT_TRUE(log);
    EXPECT_EQ(log->method, Method::subscribeExecutor);
    const auto line = log->decodeParams().decodePayload<Params::LogPayload>();
    EXPECT_EQ(line.traceId, "agent-7");
    EXPECT_EQ(line.log, "step 1 done");
    EXPECT_EQ(line.level, "warning");
}

TEST(ChatSubscribeEvent, ResultsOfJoinedReplies)
{
    ChatSubscribeEvent request;
    request.method = Method::listMessages;
    // With no result set, decodeResult gives an empty optional and does not throw, so a caller can
    // tell "no reply yet" from a reply that does not fit.
    EXPECT_FALSE(request.decodeResult<ChatSubscribeEvent::ResultMessages>().has_value());

    request.result = JsonValue::parse(test::chatFixture("list_messages_result.json"));
    const auto listed = request.decodeResult<ChatSubscribeEvent::ResultMessages>();
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->messages.size(), 2);
    EXPECT_EQ(listed->messages.value("s-1").size(), 2);
    EXPECT_EQ(listed->messages.value("s-1").at(1)->replyTo(), "m-1");
    EXPECT_EQ(listed->messages.value("s-2").at(0)->sender(), ChatMessageSender::systemSchedule());

    request.result = JsonValue::parse(R"({"success":true,"user_id":42})");
    EXPECT_EQ(request.decodeResult<ChatSubscribeEvent::ResultUser>()->userId, 42);
    request.result = JsonValue::parse(R"({"success":true,"agent_id":"42"})");
    EXPECT_THROW(request.decodeResult<ChatSubscribeEvent::ResultExecutor>(), DecodingError);
    // The success flag does not decide whether the record decodes: with false the agent id is
    // still read.
    request.result = JsonValue::parse(R"({"success":false,"agent_id":7})");
    EXPECT_EQ(request.decodeResult<ChatSubscribeEvent::ResultExecutor>()->agentId, 7);
    // A JSON null is a result that is present, unlike the unset one at the start of this test, so
    // decoding it into a record throws.
    request.result = JsonValue();
    EXPECT_THROW(request.decodeResult<ChatSubscribeEvent::ResultUser>(), DecodingError);
}

TEST(ChatSubscribeReply, ReplyFormTable)
{
    auto reply = [](const QByteArray& text) -> std::optional<ChatSubscribeReply> {
        try {
            return decodeJson<ChatSubscribeReply>(text, KeyStyle::SnakeCase);
        } catch (const DecodingError&) {
            return std::nullopt;
        }
    };
    EXPECT_EQ(reply(R"({"id":7,"jsonrpc":"2.0","result":{"a":1}})")->result.toJson(), R"({"a":1})");
    // The result key has to be there, but its value may be null, which is kept as a null
    // JsonValue.
    EXPECT_TRUE(reply(R"({"id":7,"jsonrpc":"2.0","result":null})")->result.isNull());
    EXPECT_FALSE(reply(R"({"id":7,"jsonrpc":"2.0","error":{"code":-32000,"message":"x"}})"));
    // A reply needs its own id, since that is what joins it to a request. A notification without
    // one is given a fresh id instead.
    EXPECT_FALSE(reply(R"({"jsonrpc":"2.0","result":1})"));
    EXPECT_FALSE(reply(R"({"id":7,"result":1})"));
    EXPECT_FALSE(reply(R"({"id":7.5,"jsonrpc":"2.0","result":1})"));
}

TEST(ChatSubscribeEvent, RequestFormAndPrintedForm)
{
    ChatSubscribeEvent event;
    // A fixed id lets the complete texts be compared, including the order of the members.
    event.id = 1740816309123;
    event.method = Method::subscribeUser;
    EXPECT_EQ(event.toJson().toJson(), R"({"id":1740816309123,"jsonrpc":"2.0","method":"subscribe_user","params":{}})");
    // Parameters and a result that were never set both print as {}, so the printed form alone does
    // not tell an unset result from an empty object.
    EXPECT_EQ(event.description(), "subscribe_user ->\n    id:     1740816309123 \n    params: {}\n    result: {}");

    // The wire name of this method is agent_host_stop, not agent_stop, which is why the form table
    // above expects "agent_stop" to be rejected.
    event.method = Method::agentStop;
    event.params = JsonObject{{QStringLiteral("agent_id"), 7}};
    event.result = JsonValue::parse(R"({"ok":true})");
    // The result is never part of the request form.
    EXPECT_EQ(event.toJson().toJson(),
              R"({"id":1740816309123,"jsonrpc":"2.0","method":"agent_host_stop","params":{"agent_id":7}})");
    EXPECT_EQ(event.description(),
              "agent_host_stop ->\n    id:     1740816309123 \n    params: {\"agent_id\":7}\n    result: {\"ok\":true}");

    // An agent record in a frame carries its MCP token and its skills' settings and environment:
    // the printed form keeps the names and leaves the values out.
    event.params = JsonValue::parse(
        R"({"type":"agent_updated","payload":{"agent":{"name":"A","mcp_token":"t-secret","skills":[{"workflow":{"modules":)"
        R"([{"form_data":{"q":"shown"},"setting_data":{"api_key":"s-secret"},"env":{"API_SECRET":"e-secret"}}]}}]}}})");
    // The result goes through the same masking as the parameters, so a token in a reply must not
    // show either.
    event.result = JsonValue::parse(R"({"access_token":"a-secret"})");
    const QString printed = event.description();
    for (const char* secret : {"t-secret", "s-secret", "e-secret", "a-secret"})
        EXPECT_FALSE(printed.contains(secret)) << secret << "\n" << printed.toStdString();
    // Masking replaces the value and keeps the key, so the reader still sees which variables were
    // set. Form data is not masked, as the next check shows.
    EXPECT_TRUE(printed.contains(R"("env":{"API_SECRET":"<hidden>"})")) << printed.toStdString();
    EXPECT_TRUE(printed.contains(R"("q":"shown")")) << printed.toStdString();

    // Each enumerator must survive the trip to its wire name and back, including unknown, which
    // has a wire name of its own. The list is written by hand, so a new method has to be added
    // here to be covered.
    for (Method method : {Method::subscribeUser, Method::listMessages, Method::sendMessage, Method::subscribeExecutor,
                          Method::agentStop, Method::ping, Method::unknown})
        EXPECT_EQ(ChatSubscribeEvent::methodFromRawValue(ChatSubscribeEvent::rawValue(method)), method);
}
