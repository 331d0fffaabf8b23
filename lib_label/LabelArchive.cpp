// The archive members of the label base and the five kinds, for the program's
// archives. Loading upgrades older versions and refuses newer ones with
// "Obsolete software"; the registrations are in each class's own file.

#include "LabelArchive.h"
#include "LabelKinds.h"

#include "StringUtils.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "any_serialization/AnySerialization.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"
#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/checked_load.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include <cstdint>
#include <set>
#include <stdexcept>

namespace Veltrin
{

namespace label_archive_detail
{

const char* const labelKey = "label";

// The value serializer stores wide texts as UTF-8; the keys that any kind
// holds as a wide text are wide again after loading.
const std::set<std::string>& wideTextKeys()
{
    // Built once, on the first call. The descriptors are initialised first because the loop reads
    // both lists. The set goes by key name alone: a key that is wide text in one kind is treated
    // as wide in all of them.
    static const std::set<std::string> keys = []
    {
        LabelValidator::initDescriptors();
        std::set<std::string> wide;
        for (const ci::DescriptorList* list : {&LabelValidator::m_descriptors, &LabelValidator::m_3DDescriptors})
            for (const ci::ParameterMap& kindDescriptor : *list)
            {
                ci::ParameterMap defaults;
                // The default value shows the type of a key, so a key without a default in any
                // kind is not recognised as wide.
                makeKindDefaults(defaults, ci::descriptorText(kindDescriptor, "__descriptor_name__"), *list);
                for (const auto& [key, value] : defaults)
                    if (value.type() == typeid(std::wstring))
                        wide.insert(key);
            }
        return wide;
    }();
    return keys;
}

// Values that are not narrow strings are left alone, among them texts that are wide already, so a
// second pass over the same map changes nothing.
void widenTexts(ci::ParameterMap& values)
{
    for (auto& [key, value] : values)
        if (const auto* narrow = boost::any_cast<std::string>(&value); narrow && wideTextKeys().count(key))
        {
            std::wstring wide;
            // The conversion goes into a separate string because the assignment below destroys the
            // narrow text that the pointer refers to.
            ci::UTF8ToStdString(*narrow, wide);
            value = wide;
        }
}

[[noreturn]] void obsolete()
{
    throw std::runtime_error("Obsolete software");
}

} // namespace label_archive_detail

// The fields form a fixed sequence that differs by version: 1 holds descriptors after the base, 2
// holds descriptors and the animation, 3 the animation alone. Saving writes the layout of version
// 3. After the reads, loading also rebuilds what is derived from the stored values.
template <class Archive> void LabelValidator::serialize(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    using namespace label_archive_detail;
    // Tested before the first field is touched, since the layout of a later version is not known
    // here.
    if (version > 3)
        obsolete();
    if constexpr (Archive::is_saving::value)
    {
        ar << make_nvp("parameter_map_validator", boost::serialization::base_object<ParameterMapAlgorithmValidator>(*this));
        // A fixed width keeps the stored size independent of the platform's int.
        const std::int32_t key = m_animationKey;
        ar << make_nvp("animation_key", key);
        ar << make_nvp("animated_parameters", m_animatedParameters);
    }
    else
    {
        ar >> make_nvp("parameter_map_validator", boost::serialization::base_object<ParameterMapAlgorithmValidator>(*this));
        if (version < 3)
        {
            // Older files stored the descriptors. They are read into a local and dropped, because
            // the stream has to move past them for the next field to be read correctly.
            ci::DescriptorList descriptors;
            ci::serialization::loadCheckedVector(ar, "descriptors", descriptors);
        }
        if (version >= 2)
        {
            // Both fields are read into locals first, so an exception in either read leaves the
            // animation members as they were.
            std::int32_t key = -1;
            std::map<int, ci::ParameterMap> animated;
            ar >> make_nvp("animation_key", key);
            ar >> make_nvp("animated_parameters", animated);
            m_animationKey = key;
            m_animatedParameters.swap(animated);
        }
        // The kind's defaults are looked up in the descriptors, so these have to be ready before
        // makeKindDefaults runs.
        initDescriptors();
        const std::string kind = labelKindOf(*this);
        ci::ParameterMap defaults;
        makeKindDefaults(defaults, kind, m_descriptors);
        defaults["__descriptor_name__"] = kind;
        // Every label has a label map: a stored node map without one gets the
        // defaults of the label's kind.
        if (ci::ParameterMap* label = ci::pparam(labelKey, parameter_map))
            widenTexts(*label);
        else
            parameter_map[labelKey] = defaults;
        for (auto& [view, values] : m_animatedParameters)
            widenTexts(values);
        // The load changed the parameters underneath, so the baked values and the cached layout no
        // longer fit. Both marks are set before baking, and getLabelParams is used only after it.
        m_bakeNeeded = true;
        m_layoutCache.valid = false;
        bakeLabelParams();
        // Older labels kept "auto_size" as a flag; the text form names the
        // automatic dimensions.
        const ci::ParameterMap& baked = getLabelParams();
        // A stored false becomes "none" and true becomes "xy"; a missing entry or one of another
        // type also gets "xy". An entry that is text already is kept.
        const auto autoSize = baked.find("auto_size");
        if (autoSize == baked.end() || autoSize->second.type() != typeid(std::string))
        {
            std::string upgraded = "xy";
            if (autoSize != baked.end() && autoSize->second.type() == typeid(bool) &&
                !boost::any_cast<bool>(autoSize->second))
                upgraded = "none";
            setLabelParam("auto_size", upgraded);
        }
    }
}

// The same line saves and loads, so both directions keep one layout. The version tested is that of
// this class; the base has its own and checks it in its own serialize.
template <class Archive> void ScreenLabelValidator::serialize(Archive& ar, const unsigned int version)
{
    if (version > 1)
        label_archive_detail::obsolete();
    ar& boost::serialization::make_nvp("label_validator", boost::serialization::base_object<LabelValidator>(*this));
}

template <class Archive> void WorldLabelValidator::serialize(Archive& ar, const unsigned int version)
{
    if (version > 1)
        label_archive_detail::obsolete();
    ar& boost::serialization::make_nvp("label_validator", boost::serialization::base_object<LabelValidator>(*this));
}

// The base is WorldLabelValidator, not LabelValidator: each level stores its direct base, which in
// turn stores the next. Skipping a level would change the stored layout.
template <class Archive> void WorldDirectedLabelValidator::serialize(Archive& ar, const unsigned int version)
{
    if (version > 1)
        label_archive_detail::obsolete();
    ar& boost::serialization::make_nvp("world_label_validator",
                                       boost::serialization::base_object<WorldLabelValidator>(*this));
}

template <class Archive> void WorldDimensionLabelValidator::serialize(Archive& ar, const unsigned int version)
{
    if (version > 1)
        label_archive_detail::obsolete();
    ar& boost::serialization::make_nvp("world_directed_label_validator",
                                       boost::serialization::base_object<WorldDirectedLabelValidator>(*this));
}

// Stores the base chain and then the sampled text. Version 1 held it as a wide string, version 2
// holds UTF-8, and the two loading branches follow that difference.
template <class Archive> void WorldSampleLabelValidator::serialize(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    if (version > 2)
        label_archive_detail::obsolete();
    ar& make_nvp("world_directed_label_validator", boost::serialization::base_object<WorldDirectedLabelValidator>(*this));
    if constexpr (Archive::is_saving::value)
    {
        // The archive gets a narrow UTF-8 string, which does not depend on the platform's width of
        // wchar_t.
        std::string text;
        ci::stdStringToUTF8(m_sampleText, text);
        ar << make_nvp("String", text);
    }
    else
    {
        // The stored text shows until the label samples again with a results manager.
        std::wstring text;
        if (version >= 2)
        {
            std::string utf8;
            ar >> make_nvp("String", utf8);
            ci::UTF8ToStdString(utf8, text);
        }
        else
            ar >> make_nvp("sample", text);
        // Swapping after the read means that a failed load leaves the previous text in place.
        m_sampleText.swap(text);
    }
}

// The serialize bodies exist in this file alone, so each archive type has to be listed here: one
// for saving and two for loading. Using another archive type elsewhere would fail at link time.
#define VELTRIN_LABEL_ARCHIVES(Class)                                                                          \
    template void Class::serialize(boost::archive::binary_oarchive&, unsigned int);                            \
    template void Class::serialize(boost::archive::binary_iarchive&, unsigned int);                            \
    template void Class::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);

// A label class added later needs its own line here, besides its registration.
VELTRIN_LABEL_ARCHIVES(LabelValidator)
VELTRIN_LABEL_ARCHIVES(ScreenLabelValidator)
VELTRIN_LABEL_ARCHIVES(WorldLabelValidator)
VELTRIN_LABEL_ARCHIVES(WorldDirectedLabelValidator)
VELTRIN_LABEL_ARCHIVES(WorldDimensionLabelValidator)
VELTRIN_LABEL_ARCHIVES(WorldSampleLabelValidator)

#undef VELTRIN_LABEL_ARCHIVES

} // namespace Veltrin
