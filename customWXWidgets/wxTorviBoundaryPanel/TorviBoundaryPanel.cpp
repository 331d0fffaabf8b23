/*
 * Runs the panel that edits one boundary condition as a working copy, m_boundary. setBoundary
 * loads the copy and passes it on to the variant panels and header fields. Edits come back through
 * commitHeaderField, the colour and type handlers or updateBoundaryVariant, which store the new
 * value first and then call notifyModified. updateControls refreshes existing controls and calls
 * generateControls when the layout has to be rebuilt. The position of a name in the list doubles
 * as the boundary's id.
 */
#include "wxTorviBoundaryPanel/TorviBoundaryPanel.h"

#include "wxTorviBoundaryPanel/BoundaryFormBuilding.h"
#include "wxTorviBoundaryPanel/BoundaryFormResources.h"
#include "wxTorviBoundaryPanel/BoundaryPanelRules.h"
#include "wxTorviBoundaryPanel/BoundaryPropertyChoices.h"
#include "wxTorviBoundaryPanel/BoundaryPropertyRows.h"
#include "wxTorviBoundaryPanel/BoundaryTreeLibrary.h"
#include "wxTorviColorCtrl/TorviColorCtrl.h"
#include "wxTorviColorCtrl/TorviColorPanel.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviConstructionMaterialsPanel/TorviUnitsManager.h"
#include "wxTorviFieldNotice/FieldNotice.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "heat_conduction_2d/Boundary.h"
#include "math/vec4.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <wx/aui/auibook.h>
#include <wx/bmpbuttn.h>
#include <wx/gbsizer.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/stattext.h>

