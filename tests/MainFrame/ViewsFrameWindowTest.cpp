// The views window on the real main window over the simulated plane wall,
// with its saved-views manager, canvas and label editor: the list and its
// section filter, the settings panels, the view commands with their label
// questions, playback on the window's timer and screenshots read back.

#include "SimulatedWallWindow.h"

#include "Camera2DGUIManager.h"
#include "LabelGUIManager.h"
#include "LabelValidator.h"
#include "ProjectData.h"
#include "Settings.h"
#include "View.h"
#include "ViewsDisplay.h"
#include "FrameIds.h"
#include "ViewsFrame.h"
#include "ViewsGUIManager.h"

#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"
#include "support/ScratchFolder.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include <wx/aui/auibar.h>
#include <wx/bmpbuttn.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/imaggif.h>
#include <wx/imagjpeg.h>
#include <wx/imagpng.h>
#include <wx/imagtga.h>
#include <wx/listbox.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Veltrin::test
{
namespace
{

namespace fs = std::filesystem;
using LabelPtr = boost::shared_ptr<LabelValidator>;
using TorviKastelworksWidgets::TorviParamsPanel;

// wxWidgets keeps one handler list for the whole process and takes ownership of what is added, so
// the lookup stops a later test in the same run from adding the same type again.
template <class Handler> void installImageHandler(wxBitmapType type)
{
    if (!wxImage::FindHandler(type))
        wxImage::AddHandler(new Handler);
}

// Reads the file whole for an exact comparison. A file that cannot be opened gives an empty
// string, not an error.
std::string fileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes past `bytes` fail while it exists (the signal they raise is ignored).
class FileSizeLimit
{
public:
    // Saves the previous limit and signal handler first, as the destructor has to put both back.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        // By default SIGXFSZ ends the process. Ignored, it leaves the write to fail with an error
        // that the code under test can handle.
        m_previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        // Only the soft limit changes, and it may not exceed the hard one. Passing 64 gives 64,
        // while RLIM_INFINITY gives the hard limit, which is as good as no extra limit.
        limit.rlim_cur = std::min(bytes, m_previous.rlim_max);
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit goes back before the handler. In the other order, a write between the two calls
    // could still raise the signal with its default action.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousSignal);
    }
    // A copy would restore the same settings a second time, perhaps after another limit had been
    // set.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_previous{};
    void (*m_previousSignal)(int) = SIG_DFL;
};

// A display whose screenshot limits and success the test chooses; it draws nothing.
class ScreenshotDisplay : public ViewsDisplay
{
public:
    // With `renders` false, getScreenshot leaves the caller's image as it was, which is how a
    // failed rendering looks to the window.
    ScreenshotDisplay(int maxWidth, int maxHeight, bool renders)
        : m_maxWidth(maxWidth), m_maxHeight(maxHeight), m_renders(renders)
    {
        // The same size as getClientSize reports, so the camera and the canvas agree.
        m_camera.setViewportSize({800, 600});
    }
    Camera2DGUIManager& getCamera() const override { return m_camera; }
    int getViewMode() const override { return 0; }
    void setViewMode(int) override {}
    float getAlphaValue() const override { return 1.0f; }
    void setAlphaValue(float, bool) override {}
    int getAlphaMode() const override { return 0; }
    void setAlphaMode(int) override {}
    void startCameraInterpolation() override {}
    void startCameraInterpolationTimer() override {}
    void stopCameraInterpolation() override {}
    void zoomReportExtent() override {}
    void performRenderPrecomputation() override {}
    void refresh() override {}
    bool isDrawingEnabled() const override { return true; }
    void enableDrawing(bool) override {}
    void getClientSize(int& width, int& height) const override
    {
        width = 800;
        height = 600;
    }
    void setTextScale(double) override {}
    void getScreenshot(wxImage& image, int width, int height) override
    {
        // Counted before the success check, so a rendering that fails is counted too.
        ++renderings;
        if (m_renders)
            image.Create(width, height);
    }
    void getScreenshotMaxResolution(int& width, int& height) const override
    {
        width = m_maxWidth;
        height = m_maxHeight;
    }
    void initViewSettings(ViewSettings&) const override {}
    void applyViewSettings(const ViewSettings&) override {}

    int renderings = 0;

private:
    // Mutable because the const getCamera of the interface hands out a non-const reference.
    mutable Camera2DGUIManager m_camera{2.0, 1.2, 0.01, 170.0, 0.005};
    int m_maxWidth;
    int m_maxHeight;
    bool m_renders;
};

// Drives the window through the events and commands a user's actions would cause, then checks the
// manager's views, the list, the labels and the timer. The dialogs are answered from a queue, so a
// test must queue its answers before the command that opens them.
class ViewsFrameWindowTest : public SimulatedWallWindow
{
protected:
    void SetUp() override
    {
        // The application object installs these; this window runs without it.
        installImageHandler<wxPNGHandler>(wxBITMAP_TYPE_PNG);
        // BMP needs no line here because wxWidgets installs that handler itself.
        installImageHandler<wxJPEGHandler>(wxBITMAP_TYPE_JPEG);
        installImageHandler<wxTGAHandler>(wxBITMAP_TYPE_TGA);
        installImageHandler<wxGIFHandler>(wxBITMAP_TYPE_GIF);
        SimulatedWallWindow::SetUp();
        simulate();
        // A fatal assertion inside a called function only leaves that function, so SetUp must
        // check for it before it uses the main window.
        if (HasFatalFailure())
            return;
        views = frame->getViewsFrame();
        manager = panel->getViewsManager();
        labels = views->getLabelManager();
        // Everything below dereferences these pointers, so a null one has to end the set-up here.
        ASSERT_TRUE(manager && labels);
        list = findIn<wxListBox>(views, [](wxListBox&) { return true; });
        play = button("Play views");
        pauseButton = button("Pause views");
        findPanels();
        ASSERT_TRUE(list && play && pauseButton && viewPanel && viewsPanel);
        // Opens the window with the main window's own menu command, so the tests start from the
        // state a user would get.
        wxCommandEvent open(wxEVT_MENU, ID_VIEW_VIEWS);
        frame->ProcessWindowEvent(open);
        ci::test::processPendingEvents();
        ASSERT_TRUE(views->IsShown());
        movePointerAwayFromTheList();
    }

    void TearDown() override
    {
        // `views` is still null when SetUp returned early. Otherwise playback is paused while the
        // window and its timer still exist.
        if (views)
            views->pause();
        SimulatedWallWindow::TearDown();
    }

    wxBitmapButton* button(const char* tooltip)
    {
        return findIn<wxBitmapButton>(views, [tooltip](wxBitmapButton& b) { return b.GetToolTipText() == tooltip; });
    }

    // Tells the two settings panels apart by what they edit, not by their position in the window.
    void findPanels()
    {
        std::vector<TorviParamsPanel*> panels;
        // The predicate returns false for every panel so that the search goes through all of them.
        // The result is gathered in `panels`, not taken from the return value.
        findIn<TorviParamsPanel>(views,
                                 [&panels](TorviParamsPanel& p)
                                 {
                                     // Panels nested in another parameter panel are left out,
                                     // since only the outermost ones carry the full set of
                                     // settings.
                                     if (!p.getParentParamsPanel())
                                         panels.push_back(&p);
                                     return false;
                                 });
        for (TorviParamsPanel* candidate : panels)
        {
            const auto& descriptors = candidate->getDescriptors();
            // The panel with a setting bound to "duration" edits a single view. The other one
            // holds the settings for the whole list and its playback.
            const bool view = std::any_of(descriptors.begin(), descriptors.end(),
                                          [](const ci::ParameterMap& d) { return ci::descriptorText(d, "bind") == "duration"; });
            (view ? viewPanel : viewsPanel) = candidate;
        }
    }

    // The selection event reads the row under the pointer first.
    void movePointerAwayFromTheList()
    {
        const wxRect around = views->GetScreenRect();
        // Goes 40 pixels to the right of the window, or to the left edge of the screen when that
        // would reach x = 1270. A right edge at 900 gives 940, and one at 1240 gives 2.
        wxUIActionSimulator().MouseMove(around.GetRight() + 40 < 1270 ? around.GetRight() + 40 : 2, 2);
        ci::test::processPendingEvents();
    }

    // Toolbar tools arrive as menu events. The event goes straight to the window, so this works
    // without regard to whether the tool is enabled.
    void tool(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(views);
        views->ProcessWindowEvent(event);
        ci::test::processPendingEvents();
    }

    void press(wxBitmapButton* target) { click(target); }

    // A click on `row` as the list reports it: the row selected alone, or
    // deselected with `toggleOff`.
    void clickRow(int row, bool toggleOff = false)
    {
        if (toggleOff)
            list->Deselect(row);
        else
        {
            // The list allows several selected rows, so the old ones must be cleared before the
            // new row stands alone.
            list->DeselectAll();
            list->SetSelection(row);
        }
        // Selecting a row from code sends no event in wxWidgets, so the click's event is sent by
        // hand.
        wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
        event.SetEventObject(list);
        event.SetInt(row);
        list->ProcessWindowEvent(event);
        ci::test::processPendingEvents();
    }

    // Sends no selection event, unlike clickRow: the rows are marked in the list, but the window
    // is not told of a new current view.
    void selectRows(std::initializer_list<int> rows)
    {
        list->DeselectAll();
        for (int row : rows)
            list->SetSelection(row);
    }

    std::vector<std::string> rowTexts() const
    {
        std::vector<std::string> texts;
        for (unsigned int i = 0; i < list->GetCount(); ++i)
            texts.push_back(list->GetString(i).ToStdString());
        return texts;
    }

    std::vector<int> selectedRows() const
    {
        wxArrayInt rows;
        list->GetSelections(rows);
        return std::vector<int>(rows.begin(), rows.end());
    }

    const ViewsGUIManager::Views& all() const { return manager->getViews(); }
    // The ids in the manager's order, so comparing two results shows both a changed id and a
    // changed position.
    std::vector<int> ids() const
    {
        std::vector<int> out;
        for (const auto& view : all())
            out.push_back(view->m_iID);
        return out;
    }
    std::vector<std::wstring> names() const
    {
        std::vector<std::wstring> out;
        for (const auto& view : all())
        {
            std::wstring name;
            view->m_viewSettings.getName(name);
            out.push_back(name);
        }
        return out;
    }

    // Adds `count` views at the end.
    void addViews(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // Add inserts after the selected view, so the selection left by the previous round
            // must be cleared for the new view to land at the end.
            views->deselectAll();
            tool(ID_VIEWS_ADD);
        }
    }

    // The view at `index` written back through the manager with `change` applied, keeping its id.
    template <class Change> void changeView(int index, Change change)
    {
        View edited(true);
        // The change is made on a copy, so it reaches the project only through updateView. The
        // window is not told, and a test that reads the list afterwards calls updateControls
        // first.
        edited = *all()[static_cast<std::size_t>(index)];
        change(edited);
        manager->updateView(index, edited);
    }

    // What a user's edit of the view-settings panel hands the window.
    void editSelectedView(const char* key, const boost::any& value)
    {
        // Starts from what the panel holds now, so all other settings go back unchanged. The value
        // must have the setting's exact type, since boost::any does not convert: a float for
        // "duration", a std::wstring for "name".
        ci::ParameterMap params = viewPanel->getParameters(false);
        params[key] = value;
        viewPanel->setParameters(params);
        views->viewParamsChanged();
        ci::test::processPendingEvents();
    }

    void editViewsSettings(const char* key, const boost::any& value)
    {
        ci::ParameterMap params = viewsPanel->getParameters(false);
        params[key] = value;
        viewsPanel->setParameters(params);
        // Same steps as editSelectedView, but for the settings of the whole list, which have their
        // own notification.
        views->paramsChanged();
        ci::test::processPendingEvents();
    }

    // The layer number is the index into a view's m_labelLayersVisibility, which is how the
    // removal test ties labels to views.
    LabelPtr labelOnLayer(int layer, const wchar_t* text)
    {
        const LabelPtr label = labels->createLabel("__screen__", false);
        label->setLabelParam("text", std::wstring(text));
        label->setLayer(layer);
        return label;
    }

    bool hasLabel(const LabelPtr& label) const
    {
        // The manager's map holds weak pointers. The caller's own pointer keeps the label alive,
        // so a false result means the manager dropped its entry, not that the pointer expired.
        for (const auto& entry : labels->getLabels())
            if (entry.second.lock() == label)
                return true;
        return false;
    }

    // Delivers the timer's event at once, so a test steps through playback without waiting for the
    // real interval. The cast is needed because wxTimerEvent takes a non-const timer.
    void tick()
    {
        wxTimerEvent event(const_cast<wxTimer&>(views->getPlayTimer()));
        views->ProcessWindowEvent(event);
        ci::test::processPendingEvents();
    }

    // The raw pointers here refer to windows owned by the main window and are never deleted by the
    // tests.
    ViewsFrame* views = nullptr;
    boost::shared_ptr<ViewsGUIManager> manager;
    boost::shared_ptr<LabelGUIManager> labels;
    wxListBox* list = nullptr;
    wxBitmapButton* play = nullptr;
    wxBitmapButton* pauseButton = nullptr;
    TorviParamsPanel* viewPanel = nullptr;
    TorviParamsPanel* viewsPanel = nullptr;
};

