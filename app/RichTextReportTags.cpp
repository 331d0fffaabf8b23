#include "RichTextReportTags.h"

#include "AuiArt.h"
#include "ReportTag.h"
#include "ReportTagFactory.h"
#include "Translation.h"
#include "parameter/Descriptors.h"
#include "parameter/ParameterComparison.h"
#include "parameter/ParameterMapVector.h"
#include "wxTorviGraphicLayout/DialogEscape.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"
#include "wx_utility/gui/HideToolWindow.h"

#include <wx/display.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/treectrl.h>

#include <algorithm>

namespace Veltrin
{

template <class WindowBase>
RichTextReportTagsWidget<WindowBase>::RichTextReportTagsWidget(wxWindow* parent, long style,
                                                               const boost::shared_ptr<ReportTagFactory>& factory,
                                                               bool labelMode)
    : m_bLabelMode(labelMode)
{
    WindowBase::Create(parent, wxID_ANY, wxString(ci::Translation::getTranslation("Report Tags")),
                       wxDefaultPosition, wxDefaultSize, style);
    this->SetSizeHints(wxDefaultSize, wxDefaultSize);

    m_pTree = new wxTreeCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxTR_HAS_BUTTONS | wxTR_NO_LINES | wxTR_FULL_ROW_HIGHLIGHT);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pTree, 1, wxEXPAND, 0);
    this->SetSizer(sizer);
    this->Layout();

    // The root names the vocabulary itself and stays untranslated.
    const wxTreeItemId root = m_pTree->AddRoot(wxT("tags"));
    if (factory)
        populateTree(root, factory->getTags());
    m_pTree->Expand(root);
    m_pTree->SelectItem(root);

    const auto layout = AuiArt::getGraphicLayout();
    layout->initControl(static_cast<wxWindow*>(this));
    layout->initWindowChildren(this);
    fitTheWidestEntry();

    // Bound only now: selecting the root above composes nothing.
    m_pTree->Bind(wxEVT_TREE_SEL_CHANGED, &RichTextReportTagsWidget::OnTreeSelChanged, this);
}

template <class WindowBase> RichTextReportTagsWidget<WindowBase>::~RichTextReportTagsWidget()
{
    m_pTree->Unbind(wxEVT_TREE_SEL_CHANGED, &RichTextReportTagsWidget::OnTreeSelChanged, this);
}

namespace
{

// The right end of the widest entry below `item` (at `level`, the root's 0) as the tree lays its
// entries out, whether expanded or not: each level indented by the tree's indent past its parent's.
int widestEntry(wxTreeCtrl& tree, const wxTreeItemId& item, int level)
{
    const int indent = static_cast<int>(tree.GetIndent());
    int widest = (level + 1) * indent + static_cast<int>(tree.GetSpacing()) +
                 tree.GetTextExtent(tree.GetItemText(item)).x;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk();
         child = tree.GetNextChild(item, cookie))
        widest = std::max(widest, widestEntry(tree, child, level + 1));
    return widest;
}

} // namespace

template <class WindowBase> void RichTextReportTagsWidget<WindowBase>::fitTheWidestEntry()
{
    // Every entry whole, beside the tree's vertical bar, as far as the display allows; at least as
    // high as a dozen entries.
    const int display = wxDisplay::GetFromWindow(this);
    const wxRect area =
        wxDisplay(display == wxNOT_FOUND ? 0U : static_cast<unsigned>(display)).GetClientArea();
    const int bar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_pTree);
    constexpr int margin = 16;
    const int width = widestEntry(*m_pTree, m_pTree->GetRootItem(), 0) + std::max(bar, 0) + margin;
    const int height = 12 * m_pTree->GetCharHeight() * 3 / 2;
    const wxSize now = this->GetClientSize();
    // The window manager's frame around the client area.
    constexpr int frame = 40;
    this->SetClientSize(std::min(std::max(now.x, width), area.width - frame),
                        std::min(std::max(now.y, height), area.height - frame));
}

