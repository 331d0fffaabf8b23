#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include "wxTorviParamsPanel/TorviParamsPanelEvent.h"

#include "wxTorviGraphicLayout/NativeRules.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <wx/aui/auibook.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/treectrl.h>

#include <algorithm>

namespace TorviKastelworksWidgets
{

wxDEFINE_EVENT(TORVI_PARAMS_PANEL_EVT, TorviParamsPanelEvent);

namespace
{

ParamDescriptorGUIStyle panelStyle(const ParamDescriptorGUIStyle& given, long flags, int orientation,
                                   int subPanelsMode, int border, int subPanelsBorder)
{
    ParamDescriptorGUIStyle style = given;
    style.orientation = orientation;
    style.subPanelsMode = subPanelsMode;
    style.border = border;
    style.subPanelsBorder = subPanelsBorder;
    style.centerHorizontal = (flags & 1) != 0;
    style.centerVertical = (flags & 2) != 0;
    style.fixedWidthTabs = (flags & 4) != 0;
    style.resetMapOnTypeChoice = (flags & 8) != 0;
    return style;
}

} // namespace

TorviParamsPanel::TorviParamsPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style, long flags, int orientation, int subPanelsMode, int border,
                                   int subPanelsBorder, const wxString& name,
                                   const ParamDescriptorGUIStyle& controlStyle,
                                   const ParamDescriptorGUI::ButtonCallback& buttonCallback)
    : wxPanel(parent, id, pos, size, style, name), m_parameterMapStack(1), m_buttonCallback(buttonCallback),
      m_style(panelStyle(controlStyle, flags, orientation, subPanelsMode, border, subPanelsBorder)), m_flags(flags)
{
    m_pMainSizer = new wxBoxSizer(wxVERTICAL);
    m_pRowSizer = new wxBoxSizer(wxHORIZONTAL);

    if (m_style.navigationTree == 1)
    {
        m_pTreeCtrl = new wxTreeCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                     wxTR_HAS_BUTTONS | wxTR_NO_LINES | wxTR_FULL_ROW_HIGHLIGHT,
                                     wxDefaultValidator, "treeCtrl");
        m_pTreeCtrl->SetMinSize(wxSize(180, 200));
        m_pTreeCtrl->Bind(wxEVT_TREE_SEL_CHANGED, &TorviParamsPanel::OnTreeSelChanged, this);
        m_pRowSizer->Add(m_pTreeCtrl, 0, wxEXPAND | wxALL, m_style.border);
    }
    if (m_style.centerHorizontal)
        m_pRowSizer->AddStretchSpacer(1);

    m_pGridBagSizer = new wxGridBagSizer(0, 0);
    m_pGridBagSizer->AddGrowableCol(0);
    m_pGridBagSizer->SetFlexibleDirection(wxBOTH);
    m_pRowSizer->Add(m_pGridBagSizer, m_style.centerHorizontal ? 0 : 1, wxEXPAND);

    if (m_style.centerHorizontal)
        m_pRowSizer->AddStretchSpacer(1);

    m_pMainSizer->Add(m_pRowSizer, 0, wxEXPAND);
    SetSizer(m_pMainSizer);
    Layout();
    m_pMainSizer->Fit(this);

    m_pControlsCreator = boost::make_shared<ControlsCreator>(
        this, m_pGridBagSizer, m_style, [this](const std::string& bind) { parameterChanged(bind); },
        m_buttonCallback, m_pUnitsManager, m_panelText);

    Bind(TORVI_PARAMS_PANEL_EVT, &TorviParamsPanel::OnTorviParamsPanelEvent, this);
}

TorviParamsPanel::~TorviParamsPanel()
{
    if (m_pTreeCtrl != nullptr)
        m_pTreeCtrl->Unbind(wxEVT_TREE_SEL_CHANGED, &TorviParamsPanel::OnTreeSelChanged, this);
    // The child windows go while the panel's members still live, so that a
    // child panel can leave this panel's set as it goes.
    DestroyChildren();
    // Child panels outside this window (popups) outlive it: they forget it.
    for (TorviParamsPanel* child : m_childParamsPanels)
        child->m_pParentParamsPanel = nullptr;
    if (m_pParentParamsPanel != nullptr)
        m_pParentParamsPanel->m_childParamsPanels.erase(this);
}

void TorviParamsPanel::setGraphicLayout(const boost::shared_ptr<TorviGraphicLayout>& layout)
{
    m_pControlsCreator->setGraphicLayout(layout);
    if (layout)
        layout->initControl(static_cast<wxWindow*>(this));
}

const boost::shared_ptr<TorviGraphicLayout>& TorviParamsPanel::getGraphicLayout() const
{
    return m_pControlsCreator->getGraphicLayout();
}

