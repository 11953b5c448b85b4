/*
 * Fixes the texts that the error kinds report and the rule by which two API errors are equal.
 */
#include "model/Errors.h"

#include <gtest/gtest.h>

using namespace quorvel;

TEST(Errors, DescriptionsAreTheFixedTexts)
{
    // executionError carries the caller's text, even an empty one; the other kinds have a fixed
    // text.
    const std::pair<AgentError, const char*> agentCases[] = {
        {AgentError::executionError(""), ""},
        {AgentError::executionError("Invalid address"), "Invalid address"},
        {AgentError::invalidZentrovaDirectory(), "Invalid Zentrova Directory"},
        {AgentError::invalidAgentFile(), "Invalid Agent File"},
        {AgentError::invalidEnvFile(), "Invalid Env File"},
        {AgentError::timeout(), "Request timeout"},
        {AgentError::invalidUser(), "Invalid user"},
        {AgentError::noWallet(), "No Wallet"},
        {AgentError::invalidMnemonics(), "Invalid Mnemonics"},
        {AgentError::insufficientBalance(), "Insufficient Balance"},
        {AgentError::insufficientFee(), "Insufficient handling fees"},
        {AgentError::incorrectPassword(), "Incorrect password"},
        {AgentError::unknown(), "Unknown error"},
    };
    // The text is available both as a QString and through the standard what(), and the two must
    // agree, so code that catches a plain std::exception sees the same message.
    for (const auto& [error, text] : agentCases) {
        EXPECT_EQ(error.description(), QString::fromUtf8(text));
        EXPECT_STREQ(error.what(), text);
    }
    EXPECT_EQ(APIError::server("500:boom").description(), "500:boom");
    EXPECT_EQ(APIError::unauthorized().description(), "Unauthorized");
    EXPECT_EQ(APIError::unknown().description(), "Unknown error");
    // For an exception outside the two error types the description is its what() text.
    EXPECT_EQ(errorDescription(std::runtime_error("plain")), "plain");
}

TEST(Errors, ApiErrorEquality)
{
    EXPECT_EQ(APIError::server("x"), APIError::server("x"));
    EXPECT_FALSE(APIError::server("x") == APIError::server("X"));
    // Equality looks at the kind as well as the text. A server error whose message happens to read
    // "Unauthorized" must not be taken for the unauthorized kind, although both describe
    // themselves alike.
    EXPECT_FALSE(APIError::server("Unauthorized") == APIError::unauthorized());
    EXPECT_FALSE(APIError::server("Unknown error") == APIError::unknown());
    EXPECT_EQ(APIError::unauthorized(), APIError::unauthorized());
    EXPECT_FALSE(APIError::unauthorized() == APIError::unknown());
}
