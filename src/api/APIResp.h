#pragma once
// The envelope of every backend reply, {"code", "msg", "data"}, and the rule that turns it into
// the data or an APIError.

#include "model/Errors.h"
#include "model/JsonCoding.h"

#include <cstdint>
#include <optional>

namespace quorvel {

template <typename T>
struct APIResp {
    std::int64_t code = 0;
    QString msg;
    std::optional<T> data;

    // "code" and "msg" are required; "data" is optional but, when present, must decode as T.
    static APIResp fromJson(const JsonReader& reader)
    {
        APIResp resp;
        resp.code = reader.required<std::int64_t>(u"code");
        resp.msg = reader.required<QString>(u"msg");
        resp.data = reader.optionalValue<T>(u"data");
        return resp;
    }

    // Code 0 with data gives the data; code 401 is unauthorized; anything else (code 0 without
    // data too) is a server error "<code>:<msg>".
    T unwrap() &&
    {
        if (code == 0 && data)
            return std::move(*data);
        throw failure();
    }

    // For calls whose data is not used: code 0 alone is success.
    void requireSuccess() const
    {
        if (code != 0)
            throw failure();
    }

    APIError failure() const
    {
        if (code == 401)
            return APIError::unauthorized();
        return APIError::server(QString::number(code) + QLatin1Char(':') + msg);
    }
};

// Decodes a reply body as the envelope of T (a decoding failure is thrown as DecodingError).
template <typename T>
APIResp<T> decodeAPIResp(QByteArrayView body, KeyStyle style = KeyStyle::SnakeCase)
{
    return decodeJson<APIResp<T>>(body, style);
}

} // namespace quorvel
