// Archives of the validator graph: a round trip into a graph of another
// project, graphs of older versions brought up to date, the clean-up of
// boundary conditions and the U-factor surface counter, a newer version,
// graphs that lack a node or hold one of another class, and failed saves.

#include "ValidatorGraphTestSupport.h"

#include "DamagedReadLimit.h"
#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/algorithm_validator/SimulationSettingsValidator.h"

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/set.hpp>
#include <boost/serialization/vector.hpp>
#include <gtest/gtest.h>

#include "math/vec2_serialization.h"

#include <functional>
#include <streambuf>

namespace validator_graph_test
{

// The members of a graph written with another class version, as an older (or
// newer) program wrote them: members 1 to 6 and, from version 3, the axes.
template <int Version> struct StoredGraph
{
    const OpenGraph* graph = nullptr;

    template <class Archive> void serialize(Archive& ar, unsigned int)
    {
        using boost::serialization::make_nvp;
        ar& make_nvp("globalParametersValidators", const_cast<OpenGraph*>(graph)->globalParametersValidators);
        ar& make_nvp("constructionLinesValidators",
                     const_cast<OpenGraph*>(graph)->constructionLinesValidators);
        ar& make_nvp("elementsGroupsValidators", const_cast<OpenGraph*>(graph)->elementsGroupsValidators);
        ar& make_nvp("dictionaryValidators", const_cast<OpenGraph*>(graph)->dictionaryValidators);
        ar& make_nvp("startSize", const_cast<OpenGraph*>(graph)->startSize);
        ar& make_nvp("SimulatorValidator", const_cast<OpenGraph*>(graph)->SimulatorValidator);
        if (Version >= 3)
            ar& make_nvp("constructionAxes", const_cast<OpenGraph*>(graph)->constructionAxes);
    }
};

template <int Version> std::string saveAsVersion(const OpenGraph& graph)
{
    std::ostringstream stream(std::ios::binary);
    {
        boost::archive::binary_oarchive archive(stream, boost::archive::no_header);
        const StoredGraph<Version> stored{&graph};
        archive << stored;
    }
    return stream.str();
}

} // namespace validator_graph_test

namespace boost::serialization
{
template <int Version> struct version<validator_graph_test::StoredGraph<Version>>
{
    typedef mpl::int_<Version> type;
    typedef mpl::integral_c_tag tag;
    BOOST_STATIC_CONSTANT(int, value = version::type::value);
};
} // namespace boost::serialization

namespace validator_graph_test
{

class ValidatorGraphArchiveTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { initValueSerializer(); }
};

// A section with something of everything that the archive carries.
std::unique_ptr<OpenGraph> editedGraph(const Project& project)
{
    auto graph = project.graph();
    auto lines = boost::dynamic_pointer_cast<ci::geometry::LinesGraph2D>(
        as<ci::geometry::Graph2DAlgorithmValidator>(graph->getConstructionLinesValidator(0))->getGraph());
    lines->addArch(lines->addNode(Vec(0, 0), false, 0), lines->addNode(Vec(1, 0), false, 0));
    as<ci::ParameterMapAlgorithmValidator>(graph->getGlobalParametersValidator(0))
        ->getParameterMap()["gravity_direction"] = 2;
    graph->addElementsGroup(0);
    groupParameters(*graph, 0, 1)["element"] = ParameterMap{
        {"__descriptor_name__", std::string("__10077-2_insulation_panel__")}, {"auto_generate", false}};
    auto boundary = boost::make_shared<ci::ParameterMapAlgorithmValidator>("boundary", ci::DescriptorList());
    boundary->getParameterMap() = ParameterMap{{"id", 0}, {"name", std::wstring(L"inside")}};
    dictionaryOf(*graph)->connect(boundary, "boundaries", "0");
    auto axes = graph->getConstructionAxes(0);
    axes->h_axis_vec = {0.5, 0.5, 0.7};
    axes->h_axis_map = {{0.5, {0, 1}}, {0.7, {2}}};
    axes->v_axis_vec = {-1.0};
    axes->v_axis_map = {{-1.0, {0}}};
    axes->setDirty(true);
    return graph;
}

