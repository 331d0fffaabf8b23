/*
 * Runs the label tool window against a real editor, so the tests check what a user action does to
 * the labels, the lists and the panel. Input goes in as toolkit events sent to the window or its
 * controls, and results are read back from the controls, from the editor and from two callback
 * records. The editor and the window are separate: a change made on the editor directly shows in
 * the window after a refresh such as updateControls. Some refreshes are queued, so a test runs the
 * pending events before it looks at the rebuilt panel.
 */
#pragma once

// The label tool window on a real label editor whose dictionary the test
// fills: the window shown under a parent frame, the label-changed callback
// recorded, and the toolkit's events to drive lists, tools and keys.

#include "Camera2DGUIManager.h"
#include "CameraView.h"
#include "LabelGUIManager.h"
#include "LabelToolFrame.h"
#include "LabelUndoElement.h"
#include "LabelValidator.h"

#include "GuiTestEnvironment.h"
#include "MouseInput.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "undo_stack/CopyUndoStack.h"
#include "units_manager/UnitsManager.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <wx/aui/auibar.h>
#include <wx/frame.h>
#include <wx/listbox.h>

#include <string>
#include <vector>

namespace label_tool_test
{

using Veltrin::LabelGUIManager;
using Veltrin::LabelToolFrame;
using Veltrin::LabelValidator;
using LabelPtr = boost::shared_ptr<LabelValidator>;
using LabelSet = std::set<LabelPtr>;

class LabelToolFixture : public ::testing::Test
{
protected:
    // The camera gets its viewport, view and first frame before the editor receives it. The window
    // is created without an editor and is given the units manager and then the editor. The last
    // step drains the events caused by showing the frames.
    LabelToolFixture()
    {
        camera->setViewportSize({800, 600});
        Veltrin::CameraView view;
        view.center = ci::math::vec3<double>(0.5, 0.5, 0.0);
        view.zoom = 0.5;
        camera->setCurrentView(view);
        camera->prepareFrame(1.0, {}, {-1.0, -1.0, -1.0}, {1.0, 1.0, 1.0}, false);
        editor->setCamera(camera);

        parent = new wxFrame(nullptr, wxID_ANY, "parent");
        // Both callbacks capture the fixture, so the window must not outlive it.
        tool = new LabelToolFrame(
            parent, {}, [this](const LabelPtr& label) { changed.push_back(label); },
            [this] { ++activations; });
        tool->setUnitsManager(units);
        tool->setLabelManager(editor);
        parent->Show();
        tool->Show();
        ci::test::processPendingEvents();
    }
    ~LabelToolFixture() override
    {
        // Destroy may put off the deletion of a frame, so the pending events run here, while the
        // members that the callbacks use still exist.
        tool->Destroy();
        parent->Destroy();
        ci::test::processPendingEvents();
    }

    // A label of `kind` on `layer`, created by the editor.
    LabelPtr addLabel(const char* kind, int layer, const std::wstring& name = {})
    {
        const LabelPtr label = editor->createLabel(kind, true);
        EXPECT_TRUE(label);
        // EXPECT_TRUE records the failure but does not stop, so the null label is returned before
        // it is used.
        if (!label)
            return label;
        label->setLayer(layer);
        // Without a name the label keeps the one that the editor gave it.
        if (!name.empty())
            label->setLabelParam("name", name);
        return label;
    }
    // The index in the vector is the layer number, so {true, false} shows layer 0 and hides layer
    // 1. Only the editor is told.
    void showLayers(std::vector<bool> visible) { editor->setLayersVisibility(visible); }

    wxListBox& labelsList() const { return *tool->getLabelsListBox(); }
    wxListBox& layersList() const { return *tool->getLayersListBox(); }
    TorviKastelworksWidgets::TorviParamsPanel& panel() const { return *tool->getParamsPanel(); }

    static std::vector<std::wstring> rows(const wxListBox& list)
    {
        std::vector<std::wstring> texts;
        for (unsigned int row = 0; row < list.GetCount(); ++row)
            texts.push_back(list.GetString(row).ToStdWstring());
        return texts;
    }
    // The rows come out in ascending order whatever the order of selection, so tests can compare
    // them with a sorted list.
    static std::vector<int> selectedRows(const wxListBox& list)
    {
        std::vector<int> selected;
        for (unsigned int row = 0; row < list.GetCount(); ++row)
            if (list.IsSelected(static_cast<int>(row)))
                selected.push_back(static_cast<int>(row));
        return selected;
    }
    int rowOf(const std::wstring& text) const
    {
        // The search respects case and stops at the first match, so it cannot tell two labels of
        // the same name apart.
        const int row = labelsList().FindString(wxString(text), true);
        EXPECT_NE(row, wxNOT_FOUND) << "no row " << wxString(text);
        return row;
    }

    // The user selects exactly these rows of the labels list.
    void selectLabelRows(const std::vector<int>& rowsToSelect)
    {
        // Changing the selection from code sends no event in the toolkit. The old rows are
        // cleared, the new ones added, and one list event then stands for the user's whole action.
        labelsList().SetSelection(wxNOT_FOUND);
        for (const int row : rowsToSelect)
            labelsList().SetSelection(row, true);
        wxCommandEvent event(wxEVT_LISTBOX, labelsList().GetId());
        event.SetEventObject(&labelsList());
        event.SetInt(rowsToSelect.empty() ? -1 : rowsToSelect.back());
        labelsList().GetEventHandler()->ProcessEvent(event);
    }
    // Labels are turned into rows by name, so each needs a name of its own and a row in the list.
    // The list must be up to date before the call.
    void selectLabels(const std::vector<LabelPtr>& labels)
    {
        std::vector<int> wanted;
        for (const LabelPtr& label : labels)
        {
            std::wstring name;
            label->getName(name);
            wanted.push_back(rowOf(name));
        }
        selectLabelRows(wanted);
    }

