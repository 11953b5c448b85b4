#pragma once
// Observable properties on QObjects.
//
// A property declared with QV_PROPERTY stores every write, but emits its change signal only when
// the new value differs from the old one under the value's equality:
//  - lists compare by length, then element by element (two lists sharing storage are equal);
//  - shared records compare by identity() when they have one (Agent by id, ...);
//  - other values use operator== when they have it;
//  - values without equality notify on every write.
//
// Usage inside a Q_OBJECT class (use an alias for types whose name contains a comma):
//     QV_PROPERTY(QString, name, setName)
// declares `const QString& name() const`, `void setName(const QString&)`, the signal
// `nameChanged()` and the member `m_name`.

#include <QList>
#include <QSharedPointer>

#include <concepts>
#include <memory>
#include <type_traits>
#include <vector>

namespace quorvel::observable {

template <typename T>
concept HasIdentity = requires(const T& value)
{
    {
        value.identity() == value.identity()
        } -> std::convertible_to<bool>;
};

template <typename T>
bool same(const T& a, const T& b);

namespace detail {

template <typename T>
struct IsList : std::false_type {
};
template <typename T>
struct IsList<QList<T>> : std::true_type {
};
template <typename T, typename A>
struct IsList<std::vector<T, A>> : std::true_type {
};

template <typename T>
struct Pointee {
    using type = void;
};
template <typename T>
struct Pointee<std::shared_ptr<T>> {
    using type = T;
};
template <typename T>
struct Pointee<QSharedPointer<T>> {
    using type = T;
};
template <typename T>
struct Pointee<T*> {
    using type = T;
};

template <typename L>
bool sharesStorage(const L& a, const L& b)
{
    if constexpr (requires { a.constData(); })
        return a.constData() == b.constData();
    else
        return a.data() == b.data();
}

template <typename P>
const auto* rawPointer(const P& p)
{
    if constexpr (std::is_pointer_v<P>)
        return p;
    else
        return p.get();
}

} // namespace detail

// The equality that decides whether a write notifies.
template <typename T>
bool same(const T& a, const T& b)
{
    if constexpr (detail::IsList<T>::value) {
        if (a.size() != b.size())
            return false;
        if (a.size() == 0)
            return true;
        if (detail::sharesStorage(a, b))
            return true;
        auto ia = a.begin();
        auto ib = b.begin();
        for (; ia != a.end(); ++ia, ++ib) {
            if (!same(*ia, *ib))
                return false;
        }
        return true;
    } else if constexpr (!std::is_void_v<typename detail::Pointee<T>::type>) {
        using Object = typename detail::Pointee<T>::type;
        const auto* pa = detail::rawPointer(a);
        const auto* pb = detail::rawPointer(b);
        if (pa == pb)
            return true;
        if (!pa || !pb)
            return false;
        if constexpr (HasIdentity<Object>)
            return pa->identity() == pb->identity();
        else
            return false;
    } else if constexpr (HasIdentity<T>) {
        return a.identity() == b.identity();
    } else if constexpr (std::equality_comparable<T>) {
        return a == b;
    } else {
        return false;
    }
}

// Stores value; returns whether observers must be told (the value differs).
template <typename T>
bool assign(T& slot, const T& value)
{
    const bool changed = !same(slot, value);
    slot = value;
    return changed;
}

} // namespace quorvel::observable

#define QV_PROPERTY(Type, name, setter)                                                                                          \
    Q_PROPERTY(Type name READ name WRITE setter NOTIFY name##Changed)                                                            \
public:                                                                                                                          \
    const Type& name() const                                                                                                     \
    {                                                                                                                            \
        return m_##name;                                                                                                         \
    }                                                                                                                            \
    void setter(const Type& value)                                                                                               \
    {                                                                                                                            \
        if (::quorvel::observable::assign(m_##name, value))                                                                      \
            Q_EMIT name##Changed();                                                                                              \
    }                                                                                                                            \
    Q_SIGNAL void name##Changed();                                                                                               \
                                                                                                                                 \
private:                                                                                                                         \
    Type m_##name = Type();
