#include "python/NativeHandles.h"

#include <cstring>
#include <mutex>
#include <random>
#include <unordered_map>
#include <utility>

namespace Veltrin
{

namespace
{

struct HandleEntry
{
    std::type_index type;
    boost::shared_ptr<void> object;
    // The bytes after the id: a random tag, so that a guessed id alone names nothing.
    std::uint64_t tag;
};

// Ids are never reused, so a withdrawn token stays unknown for the process's life.
class HandleRegistry
{
public:
    static HandleRegistry& instance()
    {
        // Never destroyed: Python objects that hold leases may be freed during
        // the interpreter's finalisation, after static destructors have begun.
        static HandleRegistry* const registry = new HandleRegistry;
        return *registry;
    }

    std::uint64_t add(std::type_index type, boost::shared_ptr<void> object, std::uint64_t& tag)
    {
        const std::lock_guard<std::mutex> guard(m_mutex);
        const std::uint64_t id = ++m_lastId;
        tag = m_random();
        m_entries.emplace(id, HandleEntry{type, std::move(object), tag});
        return id;
    }

    void remove(std::uint64_t id)
    {
        boost::shared_ptr<void> object;
        {
            const std::lock_guard<std::mutex> guard(m_mutex);
            const auto found = m_entries.find(id);
            if (found == m_entries.end())
                return;
            object = std::move(found->second.object);
            m_entries.erase(found);
        }
        // The object's destructor runs outside the mutex: it may lend or withdraw tokens itself.
    }

    boost::shared_ptr<void> find(std::type_index type, std::uint64_t id, std::uint64_t tag) const
    {
        const std::lock_guard<std::mutex> guard(m_mutex);
        const auto found = m_entries.find(id);
        if (found == m_entries.end() || found->second.tag != tag || found->second.type != type)
            return {};
        return found->second.object;
    }

private:
    HandleRegistry() : m_random(std::random_device{}()) {}

    mutable std::mutex m_mutex;
    std::uint64_t m_lastId = 0;
    std::mt19937_64 m_random;
    std::unordered_map<std::uint64_t, HandleEntry> m_entries;
};

void writeTokenWord(unsigned char* out, std::uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<unsigned char>(value >> (8 * i));
}

std::uint64_t readTokenWord(const unsigned char* in)
{
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value |= static_cast<std::uint64_t>(in[i]) << (8 * i);
    return value;
}

} // namespace

NativeHandleLease::NativeHandleLease(std::uint64_t id, const std::array<unsigned char, tokenSize>& token)
    : m_id(id), m_token(token)
{
}

NativeHandleLease::NativeHandleLease(NativeHandleLease&& other) noexcept
    : m_id(std::exchange(other.m_id, 0)), m_token(other.m_token)
{
}

NativeHandleLease& NativeHandleLease::operator=(NativeHandleLease&& other) noexcept
{
    if (this != &other)
    {
        withdraw();
        m_id = std::exchange(other.m_id, 0);
        m_token = other.m_token;
    }
    return *this;
}

NativeHandleLease::~NativeHandleLease()
{
    withdraw();
}

void NativeHandleLease::withdraw()
{
    if (m_id != 0)
        HandleRegistry::instance().remove(std::exchange(m_id, 0));
}

NativeHandleLease lendNativeHandle(std::type_index type, boost::shared_ptr<void> object)
{
    std::uint64_t tag = 0;
    const std::uint64_t id = HandleRegistry::instance().add(type, std::move(object), tag);
    std::array<unsigned char, NativeHandleLease::tokenSize> token{};
    writeTokenWord(token.data(), id);
    writeTokenWord(token.data() + 8, tag);
    return NativeHandleLease(id, token);
}

boost::shared_ptr<void> resolveNativeHandle(std::type_index type, const char* bytes, std::ptrdiff_t size)
{
    if (!bytes || size != static_cast<std::ptrdiff_t>(NativeHandleLease::tokenSize))
        return {};
    const auto* in = reinterpret_cast<const unsigned char*>(bytes);
    const std::uint64_t id = readTokenWord(in);
    if (id == 0)
        return {};
    return HandleRegistry::instance().find(type, id, readTokenWord(in + 8));
}

} // namespace Veltrin
