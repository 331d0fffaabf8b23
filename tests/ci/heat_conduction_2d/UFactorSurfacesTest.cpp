#include "BoundaryTestSupport.h"

#include "heat_conduction_2d/Boundary.h"

#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "math/vec2.h"

#include <boost/function.hpp>

#include <gtest/gtest.h>

namespace
{

using ci::DescriptorList;
using ci::ParameterMap;
using ci::heat_conduction_2d::Boundary;
using ci::test::bindsOf;
using ci::test::choiceKeysOf;
using ci::test::subMap;
using ci::test::valueOf;
using Choices = std::vector<std::pair<std::wstring, int>>;

ParameterMap uFactorSurface(const std::wstring& name, int id, const boost::any& group = boost::any(),
                            const char* mode = "auto")
{
    ParameterMap s{{"name", name}, {"mode", std::string(mode)}};
    if (id != -2)
        s["id"] = id;
    if (!group.empty())
        s["group"] = group;
    return s;
}

ParameterMap uFactorContainer(const ParameterMap& list)
{
    return ParameterMap{{"u_factors", list}};
}

// Restores the process-wide counter whatever a test leaves in it.
class UFactorSurfacesTest : public ::testing::Test
{
protected:
    void SetUp() override { m_saved = Boundary::getNextUFactorID(); }
    void TearDown() override { Boundary::setNextUFactorID(m_saved); }

private:
    int m_saved = 0;
};

TEST_F(UFactorSurfacesTest, IdsAreHandedOutAboveEveryStoredId)
{
    Boundary::setNextUFactorID(0);
    ParameterMap list{{"__descriptor_name__", std::string("__u_factors__")},
                      {"a", uFactorSurface(L"A", 3)},
                      {"b", uFactorSurface(L"B", 7)},
                      {"c", uFactorSurface(L"C", -1)},
                      {"d", uFactorSurface(L"D", -2)},
                      {"e", 5}};
    ParameterMap c = uFactorContainer(list);
    Boundary::updateUFactorIDs(c);
    const ParameterMap& updated = subMap(c, "u_factors");
    EXPECT_EQ(valueOf<int>(subMap(updated, "a"), "id"), 3);
    EXPECT_EQ(valueOf<int>(subMap(updated, "b"), "id"), 7);
    EXPECT_EQ(valueOf<int>(subMap(updated, "c"), "id"), 8);
    EXPECT_EQ(valueOf<int>(subMap(updated, "d"), "id"), 9);
    EXPECT_EQ(valueOf<int>(updated, "e"), 5);
    EXPECT_EQ(Boundary::getNextUFactorID(), 10);

    ParameterMap noList;
    Boundary::updateUFactorIDs(noList);
    EXPECT_TRUE(noList.empty());
    EXPECT_EQ(Boundary::getNextUFactorID(), 10);
}

TEST_F(UFactorSurfacesTest, ChoicesListEverySurfaceWithItsIdOrPosition)
{
    EXPECT_TRUE(Boundary::getUFactorChoices(nullptr).empty());

    boost::shared_ptr<ci::ParameterMapAlgorithmValidator> node(new ci::ParameterMapAlgorithmValidator());
    EXPECT_TRUE(Boundary::getUFactorChoices(node).empty());
    ParameterMap list{{"__descriptor_name__", std::string("__u_factors__")},
                      {"a", uFactorSurface(L"Wall", 4)},
                      {"b", uFactorSurface(L"Roof", -1)}};
    node->setParam("u_factors", uFactorContainer(list));
    EXPECT_EQ(Boundary::getUFactorChoices(node), (Choices{{L"Wall", 4}, {L"Roof", 1}}));
    const ParameterMap& stored =
        subMap(subMap(subMap(node->getParameterMap(), "u_factors"), "u_factors"), "b");
    EXPECT_EQ(valueOf<int>(stored, "id"), -1);
}

TEST_F(UFactorSurfacesTest, ListNamesJoinNameGroupAndModeLabel)
{
    struct Case
    {
        boost::any value;
        bool result;
        std::wstring name;
    };
    const Case cases[] = {
        {uFactorSurface(L"Wall", 1, std::string("G1"), "proj_x"), true, L"Wall - G1 - Projected X"},
        {uFactorSurface(L"Wall", 1, std::wstring(L"G1"), "proj_x"), true, L"Wall - G1 - Projected X"},
        {uFactorSurface(L"Wall", 1, std::string(""), "auto"), true, L"Wall - Auto"},
        {uFactorSurface(L"Wall", 1, std::string("G1"), "sideways"), true, L"Wall - G1"},
        {uFactorSurface(L"Wall", 1, boost::any(), "total_length"), true, L"Wall - Total length"},
        {boost::any(), false, L"unchanged"},
        {std::string("not a map"), false, L"unchanged"},
    };
    for (const Case& c : cases)
    {
        std::wstring name = L"unchanged";
        EXPECT_EQ(ci::heat_conduction_2d::uFactorSurfaceListNameCallback("u_factors", 0, c.value, name),
                  c.result);
        EXPECT_EQ(name, c.name);
    }
}

TEST_F(UFactorSurfacesTest, EditDescriptors)
{
    ParameterMap list{{"__descriptor_name__", std::string("__u_factors__")},
                      {"a", uFactorSurface(L"A", 1, std::string("G1"))},
                      {"b", uFactorSurface(L"B", 2, std::wstring(L"G2"))},
                      {"c", uFactorSurface(L"C", 3, std::string("G1"))},
                      {"d", uFactorSurface(L"D", 4)}};
    const DescriptorList result = Boundary::getUFactorSurfaceEditDescriptors(uFactorContainer(list), "b");
    ASSERT_EQ(result.size(), 1u);
    const ParameterMap& listDescriptor = result[0];
    EXPECT_EQ(valueOf<std::string>(listDescriptor, "type"), "multi_map");
    EXPECT_EQ(valueOf<std::string>(listDescriptor, "bind"), "u_factors");
    EXPECT_EQ(valueOf<std::string>(listDescriptor, "__descriptor_name__"), "__u_factors__");
    EXPECT_EQ(valueOf<std::string>(listDescriptor, "default"), "b");
    EXPECT_EQ(valueOf<std::wstring>(listDescriptor, "name"), L"U-Factors");
    const auto size = valueOf<ci::math::vec2<int>>(listDescriptor, "__list_size__");
    EXPECT_EQ(size.x, 300);
    EXPECT_EQ(size.y, 100);
    using Callback = boost::function<bool(const std::string&, int, const boost::any&, std::wstring&)>;
    const Callback callback = valueOf<Callback>(listDescriptor, "__list_name_callback__");
    std::wstring name;
    ASSERT_TRUE(callback("u_factors", 0, uFactorSurface(L"Wall", 1), name));
    EXPECT_EQ(name, L"Wall - Auto");

    const DescriptorList inner = valueOf<DescriptorList>(listDescriptor, "parameter_map");
    ASSERT_EQ(inner.size(), 1u);
    EXPECT_EQ(valueOf<std::string>(inner[0], "__descriptor_name__"), "__u_factor__");
    EXPECT_EQ(valueOf<std::string>(inner[0], "parameter_map_style"), "tabbed");
    const DescriptorList fields = valueOf<DescriptorList>(inner[0], "parameter_map");
    EXPECT_EQ(bindsOf(fields),
              (std::vector<std::string>{"name", "id", "mode", "custom_rotation", "custom_length", "group"}));
    EXPECT_EQ(valueOf<std::wstring>(fields[0], "default"), L"factor");
    EXPECT_EQ(valueOf<bool>(fields[1], "visible"), false);
    EXPECT_EQ(valueOf<int>(fields[1], "default"), -1);
    EXPECT_EQ(choiceKeysOf(fields[2]),
              (std::vector<std::string>{"auto", "proj_x", "proj_y", "custom_rotation", "custom_length",
                                        "total_length"}));
    EXPECT_EQ(valueOf<double>(fields[3], "default"), 90.0);
    EXPECT_EQ(valueOf<double>(fields[3], "max"), 180.0);
    EXPECT_EQ(valueOf<std::wstring>(fields[3], "unit"), L"°");
    EXPECT_EQ(valueOf<double>(fields[4], "default"), 1.0);
    EXPECT_EQ(valueOf<double>(fields[4], "max"), 10000.0);
    EXPECT_EQ(valueOf<std::wstring>(fields[4], "unit"), L"mm");
    EXPECT_EQ(valueOf<std::vector<std::wstring>>(fields[5], "choices"),
              (std::vector<std::wstring>{L"G1", L"G2"}));
    EXPECT_EQ(valueOf<std::string>(fields[5], "default"), "");

    const DescriptorList empty = Boundary::getUFactorSurfaceEditDescriptors(ParameterMap(), "");
    ASSERT_EQ(empty.size(), 1u);
    const DescriptorList emptyFields =
        valueOf<DescriptorList>(valueOf<DescriptorList>(empty[0], "parameter_map")[0], "parameter_map");
    EXPECT_TRUE(valueOf<std::vector<std::wstring>>(emptyFields[5], "choices").empty());
}

} // namespace
