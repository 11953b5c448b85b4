#pragma once
// Observable records (agents, skills, users) are QObjects shared through std::shared_ptr.
//
// They belong to the main thread: makeRecord() gives them a deleter that, when the last reference
// goes away on another thread, hands the destruction to the object's own thread. Records that
// decode as `static std::shared_ptr<T> fromJson(const JsonReader&)` take part in JSON coding as
// std::shared_ptr<T> (lists of them included); `JsonValue toJson() const` makes them encodable.

#include "model/JsonCoding.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <concepts>
#include <memory>
#include <utility>

namespace quorvel {

struct RecordDeleter {
    void operator()(QObject* object) const
    {
        if (!object)
            return;
        QThread* home = object->thread();
        if (!home || home == QThread::currentThread() || !home->isRunning())
            delete object;
        else
            QMetaObject::invokeMethod(
                object, [object] { delete object; }, Qt::QueuedConnection);
    }
};

template <typename T, typename... Args>
std::shared_ptr<T> makeRecord(Args&&... args)
{
    return std::shared_ptr<T>(new T(std::forward<Args>(args)...), RecordDeleter());
}

template <typename T>
concept SharedJsonRecord = requires(const JsonReader& reader)
{
    {
        T::fromJson(reader)
        } -> std::same_as<std::shared_ptr<T>>;
};

template <typename T>
requires SharedJsonRecord<T>
struct JsonCodec<std::shared_ptr<T>> {
    static std::shared_ptr<T> decode(const JsonValue& v, KeyStyle style, const QString& path)
    {
        return T::fromJson(JsonReader(v, style, path));
    }
    static JsonValue encode(const std::shared_ptr<T>& value) requires requires(const T& record)
    {
        {
            record.toJson()
            } -> std::convertible_to<JsonValue>;
    }
    {
        return value ? value->toJson() : JsonValue();
    }
};

} // namespace quorvel
