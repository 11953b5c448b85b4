// Chat message records: sender texts, decoding and encoding tables, derived values, identity and
// observation, and the debug text.
#include "ChatFixtures.h"
#include "chat/ChatMessage.h"
#include "chat/ChatMessageChanges.h"
#include "chat/ChatSubscribeEvent.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QSignalSpy>
#include <QUuid>

using namespace quorvel;
using Kind = ChatMessageSender::Kind;
using Action = ChatMessageContentInteractiveButton::Action;

namespace {

JsonValue parse(const char* text)
{
    return JsonValue::parse(QByteArray(text));
}

// A message object with the given members replacing or adding to a minimal valid one; members
// given as null JSON text are removed.
JsonValue messageWith(std::initializer_list<std::pair<const char*, const char*>> changes)
{
    // The base carries every required member and neither optional one, so a case about reply_to or
    // ack has to add it. Its sender is agent 7 and its id m-1, which later tests rely on.
    JsonValue base = parse(R"({"message_id":"m-1","session_id":"s-1","content":{"text":"hi"},"sender":"agent:7",)"
                           R"("timestamp":"2025-03-01T08:05:09Z"})");
    // A null pointer and the text "null" differ: the pointer takes the member out, the text stores
    // a JSON null. Any other value must be JSON itself, so a string brings its own quotes, as in
    // R"("m-0")".
    for (const auto& [key, json] : changes) {
        if (json == nullptr)
            base.object().remove(QString::fromUtf8(key));
        else
            base.object().insert(QString::fromUtf8(key), parse(json));
    }
    return base;
}

// Uses the default key style and lets a DecodingError pass to the caller; only DecodingTable
// catches it, elsewhere it fails the test.
std::shared_ptr<ChatMessage> decode(const JsonValue& value)
{
    return ChatMessage::fromJson(value);
}

// Reads whole seconds as well as fractions. A text that Qt cannot read gives an invalid date
// rather than an error, so a typing slip in an expected value shows up only as a failed
// comparison.
QDateTime utc(const char* text)
{
    return QDateTime::fromString(QString::fromUtf8(text), Qt::ISODateWithMs).toUTC();
}

} // namespace

// Prefixes match exactly and by case, and only the first one is taken off: "user:agent:5" is a
// user whose value is "agent:5". The system texts must match as a whole, so a trailing space
// already makes "sys:status " unknown.
TEST(ChatMessageSender, ParsesEveryTextFormAndPrintsItBack)
{
    struct Case {
        const char* text;
        Kind kind;
        // What follows the prefix: empty for the two system kinds, the whole text for an unknown
        // sender.
        const char* value;
    };
    const Case cases[] = {
        {"sys:schedule", Kind::systemSchedule, ""},
        {"sys:status", Kind::systemStatus, ""},
        {"agent:7", Kind::agent, "7"},
        {"agent:", Kind::agent, ""},
        {"Agent:7", Kind::unknown, "Agent:7"},
        {"sys:status ", Kind::unknown, "sys:status "},
        {"SYS:SCHEDULE", Kind::unknown, "SYS:SCHEDULE"},
        {"user:42", Kind::user, "42"},
        {"user:", Kind::user, ""},
        {"user:agent:5", Kind::user, "agent:5"},
        {"agent:user:5", Kind::agent, "user:5"},
        {"", Kind::unknown, ""},
        {"robot", Kind::unknown, "robot"},
    };
    for (const Case& c : cases) {
        const auto sender = ChatMessageSender::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(sender.kind(), c.kind) << c.text;
        EXPECT_EQ(sender.value(), QString::fromUtf8(c.value)) << c.text;
        // An unknown sender must print back unchanged too, which works only because its value
        // keeps the full text.
        EXPECT_EQ(sender.text(), QString::fromUtf8(c.text)) << c.text;
    }
    // Senders built by the factories, without parsing, must print the same prefixes that parse()
    // reads.
    EXPECT_EQ(ChatMessageSender::user(QStringLiteral("42")).text(), "user:42");
    EXPECT_EQ(ChatMessageSender::systemStatus().text(), "sys:status");
}

