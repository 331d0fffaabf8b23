// The project's modified state as a table of actions on a saved and reopened
// plane wall: only an action after which a save would write something else
// than the file leaves the project modified. Recomputing from the same
// inputs, reopening, taking an edit back, a mark without a change and a
// backup copy leave it as saved; an edit of the drawing, the tags, the views,
// the report or a stored result modify it, and a save ends that.

#include "PlaneWallDocument.h"
#include "ProjectFileTestSupport.h"
#include "View.h"

#include "../ci/support/ScratchFolder.h"

#include "Graph2DInst.h"
#include "ValidatorGraphInst.h"
#include "geometry/graph2D/Graph2DPrimitives.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <wx/stream.h>

#include <functional>
#include <string>
#include <vector>

namespace Veltrin::test
{
namespace
{

namespace fs = std::filesystem;
using ci::ParameterMap;
using Vec = ci::math::vec2<double>;

boost::shared_ptr<ci::geometry::LinesGraph2D> linesOf(const ProjectData& document)
{
    const auto node = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
        document.getValidatorGraph()->getConstructionLinesValidator(0));
    return boost::dynamic_pointer_cast<ci::geometry::LinesGraph2D>(node->getGraph());
}

// `node` and everything upstream marked valid, as after a run, upstream first.
void markValidUpstream(const boost::shared_ptr<ci::AlgorithmValidator>& node)
{
    if (!node)
        return;
    for (const auto& input : node->getInValidators())
        markValidUpstream(input.lock());
    node->ci::AlgorithmValidator::validate();
}

void setClient(ProjectData& document, const std::wstring& client)
{
    ParameterMap tags = document.getUserParams();
    tags["client"] = client;
    document.setUserParams(tags);
}

class ProjectDataModifiedTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto document = newRunnerDocument();
        driver_project::PlaneWall wall;
        buildPlaneWall(*document, wall);
        // Every step computed, as after a run: the file holds current steps.
        ASSERT_TRUE(
            document->getValidatorGraph()->getIncreasedResistanceBoundaryValidator(0, 0, 0)->validate());
        project_file_test::addResult(*document);
        // Described without the read-only mark, as this version stores results.
        document->getValidatorGraph()->getSimulatorValidator()->getDescriptors() = {
            ParameterMap{{"bind", std::string("simulation_1")}, {"type", std::string("parameter_map")}}};
        document->setSaveReportFunction([this](wxOutputStream& out)
                                        { out.Write(m_report.data(), m_report.size()); });
        ASSERT_TRUE(document->save(m_file.wstring(), 0));
    }

    // The saved wall, opened as the window opens a project.
    boost::shared_ptr<ProjectData> open()
    {
        auto document = newRunnerDocument();
        document->setSaveReportFunction([this](wxOutputStream& out)
                                        { out.Write(m_report.data(), m_report.size()); });
        document->setReportEditedFunction([this] { return m_reportEdited; });
        int type = -1;
        document->getProjectType(m_file.wstring(), type);
        document->load(m_file.wstring(), type, 0);
        return document;
    }

    ci::test::ScratchFolder m_folder;
    fs::path m_file = m_folder / "wall.plq";
    std::string m_report = "<report/>";
    bool m_reportEdited = false;
};

