#include "wxTorviParamsPanel/ParamDescriptorGUI/MultiMapDescriptorGUI.h"

#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ControlIcons.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/MultiMapRules.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUIUtil.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviParamsPanel/TorviParamsPanelEvent.h"

#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include "math/vec2.h"
#include "parameter/Descriptors.h"
#include "parameter/ParameterTraversal.h"
#include "parameter/Parameters.h"

#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace TorviKastelworksWidgets
{

namespace
{

// The list's size before the theme's scale: a stored wxSize, else a pair of ints, else 200 x 100.
wxSize listSizeOf(const ci::ParameterMap& descriptor)
{
    wxSize size;
    if (ci::get_param("__list_size__", descriptor, size))
        return size;
    ci::math::vec2<int> pair;
    if (ci::get_param("__list_size__", descriptor, pair))
        return {pair.x, pair.y};
    return {200, 100};
}

template <class Callback> Callback callbackOf(const ci::ParameterMap& descriptor, const char* key)
{
    Callback callback;
    ci::get_param(key, descriptor, callback);
    return callback;
}

} // namespace

MultiMapDescriptorGUI::MultiMapDescriptorGUI(const ci::ParameterMap& descriptor,
                                             const ChangedCallback& changedCallback,
                                             const ButtonCallback& buttonCallback,
                                             const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                             const wxString& folder)
    : ParamDescriptorGUI(descriptor, changedCallback, buttonCallback, unitsManager, -1), m_folder(folder)
{
    Bind(TORVI_PARAMS_PANEL_EVT, &MultiMapDescriptorGUI::OnParamsEvent, this);
}

MultiMapDescriptorGUI::~MultiMapDescriptorGUI()
{
    Unbind(TORVI_PARAMS_PANEL_EVT, &MultiMapDescriptorGUI::OnParamsEvent, this);
    DeletePendingEvents();
    if (auto* subPanel = dynamic_cast<TorviParamsPanel*>(m_subPanel.get()))
    {
        subPanel->setParamsChangedCallback({});
        subPanel->setSubPanelsPageChangedCallback({});
    }
}

void MultiMapDescriptorGUI::checkValue(boost::any& value) const
{
    TorviKastelworksWidgets::checkValue<ci::ParameterMap>(value, m_descriptor, {});
}

int MultiMapDescriptorGUI::subDefinitionCount() const
{
    std::vector<ci::ParameterMap> storage;
    return static_cast<int>(getSubDescriptors(m_descriptor, storage).size());
}

void MultiMapDescriptorGUI::createGUI(wxWindow* page, wxGridBagSizer* /*sizer*/, const ParamDescriptorGUIStyle& style,
                                      int /*row*/, int /*col*/)
{
    std::vector<ci::ParameterMap> storage;
    const std::vector<ci::ParameterMap> subDefinitions = getSubDescriptors(m_descriptor, storage);
    bool readOnly = false;
    ci::get_param("read_only", m_descriptor, readOnly);
    if (style.subPanelsMode != 1)
        return;
    // Without sub-definitions no entry can be made: the list only shows.
    const bool editable = !readOnly && !subDefinitions.empty();

    wxSizer* pageSizer = page->GetSizer();
    if (pageSizer == nullptr)
    {
        pageSizer = new wxBoxSizer(wxVERTICAL);
        page->SetSizer(pageSizer);
    }
    // The page lies in the owning panel's notebook.
    wxWindow* notebook = page->GetParent();
    auto* owning = notebook != nullptr ? dynamic_cast<TorviParamsPanel*>(notebook->GetParent()) : nullptr;
    const boost::shared_ptr<TorviGraphicLayout> layout =
        m_pControlsCreator != nullptr ? m_pControlsCreator->getGraphicLayout() : nullptr;

    if (style.centerVertical)
        pageSizer->AddStretchSpacer(1);
    auto* column = new wxBoxSizer(wxVERTICAL);
    wxSize listSize = listSizeOf(m_descriptor);
    if (layout)
    {
        const double scale = layout->contentRescale();
        listSize = wxSize(static_cast<int>(listSize.x * scale), static_cast<int>(listSize.y * scale));
    }
    m_pListCtrl = new wxListCtrl(page, wxID_ANY, wxDefaultPosition, listSize,
                                 wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL | wxBORDER_SIMPLE, wxDefaultValidator,
                                 "listCtrl");
    m_list = m_pListCtrl;
    m_pListCtrl->Bind(wxEVT_LIST_ITEM_SELECTED, &MultiMapDescriptorGUI::OnList, this);
    m_pListCtrl->InsertColumn(0, wxString());
    if (readOnly)
        m_pListCtrl->Disable();
    column->Add(m_pListCtrl, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL | wxTOP | wxLEFT | wxRIGHT,
                style.border);
    queueColumnFit();

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    struct ButtonSpec
    {
        const char* icon;
        wxBitmapButton** button;
        void (MultiMapDescriptorGUI::*handler)(wxCommandEvent&);
        int flags;
    };
    const ButtonSpec specs[] = {
        {"tiw_fpp_plus_24x24.png", &m_pAddButton, &MultiMapDescriptorGUI::OnAdd, wxEXPAND | wxLEFT},
        {"tiw_fpp_minus_24x24.png", &m_pRemoveButton, &MultiMapDescriptorGUI::OnRemove, wxEXPAND},
        {"tiw_fpp_up_24x24.png", &m_pUpButton, &MultiMapDescriptorGUI::OnMoveUp, wxEXPAND},
        {"tiw_fpp_down_24x24.png", &m_pDownButton, &MultiMapDescriptorGUI::OnMoveDown, wxEXPAND | wxRIGHT}};
    for (const ButtonSpec& spec : specs)
    {
        auto* button = new wxBitmapButton(page, wxID_ANY, loadControlIcon(m_folder, spec.icon), wxDefaultPosition,
                                          wxDefaultSize, 0, wxDefaultValidator, "button");
        button->Bind(wxEVT_BUTTON, spec.handler, this);
        if (!editable)
            button->Disable();
        buttons->Add(button, 0, spec.flags, style.border);
        *spec.button = button;
    }
    if (layout)
        layout->initControl(static_cast<wxWindow*>(m_pListCtrl));
    for (const ButtonSpec& spec : specs)
        themeGlyphButton(**spec.button, spec.icon, layout);
    column->Add(buttons, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, style.border);
    pageSizer->Add(column, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, style.border);

    if (wxWindow* earlier = m_subPanel.get())
        earlier->Destroy();
    m_pSubPanel = new TorviParamsPanel(page, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                                       owning != nullptr ? owning->getFlags() : 0, style.orientation,
                                       style.subPanelsMode, style.border, style.subPanelsBorder, "TorviParamsPanel",
                                       style, m_buttonCallback);
    m_subPanel = m_pSubPanel;
    m_pSubPanel->SetBackgroundColour(page->GetBackgroundColour());
    if (owning != nullptr)
        m_pSubPanel->setParentParamsPanel(owning);
    else if (layout)
        m_pSubPanel->setGraphicLayout(layout);
    m_pSubPanel->setPanelText(m_folder);
    m_pSubPanel->setParamsChangedCallback([this] { changed(); });
    m_pSubPanel->setSubPanelsPageChangedCallback([this](int index) { notebookSelChanged(index); });
    m_pSubPanel->setUnitsManager(m_unitsManager);
    // No entries until the first value: controls built for the bare sub-definitions would be
    // thrown away by that value at once, which is most of the cost of building a list.
    m_pSubPanel->setDescriptorsInternal({}, ci::ParameterMap());
    m_shownKeys.emplace();

    pageSizer->Add(m_pSubPanel, 0, wxEXPAND, style.border);
    if (style.centerVertical)
        pageSizer->AddStretchSpacer(1);
    m_iRows = 1;
    m_iCols = 4;
}

void MultiMapDescriptorGUI::set(const boost::any& value)
{
    boost::any checked = value;
    checkValue(checked);
    const auto& map = boost::any_cast<const ci::ParameterMap&>(checked);
    if (m_list)
    {
        m_pListCtrl->ClearAll();
        m_pListCtrl->InsertColumn(0, wxString());
        queueColumnFit();

        std::vector<ci::ParameterMap> entries;
        std::vector<std::string> keys;
        multiMapEntries(map, entries, keys);
        std::vector<ci::ParameterMap> storage;
        const std::vector<ci::ParameterMap> blocks =
            multiMapEntryBlocks(getSubDescriptors(m_descriptor, storage), keys);
        for (size_t i = 0; i < keys.size(); ++i)
        {
            std::wstring name;
            getListName(keys[i], static_cast<int>(i), entries[i], name);
            m_pListCtrl->InsertItem(static_cast<long>(i), wxString(name));
        }
        if (m_pListCtrl->GetItemCount() > 0 && selectedItem() != 0)
            selectItem(0);
        if (m_subPanel)
        {
            // The same entries as shown keep their controls, which take the new values (a length
            // corrected, a caption renamed); other entries are built anew, for this value, which
            // they then only show: asking again whether they fit would build them a second time
            // whenever an entry lacks its descriptor's name, as new default entries do.
            if (!m_shownKeys || *m_shownKeys != keys)
            {
                m_pSubPanel->setDescriptorsInternal(blocks, map);
                m_pSubPanel->m_bLayoutDirty = true;
                m_shownKeys = keys;
                m_pSubPanel->pushValues(map);
            }
            else
                m_pSubPanel->setParametersInternal(map, true);
        }
        std::string chosen;
        if (ci::get_param("default", m_descriptor, chosen) && !chosen.empty())
        {
            const auto found = std::find(keys.begin(), keys.end(), chosen);
            if (found != keys.end())
                selectItem(static_cast<long>(found - keys.begin()));
        }
    }
    m_value = std::move(checked);
}

void MultiMapDescriptorGUI::getTopLeftCorner(wxPoint& corner) const
{
    if (m_list)
        corner = m_pListCtrl->GetPosition();
}

void MultiMapDescriptorGUI::enableInputs(bool enable)
{
    if (m_subPanel)
        m_pSubPanel->enableInputs(enable);
    if (m_list)
        m_pListCtrl->Enable(enable);
    // Without sub-definitions the buttons have nothing to do.
    const bool buttons = enable && subDefinitionCount() > 0;
    for (wxBitmapButton* button : {m_pAddButton, m_pRemoveButton, m_pUpButton, m_pDownButton})
        if (button != nullptr && m_list)
            button->Enable(buttons);
}

void MultiMapDescriptorGUI::changed()
{
    AddPendingEvent(TorviParamsPanelEvent(TorviParamsPanelEvent::deferredChange, TORVI_PARAMS_PANEL_EVT, 0));
    CallAfter(&MultiMapDescriptorGUI::updateNameList);
}

void MultiMapDescriptorGUI::OnParamsEvent(TorviParamsPanelEvent& event)
{
    if (event.getCommand() != TorviParamsPanelEvent::deferredChange)
        return;
    if (m_subPanel)
        m_value = m_pSubPanel->getParameters(false);
    ParamDescriptorGUI::changed();
}

bool MultiMapDescriptorGUI::getListName(const std::string& key, int index, const ci::ParameterMap& entry,
                                        std::wstring& name) const
{
    return multiMapListName(m_descriptor, key, index, entry, name);
}

void MultiMapDescriptorGUI::updateNameList()
{
    if (!m_list)
        return;
    std::vector<ci::ParameterMap> entries;
    std::vector<std::string> keys;
    if (const auto* map = boost::any_cast<ci::ParameterMap>(&m_value))
        multiMapEntries(*map, entries, keys);
    const long count = std::min<long>(m_pListCtrl->GetItemCount(), static_cast<long>(keys.size()));
    for (long i = 0; i < count; ++i)
    {
        std::wstring name;
        getListName(keys[static_cast<size_t>(i)], static_cast<int>(i), entries[static_cast<size_t>(i)], name);
        m_pListCtrl->SetItemText(i, wxString(name));
    }
}

long MultiMapDescriptorGUI::selectedItem() const
{
    return m_list ? m_pListCtrl->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) : -1;
}

