#pragma once
// An optional part of a chat message's content (the interactive card, structured data, an A2A
// payload) kept behind one pointer: most messages carry none of these, and an absent part costs a
// message eight bytes instead of the part's full size. Reads like std::optional; copies share the
// value and a write through a non-const accessor copies it first when it is shared.
//
// state_lists_bench (heap per 10,000 messages) and startup_memory_bench (the window's peak with
// 10,000 messages loaded: at most 45 MiB over an empty window) measure what it saves.

#include <QAtomicInt>

#include <optional>
#include <utility>

namespace quorvel {

template <typename T>
class ChatMessageContentPart {
public:
    ChatMessageContentPart() = default;
    ChatMessageContentPart(std::nullopt_t) {}
    ChatMessageContentPart(const T& value) : m_box(new Box{1, value}) {}
    ChatMessageContentPart(T&& value) : m_box(new Box{1, std::move(value)}) {}
    ChatMessageContentPart(const std::optional<T>& value) : m_box(value ? new Box{1, *value} : nullptr) {}
    ChatMessageContentPart(std::optional<T>&& value) : m_box(value ? new Box{1, std::move(*value)} : nullptr) {}

    ChatMessageContentPart(const ChatMessageContentPart& other) : m_box(other.m_box)
    {
        if (m_box)
            m_box->ref.ref();
    }
    ChatMessageContentPart(ChatMessageContentPart&& other) noexcept : m_box(std::exchange(other.m_box, nullptr)) {}
    ChatMessageContentPart& operator=(ChatMessageContentPart other) noexcept
    {
        std::swap(m_box, other.m_box);
        return *this;
    }
    ~ChatMessageContentPart() { release(); }

    bool has_value() const { return m_box != nullptr; }
    explicit operator bool() const { return m_box != nullptr; }

    // The value; the part must be present.
    const T& operator*() const { return m_box->value; }
    const T* operator->() const { return &m_box->value; }
    const T& value() const { return m_box->value; }
    // The value for writing, copied first when another part shares it; the part must be present.
    T& operator*() { return detached(); }
    T* operator->() { return &detached(); }

    void reset() { release(); }

    // Equal when both are absent, or both present with equal values.
    friend bool operator==(const ChatMessageContentPart& a, const ChatMessageContentPart& b)
    {
        if (a.m_box == b.m_box)
            return true;
        return a.m_box && b.m_box && a.m_box->value == b.m_box->value;
    }
    friend bool operator==(const ChatMessageContentPart& a, std::nullopt_t) { return !a.m_box; }

private:
    struct Box {
        QAtomicInt ref;
        T value;
    };

    T& detached()
    {
        if (m_box->ref.loadAcquire() != 1) {
            Box* copy = new Box{1, m_box->value};
            release();
            m_box = copy;
        }
        return m_box->value;
    }
    void release()
    {
        if (m_box && !m_box->ref.deref())
            delete m_box;
        m_box = nullptr;
    }

    Box* m_box = nullptr;
};

} // namespace quorvel
