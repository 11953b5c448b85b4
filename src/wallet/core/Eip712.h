#pragma once
// EIP-712 typed-data hashing (version 4 rules: type dependencies in sorted order, nested structs,
// arrays of any type, bytes, string, bool, address, bytesN, intN and uintN; a struct value that is
// missing or null encodes as 32 zero bytes).

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quorvel::crypto {

// Signing hash of typed data {"types", "primaryType", "domain", "message"}:
// Keccak-256(0x19 0x01 || hashStruct("EIP712Domain", domain) || hashStruct(primaryType, message)),
// the last part left out when primaryType is "EIP712Domain". A missing "EIP712Domain" type counts
// as a type without fields. False for anything malformed (unknown types, values that do not fit
// their type, nesting deeper than 32 levels); `hash32` is then zeros and `error` (when given)
// says why.
[[nodiscard]] bool eip712Hash(std::span<std::uint8_t, 32> hash32, const nlohmann::json& typedData, std::string* error = nullptr);

// The same for typed data given as JSON text.
[[nodiscard]] bool eip712HashText(std::span<std::uint8_t, 32> hash32, std::string_view json, std::string* error = nullptr);

// hashStruct(typeName, data) with the type table `types` (an object of name -> [{name, type}]).
[[nodiscard]] bool eip712HashStruct(std::span<std::uint8_t, 32> hash32, const nlohmann::json& types, std::string_view typeName,
                                    const nlohmann::json& data, std::string* error = nullptr);

// encodeType(typeName): the type's own signature followed by those of its dependencies in
// sorted order; empty text when the type is unknown or the table is malformed.
[[nodiscard]] std::string eip712EncodeType(const nlohmann::json& types, std::string_view typeName);

} // namespace quorvel::crypto
