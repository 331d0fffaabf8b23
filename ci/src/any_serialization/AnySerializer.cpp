/*
 * Stores a boost::any as a type name followed by the value, and reads it back by looking that name
 * up. Each archive type has its own registry, filled once with the built-in names before
 * serializeAny saves or loads anything. Saving finds the entry by the value's C++ type, turns most
 * wide-string types into UTF-8 twins first, and writes the name "empty" when there is nothing it
 * can store. Loading throws on a name the registry does not hold. A per-thread pointer to the
 * current map key, set by AnyValueKeyScope, lets the messages say which value was concerned.
 */
#include "any_serialization/AnySerializer.h"

#include "ProcessLog.h"
#include "StringUtils.h"
#include "any_serialization/AnySerialization.h"
#include "math/vec2_serialization.h"
#include "math/vec3_serialization.h"
#include "math/vec4_serialization.h"
#include "numeric/InterpolationCurveBuilderSerialization.h"
#include "parameter/ParameterMap.h"

#include <boost/core/demangle.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>

#include <cmath>
#include <map>
#include <mutex>
#include <ostream>
#include <utility>
#include <vector>

namespace ci
{

namespace
{

// The built-in names, in the order in which every registry receives them.
template <class Archive> void addBuiltinAnySerializationTypes()
{
    using S = AnySerializer<Archive>;
    using StringPairVector = std::vector<std::pair<std::string, std::string>>;

    // These names are written into the archives, so renaming or removing one makes load throw for
    // every file that carries it.
    S::template addSerializationType<bool>("bool");
    S::template addSerializationType<float>("float");
    S::template addSerializationType<double>("double");
    S::template addSerializationType<int>("int");
    S::template addSerializationType<long>("long");
    S::template addSerializationType<unsigned long>("size_t");
    S::template addSerializationType<std::string>("string");
    S::template addSerializationType<std::wstring>("wstring");
    S::template addSerializationType<std::vector<float>>("float_vector");
    S::template addSerializationType<std::vector<std::vector<float>>>("float_vector_vector");
    S::template addSerializationType<std::vector<int>>("int_vector");
    S::template addSerializationType<std::vector<long>>("long_vector");
    S::template addSerializationType<math::vec2<int>>("vec2i");
    S::template addSerializationType<math::vec2<float>>("vec2f");
    S::template addSerializationType<math::vec3<float>>("vec3f");
    S::template addSerializationType<math::vec4<float>>("vec4f");
    S::template addSerializationType<math::vec2<double>>("vec2d");
    S::template addSerializationType<std::vector<math::vec2<double>>>("vec2d_vector");
    S::template addSerializationType<math::vec3<double>>("vec3d");
    S::template addSerializationType<math::vec4<double>>("vec4d");
    S::template addSerializationType<std::pair<math::vec4<float>, float>>("vec4f_float_pair");
    S::template addSerializationType<std::vector<ParameterMap>>("parameter_map_vector");
    S::template addSerializationType<ParameterMap>("parameter_map");
    S::template addSerializationType<StringPairVector>("string_string_pair_vector");
    S::template addSerializationType<std::vector<std::pair<std::wstring, std::string>>>(
        "wstring_string_pair_vector");
    S::template addSerializationType<std::vector<std::pair<std::wstring, std::wstring>>>(
        "wstring_wstring_pair_vector");
    // Registered twice in the table of names; the registry keeps one entry.
    S::template addSerializationType<StringPairVector>("string_string_pair_vector");
    S::template addSerializationType<std::vector<std::wstring>>("wstring_vector");
    S::template addSerializationType<std::vector<std::string>>("string_vector");
    S::template addSerializationType<std::vector<double>>("double_vector");
    S::template addSerializationType<std::vector<std::vector<double>>>("double_vector_vector");
    S::template addSerializationType<std::pair<std::string, float>>("string_float_pair");
    S::template addSerializationType<std::pair<std::wstring, float>>("wstring_float_pair");
    // The strings in these pairs are wide although the name begins with "string". The prefix test
    // in save therefore passes this type by, and it is stored wide.
    S::template addSerializationType<std::vector<std::pair<std::wstring, boost::any>>>(
        "string_any_pair_vector");
    S::template addSerializationType<std::vector<boost::any>>("any_vector");
    S::template addSerializationType<numeric::InterpolationCurveBuilder<double>>("interpolation_curve_builder_d");
    S::template addSerializationType<std::map<int, int>>("int_int_map");
}

std::string narrowAnyText(const std::wstring& text)
{
    std::string utf8;
    stdStringToUTF8(text, utf8);
    return utf8;
}

// The narrow twin of a value that holds wide strings (every wide string as
// UTF-8, every other member copied); an empty any when `value` holds none of
// the wide-string types.
boost::any narrowAnyTwin(const boost::any& value)
{
    // The pointer form of any_cast gives null when the type differs instead of throwing, which
    // lets the candidates be tried one after another.
    if (const auto* text = boost::any_cast<std::wstring>(&value))
        return boost::any(narrowAnyText(*text));
    if (const auto* pairs = boost::any_cast<std::vector<std::pair<std::wstring, std::string>>>(&value))
    {
        std::vector<std::pair<std::string, std::string>> narrow;
        narrow.reserve(pairs->size());
        for (const auto& p : *pairs)
            narrow.emplace_back(narrowAnyText(p.first), p.second);
        return boost::any(std::move(narrow));
    }
    if (const auto* pairs = boost::any_cast<std::vector<std::pair<std::wstring, std::wstring>>>(&value))
    {
        std::vector<std::pair<std::string, std::string>> narrow;
        narrow.reserve(pairs->size());
        for (const auto& p : *pairs)
            narrow.emplace_back(narrowAnyText(p.first), narrowAnyText(p.second));
        return boost::any(std::move(narrow));
    }
    if (const auto* texts = boost::any_cast<std::vector<std::wstring>>(&value))
    {
        std::vector<std::string> narrow;
        narrow.reserve(texts->size());
        for (const auto& t : *texts)
            narrow.push_back(narrowAnyText(t));
        return boost::any(std::move(narrow));
    }
    if (const auto* pair = boost::any_cast<std::pair<std::wstring, float>>(&value))
        return boost::any(std::make_pair(narrowAnyText(pair->first), pair->second));
    return boost::any();
}

// A type name read from a file, fit for a message: bounded, control bytes escaped.
std::string printableAnyTypeName(const std::string& name)
{
    constexpr std::size_t maxShown = 64;
    std::string shown;
    // The limit counts bytes of the name, not characters shown: 64 escaped bytes give 256
    // characters. The dots are added only when something was cut off, so a name of exactly 64
    // bytes has none.
    for (std::size_t i = 0; i < name.size() && i < maxShown; ++i)
    {
        // Plain char may be signed, and a byte such as 0xe4 would then be negative, fail the range
        // test wrongly sorted and give a negative index into the digits below.
        const auto c = static_cast<unsigned char>(name[i]);
        if (c >= 0x20 && c < 0x7f)
        {
            shown += static_cast<char>(c);
        }
        else
        {
            static const char digits[] = "0123456789abcdef";
            // Two hex digits follow, high half first. A line feed, 0x0a, gives digits[0] and
            // digits[10] and is shown as \x0a.
            shown += "\\x";
            shown += digits[c >> 4];
            shown += digits[c & 0xf];
        }
    }
    if (name.size() > maxShown)
        shown += "...";
    return shown;
}

std::string currentAnyKeyDescription()
{
    const std::string* key = detail::currentAnyValueKey();
    return key ? "the key \"" + printableAnyTypeName(*key) + "\"" : "a value outside any parameter map";
}

template <class Archive> void writeAnyTypeName(Archive& ar, const std::string& name)
{
    ar << boost::serialization::make_nvp("type", name);
}

} // namespace

// Null until init has run. Being a static member of the template, it is separate for each archive
// type, so a type registered for saving is not thereby known for loading.
template <class Archive>
boost::shared_ptr<SerializationTypesWrapper<Archive>> AnySerializer<Archive>::m_pAnySerializationTypes;

template <class Archive> void AnySerializer<Archive>::init()
{
    static std::once_flag created;
    // Threads that arrive together wait here until the registry is filled. If filling it throws,
    // the flag stays unset and the next call tries again.
    std::call_once(created,
                   []
                   {
                       m_pAnySerializationTypes = boost::make_shared<SerializationTypesWrapper<Archive>>();
                       addBuiltinAnySerializationTypes<Archive>();
                   });
}

template <class Archive> void AnySerializer<Archive>::serializeAny(Archive& ar, ValueRef value)
{
    // Must come before save and load, which both dereference the registry pointer without testing
    // it.
    init();
    // Decided at compile time, because an archive supports only one direction and the other branch
    // would not compile for it.
    if constexpr (Archive::is_saving::value)
        save(ar, value);
    else
        load(ar, value);
}

// Writes the type name and then the value. An empty value consists of the name alone, which is why
// load reads nothing more after "empty".
template <class Archive> void AnySerializer<Archive>::save(Archive& ar, const boost::any& value)
{
    if constexpr (Archive::is_saving::value)
    {
        if (value.empty())
        {
            writeAnyTypeName(ar, "empty");
            return;
        }

        // The search goes by the C++ type, so the any_casts on the value further down are certain
        // to match the name that was found.
        const auto* entry = m_pAnySerializationTypes->findByType(value.type());
        if (!entry)
        {
            // Every stored value must begin with a type name, so the value is
            // kept as an empty one rather than leaving the archive unreadable.
            errorLog(true) << "Value of " << currentAnyKeyDescription() << " not saved: its type "
                           << boost::core::demangle(value.type().name()) << " has no stored form.\n";
            writeAnyTypeName(ar, "empty");
            return;
        }

        const std::string& name = entry->first;
        // Compares the first seven characters, so "wstring" matches and so does a longer name such
        // as "wstring_vector".
        if (name.compare(0, 7, "wstring") == 0)
        {
            const boost::any narrow = narrowAnyTwin(value);
            if (!narrow.empty())
            {
                // The recursion ends after one step, since the twins' registered names begin with
                // "string". A std::wstring is thus stored under "string" and comes back from load
                // as a std::string, not as the wide type.
                save(ar, narrow);
                return;
            }
        }

        writeAnyTypeName(ar, name);
        // A NaN is stored as zero under the unchanged type name, so it reads back as 0.0. This
        // covers a lone double, and a lone float below; a NaN inside a vector or pair is passed on
        // as it is.
        if (name == "double" && std::isnan(boost::any_cast<double>(value)))
        {
            entry->second->doSave(ar, boost::any(0.0));
            return;
        }
        if (name == "float" && std::isnan(boost::any_cast<float>(value)))
        {
            entry->second->doSave(ar, boost::any(0.0f));
            return;
        }
        entry->second->doSave(ar, value);
    }
}

// Reads the name first, because only the name tells which wrapper knows the layout of the bytes
// that follow.
template <class Archive> void AnySerializer<Archive>::load(Archive& ar, boost::any& value)
{
    if constexpr (Archive::is_loading::value)
    {
        std::string name;
        ar >> boost::serialization::make_nvp("type", name);
        // The caller's any is left as it was passed in; it is not cleared here.
        if (name == "empty")
            return;

        auto* wrapper = m_pAnySerializationTypes->find(name);
        // The length of an unknown value cannot be worked out, so the rest of the archive could
        // not be read either. The name comes from the file and is therefore escaped for the
        // message.
        if (!wrapper)
            throw std::runtime_error("Unsupported file format: unknown value type \"" +
                                     printableAnyTypeName(name) + "\" (" + currentAnyKeyDescription() + ").");
        wrapper->doLoad(ar, value);
    }
}

// The member functions are defined in this source file, so these are the archive types that other
// sources can link against.
template class AnySerializer<boost::archive::binary_oarchive>;
template class AnySerializer<boost::archive::binary_iarchive>;
template class AnySerializer<ci::serialization::CheckedBinaryIArchive>;

namespace detail
{

namespace
{
// The key stack is per thread: archives on different threads never share it.
thread_local const std::string* anySerializationCurrentKey = nullptr;
} // namespace

// Keeps the address of the key, not a copy, so the string must outlive the scope. Scopes nest: one
// for "b" opened inside one for "a" remembers "a" and puts it back when it ends.
AnyValueKeyScope::AnyValueKeyScope(const std::string& key) : m_previous(anySerializationCurrentKey)
{
    anySerializationCurrentKey = &key;
}

AnyValueKeyScope::~AnyValueKeyScope()
{
    anySerializationCurrentKey = m_previous;
}

// Null while no scope is open on the calling thread. The pointer is good only as long as the scope
// that set it.
const std::string* currentAnyValueKey()
{
    return anySerializationCurrentKey;
}

} // namespace detail

} // namespace ci