namespace TorviKastelworksWidgets
{

using boundary_forms::translated;

TorviBoundaryPanel::TorviBoundaryPanel(wxWindow* parent,
                                       const boost::shared_ptr<TorviGraphicLayout>& graphicLayout,
                                       wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                                       const wxString& name)
    : TorviBoundaryPanelBase(parent, id, pos, size, style), m_pGraphicLayout(graphicLayout),
      m_pUnitsManager(boost::make_shared<TorviUnitsManager>())
{
    // The order below matters: bindHandlers needs the text fields, swatch and picker that
    // createHeaderFields makes, whose pointers are null until then.
    SetName(name);
    createVariantPanels();
    fillTypeChoice();
    setUpParameterPanels();
    m_couplesGrid->SetRowLabelSize(0);
    m_groupsGrid->SetRowLabelSize(0);
    m_groupsGrid->SetColLabelSize(0);
    createHeaderFields();
    bindHandlers();
}

TorviBoundaryPanel::~TorviBoundaryPanel()
{
    // Comes first, while the library window and the property panels are still in place.
    saveLibraries();
    if (m_pLibraryWindow)
    {
        // The window outlives the panel until the toolkit deletes it: nothing
        // in it may reach the panel any more.
        m_pLibraryWindow->m_closeCallback.clear();
        m_pLibraryWindow->m_pPanel->setCallbacks({}, {}, {}, {}, {}, {}, {});
        m_pLibraryWindow->Destroy();
        m_pLibraryWindow = nullptr;
    }
    // The child windows are deleted by the base class destructor, when the members of this class
    // are already gone. Callbacks and handlers that hold this panel are therefore detached here; a
    // late focus loss would otherwise run on a half-destroyed object.
    for (const auto& [variant, panel] : m_variantPanels)
        panel->setParametersChangedCallback({});
    m_bindings.unbindAll();
    m_groupingParamsPanel->setParamsChangedCallback({});
    m_timingParamsPanel->setParamsChangedCallback({});
}

void TorviBoundaryPanel::createVariantPanels()
{
    // The variant string is both the panel's name and the key of its sub-map in m_boundary, so
    // changing one here also changes where the values are stored.
    const struct
    {
        const char* variant;
        int flags;
        const char* title;
    } pages[] = {{"flows", boundary_rows::flowsPanel, "Flows"},
                 {"dew", boundary_rows::surfacePanel, "Surf. cond."},
                 {"mold", boundary_rows::surfacePanel, "Mold"}};
    for (const auto& page : pages)
    {
        // Copied into a string of its own because the callback below captures it by value and
        // outlives both the loop and the table.
        const std::string variant = page.variant;
        auto* panel = new BoundaryPropertiesPanel(m_variantsNotebook, m_pGraphicLayout, page.flags, variant,
                                                  m_pUnitsManager,
                                                  [this, variant](const ci::ParameterMap& map, bool refresh)
                                                  { updateBoundaryVariant(variant, map, refresh); });
        // Later loops over m_variantPanels visit the panels in this order, which matters in
        // updateControls, where one panel's result affects those after it.
        m_variantPanels.emplace_back(variant, panel);
        m_variantsNotebook->AddPage(panel, translated(page.title), false);
    }
}

void TorviBoundaryPanel::fillTypeChoice()
{
    for (const auto& [label, key] : boundary_choices::typeChoices("type", {}))
    {
        // The index is taken before the key is added, so the first key gets 0, the second 1. Key
        // list, index map and choice entries must grow in step: generateControls turns a selection
        // into a key, getBoundaryTypeChoice a key into a selection.
        m_typeIndex[key] = static_cast<int>(m_typeKeys.size());
        m_typeKeys.push_back(key);
        m_typeChoice->Append(wxString(label));
    }
}

void TorviBoundaryPanel::setUpParameterPanels()
{
    using ci::heat_conduction_2d::Boundary;
    // Ties each parameter panel to its descriptors, to the method that reports its changes and to
    // the page whose background it takes.
    const struct
    {
        TorviParamsPanel* panel;
        const ci::DescriptorList& descriptors;
        void (TorviBoundaryPanel::*notifier)();
        wxWindow* page;
    } panels[] = {
        {m_groupingParamsPanel, Boundary::getGroupingParamDescriptors(),
         &TorviBoundaryPanel::OnGroupingParamsChangedNotifier, m_groupingPage},
        {m_timingParamsPanel, Boundary::getTimingParamDescriptors(),
         &TorviBoundaryPanel::OnTimingParamsChangedNotifier, m_timingPage},
    };
    for (const auto& entry : panels)
    {
        if (m_pGraphicLayout)
            entry.panel->setGraphicLayout(m_pGraphicLayout);
        entry.panel->setDescriptors(entry.descriptors, ci::ParameterMap());
        // Attached after the descriptors are set, so that filling the panel here cannot call the
        // notifier. The member pointer is copied into the lambda because the table ends with this
        // method.
        entry.panel->setParamsChangedCallback([this, notifier = entry.notifier] { (this->*notifier)(); });
        entry.panel->SetBackgroundColour(entry.page->GetBackgroundColour());
    }
}

void TorviBoundaryPanel::createHeaderFields()
{
    // Makes a text field with or without a graphic layout. The text control comes back through the
    // out pointer, while the returned window is the one to place in the sizer; the two need not be
    // the same.
    const auto field = [this](TorviTextCtrl** out, long style)
    {
        return m_pGraphicLayout
                   ? m_pGraphicLayout->createTorviTextCtrl(m_headerPanel, out, style, wxDefaultSize)
                   : TorviGraphicLayout::createTorviTextCtrlStatic(m_headerPanel, out, style, wxDefaultSize);
    };
    wxWindow* name = field(&m_nameText, wxTE_PROCESS_ENTER | wxTE_RIGHT);
    m_colorSwatch = new wxPanel(m_headerPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxBORDER_NONE | wxTAB_TRAVERSAL);
    // The swatch has no content to give it a height, so it follows the font size; -1 leaves the
    // width to the sizer.
    m_colorSwatch->SetMinSize(wxSize(-1, TorviGraphicLayout::getFontSize(m_headerPanel) + 4));
    wxWindow* notes = field(&m_notesText, wxTE_PROCESS_ENTER);
    m_groupHolder = field(&m_groupText, wxTE_PROCESS_ENTER | wxTE_RIGHT);
    // The fields fill column 1 from row 1 down: name in row 1, swatch in 2, notes in 3, group in
    // 4. The order of the list in the loop decides the rows.
    int row = 1;
    for (wxWindow* window : {name, static_cast<wxWindow*>(m_colorSwatch), notes, m_groupHolder})
        m_headerSizer->Add(window, wxGBPosition(row++, 1), wxGBSpan(1, 1), wxEXPAND | wxALL, 5);
    m_headerPanel->Layout();
    m_colorPicker = new TorviColorCtrl(m_colorSwatch, m_pGraphicLayout, true);
}

void TorviBoundaryPanel::bindHandlers()
{
    using Self = TorviBoundaryPanel;
    // Handlers are registered through m_bindings so that the destructor can undo them with one
    // call; a handler bound directly on a control would be missed there.
    m_bindings.bind(m_nameText, wxEVT_KILL_FOCUS, &Self::OnNameKillFocus, this);
    m_bindings.bind(m_nameText, wxEVT_TEXT_ENTER, &Self::OnNameTextEnter, this);
    m_bindings.bind(m_colorSwatch, wxEVT_LEFT_DOWN, &Self::OnColourLeftDown, this);
    m_bindings.bind(m_notesText, wxEVT_KILL_FOCUS, &Self::OnNotesKillFocus, this);
    m_bindings.bind(m_notesText, wxEVT_TEXT_ENTER, &Self::OnNotesTextEnter, this);
    m_bindings.bind(m_groupText, wxEVT_KILL_FOCUS, &Self::OnGroupKillFocus, this);
    m_bindings.bind(m_groupText, wxEVT_TEXT_ENTER, &Self::OnGroupTextEnter, this);
    m_bindings.bind(m_colorPicker, wxEVT_COMMAND_COLOR_PANEL_COLOR_CHANGED, &Self::OnColourChanged, this);
    m_bindings.bind(m_typeChoice, wxEVT_COMBOBOX, &Self::OnTypeChoice, this);
    m_bindings.bind(m_mainCoupleChoice, wxEVT_COMBOBOX, &Self::OnIntExtCoupleChoice, this);
    // These choices share one handler, so a change in any of them is treated as a change of the
    // whole parameter set.
    for (TorviComboBox* choice : {m_biraToleranceChoice, m_biraIntBoundaryChoice, m_biraIntIncreasedChoice,
                                  m_biraIntCavitiesIncreasedChoice, m_biraExtBoundaryChoice,
                                  m_biraExtCavitiesIncreasedChoice, m_biraExtRsbIncreasedChoice})
        m_bindings.bind(choice, wxEVT_COMBOBOX, &Self::OnBIRAParameters, this);
}

void TorviBoundaryPanel::notifyModified() const
{
    // An empty boost::function throws when called, and edits can happen before the callback is
    // assigned.
    if (m_boundaryModifiedNotification)
        m_boundaryModifiedNotification();
}

// --- tools and commands ---

void TorviBoundaryPanel::highlightTool(wxBitmapButton* button)
{
    // Clearing all the tool buttons first keeps at most one of them highlighted.
    stopOperations();
    if (m_pGraphicLayout)
        m_pGraphicLayout->highlightButton(true, button);
}

void TorviBoundaryPanel::stopOperations()
{
    // Without a graphic layout no button was ever highlighted, so there is nothing to undo.
    if (!m_pGraphicLayout)
        return;
    for (wxBitmapButton* button : {m_assignBoundaryButton, m_assignBoundaryStripButton, m_eyedropperButton})
        m_pGraphicLayout->highlightButton(false, button);
}

void TorviBoundaryPanel::OnAssignBoundary(wxCommandEvent& event)
{
    // Only the highlight changes here; the work of the tool is left to whoever receives the
    // skipped event.
    highlightTool(m_assignBoundaryButton);
    event.Skip();
}

void TorviBoundaryPanel::OnAssignBoundaryStrip(wxCommandEvent& event)
{
    highlightTool(m_assignBoundaryStripButton);
    event.Skip();
}

void TorviBoundaryPanel::OnEyedropper(wxCommandEvent& event)
{
    highlightTool(m_eyedropperButton);
    event.Skip();
}

void TorviBoundaryPanel::OnBoundariesListBoxLeftUp(wxMouseEvent& event)
{
    // Mouse events stay with their window: one level up is the panel, where
    // the bridge listens.
    event.ResumePropagation(1);
    event.Skip();
}

void TorviBoundaryPanel::OnBoundaryLibrary(wxCommandEvent& event)
{
    wxWindow* window = getLibrayFrame();
    // Show alone would leave a window that is already open behind the others; Raise brings it to
    // the front.
    window->Show();
    window->Raise();
    event.Skip();
}

void TorviBoundaryPanel::OnTypeChoice(wxCommandEvent& event)
{
    // generateControls also writes the chosen type into m_boundary, so it has to run before the
    // notification. In the reverse order a listener that reads getBoundary would still find the
    // old type.
    generateControls();
    notifyModified();
    event.Skip();
}

void TorviBoundaryPanel::OnIntExtCoupleChoice(wxCommandEvent& event)
{
    event.Skip();
}

void TorviBoundaryPanel::OnEyedropperNotifier(int id)
{
    // A row the list does not have would select nothing and send a selection
    // of it all the same.
    if (!boundary_panel::listRow(id, static_cast<int>(m_boundariesListBox->GetCount())))
        return;
    // SetSelection sends no event, so the event of a user's click is built by hand with the list
    // as its source. It is queued rather than handled at once, and therefore arrives after the row
    // below has been selected.
    wxCommandEvent event(wxEVT_LISTBOX, m_boundariesListBox->GetId());
    event.SetEventObject(m_boundariesListBox);
    event.SetInt(id);
    GetEventHandler()->AddPendingEvent(event);
    m_boundariesListBox->SetSelection(id);
}

// --- header fields ---

void TorviBoundaryPanel::commitHeaderField(const char* key, const TorviTextCtrl* field)
{
    // Unchanged text causes no notification. That matters when Enter has already stored the text
    // and the field later loses focus: the second call finds both texts equal and returns.
    const std::wstring text = field->GetValue().ToStdWstring();
    std::wstring stored;
    ci::get_param(key, m_boundary, stored);
    if (text == stored)
        return;
    ci::set_param(key, m_boundary, text);
    notifyModified();
}

void TorviBoundaryPanel::enterAsFocusLoss(wxCommandEvent& enter, TorviTextCtrl* field,
                                          void (TorviBoundaryPanel::*leave)(wxFocusEvent&))
{
    // The leave handler is called directly with a made-up event, so the text is stored while the
    // field keeps the real focus.
    wxFocusEvent focus(wxEVT_KILL_FOCUS, field->GetId());
    focus.SetEventObject(field);
    (this->*leave)(focus);
    enter.Skip();
}

void TorviBoundaryPanel::OnNameKillFocus(wxFocusEvent& event)
{
    // Done before any return, because the native control needs its focus event on both paths
    // below.
    event.Skip();
    // A condition is known by its name in the list, the tables and the
    // reports: an emptied name keeps the one it had, and the field says so.
    if (wxString(m_nameText->GetValue()).Trim(true).Trim(false).empty())
    {
        // The test above trims a copy, so a name of blanks alone counts as empty, while any other
        // name is stored with its blanks as typed.
        std::wstring stored;
        ci::get_param("name", m_boundary, stored);
        if (m_pUnitsManager)
            m_pUnitsManager->markEmptyName(m_nameText, stored, fieldNameFromLabel(m_nameLabel->GetLabel()),
                                           m_pGraphicLayout ? m_pGraphicLayout->m_warningColor : wxColour());
        else
            m_nameText->ChangeValue(stored);
        return;
    }
    // The name is no longer empty, so a mark left by an earlier attempt must go even if the text
    // turns out to equal the stored one.
    if (m_pUnitsManager)
        m_pUnitsManager->clearMark(m_nameText);
    commitHeaderField("name", m_nameText);
}

void TorviBoundaryPanel::OnNameTextEnter(wxCommandEvent& event)
{
    enterAsFocusLoss(event, m_nameText, &TorviBoundaryPanel::OnNameKillFocus);
}

void TorviBoundaryPanel::OnNotesKillFocus(wxFocusEvent& event)
{
    commitHeaderField("notes", m_notesText);
    event.Skip();
}

void TorviBoundaryPanel::OnNotesTextEnter(wxCommandEvent& event)
{
    enterAsFocusLoss(event, m_notesText, &TorviBoundaryPanel::OnNotesKillFocus);
}

void TorviBoundaryPanel::OnGroupKillFocus(wxFocusEvent& event)
{
    commitHeaderField("group", m_groupText);
    event.Skip();
}

void TorviBoundaryPanel::OnGroupTextEnter(wxCommandEvent& event)
{
    enterAsFocusLoss(event, m_groupText, &TorviBoundaryPanel::OnGroupKillFocus);
}

void TorviBoundaryPanel::paintSwatch()
{
    // Black is the starting value in case the boundary has no colour.
    ci::math::vec4<float> colour(0.0f, 0.0f, 0.0f, 0.0f);
    ci::get_param("color", m_boundary, colour);
    using boundary_panel::swatchComponent;
    // The stored alpha is ignored: the swatch is always drawn opaque.
    m_colorSwatch->SetBackgroundColour(
        wxColour(swatchComponent(colour.x), swatchComponent(colour.y), swatchComponent(colour.z), 255));
    m_colorSwatch->Refresh();
}

void TorviBoundaryPanel::OnColourLeftDown(wxMouseEvent& event)
{
    ci::math::vec4<float> colour(0.0f, 0.0f, 0.0f, 0.0f);
    ci::get_param("color", m_boundary, colour);
    // The picker opens against the swatch's right edge, in screen coordinates: a swatch at (400,
    // 300) that is 120 wide puts it at (520, 300).
    m_colorPicker->Move(m_colorSwatch->GetScreenPosition() + wxPoint(m_colorSwatch->GetSize().x, 0));
    // Set before Show, so that the picker appears with the boundary's own colour and not the one
    // picked last.
    m_colorPicker->setRGB(color::Rgb(colour.x, colour.y, colour.z));
    m_colorPicker->Show();
    event.Skip();
}

void TorviBoundaryPanel::OnColourChanged(wxCommandEvent& /*event*/)
{
    // The picker can still report a colour after the header has been disabled. IsEnabled also
    // takes the parents into account, so disabling m_headerPanel is enough to stop the change
    // here.
    if (!m_colorSwatch->IsEnabled())
        return;
    const color::Rgb picked = m_colorPicker->getRGB();
    using boundary_panel::swatchComponent;
    // Painted from the picked colour, since paintSwatch reads m_boundary, which does not hold the
    // new colour yet.
    m_colorSwatch->SetBackgroundColour(
        wxColour(swatchComponent(picked.x), swatchComponent(picked.y), swatchComponent(picked.z), 255));
    m_colorSwatch->Refresh();
    ci::math::vec4<float> stored(0.0f, 0.0f, 0.0f, 0.0f);
    ci::get_param("color", m_boundary, stored);
    // Picking the colour the boundary already has must not count as an edit.
    if (boundary_panel::sameColour(stored, picked))
        return;
    ci::set_param("color", m_boundary, ci::math::vec4<float>(picked.x, picked.y, picked.z, 1.0f));
    notifyModified();
}

// --- the boundary being edited ---

void TorviBoundaryPanel::setBoundary(const ci::ParameterMap& boundary, int row)
{
    // getBoundary returns a reference to m_boundary, so a caller may hand the working copy itself
    // back just to refresh the display.
    if (&boundary != &m_boundary)
        m_boundary = boundary;
    // With -1, or a row the list does not have, the current selection stays as it is.
    if (row != -1)
    {
        if (const auto shown =
                boundary_panel::listRow(row, static_cast<int>(m_boundariesListBox->GetCount())))
            m_boundariesListBox->SetSelection(*shown);
    }
    // The variant panels must hold the new sub-maps before updateControls asks them to refresh.
    // False leaves it to updateControls to find out whether a rebuild is needed.
    updateVariants();
    updateControls(false);
}

void TorviBoundaryPanel::updateBoundariesList(const std::vector<std::wstring>& names, int selection)
{
    m_boundariesListBox->Clear();
    wxArrayString rows;
    for (const std::wstring& name : names)
        rows.Add(wxString(name));
    if (!rows.empty())
        m_boundariesListBox->Append(rows);
    // Clear has dropped the old selection, so an invalid one leaves no row selected. With three
    // names and a selection of -1, nothing is selected, "id" becomes -1, and the next
    // updateControls disables the header.
    if (const auto row = boundary_panel::listRow(selection, static_cast<int>(names.size())))
        m_boundariesListBox->SetSelection(*row);
    ci::set_param("id", m_boundary, selection);
    for (const auto& [variant, panel] : m_variantPanels)
        panel->setBoundaryNames(names);
}

void TorviBoundaryPanel::updateVariants()
{
    int id = 0;
    ci::get_param("id", m_boundary, id);
    for (const auto& [variant, panel] : m_variantPanels)
    {
        const ci::ParameterMap* sub = nullptr;
        // A variant missing from the boundary is passed as an empty map, so that the panel does
        // not go on showing the values of the boundary before it.
        panel->setVariant(ci::get_param(variant.c_str(), m_boundary, sub) && sub ? *sub : ci::ParameterMap(),
                          id);
    }
}

void TorviBoundaryPanel::updateBoundaryVariant(const std::string& variant, const ci::ParameterMap& map,
                                               bool refresh)
{
    // Stored before the notification and the refresh, since both work from m_boundary. This is
    // where the callback given to each variant panel in createVariantPanels ends up.
    ci::set_param(variant, m_boundary, map);
    notifyModified();
    if (refresh)
        updateControls(true);
}

int TorviBoundaryPanel::getBoundaryTypeChoice() const
{
    std::string type;
    // -1 stands both for a boundary without a type and for a type the choice does not offer;
    // updateControls treats the two alike.
    if (!ci::get_param("type", m_boundary, type))
        return -1;
    const auto it = m_typeIndex.find(type);
    return it == m_typeIndex.end() ? -1 : it->second;
}

void TorviBoundaryPanel::updateControls(bool force)
{
    const int type = getBoundaryTypeChoice();
    if (type == -1 || m_boundariesListBox->GetSelection() == wxNOT_FOUND)
    {
        // The controls are disabled and rebuilt only on the change from enabled to disabled;
        // further calls without a boundary return at once. IsThisEnabled looks at the header's own
        // state, so a disabled parent does not confuse the test.
        if (m_headerPanel->IsThisEnabled())
        {
            m_headerPanel->Enable(false);
            m_variantsNotebook->Enable(false);
            generateControls();
        }
        return;
    }
    // Coming back from the disabled state needs a full rebuild, even if the caller did not ask for
    // one.
    if (!m_headerPanel->IsThisEnabled())
        force = true;
    m_headerPanel->Enable(true);
    m_variantsNotebook->Enable(true);

    std::wstring text;
    ci::get_param("name", m_boundary, text);
    // The mark is dropped only when the field is about to show different text; a refresh with the
    // same name leaves it alone.
    if (m_pUnitsManager && m_nameText->GetValue() != wxString(text))
        m_pUnitsManager->clearMark(m_nameText);
    // ChangeValue sends no text event, so filling the fields from the boundary is not taken for
    // typing.
    m_nameText->ChangeValue(text);
    std::string typeKey;
    ci::get_param("type", m_boundary, typeKey);
    for (const auto& [variant, panel] : m_variantPanels)
    {
        panel->setBoundaryType(typeKey);
        // A panel that returns true turns force on for the panels after it and for the rebuild at
        // the end. If "dew" does so, "mold" is updated with force, but "flows" has already had its
        // turn.
        if (panel->updateControls(force))
            force = true;
    }
    paintSwatch();
    // Emptied before each read, so that the name cannot turn up in the group field, or the group
    // in the notes, if the read stores nothing.
    text.clear();
    ci::get_param("group", m_boundary, text);
    m_groupText->ChangeValue(text);
    text.clear();
    ci::get_param("notes", m_boundary, text);
    m_notesText->ChangeValue(text);
    if (m_typeChoice->GetSelection() != type)
    {
        // The choice must match the boundary before generateControls runs, because that method
        // copies the choice's type into m_boundary. With the previous selection still in place it
        // would overwrite the type of the boundary just loaded.
        m_typeChoice->SetSelection(type);
        force = true;
    }
    if (force)
        generateControls();
}

void TorviBoundaryPanel::generateControls()
{
    // Used to lay out the panels when nothing is selected in the choice; in that case the
    // boundary's own type is not touched.
    std::string typeKey = "environment_air";
    const int selection = m_typeChoice->GetSelection();
    if (selection >= 0 && selection < static_cast<int>(m_typeKeys.size()))
    {
        typeKey = m_typeKeys[static_cast<std::size_t>(selection)];
        ci::set_param("type", m_boundary, typeKey);
    }
    // A single page needs no tabs, so a height of 0 hides the strip; -1 returns to the automatic
    // height.
    m_variantsNotebook->SetTabCtrlHeight(m_variantsNotebook->GetPageCount() < 2 ? 0 : -1);
    // An adiabatic boundary shows no variant pages at all.
    m_variantsNotebook->Show(typeKey != "adiabatic");
    for (const auto& [variant, panel] : m_variantPanels)
    {
        // The panel has to know the type and have its values up to date before it builds its
        // controls from them.
        panel->setBoundaryType(typeKey);
        panel->updateControls(false);
        panel->generateControls();
    }
    // Measured only now, because the rebuilt panels may be taller or shorter than before. Only the
    // height is fixed; the width stays free to follow the window.
    wxSize size;
    computeNotebookMinSize(m_variantsNotebook, size);
    m_variantsNotebook->SetMinSize(wxSize(-1, size.y));
    computeNotebookMinSize(m_globalNotebook, size);
    m_globalNotebook->SetMinSize(wxSize(-1, size.y));
    Layout();
    if (wxWindow* parent = GetParent())
    {
        // The scrollable height of the parent follows the new content; without this, controls
        // added at the bottom could be out of reach.
        parent->SetVirtualSize(wxSize(-1, parent->GetBestVirtualSize().y));
        parent->Layout();
    }
}

void TorviBoundaryPanel::computeNotebookMinSize(wxAuiNotebook* notebook, wxSize& size)
{
    // Finds the largest width and height over all pages, so that changing tabs does not resize the
    // notebook. Pages of 300 x 180 and 260 x 240 with tabs 24 high give 300 x 284, that is 240 +
    // 24 + 20.
    size = wxSize(-1, -1);
    for (size_t i = 0; i < notebook->GetPageCount(); ++i)
    {
        wxWindow* page = notebook->GetPage(i);
        page->Layout();
        // Fit shrinks or grows the page to what its sizer needs, so the size read below is the
        // content's; a page without a sizer counts with its current size.
        if (wxSizer* sizer = page->GetSizer())
            sizer->Fit(page);
        const wxSize pageSize = page->GetSize();
        size.x = std::max(size.x, pageSize.x);
        size.y = std::max(size.y, pageSize.y);
    }
    // Without pages both values stay -1, which callers can pass on as "no minimum".
    if (size.x != -1 && size.y != -1)
        size.y += notebook->GetTabCtrlHeight() + 20;
}

void TorviBoundaryPanel::updateOutput(const wxString& text)
{
    // SetLabelText shows an ampersand as it is, where SetLabel would take it for a mnemonic.
    m_outputText->SetLabelText(text);
    wrapOutput(GetSize().x);
}

wxString TorviBoundaryPanel::outputText() const
{
    return m_outputText->GetLabelText();
}

void TorviBoundaryPanel::wrapOutput(int width)
{
    // Wrap puts line breaks into the label itself, so those of the last call are turned back into
    // blanks first; otherwise the text could not spread out again when the panel gets wider. Line
    // breaks in the message itself are lost in the same way.
    wxString text = m_outputText->GetLabelText();
    text.Replace("\n", " ");
    m_outputText->SetLabelText(text);
    // Keeps 30 pixels free: a panel 430 wide wraps its text at 400.
    m_outputText->Wrap(width - 30);
}

// --- what the tab and the bridge hand on to the property panels ---

void TorviBoundaryPanel::setFolders(const wxString& folder0, const wxString& folder1, const wxString& folder2,
                                    const wxString& folder3)
{
    // Kept here as well as passed on, so the panel still has the folders for its own use later.
    m_folder0 = folder0;
    m_folder1 = folder1;
    m_folder2 = folder2;
    m_folder3 = folder3;
    for (const auto& [variant, panel] : m_variantPanels)
        panel->setFolders(folder0, folder1, folder2, folder3);
}

void TorviBoundaryPanel::setGlobalParametersValidator(
    const boost::shared_ptr<ci::ParameterMapAlgorithmValidator>& validator)
{
    // The variant panels are all made in the constructor, so one pass reaches each of them.
    // Nothing is kept here: a panel added later would have to be given the validator separately.
    for (const auto& [variant, panel] : m_variantPanels)
        panel->setGlobalParametersValidator(validator);
}

void TorviBoundaryPanel::setClimaticCountries(
    const boost::shared_ptr<const ci::heat_conduction_2d::ClimaticCountryList>& countries)
{
    // The shared pointer keeps the list alive for this panel too, not just for the variant panels.
    m_climaticCountries = countries;
    for (const auto& [variant, panel] : m_variantPanels)
        panel->setClimaticCountries(countries);
}

void TorviBoundaryPanel::setGetBoundariesCallback(const GetBoundariesCallback& callback)
{
    // Unlike the callbacks set below, this one is also kept in a member of this panel.
    m_getBoundariesCallback = callback;
    for (const auto& [variant, panel] : m_variantPanels)
        panel->setGetBoundariesCallback(callback);
}

void TorviBoundaryPanel::setGetBoundaryParametersCallback(
    const BoundaryPropertiesPanel::GetBoundaryParametersCallback& callback)
{
    for (const auto& [variant, panel] : m_variantPanels)
        panel->setGetBoundaryParametersCallback(callback);
}

void TorviBoundaryPanel::setConnectedBoundariesCallback(
    const BoundaryPropertiesPanel::ConnectedBoundariesCallback& callback)
{
    for (const auto& [variant, panel] : m_variantPanels)
        panel->setConnectedBoundariesCallback(callback);
}

void TorviBoundaryPanel::setUsedBoundaryCallback(
    const BoundaryPropertiesPanel::UsedBoundaryCallback& callback)
{
    for (const auto& [variant, panel] : m_variantPanels)
        panel->setUsedBoundaryCallback(callback);
}

void TorviBoundaryPanel::setFindMaterialCallback(
    const BoundaryPropertiesPanel::FindMaterialCallback& callback)
{
    for (const auto& [variant, panel] : m_variantPanels)
        panel->setFindMaterialCallback(callback);
}

} // namespace TorviKastelworksWidgets
