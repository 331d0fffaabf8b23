// Label archives: the current form round trip, older class versions written
// by hand-built stand-ins of the old classes, refused newer versions, shared
// labels of ordered labels, the Boost 1.32 pointer layout, and damaged bytes.

#include "serialization/shared_ptr.h"

#include "LabelArchive.h"
#include "LabelGUIManager.h"
#include "OrderedLabelArchive.h"

#include "AnySerializationTypes.h"
#include "algorithm_validator/AlgorithmValidatorSharedCounts.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "any_serialization/AnySerialization.h"
#include "StringUtils.h"
#include "parameter/Descriptors.h"
#include "parameter/ParameterComparison.h"
#include "parameter/Parameters.h"
#include "serialization/CheckedBinaryIArchive.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/make_shared.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/vector.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{

using namespace Veltrin;
using LabelPtr = boost::shared_ptr<LabelValidator>;
using vec3f = ci::math::vec3<float>;
using vec2f = ci::math::vec2<float>;
using vec4f = ci::math::vec4<float>;

void registerTypes()
{
    static const bool done = []
    {
        addAnySerializationTypes();
        ci::AnySerializer<boost::archive::binary_oarchive>::init();
        ci::AnySerializer<boost::archive::binary_iarchive>::init();
        ci::AnySerializer<ci::serialization::CheckedBinaryIArchive>::init();
        return true;
    }();
    (void)done;
}

template <class T> std::string save(const T& value)
{
    registerTypes();
    std::ostringstream stream(std::ios::binary);
    {
        boost::archive::binary_oarchive archive(stream);
        archive << boost::serialization::make_nvp("value", value);
    }
    return stream.str();
}

template <class Archive = ci::serialization::CheckedBinaryIArchive, class T>
void load(const std::string& bytes, T& value)
{
    registerTypes();
    std::istringstream stream(bytes, std::ios::binary);
    Archive archive(stream);
    archive >> boost::serialization::make_nvp("value", value);
}

// Stand-ins that write the members of the old class versions. They track
// their objects, as the real classes do (they are saved through pointers).
template <unsigned V> struct OldBase
{
    ci::ParameterMapAlgorithmValidator node{"old", ci::DescriptorList()};
    std::int32_t animationKey = 4;
    std::map<int, ci::ParameterMap> animated;
    template <class Archive> void serialize(Archive& ar, unsigned int)
    {
        ar& boost::serialization::make_nvp("parameter_map_validator", node);
        if (V < 3)
        {
            ci::DescriptorList descriptors(2, ci::ParameterMap{{"bind", std::string("x")}});
            ar& boost::serialization::make_nvp("descriptors", descriptors);
        }
        if (V >= 2)
        {
            ar& boost::serialization::make_nvp("animation_key", animationKey);
            ar& boost::serialization::make_nvp("animated_parameters", animated);
        }
    }
};

template <unsigned V, class Inner> struct OldLayer
{
    Inner inner;
    template <class Archive> void serialize(Archive& ar, unsigned int)
    {
        ar& boost::serialization::make_nvp("base", inner);
    }
};

template <unsigned V, class Inner> struct OldSample
{
    Inner inner;
    std::wstring wide;
    std::string utf8;
    template <class Archive> void serialize(Archive& ar, unsigned int)
    {
        ar& boost::serialization::make_nvp("base", inner);
        if (V >= 2)
            ar& boost::serialization::make_nvp("String", utf8);
        else
            ar& boost::serialization::make_nvp("sample", wide);
    }
};

} // namespace

namespace boost::serialization
{
template <unsigned V> struct version<OldBase<V>>
{
    typedef mpl::int_<V> type;
    typedef mpl::integral_c_tag tag;
    BOOST_STATIC_CONSTANT(int, value = V);
};
template <unsigned V, class I> struct version<OldLayer<V, I>>
{
    typedef mpl::int_<V> type;
    typedef mpl::integral_c_tag tag;
    BOOST_STATIC_CONSTANT(int, value = V);
};
template <unsigned V, class I> struct version<OldSample<V, I>>
{
    typedef mpl::int_<V> type;
    typedef mpl::integral_c_tag tag;
    BOOST_STATIC_CONSTANT(int, value = V);
};
template <unsigned V> struct tracking_level<OldBase<V>>
{
    typedef mpl::integral_c_tag tag;
    typedef mpl::int_<track_always> type;
    BOOST_STATIC_CONSTANT(int, value = type::value);
};
template <unsigned V, class I> struct tracking_level<OldLayer<V, I>>
{
    typedef mpl::integral_c_tag tag;
    typedef mpl::int_<track_always> type;
    BOOST_STATIC_CONSTANT(int, value = type::value);
};
template <unsigned V, class I> struct tracking_level<OldSample<V, I>>
{
    typedef mpl::integral_c_tag tag;
    typedef mpl::int_<track_always> type;
    BOOST_STATIC_CONSTANT(int, value = type::value);
};
} // namespace boost::serialization

