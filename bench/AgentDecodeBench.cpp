// Decoding a 10,000-agent reply into Agent records, against plain QJsonDocument parsing of the
// same bytes.

#include "model/Agent.h"

#include <QCoreApplication>
#include <QJsonDocument>

#include <benchmark/benchmark.h>

using namespace quorvel;

namespace {

// Puts the records between two brackets with a comma before each one but the first, so the result
// is a single JSON array; a count of 0 gives [].
QByteArray agentArray(int count)
{
    QByteArray out = "[";
    for (int i = 0; i < count; ++i) {
        if (i)
            out += ',';
        // Each .arg() replaces the lowest-numbered placeholder left, wherever it occurs, so the
        // calls must stay in the order %1 to %4. For i = 42 the id, name and token carry 42,
        // status is 42 % 7 = 0, host_type is 1 + 42 % 2 = 1, and host_id ends in 3f1e2d7c0042,
        // because the last number is zero-padded to four digits to keep the length of host_id
        // constant.
        out += QStringLiteral(
                   R"({"id":%1,"name":"Agent %1","introduction":"An agent that watches markets and reports","status":%2,)"
                   R"("host_type":%3,"host_id":"9b2f6c1e-4d0a-4c7e-9a51-3f1e2d7c%4","chatbot_session_id":"session-%1",)"
                   R"("chatbot_session_updated_at":"2024-05-01T12:00:00Z","domain_id":3,"model":"model-large",)"
                   R"("think_deep_level":1,"memory_summary":true,"mcp_status":1,"mcp_token":"tok-%1",)"
                   R"("mcp_url":"https://mcp.example/%1","skills":[{"id":%1,"name":"Daily report","description":"Collect news",)"
                   R"("workflow":{"modules":[{"module_id":7,"prompt_title":"Gather","form_data":{"task":"Read the feeds"},)"
                   R"("setting_data":{},"env":{}}]}}],"evm_wallet_address":"0x52908400098527886E0F7030069857D2E4169EE7",)"
                   R"("solana_wallet_address":"9xQeWvG816bUx9EPjHmaT23yvVM2ZWbrrpZb9PusVFin",)"
                   R"("listing":{"listing_at":"2024-01-01T00:00:00Z","listing_price":12.5,"listing_bought":3},)"
                   R"("sharing":{"sharing_at":"","sharing_code":""},"a2a":{"a2a_id":"","a2a_status":0,"a2a_price":0,)"
                   R"("a2a_price_token_id":0,"a2a_card_url":""},"registry":{"registry_status":0,"registry_chain_id":"eip155:1"},)"
                   R"("created_at":"2024-01-02T03:04:05Z","updated_at":"2024-01-03T03:04:05.250Z"})")
                   .arg(i)
                   .arg(i % 7)
                   .arg(1 + i % 2)
                   .arg(i % 10000, 4, 10, QLatin1Char('0'))
                   .toUtf8();
    }
    out += ']';
    return out;
}

const QByteArray& reply()
{
    // Built on the first call and kept until the process ends. The benchmarks call reply() before
    // their timed loops, so building the text is not measured.
    static const QByteArray bytes = agentArray(10000);
    return bytes;
}

void DecodeAgents(benchmark::State& state)
{
    const QByteArray& bytes = reply();
    for (auto _ : state) {
        // The list is destroyed at the end of each pass, so the time includes freeing the records
        // as well as decoding them.
        AgentList agents = decodeJson<AgentList>(bytes, KeyStyle::SnakeCase);
        benchmark::DoNotOptimize(agents.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(DecodeAgents)->Unit(benchmark::kMillisecond);

void ParseQJsonDocument(benchmark::State& state)
{
    const QByteArray& bytes = reply();
    for (auto _ : state) {
        QJsonDocument doc = QJsonDocument::fromJson(bytes);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(ParseQJsonDocument)->Unit(benchmark::kMillisecond);

void ParseJsonValue(benchmark::State& state)
{
    const QByteArray& bytes = reply();
    for (auto _ : state) {
        // Stops at the generic JSON value and builds no Agent records, which gives a second
        // baseline beside QJsonDocument.
        JsonValue value = JsonValue::parse(bytes);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(ParseJsonValue)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Takes argc by address because the library removes the flags it recognizes.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
