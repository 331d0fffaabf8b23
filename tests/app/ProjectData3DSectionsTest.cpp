// The sections of a 3D project document: saved views that follow added and
// removed sections, section contexts created on demand, 2D project files
// opened in full as a project of one section, and one section exported as a
// 2D project.

#include "ProjectData3DTestSupport.h"

#include "ProjectFileFormat.h"

#include "algorithm_validator/DictionaryAlgorithmValidatorSharer.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"

#include <gtest/gtest.h>
#include <wx/stream.h>

#include <functional>
#include <stdexcept>

namespace Veltrin::project_3d_test
{
namespace
{

namespace fs = std::filesystem;

// Type detection and loading share one try block, so a std::runtime_error from either step comes
// back as its message and an empty string stands for success. Exceptions of other types pass
// through to the test.
std::string loadError(ProjectData& document, const fs::path& path, int flags = 0)
{
    try
    {
        int type = -1;
        document.getProjectType(path.wstring(), type);
        document.load(path.wstring(), type, flags);
        return std::string();
    }
    catch (const std::runtime_error& error)
    {
        return error.what();
    }
}

// The view is looked up with at(), which checks the index, so a missing view ends the test with an
// exception.
std::wstring viewName(const ProjectData& document, std::size_t index)
{
    std::wstring name;
    document.getViews().at(index)->m_viewSettings.getName(name);
    return name;
}

// Hands out the live map, so an assignment through the result changes the document at once, with
// no setParameterMap call. The const document does not prevent this, because the graph is reached
// through a pointer. The section must exist and hold a parameter map validator, since the cast is
// used unchecked.
ParameterMap& globalParameters(const ProjectData& document, int section)
{
    return boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
               document.getValidatorGraph()->getGlobalParametersValidator(section))
        ->getParameterMap();
}

// Returns the node and not its map, so a caller can write a changed map back with setParameterMap.
// The dictionary gives a weak reference; the result is null if that has expired or the node is of
// another type.
boost::shared_ptr<ci::ParameterMapAlgorithmValidator> renderingSettings(const ProjectData& document,
                                                                        int section)
{
    return boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
        dictionaryOf(document, section)->getValidator("settings", "rendering").lock());
}

// GoogleTest builds a new fixture for each test. Members are destroyed in reverse order, so
// m_resources outlives m_folder, and both outlive the documents that are local to a test body.
class ProjectData3DSectionsTest : public ::testing::Test
{
protected:
    ScriptResources m_resources;
    ci::test::ScratchFolder m_folder;
};

TEST_F(ProjectData3DSectionsTest, ViewsFollowAddedAndRemovedSections)
{
    // A view stores a section index, and the index equal to the number of sections means the 3D
    // model. With three sections the model is 3; after one is added it must be 4, while the view
    // on section 1 stays where it is.
    auto document = newDocument3D(3);
    addView(*document, 1, L"on 1");
    addView(*document, 3, L"on the model");

    document->addSection();
    EXPECT_EQ(document->getNumSections(), 4);
    EXPECT_EQ(viewSections(*document), (std::vector<int>{1, 4}));

    // Going from four sections to three moves the model's view back from 4 to 3. The view on the
    // removed section still says 1, which is a valid index among the three that are left.
    EXPECT_TRUE(document->removeSection(1));
    EXPECT_EQ(document->getNumSections(), 3);
    EXPECT_EQ(viewSections(*document), (std::vector<int>{1, 3}))
        << "the removed section's view keeps its index";

    // Sections 0 to 2 exist here. The value 3 is the first index past them and also the one the
    // model's view uses, so it must not be taken for a section. A refused removal changes neither
    // the count nor the views.
    for (const int invalid : {-1, 3, 9})
    {
        EXPECT_FALSE(document->removeSection(invalid)) << invalid;
        EXPECT_EQ(document->getNumSections(), 3);
        EXPECT_EQ(viewSections(*document), (std::vector<int>{1, 3}));
    }
    // Index 0 is valid here, yet the removal is refused because a project keeps at least one
    // section.
    auto single = newDocument3D(1);
    addView(*single, 1, L"on the model");
    EXPECT_FALSE(single->removeSection(0));
    EXPECT_EQ(single->getNumSections(), 1);
    EXPECT_EQ(viewSections(*single), std::vector<int>{1});
}

