#pragma once

// Loading of lists and texts from archives that may be damaged.
//
// Boost reserves or resizes a std::vector, std::list or std::string to the
// count stored in the archive before it reads a single element, so one damaged
// count can ask for gigabytes (a list even takes them node by node, so no
// single allocation fails). The loaders below read exactly the bytes Boost writes for
// these types, but grow the target only as elements actually arrive: a count
// that runs past the data ends in "Unsupported file format" after reading what
// is there, never in a huge allocation. Saving stays with Boost.
//
// A vector that carries class information is loaded through the archive's own
// object bookkeeping, under the same type identity as Boost's loader of that
// vector type, so class information, class ids and tracking stay in step with
// whatever else the archive holds (other values of the same type included).
// The byte layout followed here is that of Boost 1.74's binary archives,
// with the same library-version gates as Boost's own loaders.
//
// Only the binary input archive is instantiated with these templates.

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/detail/basic_iarchive.hpp>
#include <boost/archive/detail/basic_iserializer.hpp>
#include <boost/archive/detail/iserializer.hpp>
#include <boost/serialization/array_wrapper.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/detail/stack_constructor.hpp>
#include <boost/serialization/item_version_type.hpp>
#include <boost/serialization/level.hpp>
#include <boost/serialization/library_version_type.hpp>
#include <boost/serialization/list.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/singleton.hpp>
#include <boost/serialization/smart_cast.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/type_info_implementation.hpp>
#include <boost/serialization/vector.hpp>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <list>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace ci::serialization
{

class CheckedBinaryIArchive;

// No constraint on the number of elements.
inline constexpr std::size_t anyCount = std::numeric_limits<std::size_t>::max();

[[noreturn]] inline void throwUnsupportedFileFormat()
{
    throw std::runtime_error("Unsupported file format");
}

namespace detail
{

// Elements read per step of a bitwise list, and elements reserved ahead for a
// list of objects (enough for the lists of a real project, whose elements
// then never move while they are read).
inline constexpr std::size_t checkedChunkElements = 65536;
inline constexpr std::size_t checkedReserveElements = 4096;

template <class T> struct IsStdVector : std::false_type
{
};
template <class U> struct IsStdVector<std::vector<U>> : std::true_type
{
};

template <class Archive, class CharT> void loadCheckedText(Archive& ar, std::basic_string<CharT>& out)
{
    if constexpr (std::is_same_v<Archive, CheckedBinaryIArchive>)
    {
        // The checked archive reads texts in steps itself, with the length
        // width of its framing.
        ar.load(out);
        return;
    }
    std::size_t length = 0;
    ar.load_binary(&length, sizeof(length));
    std::basic_string<CharT> text;
    std::size_t remaining = length;
    while (remaining > 0)
    {
        const std::size_t n = std::min(remaining, checkedChunkElements);
        const std::size_t old = text.size();
        text.resize(old + n);
        ar.load_binary(&text[old], n * sizeof(CharT));
        remaining -= n;
    }
    out.swap(text);
}

template <class Archive, class T, std::size_t Exact>
void loadCheckedVectorObject(Archive& ar, std::vector<T>& out);

template <class Archive, class T> void loadCheckedElement(Archive& ar, T& item)
{
    if constexpr (IsStdVector<T>::value && !std::is_same_v<T, std::vector<bool>>)
        loadCheckedVectorObject<Archive, typename T::value_type, anyCount>(ar, item);
    else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::wstring>)
        loadCheckedText(ar, item);
    else
        ar >> boost::serialization::make_nvp("item", item);
}

} // namespace detail

// The body of a std::vector as Boost stores it (count, item version where the
// library version has one, then the elements), after any class information.
// With `exact` other than anyCount, a different stored count is refused before
// anything is read.
template <class Archive, class T>
void loadCheckedVectorBody(Archive& ar, std::vector<T>& out, std::size_t exact = anyCount)
{
    using namespace boost::serialization;
    static_assert(!std::is_same_v<T, bool>, "std::vector<bool> has a layout of its own");
    try
    {
        const library_version_type libraryVersion(ar.get_library_version());
        collection_size_type count(0);
        ar >> make_nvp("count", count);
        if (exact != anyCount && static_cast<std::size_t>(count) != exact)
            throwUnsupportedFileFormat();

        std::vector<T> loaded;
        using Bitwise = typename use_array_optimization<Archive>::template apply<T>::type;
        if constexpr (Bitwise::value)
        {
            if (BOOST_SERIALIZATION_VECTOR_VERSIONED(libraryVersion))
            {
                item_version_type itemVersion(0);
                ar >> make_nvp("item_version", itemVersion);
            }
            std::size_t remaining = count;
            while (remaining > 0)
            {
                const std::size_t n = std::min(remaining, detail::checkedChunkElements);
                const std::size_t old = loaded.size();
                loaded.resize(old + n);
                ar >> make_array<T, collection_size_type>(loaded.data() + old, collection_size_type(n));
                remaining -= n;
            }
        }
        else
        {
            if (library_version_type(3) < libraryVersion)
            {
                item_version_type itemVersion(0);
                ar >> make_nvp("item_version", itemVersion);
            }
            loaded.reserve(std::min<std::size_t>(count, detail::checkedReserveElements));
            // Each element is read in place, where the archive records the
            // address of a tracked object and of everything inside it. Only
            // beyond the reserve do earlier elements move; no stored pointer
            // refers to an element of a list, so their records go unused.
            for (std::size_t i = 0; i < count; ++i)
            {
                loaded.emplace_back();
                detail::loadCheckedElement(ar, loaded.back());
            }
        }
        // Swapping keeps the elements where the archive saw them.
        out.swap(loaded);
    }
    catch (const boost::archive::archive_exception& e)
    {
        if (e.code == boost::archive::archive_exception::input_stream_error)
            throwUnsupportedFileFormat();
        throw;
    }
}