TEST_F(ValidatorGraphArchiveTest, ARoundTripKeepsTheGraphAndTakesTheReceiversProject)
{
    const Project writer;
    const auto source = editedGraph(writer);
    const std::string expected = summary(*source);
    const std::string bytes = saveGraph(*source);
    EXPECT_FALSE(source->getConstructionAxes(0)->isDirty()) << "saving cleans the axes";

    for (int archive = 0; archive < 2; ++archive)
    {
        SCOPED_TRACE(archive);
        Project reader;
        reader.startSize = Vec(7, 7);
        const auto receiver = reader.graph();
        receiver->addElementsGroup(0);
        receiver->addElementsGroup(0);
        if (archive == 0)
            loadGraph<ci::serialization::CheckedBinaryIArchive>(bytes, *receiver);
        else
            loadGraph<boost::archive::binary_iarchive>(bytes, *receiver);

        EXPECT_EQ(summary(*receiver), expected);
        EXPECT_EQ(receiver->getNumElementsGroupValidators(0), 2);
        EXPECT_EQ(receiver->getElementsGroupsValidators().size(), 2u);
        EXPECT_EQ(receiver->getStartSize().x, 2) << "the stored start size";
        EXPECT_EQ(receiver->getTasks().at(0), reader.task);
        EXPECT_EQ(receiver->getSimulationContext(), reader.context);
        EXPECT_EQ(as<ci::heat_conduction_2d::UsedMaterialsAlgorithmValidatorBase>(
                      receiver->getUsedMaterialsValidator(0, 0))
                      ->getImageLibrary(),
                  reader.images);
        EXPECT_EQ(ci::iparam("gravity_direction",
                             as<ci::ParameterMapAlgorithmValidator>(receiver->getGlobalParametersValidator(0))
                                 ->getParameterMap()),
                  2);
        EXPECT_EQ(&as<ci::ParameterMapAlgorithmValidator>(receiver->getGlobalParametersValidator(0))
                       ->getDescriptors(),
                  &as<ci::ParameterMapAlgorithmValidator>(receiver->getGlobalParametersValidator(0))
                       ->getDescriptors());
        EXPECT_EQ(as<ci::ParameterMapAlgorithmValidator>(receiver->getGlobalParametersValidator(0))
                      ->getDescriptors()
                      .size(),
                  4u);

        const auto axes = receiver->getConstructionAxes(0);
        ASSERT_TRUE(axes);
        EXPECT_FALSE(axes->isDirty());
        EXPECT_EQ(axes->h_axis_vec, (std::vector<double>{0.5, 0.5, 0.7}));
        EXPECT_EQ(axes->h_axis_map.at(0.5), (std::vector<int>{0, 1}));
        EXPECT_EQ(axes->v_axis_vec, (std::vector<double>{-1.0}));
        EXPECT_FALSE(ci::bparam("auto_generate", *ci::pparam("element", groupParameters(*receiver, 0, 1))));
        EXPECT_FALSE(receiver->isDirty()) << "a loaded graph is saved as it is";

        ASSERT_TRUE(receiver->getSimulatorValidator()->validate());
        ASSERT_EQ(reader.task->contexts.size(), 1u) << "the receiver's tasks run";
        EXPECT_EQ(reader.task->contexts[0], reader.context);
        EXPECT_TRUE(writer.task->contexts.empty());
    }
}

TEST_F(ValidatorGraphArchiveTest, AVersion2GraphGainsTheGroupsCyclesSyncAndAxes)
{
    const Project project;
    const auto source = project.graph();
    const NodePtr sync = source->getGroupsCyclesSyncValidator(0, 0);
    AlgorithmValidator::disconnect(source->getConstructionLinesValidator(0), sync);
    AlgorithmValidator::disconnect(sync, source->getPSLGFillValidator(0, 0));
    ASSERT_FALSE(source->getGroupsCyclesSyncValidator(0, 0));
    const std::string bytes = saveAsVersion<2>(*source);

    const auto receiver = project.graph(false);
    loadGraph(bytes, *receiver);
    const NodePtr added = receiver->getGroupsCyclesSyncValidator(0, 0);
    ASSERT_TRUE(as<ci::geometry::AreasGroupsCyclesSyncValidator>(added));
    EXPECT_EQ(added->getName(), "groups_cycles_sync");
    EXPECT_EQ(ci::getParentValidator(added, "lines"), receiver->getConstructionLinesValidator(0));
    EXPECT_EQ(added->getOutValidator("pslg_fill"), receiver->getPSLGFillValidator(0, 0));
    EXPECT_EQ(receiver->getConstructionLinesValidator(0)->getOutValidator("groups_cycles_sync"), added);

    ASSERT_TRUE(receiver->getConstructionAxes(0));
    EXPECT_FALSE(receiver->getConstructionAxes(1));
    EXPECT_TRUE(receiver->getConstructionAxes(0)->h_axis_vec.empty());
    EXPECT_TRUE(receiver->getConstructionAxes(0)->v_axis_map.empty());
    const ParameterMap* element = ci::pparam("element", groupParameters(*receiver, 0, 0));
    ASSERT_NE(element, nullptr);
    ASSERT_TRUE(ci::has_param("auto_generate", *element));
    EXPECT_FALSE(ci::bparam("auto_generate", *element));
}

