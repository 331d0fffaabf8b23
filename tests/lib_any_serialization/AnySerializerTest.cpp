// Every registered value type through a binary archive, nesting, and the
// handling of values and names that have no stored form.

#include "ValueArchive.h"

#include "AnySerializationTypes.h"
#include "Graph2DBoundaryInst.h"
#include "SimulationAnalisysInst.h"
#include "SimulationDataInst.h"
#include "SimulationResultInst.h"

#include "ProcessLog.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "heat_conduction_2d/DynamicLagResults.h"
#include "heat_conduction_2d/ISO15099GlazingSystem.h"
#include "heat_conduction_2d/Material.h"
#include "numeric/InterpolationCurveBuilder.h"
#include "math/vec2.h"
#include "math/vec3.h"
#include "math/vec4.h"
#include "parameter/ParameterMap.h"

#include <boost/make_shared.hpp>
#include <boost/serialization/extended_type_info.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{

using ci::ParameterMap;
using OutSerializer = ci::AnySerializer<boost::archive::binary_oarchive>;
using InSerializer = ci::AnySerializer<boost::archive::binary_iarchive>;

// Saves values to a binary archive, loads them again and compares the two sides, mostly through
// the plain input archive and in places also through the checked one. A table of sample values
// drives the round trip of types held by value, and separate tests cover objects behind pointers,
// where identity matters as well as content. Comparison goes from loadedMatches to == for plain
// types and to the recursive sameValue and sameMap for containers. The type registries are filled
// once before the first test and shared by all of them.
class AnySerializerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Veltrin::addAnySerializationTypes(); }
};

// Equality of the values these tests store, nested containers of values included.
bool sameValue(const boost::any& a, const boost::any& b);

// Walks both maps in step, so keys must match in iteration order, and calls back into sameValue
// for the values. The sizes are compared first because the loop tests only the end of a; with a
// longer than b, j would run off the end.
bool sameMap(const ParameterMap& a, const ParameterMap& b)
{
    if (a.size() != b.size())
        return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
    {
        if (i->first != j->first || !sameValue(i->second, j->second))
            return false;
    }
    return true;
}

bool sameValue(const boost::any& a, const boost::any& b)
{
    // An empty value equals only another empty one. Without this step two empty values would pass
    // the type test and end in the failure at the bottom.
    if (a.empty() || b.empty())
        return a.empty() && b.empty();
    // Types must match exactly: an int 2 and a double 2.0 are different values here. It also
    // guarantees that the reference casts of b below cannot throw.
    if (a.type() != b.type())
        return false;
    if (const auto* m = boost::any_cast<ParameterMap>(&a))
        return sameMap(*m, boost::any_cast<const ParameterMap&>(b));
    if (const auto* v = boost::any_cast<std::vector<boost::any>>(&a))
    {
        const auto& w = boost::any_cast<const std::vector<boost::any>&>(b);
        // std::equal with three iterators trusts the second range to be long enough, so the size
        // test has to come first.
        return v->size() == w.size() && std::equal(v->begin(), v->end(), w.begin(), sameValue);
    }
    if (const auto* v = boost::any_cast<std::vector<ParameterMap>>(&a))
    {
        const auto& w = boost::any_cast<const std::vector<ParameterMap>&>(b);
        return v->size() == w.size() && std::equal(v->begin(), v->end(), w.begin(), sameMap);
    }
    if (boost::any_cast<double>(&a))
        return boost::any_cast<double>(a) == boost::any_cast<double>(b);
    if (boost::any_cast<int>(&a))
        return boost::any_cast<int>(a) == boost::any_cast<int>(b);
    if (boost::any_cast<std::string>(&a))
        return boost::any_cast<std::string>(a) == boost::any_cast<std::string>(b);
    if (const auto* v = boost::any_cast<std::vector<std::pair<std::wstring, boost::any>>>(&a))
    {
        const auto& w = boost::any_cast<const std::vector<std::pair<std::wstring, boost::any>>&>(b);
        // Keys are compared as wide strings, values by recursion, so a pair may itself hold a map.
        return v->size() == w.size() &&
               std::equal(v->begin(), v->end(), w.begin(),
                          [](const auto& x, const auto& y)
                          { return x.first == y.first && sameValue(x.second, y.second); });
    }
    // A type without a branch is reported as a test failure with its name, so that a missing
    // comparison is not mistaken for a wrong value. A new type nested in test data needs a branch
    // above.
    ADD_FAILURE() << "no comparison for " << a.type().name();
    return false;
}

