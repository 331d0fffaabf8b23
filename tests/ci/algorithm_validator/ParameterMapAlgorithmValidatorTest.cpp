#include "algorithm_validator/ParameterMapAlgorithmValidator.h"

#include "TestArchive.h"
#include "TestValidators.h"

#include "parameter/ParameterComparison.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{

using ci::AlgorithmValidator;
using ci::ParameterMap;
using ci::ParameterMapAlgorithmValidator;
using NodePtr = boost::shared_ptr<AlgorithmValidator>;
using MapNodePtr = boost::shared_ptr<ParameterMapAlgorithmValidator>;

ci::DescriptorList sectionDescriptors()
{
    ci::DescriptorList inner{
        {{"bind", std::string("emissivity")}, {"type", std::string("double")}, {"default", 0.9}},
    };
    return {
        {{"bind", std::string("temperature")}, {"type", std::string("double")}, {"default", 20.0}},
        {{"bind", std::string("name")}, {"type", std::string("string")}, {"default", std::wstring(L"wall")}},
        {{"bind", std::string("count")}, {"type", std::string("int")}, {"default", 3}},
        {{"bind", std::string("surface")},
         {"type", std::string("parameter_map")},
         {"__descriptor_name__", std::string("surface_a")},
         {"parameter_map", inner}},
    };
}

MapNodePtr makeSection()
{
    return boost::make_shared<ParameterMapAlgorithmValidator>("section", sectionDescriptors());
}

TEST(ParameterMapAlgorithmValidatorTest, StartsFromTheDescriptorsDefaults)
{
    const auto node = makeSection();
    const ParameterMap& map = node->getParameterMap();
    EXPECT_EQ(map.size(), 4u);
    EXPECT_DOUBLE_EQ(ci::dparam("temperature", map), 20.0);
    EXPECT_EQ(ci::iparam("count", map), 3);
    const ParameterMap* surface = ci::pparam("surface", map);
    ASSERT_NE(surface, nullptr);
    EXPECT_DOUBLE_EQ(ci::dparam("emissivity", *surface), 0.9);
    EXPECT_TRUE(node->isValid());
    EXPECT_FALSE(node->isDirty());
    EXPECT_EQ(node->getName(), "section");
    EXPECT_EQ(node->getRequiredSteps(), 0);
}