// A missing flag means "off" to the program in every version: reading it as
// on would let the next run replace the user's section elements.
TEST_F(ValidatorGraphArchiveTest, AVersion3GroupWithoutAutoGenerateGetsFalse)
{
    const Project project;
    const auto source = project.graph();
    source->addElementsGroup(0);
    source->addElementsGroup(0);
    source->addElementsGroup(0);
    groupParameters(*source, 0, 1)["element"] =
        ParameterMap{{"__descriptor_name__", std::string("__10077-2_insulation_panel__")}};
    groupParameters(*source, 0, 2).erase("element");
    groupParameters(*source, 0, 3)["element"] = ParameterMap{
        {"__descriptor_name__", std::string("__10077-2_insulation_panel__")}, {"auto_generate", true}};
    const auto receiver = project.graph();
    loadGraph(saveGraph(*source), *receiver);

    struct Case
    {
        int group;
        bool autoGenerate;
        const char* kind;
    };
    for (const Case& c :
         {Case{0, false, "__bridge_section_elements__"}, Case{1, false, "__10077-2_insulation_panel__"},
          Case{2, false, "__bridge_section_elements__"}, Case{3, true, "__10077-2_insulation_panel__"}})
    {
        SCOPED_TRACE(c.group);
        const ParameterMap* element = ci::pparam("element", groupParameters(*receiver, 0, c.group));
        ASSERT_NE(element, nullptr);
        ASSERT_TRUE(ci::has_param("auto_generate", *element));
        EXPECT_EQ(ci::bparam("auto_generate", *element), c.autoGenerate);
        std::string kind;
        ci::get_param("__descriptor_name__", *element, kind);
        EXPECT_EQ(kind, c.kind);
    }
}

TEST_F(ValidatorGraphArchiveTest, BoundaryConditionsAreCleanedAndSeedTheUFactorCounter)
{
    const Project project;
    const auto source = project.graph();
    const auto dictionary = dictionaryOf(*source);
    const auto addCondition = [&](const char* subKey, const ParameterMap& map)
    {
        auto node = boost::make_shared<ci::ParameterMapAlgorithmValidator>("boundary", ci::DescriptorList());
        node->getParameterMap() = map;
        dictionary->connect(node, "boundaries", subKey);
    };
    addCondition("0", {{"id", -1}});
    addCondition("1", {{"name", std::wstring(L"no id")}});
    addCondition("2", {{"id", 2}, {"flows", ParameterMap{{"u_factor_surface", 0}}}});
    addCondition("3", {{"id", 3}, {"flows", ParameterMap{{"u_factor_surface", 4}}}, {"dew", ParameterMap{}}});

    auto areas = boost::dynamic_pointer_cast<ci::geometry::AreasGraph2D>(
        as<ci::geometry::Graph2DAlgorithmValidator>(source->getAreasValidator(0, 0))->getGraph());
    areas->addCycle(std::list<Vec>{Vec(0, 0), Vec(1, 0), Vec(1, 1), Vec(0, 1)}, nullptr);
    auto material = boost::make_shared<ci::heat_conduction_2d::Material>();
    material->m_iUFactorSurface = 6;
    areas->getArches().front()->material = material;

    const auto receiver = project.graph();
    ci::heat_conduction_2d::Boundary::setNextUFactorID(100);
    loadGraph(saveGraph(*source), *receiver);
    EXPECT_EQ(ci::heat_conduction_2d::Boundary::getNextUFactorID(), 7);

    const auto& conditions = dictionaryOf(*receiver)->getValidators("boundaries");
    ASSERT_EQ(conditions.size(), 3u);
    EXPECT_EQ(conditions.count("0"), 0u) << "id -1 is dropped";
    EXPECT_EQ(conditions.count("1"), 1u) << "a missing id reads 0 and stays";
    for (const auto& entry : conditions)
    {
        const auto node = as<ci::ParameterMapAlgorithmValidator>(entry.second.lock());
        ASSERT_TRUE(node);
        EXPECT_EQ(node->getDescriptors().size(),
                  ci::heat_conduction_2d::Boundary::getParamDescriptors().size());
    }

    // Without any surface the counter starts again at 0.
    const auto empty = project.graph();
    ci::heat_conduction_2d::Boundary::setNextUFactorID(100);
    loadGraph(saveGraph(*project.graph()), *empty);
    EXPECT_EQ(ci::heat_conduction_2d::Boundary::getNextUFactorID(), 0);
}