void TorviParamsPanel::setUnitsManager(const boost::shared_ptr<ci::UnitsManager>& unitsManager)
{
    if (m_pUnitsManager)
    {
        const ci::ParameterMap root = m_parameterMapStack.front();
        setDescriptors(m_descriptors, root);
    }
    m_pUnitsManager = unitsManager;
    m_pControlsCreator->setUnitsManager(unitsManager);
}

void TorviParamsPanel::setButtonCallback(const ParamDescriptorGUI::ButtonCallback& callback)
{
    m_buttonCallback = callback;
    m_pControlsCreator->setButtonCallback(callback);
}

void TorviParamsPanel::setParentParamsPanel(TorviParamsPanel* parent)
{
    if (m_pParentParamsPanel != nullptr)
        m_pParentParamsPanel->m_childParamsPanels.erase(this);
    m_pParentParamsPanel = parent;
    if (parent == nullptr)
        return;
    parent->m_childParamsPanels.insert(this);
    setGraphicLayout(parent->getGraphicLayout());
}

void TorviParamsPanel::setDescriptors(const std::vector<ci::ParameterMap>& descriptors,
                                      const ci::ParameterMap& parameters)
{
    // Each styled control of the rebuild would restyle the whole screen on
    // its own (seconds over the main window): they are styled together.
    const native::RuleBatch styling;
    m_bUpdating = true;
    setDescriptorsInternal(descriptors, parameters);
    // The controls receive the values just copied, and the map receives them
    // back as the controls hold them.
    pushValues(ci::ParameterMap(m_parameterMapStack.back()));
    parentLayout();
    m_bUpdating = false;
}

void TorviParamsPanel::setDescriptorsInternal(const std::vector<ci::ParameterMap>& descriptors,
                                              const ci::ParameterMap& parameters)
{
    if (&descriptors != &m_descriptors)
        m_descriptors = descriptors;
    // The given map may be (part of) the stack being reset.
    ci::ParameterMap root;
    selectiveCopy(parameters, root, m_descriptors, false);
    resetParameterMapStack();
    m_parameterMapStack.front() = std::move(root);
    generateTree();
    // A type choice in the middle of its own switch outlives the rebuild.
    createGUI(m_currentDescriptors, m_parameterMapStack.back(), m_pSwitchingChoice);
    m_bLayoutDirty = true;
}

void TorviParamsPanel::setParameters(const ci::ParameterMap& parameters)
{
    // Read as it was when the call began, also when it is the panel's own map.
    const ci::ParameterMap given = parameters;
    // A rebuild, here or in the nested panels, styles its controls together.
    const native::RuleBatch styling;
    m_bUpdating = true;
    ci::ParameterMap& current = m_parameterMapStack.back();
    // A nested level keeps the name of the form it stands for, also while
    // the given map does not hold that level yet.
    boost::any levelName;
    if (const auto name = current.find("__descriptor_name__"); name != current.end() && !m_parameterPath.empty())
        levelName = name->second;
    current.clear();
    if (!levelName.empty())
        current["__descriptor_name__"] = levelName;
    setParametersInternal(given);
    parentLayout();
    m_bUpdating = false;
}

void TorviParamsPanel::setParameters(const boost::shared_ptr<ci::ParameterMap>& parameters)
{
    m_pSharedParameters = parameters;
    if (m_pSharedParameters)
        setParameters(*m_pSharedParameters);
}

void TorviParamsPanel::setParametersInternal(const ci::ParameterMap& parameters, bool /*unused*/)
{
    const ci::ParameterMap* level = nullptr;
    if (!needRegeneration(parameters, &level))
    {
        pushValues(level != nullptr ? ci::ParameterMap(*level) : ci::ParameterMap());
        return;
    }
    // The rebuild returns to the top level, whose controls take the top
    // level's values: the nested level's would reset every one of them.
    const ci::ParameterMap values = parameters;
    setDescriptorsInternal(m_descriptors, values);
    Layout();
    pushValues(values);
}

void TorviParamsPanel::pushValues(const ci::ParameterMap& values)
{
    ci::ParameterMap& current = m_parameterMapStack.back();
    for (const auto& [bind, control] : m_controls)
    {
        const ci::ParameterMap& descriptor = control->getDescriptor();
        bool visible = true;
        ci::get_param("visible", descriptor, visible);
        const auto it = values.find(bind);
        if (visible)
        {
            control->set(it != values.end() ? it->second : boost::any());
            current[bind] = control->get();
            std::string type;
            ci::get_param("type", descriptor, type);
            if (type == "grid")
                m_bLayoutDirty = true;
        }
        else if (it != values.end())
            current[bind] = it->second;
    }
    const auto name = values.find("__descriptor_name__");
    if (name != values.end())
        current["__descriptor_name__"] = name->second;
}

