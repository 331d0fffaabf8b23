#pragma once

// The real label tool window over a real label editor (a dictionary with a
// label group, no simulation), a report-tag factory filled in code ("u_value"
// with a unit and figures, "delta_t" known also as "in_ex_dt"), and the user
// folder of the label library in a scratch folder.

#include "LabelLibraryTestSupport.h"

#include "LabelToolFrame.h"
#include "ModalDialogAnswers.h"
#include "OptionDialogAnswer.h"
#include "ReportTagFactory.h"
#include "RichTextReportTags.h"

#include "GuiTestEnvironment.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include <wx/aui/auibar.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>

namespace label_library_test
{

inline ci::ParameterMap tagDescriptor(const std::string& bind, const std::wstring& tag, const std::wstring& unit)
{
    ci::ParameterMap d;
    d["type"] = std::string("double");
    d["bind"] = bind;
    d["name"] = std::wstring(L"Name of ") + tag;
    d["__tag__"] = tag;
    d["unit"] = unit;
    d["format"] = std::wstring(L"%.2f");
    return d;
}

using ci::test::acceptOptions;

inline int topLevelWindows()
{
    return int(wxTopLevelWindows.GetCount());
}

class LabelToolFixture : public LabelLibraryFixture
{
protected:
    LabelToolFixture()
    {
        factory->generateTags({{"u", 0.25}, {"dt", 20.0}},
                              {tagDescriptor("u", L"u_value", L"W/m2K"), tagDescriptor("dt", L"delta_t", L"K")},
                              nullptr, L"");
        labelTool = new Veltrin::LabelToolFrame(
            tool, factory, [this](const LabelPtr& label) { changed.push_back(label); }, [] {});
        labelTool->initAui();
        labelTool->setUnitsManager(units);
        labelTool->setFolders(wxString(VELTRIN_RESOURCE_DIR), wxString(VELTRIN_RESOURCE_DIR),
                              wxString(folder.string()));
        labelTool->setLabelManager(editor);
        labelTool->Show();
        labelTool->updateControls();
        ci::test::processPendingEvents();
    }

    // The label alone selected, in the editor and in the list.
    void select(const std::vector<LabelPtr>& labels)
    {
        editor->setSelectionSet(LabelGUIManager::Selection(labels.begin(), labels.end()), false);
        labelTool->updateControls();
    }
    wxTextCtrl* field(const std::string& bind) const
    {
        return dynamic_cast<wxTextCtrl*>(labelTool->getParamsPanel()->getParameterMainWidget({"label", bind}));
    }
    // The field takes the keyboard focus as far as the tool can tell.
    void focus(wxWindow* window)
    {
        wxChildFocusEvent event(window);
        labelTool->getParamsPanel()->GetEventHandler()->ProcessEvent(event);
    }
    void pressTool(int id)
    {
        wxCommandEvent event(wxEVT_TOOL, id);
        event.SetEventObject(labelTool->getToolBar());
        labelTool->GetEventHandler()->ProcessEvent(event);
    }
    bool toolEnabled(int id)
    {
        wxUpdateUIEvent event(id);
        labelTool->GetEventHandler()->ProcessEvent(event);
        return labelTool->getToolBar()->GetToolEnabled(id);
    }
    Veltrin::RichTextReportTagsFrame* browser() const
    {
        return dynamic_cast<Veltrin::RichTextReportTagsFrame*>(labelTool->getTagBrowser());
    }
    static wxTreeItemId findItem(wxTreeCtrl& tree, const wxTreeItemId& parent, const wxString& tagText)
    {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree.GetFirstChild(parent, cookie); child.IsOk();
             child = tree.GetNextChild(parent, cookie))
        {
            if (tree.GetItemText(child).EndsWith(wxT(" (") + tagText + wxT(")")))
                return child;
            const wxTreeItemId below = findItem(tree, child, tagText);
            if (below.IsOk())
                return below;
        }
        return wxTreeItemId();
    }
    // Selects the tag in the open browser as a click does; its option dialog
    // is answered by `answers` when the tag has options.
    void pick(const wxString& tagText)
    {
        ASSERT_NE(browser(), nullptr);
        wxTreeCtrl* tree = browser()->getTree();
        const wxTreeItemId item = findItem(*tree, tree->GetRootItem(), tagText);
        ASSERT_TRUE(item.IsOk()) << tagText;
        wxTreeEvent event(wxEVT_TREE_SEL_CHANGED, tree, item);
        tree->GetEventHandler()->ProcessEvent(event);
    }

    boost::shared_ptr<Veltrin::ReportTagFactory> factory = boost::make_shared<Veltrin::ReportTagFactory>(units);
    Veltrin::LabelToolFrame* labelTool = nullptr;
    std::vector<LabelPtr> changed;
    ci::test::ModalDialogAnswers answers;
};

} // namespace label_library_test