// Takes the message through the layers of a notification: the event, its parameters, the payload
// for that type, then the message inside it. The fixture is found through QUORVEL_SOURCE_DIR, and
// chatFixture() throws if it cannot open the file.
TEST(ChatMessage, DecodesAFullMessageFromTheNotificationFixture)
{
    const auto event = decodeJson<ChatSubscribeEvent>(test::chatFixture("chatbot_message.json"), KeyStyle::SnakeCase);
    const auto params = event.decodeParams();
    ASSERT_EQ(params.type, ChatSubscribeEvent::Paramters::ParamtersType::chatbotMessage);
    const auto message = params.decodePayload<ChatSubscribeEvent::Paramters::MessagePayload>().message;
    ASSERT_TRUE(message);

    EXPECT_EQ(message->id(), "m-1");
    EXPECT_EQ(message->sessionId(), "s-1");
    EXPECT_EQ(message->sender(), ChatMessageSender::agent(QStringLiteral("7")));
    // Decoding keeps the milliseconds; encoding cuts them off, as the round-trip test below shows.
    EXPECT_EQ(message->date(), utc("2025-03-01T08:05:09.250Z"));
    EXPECT_FALSE(message->replyTo().has_value());
    EXPECT_EQ(message->ack(), 12);

    const ChatMessageContent& content = message->content();
    EXPECT_EQ(content.text, "Pick one");
    // Both levels are optional and are dereferenced right after this, so the test has to stop here
    // if either is absent.
    ASSERT_TRUE(content.interactive && content.interactive->buttons);
    const auto& buttons = *content.interactive->buttons;
    ASSERT_EQ(buttons.size(), 3); // the button with an empty id is dropped, the others keep their order
    EXPECT_EQ(buttons[0].id, "b1");
    EXPECT_EQ(buttons[0].action, Action::ethereum);
    EXPECT_EQ(buttons[0].payload->toJson(), R"({"method":"eth_requestAccounts","params":[]})");
    EXPECT_EQ(buttons[1].id, "b3");
    EXPECT_EQ(buttons[1].action, Action::click); // unlisted action text
    EXPECT_FALSE(buttons[1].payload.has_value());
    EXPECT_EQ(buttons[2].action, Action::openURL);
    // Data and A2A payloads keep their exact number texts.
    EXPECT_EQ(content.data->toJson(), R"({"amount":"0.10","gas":1.50})");
    EXPECT_EQ(content.a2a->toJson(), "[1,2.0,null]");

    EXPECT_EQ(message->title(), "Wallet");
    EXPECT_EQ(message->text(), "Connect your wallet"); // the description wins over the text
    EXPECT_EQ(message->buttons()->size(), 3);
}

// Each row changes the minimal message in one respect, apart from the last, which is no object at
// all. Since the first row shows that the unchanged message decodes, a refused row is refused for
// its own change. Required members must be present with the right type; optional ones may be
// absent or null, but a wrong type still fails the whole message. A button without an id is
// therefore an error, while one with an empty id is merely dropped, as the fixture test shows.
TEST(ChatMessage, DecodingTable)
{
    struct Case {
        const char* name;
        JsonValue json;
        bool decodes;
    };
    const Case cases[] = {
        {"minimal", messageWith({}), true},
        {"no timestamp", messageWith({{"timestamp", nullptr}}), false},
        {"null timestamp", messageWith({{"timestamp", "null"}}), false},
        {"numeric timestamp", messageWith({{"timestamp", "1740816309"}}), false},
        {"no message_id", messageWith({{"message_id", nullptr}}), false},
        {"numeric message_id", messageWith({{"message_id", "5"}}), false},
        {"no session_id", messageWith({{"session_id", nullptr}}), false},
        {"no content", messageWith({{"content", nullptr}}), false},
        {"content not an object", messageWith({{"content", R"("hi")"}}), false},
        {"numeric content text", messageWith({{"content", R"({"text":5})"}}), false},
        {"no sender", messageWith({{"sender", nullptr}}), false},
        {"ack as text", messageWith({{"ack", R"("12")"}}), false},
        {"fractional ack", messageWith({{"ack", "1.5"}}), false},
        {"numeric reply_to", messageWith({{"reply_to", "3"}}), false},
        {"button without id", messageWith({{"content", R"({"interactive":{"buttons":[{"text":"a"}]}})"}}), false},
        {"button without text", messageWith({{"content", R"({"interactive":{"buttons":[{"id":"a"}]}})"}}), false},
        {"numeric action", messageWith({{"content", R"({"interactive":{"buttons":[{"id":"a","text":"a","action":1}]}})"}}),
         false},
        {"buttons not a list", messageWith({{"content", R"({"interactive":{"buttons":{}}})"}}), false},
        {"extra keys", messageWith({{"type", R"("text")"}, {"extra", "[1]"}}), true},
        {"nulls for optionals", messageWith({{"reply_to", "null"}, {"ack", "null"}, {"content", R"({"text":null,"data":null})"}}),
         true},
        {"not an object", parse("[]"), false},
    };
    for (const Case& c : cases) {
        bool decoded = false;
        // A thrown DecodingError and a null result both count as a refusal. Any other exception
        // leaves the loop and fails the test.
        try {
            decoded = decode(c.json) != nullptr;
        } catch (const DecodingError&) {
            decoded = false;
        }
        EXPECT_EQ(decoded, c.decodes) << c.name;
    }
}

