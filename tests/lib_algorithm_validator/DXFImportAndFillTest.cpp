// The DXF import with fill over a section of the validator graph, with a fake
// material lookup: which library's material each hatch gets, the area it
// fills, the steps it counts, a drawing it cannot read, the thread the lookup
// runs on, and that the region-fill chain keeps no notifier afterwards.

#include "DXFDrawing.h"
#include "DXFImportAndFillValidator.h"
#include "TaskProgressRecorder.h"
#include "ValidatorGraphTestSupport.h"

#include "Graph2DCyclicGUIManagerInst.h"
#include "Graph2DGUIManagerInst.h"
#include "Graph2DGroupsCyclesSyncValidatorInst.h"
#include "heat_conduction_2d/MaterialLookup.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <map>
#include <stdexcept>
#include <thread>

namespace
{

using namespace dxf_test;
using ci::heat_conduction_2d::Material;
using ci::heat_conduction_2d::MaterialLookup;
using Veltrin::DXFImportAndFillValidator;

// The same conductivity along all three axes, so the tests need to compare only x.
Material named(const std::wstring& name, double conductivity)
{
    Material m;
    m.m_strName = name;
    m.m_conductivity = {conductivity, conductivity, conductivity};
    return m;
}

// Folds one character at a time by the current C locale. That is enough here: the non-ASCII
// letters in the tests are lower case on both sides.
std::wstring folded(std::wstring text)
{
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return text;
}

class FakeLookup : public MaterialLookup
{
public:
    bool findMaterial(const std::wstring& name, Library library, Material& material) override
    {
        // Recorded before the search, so a miss counts as a call as well.
        calls.push_back(library);
        threads.push_back(std::this_thread::get_id());
        for (const Material& m : libraries[library])
            if (folded(m.m_strName) == folded(name))
            {
                // Hands over the library's own entry with its spelling, which is why a layer
                // "Brick" can end up with a material named "BRICK". On a miss the caller's
                // material stays as it was.
                material = m;
                return true;
            }
        return false;
    }
    // A library that a test does not fill counts as empty: the lookup creates its entry on first
    // access.
    std::map<Library, std::vector<Material>> libraries;
    std::vector<Library> calls;
    std::vector<std::thread::id> threads;
};

// A chain node that reports its steps when it runs, and may throw.
class StepsNode : public ci::AlgorithmValidator
{
public:
    StepsNode(int steps, bool throws) : AlgorithmValidator("steps"), m_steps(steps), m_throws(throws)
    {
        // Starts invalid, so the first validate() does run and getRequiredSteps() reports the full
        // number before it.
        invalidate();
    }
    bool validate() override
    {
        // The inputs go first, so steps of a node upstream are reported ahead of this node's own.
        if (!validateInputs(false))
            return false;
        if (valid)
            return true;
        // Reported before the throw, so a failing run still sends its steps. The last test relies
        // on that to detect a notifier left behind.
        notifySteps(m_steps, std::wstring());
        if (m_throws)
            throw std::runtime_error("region fill failed");
        return AlgorithmValidator::validate();
    }
    // The steps still to come: none once valid, in line with validate() then returning without a
    // report.
    int getRequiredSteps() const override { return valid ? 0 : m_steps; }

private:
    int m_steps;
    bool m_throws;
};

// The outline of the unit square from the origin, each line starting where the one before ends, so
// that it closes to a single area.
const std::string kSquare = line(0, 0, 1, 0) + line(1, 0, 1, 1) + line(1, 1, 0, 1) + line(0, 1, 0, 0);

struct Section
{
    Section() { validator_graph_test::initValueSerializer(); }

    boost::shared_ptr<DXFImportAndFillValidator>
    node(const std::wstring& file, int mode, boost::shared_ptr<ci::AlgorithmValidator> regionFill = {})
    {
        // Without a chain of its own a test gets the section's real region fill, which builds the
        // areas to be filled.
        if (!regionFill)
            regionFill = graph->getPSLGFillValidator(0, 0);
        // The constructor already imports the drawing and looks up the materials; validate() is
        // left with the region fill and the fills. The node gets a plain pointer to lookup, so the
        // section has to outlive it, and the libraries must be filled before this call.
        return boost::make_shared<DXFImportAndFillValidator>("dxf_import", file, linesEditor, areasEditor,
                                                             regionFill, &lookup, 1, 0.0002, 0.05, false,
                                                             0.00005, mode);
    }