namespace
{

// A world label object of the given versions, loaded as a WorldLabelValidator.
template <unsigned KindVersion, unsigned BaseVersion>
std::string oldWorldLabel(const ci::ParameterMap& labelMap)
{
    OldLayer<KindVersion, OldBase<BaseVersion>> old;
    old.inner.node.getParameterMap()["label"] = labelMap;
    old.inner.animated[4]["text"] = std::wstring(L"per view");
    return save(old);
}

ci::ParameterMap worldLabelMap()
{
    WorldLabelValidator label(L"w");
    ci::ParameterMap map = label.ParameterMapAlgorithmValidator::getParameterMap().at("label").type() ==
                                   typeid(ci::ParameterMap)
                               ? boost::any_cast<ci::ParameterMap>(
                                     label.ParameterMapAlgorithmValidator::getParameterMap().at("label"))
                               : ci::ParameterMap();
    map["__descriptor_name__"] = std::string("__world__");
    return map;
}

// The keys whose values differ (the nested label map key by key).
std::string differingKeys(const ci::ParameterMap& a, const ci::ParameterMap& b)
{
    std::string out;
    for (const auto& [key, value] : a)
    {
        if (!b.count(key))
        {
            out += key + "(missing) ";
            continue;
        }
        if (value.type() == typeid(ci::ParameterMap) && b.at(key).type() == typeid(ci::ParameterMap))
        {
            out += differingKeys(boost::any_cast<const ci::ParameterMap&>(value),
                                 boost::any_cast<const ci::ParameterMap&>(b.at(key)));
            continue;
        }
        if (!ci::sameParameterMaps(ci::ParameterMap{{key, value}}, ci::ParameterMap{{key, b.at(key)}}))
            out += key + "(" + value.type().name() + "/" + b.at(key).type().name() + ") ";
    }
    return out;
}

// A group of the five kinds made by the editor, with per-view values.
struct Group
{
    boost::shared_ptr<ci::DictionaryAlgorithmValidator> dictionary =
        boost::make_shared<ci::DictionaryAlgorithmValidator>("dictionary");
    std::vector<boost::shared_ptr<OrderedLabel>> ordered;

    template <class Archive> void serialize(Archive& ar, unsigned int)
    {
        ar& boost::serialization::make_nvp("dictionary", dictionary);
        ar& boost::serialization::make_nvp("ordered", ordered);
    }