// One row of the table of names: the value stored under `name`, and the value
// expected back (the narrow twin for wide texts) under the name actually written.
struct RegisteredCase
{
    // For wide texts name and storedName differ: "wstring" is the name of the row, "string" the
    // one found in the archive.
    std::string name;
    boost::any value;
    std::string storedName;
    boost::any expected;
};

// For types that come back as they were saved, under their own name.
RegisteredCase same(const std::string& name, const boost::any& value)
{
    return {name, value, name, value};
}

// For wide types, which are written under the narrow type's name and load as that narrow type.
RegisteredCase twin(const std::string& name, const boost::any& value, const std::string& storedName,
                    const boost::any& expected)
{
    return {name, value, storedName, expected};
}

// Compares when both values hold a T; false in `handled` otherwise.
template <class T> bool equalAs(const boost::any& a, const boost::any& b, bool& handled)
{
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, which lets
    // the caller try one type after another.
    const T* x = boost::any_cast<T>(&a);
    const T* y = boost::any_cast<T>(&b);
    handled = x && y;
    return handled && *x == *y;
}

// Tries the types from left to right until one fits. For an int, the tries as bool, float and
// double leave handled false, the try as int sets it and the result, and the || skips the rest.
// Without that skip the next type would reset both to false. The trailing false only gives the
// assignment a bool value for the || to use.
template <class... T> bool equalAsOneOf(const boost::any& a, const boost::any& b, bool& handled)
{
    bool result = false;
    handled = false;
    ((handled || (result = equalAs<T>(a, b, handled), false)), ...);
    return result;
}

// Values of the plain types compare with ==; containers of values with sameValue.
bool loadedMatches(const RegisteredCase& c, const boost::any& loaded)
{
    // Rejects a value that loaded as the wrong type, for example a wide text where its narrow twin
    // is expected, before any content is compared.
    if (loaded.type() != c.expected.type())
        return false;
    using V4f = ci::math::vec4<float>;
    bool handled = false;
    const bool equal =
        equalAsOneOf<bool, float, double, int, long, unsigned long, std::string, std::vector<float>,
                     std::vector<std::vector<float>>, std::vector<int>, std::vector<long>,
                     ci::math::vec2<int>, ci::math::vec2<float>, ci::math::vec3<float>, V4f,
                     ci::math::vec2<double>, std::vector<ci::math::vec2<double>>, ci::math::vec3<double>,
                     ci::math::vec4<double>, std::pair<V4f, float>,
                     std::vector<std::pair<std::string, std::string>>, std::vector<std::string>,
                     std::vector<double>, std::vector<std::vector<double>>, std::pair<std::string, float>,
                     std::map<int, int>, ci::numeric::InterpolationCurveBuilder<double>,
                     std::vector<ci::heat_conduction_2d::Material>>(loaded, c.expected, handled);
    // When no listed type fits, as for a ParameterMap or a vector of boost::any, sameValue
    // decides. A type unknown to both is reported there, so it cannot slip through as equal.
    return handled ? equal : sameValue(loaded, c.expected);
}

// Builds two keys, the second with an outgoing weight, so that the stored curve holds more than
// times and values.
ci::numeric::InterpolationCurveBuilder<double> sampleCurve()
{
    ci::numeric::InterpolationCurveBuilder<double> curve;
    ci::numeric::InterpolationCurveBuilder<double>::key_t key;
    key.time = 0.0;
    key.value = 0.04;
    curve.addKey(key);
    key.time = 50.0;
    key.value = 0.05;
    key.out_weight = 0.3;
    curve.addKey(key);
    curve.weighted = true;
    return curve;
}

// The first material stays as constructed and the second gets an additional parameter, so both an
// untouched and an extended element are stored.
std::vector<ci::heat_conduction_2d::Material> sampleMaterials()
{
    std::vector<ci::heat_conduction_2d::Material> materials(2);
    materials[1].m_additionalParameters["r_value"] = 0.25;
    return materials;
}