TEST_F(ViewsFrameWindowTest, TheListShowsTheCurrentSectionsViewsWithTheirProjectIndicesOrAllOfThem)
{
    addViews(4);
    ASSERT_EQ(all().size(), 4u);
    // Views 0 and 2 belong to another section.
    for (int index : {0, 2})
        changeView(index, [](View& view) { view.m_viewSettings.m_iSection = 1; });
    // The section changes went through the manager, so the list has to be rebuilt before its rows
    // are read.
    views->updateControls(false);
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"View 1", "View 3"}));
    // With views 0 and 2 filtered out, row 0 stands for view 1 and row 1 for view 3. Rows -1 and 2
    // lie outside the list and give -1.
    EXPECT_EQ(views->viewIdxToID(0), 1);
    EXPECT_EQ(views->viewIdxToID(1), 3);
    EXPECT_EQ(views->viewIdxToID(-1), -1);
    EXPECT_EQ(views->viewIdxToID(2), -1);
    EXPECT_EQ(views->viewIDToIdx(3), 1);
    // View 2 exists but is not listed, so it has no row.
    EXPECT_EQ(views->viewIDToIdx(2), -1);

    // Move up on the first listed row does nothing, although view 0 comes before it.
    clickRow(0);
    // The selection is reported as the index among all views, so row 0 of the filtered list gives
    // 1.
    ASSERT_EQ(views->getSelectionViewIdx(), 1);
    const std::vector<int> before = ids();
    tool(ID_VIEWS_UP);
    EXPECT_EQ(ids(), before);
    EXPECT_EQ(views->getSelectionViewIdx(), 1);

    // The views settings go to the project and the list shows every view.
    editViewsSettings("view_sel_components_only", false);
    EXPECT_FALSE(ci::bparam("view_sel_components_only", shared.project->getViewsParams()));
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"View 0", "View 1", "View 2", "View 3"}));
    // View 1 moves from row 0 to row 1 when the filter goes off, so the selected row has to change
    // for the same view to stay selected.
    EXPECT_EQ(selectedRows(), std::vector<int>{1}) << "the manager's view stays selected";
    EXPECT_EQ(views->viewIdxToID(2), 2);
}

