#pragma once

// Native objects reach the initialisers of the module's Python types as a
// bytes argument. The bytes are an opaque token of fixed size that names an
// entry of a registry of live handles, never a memory image: a script can
// neither forge a pointer nor revive an object that is gone. A token lives as
// long as the lease that made it; resolving an unknown or stale token, one of
// another size or one lent for another type gives null.
//
// The registry is shared by all threads and guarded by its own mutex.

#include <boost/shared_ptr.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace Veltrin
{

class NativeHandleLease
{
public:
    static constexpr std::size_t tokenSize = 16;

    // An empty lease names nothing; its size is 0.
    NativeHandleLease() = default;
    NativeHandleLease(NativeHandleLease&& other) noexcept;
    NativeHandleLease& operator=(NativeHandleLease&& other) noexcept;
    NativeHandleLease(const NativeHandleLease&) = delete;
    NativeHandleLease& operator=(const NativeHandleLease&) = delete;
    // Withdraws the token: resolving it afterwards gives null.
    ~NativeHandleLease();

    explicit operator bool() const { return m_id != 0; }
    // The token's bytes, `size()` of them.
    const char* data() const { return reinterpret_cast<const char*>(m_token.data()); }
    std::size_t size() const { return m_id != 0 ? tokenSize : 0; }
    std::string bytes() const { return std::string(data(), size()); }

private:
    friend NativeHandleLease lendNativeHandle(std::type_index type, boost::shared_ptr<void> object);
    NativeHandleLease(std::uint64_t id, const std::array<unsigned char, tokenSize>& token);
    void withdraw();

    std::uint64_t m_id = 0;
    std::array<unsigned char, tokenSize> m_token{};
};

// Untyped forms behind the templates below.
NativeHandleLease lendNativeHandle(std::type_index type, boost::shared_ptr<void> object);
boost::shared_ptr<void> resolveNativeHandle(std::type_index type, const char* bytes, std::ptrdiff_t size);

namespace native_handle_detail
{
// Keys the registry by the exact type lent, const included.
template <class T> struct Tag
{
};
} // namespace native_handle_detail

// Registers `object` (which the registry shares until the lease dies).
template <class T> NativeHandleLease lendHandle(const boost::shared_ptr<T>& object)
{
    return lendNativeHandle(typeid(native_handle_detail::Tag<T>),
                            boost::const_pointer_cast<void>(boost::static_pointer_cast<const void>(object)));
}

// The object named by `bytes`, lent with exactly the type T; null otherwise.
template <class T> boost::shared_ptr<T> resolveHandle(const char* bytes, std::ptrdiff_t size)
{
    return boost::static_pointer_cast<T>(
        resolveNativeHandle(typeid(native_handle_detail::Tag<T>), bytes, size));
}

} // namespace Veltrin