const ci::ParameterMap& TorviParamsPanel::getParameters(bool changedOnly) const
{
    const ci::ParameterMap& root = m_parameterMapStack.front();
    if (!changedOnly)
        return root;
    m_changedParameters.clear();
    for (const std::string& key : m_changedKeys)
    {
        const auto it = root.find(key);
        if (it != root.end())
            m_changedParameters.insert(*it);
    }
    return m_changedParameters;
}

void TorviParamsPanel::syncParameters()
{
    // A hidden control was never shown its value: asking it would replace the
    // map's value with its empty one.
    const auto shown = [](const ControlsCreator::ControlPtr& control) {
        bool visible = true;
        ci::get_param("visible", control->getDescriptor(), visible);
        return visible;
    };
    // A report may rebuild the panel: hold the controls being asked.
    const ControlsCreator::Controls controls = m_controls;
    for (const auto& entry : controls)
        if (shown(entry.second))
            entry.second->changed();
    ci::ParameterMap& current = m_parameterMapStack.back();
    for (const auto& [bind, control] : m_controls)
        if (shown(control))
            current[bind] = control->get();
    synchronizeParameterMapStack();
}

void TorviParamsPanel::enableInputs(bool enable)
{
    for (const auto& entry : m_controls)
        entry.second->enableInputs(enable);
}

void TorviParamsPanel::showNoValues()
{
    for (const auto& entry : m_controls)
        entry.second->showNoValue();
    for (TorviParamsPanel* child : m_childParamsPanels)
        child->showNoValues();
}

void TorviParamsPanel::closeChildWindows()
{
    for (const auto& entry : m_controls)
        entry.second->closeChildWindows();
    const std::vector<TorviParamsPanel*> children(m_childParamsPanels.begin(), m_childParamsPanels.end());
    for (TorviParamsPanel* child : children)
        child->closeChildWindows();
}

bool TorviParamsPanel::hasChildWindowsOpen() const
{
    return std::any_of(m_controls.begin(), m_controls.end(),
                       [](const auto& entry) { return entry.second->hasSubDlgOpen(); });
}

void TorviParamsPanel::parentLayout()
{
    TorviParamsPanel* top = this;
    for (TorviParamsPanel* ancestor = m_pParentParamsPanel; ancestor != nullptr;
         ancestor = ancestor->m_pParentParamsPanel)
    {
        if (ancestor->m_bUpdating)
            return;
        top = ancestor;
    }
    if (m_bNoParentLayout)
        return;
    top->Freeze();
    const bool laidOut = parentLayout(top);
    top->Thaw();
    if (laidOut && top->m_layoutCallback)
        top->m_layoutCallback();
}

bool TorviParamsPanel::parentLayout(TorviParamsPanel* panel)
{
    int maxWidth = -1;
    int maxHeight = -1;
    const std::vector<TorviParamsPanel*> children(panel->m_childParamsPanels.begin(),
                                                  panel->m_childParamsPanels.end());
    for (TorviParamsPanel* child : children)
    {
        if (parentLayout(child))
        {
            panel->m_bLayoutDirty = true;
            for (wxWindow* window = child; window != nullptr && window != panel; window = window->GetParent())
            {
                window->Layout();
                if (window->GetSizer() != nullptr)
                    window->GetSizer()->Fit(window);
                if (window->IsTopLevel())
                    break;
            }
        }
        const wxSize size = child->GetSize();
        maxWidth = std::max(maxWidth, size.x);
        maxHeight = std::max(maxHeight, size.y);
    }
    if (!panel->m_bLayoutDirty)
        return false;
    if (wxAuiNotebook* notebook = panel->m_pControlsCreator->getSubPanelsNotebook())
    {
        for (size_t page = 0; page < notebook->GetPageCount(); ++page)
        {
            const wxSize size = notebook->GetPage(page)->GetSize();
            maxWidth = std::max(maxWidth, size.x);
            maxHeight = std::max(maxHeight, size.y);
        }
        // The notebook frames its pages with a pixel on every side.
        notebook->SetMinSize(wxSize(maxWidth + 2, maxHeight + 2 + notebook->GetTabCtrlHeight()));
        notebook->InvalidateBestSize();
        notebook->Layout();
    }
    panel->InvalidateBestSize();
    panel->Layout();
    panel->m_bLayoutDirty = false;
    return true;
}

void TorviParamsPanel::resetParameterMapStack()
{
    m_currentDescriptors = m_descriptors;
    if (m_parameterMapStack.empty())
        m_parameterMapStack.emplace_back();
    m_parameterMapStack.resize(1);
    m_parameterPath.clear();
}

void TorviParamsPanel::synchronizeParameterMapStack()
{
    for (size_t i = m_parameterMapStack.size() - 1; i-- > 0;)
    {
        if (i >= m_parameterPath.size())
            continue;
        m_parameterMapStack[i][m_parameterPath[i]] = m_parameterMapStack[i + 1];
    }
}