TEST(ParameterMapAlgorithmValidatorTest, ComparedSetInvalidatesOnlyOnARealChange)
{
    // A map counts as unchanged only when it is the same in full: keys the descriptors do not
    // describe (a boundary condition's variant maps "flows", "dew" and "mold") and keys inside
    // nested maps are edits like any other.
    struct Case
    {
        const char* what;
        bool withDescriptors;
        bool compare;
        std::function<void(ParameterMap&)> edit;
        bool expectInvalid;
    };
    const auto nothing = [](ParameterMap&) {};
    const Case cases[] = {
        {"equal map, compared", true, true, nothing, false},
        {"described value changed, compared", true, true, [](ParameterMap& m) { m["temperature"] = 21.0; }, true},
        {"undescribed key added, compared", true, true, [](ParameterMap& m) { m["undescribed"] = 1; }, true},
        {"undescribed nested map edited, compared", true, true,
         [](ParameterMap& m) { m["flows"] = ParameterMap{{"air_temperature", 20.0}}; }, true},
        {"undescribed key inside a described map, compared", true, true,
         [](ParameterMap& m) { boost::any_cast<ParameterMap&>(m["surface"])["colour"] = std::string("red"); }, true},
        {"equal map, not compared", true, false, nothing, true},
        {"equal map, no descriptors", false, true, nothing, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto node = makeSection();
        if (!c.withDescriptors)
            node->setDescriptors({});
        node->getParameterMap()["flows"] = ParameterMap{{"air_temperature", 0.0}};
        ParameterMap map = node->getParameterMap();
        c.edit(map);

        node->setParameterMap(map, c.compare);

        EXPECT_EQ(!node->isValid(), c.expectInvalid);
        EXPECT_EQ(node->isDirty(), c.expectInvalid);
        EXPECT_TRUE(ci::sameParameterMaps(node->getParameterMap(), map)) << "the map given is the map kept";
    }
}

TEST(ParameterMapAlgorithmValidatorTest, SameParameterMapsComparesValuesInFull)
{
    const ParameterMap base{{"a", 1.0},
                            {"b", std::wstring(L"text")},
                            {"c", ParameterMap{{"d", std::vector<boost::any>{1, std::string("x")}}}},
                            {"nan", std::nan("")}};
    struct Case
    {
        const char* what;
        std::function<void(ParameterMap&)> edit;
        bool same;
    };
    const Case cases[] = {
        {"a copy", [](ParameterMap&) {}, true},
        {"a number", [](ParameterMap& m) { m["a"] = 2.0; }, false},
        {"a number of another type", [](ParameterMap& m) { m["a"] = 1; }, false},
        {"a text", [](ParameterMap& m) { m["b"] = std::wstring(L"other"); }, false},
        {"deep in a list", [](ParameterMap& m)
         { m["c"] = ParameterMap{{"d", std::vector<boost::any>{1, std::string("y")}}}; }, false},
        {"a key more", [](ParameterMap& m) { m["e"] = true; }, false},
        {"a key less", [](ParameterMap& m) { m.erase("b"); }, false},
    };
    for (const Case& c : cases)
    {
        ParameterMap edited = base;
        c.edit(edited);
        EXPECT_EQ(ci::sameParameterMaps(base, edited), c.same) << c.what;
    }
}

TEST(ParameterMapAlgorithmValidatorTest, SetParamAlwaysInvalidates)
{
    const auto node = makeSection();
    node->setParam("temperature", boost::any(20.0));
    EXPECT_FALSE(node->isValid());
    EXPECT_TRUE(node->isDirty());

    node->clear();
    node->setParam(std::string("newKey"), boost::any(std::string("v")));
    EXPECT_FALSE(node->isValid());
    std::string stored;
    EXPECT_TRUE(ci::get_param("newKey", node->getParameterMap(), stored)) << "an undescribed key is added";
}

TEST(ParameterMapAlgorithmValidatorTest, SettingItsOwnMapInvalidates)
{
    const auto node = makeSection();
    node->getParameterMap()["temperature"] = 5.0;
    EXPECT_TRUE(node->isValid()) << "writing through the reference does not invalidate";
    node->setParameterMap(node->getParameterMap(), false);
    EXPECT_FALSE(node->isValid());
    EXPECT_DOUBLE_EQ(ci::dparam("temperature", node->getParameterMap()), 5.0);
}

TEST(ParameterMapAlgorithmValidatorTest, ClearRestoresExactlyTheDefaultsWithoutTouchingOutputs)
{
    const auto node = makeSection();
    const auto reader = boost::make_shared<ParameterMapAlgorithmValidator>();
    AlgorithmValidator::connect(node, reader);
    reader->clear();
    node->setParam("temperature", boost::any(-5.0));
    node->setParam("extra", boost::any(1));

    node->clear();

    EXPECT_EQ(node->getParameterMap().size(), 4u);
    EXPECT_DOUBLE_EQ(ci::dparam("temperature", node->getParameterMap()), 20.0);
    EXPECT_TRUE(node->isValid());
    EXPECT_FALSE(node->isDirty());
    EXPECT_TRUE(reader->isValid());
}

TEST(ParameterMapAlgorithmValidatorTest, ValidateSkipsExpiredInputsAndStopsAtAFailingOne)
{
    const auto node = boost::make_shared<ParameterMapAlgorithmValidator>();
    const auto live = boost::make_shared<ParameterMapAlgorithmValidator>();
    AlgorithmValidator::connect(live, node);
    {
        const auto gone = boost::make_shared<ParameterMapAlgorithmValidator>();
        AlgorithmValidator::connect(gone, node);
    }
    live->clear();
    node->clear();

    EXPECT_TRUE(node->validate());
    EXPECT_EQ(node->getInValidators().size(), 2u) << "the expired input is neither validated nor removed";

    const auto failing = ci::test::makeStep("failing");
    AlgorithmValidator::connect(failing, node);
    failing->fail = true;
    EXPECT_FALSE(node->validate());
    EXPECT_FALSE(node->isValid()) << "the node keeps its flags";
    EXPECT_FALSE(node->justValidated());

    failing->fail = false;
    EXPECT_TRUE(node->validate());
    EXPECT_TRUE(node->isValid());
    EXPECT_TRUE(node->justValidated());
}

TEST(ParameterMapAlgorithmValidatorTest, CopyKeepsMapAndDescriptorsButNoLinks)
{
    const auto source = makeSection();
    const auto input = boost::make_shared<ParameterMapAlgorithmValidator>();
    AlgorithmValidator::connect(input, source);
    source->setParam("temperature", boost::any(7.5));

    const auto copy = boost::make_shared<ParameterMapAlgorithmValidator>(*source);
    EXPECT_DOUBLE_EQ(ci::dparam("temperature", copy->getParameterMap()), 7.5);
    EXPECT_EQ(copy->getDescriptors().size(), 4u);
    EXPECT_TRUE(copy->isDirty());
    EXPECT_TRUE(copy->getInValidators().empty());

    ParameterMapAlgorithmValidator assigned;
    assigned = *source;
    EXPECT_EQ(assigned.getParameterMap().size(), source->getParameterMap().size());
    EXPECT_EQ(assigned.getName(), "section");
}

TEST(ParameterMapAlgorithmValidatorTest, ArchiveKeepsTheMapButNotTheDescriptors)
{
    const auto node = makeSection();
    node->setParam("empty", boost::any());
    node->setParam("list", boost::any(std::vector<double>{1.0, 2.0}));
    node->invalidate();

    const std::string bytes = ci::test::saveToBytes(node);
    EXPECT_FALSE(node->isDirty()) << "saving cleans the node";

    MapNodePtr loaded;
    ci::test::loadFromBytes(bytes, loaded);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->getName(), "section");
    EXPECT_FALSE(loaded->isValid()) << "the valid flag is kept";
    EXPECT_FALSE(loaded->isDirty());
    EXPECT_TRUE(loaded->getDescriptors().empty());
    const ParameterMap& map = loaded->getParameterMap();
    ASSERT_EQ(map.size(), 6u);
    EXPECT_TRUE(map.at("empty").empty());
    EXPECT_EQ(boost::any_cast<std::vector<double>>(map.at("list")), (std::vector<double>{1.0, 2.0}));
    std::string name;
    EXPECT_TRUE(ci::get_param("name", map, name));
    EXPECT_EQ(name, "wall") << "a wide text comes back as UTF-8";
    EXPECT_DOUBLE_EQ(ci::dparam("emissivity", *ci::pparam("surface", map)), 0.9);
}

TEST(ParameterMapAlgorithmValidatorTest, NewerClassVersionsAreRefused)
{
    const auto node = makeSection();
    const NodePtr base = node;
    const std::string bytes = ci::test::saveToBytes(base, boost::archive::no_header);
    // After the export key: tracking (1 byte), version (4), object id (4), then
    // the base class's tracking (1) and version (4).
    const std::string key = "ci_parameter_map_algorithm_validator";
    struct Case
    {
        const char* what;
        std::size_t offset;
    };
    for (const Case& c : {Case{"node", 1}, Case{"base", 10}})
    {
        SCOPED_TRACE(c.what);
        const std::string original = ci::test::withVersionAt(bytes, key, c.offset, 1);
        ASSERT_EQ(original, bytes) << "the version byte is where the layout says";
        NodePtr loaded;
        try
        {
            ci::test::loadFromBytes(ci::test::withVersionAt(bytes, key, c.offset, 2), loaded,
                                    boost::archive::no_header);
            FAIL() << "a newer version must be refused";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ(e.what(), "Obsolete software");
        }
    }
}

} // namespace