// One row for each type held by value. A newly registered type needs a row here, or the round trip
// test fails for its name.
std::vector<RegisteredCase> valueTypeTable()
{
    using V4f = ci::math::vec4<float>;
    // Holds an empty value on purpose; the map is reused in several rows to test nesting inside
    // vectors and pairs.
    ParameterMap inner{{"a", 1.5}, {"b", std::string("x")}, {"nothing", boost::any()}};
    // The long and size_t samples, -5000000000 and 5000000000, do not fit in 32 bits, so a
    // narrowed store would show. Some containers include empty elements to cover a count of zero.
    // The narrow degree text is split in two literals because C is a hex digit and would otherwise
    // join the escape before it. The pairs with boost::any keep their wide keys, so that row uses
    // same and not twin.
    return {
        same("bool", true),
        same("float", 1.25f),
        same("double", -3.75),
        same("int", -42),
        same("long", -5000000000L),
        same("size_t", std::size_t(5000000000UL)),
        same("string", std::string("text")),
        twin("wstring", std::wstring(L"\u00b0C"), "string",
             std::string("\xc2\xb0"
                         "C")),
        same("float_vector", std::vector<float>{1.f, -2.f}),
        same("float_vector_vector", std::vector<std::vector<float>>{{1.f}, {}, {2.f, 3.f}}),
        same("int_vector", std::vector<int>{1, -2, 3}),
        same("long_vector", std::vector<long>{1L << 40, -1}),
        same("vec2i", ci::math::vec2<int>(3, -4)),
        same("vec2f", ci::math::vec2<float>(0.5f, 1.5f)),
        same("vec3f", ci::math::vec3<float>(1, 2, 3)),
        same("vec4f", V4f(1, 2, 3, 4)),
        same("vec2d", ci::math::vec2<double>(0.1, 0.2)),
        same("vec2d_vector", std::vector<ci::math::vec2<double>>{{0.1, 0.2}, {0.3, 0.4}}),
        same("vec3d", ci::math::vec3<double>(0.1, 0.2, 0.3)),
        same("vec4d", ci::math::vec4<double>(0.1, 0.2, 0.3, 0.4)),
        same("vec4f_float_pair", std::make_pair(V4f(1, 0, 0, 1), 2.5f)),
        same("parameter_map_vector", std::vector<ParameterMap>{inner, {}}),
        same("parameter_map", inner),
        same("string_string_pair_vector", std::vector<std::pair<std::string, std::string>>{{"k", "v"}}),
        twin("wstring_string_pair_vector",
             std::vector<std::pair<std::wstring, std::string>>{{L"\u00e4", "v"}}, "string_string_pair_vector",
             std::vector<std::pair<std::string, std::string>>{{"\xc3\xa4", "v"}}),
        twin("wstring_wstring_pair_vector",
             std::vector<std::pair<std::wstring, std::wstring>>{{L"\u00e4", L"\u00f6"}},
             "string_string_pair_vector",
             std::vector<std::pair<std::string, std::string>>{{"\xc3\xa4", "\xc3\xb6"}}),
        twin("wstring_vector", std::vector<std::wstring>{L"\u00e4", L""}, "string_vector",
             std::vector<std::string>{"\xc3\xa4", ""}),
        same("string_vector", std::vector<std::string>{"a", "b"}),
        same("double_vector", std::vector<double>{0.5, -0.5}),
        same("double_vector_vector", std::vector<std::vector<double>>{{0.5}, {}}),
        same("string_float_pair", std::make_pair(std::string("t"), 0.5f)),
        twin("wstring_float_pair", std::make_pair(std::wstring(L"\u00e4"), 0.5f), "string_float_pair",
             std::make_pair(std::string("\xc3\xa4"), 0.5f)),
        same("string_any_pair_vector",
             std::vector<std::pair<std::wstring, boost::any>>{{L"\u00e4", boost::any(1.5)},
                                                              {L"m", boost::any(inner)}}),
        same("any_vector", std::vector<boost::any>{boost::any(1.5), boost::any(), boost::any(inner)}),
        same("int_int_map", std::map<int, int>{{1, 2}, {-3, 4}}),
        same("interpolation_curve_builder_d", sampleCurve()),
        same("ci_hc2d_material_vector", sampleMaterials()),
    };
}