    std::vector<LabelPtr> labels() const
    {
        std::vector<LabelPtr> out;
        for (const auto& entry : dictionary->getValidators("labels"))
            if (auto label = boost::dynamic_pointer_cast<LabelValidator>(entry.second.lock()))
                out.push_back(label);
        return out;
    }
};

Group makeGroup()
{
    Group group;
    LabelGUIManager editor({}, {}, {}, group.dictionary, {}, 40);
    int view = 0;
    for (const char* kind :
         {"__screen__", "__world__", "__world_directed__", "__world_dimension__", "__world_sample__"})
    {
        editor.setViewID(view++);
        const LabelPtr label = editor.createLabel(kind, false);
        label->setLabelParam("text_animation", true);
        label->setLabelParam("text", std::wstring(L"\u00b0C in view ") + std::to_wstring(view));
        label->setLabelParam("auto_size", std::string(view % 2 ? "x" : "none"));
    }
    editor.setLayerName(1, L"Dimensions");
    const auto labels = group.labels();
    auto first = boost::make_shared<OrderedLabel>();
    first->label = labels[1];
    first->position = 10.0f;
    auto second = boost::make_shared<OrderedLabel>();
    second->label = labels[2];
    second->prevOrderedLabel = first;
    second->position = 20.0f;
    second->newPosition = 22.0f;
    second->size = 3.5f;
    group.ordered = {first, second};
    return group;
}

TEST(LabelArchiveTest, AGroupOfEveryKindRoundTripsByteForByte)
{
    const Group group = makeGroup();
    const std::string bytes = save(group);
    for (const char* key : {"vel_trin_screen_label_validator", "vel_trin_world_label_validator",
                            "vel_trin_world_directed_label_validator", "vel_trin_world_dimension_label_validator",
                            "vel_trin_world_sample_label_validator"})
        EXPECT_NE(bytes.find(key), std::string::npos) << key;

    Group loaded;
    load(bytes, loaded);
    const auto before = group.labels();
    const auto after = loaded.labels();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
    {
        SCOPED_TRACE(before[i]->getName());
        EXPECT_EQ(typeid(*after[i]), typeid(*before[i]));
        EXPECT_EQ(after[i]->getName(), before[i]->getName());
        EXPECT_EQ(differingKeys(before[i]->ParameterMapAlgorithmValidator::getParameterMap(),
                                after[i]->ParameterMapAlgorithmValidator::getParameterMap()),
                  "");
        EXPECT_EQ(after[i]->getAnimationKey(), before[i]->getAnimationKey());
        ASSERT_EQ(after[i]->getAnimatedParameters().size(), before[i]->getAnimatedParameters().size());
        for (const auto& [key, values] : before[i]->getAnimatedParameters())
            EXPECT_EQ(differingKeys(values, after[i]->getAnimatedParameters().at(key)), "");
    }
    ASSERT_EQ(loaded.ordered.size(), 2u);
    EXPECT_EQ(loaded.ordered[0]->label, after[1]) << "ordered labels share the group's label objects";
    EXPECT_EQ(loaded.ordered[1]->label, after[2]);
    EXPECT_EQ(loaded.ordered[1]->prevOrderedLabel, loaded.ordered[0]);
    EXPECT_FLOAT_EQ(loaded.ordered[1]->newPosition, 22.0f);
    EXPECT_FLOAT_EQ(loaded.ordered[1]->size, 3.5f);
    EXPECT_EQ(save(loaded), bytes) << "save, load and save again gives the same bytes";
}

TEST(LabelArchiveTest, EveryDefaultValueKeepsItsType)
{
    // An unregistered value type would be saved empty and lost.
    LabelValidator::initDescriptors();
    for (const auto* descriptors : {&LabelValidator::m_descriptors, &LabelValidator::m_3DDescriptors})
    {
        Group group;
        LabelGUIManager editor({}, {}, {}, group.dictionary, {}, 0);
        for (const char* kind :
             {"__screen__", "__world__", "__world_directed__", "__world_dimension__", "__world_sample__"})
            editor.createLabel(kind, false);
        (void)descriptors;
        Group loaded;
        load(save(group), loaded);
        const auto before = group.labels();
        const auto after = loaded.labels();
        ASSERT_EQ(after.size(), 5u);
        for (std::size_t i = 0; i < before.size(); ++i)
        {
            const ci::ParameterMap& a = before[i]->getLabelParams();
            const ci::ParameterMap& b = after[i]->getLabelParams();
            for (const auto& [key, value] : b)
                EXPECT_TRUE(a.count(key) || key == "auto_size") << key;
            for (const auto& [key, value] : a)
            {
                ASSERT_TRUE(b.count(key)) << key;
                EXPECT_EQ(b.at(key).type(), value.type()) << key;
                EXPECT_FALSE(b.at(key).empty()) << key;
            }
        }
    }
}

TEST(LabelArchiveTest, VersionOneLabelsAreUpgraded)
{
    struct Case
    {
        const char* what;
        boost::any autoSize;
        std::string expected;
    };
    for (const Case& c : std::vector<Case>{{"true", true, "xy"}, {"false", false, "none"}, {"missing", {}, "xy"}})
    {
        SCOPED_TRACE(c.what);
        ci::ParameterMap map = worldLabelMap();
        map.erase("auto_size");
        if (!c.autoSize.empty())
            map["auto_size"] = c.autoSize;
        const std::string bytes = oldWorldLabel<1, 1>(map);
        WorldLabelValidator label;
        load(bytes, label);
        EXPECT_EQ(ci::descriptorText(label.getLabelParams(), "auto_size"), c.expected);
        EXPECT_EQ(label.getAnimationKey(), -1);
        ASSERT_EQ(label.getAnimatedParameters().size(), 1u) << "only the upgrade is recorded";
        EXPECT_EQ(ci::descriptorText(label.getAnimatedParameters().at(-1), "auto_size"), c.expected);

        WorldLabelValidator unchecked;
        load<boost::archive::binary_iarchive>(bytes, unchecked);
        EXPECT_EQ(ci::descriptorText(unchecked.getLabelParams(), "auto_size"), c.expected);
    }
    {
        SCOPED_TRACE("version 2 keeps its per-view values and drops its descriptors");
        WorldLabelValidator label;
        load(oldWorldLabel<1, 2>(worldLabelMap()), label);
        EXPECT_EQ(label.getAnimationKey(), 4);
        ASSERT_TRUE(label.getAnimatedParameters().count(4));
        std::wstring text;
        EXPECT_TRUE(ci::get_param("text", label.getAnimatedParameters().at(4), text));
        EXPECT_EQ(text, L"per view");
    }
    {
        SCOPED_TRACE("a node map without a label map gets the kind's defaults");
        OldLayer<1, OldBase<3>> old;
        WorldLabelValidator label;
        load(save(old), label);
        EXPECT_EQ(ci::descriptorText(label.getLabelParams(), "__descriptor_name__"), "__world__");
        EXPECT_EQ(ci::descriptorText(label.getLabelParams(), "auto_size"), "xy");
        EXPECT_TRUE(label.getLabelParams().count("position"));
    }
}

TEST(LabelArchiveTest, NewerVersionsAreRefused)
{
    const auto refused = [](const std::string& bytes, auto& label)
    {
        try
        {
            load(bytes, label);
        }
        catch (const std::runtime_error& error)
        {
            return std::string(error.what());
        }
        return std::string("loaded");
    };
    WorldLabelValidator world;
    EXPECT_EQ(refused(oldWorldLabel<1, 4>(worldLabelMap()), world), "Obsolete software") << "base of version 4";
    EXPECT_EQ(refused(oldWorldLabel<2, 3>(worldLabelMap()), world), "Obsolete software") << "kind of version 2";
    WorldSampleLabelValidator sample;
    OldSample<3, OldLayer<1, OldLayer<1, OldBase<3>>>> newerSample;
    EXPECT_EQ(refused(save(newerSample), sample), "Obsolete software");
    OrderedLabel ordered;
    OldLayer<2, OldBase<3>> newerOrdered;
    EXPECT_EQ(refused(save(newerOrdered), ordered), "Obsolete software");
}

TEST(LabelArchiveTest, SampleTextsOfEveryVersion)
{
    const std::wstring text = L"12.5 \u00b0C (\u03bb 0.04)";
    {
        SCOPED_TRACE("version 1: a wide text, written again as version 2");
        OldSample<1, OldLayer<1, OldLayer<1, OldBase<3>>>> old;
        old.wide = text;
        WorldSampleLabelValidator label;
        load(save(old), label);
        EXPECT_EQ(label.getSampleText(), text);
        label.invalidate();
        EXPECT_FALSE(label.validate()) << "without results the stored text stays";
        EXPECT_EQ(label.getSampleText(), text);

        OldSample<2, OldLayer<1, OldLayer<1, OldBase<3>>>> rewritten;
        load<boost::archive::binary_iarchive>(save(label), rewritten);
        std::wstring decoded;
        ci::UTF8ToStdString(rewritten.utf8, decoded);
        EXPECT_EQ(decoded, text);
    }
    {
        SCOPED_TRACE("version 2: UTF-8");
        OldSample<2, OldLayer<1, OldLayer<1, OldBase<3>>>> old;
        ci::stdStringToUTF8(text, old.utf8);
        WorldSampleLabelValidator label;
        load(save(old), label);
        EXPECT_EQ(label.getSampleText(), text);
    }
}

TEST(LabelArchiveTest, PointersRestoreTheirKind)
{
    const LabelPtr dimension = boost::make_shared<WorldDimensionLabelValidator>(L"d");
    LabelPtr loaded;
    load(save(dimension), loaded);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(dynamic_cast<WorldDimensionLabelValidator*>(loaded.get()));

    const OrderedLabel fresh;
    EXPECT_FALSE(fresh.label);
    EXPECT_FALSE(fresh.prevOrderedLabel);
    EXPECT_EQ(fresh.position, 0.0f);
    EXPECT_EQ(fresh.newPosition, 0.0f);
    EXPECT_EQ(fresh.size, 0.0f);
}

// Labels written by Boost 1.32, whose shared pointers stored the object and
// then the reference counter (a polymorphic record exported as "__shared_ptr_"
// followed by the class key, whose constructor data points back at the
// object). The program cannot write that layout any more, so the archive is
// written here byte by byte, in the framing of binary_oarchive: a holder of a
// world label, a dimension label, the world label again and an ordered label
// of the world label. The same builder writes the current layout too, which
// must equal what the program saves: that keeps the hand-written framing true.
struct LabelPointers
{
    LabelPtr world;
    LabelPtr dimension;
    LabelPtr sameWorld;
    boost::shared_ptr<OrderedLabel> ordered;