TEST_F(ViewsFrameWindowTest, SettingsEditsKeepEveryViewsIdAndTheLabelsPerViewValues)
{
    addViews(3);
    const std::vector<int> before = ids();
    const LabelPtr label = labelOnLayer(0, L"Everywhere");
    // While a view id is set, label parameters are stored for that view only. Going back to -1
    // leaves "Everywhere" as the value outside view 1.
    labels->setViewID(before[1]);
    label->setLabelParam("text", std::wstring(L"In view 1"));
    labels->setViewID(-1);

    // "default" on view 1 clears it on view 0, every id stays.
    clickRow(0);
    editSelectedView("default", true);
    clickRow(1);
    editSelectedView("default", true);
    EXPECT_EQ(ids(), before);
    EXPECT_FALSE(ci::bparam("default", all()[0]->m_viewSettings.m_parameters));
    EXPECT_TRUE(ci::bparam("default", all()[1]->m_viewSettings.m_parameters));
    EXPECT_FALSE(ci::bparam("default", all()[2]->m_viewSettings.m_parameters));

    // Renaming refreshes the row and keeps it selected.
    editSelectedView("name", std::wstring(L"Junction"));
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"View 0", "Junction", "View 2"}));
    EXPECT_EQ(selectedRows(), std::vector<int>{1});

    // Many edits in a row, since each one writes the view back and an id could change on any of
    // them. The values run from 1 to 10, so the last one leaves 10.
    for (int i = 0; i < 10; ++i)
        editSelectedView("duration", 1.0f + static_cast<float>(i));
    EXPECT_EQ(ids(), before);
    EXPECT_FLOAT_EQ(static_cast<float>(all()[1]->m_viewSettings.getDuration()), 10.0f);

    // Selecting the view again shows the label's value kept for it.
    views->deselectAll();
    clickRow(1);
    // The label manager must follow the selected view by its id, as that is what the per-view text
    // is stored under.
    EXPECT_EQ(labels->getViewID(), before[1]);
    std::wstring text;
    ASSERT_TRUE(ci::get_param("text", *ci::pparam("label", label->getParameterMap()), text));
    EXPECT_EQ(text, L"In view 1");

    // The default view is applied at once when nothing is selected.
    views->deselectAll();
    views->selectDefaultView(true);
    // View 1 is the one still marked "default" from the edits above.
    EXPECT_EQ(views->getSelectionViewIdx(), 1);
    EXPECT_EQ(selectedRows(), std::vector<int>{1});
}