// The body of a std::vector<bool> as Boost stores it: the count, then one
// byte per element. With `exact` other than anyCount, a different stored
// count is refused before anything else is read.
template <class Archive>
void loadCheckedBoolVectorBody(Archive& ar, std::vector<bool>& out, std::size_t exact = anyCount)
{
    using namespace boost::serialization;
    try
    {
        collection_size_type count(0);
        ar >> make_nvp("count", count);
        if (exact != anyCount && static_cast<std::size_t>(count) != exact)
            throwUnsupportedFileFormat();
        std::vector<bool> loaded;
        loaded.reserve(std::min<std::size_t>(count, detail::checkedReserveElements));
        for (std::size_t i = 0; i < count; ++i)
        {
            bool item = false;
            ar >> make_nvp("item", item);
            loaded.push_back(item);
        }
        out.swap(loaded);
    }
    catch (const boost::archive::archive_exception& e)
    {
        if (e.code == boost::archive::archive_exception::input_stream_error)
            throwUnsupportedFileFormat();
        throw;
    }
}

namespace detail
{

// Boost's loader of a collection type, with a checked body read by
// Body::load; everything the archive asks of the class (class information,
// tracking, version) is answered by Boost's own loader of the type.
template <class Archive, class Collection, class Body>
class CheckedCollectionISerializer : public boost::archive::detail::basic_iserializer
{
public:
    CheckedCollectionISerializer()
        : boost::archive::detail::basic_iserializer(
              boost::serialization::singleton<typename boost::serialization::type_info_implementation<
                  Collection>::type>::get_const_instance())
    {
    }

    void load_object_data(boost::archive::detail::basic_iarchive& ar, void* x,
                          const unsigned int /*fileVersion*/) const override
    {
        Body::load(boost::serialization::smart_cast_reference<Archive&>(ar), *static_cast<Collection*>(x));
    }
    bool class_info() const override { return standard().class_info(); }
    bool tracking(const unsigned int flags) const override { return standard().tracking(flags); }
    boost::archive::version_type version() const override { return standard().version(); }
    bool is_polymorphic() const override { return false; }
    void destroy(void* address) const override { delete static_cast<Collection*>(address); }

protected:
    ~CheckedCollectionISerializer() override = default;

private:
    static const boost::archive::detail::basic_iserializer& standard()
    {
        return boost::serialization::singleton<
            boost::archive::detail::iserializer<Archive, Collection>>::get_const_instance();
    }
};

// Loads a collection member through its checked body, making the same choice
// Boost makes for a member of that type (object record or bare body).
template <class Archive, class Collection, class Body>
void loadCheckedCollectionObject(Archive& ar, Collection& out)
{
    using namespace boost::serialization;
    constexpr int level = implementation_level<Collection>::value;
    constexpr int tracking = tracking_level<Collection>::value;
    if constexpr (level >= object_class_info || tracking != track_never)
        ar.load_object(
            &out, singleton<CheckedCollectionISerializer<Archive, Collection, Body>>::get_const_instance());
    else
        Body::load(ar, out);
}

template <class T, std::size_t Exact> struct CheckedVectorBody
{
    template <class Archive> static void load(Archive& ar, std::vector<T>& out)
    {
        loadCheckedVectorBody(ar, out, Exact);
    }
};

// Which stored counts of a std::vector<bool> a load takes: any, or only the
// size the target has before the load.
enum class FlagCount
{
    Any,
    TargetSize
};

template <FlagCount Rule> struct CheckedFlagsBody
{
    template <class Archive> static void load(Archive& ar, std::vector<bool>& out)
    {
        loadCheckedBoolVectorBody(ar, out, Rule == FlagCount::TargetSize ? out.size() : anyCount);
    }
};

// The body of a std::list as Boost stores it (count, item version where the
// library version has one, then the elements). Nodes never move, so every
// element is read where it stays.
template <class T> struct CheckedListBody
{
    template <class Archive> static void load(Archive& ar, std::list<T>& out)
    {
        using namespace boost::serialization;
        try
        {
            const library_version_type libraryVersion(ar.get_library_version());
            collection_size_type count(0);
            ar >> make_nvp("count", count);
            if (library_version_type(3) < libraryVersion)
            {
                item_version_type itemVersion(0);
                ar >> make_nvp("item_version", itemVersion);
            }
            std::list<T> loaded;
            for (std::size_t i = 0; i < count; ++i)
            {
                loaded.emplace_back();
                loadCheckedElement(ar, loaded.back());
            }
            // Splicing moves no element.
            out.clear();
            out.splice(out.end(), loaded);
        }
        catch (const boost::archive::archive_exception& e)
        {
            if (e.code == boost::archive::archive_exception::input_stream_error)
                throwUnsupportedFileFormat();
            throw;
        }
    }
};

// The body of a std::multimap as Boost stores it (count, item version where
// the library version has one, then the key-value pairs). Each pair goes in
// after the one read before it, so equal keys keep their stored order; the
// target is replaced only once every pair has arrived.
template <class Key, class T, class Compare, class Allocator> struct CheckedMultimapBody
{
    using Multimap = std::multimap<Key, T, Compare, Allocator>;

    template <class Archive> static void load(Archive& ar, Multimap& out)
    {
        using namespace boost::serialization;
        try
        {
            const library_version_type libraryVersion(ar.get_library_version());
            collection_size_type count(0);
            ar >> make_nvp("count", count);
            item_version_type itemVersion(0);
            if (library_version_type(3) < libraryVersion)
                ar >> make_nvp("item_version", itemVersion);
            Multimap loaded;
            for (std::size_t i = 0; i < count; ++i)
            {
                boost::serialization::detail::stack_construct<Archive, typename Multimap::value_type> item(ar, itemVersion);
                ar >> make_nvp("item", item.reference());
                const auto at = loaded.insert(loaded.end(), item.reference());
                ar.reset_object_address(&at->second, &item.reference().second);
            }
            // Swapping moves no element.
            out.swap(loaded);
        }
        catch (const boost::archive::archive_exception& e)
        {
            if (e.code == boost::archive::archive_exception::input_stream_error)
                throwUnsupportedFileFormat();
            throw;
        }
    }
};

template <class Archive, class T, std::size_t Exact>
void loadCheckedVectorObject(Archive& ar, std::vector<T>& out)
{
    loadCheckedCollectionObject<Archive, std::vector<T>, CheckedVectorBody<T, Exact>>(ar, out);
}

} // namespace detail

