// The used-materials step over an areas graph built in place: the list and
// the set, merging, order, the default cavity flow direction, inputs that fail
// or are missing, and the archive of the node.

#include "Graph2DExportKeys.h"
#include "UsedMaterialsAlgorithmValidatorInst.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "parameter/Parameters.h"
#include "serialization/CheckedBinaryIArchive.h"

#include "../ci/algorithm_validator/TestArchive.h"
#include "../lib_core/BoostLeakPause.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <list>
#include <stdexcept>
#include <string>
#include <vector>

namespace used_materials_test
{

using ci::AlgorithmValidator;
using ci::ParameterMap;
using ci::ParameterMapAlgorithmValidator;
using ci::geometry::AreasGraph2D;
using ci::geometry::BoundaryGraph2D;
using ci::heat_conduction_2d::Material;
using Step = ci::heat_conduction_2d::AreasUsedMaterialsAlgorithmValidator;
using Holder = ci::geometry::Graph2DAlgorithmValidator;
using Vec = ci::math::vec2<double>;

// Corners run counterclockwise with y pointing up, or clockwise when the flag is false. square(5,
// 3, 1, false) gives (5,3), (5,4), (6,4), (6,3), the order used below for a hole inside another
// area.
std::list<Vec> square(double x, double y, double side, bool counterClockwise = true)
{
    if (counterClockwise)
        return {Vec(x, y), Vec(x + side, y), Vec(x + side, y + side), Vec(x, y + side)};
    return {Vec(x, y), Vec(x, y + side), Vec(x + side, y + side), Vec(x + side, y)};
}

// One value fills all three conductivity components and the other fields keep the defaults of
// Material. Two calls with the same arguments therefore give materials that the step lists as one.
Material named(const std::wstring& name, double lambda = 0.5)
{
    Material m;
    m.m_strName = name;
    m.m_conductivity = {lambda, lambda, lambda};
    return m;
}

// The name and conductivity given here identify the cavity only until the step merges it. Areas
// filled with such cavities share a single row under another name.
Material cavity(const std::wstring& name, double lambda)
{
    Material m = named(name, lambda);
    m.m_type = Material::Cavity;
    m.m_cavityType = Material::Cavity10077Unventilated;
    return m;
}

// areas + global_parameters -> used_materials, as the validator graph wires it.
struct Section
{
    // The graph is shared with areasNode, so regions added after construction are still seen by
    // the step. Members are initialised in declaration order, hence areas has to stand before
    // areasNode.
    boost::shared_ptr<AreasGraph2D> areas = boost::make_shared<AreasGraph2D>(Vec(8, 8), true);
    boost::shared_ptr<Holder> areasNode = boost::make_shared<Holder>("areas", areas);
    // It starts without values, so the cavity flow direction counts as missing unless a test
    // writes one into the map.
    boost::shared_ptr<ParameterMapAlgorithmValidator> globals =
        boost::make_shared<ParameterMapAlgorithmValidator>("global_parameters", ci::DescriptorList());
    boost::shared_ptr<Step> step = boost::make_shared<Step>("used_materials");

    // A connection does not keep its input alive, as the expiring case further down shows. Both
    // input nodes are therefore members and live as long as the step is used.
    Section()
    {
        AlgorithmValidator::connect(areasNode, step, "areas", "used_materials");
        AlgorithmValidator::connect(globals, step, "global_parameters", "used_materials");
    }

    // Adds a square area and assigns its material in a second call. The check is a non-fatal
    // EXPECT because the ASSERT macros of gtest only work in functions returning void; a null
    // cycle is then skipped and returned to the caller.
    AreasGraph2D::Cycle* region(double x, double y, double side, const Material& m)
    {
        AreasGraph2D::Cycle* cycle = areas->addCycle(square(x, y, side), nullptr);
        EXPECT_NE(cycle, nullptr);
        if (cycle)
            areas->updateCycle(cycle, m);
        return cycle;
    }