TEST_F(AnySerializerTest, EveryRegisteredTypeRoundTrips)
{
    const auto table = valueTypeTable();
    std::set<std::string> tested;
    for (const RegisteredCase& c : table)
    {
        SCOPED_TRACE(c.name);
        tested.insert(c.name);
        const std::string bytes = ci::test::saveBytes(c.value);
        // The name is checked apart from the value, because files depend on it and a changed name
        // could still load correctly within the same program.
        EXPECT_EQ(ci::test::storedTypeName(bytes), c.storedName);
        boost::any loaded;
        ci::test::loadBytes(bytes, loaded);
        EXPECT_TRUE(loadedMatches(c, loaded));
        boost::any checked;
        // The same bytes must load through the checked archive too, into a separate variable so
        // that nothing is left over from the first load.
        ci::test::loadBytes<ci::serialization::CheckedBinaryIArchive>(bytes, checked);
        EXPECT_TRUE(loadedMatches(c, checked)) << "through the checked archive";
    }

    // The values of the program's own types live behind pointers; they have tests of their own.
    const std::set<std::string> pointerTypes{"dictionary_algorithm_validator_w_ptr",
                                             "hc2d_dynamic_lag_results_ptr",
                                             "ci_hc2d_15099_glazing_sys_ptr_t",
                                             "ci_boundary_graph_ptr_t",
                                             "ci_hc2d_simulation_data_ptr_t",
                                             "ci_hc2d_simulation_result_ptr_t",
                                             "ci_hc2d_simulation_analysis_ptr_t",
                                             "hc2d_section_element_ptr_vec",
                                             "hc2d_section_element_results_input_ptr",
                                             "hc2d_section_element_results_input_glaser_13788_ptr",
                                             "hc2d_section_element_results_input_glaser_simulation_ptr",
                                             "hc2d_section_element_results_input_sample_ptr",
                                             "hc2d_section_element_reults_input_ptr",
                                             "hc2d_section_element_reults_input_glaser_13788_ptr",
                                             "hc2d_section_element_reults_input_glaser_simulation_ptr",
                                             "hc2d_section_element_reults_input_sample_ptr"};
    // Collects the names from the output registry itself, so the test notices types that were
    // registered without a sample.
    std::set<std::string> registered;
    for (const auto& entry : OutSerializer::getSerializationTypes()->types())
        registered.insert(entry.first);
    // Each registered name must have a row in the table or stand in the pointer list. The list
    // only excuses a name from the table; it does not exercise the type.
    for (const std::string& name : registered)
        EXPECT_TRUE(tested.count(name) || pointerTypes.count(name)) << "no round trip for \"" << name << '"';
}