    // A left click in the middle of a row of the layers list.
    void clickLayerRow(int row)
    {
        wxListBox& list = layersList();
        const wxSize size = list.GetClientSize();
        // Goes down the list one pixel at a time to the first height that hits the row, then
        // clicks 3 pixels lower to be clear of its top edge. A row first hit at y 18 is clicked at
        // y 21.
        for (int y = 1; y < size.y; ++y)
            if (list.HitTest(wxPoint(size.x / 2, y)) == row)
            {
                ci::test::sendMouse(list, wxEVT_LEFT_DOWN, wxPoint(size.x / 2, y + 3));
                return;
            }
        ADD_FAILURE() << "layer row " << row << " is not on screen";
    }

    // A click on a tool; a check tool carries its new state.
    void pressTool(int id, bool checked = false)
    {
        // The event goes straight to the window's handler and not through the toolbar, so a tool
        // reported as disabled is pressed all the same.
        wxCommandEvent event(wxEVT_TOOL, id);
        event.SetEventObject(tool->getToolBar());
        event.SetInt(checked ? 1 : 0);
        tool->GetEventHandler()->ProcessEvent(event);
    }
    // What the tool's update-UI rule reports.
    struct ToolState
    {
        bool enabled = false;
        bool checked = false;
    };
    ToolState toolState(int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(tool);
        tool->GetEventHandler()->ProcessEvent(event);
        // A state counts only if a handler set it. A tool that no rule answers for therefore reads
        // as disabled and unchecked.
        return {event.GetSetEnabled() && event.GetEnabled(), event.GetSetChecked() && event.GetChecked()};
    }
    // True when the window handled the key (it did not pass it on).
    bool pressControlKey(int key)
    {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = key;
        event.m_controlDown = true;
        event.SetEventObject(tool);
        return tool->GetEventHandler()->ProcessEvent(event);
    }

    // The project's changed state, as the save prompt reads it from the
    // nodes; cleared by markClean.
    bool changedSinceClean() const
    {
        // The editor holds its labels weakly, so each entry is locked first and an expired one is
        // skipped. The dictionary's subtree is asked last.
        for (const auto& entry : editor->getLabels())
            if (const auto node = entry.second.lock(); node && node->isDirty())
                return true;
        return dictionary->isSubtreeDirty();
    }
    void markClean()
    {
        for (const auto& entry : editor->getLabels())
            if (const auto node = entry.second.lock())
                node->makeDirty(false);
        dictionary->makeDirty(false);
    }

    // Null stands for three cases: the key is unknown, the label has expired, or the entry is not
    // a label validator.
    LabelPtr labelAt(const std::string& key) const
    {
        const auto entry = editor->getLabels().find(key);
        return entry == editor->getLabels().end()
                   ? LabelPtr()
                   : boost::dynamic_pointer_cast<LabelValidator>(entry->second.lock());
    }
    // The label of each row, in row order.
    std::vector<LabelPtr> rowLabels()
    {
        std::vector<LabelPtr> labels;
        // Each row is selected alone and the tool is asked for its single selection. No list event
        // is sent, so the editor is not told, and the rows selected before are put back at the
        // end.
        const std::vector<int> kept = selectedRows(labelsList());
        for (unsigned int row = 0; row < labelsList().GetCount(); ++row)
        {
            labelsList().SetSelection(wxNOT_FOUND);
            labelsList().SetSelection(static_cast<int>(row), true);
            labels.push_back(tool->getSingleSelection());
        }
        labelsList().SetSelection(wxNOT_FOUND);
        for (const int row : kept)
            labelsList().SetSelection(row, true);
        return labels;
    }

    // The field has this path when a single label is shown. The pointer goes stale when the panel
    // is rebuilt, so it is fetched again after that.
    wxWindow* textField() const { return panel().getParameterMainWidget({"label", "text"}); }

    // Members are initialised in the order they are declared, so the units manager and the
    // dictionary have to stay above the editor that is built from them.
    boost::shared_ptr<ci::UnitsManager> units = boost::make_shared<ci::UnitsManager>();
    boost::shared_ptr<ci::DictionaryAlgorithmValidator> dictionary =
        boost::make_shared<ci::DictionaryAlgorithmValidator>();
    boost::shared_ptr<Veltrin::Camera2DGUIManager> camera =
        boost::make_shared<Veltrin::Camera2DGUIManager>(2.0, 1.2, 0.01, 170.0, 0.005);
    boost::shared_ptr<LabelGUIManager> editor = boost::make_shared<LabelGUIManager>(
        units, boost::weak_ptr<Veltrin::ReportTagFactory>(), nullptr, dictionary, nullptr, 40);
    // Plain pointers, because the toolkit deletes its own windows. The destructor asks for that
    // through Destroy.
    wxFrame* parent = nullptr;
    LabelToolFrame* tool = nullptr;
    // One entry for each callback, in order and with repeats, so tests can count the reports as
    // well as look for a label.
    std::vector<LabelPtr> changed;
    int activations = 0;
};

} // namespace label_tool_test