TEST_F(ProjectData3DSectionsTest, SectionContextsAreCreatedOnDemandAndKept)
{
    auto document = newDocument3D(1);
    const auto first = document->getOrCreateSectionSimulationContext(0);
    // The document has one section, so this request goes past its end: the contexts up to index 3
    // are made without adding sections.
    const auto third = document->getOrCreateSectionSimulationContext(3);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(document->getOrCreateSectionSimulationContext(0), first) << "section 0's context existed";
    const auto one = document->getOrCreateSectionSimulationContext(1);
    const auto two = document->getOrCreateSectionSimulationContext(2);
    EXPECT_NE(one, nullptr);
    EXPECT_NE(two, nullptr);
    EXPECT_NE(one, two);
    // Pointer equality shows that the requests for 1 and 2, made after the one for 3, did not
    // replace the context already handed out.
    EXPECT_EQ(document->getOrCreateSectionSimulationContext(3), third)
        << "contexts 1 to 3 were created at once";
    // The cast reaches the members of SimulationContext. A section's context works on the
    // document's own validator graph, not on a copy.
    const auto context = boost::dynamic_pointer_cast<SimulationContext>(third);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->getValidatorGraph(), document->getValidatorGraph());
    EXPECT_EQ(context->getClimaticCountries(), document->getSimulationContext()->getClimaticCountries());
    EXPECT_THROW(document->getOrCreateSectionSimulationContext(-1), std::out_of_range);
}

TEST_F(ProjectData3DSectionsTest, TwoDimensionalProjectOpensInFullAsOneSection)
{
    // A 2D project as the 2D document saves it: content in every member, a saved view, a report.
    auto project2D = newDocument();
    fillProject(*project2D);
    drawRectangle(*project2D, 0, 0, 0, 2, 1);
    addView(*project2D, 0, L"front");
    const std::string report = "<richtext>2D report</richtext>";
    // The lambda holds the report by reference, so the string must live as long as the document
    // may be saved.
    project2D->setSaveReportFunction([&report](wxOutputStream& out)
                                     { out.Write(report.data(), report.size()); });
    const fs::path plq = m_folder / "wall.plq";
    ASSERT_TRUE(project2D->save(plq.wstring(), 0));
    const auto conditions = conditionNames(*project2D, 0);

    // Two sections at the start make the later count of one meaningful: loading replaces the open
    // project and does not add to it.
    auto document = newDocument3D(2);
    std::string delivered;
    document->setLoadReportFunction(
        [&delivered](wxInputStream& in)
        {
            // A single read is enough for the 30 bytes of this report. LastRead gives the number
            // really read, so the rest of the buffer stays out of the string.
            char buffer[256];
            in.Read(buffer, sizeof(buffer));
            delivered.assign(buffer, in.LastRead());
        });
    ASSERT_EQ(loadError(*document, plq), "");
    EXPECT_FALSE(document->isDirty());
    ASSERT_EQ(document->getNumSections(), 1);
    EXPECT_EQ(linePoints(*document, 0), linePoints(*project2D, 0));
    EXPECT_EQ(conditionNames(*document, 0), conditions);
    EXPECT_EQ(document->getValidatorGraph3D()
                  .getDictionariesSharer()
                  ->getDictionaryValidator()
                  ->getValidators("boundaries")
                  .size(),
              conditions.size())
        << "the conditions are the project's shared ones";
    // The stored result sits on section 0's simulator, relinked, and needs no run.
    const auto mesh = sectionMesh(*document, 0);
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->getBoundarySolver()->isBoundaryUsed(0));
    // fillProject's two views (one with a report page and ordered labels) and the one added here.
    ASSERT_EQ(document->getViews().size(), 3u);
    EXPECT_EQ(viewSections(*document), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(viewName(*document, 0), L"Fa\u00e7ade");
    EXPECT_EQ(viewName(*document, 2), L"front");
    EXPECT_TRUE(document->getViews().front()->report()) << "the view keeps its report arrangement";
    EXPECT_EQ(document->getViews().front()->m_orderedLabels.size(), 3u);
    EXPECT_EQ(delivered, report);
    EXPECT_EQ(document->getImageLibrary()->getImages().size(), 2u);
    EXPECT_EQ(document->getUserParams().count("client"), 1u);
    EXPECT_EQ(document->getUserParams().size(), project2D->getUserParams().size());
    EXPECT_FALSE(document->isFeatureEnabled(3, 7, true));
    EXPECT_EQ(document->getBridgeGeneratorInput().materialsMap.count("concrete"), 1u);
    EXPECT_EQ(stack(*document).size(), 0) << "the 3D part is that of a new project";

    // Saved as a 3D project and opened again, it is the same project.
    const fs::path plz = m_folder / "wall.plz";
    ASSERT_TRUE(document->save(plz.wstring(), 0));
    auto reopened = newDocument3D();
    ASSERT_EQ(loadError(*reopened, plz), "");
    // Equal archives cover whatever the project serializes, so this check goes further than the
    // single members tested above.
    EXPECT_EQ(archiveBytes3D(*reopened), archiveBytes3D(*document));
    EXPECT_EQ(linePoints(*reopened, 0), linePoints(*project2D, 0));

    // Its one section written back as a 2D project is the file it was opened from.
    const fs::path again = m_folder / "again.plq";
    // The report text passes through callbacks. The document that wrote wall.plz had no save
    // callback set, so the reopened one needs its own to produce the same bytes as the first 2D
    // file.
    reopened->setSaveReportFunction([&report](wxOutputStream& out)
                                    { out.Write(report.data(), report.size()); });
    ASSERT_TRUE(reopened->saveSection(again.wstring(), 0, 0));
    EXPECT_EQ(ci::test::readFileBytes(again), ci::test::readFileBytes(plq));

    // A new section can be added to it as to any 3D project.
    reopened->addSection();
    EXPECT_EQ(reopened->getNumSections(), 2);
    // Nothing was added to the new section, so the names it sees come from the shared conditions.
    EXPECT_EQ(conditionNames(*reopened, 1), conditions);
}

