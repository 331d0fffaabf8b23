/*
 * Builds the label window and mirrors the label editor's labels, layers and selection into two
 * lists and a parameter panel. updateControls is the full refresh: it fills the labels list, which
 * also trims the editor's selection, then the layers list, and last the panel from that trimmed
 * selection. Two index tables, rebuilt with the labels list, translate between its sorted rows and
 * the labels' places in the group. While a refresh runs, m_updating and a flag of the panel keep
 * the window's own changes from being taken for the user's.
 */
#include "LabelToolFrame.h"

#include "AuiArt.h"
#include "FormResources.h"
#include "LabelGUIManager.h"
#include "LabelToolRules.h"
#include "LabelValidator.h"

#include "wxTorviGraphicLayout/DialogEscape.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wx_utility/ClientData.h"
#include "wx_utility/gui/ToolImageFilters.h"
#include "wx_utility/gui/WindowPlacement.h"

#include <wx/aui/auibar.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include <cstdint>
#include <utility>

namespace Veltrin
{

namespace
{

// The icon of each tool, as the theme reloads it for the screen's scale.
const std::pair<int, const char*> toolIcons[] = {
    {ID_LABEL_CREATE_SCREEN, "VeltrinLabelScreen_16x16.png"},
    {ID_LABEL_CREATE_WORLD, "VeltrinLabelWorld_16x16.png"},
    {ID_LABEL_CREATE_DIRECTED, "VeltrinLabelDirected_16x16.png"},
    {ID_LABEL_CREATE_DIMENSION, "VeltrinLabelDimension_16x16.png"},
    {ID_LABEL_CREATE_SAMPLE, "VeltrinLabelSample_16x16.png"},
    {ID_LABEL_REMOVE, "VeltrinLabelRemove_16x16.png"},
    {ID_LABEL_CLONE, "VeltrinLabelClone_16x16.png"},
    {ID_LABEL_MOVE_UP, "VeltrinUp_16x16.png"},
    {ID_LABEL_LOCK, "VeltrinLabelLock_16x16.png"},
    {ID_LABEL_UNDO, "VeltrinUndo_16x16.png"},
    {ID_LABEL_REDO, "VeltrinRedo_16x16.png"},
    {ID_LABEL_INSERT_TAG, "VeltrinTag_16x16.png"},
    {ID_LABEL_LIBRARY, "VeltrinLibrary_16x16.png"},
};

// The labels of the editor's group in group order, a null entry for a label
// that is gone, so that positions are the labels' indices.
std::vector<LabelToolFrame::LabelPtr> groupLabels(const LabelGUIManager& editor)
{
    std::vector<LabelToolFrame::LabelPtr> labels;
    labels.reserve(editor.getLabels().size());
    // The editor's group holds weak references. The cast gives null for an expired label and for
    // an entry that is no LabelValidator, and the shared pointers returned keep the others alive
    // while a caller works on them.
    for (const auto& entry : editor.getLabels())
        labels.push_back(boost::dynamic_pointer_cast<LabelValidator>(entry.second.lock()));
    return labels;
}

// The client data is the label's index stored as a pointer value, never an address to follow.
// Index 0 is therefore a null pointer and still a valid row.
int rowLabelIndex(const wxListBox& list, unsigned int row)
{
    return static_cast<int>(reinterpret_cast<std::intptr_t>(list.GetClientData(row)));
}

} // namespace

// Leaves the tag factory and both callbacks empty; labelsChanged tests its callback before calling
// it for this reason.
LabelToolFrame::LabelToolFrame(wxWindow* parent) : LabelToolFrame(parent, {}, {}, {}) {}

LabelToolFrame::LabelToolFrame(wxWindow* parent, const boost::shared_ptr<ReportTagFactory>& reportTagFactory,
                               ParamsChangedCallback labelChanged, StopCallback stop)
    : LabelToolFrameBase(parent, wxID_ANY, translated("Labels"), wxDefaultPosition, wxDefaultSize,
                         wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT | wxTAB_TRAVERSAL),
      m_reportTagFactory(reportTagFactory), m_paramsChanged(std::move(labelChanged)), m_stop(std::move(stop))
{
    // These callbacks capture this window, so the destructor has to clear them again.
    m_labelParamsPanel->setLayoutCallback([this] { layoutModified(); });
    m_labelParamsPanel->setParamsChangedCallback([this] { paramsChanged(); });
    m_labelParamsPanel->setButtonCallback(
        [this](const std::string& bind, TorviKastelworksWidgets::ParamDescriptorGUI* control)
        { paramsPanelButtonCallback(bind, control); });
    {
        // A missing icon file is no error for the user: logging is silenced for this block only,
        // and the window keeps its default icon.
        const wxLogNull quiet;
        wxIcon icon;
        if (icon.LoadFile(wxT("Icons/Label.ico"), wxBITMAP_TYPE_ICO))
            SetIcon(icon);
    }
    // Flat grey icons; the disabled ones halfway to white.
    ci::wx::filterToolsConstantColor(m_labelToolBar, wxColour(100, 100, 100, 255), wxColour(), wxColour(), 0,
                                     {});

    // These three handlers are not overrides of the base class, so they are bound here by hand;
    // each needs its matching Unbind in the destructor.
    m_labelParamsPanel->Bind(wxEVT_CHILD_FOCUS, &LabelToolFrame::OnChildFocus, this);
    m_layersListBox->Bind(wxEVT_LEFT_DOWN, &LabelToolFrame::OnLayersListClick, this);
    Bind(wxEVT_ACTIVATE, &LabelToolFrame::OnActivate, this);
    TorviKastelworksWidgets::closeOnEscape(*this);
}

void LabelToolFrame::showAt(const wxRect& first)
{
    m_placement.placeForShow(first);
    Show();
}

LabelToolFrame::~LabelToolFrame()
{
    // No box while the window goes: the main window's close has said it already.
    saveLibraries(false);
    // The child controls are destroyed later, by the base classes, when this part of the object is
    // already gone. An event or a panel callback arriving then would call into a dead window, so
    // all of them are disconnected first.
    Unbind(wxEVT_ACTIVATE, &LabelToolFrame::OnActivate, this);
    m_layersListBox->Unbind(wxEVT_LEFT_DOWN, &LabelToolFrame::OnLayersListClick, this);
    m_labelParamsPanel->Unbind(wxEVT_CHILD_FOCUS, &LabelToolFrame::OnChildFocus, this);
    m_labelParamsPanel->setParamsChangedCallback({});
    m_labelParamsPanel->setLayoutCallback({});
    m_labelParamsPanel->setButtonCallback({});
}

void LabelToolFrame::setUnitsManager(const boost::shared_ptr<ci::UnitsManager>& unitsManager)
{
    m_unitsManager = unitsManager;
    m_labelParamsPanel->setUnitsManager(unitsManager);
}

void LabelToolFrame::initAui()
{
    const auto layout = AuiArt::getGraphicLayout();
    AuiArt::initControl(this);
    if (layout)
        layout->initWindowChildren(this);
    // SetClientObject below takes ownership and deletes any earlier object, so nothing here frees
    // the names and initAui may run again.
    auto* iconNames = new ci::wx::ClientData();
    for (const auto& [id, file] : toolIcons)
        iconNames->setValue("original_bitmap_filename", id, file);
    // The names must be on the tool bar before initControl goes over it, as the theme reloads the
    // icons by them.
    m_labelToolBar->SetClientObject(iconNames);
    if (layout)
        layout->initControl(m_labelToolBar);
    // An wxAuiToolBar works out its tool sizes only in Realize, so this follows any change of
    // icons. It runs without a layout too.
    m_labelToolBar->Realize();
    m_labelParamsPanel->setGraphicLayout(layout);
}

void LabelToolFrame::setFolders(const wxString& applicationFolder, const wxString& dataFolder,
                                const wxString& userDataFolder)
{
    m_applicationFolder = applicationFolder;
    m_dataFolder = dataFolder;
    m_userDataFolder = userDataFolder;
}

void LabelToolFrame::layoutModified()
{
    // Updates the scrollable extent to the new content; the window's own size is settled below.
    m_labelParamsArea->FitInside();
    if (wxSizer* sizer = GetSizer())
    {
        // As large as the content, but never beyond the room below the main
        // window's menu bar: the properties scroll instead. The scrolled column asks for no height
        // of its own; its content's counts here.
        const wxSize content = m_labelParamsArea->GetSizer() != nullptr
                                   ? m_labelParamsArea->GetSizer()->GetMinSize()
                                   : wxDefaultSize;
        // A temporary minimum makes the sizer count the full content height. Without an inner
        // sizer content.y is -1, which sets no minimum.
        m_labelParamsArea->SetMinSize(wxSize(-1, content.y));
        const wxSize wanted = sizer->ComputeFittingWindowSize(this);
        // Taken back at once: a lasting minimum would keep the column from shrinking and scrolling
        // when the room is too small.
        m_labelParamsArea->SetMinSize(wxDefaultSize);
        const wxRect area = ci::wx::placementRoomOf(*this);
        const wxPoint at = GetPosition();
        const WindowRect now{at.x, at.y, GetSize().x, GetSize().y};
        const WindowRect onDisplay{area.x, area.y, area.width, area.height};
        wxWindow* view = m_view.get();
        // With the drawing on screen, its middle point is passed along to be kept clear: a view at
        // x 100 and 800 wide gives 500. Without one the window is only kept on the display. The
        // kept position may differ from the present one, so SetSize below also moves the window.
        const WindowRect kept =
            view != nullptr && view->IsShownOnScreen()
                ? grownClearOf(now, wanted.x, wanted.y, view->GetScreenRect().GetX() + view->GetSize().x / 2,
                               view->GetScreenRect().GetY() + view->GetSize().y / 2, onDisplay)
                : keptOnDisplay({at.x, at.y, wanted.x, wanted.y}, onDisplay);
        SetSize(kept.x, kept.y, kept.width, kept.height);
    }
    // SetSize sends no size event when the size stays the same, yet the panel's content has
    // changed, so the layout is asked for explicitly.
    Layout();
    Refresh();
}

void LabelToolFrame::updateLabelsList()
{
    if (!m_labelManager)
        return;
    const LabelGUIManager& editor = *m_labelManager;
    const std::vector<LabelPtr> labels = groupLabels(editor);

    // The only early return lies before this line, so each Freeze meets its Thaw.
    m_labelsListBox->Freeze();
    m_labelsListBox->Clear();
    m_rowLabels.clear();
    m_labelRows.clear();
    for (std::size_t i = 0; i < labels.size(); ++i)
    {
        const LabelPtr& label = labels[i];
        // A skipped label gets no row but still uses up its index i, so indices go on matching the
        // group.
        if (!label || !editor.isLayerVisible(label->getLayer()))
            continue;
        std::wstring name;
        label->getName(name);
        m_labelsListBox->Append(wxString(name), reinterpret_cast<void*>(static_cast<std::intptr_t>(i)));
    }
    // The list keeps its rows in text order: the rows say which label they show.
    const unsigned int rows = m_labelsListBox->GetCount();
    m_rowLabels.reserve(rows);
    // Done after all rows are in, since each Append can shift earlier ones. With label 0 "b",
    // label 1 hidden and label 2 "a", the rows read "a", "b": m_rowLabels becomes {2, 0} and
    // m_labelRows maps 2 to 0 and 0 to 1.
    for (unsigned int row = 0; row < rows; ++row)
    {
        const int index = rowLabelIndex(*m_labelsListBox, row);
        m_rowLabels.push_back(index);
        m_labelRows[index] = static_cast<int>(row);
    }

    m_labelsListBox->SetSelection(wxNOT_FOUND);
    const LabelSet& selected = editor.getSelectedLabels();
    // The list ends scrolled to the last selected label in group order; one
    // scroll there is the same as one per selected label.
    int lastSelectedRow = wxNOT_FOUND;
    // Collected apart and handed to the editor last, so its selection does not change while it is
    // being read here.
    LabelSet listed;
    for (std::size_t i = 0; i < labels.size(); ++i)
    {
        if (!labels[i] || selected.count(labels[i]) == 0)
            continue;
        const auto row = m_labelRows.find(static_cast<int>(i));
        if (row == m_labelRows.end())
            continue;
        m_labelsListBox->SetSelection(row->second, true);
        lastSelectedRow = row->second;
        listed.insert(labels[i]);
    }
    if (lastSelectedRow != wxNOT_FOUND)
        m_labelsListBox->SetFirstItem(lastSelectedRow);
    m_labelsListBox->Thaw();

    // The labels of the rows just selected: those of hidden layers leave the
    // editor's selection.
    m_labelManager->setSelectionSet(listed, false);
}

void LabelToolFrame::updateLayersList()
{
    if (!m_labelManager)
        return;
    const LabelGUIManager& editor = *m_labelManager;
    std::vector<int> layers;
    // Labels of hidden layers count as well; otherwise their layer could lose its row and the user
    // could not show it again.
    for (const LabelPtr& label : groupLabels(editor))
        if (label)
            layers.push_back(label->getLayer());
    const int highest = highestLabelLayer(layers);

    m_layersListBox->Freeze();
    m_layersListBox->Clear();
    // Rows are appended from 0 upwards without gaps, so row number and layer number are the same.
    // The SetSelection call relies on this, and the list must stay unsorted.
    for (int layer = 0; layer <= highest; ++layer)
    {
        std::wstring name;
        editor.getLayerName(layer, name);
        m_layersListBox->Append(wxString(layerRowText(layer, name)));
        if (editor.isLayerVisible(layer))
            m_layersListBox->SetSelection(layer, true);
    }
    m_layersListBox->Thaw();
}

void LabelToolFrame::updateControls()
{
    // Rebuilding the panel can move the keyboard focus; OnChildFocus ignores such events while
    // this is set.
    m_updating = true;
    updateLabelsList();
    updateLayersList();

    TorviKastelworksWidgets::TorviParamsPanel& panel = *m_labelParamsPanel;
    // Filling the panel must not run paramsChanged, which would apply the values being shown as if
    // the user had typed them.
    panel.m_bCallParamsChangedCallback = false;
    // Read only after updateLabelsList has cut the selection to the listed labels. It is a copy,
    // so it also keeps the labels alive while the panel is filled.
    const LabelSet selected = m_labelManager ? m_labelManager->getSelectedLabels() : LabelSet();
    if (selected.empty())
        panel.setDescriptors({}, {});
    else if (selected.size() == 1)
    {
        // The shared descriptor lists must be set up before they are read below.
        LabelValidator::initDescriptors();
        const LabelPtr& label = *selected.begin();
        panel.setDescriptors(m_labelManager->is3DLayout() ? LabelValidator::m_3DDescriptors
                                                          : LabelValidator::m_descriptors,
                             label->getParameterMap());
    }
    else
    {
        LabelValidator::initDescriptors();
        // Plain pointers into the labels' own maps; they stay valid because selected holds the
        // labels.
        std::vector<const ci::ParameterMap*> params;
        params.reserve(selected.size());
        for (const LabelPtr& label : selected)
            params.push_back(&label->getLabelParams());
        panel.setDescriptors(LabelValidator::m_multiDescriptors,
                             sharedLabelValues(LabelValidator::m_multiDescriptors, params));
    }
    panel.m_bCallParamsChangedCallback = true;
    m_updating = false;
}

void LabelToolFrame::clearLayersVisibility(int layer)
{
    if (!m_labelManager)
        return;
    // Layer 2 gives {false, false, true}. For a negative layer std::max yields an empty vector,
    // where a direct conversion to an unsigned size could ask for a huge one.
    std::vector<bool> flags(static_cast<std::size_t>(std::max(layer + 1, 0)), false);
    if (layer >= 0)
        flags[static_cast<std::size_t>(layer)] = true;
    m_labelManager->setLayersVisibility(flags);
    updateLayersList();
}

// Reads the rows selected in the list, which may differ from the editor's selection until a
// handler passes them on. Labels are added to selection without clearing it first. The rows are
// translated by the table of the last updateLabelsList, so that must run again after the group's
// order or content changes.
void LabelToolFrame::getLabelSelection(LabelSet& selection) const
{
    if (!m_labelManager)
        return;
    wxArrayInt rows;
    m_labelsListBox->GetSelections(rows);
    if (rows.empty())
        return;
    std::set<int> selectedRows(rows.begin(), rows.end());
    const std::vector<LabelPtr> labels = groupLabels(*m_labelManager);
    for (std::size_t i = 0; i < labels.size(); ++i)
    {
        const auto row = m_labelRows.find(static_cast<int>(i));
        if (labels[i] && row != m_labelRows.end() && selectedRows.count(row->second) != 0)
            selection.insert(labels[i]);
    }
}

LabelToolFrame::LabelPtr LabelToolFrame::getSingleSelection() const
{
    LabelSet selection;
    getLabelSelection(selection);
    return selection.size() == 1 ? *selection.begin() : LabelPtr();
}

const ci::ParameterMap* LabelToolFrame::getSingleSelectionParameters() const
{
    const LabelPtr label = getSingleSelection();
    // The pointer leads into the label and does not keep it alive: use it at once and do not store
    // it.
    return label ? &label->getLabelParams() : nullptr;
}

void LabelToolFrame::OnChildFocus(wxChildFocusEvent& event)
{
    // Skipped first, so that other handlers, such as the scrolling that brings a focused control
    // into sight, get the event even on the early returns.
    event.Skip();
    if (m_updating)
        return;
    // The event names the panel's child on the way to the focused control.
    const wxWindow* focused = wxWindow::FindFocus();
    const wxWindow* reported = event.GetWindow();
    for (const std::string& bind : taggableLabelBinds())
    {
        wxWindow* field = m_labelParamsPanel->getParameterMainWidget({"label", bind});
        // The null test matters: FindFocus may also return null, and a missing field would then
        // count as focused. When nothing matches, the earlier field stays remembered, so focus
        // moving to another control does not lose the tag's target.
        if (field && (field == reported || field == focused))
        {
            m_focusedField = field;
            return;
        }
    }
}

void LabelToolFrame::labelsChanged(const LabelPtr& label)
{
    if (m_paramsChanged)
        m_paramsChanged(label);
}

void LabelToolFrame::invalidateViewTags(const LabelPtr& label)
{
    if (m_labelManager)
        m_labelManager->invalidateViewTags(label);
}

void LabelToolFrame::markChanged(const LabelPtr& label)
{
    // A changed node makes its project ask before closing and back itself up.
    if (label)
        label->makeDirty(true);
}

void LabelToolFrame::updateControlsLater()
{
    // Deferred because a refresh rebuilds the panel's fields, perhaps the very one whose event is
    // being handled. Calls still pending when the window is destroyed are dropped with it.
    CallAfter([this] { updateControls(); });
}

} // namespace Veltrin