    // Keeps the row order, so comparing the result with a vector also checks the sequence of the
    // list. A row whose name is not a wide string makes any_cast throw.
    std::vector<std::wstring> listedNames() const
    {
        std::vector<std::wstring> names;
        for (const ParameterMap& row : materials())
            names.push_back(boost::any_cast<std::wstring>(row.at("name")));
        return names;
    }

    // Needs a step that already has a list: a fresh node has an empty map and at() would throw.
    // The result refers to data inside the step, so fetch it again after each validation.
    const std::vector<ParameterMap>& materials() const
    {
        // Static, so that the reference returned on a type mismatch stays valid after the function
        // ends.
        static const std::vector<ParameterMap> none;
        // The pointer form of any_cast yields null for another stored type instead of throwing,
        // which lets the mismatch be reported as a test failure.
        const auto* list = boost::any_cast<std::vector<ParameterMap>>(&step->getParameterMap().at("materials"));
        EXPECT_NE(list, nullptr);
        return list ? *list : none;
    }
};

// An input whose validation fails.
class FailingNode : public ParameterMapAlgorithmValidator
{
public:
    // Takes the same node name as the real parameters, so it can be connected in their place.
    FailingNode() : ParameterMapAlgorithmValidator("global_parameters", ci::DescriptorList()) {}
    // Reports failure by its return value, without throwing; the step has to pass that on as
    // false.
    bool validate() override { return false; }
};

TEST(UsedMaterialsAlgorithmValidatorTest, FreshNodeHasTheMaterialsGridOnly)
{
    // Both ways of constructing the node must lead to the same initial state.
    for (const auto& node : {boost::make_shared<Step>(), boost::make_shared<Step>("used_materials")})
    {
        // Fatal, because the next line indexes the first descriptor.
        ASSERT_EQ(node->getDescriptors().size(), 1u);
        const ParameterMap& grid = node->getDescriptors()[0];
        EXPECT_EQ(boost::any_cast<std::string>(grid.at("bind")), "materials");
        EXPECT_EQ(boost::any_cast<std::string>(grid.at("type")), "grid");
        EXPECT_EQ(boost::any_cast<std::wstring>(grid.at("name")), L"Materials");
        EXPECT_FALSE(boost::any_cast<bool>(grid.at("center_horizontal")));
        // The grid has one column for each descriptor of Material, so a property added there has
        // to appear here too.
        EXPECT_EQ(boost::any_cast<ci::DescriptorList>(grid.at("grid_cols")).size(), Material::getDescriptors().size());
        EXPECT_TRUE(node->getParameterMap().empty());
        EXPECT_TRUE(node->getUsedMaterials().empty());
        EXPECT_EQ(node->getRequiredSteps(), 1);
    }
    Section section;
    // The node has to be valid first, otherwise the check after setImageLibrary could not tell
    // whether the call changed anything.
    ASSERT_TRUE(section.step->validate());
    section.step->setImageLibrary(nullptr);
    EXPECT_TRUE(section.step->isValid()) << "a new image library does not invalidate";
}

TEST(UsedMaterialsAlgorithmValidatorTest, CavitiesDefaultFlowDirection)
{
    struct Case
    {
        const char* name;
        // An empty any means that the key is left out of the map altogether.
        boost::any stored;
        Material::FlowDirection expected;
    };
    // 0, 1 and 2 select a direction, and the other integers tried, negative ones included, fall to
    // automatic. A double is accepted as a number, so 2.0 acts like 2, but the text "2" is not
    // parsed and gives the horizontal default.
    const std::vector<Case> cases{
        {"missing", boost::any(), Material::FlowHorizontal},
        {"0", 0, Material::FlowHorizontal},
        {"1", 1, Material::FlowUpwards},
        {"2", 2, Material::FlowDownwards},
        {"3 (gravity)", 3, Material::FlowAutomatic},
        {"-1", -1, Material::FlowAutomatic},
        {"7", 7, Material::FlowAutomatic},
        {"2 as a double", 2.0, Material::FlowDownwards},
        {"a text", std::string("2"), Material::FlowHorizontal},
    };
    // Not connected to anything: the direction is worked out from the map passed in, without any
    // inputs.
    const Step step;
    for (const Case& c : cases)
    {
        // A new map for each case, so no value is carried over from the case before.
        ParameterMap globals;
        if (!c.stored.empty())
            globals["cavities_default_flow_direction"] = c.stored;
        EXPECT_EQ(step.getCavitiesDefaultFlowDirection(globals), c.expected) << c.name;
    }
}

TEST(UsedMaterialsAlgorithmValidatorTest, EmptyGraphGivesAnEmptyList)
{
    Section section;
    ASSERT_TRUE(section.step->validate());
    // Validation stores the "materials" key even when there is nothing to list, so readers find an
    // empty vector and not a missing entry.
    EXPECT_EQ(section.step->getParameterMap().size(), 1u);
    EXPECT_TRUE(section.materials().empty());
    EXPECT_TRUE(section.step->getUsedMaterials().empty());
    EXPECT_TRUE(section.step->isValid());
}

TEST(UsedMaterialsAlgorithmValidatorTest, DistinctMaterialsInCycleThenArchOrder)
{
    Section section;
    // The next two materials differ in their mask alone. They must end up as one row, which shows
    // that the mask is dropped before materials are compared.
    Material frame = named(L"Frame", 160.0);
    frame.m_uiMask = Material::MaskFrame;
    Material glazing = named(L"Frame", 160.0);
    glazing.m_uiMask = Material::MaskGlazing;
    section.region(0, 0, 1, named(L"Concrete", 2.0));
    section.region(2, 0, 1, frame);
    section.region(4, 0, 1, glazing);
    // Two cavities with different names and conductivities collapse into one row, placed where the
    // first of them occurs.
    section.region(0, 2, 1, cavity(L"Air gap", 0.1));
    section.region(2, 2, 1, cavity(L"Other gap", 0.4));
    AreasGraph2D::Cycle* outer = section.region(4, 2, 3, named(L"Plaster", 0.7));
    // Lies from (5,3) to (6,4), inside the outer square from (4,2) to (7,5), and runs clockwise,
    // opposite to the outer cycle.
    AreasGraph2D::Cycle* hole = section.areas->addCycle(square(5, 3, 1, false), nullptr);
    ASSERT_NE(hole, nullptr);
    // This name must not show up in the list, because the cycle becomes a hole of another area and
    // is not an area of its own.
    section.areas->updateCycle(hole, named(L"Only in a hole"));
    section.areas->addSubcycles(outer, {hole});

    // Edge materials: one equal to an area material, one of its own on two arches.
    const std::vector<AreasGraph2D::Arch*>& arches = section.areas->getArches();
    // The lines below write to the first three arches, so fewer would index past the end.
    ASSERT_GE(arches.size(), 3u);
    arches[0]->material = boost::make_shared<Material>(named(L"Seal", 0.3));
    arches[1]->material = boost::make_shared<Material>(named(L"Concrete", 2.0));
    arches[2]->material = boost::make_shared<Material>(named(L"Seal", 0.3));

    // Set before validating, since the step reads it then; 1 turns into "upwards" in the cavity
    // row checked below.
    section.globals->getParameterMap()["cavities_default_flow_direction"] = 1;
    ASSERT_TRUE(section.step->validate());

    // Rows follow first appearance, areas before arches. Concrete on an arch adds nothing because
    // an area already supplied it, and Seal appears once although two arches carry it.
    EXPECT_EQ(section.listedNames(), (std::vector<std::wstring>{L"Concrete", L"Frame", L"10077 single eq. cond.",
                                                                L"Plaster", L"Seal"}));
    const std::vector<ParameterMap>& rows = section.materials();
    ASSERT_EQ(rows.size(), 5u);
    // The merged row takes neither 0.1 nor 0.4 from the cavities it replaces.
    EXPECT_EQ(boost::any_cast<double>(rows[2].at("conductivity_x")), 1.7976931348623157e308);
    EXPECT_EQ(boost::any_cast<std::string>(rows[2].at("flow_direction")), "upwards");

    // Same materials as the rows, but sorted by the ordering of Material, so positions in the set
    // and in the list do not correspond.
    const std::set<Material>& used = section.step->getUsedMaterials();
    ASSERT_EQ(used.size(), 5u);
    for (const Material& m : used)
        EXPECT_EQ(m.m_uiMask, 0u) << "listed without the mask";
    EXPECT_TRUE(std::is_sorted(used.begin(), used.end()));

    // A second validation rebuilds the same list, also when the node is valid.
    ASSERT_TRUE(section.step->validate());
    // Appending to the old rows instead of replacing them would give 10 here.
    EXPECT_EQ(section.materials().size(), 5u);
    EXPECT_EQ(section.step->getUsedMaterials().size(), 5u);
}

TEST(UsedMaterialsAlgorithmValidatorTest, BoundaryGraphCollectorListsCavitiesAndEdges)
{
    BoundaryGraph2D boundary(Vec(8, 8), true);
    boundary.updateCycle(boundary.addCycle(square(0, 0, 1), nullptr), named(L"Brick", 0.8));
    boundary.updateCycle(boundary.addCycle(square(2, 0, 1), nullptr), cavity(L"Gap", 0.2));
    // Also an unventilated cavity, but on an edge. It keeps its own row, unlike the cavity that
    // fills an area.
    boundary.getArches()[0]->material = boost::make_shared<Material>(cavity(L"Edge gap", 0.2));

    std::vector<ParameterMap> maps;
    std::set<Material> used;
    std::vector<ParameterMap> plots, plotDescriptors;
    // Calls the collector directly, without a node; maps, used and the two plot vectors receive
    // its results.
    ci::heat_conduction_2d::getUsedMaterials(boundary, maps, used, plots, plotDescriptors, nullptr,
                                             Material::FlowHorizontal, true);
    // Two areas and one edge give three rows, in that order: Brick, the merged cavity, then the
    // edge material.
    ASSERT_EQ(maps.size(), 3u);
    EXPECT_EQ(boost::any_cast<std::wstring>(maps[1].at("name")), L"10077 single eq. cond.");
    EXPECT_EQ(boost::any_cast<std::wstring>(maps[2].at("name")), L"Edge gap") << "edges are not merged";
    EXPECT_EQ(boost::any_cast<double>(maps[2].at("conductivity_x")), 0.2);
    EXPECT_TRUE(plots.empty());
}

TEST(UsedMaterialsAlgorithmValidatorTest, FailingInputKeepsThePreviousList)
{
    auto areas = boost::make_shared<AreasGraph2D>(Vec(4, 4), true);
    areas->updateCycle(areas->addCycle(square(0, 0, 1), nullptr), named(L"Brick"));
    const auto areasNode = boost::make_shared<Holder>("areas", areas);
    const auto globals = boost::make_shared<FailingNode>();
    const auto step = boost::make_shared<Step>("used_materials");
    AlgorithmValidator::connect(areasNode, step, "areas", "used_materials");
    // Placed by hand, so the step has a list before its first validation. The graph holds Brick,
    // so a run that ignored the failing input would replace Old by Brick.
    step->getParameterMap()["materials"] = std::vector<ParameterMap>{ParameterMap{{"name", std::wstring(L"Old")}}};
    AlgorithmValidator::connect(globals, step, "global_parameters", "used_materials");

    EXPECT_FALSE(step->validate());
    const auto& list = boost::any_cast<const std::vector<ParameterMap>&>(step->getParameterMap().at("materials"));
    // The count alone proves little, since a rebuilt list would also have one row; the name on the
    // next line decides.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(boost::any_cast<std::wstring>(list[0].at("name")), L"Old");
}

TEST(UsedMaterialsAlgorithmValidatorTest, MissingOrWrongInputs)
{
    const auto step = boost::make_shared<Step>("used_materials");
    const auto globals = boost::make_shared<ParameterMapAlgorithmValidator>("global_parameters", ci::DescriptorList());
    AlgorithmValidator::connect(globals, step, "global_parameters", "used_materials");
    // Only the parameters are connected at this point. A missing input surfaces as an exception,
    // whereas an input that fails to validate gives false.
    EXPECT_THROW(step->validate(), boost::bad_weak_ptr) << "no areas input";

    // Connected under the expected input name, so it is found; the kind of graph it holds is what
    // gets rejected.
    const auto lines = boost::make_shared<Holder>(
        "areas", boost::make_shared<ci::geometry::LinesGraph2D>(Vec(1, 1), true, true));
    AlgorithmValidator::connect(lines, step, "areas", "used_materials");
    EXPECT_THROW(step->validate(), AlgorithmValidator::Error) << "a lines graph is no areas graph";

    const auto expiring = boost::make_shared<Step>("used_materials");
    {
        // Owned by this block alone. When the block ends the node is destroyed, and the link held
        // by the step expires.
        const auto areasNode =
            boost::make_shared<Holder>("areas", boost::make_shared<AreasGraph2D>(Vec(1, 1), true));
        AlgorithmValidator::connect(areasNode, expiring, "areas", "used_materials");
        AlgorithmValidator::connect(globals, expiring, "global_parameters", "expiring");
        // Has to succeed while the input still lives, so that a list exists whose survival can be
        // checked after the throw.
        ASSERT_TRUE(expiring->validate());
    }
    EXPECT_THROW(expiring->validate(), boost::bad_weak_ptr);
    EXPECT_TRUE(expiring->getParameterMap().count("materials")) << "thrown before anything is cleared";
}

// The node as a project stores it: a validated step with its list.
boost::shared_ptr<Step> validatedStep(Section& section)
{
    // The order matters to the archive test, which expects Insulation in the second row.
    section.region(0, 0, 1, named(L"Brick", 0.8));
    section.region(2, 0, 1, named(L"Insulation", 0.035));
    EXPECT_TRUE(section.step->validate());
    // The step does not own its inputs, so the section has to outlive any further validation of
    // it.
    return section.step;
}

TEST(UsedMaterialsAlgorithmValidatorTest, ArchiveRoundTripAndNewerVersion)
{
    Section section;
    // Held by a pointer to the base class, so the archive must record the exported name of the
    // real type to recreate it on loading. That name is what the next check searches for.
    const boost::shared_ptr<AlgorithmValidator> node = validatedStep(section);
    const std::string bytes = ci::test::saveToBytes(node);
    ASSERT_NE(bytes.find("used_materials_validator_t"), std::string::npos);

    boost::shared_ptr<AlgorithmValidator> plain, checked;
    ci::test::loadFromBytes(bytes, plain);
    ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(bytes, checked);
    for (const auto& loaded : {plain, checked})
    {
        // The cast succeeds only if loading created the derived node and not just its base.
        const auto step = boost::dynamic_pointer_cast<Step>(loaded);
        ASSERT_TRUE(step);
        EXPECT_EQ(step->getName(), "used_materials");
        const auto& rows = boost::any_cast<const std::vector<ParameterMap>&>(step->getParameterMap().at("materials"));
        ASSERT_EQ(rows.size(), 2u);
        std::wstring name;
        EXPECT_TRUE(ci::get_param("name", rows[1], name)) << "a text, narrow or wide";
        EXPECT_EQ(name, L"Insulation");
        EXPECT_TRUE(step->getUsedMaterials().empty()) << "the set waits for the next validation";
        EXPECT_EQ(step->getDescriptors().size(), 1u);
    }

    const std::string key = "used_materials_validator_t";
    // Writing version 1 over the stored version must change nothing. Without this check, the later
    // patch to 2 could hit another byte and be refused for an unrelated reason.
    ASSERT_EQ(ci::test::withVersionAt(bytes, key, 1, 1), bytes) << "the version byte is where the layout says";
    for (const bool checkedArchive : {false, true})
    {
        boost::shared_ptr<AlgorithmValidator> newer;
        // Declared outside the try block, so it is still alive while the exception is handled.
        const graph2d_test::BoostLeakPause pause;
        try
        {
            if (checkedArchive)
                ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(
                    ci::test::withVersionAt(bytes, key, 1, 2), newer);
            else
                ci::test::loadFromBytes(ci::test::withVersionAt(bytes, key, 1, 2), newer);
            // Reached only if the load went through; FAIL returns from the test and does not
            // throw, so the handler below cannot swallow it.
            FAIL() << "version 2 must be refused";
        }
        catch (const std::runtime_error& e)
        {
            // Archive exceptions of Boost do not derive from std::runtime_error, so one of those
            // would escape this handler and fail the test.
            EXPECT_STREQ(e.what(), "Obsolete software");
        }
    }
}

TEST(UsedMaterialsAlgorithmValidatorTest, DamagedArchivesLeaveTheNodeAsItWas)
{
    // The node's own record: its list, without links to other nodes.
    Section section;
    // A separate node that is never connected; only the parameter map is copied from the validated
    // step.
    Step source("used_materials");
    source.getParameterMap() = validatedStep(section)->getParameterMap();
    // Without the archive header the bytes start with the record itself, so cuts and flips below
    // strike the node's data and not the archive signature.
    const std::string bytes = ci::test::saveToBytes(source, boost::archive::no_header);

    // Name and list both differ from those of the source, so even a partly applied load shows up
    // in the state comparison.
    const auto makeTarget = [] {
        auto target = boost::make_shared<Step>("target");
        target->getParameterMap()["materials"] =
            std::vector<ParameterMap>{ParameterMap{{"name", std::wstring(L"Kept")}}};
        return target;
    };
    // The saved bytes plus one letter for validity, so a change of that flag is noticed whether or
    // not it is part of the archive.
    const auto stateOf = [](const Step& node) {
        return ci::test::saveToBytes(node, boost::archive::no_header) + (node.isValid() ? "v" : "i");
    };
    // Loads `damaged` into a fresh target; true when refused, which must leave the target as it was.
    const auto refusedLoad = [&](const std::string& damaged, bool checkedArchive) {
        const auto target = makeTarget();
        // Taken before loading, as the handlers compare against it after the load has already
        // thrown.
        const std::string before = stateOf(*target);
        const graph2d_test::BoostLeakPause pause;
        try
        {
            if (checkedArchive)
                ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(damaged, *target,
                                                                                  boost::archive::no_header);
            else
                ci::test::loadFromBytes(damaged, *target, boost::archive::no_header);
        }
        catch (const std::runtime_error& e)
        {
            const std::string what = e.what();
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix and allows further detail after it.
            EXPECT_TRUE(what == "Obsolete software" || what.rfind("Unsupported file format", 0) == 0) << what;
            EXPECT_EQ(stateOf(*target), before);
            return true;
        }
        catch (const boost::archive::archive_exception&)
        {
            // Needs a handler of its own, being unrelated to std::runtime_error. Other exception
            // types are not caught and fail the test.
            EXPECT_EQ(stateOf(*target), before);
            return true;
        }
        // A damaged record may still load, for instance with a changed digit in a number. Its
        // content is then not compared; it only has to be savable.
        EXPECT_NO_THROW(stateOf(*target)) << "what loaded can be saved again";
        return false;
    };

    // Starts with empty input and stops one byte short of the full record, so every length tried
    // is incomplete and must be refused by both archive types.
    for (std::size_t length = 0; length < bytes.size(); ++length)
    {
        // Names the damaged input in failure messages, as the checks inside the lambda do not know
        // which one they were given.
        SCOPED_TRACE("cut at " + std::to_string(length));
        EXPECT_TRUE(refusedLoad(bytes.substr(0, length), false));
        EXPECT_TRUE(refusedLoad(bytes.substr(0, length), true));
    }
    for (std::size_t at = 0; at < bytes.size(); ++at)
        for (int bit = 0; bit < 8; ++bit)
        {
            SCOPED_TRACE("bit " + std::to_string(bit) + " of byte " + std::to_string(at));
            std::string flipped = bytes;
            // XOR inverts a single bit: with bit 3 a byte 0x01 becomes 0x09. The int result is
            // cast back to char.
            flipped[at] = static_cast<char>(flipped[at] ^ (1 << bit));
            // The return value is ignored on purpose, because some flips give another loadable
            // record. The checks inside the lambda still apply to either outcome.
            refusedLoad(flipped, true);
        }
}

} // namespace used_materials_test
