// EIP-712 typed data as agents send it for signing: parsing, type encoding and the signing hash.
//
// Properties: any text gives a hash or an error in bounded time (libFuzzer's time-out and the
// replay's test time-out catch a hang); a refusal leaves the hash zero and says why; hashing the
// same document twice gives the same hash.

#include "FuzzSupport.h"

#include "wallet/core/Eip712.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <string>

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzz::asText(data, size);

    std::array<std::uint8_t, 32> hash{};
    std::string error;
    const bool hashed = crypto::eip712HashText(hash, text, &error);
    if (!hashed) {
        FUZZ_CHECK(std::all_of(hash.begin(), hash.end(), [](std::uint8_t b) { return b == 0; }),
                   "a refused document left a hash behind");
        FUZZ_CHECK(!error.empty(), "a refused document gave no reason");
        return 0;
    }

    const nlohmann::json document = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    FUZZ_CHECK(!document.is_discarded(), "a document that hashed is not JSON");
    std::array<std::uint8_t, 32> again{};
    FUZZ_CHECK(crypto::eip712Hash(again, document), "a document that hashed as text does not hash as JSON");
    FUZZ_CHECK(again == hash, "the same document hashed twice gives different hashes");

    // Every type of a document that hashed has an encoding.
    if (const auto types = document.find("types"); types != document.end() && types->is_object()) {
        for (auto it = types->begin(); it != types->end(); ++it)
            (void)crypto::eip712EncodeType(*types, it.key());
    }
    return 0;
}
