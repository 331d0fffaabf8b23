// The value vocabulary as a whole: every stored type name with the value type
// behind it, in the output registry and in both input registries; the choice
// of name on saving; and the typed accessors that go with these values.

#include "ValueArchive.h"

#include "AnySerializationTypes.h"
#include "Graph2DBoundaryInst.h"
#include "SimulationAnalisysInst.h"
#include "SimulationDataInst.h"
#include "SimulationResultInst.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "heat_conduction_2d/DynamicLagResults.h"
#include "heat_conduction_2d/ISO15099GlazingSystem.h"
#include "heat_conduction_2d/Material.h"
#include "heat_conduction_2d/SectionElement.h"
#include "heat_conduction_2d/SectionElementResultsInput.h"
#include "math/vec2.h"
#include "math/vec3.h"
#include "math/vec4.h"
#include "numeric/InterpolationCurveBuilder.h"
#include "parameter/ParameterMap.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace registered_names_test
{
namespace
{

namespace hc = ci::heat_conduction_2d;
namespace m = ci::math;
using ci::ParameterMap;

class RegisteredNamesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Veltrin::addAnySerializationTypes(); }
};

struct NameRow
{
    const char* name;
    std::type_index type;
};

template <class T> NameRow row(const char* name)
{
    return {name, std::type_index(typeid(T))};
}

// The built-in names, in the order they are registered.
std::vector<NameRow> builtInNames()
{
    using StringPairs = std::vector<std::pair<std::string, std::string>>;
    return {
        row<bool>("bool"),
        row<float>("float"),
        row<double>("double"),
        row<int>("int"),
        row<long>("long"),
        row<unsigned long>("size_t"),
        row<std::string>("string"),
        row<std::wstring>("wstring"),
        row<std::vector<float>>("float_vector"),
        row<std::vector<std::vector<float>>>("float_vector_vector"),
        row<std::vector<int>>("int_vector"),
        row<std::vector<long>>("long_vector"),
        row<m::vec2<int>>("vec2i"),
        row<m::vec2<float>>("vec2f"),
        row<m::vec3<float>>("vec3f"),
        row<m::vec4<float>>("vec4f"),
        row<m::vec2<double>>("vec2d"),
        row<std::vector<m::vec2<double>>>("vec2d_vector"),
        row<m::vec3<double>>("vec3d"),
        row<m::vec4<double>>("vec4d"),
        row<std::pair<m::vec4<float>, float>>("vec4f_float_pair"),
        row<std::vector<ParameterMap>>("parameter_map_vector"),
        row<ParameterMap>("parameter_map"),
        row<StringPairs>("string_string_pair_vector"),
        row<std::vector<std::pair<std::wstring, std::string>>>("wstring_string_pair_vector"),
        row<std::vector<std::pair<std::wstring, std::wstring>>>("wstring_wstring_pair_vector"),
        row<std::vector<std::wstring>>("wstring_vector"),
        row<std::vector<std::string>>("string_vector"),
        row<std::vector<double>>("double_vector"),
        row<std::vector<std::vector<double>>>("double_vector_vector"),
        row<std::pair<std::string, float>>("string_float_pair"),
        row<std::pair<std::wstring, float>>("wstring_float_pair"),
        row<std::vector<std::pair<std::wstring, boost::any>>>("string_any_pair_vector"),
        row<std::vector<boost::any>>("any_vector"),
        row<ci::numeric::InterpolationCurveBuilder<double>>("interpolation_curve_builder_d"),
        row<std::map<int, int>>("int_int_map"),
    };
}