void MultiMapDescriptorGUI::selectItem(long item)
{
    m_pListCtrl->SetItemState(item, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                              wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

void MultiMapDescriptorGUI::queueColumnFit()
{
    CallAfter(
        [this]
        {
            if (auto* list = dynamic_cast<wxListCtrl*>(m_list.get()))
                list->SetColumnWidth(0, list->GetClientSize().x);
        });
}

void MultiMapDescriptorGUI::OnAdd(wxCommandEvent& event)
{
    event.Skip();
    std::vector<ci::ParameterMap> storage;
    const std::vector<ci::ParameterMap> subDefinitions = getSubDescriptors(m_descriptor, storage);
    if (subDefinitions.empty() || !m_subPanel || !m_list)
        return;
    std::vector<ci::ParameterMap> descriptors = m_pSubPanel->getDescriptors();
    std::string bind;
    ci::get_param("bind", m_descriptor, bind);

    std::wstring name;
    bool named = false;
    const int number = multiMapNewEntryNumber(bind, descriptors,
                                              [&](const std::string& candidate, int c)
                                              {
                                                  name.clear();
                                                  named = getListName(candidate, c - 1, ci::ParameterMap(), name);
                                              });
    const std::string key = multiMapEntryKey(bind, number);
    for (const ci::ParameterMap& definition : subDefinitions)
    {
        ci::ParameterMap copy = definition;
        std::wstring definitionName;
        ci::get_param("name", definition, definitionName);
        copy["bind"] = key;
        copy["name"] = multiMapNumberedName(definitionName, number);
        descriptors.push_back(std::move(copy));
    }
    ci::ParameterMap values;
    ci::makeDefault(values, descriptors, false, true);

    if (const auto added = callbackOf<MultiMapEntryCallback>(m_descriptor, "__add_callback__"); !added.empty())
        added(key);
    if (named)
    {
        const ci::ParameterMap* entry = ci::pparam(key.c_str(), values);
        getListName(key, number - 1, entry != nullptr ? *entry : ci::ParameterMap(), name);
    }
    m_pListCtrl->InsertItem(m_pListCtrl->GetItemCount(), wxString(name));

    // The entries there keep their contents; only the new one takes defaults.
    ci::insertOverwrite(m_pSubPanel->getParameters(false), values);
    m_pSubPanel->setDescriptors(descriptors, values);
    selectItem(m_pListCtrl->GetItemCount() - 1);
    changed();
}

void MultiMapDescriptorGUI::OnRemove(wxCommandEvent& event)
{
    event.Skip();
    const int blockSize = subDefinitionCount();
    const long selected = selectedItem();
    if (blockSize == 0 || selected < 0 || !m_subPanel)
        return;
    std::vector<ci::ParameterMap> descriptors = m_pSubPanel->getDescriptors();
    int first = 0;
    if (selected > std::numeric_limits<int>::max() ||
        !multiMapEntryBlock(static_cast<int>(selected), blockSize, static_cast<int>(descriptors.size()), first))
        return;
    m_pListCtrl->DeleteItem(selected);
    std::string key;
    ci::get_param("bind", descriptors[static_cast<size_t>(first)], key);
    if (const auto removed = callbackOf<MultiMapEntryCallback>(m_descriptor, "__remove_callback__");
        !removed.empty())
        removed(key);
    descriptors.erase(descriptors.begin() + first, descriptors.begin() + first + blockSize);
    const ci::ParameterMap values = m_pSubPanel->getParameters(false);
    m_pSubPanel->setDescriptors(descriptors, values);
    changed();
}

void MultiMapDescriptorGUI::OnMoveUp(wxCommandEvent& event)
{
    event.Skip();
    const long selected = selectedItem();
    if (selected <= 0)
        return;
    move(selected, selected - 1);
}

void MultiMapDescriptorGUI::OnMoveDown(wxCommandEvent& event)
{
    event.Skip();
    const long selected = selectedItem();
    if (selected < 0 || selected >= m_pListCtrl->GetItemCount() - 1)
        return;
    move(selected, selected + 1);
}

void MultiMapDescriptorGUI::move(long from, long to)
{
    const long lower = std::max(from, to);
    std::string upperKey;
    std::string lowerKey;
    if (!m_subPanel || lower > std::numeric_limits<int>::max() ||
        !multiMapSwapKeys(m_pSubPanel->getDescriptors(), subDefinitionCount(), static_cast<int>(lower), upperKey,
                          lowerKey))
        return;
    swapItems(static_cast<int>(lower));
    if (selectedItem() != to)
        selectItem(to);
    if (wxAuiNotebook* notebook = m_pSubPanel->getControlsCreator().getSubPanelsNotebook();
        notebook != nullptr && to < static_cast<long>(notebook->GetPageCount()))
        notebook->ChangeSelection(static_cast<size_t>(to));
    changed();
}

void MultiMapDescriptorGUI::swapItems(int lower)
{
    std::string upperKey;
    std::string lowerKey;
    if (!m_subPanel || !m_list || lower >= m_pListCtrl->GetItemCount() ||
        !multiMapSwapKeys(m_pSubPanel->getDescriptors(), subDefinitionCount(), lower, upperKey, lowerKey))
        return;
    const wxString lowerText = m_pListCtrl->GetItemText(lower);
    const wxString upperText = m_pListCtrl->GetItemText(lower - 1);
    m_pListCtrl->DeleteItem(lower);
    m_pListCtrl->DeleteItem(lower - 1);
    m_pListCtrl->InsertItem(lower - 1, lowerText);
    m_pListCtrl->InsertItem(lower, upperText);

    ci::ParameterMap values = m_pSubPanel->getParameters(false);
    multiMapSwapValues(values, upperKey, lowerKey);
    m_pSubPanel->setParameters(values);
    if (const auto swapped = callbackOf<MultiMapSwapCallback>(m_descriptor, "__swap_callback__"); !swapped.empty())
        swapped(upperKey, lowerKey);
}

void MultiMapDescriptorGUI::OnList(wxListEvent& event)
{
    event.Skip();
    if (!m_subPanel)
        return;
    wxAuiNotebook* notebook = m_pSubPanel->getControlsCreator().getSubPanelsNotebook();
    const long index = event.GetIndex();
    if (notebook != nullptr && index >= 0 && index < static_cast<long>(notebook->GetPageCount()) &&
        index != notebook->GetSelection())
        notebook->SetSelection(static_cast<size_t>(index));
}

void MultiMapDescriptorGUI::notebookSelChanged(int index)
{
    if (m_list && index >= 0 && index < m_pListCtrl->GetItemCount() && selectedItem() != index)
        selectItem(index);
}

} // namespace TorviKastelworksWidgets
