/*
 * Gives the settings tests a controllable system language, strict comparison of stored values,
 * access to groups and a round trip through archive bytes. The language object swaps a
 * process-wide query and rebuilds the shared descriptor table, which isComplete() then walks to
 * check a settings object. sameValue() and sameMap() call each other, so nested groups are
 * compared to any depth. Bytes from settingsBytes() are meant for settingsFromBytes(), and both
 * open their archives with flags 0 so that the header is written and expected alike.
 */
#include "SettingsTestSupport.h"

#include "any_serialization/AnySerialization.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"
#include "serialization/CheckedBinaryIArchive.h"

#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/nvp.hpp>

#include <sstream>
#include <stdexcept>
#include <typeinfo>

namespace Veltrin::test
{

namespace
{

// Both values must already be known to hold a T, since any_cast throws bad_any_cast otherwise;
// sameValue() compares the types first.
template <class T> bool same(const boost::any& a, const boost::any& b)
{
    return boost::any_cast<T>(a) == boost::any_cast<T>(b);
}

} // namespace

ScopedSystemLanguage::ScopedSystemLanguage(int language)
{
    // Static so that the lambda can return it without a capture. All instances share it, and the
    // latest one constructed sets the answer.
    static int current = 0;
    current = language;
    m_previous = replaceSystemLanguageQuery([] { return current; });
    // Comes last because the rebuild must already see the new query and its language.
    Settings::initDescriptors();
}

ScopedSystemLanguage::~ScopedSystemLanguage()
{
    // The earlier query goes back before the rebuild; in the other order the table would be built
    // for the temporary language and stay that way.
    replaceSystemLanguageQuery(m_previous);
    Settings::initDescriptors();
}

bool sameValue(const boost::any& a, const boost::any& b)
{
    // Two empty values are equal, and an empty one never equals a filled one. Types must then
    // match exactly, so int 1 and double 1.0 differ.
    if (a.empty() || b.empty())
        return a.empty() && b.empty();
    if (a.type() != b.type())
        return false;
    const std::type_info& t = a.type();
    if (t == typeid(bool))
        return same<bool>(a, b);
    if (t == typeid(int))
        return same<int>(a, b);
    if (t == typeid(float))
        return same<float>(a, b);
    if (t == typeid(double))
        return same<double>(a, b);
    if (t == typeid(std::string))
        return same<std::string>(a, b);
    if (t == typeid(std::wstring))
        return same<std::wstring>(a, b);
    if (t == typeid(ci::math::vec4<float>))
        return same<ci::math::vec4<float>>(a, b);
    if (t == typeid(std::vector<std::wstring>))
        return same<std::vector<std::wstring>>(a, b);
    if (t == typeid(std::vector<std::string>))
        return same<std::vector<std::string>>(a, b);
    if (t == typeid(ci::ParameterMap))
        return sameMap(boost::any_cast<const ci::ParameterMap&>(a),
                       boost::any_cast<const ci::ParameterMap&>(b));
    // An unlisted type throws instead of returning false, so a gap in this list is not mistaken
    // for a difference in the settings.
    throw std::logic_error(std::string("sameValue: no comparison for ") + t.name());
}

bool sameMap(const ci::ParameterMap& a, const ci::ParameterMap& b)
{
    if (a.size() != b.size())
        return false;
    // The size check above lets y advance with x without its own end test. Walking in step relies
    // on both maps giving equal keys in the same order.
    for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y)
        if (x->first != y->first || !sameValue(x->second, y->second))
            return false;
    return true;
}

const ci::ParameterMap& group(const Settings& settings, const char* bind)
{
    const ci::ParameterMap* g = ci::pparam(bind, settings.m_parameters);
    if (!g)
        throw std::runtime_error(std::string("no settings group ") + bind);
    return *g;
}

ci::ParameterMap& group(Settings& settings, const char* bind)
{
    // Points into the settings object itself, so changes made through the returned reference are
    // seen by its readers. Erasing the group ends the reference's validity.
    ci::ParameterMap* g = ci::pparam(bind, settings.m_parameters);
    if (!g)
        throw std::runtime_error(std::string("no settings group ") + bind);
    return *g;
}

bool isComplete(const Settings& settings)
{
    for (const ci::ParameterMap& groupDescriptor : Settings::getParameterDescriptors())
    {
        const ci::ParameterMap* g =
            ci::pparam(ci::descriptorText(groupDescriptor, "bind").c_str(), settings.m_parameters);
        // The null test must come first, as g is dereferenced right after it. A group found under
        // the right key still fails if its descriptor name differs from the table's.
        if (!g || ci::descriptorText(*g, "__descriptor_name__") !=
                      ci::descriptorText(groupDescriptor, "__descriptor_name__"))
            return false;
        const ci::ParameterMapVector descriptors = ci::getParameterSubDefinitions(groupDescriptor);
        for (int i = 0; i < descriptors.size(); ++i)
        {
            const auto value = g->find(ci::descriptorText(descriptors[i], "bind"));
            if (value == g->end())
                return false;
        }
    }
    return true;
}

std::string settingsBytes(const Settings& settings)
{
    std::ostringstream out(std::ios::out | std::ios::binary);
    {
        // The inner scope destroys the archive before the string is taken, so that whatever it
        // still buffers has reached the stream.
        boost::archive::binary_oarchive ar(out, 0);
        ar << boost::serialization::make_nvp("settings", settings);
    }
    return out.str();
}

Settings settingsFromBytes(const std::string& bytes)
{
    std::istringstream in(bytes, std::ios::in | std::ios::binary);
    ci::serialization::CheckedBinaryIArchive ar(in, 0);
    Settings settings;
    ar >> boost::serialization::make_nvp("settings", settings);
    return settings;
}

std::string archiveHeaderBytes()
{
    std::ostringstream out(std::ios::out | std::ios::binary);
    {
        // Constructing the archive is enough to write the header.
        boost::archive::binary_oarchive ar(out, 0);
    }
    return out.str();
}

} // namespace Veltrin::test