TEST_F(ValidatorGraphArchiveTest, AMissingTimingNodeIsMadeAndFeedsTheSimulator)
{
    const Project project;
    const auto source = project.graph();
    dictionaryOf(*source)->disconnect("algorithm_parameters", "boundary_timing");
    ASSERT_FALSE(dictionaryOf(*source)->getValidator("algorithm_parameters", "boundary_timing").lock());

    const auto receiver = project.graph();
    loadGraph(saveGraph(*source), *receiver);
    const auto timing = slot(*receiver, "algorithm_parameters", "boundary_timing");
    ASSERT_TRUE(timing);
    EXPECT_EQ(timing->getName(), "boundary_timing");
    EXPECT_EQ(timing->getDescriptors().size(),
              ci::heat_conduction_2d::Boundary::getTimingParamDescriptors().size());
    EXPECT_TRUE(AlgorithmValidator::connected(timing, receiver->getSimulatorValidator()));
    EXPECT_TRUE(AlgorithmValidator::connected(dictionaryOf(*receiver), timing));
}

TEST_F(ValidatorGraphArchiveTest, AGraphWithoutSectionsRoundTrips)
{
    const Project writer;
    const auto source = writer.graph(false);
    const Project reader;
    const auto receiver = reader.graph();
    ci::heat_conduction_2d::Boundary::setNextUFactorID(100);
    loadGraph(saveGraph(*source), *receiver);
    EXPECT_EQ(receiver->getNumConstructionLinesValidators(), 0);
    EXPECT_EQ(receiver->getNumGlobalParametersValidators(), 0);
    EXPECT_TRUE(receiver->getElementsGroupsValidators().empty());
    EXPECT_EQ(ci::heat_conduction_2d::Boundary::getNextUFactorID(), 0);

    receiver->addLinearValidatorChain(nullptr);
    ASSERT_TRUE(receiver->getSimulatorValidator()->validate());
    ASSERT_EQ(reader.task->contexts.size(), 1u) << "the stored simulator took the receiver's tasks";
    EXPECT_EQ(reader.task->contexts[0], reader.context);
}

TEST_F(ValidatorGraphArchiveTest, ANewerVersionIsRefusedAndChangesNothing)
{
    const Project project;
    const auto receiver = editedGraph(project);
    const auto simulator = receiver->getSimulatorValidator();
    const std::string before = summary(*receiver);
    const std::string bytes = saveAsVersion<4>(*project.graph());
    for (int archive = 0; archive < 2; ++archive)
    {
        try
        {
            const graph2d_test::BoostLeakPause pause;
            const graph2d_test::DamagedReadLimit limit;
            if (archive == 0)
                loadGraph<ci::serialization::CheckedBinaryIArchive>(bytes, *receiver);
            else
                loadGraph<boost::archive::binary_iarchive>(bytes, *receiver);
            FAIL() << "a newer graph must be refused";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ(e.what(), "Obsolete software");
        }
        EXPECT_EQ(summary(*receiver), before);
        EXPECT_EQ(receiver->getSimulatorValidator(), simulator);
        EXPECT_EQ(receiver->getConstructionAxes(0)->h_axis_vec.size(), 3u);
    }
}