TEST(ChatMessage, OptionalFieldsDatesAndGeneratedIds)
{
    // An empty id becomes a fresh upper-case UUID, different on every decode.
    const JsonValue emptyId = messageWith({{"message_id", R"("")"}});
    // Both decodes read the same JSON, so a difference between the ids can only come from the
    // decoding itself.
    const auto first = decode(emptyId);
    const auto second = decode(emptyId);
    // 32 hex digits and four hyphens make 36 characters, so the UUID is written without braces.
    EXPECT_EQ(first->id().size(), 36);
    EXPECT_EQ(first->id(), first->id().toUpper());
    // QUuid::fromString() gives a null UUID for text it cannot read, so this checks the form as
    // well.
    EXPECT_FALSE(QUuid::fromString(first->id()).isNull());
    EXPECT_NE(first->id(), second->id());

    // reply_to: missing and null give none; empty text stays empty and is no reply.
    EXPECT_FALSE(decode(messageWith({}))->replyTo().has_value());
    EXPECT_FALSE(decode(messageWith({{"reply_to", "null"}}))->replyTo().has_value());
    const auto emptyReply = decode(messageWith({{"reply_to", R"("")"}}));
    // The optional must hold a value here: an empty optional never equals a string, whereas Qt
    // treats a null QString and an empty one as equal.
    EXPECT_EQ(emptyReply->replyTo(), QString());
    EXPECT_FALSE(emptyReply->isReply());
    EXPECT_TRUE(decode(messageWith({{"reply_to", R"("m-0")"}}))->isReply());

    // Dates: whole seconds, fractions with Z, offsets; free text reads as the moment of decoding.
    EXPECT_EQ(decode(messageWith({}))->date(), utc("2025-03-01T08:05:09Z"));
    // The fraction is a decimal part of a second, not a count of milliseconds: .75 means 750 ms.
    EXPECT_EQ(decode(messageWith({{"timestamp", R"("2025-03-01T08:05:09.75Z")"}}))->date(), utc("2025-03-01T08:05:09.750Z"));
    // 16:05:09 at eight hours ahead of UTC is 08:05:09 UTC.
    EXPECT_EQ(decode(messageWith({{"timestamp", R"("2025-03-01T16:05:09+08:00")"}}))->date(), utc("2025-03-01T08:05:09Z"));
    // Read before decoding, so that this and a second reading afterwards enclose the moment the
    // message was decoded. The lower bound allows one millisecond of slack.
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const auto freeText = decode(messageWith({{"timestamp", R"("yesterday at noon")"}}));
    EXPECT_GE(freeText->date(), before.addMSecs(-1));
    EXPECT_LE(freeText->date(), QDateTime::currentDateTimeUtc());

    // Actions: null gives none.
    const auto nullAction
        = decode(messageWith({{"content", R"({"interactive":{"buttons":[{"id":"a","text":"A","action":null}]}})"}}));
    // Three inputs, three outcomes: a null action leaves the field empty, an unlisted text becomes
    // click, and a number fails the message.
    EXPECT_FALSE(nullAction->buttons()->at(0).action.has_value());
    const auto phantom
        = decode(messageWith({{"content", R"({"interactive":{"buttons":[{"id":"a","text":"A","action":"phantom"}]}})"}}));
    EXPECT_EQ(phantom->buttons()->at(0).action, Action::phantom);
}

TEST(ChatMessage, DecodesTheSameWithSnakeCaseConversion)
{
    // The optional members are added so that the comparison covers reply_to, whose underscore the
    // two key styles handle differently.
    const JsonValue json = messageWith({{"reply_to", R"("m-0")"}, {"ack", "3"}});
    const auto plain = ChatMessage::fromJson(json, KeyStyle::Plain);
    const auto converted = ChatMessage::fromJson(json, KeyStyle::SnakeCase);
    EXPECT_EQ(plain->toJson(), converted->toJson());
    // Equal output alone would also pass if both styles lost reply_to, so its value is checked by
    // itself.
    EXPECT_EQ(converted->replyTo(), "m-0");
}

