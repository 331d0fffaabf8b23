// Archive form of section elements and of lists of them.

#include "heat_conduction_2d/SectionElement.h"
#include "heat_conduction_2d/SectionElementSharedCount.h"

#include "SectionArchiveSupport.h"
#include "algorithm_validator/TestArchive.h"
#include "math/vec2_serialization.h"
#include "serialization/CheckedBinaryIArchive.h"

#include <boost/make_shared.hpp>
#include <boost/serialization/extended_type_info.hpp>
#include <boost/serialization/split_member.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace section_element_archive_test
{
namespace
{

using ci::ParameterMap;
using ci::heat_conduction_2d::SectionElement;
using ci::heat_conduction_2d::SectionElementList;
using Point = SectionElement::Point;

// An element whose every stored field differs from a new one's.
SectionElement archiveTestElement()
{
    SectionElement e;
    e.setV1({0.125, -1.5}, 0);
    e.setV2({2.75, 0.5}, 0);
    ParameterMap options = e.m_parameterMap;
    options["double_length"] = true;
    options["double_length_d"] = -0.08;
    options["name"] = std::wstring(L"Fensteranschluss \u00e4\u00df");
    options["u"] = 0.27;
    boost::any_cast<ParameterMap&>(options["glaser_analysis"])["type"] = std::string("montly_13788");
    e.setParameterMap(options);
    e.m_v1[1] = {0.3, -1.2};
    e.m_v2[1] = {2.5, 0.3};
    e.m_width = 0.365;
    e.m_lengthOffset = -0.2;
    e.m_widthOffset = 0.0625;
    return e;
}

void expectSameElement(const SectionElement& loaded, const SectionElement& original)
{
    EXPECT_EQ(loaded.m_v1, original.m_v1);
    EXPECT_EQ(loaded.m_v2, original.m_v2);
    EXPECT_EQ(loaded.m_width, original.m_width);
    EXPECT_EQ(loaded.m_lengthOffset, original.m_lengthOffset);
    EXPECT_EQ(loaded.m_widthOffset, original.m_widthOffset);
    EXPECT_TRUE(section_archive_test::sameOptions(loaded.m_parameterMap, original.m_parameterMap));
}

TEST(SectionElementSerializationTest, RoundTripKeepsEveryStoredField)
{
    const SectionElement original = archiveTestElement();
    SectionElement loaded;
    ci::test::loadFromBytes(ci::test::saveToBytes(original), loaded);
    expectSameElement(loaded, original);
    EXPECT_EQ(loaded.getNumLengths(), 2);
    Point shown1 = original.getV1(1);
    EXPECT_EQ(loaded.getV1(1), shown1);

    // Through a pointer, as the elements graph keeps them.
    const boost::shared_ptr<SectionElement> pointer = boost::make_shared<SectionElement>(original);
    boost::shared_ptr<SectionElement> loadedPointer;
    ci::test::loadFromBytes(ci::test::saveToBytes(pointer), loadedPointer);
    ASSERT_TRUE(loadedPointer);
    expectSameElement(*loadedPointer, original);
}

// The record as older class versions wrote it.
template <unsigned int Version> struct StoredSectionElement
{
    std::vector<Point> v1;
    std::vector<Point> v2;
    double width = 0.0;
    double lengthOffset = 0.0;
    double widthOffset = 0.0;
    ParameterMap options;

    template <class Archive> void serialize(Archive& ar, unsigned int) const
    {
        if (Version >= 2)
            ar << v1 << v2;
        else
            ar << v1.at(0) << v2.at(0);
        ar << width << lengthOffset << widthOffset << options;
    }
};

} // namespace
} // namespace section_element_archive_test

namespace boost::serialization
{
template <unsigned int Version> struct version<section_element_archive_test::StoredSectionElement<Version>>
{
    typedef mpl::integral_c_tag tag;
    typedef mpl::int_<Version> type;
    BOOST_STATIC_CONSTANT(int, value = Version);
};
} // namespace boost::serialization