// A project opened from a 2D file is held whole by such a file until it gets
// a second section, a level in the stack or a saved view of the 3D model.
TEST_F(ProjectData3DSectionsTest, AOneSectionFileHoldsTheProjectUntilA3DModelIsBuiltOnIt)
{
    auto project2D = newDocument();
    drawRectangle(*project2D, 0, 0, 0, 2, 1);
    addView(*project2D, 0, L"front");
    const fs::path plq = m_folder / "wall.plq";
    ASSERT_TRUE(project2D->save(plq.wstring(), 0));

    // Each case loads the same file into a fresh document, so changes do not add up. The two view
    // cases differ only in the index: with one section, 0 is that section and 1 is the 3D model.
    const struct
    {
        const char* change;
        std::function<void(ProjectData3D&)> apply;
        bool fits;
    } cases[] = {
        {"as opened", [](ProjectData3D&) {}, true},
        {"a view of the section", [](ProjectData3D& d) { addView(d, 0, L"side"); }, true},
        {"a second section", [](ProjectData3D& d) { d.addSection(); }, false},
        {"a level in the stack", [](ProjectData3D& d) { stack(d).insertGraphID(0, 0); }, false},
        {"a view of the 3D model", [](ProjectData3D& d) { addView(d, 1, L"model"); }, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.change);
        // The document has two sections before the load, so a true answer can come only from what
        // the load put in their place.
        auto document = newDocument3D(2);
        ASSERT_EQ(loadError(*document, plq), "");
        c.apply(*document);
        EXPECT_EQ(document->fitsOneSectionFile(), c.fits);
    }
    EXPECT_FALSE(newDocument3D(2)->fitsOneSectionFile()) << "a new project of two sections";
}

TEST_F(ProjectData3DSectionsTest, DamagedTwoDimensionalFileLeavesTheOpenProjectAsItWas)
{
    auto project2D = newDocument();
    fillProject(*project2D);
    const fs::path plq = m_folder / "wall.plq";
    ASSERT_TRUE(project2D->save(plq.wstring(), 0));
    const std::string bytes = ci::test::readFileBytes(plq);
    // Keeps the first half of the bytes, so the file begins as a real project and breaks off in
    // the middle.
    ci::test::writeFileBytes(plq, bytes.substr(0, bytes.size() / 2));

    auto document = threeSectionProject();
    // Taken before the load, so that a partly applied load would show up as a difference in the
    // bytes.
    const std::string before = archiveBytes3D(*document);
    const auto scripts = document->getScripts();
    EXPECT_EQ(loadError(*document, plq), "Unsupported file format");
    EXPECT_EQ(archiveBytes3D(*document), before);
    EXPECT_EQ(document->getScripts(), scripts);
    EXPECT_EQ(document->getNumSections(), 3);
}