TEST(ChatMessage, EncodesInItsOwnKeyOrderAndRoundTripsToWholeSeconds)
{
    // The content leaves something out at each level: no data, no description, and a second button
    // with neither action nor payload. None of these may appear in the JSON.
    ChatMessageContent content;
    content.text = QStringLiteral("hi");
    content.interactive = ChatMessageContentInteractive{
        QStringLiteral("T"), std::nullopt,
        QList<ChatMessageContentInteractiveButton>{
            {QStringLiteral("b"), QStringLiteral("Go"), Action::openURL, JsonValue(QStringLiteral("https://x"))},
            {QStringLiteral("c"), QStringLiteral("No"), std::nullopt, std::nullopt}}};
    // The keys are out of alphabetical order and the number ends in a zero, so sorting the keys or
    // reformatting the number would change the text compared below.
    content.a2a = parse(R"({"z":1,"a":2.50})");
    ChatMessage message(QStringLiteral("m-9"), QStringLiteral("s-1"), content, ChatMessageSender::user(QStringLiteral("42")),
                        utc("2025-03-01T08:05:09.750Z"), QStringLiteral("m-1"), 7);
    // Compared as text because the order of the keys is part of what is checked. The time
    // 08:05:09.750 is cut to 08:05:09, not rounded up to 10.
    EXPECT_EQ(message.toJson().toJson(),
              R"({"message_id":"m-9","session_id":"s-1","content":{"text":"hi","interactive":{"title":"T","buttons":[)"
              R"({"id":"b","text":"Go","action":"open_url","payload":"https://x"},{"id":"c","text":"No"}]},)"
              R"("a2a":{"z":1,"a":2.50}},"sender":"user:42","reply_to":"m-1","ack":7,"timestamp":"2025-03-01T08:05:09Z"})");

    const auto back = ChatMessage::fromJson(message.toJson());
    EXPECT_EQ(back->content(), message.content());
    EXPECT_EQ(back->sender(), message.sender());
    EXPECT_EQ(back->replyTo(), message.replyTo());
    EXPECT_EQ(back->ack(), message.ack());
    EXPECT_EQ(back->date(), utc("2025-03-01T08:05:09Z")); // the fraction is gone

    // Writing to one copy's part leaves the other as it was.
    ChatMessageContent copy = content;
    // Only the copy may change. If the two contents shared their interactive part, the title of
    // the original would change as well.
    copy.interactive->title = QStringLiteral("Changed");
    EXPECT_EQ(content.interactive->title, "T");
    EXPECT_NE(copy, content);
    copy.interactive = std::nullopt;
    copy.a2a.reset();
    EXPECT_FALSE(copy.interactive);
    // With the interactive part and the A2A value cleared, only the text is left to write; no
    // empty objects or nulls stand in for them.
    EXPECT_EQ(copy.toJson().toJson(), R"({"text":"hi"})");

    // Absent optionals are not written at all, and "type" never reappears.
    const auto typed = decode(messageWith({{"type", R"("text")"}}));
    // The extra "type" key is accepted on reading but not kept, so a message that is read and
    // written again loses it.
    EXPECT_EQ(
        typed->toJson().toJson(),
        R"({"message_id":"m-1","session_id":"s-1","content":{"text":"hi"},"sender":"agent:7","timestamp":"2025-03-01T08:05:09Z"})");
}

// text() prefers the interactive description, falls back to the content's own text, and is empty
// when there is neither. title() and buttons() come from the interactive part alone.
TEST(ChatMessage, DerivedValues)
{
    auto make = [](const char* contentJson) { return decode(messageWith({{"content", contentJson}})); };
    const auto plain = make(R"({"text":"t"})");
    EXPECT_EQ(plain->text(), "t");
    EXPECT_FALSE(plain->title().has_value());
    EXPECT_FALSE(plain->buttons().has_value());

    const auto noDescription = make(R"({"text":"t","interactive":{"title":"T"}})");
    EXPECT_EQ(noDescription->text(), "t");
    EXPECT_EQ(noDescription->title(), "T");
    EXPECT_FALSE(noDescription->buttons().has_value());

    const auto onlyDescription = make(R"({"interactive":{"description":"d","buttons":[]}})");
    EXPECT_EQ(onlyDescription->text(), "d");
    // An empty list is still a list: buttons() holds a value of size 0 here, but holds nothing
    // when the key is absent, as in the case above.
    EXPECT_EQ(onlyDescription->buttons()->size(), 0);

    // An empty content object is valid, since all its members are optional.
    EXPECT_FALSE(make("{}")->text().has_value());
}