TEST_F(ViewsFrameWindowTest, AddRemoveAndRemoveAllAskAboutLabelsOncePerCommand)
{
    addViews(2);
    EXPECT_EQ(names(), (std::vector<std::wstring>{L"View 0", L"View 1"}));
    // Add after the selected view.
    clickRow(0);
    tool(ID_VIEWS_ADD);
    ASSERT_EQ(all().size(), 3u);
    // The new view takes index 1 and is selected, which pushes the old "View 1" to index 2.
    EXPECT_EQ(views->getSelectionViewIdx(), 1);
    EXPECT_EQ(selectedRows(), std::vector<int>{1});
    EXPECT_EQ(names()[2], L"View 1");
    addViews(2);
    ASSERT_EQ(all().size(), 5u);

    // Views 0 to 2 show layers 1 to 3; view 3 shows layer 4 and 1; view 4 a short vector.
    const std::vector<std::vector<bool>> layers = {{false, true},
                                                   {false, false, true},
                                                   {false, false, false, true},
                                                   {false, true, false, false, true},
                                                   {true}};
    for (int i = 0; i < 5; ++i)
        changeView(i, [&](View& view) { view.m_viewSettings.m_labelLayersVisibility = layers[i]; });
    std::vector<LabelPtr> onLayer;
    for (int layer = 0; layer <= 4; ++layer)
        onLayer.push_back(labelOnLayer(layer, L"label"));
    views->updateControls(false);

    // Three rows, one question, No: every label stays.
    const std::vector<int> before = ids();
    selectRows({0, 1, 2});
    dialogs.answer(wxID_NO);
    tool(ID_VIEWS_REMOVE);
    // The title count covers the whole test so far: one dialog for three removed rows.
    EXPECT_EQ(dialogs.titles().size(), 1u);
    EXPECT_EQ(ids(), (std::vector<int>{before[3], before[4]}));
    for (const LabelPtr& label : onLayer)
        EXPECT_TRUE(hasLabel(label));

    // Layer 1 is also shown by view 3, so removing a view showing it keeps its label.
    addViews(1);
    // The remaining views are now the old view 3, the old view 4 and this one. Layer 1 is shared
    // with the old view 3, while layer 2 is shown here only.
    changeView(2, [](View& view) { view.m_viewSettings.m_labelLayersVisibility = {false, true, true}; });
    views->updateControls(false);
    selectRows({2});
    dialogs.answer(wxID_YES);
    tool(ID_VIEWS_REMOVE);
    EXPECT_EQ(dialogs.titles().size(), 2u);
    EXPECT_TRUE(hasLabel(onLayer[1])) << "shown by another view";
    EXPECT_FALSE(hasLabel(onLayer[2]));
    // No remaining view shows layer 3, but the removed view did not show it either, so its label
    // is not part of this removal.
    EXPECT_TRUE(hasLabel(onLayer[3]));
    EXPECT_FALSE(labels->canUndo()) << "no undo step for deleted labels";

    // Remove all asks first; No keeps everything.
    dialogs.answer(wxID_NO);
    tool(ID_VIEWS_REMOVE_ALL);
    EXPECT_EQ(all().size(), 2u);
    // Yes, and Yes to the labels: layer 1 and 4 (view 3) and 0 (view 4) go.
    dialogs.answer(wxID_YES);
    dialogs.answer(wxID_YES);
    tool(ID_VIEWS_REMOVE_ALL);
    // One question for the three rows, one for the single view, one refused Remove all, then two
    // for the accepted one: five together.
    EXPECT_EQ(dialogs.messages().size(), 5u);
    EXPECT_TRUE(all().empty());
    EXPECT_TRUE(list->IsEmpty());
    EXPECT_FALSE(hasLabel(onLayer[0]));
    EXPECT_FALSE(hasLabel(onLayer[1]));
    EXPECT_FALSE(hasLabel(onLayer[4]));
    EXPECT_TRUE(hasLabel(onLayer[3])) << "a layer no view showed";
    // Every queued answer was used, so no expected question failed to appear.
    EXPECT_EQ(dialogs.pending(), 0u);
}

