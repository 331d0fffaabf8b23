// Saved views on the road: a project with results, two report labels and two
// saved views arranging them, set to play its views at start-up, opened from
// the command line by the real window; a damaged copy handed over by the
// desktop refused with the open error, the open project and its views kept;
// and the headless runner's --save writing the project again with its views.

#include "ApplicationTestSupport.h"
#include "WindowDriving.h"

#include "ChildProcess.h"
#include "LabelGUIManager.h"
#include "LabelValidator.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalDialogAnswers.h"
#include "NativeWindowInput.h"
#include "OrderedLabel.h"
#include "support/ScratchFolder.h"
#include "ProjectData.h"
#include "Settings.h"
#include "SimulationPanel.h"
#include "ValidatorGraphInst.h"
#include "VeltrinApp.h"
#include "View.h"
#include "ViewsFrame.h"

#include "GuiTestEnvironment.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"

#include <gtest/gtest.h>

#include <wx/notebook.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace veltrin_app_saved_views_test
{
using namespace veltrin_app_test;
namespace
{

namespace fs = std::filesystem;
using LabelPtr = boost::shared_ptr<Veltrin::LabelValidator>;

boost::shared_ptr<Veltrin::ProjectData> newDocument(const Veltrin::VeltrinApp& app)
{
    return boost::make_shared<Veltrin::ProjectData>(app.m_climaticCountries, Veltrin::Settings(),
                                                    Veltrin::ProjectDataSettings());
}

void open(Veltrin::ProjectData& document, const fs::path& path)
{
    int type = 0;
    document.getProjectType(path.wstring(), type);
    document.load(path.wstring(), type, 0);
}

boost::shared_ptr<ci::DictionaryAlgorithmValidator> labelGroup(const Veltrin::ProjectData& document)
{
    return boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(
        document.getValidatorGraph()->getDictionaryValidator(0, 0, 0));
}

std::set<const Veltrin::LabelValidator*> projectLabels(const Veltrin::ProjectData& document)
{
    std::set<const Veltrin::LabelValidator*> labels;
    if (const auto group = labelGroup(document))
        for (const auto& [key, node] : group->getValidators("labels"))
            if (const auto label = boost::dynamic_pointer_cast<Veltrin::LabelValidator>(node.lock()))
                labels.insert(label.get());
    return labels;
}

// Name and id of each view, and whether every arranged label is one of the project's own.
struct ViewsSeen
{
    std::vector<std::wstring> names;
    std::vector<int> ids;
    std::size_t arranged = 0;
    bool ownLabels = true;
};

ViewsSeen seen(const Veltrin::ProjectData& document)
{
    ViewsSeen out;
    const auto own = projectLabels(document);
    for (const auto& view : document.getViews())
    {
        std::wstring name;
        view->m_viewSettings.getName(name);
        out.names.push_back(name);
        out.ids.push_back(view->m_iID);
        for (const auto& [key, entry] : view->m_orderedLabels)
        {
            ++out.arranged;
            out.ownLabels = out.ownLabels && entry && own.count(entry->label.get()) == 1;
        }
    }
    return out;
}

// The example wall simulated by the runner, given two report labels and two views arranging them,
// set to play its views at start-up, and written with its results by the runner's --save.
void writeProjectWithViews(const Veltrin::VeltrinApp& app, const fs::path& folder, const fs::path& path)
{
    const fs::path simulated = folder / "simulated.plq";
    ci::test::ChildProcess runner({VELTRIN_PROJECT_RUNNER, VELTRIN_RESOURCE_DIR, VELTRIN_EXAMPLE_PROJECT,
                                   (folder / "first.json").string(), "--save", simulated.string()});
    const auto exit = runner.wait(std::chrono::minutes(3));
    ASSERT_TRUE(exit && *exit == 0) << runner.standardError();

    const auto document = newDocument(app);
    open(*document, simulated);
    const auto group = labelGroup(*document);
    ASSERT_TRUE(group) << "a simulated project has its label group";
    Veltrin::LabelGUIManager editor({}, {}, {}, group, {}, 0);
    std::vector<LabelPtr> labels;
    for (const wchar_t* text : {L"Interior", L"Exterior"})
    {
        const LabelPtr label = editor.createLabel("__screen__", false);
        ASSERT_TRUE(label);
        label->setLabelParam("text", std::wstring(text));
        label->setLabelParam("anchor_to_report", true);
        labels.push_back(label);
    }
    for (const wchar_t* name : {L"Whole wall", L"Detail"})
    {
        Veltrin::View view;
        view.m_viewSettings.setName(name);
        // The labels' layer is shown, as in a view made in the window: the views play at start-up,
        // and the page of a shown view keeps only the labels it shows.
        view.m_viewSettings.m_labelLayersVisibility = {true};
        boost::any_cast<ci::ParameterMap&>(view.m_viewSettings.m_parameters.at("report"))["active"] = true;
        auto top = boost::make_shared<Veltrin::OrderedLabel>();
        top->label = labels[0];
        top->position = 0.1f;
        auto below = boost::make_shared<Veltrin::OrderedLabel>();
        below->label = labels[1];
        below->prevOrderedLabel = top;
        below->position = 0.3f;
        view.m_orderedLabels = {{0.1f, top}, {0.3f, below}};
        document->insertView(view, static_cast<int>(document->getViews().size()));
    }
    ci::ParameterMap played = document->getViewsParams();
    played["play_startup"] = true;
    document->setViewsParams(played);
    // New labels make the results stale, as in the window; the runner simulates the project again
    // and writes it with its results, labels and views.
    const fs::path labelled = folder / "labelled.plq";
    ASSERT_TRUE(document->save(labelled.wstring(), 0));
    ci::test::ChildProcess again({VELTRIN_PROJECT_RUNNER, VELTRIN_RESOURCE_DIR, labelled.string(),
                                  (folder / "second.json").string(), "--save", path.string()});
    const auto secondExit = again.wait(std::chrono::minutes(3));
    ASSERT_TRUE(secondExit && *secondExit == 0) << again.standardError();
    const auto check = newDocument(app);
    open(*check, path);
    EXPECT_TRUE(check->getValidatorGraph()->getSimulatorValidator()->isHierarichyValid()) << "stored results";
    EXPECT_EQ(check->getViews().size(), 2u);
}

TEST(VeltrinAppSavedViewsTest, AProjectWithViewsOpensPlaysRefusesADamagedCopyAndIsWrittenAgain)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    const fs::path project = user.home() / "views.plq";
    const fs::path damaged = user.home() / "damaged.plq";
    ci::test::ModalDialogAnswers dialogs;
    Veltrin::VeltrinApp* app = startApplication({project.string()});
    ASSERT_NE(app, nullptr);
    writeProjectWithViews(*app, user.home(), project);
    ASSERT_FALSE(HasFailure());
    ViewsSeen written;
    {
        const auto check = newDocument(*app);
        open(*check, project);
        written = seen(*check);
    }
    ASSERT_EQ(written.names, (std::vector<std::wstring>{L"Whole wall", L"Detail"}));

    // A damaged copy: bits flipped over the second half of the file.
    std::string bytes = ci::test::readFileBytes(project);
    for (std::size_t i = bytes.size() / 2; i < bytes.size(); i += 97)
        bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
    ci::test::writeFileBytes(damaged, bytes);

    ViewsSeen opened;
    ViewsSeen afterRefusal;
    bool simulationTab = false;
    bool viewsWindowShown = false;
    bool resultsValid = false;
    std::size_t messagesBefore = 0;
    std::vector<wxString> titles;
    std::vector<wxString> openMessages;
    const void* viewsBefore = nullptr;
    const void* viewsAfter = nullptr;
    const int result = runApplication(
        *app,
        [&](Veltrin::VeltrinApp& running)
        {
            Veltrin::MainFrame& frame = *running.mainFrame();
            Veltrin::test::settleTasks(frame);
            ci::test::processPendingEvents();
            opened = seen(*frame.getProject());
            resultsValid = frame.getCurrentSimulatorValidator()->isHierarichyValid();
            simulationTab =
                frame.getMainNotebook()->GetSelection() == frame.pagePosition(Veltrin::ID_SIMULATION_PANEL);
            viewsWindowShown = frame.getViewsFrame() && frame.getViewsFrame()->IsShown();
            viewsBefore =
                frame.getProject()->getViews().empty() ? nullptr : frame.getProject()->getViews()[0].get();

            // The damaged copy opened with File > "Open...": the open error, answered. (A program
            // started with a file on its command line leaves later open requests of the desktop
            // unanswered, so the damaged copy comes through the menu.)
            // The project counts as modified once its views have played: the question whether to
            // save it comes first, answered No.
            const bool modified = frame.getProject()->isDirty();
            if (modified)
                dialogs.answer(wxID_NO);
            messagesBefore = dialogs.messages().size();
            dialogs.chooseFile(wxString(damaged.wstring()));
            dialogs.answer(wxID_OK);
            command(frame, Veltrin::ID_OPEN_PROJECT);
            Veltrin::test::settleTasks(frame);
            ci::test::processPendingEvents();
            titles = dialogs.titles();
            afterRefusal = seen(*frame.getProject());
            viewsAfter =
                frame.getProject()->getViews().empty() ? nullptr : frame.getProject()->getViews()[0].get();
            openMessages.assign(dialogs.messages().begin() + static_cast<std::ptrdiff_t>(messagesBefore),
                                dialogs.messages().end());
            if (frame.getProject()->isDirty())
                dialogs.answer(wxID_NO);
            ci::test::requestClose(frame);
        });
    EXPECT_EQ(result, 0);

    EXPECT_TRUE(resultsValid) << "the stored results";
    EXPECT_EQ(opened.names, written.names);
    EXPECT_EQ(opened.ids, written.ids);
    EXPECT_EQ(opened.arranged, 4u);
    EXPECT_TRUE(opened.ownLabels) << "the arranged labels are the opened project's";
    EXPECT_TRUE(simulationTab);
    EXPECT_TRUE(viewsWindowShown) << "played at start-up beside the Simulation tab";

    ASSERT_FALSE(openMessages.empty());
    EXPECT_TRUE(openMessages.back().StartsWith("Can't open file. Operation aborted.")) << openMessages.back();
    EXPECT_EQ(titles.back(), "Error");
    EXPECT_EQ(afterRefusal.names, opened.names);
    EXPECT_EQ(afterRefusal.ids, opened.ids);
    EXPECT_EQ(viewsAfter, viewsBefore) << "the very same views";

    EXPECT_EQ(dialogs.pending(), 0u);
}

TEST(VeltrinAppSavedViewsTest, TheRunnersRewrittenProjectKeepsTheViews)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    const fs::path project = user.home() / "views.plq";
    const fs::path rewritten = user.home() / "rewritten.plq";
    Veltrin::VeltrinApp* app = startApplication({});
    ASSERT_NE(app, nullptr);
    writeProjectWithViews(*app, user.home(), project);
    ASSERT_FALSE(HasFailure());
    ci::test::ChildProcess runner({VELTRIN_PROJECT_RUNNER, VELTRIN_RESOURCE_DIR, project.string(),
                                   (user.home() / "again.json").string(), "--save", rewritten.string()});
    const auto exit = runner.wait(std::chrono::minutes(3));
    ASSERT_TRUE(exit && *exit == 0) << runner.standardError();

    const auto before = newDocument(*app);
    open(*before, project);
    const auto after = newDocument(*app);
    open(*after, rewritten);
    const ViewsSeen a = seen(*before);
    const ViewsSeen b = seen(*after);
    EXPECT_EQ(b.names, a.names);
    EXPECT_EQ(b.ids, a.ids);
    EXPECT_EQ(b.arranged, 4u);
    EXPECT_TRUE(b.ownLabels);
    endApplication(*app);
}

} // namespace
} // namespace veltrin_app_saved_views_test
