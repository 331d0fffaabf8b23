#pragma once

// Driving the thermal-bridge generator dialog as a user does: the node type
// chosen in the panel's type choice, lengths typed into their fields, pages
// of the node's notebook selected and the buttons pressed. Shared by the
// dialog's own tests, the main window's and the application's road test.

#include "BridgeGeneratorDlg.h"

#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"
#include "parameter/Parameters.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/MultiMapDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterMapDescriptorGUI.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/StringDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "../../customWXWidgets/wxTorviParamsPanel/TypeChoiceInput.h"

#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/textctrl.h>

#include <limits>
#include <string>
#include <vector>

namespace Veltrin::test::bridge_dialog
{

using TorviKastelworksWidgets::TorviParamsPanel;

// The nested panel that shows the map under `bind` of `panel`; null without one.
inline TorviParamsPanel* nestedPanel(const TorviParamsPanel& panel, const std::string& bind)
{
    const auto& controls = panel.getControls();
    const auto it = controls.find(bind);
    if (it == controls.end())
        return nullptr;
    if (auto* map = dynamic_cast<TorviKastelworksWidgets::ParameterMapDescriptorGUI*>(it->second.get()))
        return map->m_pSubPanel;
    if (auto* list = dynamic_cast<TorviKastelworksWidgets::MultiMapDescriptorGUI*>(it->second.get()))
        return list->getSubPanel();
    return nullptr;
}

// The first notebook below `root` (the node parameters' pages), or null.
inline wxAuiNotebook* firstNotebookBelow(wxWindow& root)
{
    for (wxWindow* child : root.GetChildren())
    {
        if (auto* book = dynamic_cast<wxAuiNotebook*>(child))
            return book;
        if (wxAuiNotebook* below = firstNotebookBelow(*child))
            return below;
    }
    return nullptr;
}

// The panel of the node's own parameters.
inline TorviParamsPanel* nodePanel(const BridgeGeneratorDlg& dialog)
{
    return nestedPanel(*dialog.getParamsPanel(), "bridge_parameters");
}

inline TorviKastelworksWidgets::MultiMapDescriptorGUI* layerList(const BridgeGeneratorDlg& dialog,
                                                                 const std::string& bind)
{
    TorviParamsPanel* node = nodePanel(dialog);
    if (!node)
        return nullptr;
    const auto it = node->getControls().find(bind);
    return it == node->getControls().end()
               ? nullptr
               : dynamic_cast<TorviKastelworksWidgets::MultiMapDescriptorGUI*>(it->second.get());
}

// The node type chosen as in the panel's type choice ("__t1__", ...).
inline bool chooseNodeType(BridgeGeneratorDlg& dialog, const std::string& nodeType)
{
    for (const auto& [id, entry] : dialog.getParamsPanel()->getTypeChoices())
        if (entry.second && ci::test::chooseAlternative(entry.second, nodeType))
            return true;
    return false;
}

// The text field of a length of the node map.
inline wxTextCtrl* lengthField(const BridgeGeneratorDlg& dialog, const std::string& bind)
{
    TorviParamsPanel* node = nodePanel(dialog);
    if (!node)
        return nullptr;
    const auto it = node->getControls().find(bind);
    return it == node->getControls().end() ? nullptr : dynamic_cast<wxTextCtrl*>(it->second->getMainWidget());
}

// A text typed into a number field in the field's unit and confirmed with Return.
inline void typeAndConfirm(wxTextCtrl& field, const wxString& text)
{
    field.SelectAll();
    field.ChangeValue(wxEmptyString);
    ci::test::typeInto(field, text);
    wxCommandEvent enter(wxEVT_TEXT_ENTER, field.GetId());
    enter.SetEventObject(&field);
    field.ProcessWindowEvent(enter);
    // The field's Enter confirms it; the loss of the focus, as a click
    // elsewhere, confirms it too.
    wxFocusEvent lost(wxEVT_KILL_FOCUS, field.GetId());
    lost.SetEventObject(&field);
    field.ProcessWindowEvent(lost);
    ci::test::processPendingEvents();
}

// A length typed in the field's unit and confirmed with Return.
inline bool typeLength(BridgeGeneratorDlg& dialog, const std::string& bind, const wxString& text)
{
    wxTextCtrl* field = lengthField(dialog, bind);
    if (!field)
        return false;
    typeAndConfirm(*field, text);
    return true;
}

inline void press(wxWindow& button)
{
    wxCommandEvent event(wxEVT_BUTTON, button.GetId());
    event.SetEventObject(&button);
    button.ProcessWindowEvent(event);
    ci::test::processPendingEvents();
}

// The panel of one entry of the node map: a boundary ("internal_boundary")
// or, with `entry`, a layer of a list ("left_layers", "left_layers 1").
inline TorviParamsPanel* entryPanel(const BridgeGeneratorDlg& dialog, const std::string& bind,
                                    const std::string& entry = std::string())
{
    TorviParamsPanel* node = nodePanel(dialog);
    TorviParamsPanel* panel = node ? nestedPanel(*node, bind) : nullptr;
    return panel && !entry.empty() ? nestedPanel(*panel, entry) : panel;
}

// The page of `entry` selected in the notebook of `bind` (the node's pages
// when `entry` is empty, a list's entries otherwise), as a click on its tab.
inline bool selectEntryPage(const BridgeGeneratorDlg& dialog, const std::string& bind,
                            const std::string& entry = std::string())
{
    TorviParamsPanel* owner = entry.empty() ? nodePanel(dialog) : entryPanel(dialog, bind);
    TorviParamsPanel* shown = entry.empty() ? entryPanel(dialog, bind) : entryPanel(dialog, bind, entry);
    if (!owner || !shown)
        return false;
    // The page is the notebook's child that holds the entry's panel.
    for (wxWindow* page = shown; page && page != owner; page = page->GetParent())
        if (auto* book = dynamic_cast<wxBookCtrlBase*>(page->GetParent()))
        {
            const int index = book->FindPage(page);
            owner->setSubpanelsNotebookSelection(index);
            ci::test::processPendingEvents();
            return index >= 0 && owner->getSubpanelsNotebookSelection() == index;
        }
        else if (auto* aui = dynamic_cast<wxAuiNotebook*>(page->GetParent()))
        {
            const int index = aui->GetPageIndex(page);
            owner->setSubpanelsNotebookSelection(index);
            ci::test::processPendingEvents();
            return index >= 0 && owner->getSubpanelsNotebookSelection() == index;
        }
    return false;
}

// The thickness of layer `layer` of list `list` ("horizontal_layers", "horizontal_layers 1")
// typed in the field's unit and confirmed, on the list's page and the layer's, selected first as
// clicks on their tabs.
inline bool typeLayerThickness(BridgeGeneratorDlg& dialog, const std::string& list, const std::string& layer,
                               const wxString& text)
{
    if (!selectEntryPage(dialog, list) || !selectEntryPage(dialog, list, layer))
        return false;
    TorviParamsPanel* panel = entryPanel(dialog, list, layer);
    if (!panel)
        return false;
    const auto it = panel->getControls().find("thickness");
    auto* field =
        it == panel->getControls().end() ? nullptr : dynamic_cast<wxTextCtrl*>(it->second->getMainWidget());
    if (!field)
        return false;
    typeAndConfirm(*field, text);
    return true;
}

// The "<<" button beside `key` ("material", "boundary_name", "climatic_zone")
// in an entry's panel.
inline wxButton* pickButton(TorviParamsPanel* entry, const std::string& key)
{
    if (!entry)
        return nullptr;
    const auto it = entry->getControls().find(key);
    auto* text = it == entry->getControls().end()
                     ? nullptr
                     : dynamic_cast<TorviKastelworksWidgets::StringDescriptorGUI*>(it->second.get());
    return text ? text->getCallbackButton() : nullptr;
}

// A number of the node map of the dialog's input; NaN without one.
inline double nodeNumber(const BridgeGeneratorDlg& dialog, const char* key)
{
    double value = std::numeric_limits<double>::quiet_NaN();
    if (const ci::ParameterMap* node = ci::pparam("bridge_parameters", dialog.m_input.parameters))
        ci::get_param(key, *node, value);
    return value;
}

inline std::string nodeType(const ci::ParameterMap& parameters)
{
    std::string type;
    if (const ci::ParameterMap* node = ci::pparam("bridge_parameters", parameters))
        ci::get_param("__descriptor_name__", *node, type);
    return type;
}

} // namespace Veltrin::test::bridge_dialog