TEST_F(ViewsFrameWindowTest, UpdateMovesAndTheDeselectingClick)
{
    addViews(3);
    // The starting order, which stays the reference for every row of the table below.
    std::vector<int> order = ids();
    clickRow(1);
    // Update keeps id and settings.
    editSelectedView("duration", 7.0f);
    tool(ID_VIEWS_REFRESH);
    EXPECT_EQ(ids(), order);
    EXPECT_FLOAT_EQ(static_cast<float>(all()[1]->m_viewSettings.getDuration()), 7.0f);

    // Each move starts from the order the one before it left. With views 0, 1, 2, Up on row 1
    // gives 1, 0, 2, a second Up at the top changes nothing, and Down on row 0 restores the start.
    // Down on row 1 then gives 0, 2, 1, and Down on the last row changes nothing.
    const struct
    {
        int startRow;
        int toolId;
        std::vector<int> order;
        int row;
    } moves[] = {
        {1, ID_VIEWS_UP, {order[1], order[0], order[2]}, 0},
        {0, ID_VIEWS_UP, {order[1], order[0], order[2]}, 0},
        {0, ID_VIEWS_DOWN, {order[0], order[1], order[2]}, 1},
        {1, ID_VIEWS_DOWN, {order[0], order[2], order[1]}, 2},
        {2, ID_VIEWS_DOWN, {order[0], order[2], order[1]}, 2},
    };
    for (const auto& move : moves)
    {
        SCOPED_TRACE(move.toolId == ID_VIEWS_UP ? "up" : "down");
        clickRow(move.startRow);
        tool(move.toolId);
        EXPECT_EQ(ids(), move.order);
        EXPECT_EQ(selectedRows(), std::vector<int>{move.row});
        EXPECT_EQ(views->getSelectionViewIdx(), move.row);
    }

    // Clicking the only selected row off deselects the view.
    clickRow(1);
    // Sets layers that differ from the expected result, so the {true} checked below can only come
    // from the deselection.
    labels->setLayersVisibility({false, true, true});
    clickRow(1, true);
    EXPECT_EQ(views->getSelectionViewIdx(), -1);
    EXPECT_EQ(labels->getLayersVisibility(), std::vector<bool>{true});
    EXPECT_EQ(labels->getViewID(), -1);
    // The settings panel no longer shows the view's settings.
    std::wstring shown;
    // The return value is ignored on purpose: a panel without a name leaves `shown` empty, which
    // also differs from the view's name.
    ci::get_param("name", viewPanel->getParameters(false), shown);
    EXPECT_NE(shown, names()[1]);
}