// The program's own 2D types.
std::vector<NameRow> programNames()
{
    using Results = boost::shared_ptr<hc::SectionElementResultsInput>;
    using Glaser13788 = boost::shared_ptr<hc::SectionElementResultsInputGlaser13788>;
    using GlaserSimulation = boost::shared_ptr<hc::SectionElementResultsInputGlaserSimulation>;
    using Sample = boost::shared_ptr<hc::SectionElementResultsInputSample>;
    return {
        row<boost::shared_ptr<ci::geometry::BoundaryGraph2D>>("ci_boundary_graph_ptr_t"),
        row<boost::weak_ptr<ci::DictionaryAlgorithmValidator>>("dictionary_algorithm_validator_w_ptr"),
        row<std::vector<boost::shared_ptr<hc::SectionElement>>>("hc2d_section_element_ptr_vec"),
        row<Results>("hc2d_section_element_results_input_ptr"),
        row<Glaser13788>("hc2d_section_element_results_input_glaser_13788_ptr"),
        row<GlaserSimulation>("hc2d_section_element_results_input_glaser_simulation_ptr"),
        row<Sample>("hc2d_section_element_results_input_sample_ptr"),
        row<boost::shared_ptr<hc::DynamicLagResults>>("hc2d_dynamic_lag_results_ptr"),
        row<std::vector<hc::Material>>("ci_hc2d_material_vector"),
        row<boost::shared_ptr<hc::SimulationData2D>>("ci_hc2d_simulation_data_ptr_t"),
        row<boost::shared_ptr<hc::SimulationResult<double>>>("ci_hc2d_simulation_result_ptr_t"),
        row<boost::shared_ptr<hc::SimulationAnalysis2D>>("ci_hc2d_simulation_analysis_ptr_t"),
        row<boost::shared_ptr<hc::ISO15099GlazingSystem>>("ci_hc2d_15099_glazing_sys_ptr_t"),
        row<Results>("hc2d_section_element_reults_input_ptr"),
        row<Glaser13788>("hc2d_section_element_reults_input_glaser_13788_ptr"),
        row<GlaserSimulation>("hc2d_section_element_reults_input_glaser_simulation_ptr"),
        row<Sample>("hc2d_section_element_reults_input_sample_ptr"),
    };
}

template <class Archive> void expectRegistryHolds(const std::vector<NameRow>& rows)
{
    const auto registry = ci::AnySerializer<Archive>::getSerializationTypes();
    ASSERT_NE(registry, nullptr);
    for (const NameRow& r : rows)
    {
        SCOPED_TRACE(r.name);
        const auto* wrapper = registry->find(r.name);
        ASSERT_NE(wrapper, nullptr) << "not registered";
        EXPECT_EQ(std::type_index(wrapper->type()), r.type) << "registered with another type";
    }
}

TEST_F(RegisteredNamesTest, EveryNameIsInEveryRegistryWithItsType)
{
    const std::vector<NameRow> builtIn = builtInNames();
    ASSERT_EQ(builtIn.size(), 36u);
    const std::vector<NameRow> program = programNames();
    ASSERT_EQ(program.size(), 17u);
    for (const auto* rows : {&builtIn, &program})
    {
        expectRegistryHolds<boost::archive::binary_oarchive>(*rows);
        expectRegistryHolds<boost::archive::binary_iarchive>(*rows);
        expectRegistryHolds<ci::serialization::CheckedBinaryIArchive>(*rows);
    }
}

