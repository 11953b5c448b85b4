// Text encodings of keys and data: hexadecimal (strict and the keystore's lenient reader),
// Base58 and BIP39 mnemonics, and the rule that turns a message parameter into bytes.
//
// Properties: whatever a strict reader accepts is written back to the same text (up to the case
// of hexadecimal digits and its prefix); a mnemonic that reads gives back its canonical form.

#include "FuzzSupport.h"

#include "wallet/core/Base58.h"
#include "wallet/core/Bip39.h"
#include "wallet/core/Hex.h"
#include "wallet/core/Keystore.h"
#include "wallet/core/MessageSigning.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzz::asText(data, size);

    std::vector<std::uint8_t> bytes;
    if (crypto::fromHex(bytes, text)) {
        std::string digits(text);
        if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
            digits.erase(0, 2);
        std::transform(digits.begin(), digits.end(), digits.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        FUZZ_CHECK(crypto::toHex(bytes) == digits, "hexadecimal text does not write back the same");
        FUZZ_CHECK(Keystore::readHex(text) == bytes, "the lenient reader disagrees with the strict one");
    } else {
        FUZZ_CHECK(bytes.empty(), "a refused hexadecimal text left bytes behind");
        (void)Keystore::readHex(text);
    }

    std::vector<std::uint8_t> decoded;
    if (crypto::base58Decode(decoded, text)) {
        FUZZ_CHECK(crypto::base58Encode(decoded) == text, "Base58 text does not write back the same");
    } else {
        FUZZ_CHECK(decoded.empty(), "refused Base58 text left bytes behind");
    }

    const crypto::SecureString normalized = crypto::bip39NormalizeMnemonic(text);
    crypto::SecureBytes entropy;
    if (crypto::bip39EntropyFromMnemonic(entropy, std::string_view(normalized.data(), normalized.size()))) {
        crypto::SecureString words;
        FUZZ_CHECK(crypto::bip39MnemonicFromEntropy(words, std::span<const std::uint8_t>(entropy.data(), entropy.size())),
                   "the entropy of a mnemonic has no mnemonic");
        FUZZ_CHECK(words == normalized, "a mnemonic does not come back from its entropy");
    }

    const std::vector<std::uint8_t> message = crypto::messageBytesFromParameter(text);
    (void)crypto::personalMessageHash(message);
    return 0;
}