    // The order of these members matters, as the initialisers use the ones above them: the graph
    // needs the project, the two graphs need the graph, and the editors need both.
    validator_graph_test::Project project;
    std::unique_ptr<validator_graph_test::OpenGraph> graph = project.graph();
    boost::shared_ptr<ci::geometry::LinesGraph2D> lines =
        boost::dynamic_pointer_cast<ci::geometry::LinesGraph2D>(
            boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
                graph->getConstructionLinesValidator(0))
                ->getGraph());
    boost::shared_ptr<ci::geometry::AreasGraph2D> areas =
        boost::dynamic_pointer_cast<ci::geometry::AreasGraph2D>(
            boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
                graph->getAreasValidator(0, 0))
                ->getGraph());
    boost::shared_ptr<ci::geometry::LinesGUIManager> linesEditor =
        boost::make_shared<ci::geometry::LinesGUIManager>(
            nullptr, lines, nullptr, ci::geometry::LinesGUIManager::sync_validators_t(), 0, 32, 1e-4, false);
    boost::shared_ptr<ci::geometry::AreasGUIManager> areasEditor =
        boost::make_shared<ci::geometry::AreasGUIManager>(
            nullptr, lines, areas,
            boost::dynamic_pointer_cast<ci::geometry::AreasGroupsCyclesSyncValidator>(
                graph->getGroupsCyclesSyncValidator(0, 0)),
            10);
    FakeLookup lookup;
};