// The simulation's mesh and result travel in output maps behind shared pointers; one mesh referred to
// twice is stored once and shared again after loading.
TEST_F(AnySerializerTest, SimulationMeshAndResultTravelAsValues)
{
    using Mesh = ci::heat_conduction_2d::SimulationData2D;
    using Result = ci::heat_conduction_2d::SimulationResult<double>;
    auto graph = boost::make_shared<ci::geometry::BoundaryGraph2D>();
    // Three corners give an outline that is meshed as a single triangle, which is the count
    // expected after loading.
    graph->addCycle({ci::math::vec2<double>(0, 0), ci::math::vec2<double>(1, 0), ci::math::vec2<double>(0, 1)}, nullptr);
    auto mesh = boost::make_shared<Mesh>(graph, nullptr, ci::heat_conduction_2d::Material::FlowHorizontal,
                                         ci::heat_conduction_2d::Material::ConvectionRadiation, false);
    auto result = boost::make_shared<Result>(1, 60.0, std::vector<double>{1.0, 2.0, 4.0}, false);
    auto analysis = boost::make_shared<ci::heat_conduction_2d::SimulationAnalysis2D>(ci::math::vec2<double>(0.0, 1.0));
    analysis->step = 3;
    // The same mesh goes in under two keys, to show that the second entry is stored as a reference
    // to the first.
    const ParameterMap map{{"simulation_data", boost::any(mesh)}, {"again", boost::any(mesh)},
                           {"simulation_result", boost::any(result)}, {"simulation_analysis", boost::any(analysis)}};
    for (const bool checked : {false, true})
    {
        SCOPED_TRACE(checked);
        const std::string bytes = ci::test::saveBytes(boost::any(map));
        EXPECT_NE(bytes.find("ci_hc2d_simulation_data_ptr_t"), std::string::npos);
        EXPECT_NE(bytes.find("ci_hc2d_simulation_result_ptr_t"), std::string::npos);
        boost::any loaded;
        if (checked)
            ci::test::loadBytes<ci::serialization::CheckedBinaryIArchive>(bytes, loaded);
        else
            ci::test::loadBytes(bytes, loaded);
        // This refers to the map inside loaded, so loaded must stay alive and unchanged while back
        // is used.
        const auto& back = boost::any_cast<const ParameterMap&>(loaded);
        const auto loadedMesh = boost::any_cast<boost::shared_ptr<Mesh>>(back.at("simulation_data"));
        // Compares addresses, not content: two equal copies would fail. Two null pointers would
        // pass, which is why the next line rules them out.
        EXPECT_EQ(loadedMesh, boost::any_cast<boost::shared_ptr<Mesh>>(back.at("again")));
        ASSERT_NE(loadedMesh, nullptr);
        EXPECT_EQ(loadedMesh->getTriangles().size(), 1u);
        EXPECT_EQ(loadedMesh->getPositions(), mesh->getPositions());
        const auto loadedResult = boost::any_cast<boost::shared_ptr<Result>>(back.at("simulation_result"));
        ASSERT_NE(loadedResult, nullptr);
        // Exact equality is right here, since a binary archive stores the doubles bit for bit with
        // no rounding through text.
        EXPECT_EQ(loadedResult->temperatures, result->temperatures);
        EXPECT_EQ(loadedResult->time, 60.0);
        const auto loadedAnalysis =
            boost::any_cast<boost::shared_ptr<ci::heat_conduction_2d::SimulationAnalysis2D>>(back.at("simulation_analysis"));
        ASSERT_NE(loadedAnalysis, nullptr);
        EXPECT_EQ(loadedAnalysis->step, 3);
        EXPECT_EQ(loadedAnalysis->default_flow_direction, ci::math::vec2<double>(0.0, 1.0));
    }
}

TEST_F(AnySerializerTest, BothRegistriesHoldTheSameNames)
{
    // Names go into sets, so only membership counts and not the order of registration.
    std::set<std::string> out, in;
    for (const auto& entry : OutSerializer::getSerializationTypes()->types())
        out.insert(entry.first);
    for (const auto& entry : InSerializer::getSerializationTypes()->types())
        in.insert(entry.first);
    // A name known only to the output side would give files that cannot be loaded again; one known
    // only to the input side could not be written.
    EXPECT_EQ(out, in);
    std::set<std::string> checked;
    for (const auto& entry : ci::AnySerializer<ci::serialization::CheckedBinaryIArchive>::getSerializationTypes()->types())
        checked.insert(entry.first);
    EXPECT_EQ(out, checked);

    // Taken before the repeated calls below, so that both the identity of the registry and its
    // number of names can be compared afterwards.
    const auto before = OutSerializer::getSerializationTypes();
    const std::size_t names = before->types().size();
    OutSerializer::init();
    InSerializer::init();
    // Registration has to be repeatable, because each test fixture that needs the types calls it
    // for itself.
    Veltrin::addAnySerializationTypes();
    EXPECT_EQ(OutSerializer::getSerializationTypes(), before) << "init creates the registry once";
    EXPECT_EQ(before->types().size(), names) << "registering again adds no names";
}