TEST(ChatMessage, IdentityIsTheIdAndObservationFollowsIt)
{
    // Both messages keep the id m-1 of the base and differ in content and sender, so equality can
    // rest on nothing but the id.
    const auto a = decode(messageWith({{"content", R"({"text":"one"})"}}));
    const auto b = decode(messageWith({{"content", R"({"text":"two"})"}, {"sender", R"("user:1")"}}));
    EXPECT_TRUE(*a == *b);
    // Hashed containers need equal messages to have equal hashes, so the hash must not take in the
    // content or the sender.
    EXPECT_EQ(qHash(*a), qHash(*b));
    // The lists hold different objects with different contents, yet count as the same because the
    // ids match in order. A change of content is therefore not seen by comparing lists; it has to
    // be announced by the message's signals.
    EXPECT_TRUE(observable::same(ChatMessageList{a}, ChatMessageList{b}));
    const auto c = decode(messageWith({{"message_id", R"("M-1")"}}));
    EXPECT_FALSE(*a == *c); // case-sensitive

    ChatMessage& message = *a;
    QSignalSpy idSpy(&message, &ChatMessage::idChanged);
    QSignalSpy replySpy(&message, &ChatMessage::replyToChanged);
    QSignalSpy contentSpy(&message, &ChatMessage::contentChanged);
    QSignalSpy senderSpy(&message, &ChatMessage::senderChanged);
    // Setting the id or the reply to the value it already has must stay silent, as the zero counts
    // below check.
    message.setId(QStringLiteral("m-1"));
    message.setReplyTo(std::nullopt);
    message.setAck(12);
    message.setAck(12);
    // Writes back the same content, and the next line the same sender. Unlike the id and the
    // reply, these two setters do not compare first.
    message.setContent(message.content());
    message.setSender(message.sender());
    EXPECT_EQ(idSpy.size(), 0);
    EXPECT_EQ(replySpy.size(), 0);
    EXPECT_EQ(contentSpy.size(), 1); // content and sender always notify
    EXPECT_EQ(senderSpy.size(), 1);
    // ...and so does the shared change hub, naming the message.
    QSignalSpy hubContent(ChatMessageChanges::instance(), &ChatMessageChanges::contentChanged);
    // The hub is one shared instance for all messages, so its spies are made only now, after the
    // writes above, and count just the two that follow.
    QSignalSpy hubSender(ChatMessageChanges::instance(), &ChatMessageChanges::senderChanged);
    message.setContent(message.content());
    message.setSender(message.sender());
    // Stops the test on a wrong count, because first() on an empty list would be invalid.
    ASSERT_EQ(hubContent.size(), 1);
    // The signal's first argument is the message itself, which lets a listener on the hub tell
    // which one changed.
    EXPECT_EQ(hubContent.first().first().value<ChatMessage*>(), &message);
    ASSERT_EQ(hubSender.size(), 1);
    EXPECT_EQ(hubSender.first().first().value<ChatMessage*>(), &message);
    message.setReplyTo(QStringLiteral(""));
    EXPECT_EQ(replySpy.size(), 1); // empty text differs from none
}

TEST(ChatMessage, DescriptionText)
{
    // The initializer gives the text and leaves the interactive, data and A2A parts empty; each of
    // them prints as nil.
    ChatMessage message(QStringLiteral("m-1"), QStringLiteral("s-1"), ChatMessageContent{QStringLiteral("hi"), {}, {}, {}},
                        ChatMessageSender::systemStatus(), utc("2025-03-01T08:05:09.5Z"));
    // The blanks are part of the expected text, including the blank first line and the spaces
    // after the message id. The half second is missing because the time is printed in whole
    // seconds.
    EXPECT_EQ(message.description(),
              "              \n    MessageId: m-1     \n    SessionId: s-1\n    Content: "
              "Content(text: \"hi\", interactive: nil, data: nil, a2a: nil)\n    Sender: systemStatus\n"
              "    Timestamp: 2025-03-01T08:05:09Z\n    ReplyTo: nil\n    Ack: nil\n");
    message.setReplyTo(QStringLiteral("m-0"));
    message.setAck(-3);
    // Only the end is compared, since the rest was checked above. The negative number shows that
    // ack is signed and printed as it is.
    EXPECT_TRUE(message.description().endsWith("    ReplyTo: m-0\n    Ack: -3\n"));
}
