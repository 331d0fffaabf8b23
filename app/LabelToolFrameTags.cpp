// The label tool's report-tag tool and label library: tags picked in the tag
// browser are appended to the selected label, the tag under a field's caret
// has its options edited in a dialog, and the label library window is built,
// opened and saved here.

#include "LabelToolFrame.h"

#include "AuiArt.h"
#include "LabelGUIManager.h"
#include "LabelTagRules.h"
#include "LabelToolRules.h"
#include "LabelValidator.h"
#include "ReportTag.h"
#include "ReportTagFactory.h"
#include "RichTextReportTags.h"

#include "StringUtils.h"
#include "parameter/Parameters.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include <wx/aui/auibar.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

namespace Veltrin
{

// Matches the focused field against the panel's widgets for the taggable binds. The widgets are
// handed over as untyped pointers, so only their identity counts. An empty result means that no
// taggable field has the focus.
std::optional<std::string> LabelToolFrame::tagTarget() const
{
    return taggableTarget(
        taggableLabelBinds(),
        [this](const std::string& bind) -> const void*
        { return m_labelParamsPanel->getParameterMainWidget({"label", bind}); },
        m_focusedField.get());
}

void LabelToolFrame::OnInsertTagIntoLabel(wxCommandEvent& event)
{
    event.Skip();
    const std::optional<std::string> target = tagTarget();
    // Editing comes first. The browser opens when no taggable field is focused or when
    // editTagUnderCaret finds nothing it can edit.
    if (target && editTagUnderCaret(*target))
        return;
    showTagBrowser();
}

// True means that the request was dealt with, even if the user cancelled the dialog. False tells
// the caller to open the tag browser instead.
bool LabelToolFrame::editTagUnderCaret(const std::string& bind)
{
    // The cast gives null for a missing widget and for one that isn't a plain text control, and
    // both end in false.
    auto* field = dynamic_cast<wxTextCtrl*>(m_labelParamsPanel->getParameterMainWidget({"label", bind}));
    if (!field || !m_reportTagFactory)
        return false;
    const std::wstring text = field->GetValue().ToStdWstring();
    const std::optional<TagBrackets> brackets = findTagBrackets(text, field->GetInsertionPoint());
    if (!brackets)
        return false;
    // Takes what lies strictly between the brackets. With open at 3 and close at 7, that is three
    // characters starting at index 4.
    const std::wstring bracketed = text.substr(std::size_t(brackets->open + 1),
                                               std::size_t(brackets->close - brackets->open - 1));
    ReportTagOptions options;
    const boost::shared_ptr<ReportTag> tag = m_reportTagFactory->findTag(bracketed, options);
    if (!tag)
        return false;
    ci::DescriptorList descriptors;
    tag->getOptionsParamDescriptors(descriptors, false);
    // A tag without options has nothing to edit, so the browser opens for it.
    if (descriptors.empty())
        return false;

    const ci::ParameterMap start = tagOptionValues(*tag, descriptors, bracketed);
    TorviKastelworksWidgets::TorviParamsDlg dialog(
        this, descriptors, start, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxCLIP_CHILDREN,
        TorviKastelworksWidgets::ParamDescriptorGUIStyle(), wxEmptyString, nullptr, AuiArt::getGraphicLayout(),
        {});
    // Cancelling leaves the field unchanged but still returns true, or the browser would pop up
    // right after the dialog.
    if (dialog.ShowModal() != wxID_OK)
        return true;
    // An empty result leaves the field alone. The bracket positions were found in text, so the
    // replacement is made in that same copy.
    const std::optional<std::wstring> rewritten = rewrittenTagText(*tag, descriptors, start, dialog.getParameters());
    if (rewritten)
        // The field's change reaches the label as a typed edit does.
        field->SetValue(replaceBetweenBrackets(text, *brackets, *rewritten));
    return true;
}

void LabelToolFrame::showTagBrowser()
{
    // A browser already on screen is kept, along with its place in the tree.
    if (m_tagBrowser && m_tagBrowser->IsShown())
        return;
    if (m_tagBrowser)
    {
        // A closed browser is hidden, not destroyed: the new one replaces it.
        m_tagBrowser->Unbind(wxEVT_TREE_SEL_CHANGED, &LabelToolFrame::OnTagsTreeSelChanged, this);
        // wxWidgets delays the destruction of a top-level window, so the handler is unbound first
        // to keep late tree events from reaching this frame.
        m_tagBrowser->Destroy();
        m_tagBrowser = nullptr;
    }
    auto* browser = new RichTextReportTagsFrame(this, m_reportTagFactory, true);
    browser->Bind(wxEVT_TREE_SEL_CHANGED, &LabelToolFrame::OnTagsTreeSelChanged, this);
    m_tagBrowser = browser;
    browser->Show();
}

void LabelToolFrame::OnTagsTreeSelChanged(wxTreeEvent& event)
{
    event.Skip();
    const auto* browser = dynamic_cast<const RichTextReportTagsFrame*>(m_tagBrowser.get());
    // A node that leaves the tag text empty inserts nothing.
    if (!browser || browser->m_tagText.empty())
        return;
    LabelSet selection;
    getLabelSelection(selection);
    if (selection.size() != 1)
        return;
    const LabelPtr label = *selection.begin();

    // With no taggable field focused, the tag goes to the label's text.
    const std::string target = tagTarget().value_or("text");
    std::wstring value;
    std::wstring name;
    // Both strings stay empty if the label has no such value.
    ci::get_param(target.c_str(), label->getLabelParams(), value);
    ci::get_param("name", label->getLabelParams(), name);
    const PickedTag picked = pickedTag(target, value, name, browser->m_tagText.ToStdWstring(),
                                       browser->m_tagName.ToStdWstring());
    if (picked.name)
        label->setLabelParam("name", *picked.name);
    label->setLabelParam(target, picked.value);

    // This order matters: paramsChanged writes the panel's whole map back to a single selected
    // label. The panel must show the new value first, or its old text would overwrite the tag just
    // inserted.
    updateControls();
    paramsChanged();
    invalidateViewTags(label);
    labelsChanged(label);
}

void LabelToolFrame::OnInsertTagIntoLabelUpdateUI(wxUpdateUIEvent& event)
{
    event.Skip();
    LabelSet selection;
    getLabelSelection(selection);
    std::string kind;
    // The kind is read only for a single label and stays empty otherwise.
    if (selection.size() == 1)
        ci::get_param("__descriptor_name__", (*selection.begin())->getLabelParams(), kind);
    const bool enabled = tagToolEnabled(selection.size(), kind);
    // Update events arrive again and again, so the toolbar is touched only when the state changes;
    // otherwise it would be repainted each time.
    if (m_labelToolBar->GetToolEnabled(ID_LABEL_INSERT_TAG) != enabled)
    {
        m_labelToolBar->EnableTool(ID_LABEL_INSERT_TAG, enabled);
        m_labelToolBar->Refresh(false);
    }
}

// Builds the owner on first use. The first callback reads m_labelManager when called, so the
// library sees the manager current at that moment.
LabelLibraryOwner& LabelToolFrame::library()
{
    if (!m_library)
        m_library = std::make_unique<LabelLibraryOwner>(
            this, [this] { return m_labelManager; }, [this](const LabelPtr& label) { librarySent(label); });
    return *m_library;
}

void LabelToolFrame::librarySent(const LabelPtr& label)
{
    updateControls();
    labelsChanged(label);
}

void LabelToolFrame::initLibrary()
{
    LabelLibraryOwner& owner = library();
    owner.setUserFolder(m_userDataFolder);
    owner.initLibrary();
    // Kept so that OnClose can hide the library together with the frame.
    m_libraryWindow = owner.getWindow();
}

void LabelToolFrame::OnLibrary(wxCommandEvent& event)
{
    LabelLibraryOwner& owner = library();
    // The folder is set only while there is no library window yet, and before openLibrary runs.
    if (!owner.getWindow())
        owner.setUserFolder(m_userDataFolder);
    owner.openLibrary();
    m_libraryWindow = owner.getWindow();
    event.Skip();
}

// A library that was not created has nothing to save, which counts as success. It is not created
// just for this.
bool LabelToolFrame::saveLibraries(bool tellUser)
{
    return m_library ? m_library->saveLibraries(tellUser) : true;
}

// An open browser was built with the earlier factory, so it is dropped. The next showTagBrowser
// builds one with the current factory.
void LabelToolFrame::tagFactoryUpdated()
{
    if (m_tagBrowser)
    {
        m_tagBrowser->Unbind(wxEVT_TREE_SEL_CHANGED, &LabelToolFrame::OnTagsTreeSelChanged, this);
        m_tagBrowser->Destroy();
        m_tagBrowser = nullptr;
    }
}

} // namespace Veltrin