TEST_F(ProjectDataModifiedTest, OnlyAChangeOfWhatASaveWritesModifiesTheProject)
{
    struct Row
    {
        const char* action;
        std::function<void(ProjectData&)> run;
        bool modified;
    };
    const std::vector<Row> rows{
        {"nothing", [](ProjectData&) {}, false},
        {"a step due again, nothing changed",
         [](ProjectData& d) { d.getValidatorGraph()->getAreasValidator(0, 0)->invalidate(); }, false},
        {"a mark without a change", [](ProjectData& d) { d.makeDirty(); }, false},
        {"a line drawn",
         [](ProjectData& d)
         {
             ci::geometry::addLine(*linesOf(d), Vec(0.05, 0.2), Vec(0.1, 0.2), nullptr, nullptr, true, 1e-9);
             d.getValidatorGraph()->getConstructionLinesValidator(0)->invalidate();
         },
         true},
        {"a view added and removed again",
         [](ProjectData& d)
         {
             d.insertView(View(), 0);
             d.removeView(0);
         },
         false},
        {"a view added", [](ProjectData& d) { d.insertView(View(), 0); }, true},
        {"a tag changed", [](ProjectData& d) { setClient(d, L"Studio Rossi"); }, true},
        {"a tag changed and changed back",
         [](ProjectData& d)
         {
             const ParameterMap tags = d.getUserParams();
             setClient(d, L"Studio Rossi");
             d.setUserParams(tags);
         },
         false},
        {"a stored result edited in place",
         [](ProjectData& d)
         {
             const auto simulator = d.getValidatorGraph()->getSimulatorValidator();
             simulator->getParameterMap()["lambda_eq"] = ParameterMap{{"width", 0.3}};
             simulator->makeDirty(true);
         },
         true},
        {"a backup copy of an edit",
         [this](ProjectData& d)
         {
             setClient(d, L"Studio Rossi");
             ASSERT_TRUE(d.save((m_folder / "autoback0.plq").wstring(), 4));
         },
         true},
        {"an edit saved",
         [this](ProjectData& d)
         {
             setClient(d, L"Studio Rossi");
             ASSERT_TRUE(d.save(m_file.wstring(), 0));
         },
         false},
    };
    for (const Row& row : rows)
    {
        SetUp();
        const auto document = open();
        ASSERT_FALSE(document->isDirty()) << "opened";
        row.run(*document);
        EXPECT_EQ(document->isDirty(), row.modified) << row.action;
    }
}

// A file saved while its steps were due (the lines edited, nothing computed
// since): computing them after the open, as the tabs do, edits nothing.
TEST_F(ProjectDataModifiedTest, ComputingTheStepsAFileLeftDueIsNoChange)
{
    {
        const auto document = open();
        document->getValidatorGraph()->getConstructionLinesValidator(0)->invalidate();
        ASSERT_TRUE(document->save(m_file.wstring(), 0));
    }
    const auto document = open();
    ASSERT_FALSE(
        document->getValidatorGraph()->getIncreasedResistanceBoundaryValidator(0, 0, 0)->isHierarichyValid());
    ASSERT_TRUE(document->getValidatorGraph()->getIncreasedResistanceBoundaryValidator(0, 0, 0)->validate());
    EXPECT_FALSE(document->isDirty());
}

// Steps a file left due, computed after the open without an edit (as the tabs
// compute them): they belong to the saved state, so that an edit taken back
// afterwards leaves the project as saved. Computed after an edit, they do not.
TEST_F(ProjectDataModifiedTest, StepsComputedBeforeAnyEditBelongToTheSavedState)
{
    {
        // Saved with a line drawn and nothing computed since: the stored areas are stale.
        const auto document = open();
        ci::geometry::addLine(*linesOf(*document), Vec(0.05, 0.2), Vec(0.1, 0.2), nullptr, nullptr, true,
                              1e-9);
        document->getValidatorGraph()->getConstructionLinesValidator(0)->invalidate();
        ASSERT_TRUE(document->save(m_file.wstring(), 0));
    }
    const struct
    {
        const char* order;
        bool keep;
        bool editFirst;
        bool modified;
    } rows[] = {
        {"computed, kept, then a tag changed and changed back", true, false, false},
        {"computed, not kept (what the fault was), then the same", false, false, true},
        {"a tag changed, computed, kept: an edit is pending", true, true, true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.order);
        const auto document = open();
        const ParameterMap tags = document->getUserParams();
        if (row.editFirst)
            setClient(*document, L"Studio Rossi");
        ASSERT_TRUE(
            document->getValidatorGraph()->getIncreasedResistanceBoundaryValidator(0, 0, 0)->validate());
        if (row.keep)
            document->keepComputedSteps();
        if (!row.editFirst)
        {
            setClient(*document, L"Studio Rossi");
            document->setUserParams(tags);
        }
        EXPECT_EQ(document->isDirty(), row.modified);
    }
}