TEST_F(AnySerializerTest, NestedMapsAndVectorsKeepTheirShape)
{
    // The leaf appears twice in the list, once directly and once under "deep", where it lies below
    // two maps, a vector and another map.
    ParameterMap leaf{{"t", 20.0}, {"name", std::string("inner")}};
    std::vector<boost::any> list{boost::any(leaf), boost::any(),
                                 boost::any(ParameterMap{{"deep", boost::any(leaf)}})};
    ParameterMap middle{{"list", boost::any(list)}, {"count", 3}};
    ParameterMap outer{{"middle", boost::any(middle)}, {"empty", boost::any()}};

    ParameterMap loaded;
    // Here the map is saved directly and not wrapped in a boost::any, so no type name stands in
    // front of it.
    ci::test::loadBytes(ci::test::saveBytes(outer), loaded);
    EXPECT_TRUE(sameMap(loaded, outer));

    const ParameterMap allEmpty{{"a", boost::any()}, {"b", boost::any()}};
    // The target still holds the two entries of the previous load. The size and the keys checked
    // below show that loading replaces the content and does not add to it.
    ci::test::loadBytes(ci::test::saveBytes(allEmpty), loaded);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_TRUE(loaded.at("a").empty());
    EXPECT_TRUE(loaded.at("b").empty());
}

TEST_F(AnySerializerTest, ValueWithoutStoredFormIsKeptEmptyAndReported)
{
    // Local to this test, so no registry can know it.
    struct Unregistered
    {
        int x = 0;
    };
    // The entries around the unregistered one are the real check: were its stored form incomplete,
    // the values read after it would be out of step.
    const ParameterMap map{{"before", 1.0}, {"windowHandle", boost::any(Unregistered())}, {"z", 2}};

    ParameterMap loaded;
    ci::test::loadBytes(ci::test::saveBytes(map), loaded);

    ASSERT_EQ(loaded.size(), 3u) << "the archive stays readable past the value";
    EXPECT_TRUE(loaded.at("windowHandle").empty());
    EXPECT_EQ(boost::any_cast<int>(loaded.at("z")), 2);
    // The value is lost without an exception, so the log entry with the quoted key is the only
    // sign of it.
    EXPECT_NE(errorLogText().find("\"windowHandle\""), std::string::npos) << errorLogText();
}

TEST_F(AnySerializerTest, UnknownTypeNameIsAFormatError)
{
    const std::string bytes = ci::test::anyStart("no_such_type") + ci::test::u64(0);
    // Filled beforehand, so that the end of this part can show that a failed load leaves the
    // target as it was.
    boost::any target(std::string("untouched"));
    try
    {
        ci::test::loadBytes(bytes, target);
        FAIL() << "an unknown name must fail";
    }
    catch (const std::runtime_error& e)
    {
        // Both the general text and the offending name must be in the message; the wording around
        // them is free.
        EXPECT_NE(std::string(e.what()).find("Unsupported file format"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("no_such_type"), std::string::npos);
    }
    EXPECT_EQ(boost::any_cast<std::string>(target), "untouched");

    // Inside a map the error names the key; a name holding control bytes is escaped.
    ParameterMap withUnknown{{"key", boost::any(std::string("placeholder"))}};
    std::string mapBytes = ci::test::saveBytes(withUnknown);
    // The type name and the value lie next to each other in the archive, each with its length in
    // front, so they can be found and replaced as one piece.
    const std::string stored = ci::test::text("string") + ci::test::text("placeholder");
    const std::size_t at = mapBytes.find(stored);
    // Must stop the test when nothing is found, as replace would throw for that position.
    ASSERT_NE(at, std::string::npos);
    // The value is dropped along with the name. That does no harm, because loading ends at the
    // unknown name and never reaches the bytes behind it. The length 4 counts the three letters
    // and the control byte.
    mapBytes.replace(at, stored.size(), ci::test::text(std::string("bad\x01", 4)));
    ParameterMap loaded;
    try
    {
        ci::test::loadBytes(mapBytes, loaded);
        FAIL() << "an unknown name must fail";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string(e.what()).find("\"key\""), std::string::npos) << e.what();
        // The doubled backslash stands for one real backslash: the message must show the four
        // characters \x01 and not the control byte.
        EXPECT_NE(std::string(e.what()).find("bad\\x01"), std::string::npos) << e.what();
    }
}