TEST_F(ProjectData3DSectionsTest, SectionSavedAsTwoDimensionalProject)
{
    auto document = threeSectionProject();
    // The condition is added through section 0 but expected in the export of section 2, since the
    // sections share their conditions. Its id is 1 because "inside" already uses 0.
    addCondition(*document, 0, L"outside", 1);
    drawRectangle(*document, 2, 0, 3, 1, 4);
    globalParameters(*document, 2)["section_name"] = std::wstring(L"Cut B");
    globalParameters(*document, 2)["north_angle"] = 33.0;
    // This is a copy of the map, so the marker reaches the document only through the
    // setParameterMap call below.
    auto rendering = renderingSettings(*document, 2)->getParameterMap();
    rendering["__export_marker__"] = 7;
    renderingSettings(*document, 2)->setParameterMap(rendering, true);
    // The project now has views on 1, 3 and 2. Only this last one belongs to the exported section,
    // and in the 2D file its index changes from 2 to 0.
    addView(*document, 2, L"section 2");
    const fs::path plq = m_folder / "section.plq";
    // Taken after the last edit, so a later difference could come only from the export.
    const std::string before = archiveBytes3D(*document);
    ASSERT_TRUE(document->saveSection(plq.wstring(), 2, 0));

    auto project2D = newDocument();
    int type = -1;
    project2D->getProjectType(plq.wstring(), type);
    ASSERT_EQ(type, 8) << "an ordinary 2D project";
    project2D->load(plq.wstring(), type, 0);
    ASSERT_EQ(project2D->getNumSections(), 1);
    EXPECT_EQ(linePoints(*project2D, 0), linePoints(*document, 2));
    EXPECT_EQ(conditionNames(*project2D, 0), (std::vector<std::wstring>{L"inside", L"outside"}))
        << "the section's conditions and none of a new project's";
    double north = 0.0;
    ci::get_param("north_angle", globalParameters(*project2D, 0), north);
    EXPECT_EQ(north, 33.0);
    int marker = 0;
    EXPECT_TRUE(
        ci::get_param("__export_marker__", renderingSettings(*project2D, 0)->getParameterMap(), marker));
    EXPECT_EQ(marker, 7);
    EXPECT_EQ(viewSections(*project2D), std::vector<int>{0}) << "only the section's own view, on section 0";
    EXPECT_EQ(viewName(*project2D, 0), L"section 2");
    EXPECT_EQ(document->getNumSections(), 3) << "the 3D project is unchanged";
    EXPECT_EQ(archiveBytes3D(*document), before);
    // The section's stored result comes along, relinked in the 2D document.
    const ParameterMap* result = ci::pparam(
        "simulation_1", project2D->getValidatorGraph()->getSimulatorValidator()->getParameterMap());
    ASSERT_NE(result, nullptr) << "the section's result is in the file";
    boost::shared_ptr<Mesh> mesh;
    ASSERT_TRUE(ci::get_param("simulation_data", *result, mesh) && mesh);
    EXPECT_TRUE(mesh->getBoundarySolver()->isBoundaryUsed(0));

    // A compact file drops the results in the file only.
    const fs::path compact = m_folder / "compact.plq";
    // The last argument is 1 here and 0 in the export above; with 1 the stored results are left
    // out of the file.
    ASSERT_TRUE(document->saveSection(compact.wstring(), 2, 1));
    auto compact2D = newDocument();
    compact2D->getProjectType(compact.wstring(), type);
    compact2D->load(compact.wstring(), type, 0);
    EXPECT_EQ(ci::pparam("simulation_1",
                         compact2D->getValidatorGraph()->getSimulatorValidator()->getParameterMap()),
              nullptr);
    EXPECT_NE(sectionMesh(*document, 2), nullptr) << "the open project keeps its results";
    EXPECT_EQ(archiveBytes3D(*document), before);

    // A section that does not exist writes nothing.
    const fs::path none = m_folder / "none.plq";
    // With three sections, 3 is a valid index for a view of the model, but there is no section to
    // export. The call must return false before any file is created.
    EXPECT_FALSE(document->saveSection(none.wstring(), 3, 0));
    EXPECT_FALSE(fs::exists(none));
}

} // namespace
} // namespace Veltrin::project_3d_test