TEST_F(ValidatorGraphArchiveTest, AMissingNodeOrANodeOfAnotherClassIsAnUnsupportedFile)
{
    struct Case
    {
        const char* what;
        std::function<void(OpenGraph&)> damage;
    };
    const Case cases[] = {
        {"no rendering settings", [](OpenGraph& g) { dictionaryOf(g)->disconnect("settings", "rendering"); }},
        {"no boundary-step parameters",
         [](OpenGraph& g) { dictionaryOf(g)->disconnect("algorithm_parameters", "pslg_boundary"); }},
        {"plain parameters in place of the simulation settings",
         [](OpenGraph& g)
         {
             dictionaryOf(g)->connect(boost::make_shared<ci::ParameterMapAlgorithmValidator>(
                                          "simulation_parameters", ci::DescriptorList()),
                                      "algorithm_parameters", "simulation");
         }},
        {"a lines graph in place of a boundary condition", [](OpenGraph& g)
         { dictionaryOf(g)->connect(g.createMergedConstructionLinesValidator(), "boundaries", "0"); }},
        {"parameters in place of the merged lines",
         [](OpenGraph& g)
         {
             const NodePtr merge = g.getMergeConstructionLinesValidator(0);
             const NodePtr merged = g.getMergedConstructionLinesValidator(0);
             AlgorithmValidator::disconnect(merge, merged);
             const NodePtr wrong =
                 boost::make_shared<ci::ParameterMapAlgorithmValidator>("x", ci::DescriptorList());
             AlgorithmValidator::connect(merge, wrong);
             AlgorithmValidator::connect(wrong, merged);
         }},
        {"an areas graph where the elements group is",
         [](OpenGraph& g)
         {
             const NodePtr group = g.getElementsGroupValidator(0, 0);
             g.elementsGroupsValidators.erase(group);
             const NodePtr areas = g.createAreasValidator();
             g.elementsGroupsValidators.insert(areas);
         }},
        {"no used-materials step", [](OpenGraph& g)
         { AlgorithmValidator::disconnect(g.getAreasValidator(0, 0), g.getUsedMaterialsValidator(0, 0)); }},
        {"no dictionary", [](OpenGraph& g) { g.dictionaryValidators[0][0].clear(); }},
        {"no simulator", [](OpenGraph& g) { g.SimulatorValidator.reset(); }},
        {"a section without axes", [](OpenGraph& g) { g.constructionAxes.clear(); }},
        {"a section without global parameters", [](OpenGraph& g) { g.globalParametersValidators.clear(); }},
    };
    const Project project;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto source = project.graph();
        c.damage(*source);
        const std::string bytes = saveGraph(*source);
        const auto receiver = editedGraph(project);
        const std::string before = summary(*receiver);
        try
        {
            const graph2d_test::BoostLeakPause pause;
            const graph2d_test::DamagedReadLimit limit;
            loadGraph(bytes, *receiver);
            FAIL() << "a broken graph must be refused";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ(e.what(), "Unsupported file format");
        }
        EXPECT_EQ(summary(*receiver), before);
    }
}

// Refuses everything after its first `room` bytes.
class ShortStreamBuffer : public std::streambuf
{
public:
    explicit ShortStreamBuffer(std::size_t bytes) : room(bytes) {}

protected:
    int_type overflow(int_type c) override
    {
        if (room == 0 || traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::eof();
        --room;
        return c;
    }
    std::streamsize xsputn(const char*, std::streamsize count) override
    {
        const std::streamsize written = std::min<std::streamsize>(count, static_cast<std::streamsize>(room));
        room -= static_cast<std::size_t>(written);
        return written;
    }

private:
    std::size_t room;
};

TEST_F(ValidatorGraphArchiveTest, AFailedSaveReachesTheCaller)
{
    const Project project;
    const auto graph = editedGraph(project);
    const std::size_t size = saveGraph(*graph).size();
    for (const std::size_t room : {std::size_t(0), size / 3, size - 1})
    {
        SCOPED_TRACE(room);
        ShortStreamBuffer buffer(room);
        std::ostream stream(&buffer);
        EXPECT_ANY_THROW({
            boost::archive::binary_oarchive archive(stream, boost::archive::no_header);
            archive << static_cast<const ValidatorGraph2D&>(*graph);
        });
    }
}

} // namespace validator_graph_test