TEST_F(RegisteredNamesTest, SavingPicksTheFirstNameInByteOrder)
{
    using Sample = boost::shared_ptr<hc::SectionElementResultsInputSample>;
    using Results = boost::shared_ptr<hc::SectionElementResultsInput>;
    const struct
    {
        boost::any value;
        const char* stored;
    } cases[] = {
        {boost::any(std::wstring(L"w")), "string"},
        {boost::any(std::vector<std::wstring>{L"a"}), "string_vector"},
        {boost::any(std::vector<std::pair<std::wstring, std::wstring>>{{L"a", L"b"}}),
         "string_string_pair_vector"},
        {boost::any(std::vector<std::pair<std::wstring, std::string>>{{L"a", "b"}}),
         "string_string_pair_vector"},
        {boost::any(std::pair<std::wstring, float>(L"a", 1.0f)), "string_float_pair"},
        {boost::any(Sample(boost::make_shared<hc::SectionElementResultsInputSample>())),
         "hc2d_section_element_results_input_sample_ptr"},
        {boost::any(Results(boost::make_shared<hc::SectionElementResultsInput>())),
         "hc2d_section_element_results_input_ptr"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(ci::test::storedTypeName(ci::test::saveBytes(c.value)), c.stored);
    }
}

TEST_F(RegisteredNamesTest, StoredOldSpellingLoadsAndIsSavedBackUnderTheNewOne)
{
    using Sample = boost::shared_ptr<hc::SectionElementResultsInputSample>;
    const std::string newName = "hc2d_section_element_results_input_sample_ptr";
    const std::string oldName = "hc2d_section_element_reults_input_sample_ptr";
    auto sample = boost::make_shared<hc::SectionElementResultsInputSample>();
    sample->result_type = "condensation";
    std::string bytes = ci::test::saveBytes(boost::any(Sample(sample)));
    // Put the old name in place of the new one: only the name and its length change.
    const std::string before = ci::test::anyStart(newName);
    ASSERT_EQ(bytes.compare(0, before.size(), before), 0);
    bytes.replace(0, before.size(), ci::test::anyStart(oldName));

    boost::any plain, checked;
    ci::test::loadBytes(bytes, plain);
    ci::test::loadBytes<ci::serialization::CheckedBinaryIArchive>(bytes, checked);
    for (const boost::any* loaded : {&plain, &checked})
    {
        const Sample* back = boost::any_cast<Sample>(loaded);
        ASSERT_NE(back, nullptr) << "loads into the same pointer type";
        ASSERT_NE(*back, nullptr);
        EXPECT_EQ((*back)->result_type, "condensation");
        EXPECT_EQ(ci::test::storedTypeName(ci::test::saveBytes(*loaded)), newName);
    }
}

TEST_F(RegisteredNamesTest, DoubleConversionOfBareValues)
{
    const struct
    {
        const char* what;
        boost::any value;
        bool converts;
        double expected;
    } cases[] = {
        {"int 3", boost::any(3), true, 3.0},
        {"true", boost::any(true), true, 1.0},
        {"char -1", boost::any(static_cast<char>(-1)), true, -1.0},
        {"unsigned char 255", boost::any(static_cast<unsigned char>(255)), true, 255.0},
        {"unsigned long", boost::any(4000000000ul), true, 4000000000.0},
        {"text 3", boost::any(std::string("3")), false, 0.0},
        {"long long", boost::any(3ll), false, 0.0},
        {"empty", boost::any(), false, 0.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        double out = 42.0;
        EXPECT_EQ(ci::get_param(c.value, out, boost::integral_constant<bool, true>()), c.converts);
        EXPECT_EQ(out, c.converts ? c.expected : 42.0);
    }
}

TEST_F(RegisteredNamesTest, SectionElementListAccessorRefusesOtherTypesAndWritesThrough)
{
    ParameterMap map;
    map["materials"] = std::vector<hc::Material>(1);
    hc::SectionElementList* list = nullptr;
    EXPECT_FALSE(ci::get_param("materials", map, list));
    EXPECT_EQ(list, nullptr);
    EXPECT_FALSE(ci::get_param("missing", map, list));

    const auto element = boost::make_shared<hc::SectionElement>();
    const hc::SectionElementList mine{element};
    ci::set_param("section_elements", map, mine);
    ASSERT_TRUE(ci::get_param("section_elements", map, list));
    EXPECT_EQ((*list)[0], element) << "the stored copy shares the element";
    list->push_back(boost::make_shared<hc::SectionElement>());
    EXPECT_EQ(boost::any_cast<const hc::SectionElementList&>(map.at("section_elements")).size(), 2u);
    EXPECT_EQ(mine.size(), 1u);
}

// Through the checked archive that project files are read with: one element
// twice in a list, and one record held through its base and through its own type.
TEST_F(RegisteredNamesTest, SharedElementsAndRecordsLoadShared)
{
    using Base = boost::shared_ptr<hc::SectionElementResultsInput>;
    using Monthly = boost::shared_ptr<hc::SectionElementResultsInputGlaser13788>;
    const auto element = boost::make_shared<hc::SectionElement>();
    element->m_width = 0.25;
    const auto record = boost::make_shared<hc::SectionElementResultsInputGlaser13788>();
    record->worst_month = 4;
    const ParameterMap map{{"elements", boost::any(hc::SectionElementList{element, element})},
                           {"base", boost::any(Base(record))},
                           {"monthly", boost::any(Monthly(record))}};

    ParameterMap loaded;
    ci::test::loadBytes<ci::serialization::CheckedBinaryIArchive>(ci::test::saveBytes(map), loaded);
    const auto& elements = boost::any_cast<const hc::SectionElementList&>(loaded.at("elements"));
    ASSERT_EQ(elements.size(), 2u);
    ASSERT_NE(elements[0], nullptr);
    EXPECT_EQ(elements[0], elements[1]);
    EXPECT_EQ(elements[0]->m_width, 0.25);
    const Base base = boost::any_cast<Base>(loaded.at("base"));
    const Monthly monthly = boost::any_cast<Monthly>(loaded.at("monthly"));
    ASSERT_NE(monthly, nullptr);
    EXPECT_EQ(base.get(), static_cast<hc::SectionElementResultsInput*>(monthly.get())) << "one object";
    EXPECT_EQ(monthly->worst_month, 4);
}

} // namespace
} // namespace registered_names_test