template <class WindowBase>
void RichTextReportTagsWidget<WindowBase>::populateTree(const wxTreeItemId& parent, const TagList& tags)
{
    for (const boost::shared_ptr<ReportTag>& tag : tags)
    {
        if (!tag)
            continue;
        const bool drawable = tag->renderable();
        if (m_bLabelMode && !drawable && tag->getChildren().empty())
            continue;
        std::wstring name;
        tag->getName(name);
        const wxString text = wxString(name) + wxT(" (") + wxString(tag->getTag()) + wxT(")");
        const wxTreeItemId item = m_pTree->AppendItem(parent, text, -1, -1, new StringTreeItemData(tag));
        populateTree(item, tag->getChildren());
        if (m_bLabelMode && !drawable)
        {
            // A group is offered, greyed, only for what it holds.
            if (m_pTree->GetChildrenCount(item, true) > 0)
                m_pTree->SetItemTextColour(item, wxColour(128, 128, 128, wxALPHA_OPAQUE));
            else
                m_pTree->Delete(item);
        }
    }
}

template <class WindowBase> void RichTextReportTagsWidget<WindowBase>::OnTreeSelChanged(wxTreeEvent& event)
{
    event.Skip();
    m_tagText.clear();
    m_tagName.clear();

    const wxTreeItemId item = event.GetItem();
    if (!item.IsOk() || item == m_pTree->GetRootItem())
        return;
    const auto* data = dynamic_cast<const StringTreeItemData*>(m_pTree->GetItemData(item));
    if (!data || !data->getTag())
        return;
    const ReportTag& tag = *data->getTag();
    if (m_bLabelMode && !tag.renderable())
        return;

    const bool forReport = !m_bLabelMode;
    ci::DescriptorList descriptors;
    tag.getOptionsParamDescriptors(descriptors, forReport);
    std::wstring name;
    tag.getName(name);
    m_tagText = wxString(tag.getTag());
    m_tagName = wxString(name);
    if (descriptors.empty())
        return;

    TorviKastelworksWidgets::TorviParamsDlg dialog(
        this, descriptors, ci::ParameterMap(), wxDEFAULT_DIALOG_STYLE | wxCLIP_CHILDREN,
        TorviKastelworksWidgets::ParamDescriptorGUIStyle(), wxEmptyString, nullptr, AuiArt::getGraphicLayout(), {});
    if (dialog.ShowModal() != wxID_OK)
    {
        m_tagText.clear();
        m_tagName.clear();
        return;
    }
    ci::ParameterMap defaults;
    ci::makeDefault(defaults, ci::ParameterMapVector(descriptors), false, true);
    const ci::ParameterMap parameters = dialog.getParameters();
    // Unchanged options leave the bare tag.
    if (ci::equal(defaults, parameters, ci::ParameterMapVector(descriptors), false))
        return;
    std::string options;
    tag.optionsParamsToString(parameters, forReport, options);
    if (!options.empty())
        m_tagText += wxT("?") + wxString::FromUTF8(options);
}

template class RichTextReportTagsWidget<wxDialog>;
template class RichTextReportTagsWidget<wxFrame>;

RichTextReportTagsDlg::RichTextReportTagsDlg(wxWindow* parent, const boost::shared_ptr<ReportTagFactory>& factory,
                                             bool labelMode)
    : RichTextReportTagsWidget<wxDialog>(parent, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, factory, labelMode)
{
    // A tag is chosen by a click in the tree; Escape, like the close box, chooses none.
    TorviKastelworksWidgets::closeOnEscape(*this);
}

void RichTextReportTagsDlg::OnTreeSelChanged(wxTreeEvent& event)
{
    RichTextReportTagsWidget<wxDialog>::OnTreeSelChanged(event);
    if (IsModal())
        EndModal(wxID_OK);
}

RichTextReportTagsFrame::RichTextReportTagsFrame(wxWindow* parent,
                                                 const boost::shared_ptr<ReportTagFactory>& factory, bool labelMode)
    : RichTextReportTagsWidget<wxFrame>(parent,
                                        wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER |
                                            wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR |
                                            wxTAB_TRAVERSAL,
                                        factory, labelMode)
{
    Bind(wxEVT_CLOSE_WINDOW, &RichTextReportTagsFrame::OnClose, this);
}

RichTextReportTagsFrame::~RichTextReportTagsFrame()
{
    Unbind(wxEVT_CLOSE_WINDOW, &RichTextReportTagsFrame::OnClose, this);
}

void RichTextReportTagsFrame::OnTreeSelChanged(wxTreeEvent& event)
{
    RichTextReportTagsWidget<wxFrame>::OnTreeSelChanged(event);
}

void RichTextReportTagsFrame::OnClose(wxCloseEvent&)
{
    // Kept for the next use; the parent destroys it.
    ci::wx::hideToolWindow(*this);
}

} // namespace Veltrin