TEST_F(ViewsFrameWindowTest, PlaybackShowsEachPlayableViewForItsDuration)
{
    addViews(3);
    // Durations are floats in seconds and the timer counts milliseconds, so 2.0 becomes 2000 and
    // 0.5 becomes 500.
    changeView(0, [](View& view) { view.m_viewSettings.m_parameters["duration"] = 2.0f; });
    changeView(1, [](View& view)
               {
                   view.m_viewSettings.m_parameters["duration"] = 5.0f;
                   view.m_viewSettings.m_parameters["skip_on_play"] = true;
               });
    changeView(2, [](View& view) { view.m_viewSettings.m_parameters["duration"] = 0.5f; });
    editViewsSettings("iconize", true);
    // A reference to the window's own timer, so each check below reads its present state.
    const wxTimer& timer = views->getPlayTimer();

    press(play);
    EXPECT_TRUE(timer.IsRunning());
    // One shot per view, because each view has its own duration and the timer is started anew with
    // it.
    EXPECT_TRUE(timer.IsOneShot());
    EXPECT_EQ(timer.GetInterval(), 2000);
    EXPECT_EQ(views->getSelectionViewIdx(), 0);
    EXPECT_TRUE(views->isIconizeRequested());
    // The playing state: tools, list and Play off, Pause on.
    wxAuiToolBar* bar = findIn<wxAuiToolBar>(views, [](wxAuiToolBar&) { return true; });
    EXPECT_FALSE(bar->GetToolEnabled(ID_VIEWS_ADD));
    EXPECT_FALSE(list->IsEnabled());
    EXPECT_FALSE(play->IsEnabled());
    EXPECT_TRUE(pauseButton->IsEnabled());

    tick();
    EXPECT_EQ(views->getSelectionViewIdx(), 2) << "the skipped view is passed over";
    EXPECT_EQ(timer.GetInterval(), 500);
    EXPECT_EQ(selectedRows(), std::vector<int>{2});
    // View 2 is the last one and "repeat" is off, so this tick ends the playback.
    tick();
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_FALSE(views->isIconizeRequested()) << "restored at the end";
    EXPECT_TRUE(play->IsEnabled());
    EXPECT_FALSE(pauseButton->IsEnabled());
    EXPECT_TRUE(list->IsEnabled());

    // With "repeat" the sequence starts again.
    editViewsSettings("repeat", true);
    press(play);
    // The first tick goes from view 0 to view 2, the second wraps round to view 0.
    tick();
    tick();
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_EQ(views->getSelectionViewIdx(), 0);
    EXPECT_EQ(timer.GetInterval(), 2000);

    // Pause during the second view keeps it selected and the window iconized;
    // Play starts at the first playable view again.
    tick();
    ASSERT_EQ(views->getSelectionViewIdx(), 2);
    press(pauseButton);
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(views->getSelectionViewIdx(), 2);
    EXPECT_TRUE(views->isIconizeRequested());
    press(play);
    EXPECT_EQ(views->getSelectionViewIdx(), 0);
    // Pause during the first view.
    press(pauseButton);
    EXPECT_FALSE(timer.IsRunning());

    // Closing during playback pauses; reopening shows the paused state.
    press(play);
    // Close only hides this window, so `views`, `timer` and the buttons stay valid for the checks
    // that follow.
    views->Close();
    ci::test::processPendingEvents();
    EXPECT_FALSE(views->IsShown());
    EXPECT_FALSE(timer.IsRunning());
    wxCommandEvent open(wxEVT_MENU, ID_VIEW_VIEWS);
    frame->ProcessWindowEvent(open);
    ci::test::processPendingEvents();
    EXPECT_TRUE(views->IsShown());
    EXPECT_TRUE(play->IsEnabled());
    EXPECT_FALSE(pauseButton->IsEnabled());

    // An absurd duration from a file still gives an interval the timer takes.
    changeView(0, [](View& view) { view.m_viewSettings.m_parameters["duration"] = 1e12f; });
    press(play);
    // 1e12 seconds would be 1e15 milliseconds, far past what the timer's int interval can hold, so
    // the interval is capped at 1000000.
    EXPECT_EQ(timer.GetInterval(), 1000000);
    press(pauseButton);

    // Every view skipped: Play does nothing.
    for (int i : {0, 2})
        changeView(i, [](View& view) { view.m_viewSettings.m_parameters["skip_on_play"] = true; });
    // View 1 is skipped since the start of the test. The selection is cleared first so that the -1
    // below shows Play picked no view, even with "repeat" still on.
    views->deselectAll();
    press(play);
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(views->getSelectionViewIdx(), -1);
}