TEST_F(AnySerializerTest, SharedResultsAreStoredOnceAndStayShared)
{
    auto results = boost::make_shared<ci::heat_conduction_2d::DynamicLagResults>();
    results->dynamic_u_modulus = 0.25;
    results->period_length = 86400.0;
    results->internal_color = ci::math::vec4<float>(0, 1, 0, 1);
    // Of the four sub-results only the second is filled, so a shift in their order or number would
    // be noticed.
    results->sub_results.resize(4);
    results->sub_results[1].z_modulus = 3.0;
    results->sub_results[1].in_t_samples = {19.5, 20.5};
    const ParameterMap map{{"first", boost::any(results)}, {"second", boost::any(results)}};

    ParameterMap loaded;
    ci::test::loadBytes(ci::test::saveBytes(map), loaded);

    using Ptr = boost::shared_ptr<ci::heat_conduction_2d::DynamicLagResults>;
    const Ptr first = boost::any_cast<Ptr>(loaded.at("first"));
    const Ptr second = boost::any_cast<Ptr>(loaded.at("second"));
    ASSERT_TRUE(first);
    // Compares the pointers themselves, so two objects with equal content would not do.
    EXPECT_EQ(first, second) << "one object, shared again";
    EXPECT_EQ(first->dynamic_u_modulus, 0.25);
    EXPECT_EQ(first->period_length, 86400.0);
    ASSERT_EQ(first->sub_results.size(), 4u);
    EXPECT_EQ(first->sub_results[1].z_modulus, 3.0);
    EXPECT_EQ(first->sub_results[1].in_t_samples, (std::vector<double>{19.5, 20.5}));
    // The colour was set to 0, 1, 0, 1 before saving and comes back as 1, 0, 0, 1, so code that
    // loads results has to set the colours again if it needs others.
    EXPECT_EQ(first->internal_color, ci::math::vec4<float>(1, 0, 0, 1)) << "colours are not stored";

    // A null pointer is a value with a type, unlike an empty boost::any. It must come back as a
    // null pointer of the same type; the cast below would throw on an empty entry.
    const ParameterMap nullResults{{"none", boost::any(Ptr())}};
    ci::test::loadBytes(ci::test::saveBytes(nullResults), loaded);
    EXPECT_FALSE(boost::any_cast<Ptr>(loaded.at("none")));
}

