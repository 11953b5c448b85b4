#pragma once
// The upload ticket: where to send a file's bytes, with which method, and where the file will be
// found afterwards. All six members are required.

#include "model/JsonCoding.h"

#include <cstdint>

namespace quorvel {

struct UserUploadResp {
    QString uploadUrl;
    QString fileUrl;
    QString expiresAt;
    QString method;
    std::int64_t maxSize = 0;
    std::int64_t size = 0;

    static UserUploadResp fromJson(const JsonReader& reader)
    {
        UserUploadResp resp;
        resp.uploadUrl = reader.required<QString>(u"uploadUrl");
        resp.fileUrl = reader.required<QString>(u"fileUrl");
        resp.expiresAt = reader.required<QString>(u"expiresAt");
        resp.method = reader.required<QString>(u"method");
        resp.maxSize = reader.required<std::int64_t>(u"maxSize");
        resp.size = reader.required<std::int64_t>(u"size");
        return resp;
    }
};

} // namespace quorvel