// The results a project holds are its saved ones while what a save writes is
// the saved state, whatever steps were marked for recomputation since: the
// re-simulation warning asks for nothing more.
TEST_F(ProjectDataModifiedTest, TheSavedResultsAreHeldUntilTheProjectDiffersFromTheSavedState)
{
    {
        // The wall saved with its results current.
        const auto document = open();
        markValidUpstream(document->getValidatorGraph()->getSimulatorValidator());
        ASSERT_TRUE(document->getValidatorGraph()->getSimulatorValidator()->isHierarichyValid());
        ASSERT_TRUE(document->save(m_file.wstring(), 0));
    }
    struct Row
    {
        const char* action;
        std::function<void(ProjectData&)> run;
        bool held;
    };
    const std::vector<Row> rows{
        {"nothing", [](ProjectData&) {}, true},
        {"the lines due again without a change",
         [](ProjectData& d) { d.getValidatorGraph()->getConstructionLinesValidator(0)->invalidate(); }, true},
        {"a tag changed and changed back, the lines due",
         [](ProjectData& d)
         {
             const ParameterMap tags = d.getUserParams();
             setClient(d, L"Studio Rossi");
             d.getValidatorGraph()->getConstructionLinesValidator(0)->invalidate();
             d.setUserParams(tags);
         },
         true},
        {"a line drawn",
         [](ProjectData& d)
         {
             ci::geometry::addLine(*linesOf(d), Vec(0.05, 0.2), Vec(0.1, 0.2), nullptr, nullptr, true, 1e-9);
             d.getValidatorGraph()->getConstructionLinesValidator(0)->invalidate();
         },
         false},
        {"the results dropped for a new run",
         [](ProjectData& d) { d.getValidatorGraph()->getSimulatorValidator()->clear(); }, false},
    };
    for (const Row& row : rows)
    {
        const auto document = open();
        const auto simulator = document->getValidatorGraph()->getSimulatorValidator();
        row.run(*document);
        EXPECT_EQ(document->holdsSavedResults(simulator), row.held) << row.action;
    }

    // A file saved with its results due holds none of them.
    {
        const auto document = open();
        document->getValidatorGraph()->getSimulatorValidator()->requestRecomputation();
        ASSERT_TRUE(document->save(m_file.wstring(), 0));
    }
    const auto document = open();
    EXPECT_FALSE(document->holdsSavedResults(document->getValidatorGraph()->getSimulatorValidator()));
    EXPECT_FALSE(document->holdsSavedResults(nullptr));
}

// Back at the saved state after an undo: when nothing was computed since, the
// steps the edits marked due are current again, and the marks go; a step that
// computed in between, or an edit still there, leaves everything as it is.
TEST_F(ProjectDataModifiedTest, AnEditTakenBackBeforeAnyComputationBringsTheSavedStepsBack)
{
    {
        const auto document = open();
        markValidUpstream(document->getValidatorGraph()->getSimulatorValidator());
        ASSERT_TRUE(document->save(m_file.wstring(), 0));
    }
    const struct
    {
        const char* what;
        bool computeBetween;
        bool takeBack;
        bool back;
    } rows[] = {
        {"a tag changed and changed back", false, true, true},
        {"the same, a step computed in between", true, true, false},
        {"a tag changed", false, false, false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        const auto document = open();
        const auto& graph = *document->getValidatorGraph();
        const ParameterMap tags = document->getUserParams();
        setClient(*document, L"Studio Rossi");
        graph.getConstructionLinesValidator(0)->invalidate();
        if (row.computeBetween)
        {
            ASSERT_TRUE(graph.getConstructionLinesValidator(0)->validate());
        }
        if (row.takeBack)
            document->setUserParams(tags);
        EXPECT_EQ(document->backToSavedState(), row.back);
        EXPECT_EQ(graph.getSimulatorValidator()->isHierarichyValid(), row.back);
        EXPECT_EQ(document->isDirty(), !row.takeBack);
        EXPECT_EQ(graph.getConstructionLinesValidator(0)->isDirty(), !row.back);
    }
}

// The report window's edits: an edit taken back leaves the project as saved,
// a changed report modifies it.
TEST_F(ProjectDataModifiedTest, TheReportCountsByWhatItHolds)
{
    const auto document = open();
    m_reportEdited = true;
    EXPECT_FALSE(document->isDirty()) << "edited and taken back: the same report";
    m_report = "<report>new text</report>";
    EXPECT_TRUE(document->isDirty());
}

} // namespace
} // namespace Veltrin::test
