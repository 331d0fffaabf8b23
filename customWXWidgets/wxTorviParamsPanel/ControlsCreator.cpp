/*
 * Turns a list of parameter descriptors into widgets on a grid sizer, one control for the active
 * alternative of a group. A full build clears the grid, then walks the groups with a row and
 * column cursor, adding a type choice or a notebook page where needed. A changed choice that sits
 * on a notebook page takes a shorter path that refills just that page. The two paths share the
 * choice tables, which hold raw window pointers keyed by group index or widget, so a destroyed
 * choice must leave them together. The control map and the notebook pointer are also carried from
 * one build to the next.
 */
#include "wxTorviParamsPanel/ControlsCreator.h"

#include "wxTorviParamsPanel/ParamDescriptorGUI/BlackbodyDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/BoolDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ChoiceDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ColorDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/DoubleDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/FileDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/FloatDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/FloatVecDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/GainedColorDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/GridDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/HC2DDynamicLagResultsDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/IntDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/MultiMapDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterMapDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterVectorDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/PlotDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/SectionLineResultsDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/SeparatorDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/StringDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/StringListDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <wx/aui/auibook.h>
#include <wx/choice.h>
#include <wx/gbsizer.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>

#include <algorithm>

namespace TorviKastelworksWidgets
{

namespace
{

// The type choices have two widget classes; these reach either.
void setChoiceSelection(wxWindow* choice, int index)
{
    // A window of neither class is left alone. The index may be wxNOT_FOUND, which for wxChoice
    // means no selection, and setting it from code sends no selection event.
    if (auto* combo = dynamic_cast<TorviComboBox*>(choice))
        combo->SetSelection(index);
    else if (auto* plain = dynamic_cast<wxChoice*>(choice))
        plain->SetSelection(index);
}

// The windows of `sizer` and of the sizers nested in it (a label's box, a
// nested map's static box) that are children of `owner`, except those in
// `keep`. Children of a static box go with the box, which its sizer destroys.
void collectWindows(wxSizer* sizer, const wxWindow* owner, const std::set<wxWindow*>& keep,
                    std::vector<wxWindow*>& doomed)
{
    // Windows are gathered here and destroyed later, because a dying window detaches itself from
    // its sizer and would change the list under this loop. Spacers have neither window nor sizer
    // and are passed over.
    for (wxSizerItem* item : sizer->GetChildren())
    {
        if (wxWindow* window = item->GetWindow())
        {
            // The parent test leaves out windows that hang below another window: they die with
            // that parent, and destroying them here as well would free them twice.
            if (window->GetParent() == owner && keep.count(window) == 0)
                doomed.push_back(window);
        }
        else if (wxSizer* nested = item->GetSizer())
            collectWindows(nested, owner, keep, doomed);
    }
}

// Destroys every window of `sizer` (a sizer of `owner`), nested sizers
// included, except those in `keep`, then empties the sizer without
// destroying anything further.
void clearSizerKeeping(wxSizer* sizer, const wxWindow* owner, const std::set<wxWindow*>& keep)
{
    // The order matters. After Clear(false) the item list is empty and the nested sizers are
    // deleted, so the windows must be collected first. They are destroyed last, when no sizer
    // refers to them. Kept windows come out detached, and the caller has to add them to a sizer
    // again.
    std::vector<wxWindow*> doomed;
    collectWindows(sizer, owner, keep, doomed);
    sizer->Clear(false);
    for (wxWindow* window : doomed)
        window->Destroy();
}

} // namespace

// The style and callbacks are stored as copies, so later changes to the caller's objects do not
// reach this one. No window is made here. The parent window and the grid sizer are used later
// without a null check, so both must exist for as long as controls are built.
ControlsCreator::ControlsCreator(wxWindow* parentWindow, wxGridBagSizer* panelSizer,
                                 const ParamDescriptorGUIStyle& style,
                                 const ParamDescriptorGUI::ChangedCallback& changedCallback,
                                 const ParamDescriptorGUI::ButtonCallback& buttonCallback,
                                 const boost::shared_ptr<ci::UnitsManager>& unitsManager, const wxString& panelText)
    : m_pParentWindow(parentWindow), m_pPanelSizer(panelSizer), m_style(style), m_changedCallback(changedCallback),
      m_buttonCallback(buttonCallback), m_unitsManager(unitsManager), m_strPanelText(panelText)
{
}

ControlsCreator::ControlPtr ControlsCreator::createParamDescriptorGUI(
    const ci::ParameterMap& descriptor, const ParamDescriptorGUI::ChangedCallback& changedCallback,
    const ParamDescriptorGUI::ButtonCallback& buttonCallback,
    const boost::shared_ptr<ci::UnitsManager>& unitsManager, int descriptorChoice, const wxString& panelText)
{
    // The comparisons are exact and case sensitive. A descriptor without a type leaves this string
    // empty, so it matches none of them and reaches the base control at the end.
    std::string type;
    ci::get_param("type", descriptor, type);
    // An empty pointer differs from the base control: buildAll skips the descriptor, so its bind
    // gets no entry in the control map and takes no row.
    if (type == "irregular_spectrum")
        return {};
    if (type == "bool")
        return boost::make_shared<BoolDescriptorGUI>(descriptor, changedCallback, buttonCallback, unitsManager,
                                                     descriptorChoice);
    if (type == "choice")
        return boost::make_shared<ChoiceDescriptorGUI>(descriptor, changedCallback, buttonCallback, unitsManager,
                                                       descriptorChoice);
    if (type == "string")
        return boost::make_shared<StringDescriptorGUI>(descriptor, changedCallback, buttonCallback, unitsManager,
                                                       descriptorChoice, false);
    if (type == "int")
        return boost::make_shared<IntDescriptorGUI>(descriptor, changedCallback, buttonCallback, unitsManager,
                                                    descriptorChoice, false);
    if (type == "float")
        return boost::make_shared<FloatDescriptorGUI>(descriptor, changedCallback, buttonCallback, unitsManager,
                                                      descriptorChoice, false);
    if (type == "double")
        return boost::make_shared<DoubleDescriptorGUI>(descriptor, changedCallback, buttonCallback, unitsManager,
                                                       descriptorChoice, false);
    if (type == "color")
        return boost::make_shared<ColorDescriptorGUI>(descriptor, changedCallback, buttonCallback, unitsManager,
                                                      descriptorChoice);
    if (type == "gained_color")
        return boost::make_shared<GainedColorDescriptorGUI>(descriptor, changedCallback, buttonCallback,
                                                            unitsManager, descriptorChoice);
    if (type == "blackbody")
        return boost::make_shared<BlackbodyDescriptorGUI>(descriptor, changedCallback, buttonCallback, unitsManager,
                                                          descriptorChoice);
    if (type == "separator")
        return boost::make_shared<SeparatorDescriptorGUI>(descriptor, changedCallback, buttonCallback, unitsManager);
    if (type == "string_list")
        return boost::make_shared<StringListDescriptorGUI>(descriptor, changedCallback, buttonCallback, unitsManager,
                                                           panelText);
    if (type == "parameter_map")
        return boost::make_shared<ParameterMapDescriptorGUI>(descriptor, changedCallback, buttonCallback,
                                                             unitsManager, panelText);
    if (type == "parameter_vector")
        return boost::make_shared<ParameterVectorDescriptorGUI>(descriptor, changedCallback, buttonCallback,
                                                                unitsManager, panelText);
    if (type == "plot")
        return boost::make_shared<PlotDescriptorGUI>(descriptor, changedCallback, buttonCallback, unitsManager,
                                                     descriptorChoice);
    if (type == "multi_map")
        return boost::make_shared<MultiMapDescriptorGUI>(descriptor, changedCallback, buttonCallback, unitsManager,
                                                         panelText);
    // Two type names share one control class. They remain separate keys in a type choice, because
    // the key is the type string itself.
    if (type == "vec2" || type == "point2")
        return boost::make_shared<FloatVec2DescriptorGUI>(descriptor, changedCallback, buttonCallback, unitsManager,
                                                          descriptorChoice);
    if (type == "vec3")
        return boost::make_shared<FloatVec3DescriptorGUI>(descriptor, changedCallback, buttonCallback, unitsManager,
                                                          descriptorChoice);
    if (type == "file")
        return boost::make_shared<FileDescriptorGUI>(descriptor, changedCallback, buttonCallback, unitsManager,
                                                     descriptorChoice, panelText);
    if (type == "grid")
        return boost::make_shared<GridDescriptorGUI>(descriptor, changedCallback, buttonCallback, unitsManager,
                                                     descriptorChoice);
    if (type == "hc2d_dynamic_lag_result_dlg")
        return boost::make_shared<HC2DDynamicLagResultsDescriptorGUI>(descriptor, changedCallback, buttonCallback,
                                                                      unitsManager, descriptorChoice);
    if (type == "section_line_result_dlg")
        return boost::make_shared<SectionLineResultsDescriptorGUI>(descriptor, changedCallback, buttonCallback,
                                                                   unitsManager, descriptorChoice);
    // Any unknown type gets the base: it keeps the value and shows nothing.
    return boost::make_shared<ParamDescriptorGUI>(descriptor, changedCallback, buttonCallback, unitsManager,
                                                  descriptorChoice);
}

ControlsCreator::ControlPtr ControlsCreator::createParamDescriptorGUI(const ci::ParameterMap& descriptor,
                                                                     int descriptorChoice)
{
    ControlPtr control = createParamDescriptorGUI(descriptor, m_changedCallback, m_buttonCallback, m_unitsManager,
                                                  descriptorChoice, m_strPanelText);
    // The static factory can return an empty pointer. Initialising belongs here because only this
    // overload has a creator to hand over.
    if (control)
        control->init(this);
    return control;
}

int ControlsCreator::getSubPanelsModeStyle(const ci::ParameterMap& descriptor, int defaultMode)
{
    std::string style;
    // A missing entry and an unrecognised style both end at the default. With a default of 0,
    // "tabbed" gives 1 while a misspelt name gives 0. In buildAll a result of 1 is what causes a
    // notebook page to be made.
    if (!ci::get_param("parameter_map_style", descriptor, style))
        return defaultMode;
    if (style == "in_place")
        return 0;
    if (style == "tabbed")
        return 1;
    if (style == "popup" || style == "popup_rt")
        return 2;
    return defaultMode;
}

wxWindow* ControlsCreator::getTypeChoice(int group) const
{
    // The group is the position in the `groups` passed to createGUI, not a descriptor index. Using
    // find keeps a query for a group without a choice from adding a null entry.
    const auto it = m_choiceByGroup.find(group);
    return it != m_choiceByGroup.end() ? it->second : nullptr;
}

std::string ControlsCreator::getAlternativeKey(const ci::ParameterMap& descriptor)
{
    // This must yield the same key that getChoicesStrings stores, since buildAll searches for it
    // there to select the active entry. A "float" descriptor gives "float", while a nested map
    // gives its descriptor name, because several maps of one group would share the same type.
    std::string type;
    ci::get_param("type", descriptor, type);
    if (type != "parameter_map")
        return type;
    std::string name;
    ci::get_param("__descriptor_name__", descriptor, name);
    return name;
}

void ControlsCreator::getChoicesStrings(const std::vector<ci::ParameterMap>& descriptors,
                                        const std::vector<int>& group, wxArrayString& keys, wxArrayString& labels,
                                        bool& needChoice, bool& allMaps)
{
    // The two flags are reset here but the arrays are only appended to, so the caller passes them
    // in empty. Keys and labels grow together, so entry n of one belongs to entry n of the other.
    // For a group of a "float" and a nameless map, the result is one key, "float", and allMaps
    // false.
    needChoice = false;
    allMaps = !group.empty();
    for (const int index : group)
    {
        // An index outside the descriptor list adds no entry and leaves both flags as they were.
        if (index < 0 || index >= static_cast<int>(descriptors.size()))
            continue;
        const ci::ParameterMap& descriptor = descriptors[static_cast<size_t>(index)];
        std::string type;
        ci::get_param("type", descriptor, type);
        // The display name is changed in place, so it works on a copy and `type` stays usable as
        // the key below.
        std::string displayName = type;
        ci::getParametersDisplayTypeName(displayName);
        wxString label;
        for (const char c : displayName)
            label += wxUniChar(static_cast<unsigned char>(c));
        // An explicit type name replaces the label only. The key does not change, so renaming a
        // label cannot break the lookup of the active alternative.
        std::wstring typeName;
        if (ci::get_param("type_name", descriptor, typeName))
            label = wxString(typeName);
        bool need = false;
        if (ci::get_param("__need_type_choice__", descriptor, need) && need)
            needChoice = true;
        if (type == "parameter_map")
        {
            std::string name;
            // A map without a name gets neither key nor label, which keeps the arrays parallel. It
            // still counts as a map, so allMaps is not cleared.
            if (ci::get_param("__descriptor_name__", descriptor, name))
            {
                keys.Add(wxString::FromUTF8(name));
                labels.Add(label);
            }
        }
        else
        {
            keys.Add(wxString::FromUTF8(type));
            labels.Add(label);
            allMaps = false;
        }
    }
}

void ControlsCreator::clearChoiceTables()
{
    // These tables describe the same widgets and are emptied together. Call this only after the
    // choices are destroyed: the widgets hold raw pointers to the strings in m_choiceClientData,
    // and emptying that list frees them.
    m_choiceByGroup.clear();
    m_groupByChoice.clear();
    m_choices.clear();
    m_pageByChoice.clear();
    m_allMapsByChoice.clear();
    m_choiceClientData.clear();
}

const ControlsCreator::Controls& ControlsCreator::createGUI(const std::vector<ci::ParameterMap>& descriptors,
                                                           const std::vector<std::vector<int>>& groups,
                                                           const std::vector<int>& activeIds,
                                                           TypeChoices& typeChoices, wxWindow* choiceToKeep)
{
    // The short path needs a choice that is recorded and has a page. A choice on the panel itself
    // goes through buildAll, where a non-null pointer still means that recorded choices are kept.
    // In both paths typeChoices only has entries set, none removed, and the returned reference
    // shows the state of the latest build.
    if (choiceToKeep != nullptr && m_choices.count(choiceToKeep) != 0)
    {
        const auto page = m_pageByChoice.find(choiceToKeep);
        if (page != m_pageByChoice.end() && page->second != nullptr)
        {
            rebuildPage(choiceToKeep, page->second, descriptors, activeIds, typeChoices);
            return m_controls;
        }
    }
    buildAll(descriptors, groups, activeIds, typeChoices, choiceToKeep != nullptr);
    return m_controls;
}

void ControlsCreator::buildAll(const std::vector<ci::ParameterMap>& descriptors,
                               const std::vector<std::vector<int>>& groups, const std::vector<int>& activeIds,
                               TypeChoices& typeChoices, bool keepChoices)
{
    // The selected tab is read before the pointer is dropped, with -1 standing for none. The
    // notebook itself is an item of the grid and dies when the grid is cleared below. With the
    // pointer null, the first tabbed map makes a new one.
    const int selectedPage = m_pSubPanelsNotebook != nullptr ? m_pSubPanelsNotebook->GetSelection() : -1;
    m_pSubPanelsNotebook = nullptr;
    m_subPanelsNotebookBinds.clear();

    if (keepChoices)
    {
        // Choices on notebook pages would die with the notebook: they move to
        // the panel until the new pages take them back.
        for (wxWindow* choice : m_choices)
            if (choice->GetParent() != m_pParentWindow)
            {
                // Until it is placed again the choice belongs to no sizer of the panel, so it
                // stays hidden to avoid showing at a stale position. The loop that places it calls
                // Show.
                choice->Hide();
                choice->Reparent(m_pParentWindow);
            }
        clearSizerKeeping(m_pPanelSizer, m_pParentWindow, m_choices);
    }
    else
    {
        // Windows go first and the tables after them, since the choices point into strings the
        // tables own.
        m_pPanelSizer->Clear(true);
        clearChoiceTables();
    }
    m_controls.clear();

    int row = 0;
    int column = 0;
    for (size_t i = 0; i < groups.size(); ++i)
    {
        const std::vector<int>& group = groups[i];
        // A missing or out-of-range active id falls back to the group's first alternative. With
        // activeIds {4} and two groups, group 1 gets -1 and uses its front index, which must
        // itself be valid. A skipped group still uses up its number i, so the choice tables stay
        // aligned with `groups`.
        int active = i < activeIds.size() ? activeIds[i] : -1;
        if (active < 0 || active >= static_cast<int>(descriptors.size()))
        {
            if (group.empty())
                continue;
            active = group.front();
        }
        const ci::ParameterMap& descriptor = descriptors[static_cast<size_t>(active)];
        std::string bind;
        std::string type;
        ci::get_param("bind", descriptor, bind);
        ci::get_param("type", descriptor, type);
        const int descriptorChoice = group.size() >= 2 ? 1 : -1;
        ControlPtr control = createParamDescriptorGUI(descriptor, descriptorChoice);
        if (!control)
            continue;
        // Recorded before visibility is known, so a hidden descriptor still has a control that can
        // be found by its bind. A later group with the same bind would replace the entry.
        m_controls[bind] = control;

        // A copy is adjusted for this one control. Its orientation is forced to 0, while the
        // cursor at the end of the loop still follows the panel's own orientation in m_style.
        ParamDescriptorGUIStyle controlStyle = m_style;
        controlStyle.orientation = 0;
        bool visible = true;
        ci::get_param("visible", descriptor, visible);

        wxWindow* page = nullptr;
        if (ci::parameterIsMapType(type))
        {
            // A map with no sub-definitions has nothing to show, so it gets neither widgets nor a
            // page, though its control stays recorded.
            if (ci::getParameterSubDefinitions(descriptor).empty())
                visible = false;
            else if (visible)
            {
                controlStyle.subPanelsMode = getSubPanelsModeStyle(descriptor, m_style.subPanelsMode);
                std::string controlType;
                if (ci::get_param("control_type", descriptor, controlType) && controlType == "tree")
                    controlStyle.navigationTree = 1;
                // The page has to exist before the choice and the control are made, because both
                // become its children.
                if (controlStyle.subPanelsMode == 1)
                    page = createSubPanelsNotebookPage(row, column, descriptor);
            }
        }

        wxArrayString keys;
        wxArrayString labels;
        bool needChoice = false;
        bool allMaps = false;
        getChoicesStrings(descriptors, group, keys, labels, needChoice, allMaps);
        wxWindow* choice = nullptr;
        if (keepChoices)
        {
            // A kept choice retains its entries and selection, and just its place is renewed. It
            // is found by group number, so the groups must come in the same order as in the build
            // that made it.
            choice = getTypeChoice(static_cast<int>(i));
            if (choice != nullptr)
            {
                addDescriptorChoice(choice, row, page, m_allMapsByChoice[choice]);
                choice->Show();
                // The old page died with the old notebook. The entry must be replaced or erased,
                // or the next createGUI would hand a dead page to rebuildPage.
                if (page != nullptr)
                    m_pageByChoice[choice] = page;
                else
                    m_pageByChoice.erase(choice);
            }
        }
        else
        {
            choice = addDescriptorChoices(keys, labels, row, page, needChoice, allMaps);
            if (choice != nullptr)
            {
                m_choiceByGroup[static_cast<int>(i)] = choice;
                m_groupByChoice[choice] = static_cast<int>(i);
                m_choices.insert(choice);
                m_allMapsByChoice[choice] = allMaps;
                if (page != nullptr)
                    m_pageByChoice[choice] = page;
                // The entry of the active alternative's key, not its position
                // in the group: map alternatives without a name have no entry.
                setChoiceSelection(choice, keys.Index(wxString::FromUTF8(getAlternativeKey(descriptor))));
            }
        }
        // The choice takes a row of its own above the control. A choice on row 3 puts the control
        // on row 4, and in the vertical orientation the next group starts at 4 plus the control's
        // row count.
        if (choice != nullptr)
        {
            typeChoices[choice->GetId()] = std::make_pair(control, choice);
            ++row;
        }

        if (visible)
            control->createGUI(page != nullptr ? page : m_pParentWindow, m_pPanelSizer, controlStyle, row, column);
        // The page becomes a tab only once its content is in place.
        if (page != nullptr)
            addSubPanelsNotebookPage(descriptor, page);

        if (m_style.orientation == 0)
            row += control->getRows();
        else if (m_style.orientation == 1)
            column += control->getCols();
    }

    if (keepChoices)
    {
        // A kept choice whose group no longer exists has nowhere to go.
        for (auto it = m_choices.begin(); it != m_choices.end();)
        {
            // Clearing the grid detached the kept choices, so one that is in no sizer now was not
            // placed in this pass. It is erased from the tables before it is destroyed. Its key
            // strings stay in m_choiceClientData until the next clearChoiceTables.
            if (m_pPanelSizer->GetItem(*it) == nullptr && (*it)->GetContainingSizer() == nullptr)
            {
                wxWindow* orphan = *it;
                m_groupByChoice.erase(orphan);
                m_pageByChoice.erase(orphan);
                m_allMapsByChoice.erase(orphan);
                for (auto g = m_choiceByGroup.begin(); g != m_choiceByGroup.end();)
                    g = g->second == orphan ? m_choiceByGroup.erase(g) : std::next(g);
                it = m_choices.erase(it);
                orphan->Destroy();
            }
            else
                ++it;
        }
    }

    // The tab is restored by position, not by bind. If tab 2 was selected and only two pages
    // remain, the new notebook keeps its own selection. ChangeSelection is used because, unlike
    // SetSelection, it sends no page change events.
    if (selectedPage != -1 && m_pSubPanelsNotebook != nullptr &&
        selectedPage < static_cast<int>(m_pSubPanelsNotebook->GetPageCount()))
        m_pSubPanelsNotebook->ChangeSelection(static_cast<size_t>(selectedPage));
}

void ControlsCreator::rebuildPage(wxWindow* choice, wxWindow* page, const std::vector<ci::ParameterMap>& descriptors,
                                  const std::vector<int>& activeIds, TypeChoices& typeChoices)
{
    // Only this page's content is replaced. The notebook, the other pages and their controls stay
    // as they are.
    wxSizer* pageSizer = page->GetSizer();
    if (pageSizer != nullptr)
        clearSizerKeeping(pageSizer, page, m_choices);
    // Clearing the sizer detached the choice, so it goes back in at once. This comes before the
    // checks below, so that an early return still leaves the choice on its page.
    addDescriptorChoice(choice, 0, page, m_allMapsByChoice[choice]);

    const int group = m_groupByChoice[choice];
    if (group < 0 || group >= static_cast<int>(activeIds.size()))
        return;
    const int active = activeIds[static_cast<size_t>(group)];
    if (active < 0 || active >= static_cast<int>(descriptors.size()))
        return;
    const ci::ParameterMap& descriptor = descriptors[static_cast<size_t>(active)];
    std::string bind;
    ci::get_param("bind", descriptor, bind);

    ParamDescriptorGUIStyle controlStyle = m_style;
    controlStyle.orientation = 0;
    controlStyle.subPanelsMode = getSubPanelsModeStyle(descriptor, m_style.subPanelsMode);

    // A choice is only recorded for a group of two or more alternatives or one
    // that asks for it; the alternatives mode follows the group's size.
    std::vector<std::vector<int>> groups;
    // The groups are worked out again from the descriptors, so their order must match the one
    // under which the choice was recorded. Two alternatives give mode 1. A single alternative that
    // merely asks for a choice gives -1, as in buildAll.
    ci::groupDescriptorsByBind(descriptors, groups);
    const bool several = group < static_cast<int>(groups.size()) && groups[static_cast<size_t>(group)].size() >= 2;
    ControlPtr control = createParamDescriptorGUI(descriptor, several ? 1 : -1);
    if (!control)
        return;
    // Row 1 leaves row 0 to the choice, and the page is the parent of the new widgets. The map
    // entry is replaced afterwards, which drops its reference to the previous control of this
    // bind.
    control->createGUI(page, m_pPanelSizer, controlStyle, 1, 0);
    m_controls[bind] = control;
    // Every recorded choice stays connected, with the control of its group.
    for (const auto& [kept, keptGroup] : m_groupByChoice)
    {
        // Entries are written again for the other choices too, so a map the caller has emptied
        // ends up complete. A choice whose group has no valid active id, or whose bind has no
        // control, is left out.
        if (keptGroup < 0 || keptGroup >= static_cast<int>(activeIds.size()))
            continue;
        const int keptActive = activeIds[static_cast<size_t>(keptGroup)];
        if (keptActive < 0 || keptActive >= static_cast<int>(descriptors.size()))
            continue;
        std::string keptBind;
        ci::get_param("bind", descriptors[static_cast<size_t>(keptActive)], keptBind);
        const auto keptControl = m_controls.find(keptBind);
        if (keptControl != m_controls.end())
            typeChoices[kept->GetId()] = std::make_pair(keptControl->second, kept);
    }
    typeChoices[choice->GetId()] = std::make_pair(control, choice);
}

wxWindow* ControlsCreator::addDescriptorChoices(const wxArrayString& keys, const wxArrayString& labels, int row,
                                                wxWindow* page, bool needChoice, bool allMaps)
{
    // The test counts keys, not alternatives. A group of two where one is a nameless map has one
    // key, so it gets a choice only if an alternative asks for it.
    if (keys.size() < 2 && !needChoice)
        return nullptr;
    wxWindow* parent = page != nullptr ? page : m_pParentWindow;
    // The toolkit's own id, released with the choice: panels are rebuilt
    // for as long as the program runs.
    const wxWindowID id = wxID_ANY;
    wxWindow* choice = nullptr;
    if (ParamDescriptorGUI::m_bUseCustomControls)
    {
        auto* combo = new TorviComboBox(parent, id, wxPoint(0, -100), wxSize(-1, -1), labels,
                                        wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
        if (m_pGraphicLayout)
            m_pGraphicLayout->initControl(combo);
        // Entry n carries a pointer to its key, which lets the key be read back from the widget
        // whatever its label says. The strings are held through shared pointers because the vector
        // may move its elements as it grows, while the strings stay at their addresses.
        for (size_t n = 0; n < keys.size(); ++n)
        {
            m_choiceClientData.push_back(boost::make_shared<wxString>(keys[n]));
            combo->SetClientData(static_cast<unsigned int>(n), m_choiceClientData.back().get());
        }
        choice = combo;
    }
    else
    {
        auto* plain = new wxChoice(parent, id, wxPoint(0, -100), wxSize(-1, -1), labels, 0);
        // wxChoice does not delete untyped client data, so the strings remain owned by
        // m_choiceClientData here as well.
        for (size_t n = 0; n < keys.size(); ++n)
        {
            m_choiceClientData.push_back(boost::make_shared<wxString>(keys[n]));
            plain->SetClientData(static_cast<unsigned int>(n), m_choiceClientData.back().get());
        }
        choice = plain;
    }
    addDescriptorChoice(choice, row, page, allMaps);
    return choice;
}

void ControlsCreator::addDescriptorChoice(wxWindow* choice, int row, wxWindow* page, bool allMaps)
{
    // Serves new and kept choices alike. A sizer may only manage children of its own window, so
    // the parent is corrected before the choice is added. Index 0 puts it above whatever the page
    // already holds, and the page must have a sizer by now.
    if (page != nullptr)
    {
        if (choice->GetParent() != page)
            choice->Reparent(page);
        page->GetSizer()->Insert(0, choice, 0, wxEXPAND | wxALL, m_style.border);
        page->Layout();
        return;
    }
    if (choice->GetParent() != m_pParentWindow)
        choice->Reparent(m_pParentWindow);
    // Among nested maps the choice spans the four columns. Otherwise it takes column 1 alone and
    // leaves column 0 of that row free. The cells must be empty, as wxGridBagSizer does not accept
    // overlapping items.
    if (allMaps)
        m_pPanelSizer->Add(choice, wxGBPosition(row, 0), wxGBSpan(1, 4),
                           wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, m_style.border);
    else
        m_pPanelSizer->Add(choice, wxGBPosition(row, 1), wxGBSpan(1, 1),
                           wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, m_style.border);
}

wxWindow* ControlsCreator::createSubPanelsNotebookPage(int row, int column, const ci::ParameterMap& descriptor)
{
    // One notebook serves the tabbed maps of a build and sits where the first of them fell. With
    // such maps at rows 2 and 5, it is placed at row 2 and the second call only adds a page,
    // without using its row and column.
    if (m_pSubPanelsNotebook == nullptr)
    {
        long style = wxAUI_NB_SCROLL_BUTTONS | wxCLIP_CHILDREN;
        if (m_style.fixedWidthTabs)
            style |= wxAUI_NB_TAB_FIXED_WIDTH;
        m_pSubPanelsNotebook = new wxAuiNotebook(m_pParentWindow, wxID_ANY, wxDefaultPosition, wxDefaultSize, style);
        // The page events are connected only when the parent is a parameter panel, since the
        // handlers are its members. In another kind of window the notebook works without them.
        if (auto* panel = dynamic_cast<TorviParamsPanel*>(m_pParentWindow))
        {
            m_pSubPanelsNotebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGING,
                                       &TorviParamsPanel::OnSubPanelsNotebookPageChanging, panel);
            m_pSubPanelsNotebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED,
                                       &TorviParamsPanel::OnSubPanelsNotebookPageChanged, panel);
        }
        if (m_pGraphicLayout)
            m_pGraphicLayout->initControl(m_pSubPanelsNotebook);
        m_pPanelSizer->Add(m_pSubPanelsNotebook, wxGBPosition(row, column), wxGBSpan(1, 4), wxEXPAND | wxALL,
                           m_style.subPanelsBorder);
    }
    bool scrolled = false;
    ci::get_param("scrolled", descriptor, scrolled);
    wxWindow* page = nullptr;
    if (scrolled)
        page = new wxScrolledWindow(m_pSubPanelsNotebook, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxVSCROLL | wxHSCROLL | wxCLIP_CHILDREN | wxTAB_TRAVERSAL, "panel");
    else
        page = new wxPanel(m_pSubPanelsNotebook, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxCLIP_CHILDREN | wxTAB_TRAVERSAL, "panel");
    if (m_pGraphicLayout)
        m_pGraphicLayout->initControl(page);
    // The page owns this sizer. addDescriptorChoice relies on it to insert the choice at the top.
    // The page is a child of the notebook but not yet a tab until addSubPanelsNotebookPage runs.
    page->SetSizer(new wxBoxSizer(wxVERTICAL));
    return page;
}

void ControlsCreator::addSubPanelsNotebookPage(const ci::ParameterMap& descriptor, wxWindow* page)
{
    // The panel and its enclosing panels are listed once, so the same flags that are raised before
    // AddPage are lowered after it. If the parent is not a parameter panel, the list is empty and
    // the page is simply added.
    std::vector<TorviParamsPanel*> panels;
    for (auto* panel = dynamic_cast<TorviParamsPanel*>(m_pParentWindow); panel != nullptr;
         panel = panel->getParentParamsPanel())
        panels.push_back(panel);
    for (TorviParamsPanel* panel : panels)
        panel->m_bVetoPageChange = true;
    std::wstring name;
    ci::get_param("name", descriptor, name);
    m_pSubPanelsNotebook->AddPage(page, wxString(name), false);
    for (TorviParamsPanel* panel : panels)
        panel->m_bVetoPageChange = false;
    // Appended in step with AddPage, so entry n names the bind of page n. buildAll empties this
    // list when it drops the notebook, which keeps the two aligned.
    std::string bind;
    ci::get_param("bind", descriptor, bind);
    m_subPanelsNotebookBinds.push_back(bind);
}

} // namespace TorviKastelworksWidgets