TEST_F(AnySerializerTest, GlazingSystemsAreStoredOnceAndStayShared)
{
    using Ptr = boost::shared_ptr<ci::heat_conduction_2d::ISO15099GlazingSystem>;
    const auto glazing = boost::make_shared<ci::heat_conduction_2d::ISO15099GlazingSystem>();
    glazing->thickness = {0.004, 0.016, 0.004};
    glazing->gas_type = {ci::heat_conduction_2d::GasArgon};
    // Two entries for one object, so that loading has to restore the sharing as well as the
    // content.
    const ParameterMap map{{"a", boost::any(glazing)}, {"b", boost::any(glazing)}};

    ParameterMap loaded;
    const std::string bytes = ci::test::saveBytes(map);
    ci::test::loadBytes(bytes, loaded);
    const Ptr first = boost::any_cast<Ptr>(loaded.at("a"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first, boost::any_cast<Ptr>(loaded.at("b")));
    EXPECT_EQ(first->thickness, glazing->thickness);
    EXPECT_EQ(first->gas_type, glazing->gas_type);
    EXPECT_NE(bytes.find("ci_hc2d_15099_glazing_sys_ptr_t"), std::string::npos);
    // Looks up the export keys in Boost's global table, where find gives null for a key that
    // nobody registered. Boost can write such keys into archives to identify a class, so renaming
    // them may cut off existing files.
    EXPECT_NE(boost::serialization::extended_type_info::find("ci_hc2d_iso_15099_glazing_system"), nullptr);
    EXPECT_NE(boost::serialization::extended_type_info::find("__shared_ptr_ci_hc2d_iso_15099_glazing_system"),
              nullptr);
}

TEST_F(AnySerializerTest, BoundaryGraphsAreStoredOnceAndStayShared)
{
    using Ptr = boost::shared_ptr<ci::geometry::BoundaryGraph2D>;
    const auto graph = boost::make_shared<ci::geometry::BoundaryGraph2D>(true);
    auto* cycle = graph->addCycle({ci::math::vec2<double>(0, 0), ci::math::vec2<double>(1, 0),
                                   ci::math::vec2<double>(1, 1)},
                                  nullptr);
    ASSERT_NE(cycle, nullptr);
    // Marks one arch, so that the test covers data attached to the outline and not just its shape.
    graph->getArches()[0]->boundaryID = 4;
    const ParameterMap map{{"a", boost::any(graph)}, {"b", boost::any(graph)}};

    ParameterMap loaded;
    const std::string bytes = ci::test::saveBytes(map);
    ci::test::loadBytes(bytes, loaded);
    const Ptr first = boost::any_cast<Ptr>(loaded.at("a"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first, boost::any_cast<Ptr>(loaded.at("b")));
    // Stops the test if the cycle is missing, since the next line reads element 0.
    ASSERT_EQ(first->getCycles().size(), 1u);
    // The outline closes by itself: three points give three arches, the last one leading back to
    // the first point.
    EXPECT_EQ(first->getCycles()[0]->getArches().size(), 3u);
    EXPECT_EQ(first->getArches()[0]->boundaryID, 4);
    EXPECT_NE(bytes.find("ci_boundary_graph_ptr_t"), std::string::npos);
}

// A document that keeps a dictionary node and a map that refers to it.
struct Document
{
    // This shared pointer keeps the node alive. The map refers to it only weakly, so without this
    // owner the reference would be expired after loading.
    boost::shared_ptr<ci::DictionaryAlgorithmValidator> dictionary;
    ParameterMap map;

    // Serves both saving and loading, so the order of the two members is part of the format. The
    // dictionary comes first, which puts the node in the archive ahead of the map's reference to
    // it.
    template <class Archive> void serialize(Archive& ar, unsigned int)
    {
        ar& boost::serialization::make_nvp("dictionary", dictionary);
        ar& boost::serialization::make_nvp("map", map);
    }
};

// A weak reference to a dictionary node is stored as a reference to the node
// that the archive holds elsewhere.
TEST_F(AnySerializerTest, DictionaryReferencesPointAtTheStoredNode)
{
    Document saved;
    saved.dictionary = boost::make_shared<ci::DictionaryAlgorithmValidator>("labels");
    saved.map["dictionary"] = boost::weak_ptr<ci::DictionaryAlgorithmValidator>(saved.dictionary);
    // A reference that never had a node covers the case where there is nothing to point at.
    saved.map["gone"] = boost::weak_ptr<ci::DictionaryAlgorithmValidator>();

    const std::string bytes = ci::test::saveBytes(saved);
    EXPECT_NE(bytes.find(ci::test::text("dictionary_algorithm_validator_w_ptr")), std::string::npos);
    Document loaded;
    ci::test::loadBytes(bytes, loaded);

    using Weak = boost::weak_ptr<ci::DictionaryAlgorithmValidator>;
    ASSERT_TRUE(loaded.dictionary);
    // Locking the loaded reference must give the very node the loaded document owns, not a second
    // copy of it.
    EXPECT_EQ(boost::any_cast<Weak>(loaded.map.at("dictionary")).lock(), loaded.dictionary);
    // The entry still holds a weak pointer, only without a node; an empty boost::any would make
    // the cast throw.
    EXPECT_TRUE(boost::any_cast<Weak>(loaded.map.at("gone")).expired());
}

TEST_F(AnySerializerTest, ArchivesWithTheStandardHeaderWork)
{
    const ParameterMap map{{"t", 1.0}, {"name", std::wstring(L"x")}};
    // Flags of 0 ask Boost for its standard header, whose signature text is searched for below.
    const std::string bytes = ci::test::saveBytes(map, 0);
    EXPECT_NE(bytes.find("serialization::archive"), std::string::npos);
    ParameterMap loaded;
    // Loading needs the same flags as saving, otherwise the header would be taken for data or data
    // for the header.
    ci::test::loadBytes(bytes, loaded, 0);
    EXPECT_EQ(boost::any_cast<std::string>(loaded.at("name")), "x");
}

} // namespace