    template <class Archive> void serialize(Archive& ar, unsigned int)
    {
        ar& boost::serialization::make_nvp("world", world);
        ar& boost::serialization::make_nvp("dimension", dimension);
        ar& boost::serialization::make_nvp("same_world", sameWorld);
        ar& boost::serialization::make_nvp("ordered", ordered);
    }
};

class ArchiveBytes
{
public:
    ArchiveBytes()
    {
        // The header as binary_oarchive writes it (signature, library version, sizes).
        std::ostringstream stream(std::ios::binary);
        {
            boost::archive::binary_oarchive archive(stream);
        }
        m_bytes = stream.str();
    }

    template <class T> ArchiveBytes& raw(T value)
    {
        m_bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
        return *this;
    }
    ArchiveBytes& classId(std::int16_t id) { return raw(id); }
    ArchiveBytes& objectId(std::uint32_t id) { return raw(id); }
    ArchiveBytes& text(const std::string& s)
    {
        raw(static_cast<std::uint64_t>(s.size()));
        m_bytes += s;
        return *this;
    }
    // The first record of a class: its tracking flag and class version.
    ArchiveBytes& classInfo(bool tracked, std::uint32_t version)
    {
        return raw(static_cast<std::uint8_t>(tracked)).raw(version);
    }
    // An empty collection: (class info,) count and item version.
    ArchiveBytes& emptyCollection(bool firstOfItsClass, std::uint32_t itemVersion)
    {
        if (firstOfItsClass)
            classInfo(false, 0);
        return raw(std::uint64_t(0)).raw(itemVersion);
    }
    const std::string& bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

// The members of a label with an empty node map, from its label base on.
// `first`: the first label of the archive, which writes the class records of
// the bases and members.
void labelMembers(ArchiveBytes& b, const std::string& name, bool first, std::uint32_t nodeId,
                  std::uint32_t mapId)
{
    if (first)
        b.classInfo(false, 3).classInfo(true, 1); // LabelValidator, ParameterMapAlgorithmValidator
    b.objectId(nodeId);
    if (first)
        b.classInfo(false, 1); // AlgorithmValidator
    b.text(name).raw(std::uint8_t(1));
    b.emptyCollection(first, 0).emptyCollection(first, 1); // inputs (weak), outputs (shared)
    b.emptyCollection(first, 0).emptyCollection(false, 0); // bind maps
    if (first)
        b.classInfo(true, 0); // the parameter map
    b.objectId(mapId).raw(std::uint64_t(0)).raw(std::uint32_t(0));
    b.raw(std::int32_t(-1)).emptyCollection(first, 0); // animation key, per-view values
}

// Object ids in order: world 0, its node 1, its map 2, [its counter 3,]
// dimension, its directed base, world base, node, map[, counter], ordered label[, counter].
std::string labelPointerBytes(bool boost132)
{
    const std::string worldKey = "vel_trin_world_label_validator";
    const std::string dimensionKey = "vel_trin_world_dimension_label_validator";
    const std::int16_t nullPointer = -1;
    const std::uint32_t pointerVersion = boost132 ? 0 : 1;
    // Class ids: the holder 0, shared_ptr<LabelValidator> 1, then in order of
    // first use. The 1.32 pointer registers the counter of its own type (2)
    // before it writes the object; a label's members bring eight classes.
    const std::int16_t world = boost132 ? 3 : 2;
    const std::int16_t worldCounter = world + 10; // after the shared count's class
    const std::int16_t dimension = boost132 ? worldCounter + 1 : world + 9;
    const std::int16_t dimensionCounter = dimension + 2; // after the directed base
    const std::int16_t orderedPointer = boost132 ? dimensionCounter + 1 : dimension + 2;
    const std::int16_t orderedCounter = orderedPointer + 1;
    const std::int16_t ordered = boost132 ? orderedCounter + 1 : orderedPointer + 1;

    std::uint32_t nextObject = 0;
    const auto counterOf = [&](ArchiveBytes& b, std::int16_t counterClass, const std::string* key,
                               std::int16_t objectClass, std::uint32_t object)
    {
        // The shared count's counter: class (with its key when first met), then
        // its constructor data, a pointer back at the object.
        if (key)
            b.classId(counterClass).text(*key).classInfo(true, 0);
        else
            b.classId(counterClass).classInfo(true, 0);
        b.objectId(nextObject++).classId(objectClass).objectId(object);
    };

    ArchiveBytes b;
    b.classInfo(false, 0);              // the holder
    b.classInfo(false, pointerVersion); // shared_ptr<LabelValidator>

    // The world label.
    const std::uint32_t worldObject = nextObject++;
    b.classId(world).text(worldKey).classInfo(true, 1).objectId(worldObject);
    labelMembers(b, "w", true, nextObject, nextObject + 1);
    nextObject += 2;
    std::uint32_t worldCounterObject = 0;
    if (boost132)
    {
        b.classInfo(false, 0); // shared_count
        const std::string key = "__shared_ptr_" + worldKey;
        worldCounterObject = nextObject;
        counterOf(b, worldCounter, &key, world, worldObject);
    }

    // The dimension label: its own class, the directed base first met here.
    const std::uint32_t dimensionObject = nextObject++;
    b.classId(dimension).text(dimensionKey).classInfo(true, 1).objectId(dimensionObject);
    b.classInfo(true, 1).objectId(nextObject++); // WorldDirectedLabelValidator
    b.objectId(nextObject++);                    // WorldLabelValidator
    labelMembers(b, "d", false, nextObject, nextObject + 1);
    nextObject += 2;
    if (boost132)
    {
        const std::string key = "__shared_ptr_" + dimensionKey;
        counterOf(b, dimensionCounter, &key, dimension, dimensionObject);
    }

    // The world label again: references to the object and its counter.
    b.classId(world).objectId(worldObject);
    if (boost132)
        b.classId(worldCounter).objectId(worldCounterObject);

    // The ordered label of the world label; its counter class was registered
    // by its pointer's save, so it is written without its key.
    b.classInfo(false, pointerVersion); // shared_ptr<OrderedLabel>
    const std::uint32_t orderedObject = nextObject++;
    b.classId(ordered).classInfo(true, 1).objectId(orderedObject);
    b.classId(world).objectId(worldObject);
    if (boost132)
        b.classId(worldCounter).objectId(worldCounterObject);
    b.classId(nullPointer); // no previous entry
    if (boost132)
        b.classId(nullPointer);
    b.raw(1.5f).raw(0.0f).raw(0.0f);
    if (boost132)
        counterOf(b, orderedCounter, nullptr, ordered, orderedObject);
    return b.bytes();
}

TEST(LabelArchiveTest, LabelsInTheBoost132PointerLayoutLoadShared)
{
    {
        SCOPED_TRACE("the hand-written framing is binary_oarchive's");
        LabelPointers current;
        current.world = boost::make_shared<WorldLabelValidator>(L"w");
        current.world->ParameterMapAlgorithmValidator::getParameterMap().clear();
        current.dimension = boost::make_shared<WorldDimensionLabelValidator>(L"d");
        current.dimension->ParameterMapAlgorithmValidator::getParameterMap().clear();
        current.sameWorld = current.world;
        current.ordered = boost::make_shared<OrderedLabel>();
        current.ordered->label = current.world;
        current.ordered->position = 1.5f;
        EXPECT_EQ(labelPointerBytes(false), save(current));
    }

    const std::string old = labelPointerBytes(true);
    const auto check = [](const LabelPointers& loaded)
    {
        ASSERT_TRUE(loaded.world && loaded.dimension && loaded.sameWorld && loaded.ordered);
        EXPECT_EQ(typeid(*loaded.world), typeid(WorldLabelValidator));
        EXPECT_EQ(typeid(*loaded.dimension), typeid(WorldDimensionLabelValidator));
        EXPECT_EQ(loaded.world->getName(), "w");
        EXPECT_EQ(loaded.dimension->getName(), "d");
        EXPECT_EQ(loaded.sameWorld, loaded.world) << "one object, not a copy";
        EXPECT_EQ(loaded.ordered->label, loaded.world);
        EXPECT_EQ(loaded.world.use_count(), 3) << "the three pointers share one owner";
        EXPECT_EQ(loaded.dimension.use_count(), 1);
        EXPECT_EQ(loaded.ordered.use_count(), 1);
        EXPECT_FALSE(loaded.ordered->prevOrderedLabel);
        EXPECT_FLOAT_EQ(loaded.ordered->position, 1.5f);
        // A stored node map without a label map takes its kind's defaults.
        EXPECT_EQ(ci::descriptorText(loaded.world->getLabelParams(), "__descriptor_name__"), "__world__");
        EXPECT_EQ(ci::descriptorText(loaded.dimension->getLabelParams(), "__descriptor_name__"),
                  "__world_dimension__");
        EXPECT_EQ(ci::descriptorText(loaded.world->getLabelParams(), "auto_size"), "xy");
    };
    LabelPointers checked;
    load(old, checked);
    check(checked);
    LabelPointers unchecked;
    load<boost::archive::binary_iarchive>(old, unchecked);
    check(unchecked);

    // Saved again, the labels take the current layout and load as before.
    LabelPointers again;
    load(save(checked), again);
    check(again);

    // Every cut and one flipped bit in every byte: the old layout's own
    // records (counters built in place, pointers handed over to the new
    // owners) fail cleanly too, and what loads saves again.
    for (std::size_t i = 0; i < 2 * old.size(); ++i)
    {
        std::string damaged = old;
        if (i < old.size())
            damaged.resize(i);
        else
            damaged[i - old.size()] ^= static_cast<char>(1u << (i % 8));
        LabelPointers loaded;
        try
        {
            load(damaged, loaded);
        }
        catch (const std::runtime_error& error)
        {
            const std::string what = error.what();
            EXPECT_TRUE(what == "Unsupported file format" || what == "Obsolete software") << what;
            continue;
        }
        EXPECT_GE(i, old.size()) << "a cut archive loaded";
        EXPECT_FALSE(save(loaded).empty());
    }
}

TEST(LabelArchiveTest, DamagedArchivesFailCleanlyOrLoadUsableLabels)
{
    const std::string bytes = save(makeGroup());
    std::mt19937 random(182);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int loadedCopies = 0;
    int runs = 0;
    for (; runs < 600 && std::chrono::steady_clock::now() < deadline; ++runs)
    {
        std::string damaged = bytes;
        if (runs % 3 == 0)
            damaged.resize(random() % bytes.size());
        else
            for (int flips = 1 + static_cast<int>(random() % 4); flips > 0; --flips)
                damaged[random() % damaged.size()] ^= static_cast<char>(1u << (random() % 8));
        Group loaded;
        try
        {
            load(damaged, loaded);
        }
        catch (const std::runtime_error& error)
        {
            const std::string what = error.what();
            EXPECT_TRUE(what == "Unsupported file format" || what == "Obsolete software") << what;
            continue;
        }
        catch (const std::exception& error)
        {
            ADD_FAILURE() << "unclean error: " << typeid(error).name() << " " << error.what();
            continue;
        }
        ++loadedCopies;
        // What loads must lay out, take an edit and save again.
        LabelScreenSettings screen;
        screen.m_width = 640;
        screen.m_height = 480;
        for (const LabelPtr& label : loaded.labels())
        {
            ASSERT_TRUE(label->getLabelParams().count("__descriptor_name__") ||
                        label->getLabelParams().count("auto_size"));
            vec2f textPosition, textSize, boxPosition, boxSize;
            label->getExtents({}, screen, textPosition, textSize, boxPosition, boxSize, true, -1);
            label->setLabelParam("text", std::wstring(L"edited"));
            label->shiftPosition({1.0f, 1.0f}, {0.1f, 0.1f, 0.0f}, -1, screen);
        }
        EXPECT_FALSE(save(loaded).empty());
    }
    EXPECT_GT(runs, 100);
    RecordProperty("loaded_damaged_copies", loadedCopies);
}

} // namespace