namespace section_element_archive_test
{
namespace
{

template <unsigned int Version> void expectOlderVersionLoads()
{
    SCOPED_TRACE(Version);
    StoredSectionElement<Version> stored;
    stored.v1 = {{1, 2}};
    stored.v2 = {{3, 4}};
    stored.width = 0.5;
    stored.lengthOffset = 0.25;
    stored.widthOffset = -0.125;
    stored.options = {{"double_length", true}, {"u", 1.5}};

    const std::string bytes = ci::test::saveToBytes(stored);
    for (const bool checked : {false, true})
    {
        SCOPED_TRACE(checked ? "checked archive" : "plain archive");
        SectionElement loaded;
        if (checked)
            ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(bytes, loaded);
        else
            ci::test::loadFromBytes(bytes, loaded);
        EXPECT_EQ(loaded.m_v1, (std::vector<Point>{{1, 2}, {1, 2}}));
        EXPECT_EQ(loaded.m_v2, (std::vector<Point>{{3, 4}, {3, 4}}));
        EXPECT_EQ(loaded.m_width, 0.5);
        EXPECT_EQ(loaded.m_lengthOffset, 0.25);
        EXPECT_EQ(loaded.m_widthOffset, -0.125);
        EXPECT_TRUE(section_archive_test::sameOptions(loaded.m_parameterMap, stored.options))
            << "the stored options replace the defaults";
    }
}

TEST(SectionElementSerializationTest, OlderVersionsGiveBothLengthsTheOnePoint)
{
    expectOlderVersionLoads<0>();
    expectOlderVersionLoads<1>();
}

template <unsigned int Version> std::string storedWithPoints(std::size_t count)
{
    StoredSectionElement<Version> stored;
    for (std::size_t i = 0; i < count; ++i)
    {
        stored.v1.push_back({double(i), 0.0});
        stored.v2.push_back({double(i), 1.0});
    }
    return ci::test::saveToBytes(stored);
}

void expectRefused(const std::string& bytes, const char* message)
{
    SectionElement loaded = archiveTestElement();
    try
    {
        ci::test::loadFromBytes(bytes, loaded);
        ADD_FAILURE() << "accepted";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), message);
    }
    EXPECT_EQ(loaded.m_v1.size(), 2u);
    EXPECT_EQ(loaded.m_v2.size(), 2u);
}

TEST(SectionElementSerializationTest, DamagedOrNewerRecordsAreRefused)
{
    {
        SCOPED_TRACE("version 3");
        expectRefused(storedWithPoints<3>(2), "Obsolete software");
    }
    for (const std::size_t count : {0u, 1u, 3u})
    {
        SCOPED_TRACE(count);
        expectRefused(storedWithPoints<2>(count), "Unsupported file format");
    }
}

template <class Pointer> struct ElementPointerHolder
{
    Pointer element;
    template <class Archive> void serialize(Archive& ar, unsigned int) { ar& element; }
};

// Old files keep shared pointers in the layout of Boost 1.32, with a counter
// object of its own; where its class has to be named, it is named
// "__shared_ptr_" followed by the export key.
TEST(SectionElementSerializationTest, PointersInTheBoost132LayoutLoad)
{
    EXPECT_NE(
        boost::serialization::extended_type_info::find("__shared_ptr_ci_heat_conduction_2d_section_element"),
        nullptr);
    ElementPointerHolder<boost_132::shared_ptr<SectionElement>> old;
    old.element = boost_132::shared_ptr<SectionElement>(new SectionElement(archiveTestElement()));
    const std::string bytes = ci::test::saveToBytes(old);

    ElementPointerHolder<boost::shared_ptr<SectionElement>> loaded;
    ci::test::loadFromBytes(bytes, loaded);
    ASSERT_TRUE(loaded.element);
    EXPECT_EQ(loaded.element.use_count(), 1);
    expectSameElement(*loaded.element, archiveTestElement());
}

TEST(SectionElementSerializationTest, ListsShareRepeatedElements)
{
    const auto first = boost::make_shared<SectionElement>(archiveTestElement());
    const auto second = boost::make_shared<SectionElement>();
    second->setV1({5, 5}, 0);
    const SectionElementList list{first, second, first, nullptr};

    SectionElementList loaded;
    ci::test::loadFromBytes(ci::test::saveToBytes(list), loaded);
    ASSERT_EQ(loaded.size(), 4u);
    ASSERT_TRUE(loaded[0] && loaded[1]);
    EXPECT_EQ(loaded[0], loaded[2]) << "one object, shared again";
    EXPECT_NE(loaded[0], loaded[1]);
    EXPECT_FALSE(loaded[3]);
    expectSameElement(*loaded[0], *first);
    EXPECT_EQ(loaded[1]->m_v1[0], Point(5, 5));
}

TEST(SectionElementSerializationTest, ListWithADamagedCountIsRefused)
{
    const SectionElementList list{boost::make_shared<SectionElement>()};
    std::string bytes = ci::test::saveToBytes(list, boost::archive::no_header);
    // The list's class information (tracking byte and version), then its count.
    std::uint64_t count = 0;
    std::memcpy(&count, bytes.data() + 5, 8);
    ASSERT_EQ(count, 1u);
    const std::uint64_t huge = std::uint64_t(1) << 58;
    std::memcpy(&bytes[5], &huge, 8);

    SectionElementList loaded;
    try
    {
        ci::test::loadFromBytes(bytes, loaded, boost::archive::no_header);
        FAIL() << "accepted";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Unsupported file format");
    }
}

} // namespace
} // namespace section_element_archive_test