// Loads a std::vector member stored by Boost; lists of lists are checked at
// every level.
template <class Archive, class T>
void loadCheckedVector(Archive& ar, const char* /*name*/, std::vector<T>& out)
{
    detail::loadCheckedVectorObject<Archive, T, anyCount>(ar, out);
}

// The same for a list that must hold exactly two elements; any other stored
// count is "Unsupported file format".
template <class Archive, class T> void loadCheckedPair(Archive& ar, const char* /*name*/, std::vector<T>& out)
{
    detail::loadCheckedVectorObject<Archive, T, 2>(ar, out);
}

// Loads a std::vector<bool> member stored by Boost.
template <class Archive> void loadCheckedFlags(Archive& ar, const char* /*name*/, std::vector<bool>& out)
{
    detail::loadCheckedCollectionObject<Archive, std::vector<bool>,
                                        detail::CheckedFlagsBody<detail::FlagCount::Any>>(ar, out);
}

// The same for flags that must match a list read before them: the stored
// count must equal out.size() as the call finds it, or the load is refused
// with "Unsupported file format" before a single flag is read.
template <class Archive>
void loadCheckedFlagsOfSize(Archive& ar, const char* /*name*/, std::vector<bool>& out)
{
    detail::loadCheckedCollectionObject<Archive, std::vector<bool>,
                                        detail::CheckedFlagsBody<detail::FlagCount::TargetSize>>(ar, out);
}

// Loads a std::list member stored by Boost.
template <class Archive, class T> void loadCheckedList(Archive& ar, const char* /*name*/, std::list<T>& out)
{
    detail::loadCheckedCollectionObject<Archive, std::list<T>, detail::CheckedListBody<T>>(ar, out);
}

// Loads a std::multimap member stored by Boost.
template <class Archive, class Key, class T, class Compare, class Allocator>
void loadCheckedMultimap(Archive& ar, const char* /*name*/, std::multimap<Key, T, Compare, Allocator>& out)
{
    detail::loadCheckedCollectionObject<Archive, std::multimap<Key, T, Compare, Allocator>,
                                        detail::CheckedMultimapBody<Key, T, Compare, Allocator>>(ar, out);
}

// Loads a std::string or std::wstring member (Boost stores its length, then
// its characters).
template <class Archive, class CharT>
void loadCheckedString(Archive& ar, const char* /*name*/, std::basic_string<CharT>& out)
{
    try
    {
        detail::loadCheckedText(ar, out);
    }
    catch (const boost::archive::archive_exception& e)
    {
        if (e.code == boost::archive::archive_exception::input_stream_error)
            throwUnsupportedFileFormat();
        throw;
    }
}

} // namespace ci::serialization