void TorviParamsPanel::selectiveCopy(const ci::ParameterMap& source, ci::ParameterMap& target,
                                     const std::vector<ci::ParameterMap>& descriptors, bool prefixMatch)
{
    target.clear();
    for (const ci::ParameterMap& descriptor : descriptors)
    {
        std::string bind;
        ci::get_param("bind", descriptor, bind);
        if (!prefixMatch)
        {
            selectiveCopy(source, target, descriptor, bind);
            continue;
        }
        for (auto it = source.lower_bound(bind); it != source.end() && it->first.compare(0, bind.size(), bind) == 0;
             ++it)
            selectiveCopy(source, target, descriptor, it->first);
    }
}

void TorviParamsPanel::selectiveCopy(const ci::ParameterMap& source, ci::ParameterMap& target,
                                     const ci::ParameterMap& descriptor, const std::string& key)
{
    const auto it = source.find(key);
    if (it == source.end())
        return;
    std::string type;
    ci::get_param("type", descriptor, type);
    if (!ci::parameterIsMapType(type))
    {
        target[key] = it->second;
        return;
    }
    const auto* nestedSource = boost::any_cast<ci::ParameterMap>(&it->second);
    if (nestedSource == nullptr)
        return;
    std::string sourceName;
    std::string descriptorName;
    ci::get_param("__descriptor_name__", *nestedSource, sourceName);
    ci::get_param("__descriptor_name__", descriptor, descriptorName);
    const auto existing = target.find(key);
    if (sourceName != descriptorName && existing != target.end())
        return;
    if (existing == target.end() || boost::any_cast<ci::ParameterMap>(&existing->second) == nullptr)
        target[key] = ci::ParameterMap();
    auto& nestedTarget = boost::any_cast<ci::ParameterMap&>(target[key]);
    // A copy: the view's conversion may use a buffer the recursion reuses.
    const std::vector<ci::ParameterMap> list = ci::getParameterSubDefinitions(descriptor);
    selectiveCopy(*nestedSource, nestedTarget, list, type == "multi_map");
    nestedTarget["__descriptor_name__"] = descriptorName;
}

void TorviParamsPanel::createGUI(const std::vector<ci::ParameterMap>& descriptors,
                                 const ci::ParameterMap& parameters, wxWindow* choiceToKeep)
{
    const native::RuleBatch styling;
    // Without a choice to keep every child panel goes with the rebuild; with
    // one, a rebuilt notebook page keeps the other pages' panels, and the
    // panels that go leave the set as they are destroyed.
    if (choiceToKeep == nullptr)
        m_childParamsPanels.clear();
    std::vector<std::vector<int>> groups;
    ci::groupDescriptorsByBind(descriptors, groups);
    std::vector<int> active;
    ci::getActiveDescriptorIDs(descriptors, groups, parameters, active);
    disconnedTypeChoices();
    m_controls = m_pControlsCreator->createGUI(descriptors, groups, active, m_typeChoices, choiceToKeep);
    connectTypeChoices();
}

void TorviParamsPanel::parameterChanged(const std::string& bind)
{
    const auto control = m_controls.find(bind);
    if (control == m_controls.end())
        return;
    m_parameterMapStack.back()[bind] = control->second->get();
    m_changedKeys.insert(bind);
    synchronizeParameterMapStack();
    if (m_paramsChangedCallback && m_bCallParamsChangedCallback)
        m_paramsChangedCallback();
    if (m_pSharedParameters && m_pSharedParameters.get() != &m_parameterMapStack.front())
        *m_pSharedParameters = m_parameterMapStack.front();
}

void TorviParamsPanel::OnTorviParamsPanelEvent(TorviParamsPanelEvent& event)
{
    event.Skip();
}

void TorviParamsPanel::setSubpanelsNotebookSelection(int page)
{
    wxAuiNotebook* notebook = m_pControlsCreator ? m_pControlsCreator->getSubPanelsNotebook() : nullptr;
    if (notebook && page >= 0 && static_cast<size_t>(page) < notebook->GetPageCount() &&
        notebook->GetSelection() != page)
        notebook->ChangeSelection(static_cast<size_t>(page));
}

int TorviParamsPanel::getSubpanelsNotebookSelection() const
{
    const wxAuiNotebook* notebook = m_pControlsCreator ? m_pControlsCreator->getSubPanelsNotebook() : nullptr;
    if (!notebook)
        return -1;
    return std::max(notebook->GetSelection(), 0);
}

void TorviParamsPanel::OnSubPanelsNotebookPageChanging(wxAuiNotebookEvent& event)
{
    if (m_bVetoPageChange)
        event.Veto();
    else
        event.Skip();
}

} // namespace TorviKastelworksWidgets