TEST(DXFImportAndFillTest, LooksUpTheLayersMaterialInTheModesOrder)
{
    using L = MaterialLookup;
    struct Case
    {
        const char* name;
        // 0 looks nothing up, 1 asks the user library first and 2 the default library first.
        int mode;
        std::string layer;
        std::vector<Material> user, defaults;
        std::wstring material;
        double conductivity;
        // The exact sequence of libraries asked: a hit in the first one must end the search, a
        // miss must go on to the other.
        std::vector<L::Library> calls;
    } cases[] = {
        {"in the user library",
         1,
         "Brick",
         {named(L"brick", 0.7)},
         {named(L"Brick", 0.9)},
         L"brick",
         0.7,
         {L::UserMaterials}},
        {"in the default library after the user library",
         1,
         "Brick",
         {},
         {named(L"BRICK", 0.9)},
         L"BRICK",
         0.9,
         {L::UserMaterials, L::DefaultMaterials}},
        {"default library first",
         2,
         "Brick",
         {named(L"brick", 0.7)},
         {named(L"Brick", 0.9)},
         L"Brick",
         0.9,
         {L::DefaultMaterials}},
        {"nowhere", 1, "Brick", {}, {}, L"Brick", 0.5, {L::UserMaterials, L::DefaultMaterials}},
        {"no fill mode", 0, "Brick", {named(L"brick", 0.7)}, {}, L"Brick", 0.5, {}},
        {"non-ASCII layer name",
         1,
         "Ziegel\xC3\xA4\xC3\x9F",
         {named(L"ziegel\u00e4\u00df", 0.8)},
         {},
         L"ziegel\u00e4\u00df",
         0.8,
         {L::UserMaterials}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Section section;
        section.lookup.libraries[L::UserMaterials] = c.user;
        section.lookup.libraries[L::DefaultMaterials] = c.defaults;
        // One hatch, hence one fill material. The libraries were filled above because the node
        // asks them while it is constructed.
        TempFile file(drawing(kSquare + hatch(c.layer, {edgePath(square(0, 0, 1))})));
        const auto node = section.node(file.widePath(), c.mode);
        ASSERT_EQ(node->getFillMaterials().size(), 1u);
        // A material that was found brings the library's spelling. Otherwise the layer's own name
        // is kept with the default conductivity of 0.5.
        EXPECT_EQ(node->getFillMaterials()[0].m_strName, c.material);
        EXPECT_DOUBLE_EQ(node->getFillMaterials()[0].m_conductivity.x, c.conductivity);
        EXPECT_EQ(section.lookup.calls, c.calls);
    }
}

// The layers left with the default material, for the window to name: each
// once however many hatches it has, in the order of their first hatch; a
// layer a library holds (whatever the case) is not among them.
TEST(DXFImportAndFillTest, NamesEachLayerLeftWithTheDefaultMaterialOnce)
{
    Section section;
    section.lookup.libraries[MaterialLookup::DefaultMaterials] = {named(L"hardwood", 0.18)};
    std::string hatches;
    const char* const layers[] = {"Masonry", "Hardwood", "Insulation", "Masonry", "HARDWOOD"};
    // Squares of side 1 placed 2 apart, so no two of them touch.
    for (int k = 0; k < 5; ++k)
        hatches += hatch(layers[k], {edgePath(square(2.0 * k, 0, 1))});
    TempFile file(drawing(hatches));
    const auto node = section.node(file.widePath(), DXFImportAndFillValidator::DefaultMaterialsFirst);
    // One material for each hatch, not for each layer: Masonry appears twice here but only once
    // among the names below.
    ASSERT_EQ(node->getFillMaterials().size(), 5u);
    EXPECT_EQ(node->getDefaultMaterialLayers(), (std::vector<std::string>{"Masonry", "Insulation"}));
    EXPECT_DOUBLE_EQ(node->getFillMaterials()[0].m_conductivity.x, 0.5);
    // The fifth hatch, on "HARDWOOD", found the library's "hardwood" in spite of the case; the
    // first, on "Masonry", kept the default.
    EXPECT_DOUBLE_EQ(node->getFillMaterials()[4].m_conductivity.x, 0.18);

    // Without a library to ask, every layer gets the default material.
    Section unasked;
    TempFile single(drawing(hatch("Brick", {edgePath(square(0, 0, 1))})));
    // Constructed directly because Section::node passes its lookup each time, and this case needs
    // a null one.
    const auto alone = boost::make_shared<DXFImportAndFillValidator>(
        "dxf_import", single.widePath(), unasked.linesEditor, unasked.areasEditor,
        unasked.graph->getPSLGFillValidator(0, 0), nullptr, 1, 0.0002, 0.05, false, 0.00005,
        DXFImportAndFillValidator::UserMaterialsFirst);
    EXPECT_EQ(alone->getDefaultMaterialLayers(), std::vector<std::string>{"Brick"});

    // A drawing that could not be imported names none.
    EXPECT_TRUE(section.node(L"/nonexistent/drawing.dxf", 1)->getDefaultMaterialLayers().empty());
}

TEST(DXFImportAndFillTest, FillsTheHatchedAreaOnTheTaskThread)
{
    Section section;
    section.lookup.libraries[MaterialLookup::UserMaterials] = {named(L"brick", 0.7)};
    TempFile file(drawing(kSquare + hatch("Brick", {edgePath(square(0, 0, 1))})));
    const auto node = section.node(file.widePath(), DXFImportAndFillValidator::UserMaterialsFirst);
    EXPECT_EQ(section.lines->getArches().size(), 4u) << "imported in the constructor";
    // Importing does not complete the node: the areas still have to be built and filled by
    // validate().
    EXPECT_FALSE(node->isValid());
    // Made before the run, while the node still has its steps ahead of it.
    const auto progress = std::make_shared<task_progress::Progress>(*node, L"Importing from DXF");
    node->setStepNotifier(task_progress::notifierOf(progress));
    bool result = false;
    std::thread task([&] { result = node->validate(); });
    // The join has to come before result is read; it also makes the thread's write visible here.
    task.join();
    ASSERT_TRUE(result);
    EXPECT_TRUE(section.graph->getPSLGFillValidator(0, 0)->isValid());
    ASSERT_EQ(section.areas->getCycles().size(), 1u);
    // The library's spelling again, not the layer's "Brick", so the area got the material that was
    // looked up.
    EXPECT_EQ(section.areas->getCycles().front()->m_strName, L"brick");
    ASSERT_FALSE(progress->events.empty());
    EXPECT_EQ(progress->events.back().second, L"Filling areas from DXF");
    EXPECT_LE(progress->events.back().first, 100);
    // The lookup is finished in the constructor, so its calls carry the id of the thread that
    // built the node, not that of the task.
    for (const auto id : section.lookup.threads)
        EXPECT_EQ(id, std::this_thread::get_id()) << "the lookup ran on the task thread";
    EXPECT_TRUE(node->validate()) << "valid: nothing more to do";
}

TEST(DXFImportAndFillTest, DrawingWithoutHatchesRebuildsTheAreasOnly)
{
    Section section;
    TempFile file(drawing(kSquare));
    const auto node = section.node(file.widePath(), 1);
    const auto progress = std::make_shared<task_progress::Progress>(*node, L"Importing from DXF");
    node->setStepNotifier(task_progress::notifierOf(progress));
    // Without hatches there is nothing to look up or fill, but the region fill still has to run
    // for the newly imported lines.
    ASSERT_TRUE(node->validate());
    EXPECT_TRUE(section.graph->getPSLGFillValidator(0, 0)->isValid());
    EXPECT_EQ(progress->text, L"Filling areas from DXF");
    EXPECT_TRUE(section.lookup.calls.empty());
}

TEST(DXFImportAndFillTest, CountsTheChainsStepsAndOnePerFill)
{
    Section section;
    std::string hatches;
    for (int k = 0; k < 4; ++k)
        hatches += hatch("Brick", {edgePath(square(2.0 * k, 0, 1))});
    TempFile file(drawing(hatches));
    // A fake chain with a known number of steps. It builds no areas, yet the step of each fill is
    // counted all the same.
    const auto chain = boost::make_shared<StepsNode>(7, false);
    const auto node = section.node(file.widePath(), 1, chain);
    // 7 for the chain and 1 for each of the 4 hatches. Asked before the run, since a valid chain
    // would contribute 0.
    EXPECT_EQ(node->getRequiredSteps(), 11);
    const auto progress = std::make_shared<task_progress::Progress>(*node, L"Importing from DXF");
    node->setStepNotifier(task_progress::notifierOf(progress));
    ASSERT_TRUE(node->validate());
    EXPECT_EQ(progress->total, 11);
    // Done must meet the total exactly, so the run reports neither fewer nor more steps than it
    // announced.
    EXPECT_EQ(progress->done, 11);
}

TEST(DXFImportAndFillTest, UnreadableDrawingFails)
{
    Section section;
    // The section's name stands under group code 3, where DXF has it under 2, and the section is
    // not ended.
    TempFile file(groups({{0, "SECTION"}, {3, "ENTITIES"}}));
    EXPECT_FALSE(section.node(file.widePath(), 1)->validate());
    EXPECT_FALSE(section.node(L"/nonexistent/drawing.dxf", 1)->validate());
    // Both nodes tried their import in the constructor, so this also shows that no partial
    // geometry was left in the lines.
    EXPECT_TRUE(section.lines->empty());
}

TEST(DXFImportAndFillTest, RegionFillChainKeepsNoNotifier)
{
    for (const bool throws : {false, true})
    {
        SCOPED_TRACE(throws ? "the fill throws" : "the fill succeeds");
        Section section;
        TempFile file(drawing(kSquare));
        const auto upstream = boost::make_shared<StepsNode>(2, false);
        const auto chain = boost::make_shared<StepsNode>(3, throws);
        // Makes upstream an input of chain, so validating chain runs it too. A notifier left on
        // either of them would be noticed.
        ci::AlgorithmValidator::connect(upstream, chain);
        const auto node = section.node(file.widePath(), 1, chain);
        const auto progress = std::make_shared<task_progress::Progress>(*node, L"Importing from DXF");
        node->setStepNotifier(task_progress::notifierOf(progress));
        if (throws)
            EXPECT_THROW(node->validate(), std::runtime_error);
        else
            EXPECT_TRUE(node->validate());
        // Taken after the run has ended, by return or by exception, as the mark that later
        // validations must not move.
        const int done = progress->done;
        // Both have to be invalid again, or validate() would return early without reporting and
        // the final check would prove nothing.
        upstream->invalidate();
        chain->invalidate();
        try
        {
            // In the throwing case the chain throws again here. That is expected and swallowed, as
            // its steps have been sent by then and only the count matters.
            chain->validate();
        }
        catch (const std::runtime_error&)
        {
        }
        EXPECT_EQ(progress->done, done) << "a later validation reported into the finished task";
    }
}

} // namespace