TEST_F(ViewsFrameWindowTest, ScreenshotsAreWrittenInTheirFormatsAtTheChosenSize)
{
    ci::test::ScratchFolder folder;
    addViews(1);
    clickRow(0);
    // Queues an answer for the size dialog. The answer runs later, when the dialog opens, so the
    // sizes are captured by value.
    const auto chooseSize = [this](int width, int height)
    {
        dialogs.answer(
            [width, height](wxDialog& dialog)
            {
                // A cast to a reference throws if some other dialog opens at this point, so a
                // changed dialog order cannot pass unnoticed.
                auto& sizes = dynamic_cast<TorviKastelworksWidgets::TorviParamsDlg&>(dialog);
                sizes.setParameters({{"w", width}, {"h", height}});
                return wxID_OK;
            });
    };
    const struct
    {
        const char* name;
        wxBitmapType type;
    } formats[] = {{"shot.jpg", wxBITMAP_TYPE_JPEG},
                   {"shot.png", wxBITMAP_TYPE_PNG},
                   {"shot.bmp", wxBITMAP_TYPE_BMP},
                   {"shot.tga", wxBITMAP_TYPE_TGA},
                   {"shot.gif", wxBITMAP_TYPE_GIF}};
    for (const auto& format : formats)
    {
        SCOPED_TRACE(format.name);
        const fs::path path = folder.path() / format.name;
        // Answers are used in the order they are queued, so the size must come before the file.
        chooseSize(320, 200);
        dialogs.chooseFile(path.string());
        tool(ID_VIEWS_SCREENSHOT);
        wxImage read;
        // The type is given, so the file must really hold that format and not just carry its
        // extension.
        ASSERT_TRUE(read.LoadFile(path.string(), format.type));
        EXPECT_EQ(read.GetWidth(), 320);
        EXPECT_EQ(read.GetHeight(), 200);
    }
    EXPECT_EQ(dialogs.classes().back(), "wxFileDialog");
    EXPECT_EQ(dialogs.messages().back(), "Select a file");

    // No extension: nothing written, the message says so.
    chooseSize(128, 128);
    dialogs.chooseFile((folder.path() / "shot").string());
    // The third answer closes the error message.
    dialogs.answer(wxID_OK);
    tool(ID_VIEWS_SCREENSHOT);
    EXPECT_EQ(dialogs.messages().back(), "Unable to save file. Operation aborted.");
    EXPECT_FALSE(fs::exists(folder.path() / "shot"));

    // A write that fails, into a read-only folder or past the file-size
    // limit (root ignores folder permissions): the old file stays byte for byte.
    const fs::path locked = folder.path() / "locked";
    fs::create_directory(locked);
    const fs::path existing = locked / "old.png";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the folder is locked.
    std::ofstream(existing, std::ios::binary) << "earlier picture";
    // A read-only folder stops new files and renames, but not writes into old.png itself, so the
    // byte comparison below would reveal a direct overwrite. Root can write in the folder anyway
    // and needs the size limit instead.
    const bool root = ::geteuid() == 0;
    ::chmod(locked.c_str(), 0555);
    {
        // 64 bytes is less than a 128 by 128 PNG needs. The block ends the limit before the test
        // goes on, so its own later writes are not affected.
        const FileSizeLimit limit(root ? 64 : RLIM_INFINITY);
        chooseSize(128, 128);
        dialogs.chooseFile(existing.string());
        dialogs.answer(wxID_OK);
        tool(ID_VIEWS_SCREENSHOT);
    }
    ::chmod(locked.c_str(), 0755);
    EXPECT_EQ(dialogs.messages().back(), "Unable to save file. Operation aborted.");
    EXPECT_EQ(fileBytes(existing), "earlier picture");
    // The single entry is old.png.
    EXPECT_EQ(std::distance(fs::directory_iterator(locked), fs::directory_iterator()), 1) << "no temporary file left";

    // Cancel in either dialog does nothing.
    const std::size_t shown = dialogs.titles().size();
    dialogs.answer(wxID_CANCEL);
    tool(ID_VIEWS_SCREENSHOT);
    chooseSize(128, 128);
    dialogs.answer(wxID_CANCEL);
    tool(ID_VIEWS_SCREENSHOT);
    // The first command opens only the size dialog, the second opens the size and file dialogs:
    // three more in all.
    EXPECT_EQ(dialogs.titles().size(), shown + 3);
    EXPECT_EQ(dialogs.pending(), 0u);
}

TEST_F(ViewsFrameWindowTest, TheSizeDialogFollowsTheCanvasAndAFailedRenderingStopsBeforeTheFileDialog)
{
    // Kept so that the window can get its own manager back at the end.
    const boost::shared_ptr<ViewsGUIManager> real = manager;
    const struct
    {
        int maxWidth;
        int maxHeight;
        int width;
        int height;
    } canvases[] = {{4096, 4096, 1024, 1024}, {800, 600, 800, 600}};
    for (const auto& canvas : canvases)
    {
        SCOPED_TRACE(canvas.maxWidth);
        // A real manager on the same project and settings; only the canvas is replaced, and it
        // fails to render.
        auto fake = boost::make_shared<ViewsGUIManager>(
            shared.project, shared.settings,
            boost::make_shared<ScreenshotDisplay>(canvas.maxWidth, canvas.maxHeight, false),
            ViewsGUIManager::ViewAppliedCallback());
        views->setViewsManager(fake);
        ci::ParameterMap proposed;
        dialogs.answer(
            [&proposed](wxDialog& dialog)
            {
                // Reads the proposed size and accepts it unchanged. Capturing by reference works
                // because the dialog opens and closes within the tool call below.
                proposed = dynamic_cast<TorviKastelworksWidgets::TorviParamsDlg&>(dialog).getParameters();
                return wxID_OK;
            });
        dialogs.answer(wxID_OK);
        tool(ID_VIEWS_SCREENSHOT);
        EXPECT_EQ(ci::iparam("w", proposed), canvas.width);
        EXPECT_EQ(ci::iparam("h", proposed), canvas.height);
        // The size dialog is next to last and the error is last, which leaves no place for a file
        // dialog between them.
        EXPECT_EQ(dialogs.titles()[dialogs.titles().size() - 2], "Screenshot resolution");
        // This canvas renders nothing: no file dialog, the rendering message.
        EXPECT_EQ(dialogs.messages().back(), "Unable to render the screenshot at this size. Operation aborted.");
        EXPECT_EQ(dialogs.titles().back(), "Error");
        EXPECT_EQ(dialogs.pending(), 0u);
    }

    // A canvas that renders: the picture is taken before the file dialog opens.
    const auto rendering = boost::make_shared<ScreenshotDisplay>(800, 600, true);
    views->setViewsManager(boost::make_shared<ViewsGUIManager>(shared.project, shared.settings, rendering,
                                                               ViewsGUIManager::ViewAppliedCallback()));
    dialogs.answer(wxID_OK);
    // The start value tells a file dialog that never opened (-1) from one that opened before any
    // rendering (0).
    int renderedBeforeFiles = -1;
    dialogs.answer(
        [&](wxDialog&)
        {
            renderedBeforeFiles = rendering->renderings;
            return wxID_CANCEL;
        });
    tool(ID_VIEWS_SCREENSHOT);
    EXPECT_EQ(renderedBeforeFiles, 1);
    EXPECT_EQ(dialogs.pending(), 0u);
    // The tear-down then meets the manager the window began with. The checks above are all
    // EXPECTs, so a failed one still gets here.
    views->setViewsManager(real);
}

} // namespace
} // namespace Veltrin::test
