/*
 * Runs the material editor panel: it holds one edited material, keeps the controls in step with it
 * and hands changes on through callbacks. A new material comes from the kind choice, from the
 * library window or from setMaterial, replaces the contents of m_material and is then shown by
 * updateControls. The tool buttons only mark the chosen tool here and let their events pass on to
 * handlers bound elsewhere. Modifying is a cycle: startModifyingCycle shows the apply rows and the
 * OK button, OnOKButton runs the ticked callbacks, and stopOperations restores the tools.
 */
#include "wxTorviConstructionMaterialsPanel/TorviConstructionMaterialsPanel.h"

#include "wxTorviColorCtrl/TorviColorCtrl.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviConstructionMaterials2/TorviConstructionMaterials.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wx_utility/ClientData.h"
#include "wx_utility/gui/WindowPlacement.h"

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>

namespace TorviKastelworksWidgets
{

using ci::heat_conduction_2d::Material;

TorviConstructionMaterialsPanel::TorviConstructionMaterialsPanel(
    wxWindow* parent, const boost::shared_ptr<TorviGraphicLayout>& layout, wxWindowID id, const wxPoint& pos,
    const wxSize& size, long kindMask, long style, const wxString& name)
    : TorviConstructionMaterialsPanelBase(parent, id, pos, size, style),
      m_material(boost::make_shared<Material>()), m_graphicLayout(layout)
{
    SetName(name);
    const std::vector<MaterialChoiceEntry> kinds = materialKindEntries(kindMask);
    // Indexed by kind value, so the values must stay within 0 to 10; -1 marks a kind the mask
    // leaves out.
    m_kindToChoice.assign(11, -1);
    for (const MaterialChoiceEntry& entry : kinds)
    {
        // The size is read before the push, which gives the entry's own index. With kinds 0 and 4
        // offered, m_choiceToKind is {0, 4}, m_kindToChoice[0] is 0 and m_kindToChoice[4] is 1.
        // The combo box entries must be appended in the same order.
        m_kindToChoice[std::size_t(entry.value)] = int(m_choiceToKind.size());
        m_choiceToKind.push_back(entry.value);
        m_pTypeChoice->Append(entry.label);
    }
    createParametersSizer();
    m_pColorPicker = new TorviColorCtrl(m_pColourSwatch, m_graphicLayout, true);
    {
        const wxSize size = m_pTextureButton->GetSize();
        // A button without a size yet would give an empty image, so each side is at least one
        // pixel.
        wxImage blank(std::max(size.x, 1), std::max(size.y, 1));
        blank.SetRGB(wxRect(blank.GetSize()), 200, 200, 200);
        m_blankTexture = wxBitmap(blank);
        m_pTextureButton->SetBitmap(m_blankTexture);
        m_pTextureButton->SetBitmapMargins(0, 0);
    }
    bindAppearance(true);
    // The apply rows and the OK button belong to the modify cycle and stay hidden until
    // startModifyingCycle.
    for (std::size_t i = 0; i < 4; ++i)
        m_pMainSizer->Show(m_applyRows[i], false, true);
    m_pOKButton->Hide();
    m_kindButtons = {{Material::Standard, m_pStandardButton},
                     {Material::Adiabatic, m_pAdiabaticButton},
                     {Material::Insulation10077, m_pInsulationButton},
                     {Material::StandardSegment, m_pSegmentButton},
                     {Material::Transparent, m_pTransparentButton},
                     {Material::Cavity, m_pCavityButton},
                     {Material::Gas, m_pGasButton}};
    m_pTypeChoice->Bind(wxEVT_COMBOBOX, &TorviConstructionMaterialsPanel::OnTypeChoice, this);
    Layout();
}

// Takes back the bindings, so that no event reaches a handler of this panel while it is being torn
// down.
TorviConstructionMaterialsPanel::~TorviConstructionMaterialsPanel()
{
    bindRows(false);
    bindAppearance(false);
    m_pTypeChoice->Unbind(wxEVT_COMBOBOX, &TorviConstructionMaterialsPanel::OnTypeChoice, this);
}

// --- the edited material ---

const Material& TorviConstructionMaterialsPanel::getMaterial(bool copyTexture) const
{
    // The result refers to one shared copy that the next call overwrites, so a caller that needs
    // it longer must copy it. Working on a copy also keeps checkGotMaterial from changing the
    // edited material.
    m_gotMaterial = *m_material;
    if (copyTexture)
        checkGotMaterial(m_gotMaterial);
    return m_gotMaterial;
}

void TorviConstructionMaterialsPanel::setMaterial(const Material& material)
{
    *m_material = material;
    // A gas carries a single conductivity, which is spread over the three components: 0.025
    // becomes {0.025, 0.025, 0.025}.
    if (m_material->m_type == Material::Gas)
        m_material->m_conductivity = {material.m_dGasConductivity, material.m_dGasConductivity,
                                      material.m_dGasConductivity};
    updateControls(false);
}

bool TorviConstructionMaterialsPanel::validColor() const
{
    // A negative component means that no colour is set; a NaN fails the comparison too and counts
    // as invalid.
    const auto& c = m_material->m_color;
    return c.x >= 0.0f && c.y >= 0.0f && c.z >= 0.0f;
}

void TorviConstructionMaterialsPanel::fixColor() const
{
    // Without the callback the list stays empty and the colour is chosen with no other materials
    // to compare. The method is const, yet it changes the edited material through the pointer.
    std::vector<Material> section;
    if (m_projectMaterialsCallback)
        m_projectMaterialsCallback(section, true);
    fixMaterialColor(*m_material, section);
}

// --- kinds ---

void TorviConstructionMaterialsPanel::OnTypeChoice(wxCommandEvent& event)
{
    // With nothing selected the index is -1; the event then passes on and the material stays as it
    // is.
    const int selected = m_pTypeChoice->GetSelection();
    if (selected < 0 || std::size_t(selected) >= m_choiceToKind.size())
    {
        event.Skip();
        return;
    }
    const int kind = m_choiceToKind[std::size_t(selected)];
    if (!kindChangeAllowed(m_bModifyingCycle, m_material->m_type, kind))
    {
        // The combo box already shows the refused kind, so it is set back to the kind the material
        // still has. The event passes on all the same, and later handlers find the material
        // unchanged.
        m_pTypeChoice->SetSelection(m_kindToChoice[std::size_t(m_material->m_type)]);
        event.Skip();
        return;
    }
    Freeze();
    // The thickness belongs to the construction rather than to the kind: an edited 0.2 remains 0.2
    // whatever the library entry or the default holds.
    const double thickness = m_material->m_dThickness;
    const int previousKind = m_material->m_type;
    Material material;
    // The library is asked first. Before initMaterialLibrary there is no window, the test stops at
    // the null pointer and the default material of the kind is used.
    const bool found = m_libraryWindow && m_libraryWindow->m_pBrowser->findMaterial(
                                              static_cast<Material::Type>(kind), 1, 2, material, true);
    if (!found)
        TorviConstructionMaterialsWidget::makeDefaultMaterial(static_cast<Material::Type>(kind), material);
    *m_material = material;
    m_material->m_dThickness = thickness;
    // The choice already shows the new kind, so the refresh would not see
    // the change of kind: the rows of the new kind are placed here.
    updateControls(kind != previousKind);
    Thaw();
    event.Skip();
}

void TorviConstructionMaterialsPanel::materialTypeShortcut(Material::Type kind)
{
    // A kind that the mask left out has no entry in the combo box, so its shortcut does nothing.
    if (kind < 0 || std::size_t(kind) >= m_kindToChoice.size() || m_kindToChoice[std::size_t(kind)] < 0)
        return;
    const int entry = m_kindToChoice[std::size_t(kind)];
    m_pTypeChoice->SetSelection(entry);
    // Setting the selection from code does not run the handler, so it is called directly with an
    // event built here. A shortcut thus passes the same checks as a choice made by hand.
    wxCommandEvent choice(wxEVT_COMBOBOX, m_pTypeChoice->GetId());
    choice.SetInt(entry);
    choice.SetEventObject(m_pTypeChoice);
    OnTypeChoice(choice);
}

// Stamps out one click handler per kind button. The skip comes after the material has changed, so
// handlers that run later on the same click see the new kind.
#define VELTRIN_KIND_SHORTCUT(handler, kind)                                                                 \
    void TorviConstructionMaterialsPanel::handler(wxCommandEvent& event)                                     \
    {                                                                                                        \
        materialTypeShortcut(kind);                                                                          \
        event.Skip();                                                                                        \
    }
VELTRIN_KIND_SHORTCUT(OnStandardMaterialButton, Material::Standard)
VELTRIN_KIND_SHORTCUT(OnAdiabaticMaterialButton, Material::Adiabatic)
VELTRIN_KIND_SHORTCUT(On10077InsulationMaterialButton, Material::Insulation10077)
VELTRIN_KIND_SHORTCUT(OnStandardSegmentMaterialButton, Material::StandardSegment)
VELTRIN_KIND_SHORTCUT(OnTransparentMaterialButton, Material::Transparent)
VELTRIN_KIND_SHORTCUT(OnCavityMaterialButton, Material::Cavity)
VELTRIN_KIND_SHORTCUT(OnGasMaterialButton, Material::Gas)
#undef VELTRIN_KIND_SHORTCUT

// --- tools and the modify cycle ---

std::vector<wxBitmapButton*> TorviConstructionMaterialsPanel::modeButtons() const
{
    // The tools that exclude one another. Erasing everything is a single action and not a tool, so
    // its button is absent and gets no highlight.
    return {m_pFillButton, m_pModifyButton, m_pEyedropperButton, m_pEraseButton, m_pEraseSegmentButton};
}

void TorviConstructionMaterialsPanel::highlight(wxBitmapButton* button, bool on) const
{
    if (m_graphicLayout)
        m_graphicLayout->highlightButton(on, button);
}

void TorviConstructionMaterialsPanel::selectMode(wxBitmapButton* pressed)
{
    // The old highlights are cleared first, which leaves the pressed button as the one marked.
    for (wxBitmapButton* button : modeButtons())
        highlight(button, false);
    highlight(pressed, true);
}

void TorviConstructionMaterialsPanel::OnFillButton(wxCommandEvent& event)
{
    // Fill stays enabled during the modify cycle and serves as a way out of it. The cycle has to
    // end before the highlight is set, because stopOperations clears the highlights.
    if (m_bModifyingCycle)
        stopOperations();
    selectMode(m_pFillButton);
    event.Skip();
}

void TorviConstructionMaterialsPanel::OnModifyButton(wxCommandEvent& event)
{
    // This marks the tool but does not begin the cycle; that happens when startModifyingCycle is
    // called.
    selectMode(m_pModifyButton);
    event.Skip();
}

void TorviConstructionMaterialsPanel::OnEyedropperButton(wxCommandEvent& event)
{
    selectMode(m_pEyedropperButton);
    event.Skip();
}

void TorviConstructionMaterialsPanel::OnEraseButton(wxCommandEvent& event)
{
    selectMode(m_pEraseButton);
    event.Skip();
}

void TorviConstructionMaterialsPanel::OnEraseSegmentButton(wxCommandEvent& event)
{
    selectMode(m_pEraseSegmentButton);
    event.Skip();
}

void TorviConstructionMaterialsPanel::OnEraseAllButton(wxCommandEvent& event)
{
    // Nothing is erased here; the click goes on to the handlers bound from outside.
    event.Skip();
}

// Needed after rows are shown or hidden: the panel takes its new size first, so the callback's
// owner can arrange its surroundings around the final size.
void TorviConstructionMaterialsPanel::layoutChanged()
{
    Layout();
    m_pMainSizer->Fit(this);
    if (m_layoutModifiedCallback)
        m_layoutModifiedCallback();
}

void TorviConstructionMaterialsPanel::startModifyingCycle()
{
    Freeze();
    m_pModifyButton->SetBackgroundColour(wxColour(255, 0, 0));
    // Tools that would interfere with the area being modified are locked until stopOperations.
    // Fill is left out of the list on purpose of OnFillButton, which ends the cycle.
    for (wxWindow* button :
         {static_cast<wxWindow*>(m_pEraseButton), static_cast<wxWindow*>(m_pEraseSegmentButton),
          static_cast<wxWindow*>(m_pEraseAllButton), static_cast<wxWindow*>(m_pModifyButton),
          static_cast<wxWindow*>(m_pEyedropperButton)})
        button->Disable();
    m_pMainSizer->Show(m_applyRows[0], true, true);
    m_pMainSizer->Show(m_applyRows[1], true, true);
    // Rows 2 and 3 exclude each other: the plain layout shows rows 0, 1 and 2, the 3D layout rows
    // 0, 1 and 3.
    m_pMainSizer->Show(m_applyRows[2], !m_b3DLayout, true);
    // The thickness tick is cleared at each start, so one left from an earlier cycle cannot take
    // effect unnoticed, least of all in the 3D layout, where its row is hidden.
    m_applyBoxes[2]->SetValue(false);
    m_pMainSizer->Show(m_applyRows[3], m_b3DLayout, true);
    m_pOKButton->Show();
    layoutChanged();
    // The flag is set after layoutChanged, so the layout callback still sees the panel as outside
    // the cycle.
    m_bModifyingCycle = true;
    Thaw();
}

// Also works when no cycle is running: the buttons are simply enabled again and hideOKButton
// returns early.
void TorviConstructionMaterialsPanel::stopOperations()
{
    Freeze();
    for (wxBitmapButton* button : modeButtons())
        highlight(button, false);
    for (wxWindow* button :
         {static_cast<wxWindow*>(m_pFillButton), static_cast<wxWindow*>(m_pEraseButton),
          static_cast<wxWindow*>(m_pEraseSegmentButton), static_cast<wxWindow*>(m_pEraseAllButton),
          static_cast<wxWindow*>(m_pModifyButton), static_cast<wxWindow*>(m_pEyedropperButton)})
        button->Enable();
    hideOKButton();
    m_bModifyingCycle = false;
    Thaw();
}

void TorviConstructionMaterialsPanel::hideOKButton()
{
    // The OK button and the apply rows are shown together, so its state tells whether there is
    // something to hide. Returning here spares a new layout and a needless layout callback.
    if (!m_pOKButton->IsShown())
        return;
    Freeze();
    for (wxSizer* row : m_applyRows)
        m_pMainSizer->Show(row, false, true);
    m_pOKButton->Hide();
    layoutChanged();
    Thaw();
}

void TorviConstructionMaterialsPanel::OnOKButton(wxCommandEvent& event)
{
    // This tick is no action of its own; it widens the two same-material callbacks below to the
    // other components.
    const bool everyComponent = m_applyBoxes[3]->GetValue();
    // The callbacks run while the cycle is still on, name before colour, then thickness. Passing
    // false hands over the material with its texture ids as they are, which the comparison with
    // existing materials relies on.
    if (m_applyBoxes[0]->GetValue() && m_applyToSameNameCallback)
        m_applyToSameNameCallback(getMaterial(false), everyComponent);
    if (m_applyBoxes[1]->GetValue() && m_applyToSameColorTexCallback)
        m_applyToSameColorTexCallback(getMaterial(false), everyComponent);
    if (m_applyBoxes[2]->GetValue() && m_applyThicknessToAllCallback)
        m_applyThicknessToAllCallback();
    stopOperations();
    event.Skip();
}

void TorviConstructionMaterialsPanel::toggle(int row, wxMouseEvent& event)
{
    // The tick is just stored; nothing is applied until OnOKButton reads the boxes.
    m_applyBoxes[std::size_t(row)]->SetValue(!m_applyBoxes[std::size_t(row)]->GetValue());
    event.Skip();
}

void TorviConstructionMaterialsPanel::OnApplyToSameNameMaterials(wxMouseEvent& event)
{
    toggle(0, event);
}
void TorviConstructionMaterialsPanel::OnApplyToSameColorTexMaterials(wxMouseEvent& event)
{
    toggle(1, event);
}
void TorviConstructionMaterialsPanel::OnApplyThicknessToAll(wxMouseEvent& event)
{
    toggle(2, event);
}
void TorviConstructionMaterialsPanel::OnApplyToEveryComponent(wxMouseEvent& event)
{
    toggle(3, event);
}

// --- the library window ---

void TorviConstructionMaterialsPanel::setFolders(const wxString& applicationFolder,
                                                 const wxString& dataFolder, const wxString& userDataFolder,
                                                 const wxString& fontsFolder)
{
    // Call this before initMaterialLibrary, which passes three of these folders to the library
    // window when it is built; a later change does not reach an open window.
    m_applicationFolder = applicationFolder;
    m_dataFolder = dataFolder;
    m_userDataFolder = userDataFolder;
    m_fontsFolder = fontsFolder;
}

void TorviConstructionMaterialsPanel::initMaterialLibrary(const PanelImageLibraries& libraries,
                                                          int targetIndex)
{
    if (m_libraryWindow)
    {
        if (m_libraryWindow->IsShown())
            m_libraryWindow->Close(false);
        // The window goes through the toolkit's Destroy instead of delete, so events still under
        // way for it can be dealt with. The pointer is cleared at once because the other methods
        // test it before use.
        m_libraryWindow->Destroy();
        m_libraryWindow = nullptr;
    }
    // Stored before the new window is built, since the window's callbacks lead to
    // checkGotMaterial, which reads both.
    m_imageLibraries = libraries;
    m_imageLibraryIndex = targetIndex;
    using namespace boost::placeholders;
    m_libraryWindow = new TorviConstructionMaterials(
        this, m_applicationFolder, m_dataFolder, m_userDataFolder, libraries, m_graphicLayout,
        boost::bind(&TorviConstructionMaterialsPanel::libraryMaterialChanged, this, _1),
        boost::bind(&TorviConstructionMaterialsPanel::getLibraryMaterial, this, _1),
        boost::bind(&TorviConstructionMaterialsPanel::getAllMaterials, this, _1));
}

void TorviConstructionMaterialsPanel::OnMaterialLibrary(wxCommandEvent& event)
{
    if (m_libraryWindow)
    {
        // Beside the editor, whose fields show at once what the library makes current.
        if (!m_libraryWindow->IsShown())
        {
            // The panel itself serves as the anchor when there is no library button.
            const wxWindow& button =
                m_pLibraryButton != nullptr ? static_cast<const wxWindow&>(*m_pLibraryButton) : *this;
            // Placed just when it was hidden, so a window the user has moved keeps its place and
            // is merely raised.
            m_libraryWindow->showAt(
                ci::wx::besideControl(button, ci::wx::paneRect(*this), m_libraryWindow->GetSize()));
        }
        m_libraryWindow->Raise();
    }
    event.Skip();
}

void TorviConstructionMaterialsPanel::closeLibraryDlg()
{
    if (m_libraryWindow)
        m_libraryWindow->Close(false);
}

void TorviConstructionMaterialsPanel::saveLibraries()
{
    if (m_libraryWindow && m_libraryWindow->m_pBrowser)
        m_libraryWindow->m_pBrowser->saveLibraries();
}

bool TorviConstructionMaterialsPanel::findMaterial(const std::wstring& name, int library, Material& material,
                                                   bool checkTexture)
{
    // Without a library window the search reports false and leaves the material untouched.
    return m_libraryWindow &&
           m_libraryWindow->m_pBrowser->findMaterial(name, library, 3, material, checkTexture);
}

void TorviConstructionMaterialsPanel::libraryMaterialChanged(const Material& material)
{
    *m_material = material;
    const auto& c = m_material->m_color;
    // The negated tests also catch NaN: both -1 and NaN fail the comparison with 0 and lead to
    // fixColor. The colour is repaired before the controls and the callback, so both get the final
    // one.
    if (!(c.x >= 0.0f) || !(c.y >= 0.0f) || !(c.z >= 0.0f))
        fixColor();
    updateControls(false);
    if (m_materialModifiedCallback)
        m_materialModifiedCallback();
}

bool TorviConstructionMaterialsPanel::getLibraryMaterial(Material& material) const
{
    // The library gets a copy with its texture matched to the panel's image libraries; the edited
    // material keeps its own ids.
    material = *m_material;
    checkGotMaterial(material);
    return true;
}

void TorviConstructionMaterialsPanel::getAllMaterials(std::vector<Material>& materials)
{
    if (!m_projectMaterialsCallback)
        return;
    // Without the callback the list is left as it came. The materials it delivers have their
    // textures adjusted in place, so the caller's list is ready to use.
    m_projectMaterialsCallback(materials, false);
    for (Material& material : materials)
        checkGotMaterial(material);
}

void TorviConstructionMaterialsPanel::checkGotMaterial(Material& material) const
{
    rehomeTexture(material, m_imageLibraries, m_imageLibraryIndex);
}

void TorviConstructionMaterialsPanel::setCustomOneClickSendToScene(bool enable)
{
    // The setting lives in the library window, so it has to be made after initMaterialLibrary and
    // again after a rebuild.
    if (m_libraryWindow)
        m_libraryWindow->m_pBrowser->m_pPersonalPanel->m_bOneClickSendToScene = enable;
}

void TorviConstructionMaterialsPanel::enableCustomGetControls(bool enable)
{
    if (m_libraryWindow)
        m_libraryWindow->m_pBrowser->m_pPersonalPanel->m_bGetControlsEnabled = enable;
}

// --- theming ---

void TorviConstructionMaterialsPanel::setGraphicLayout()
{
    if (!m_graphicLayout)
        return;
    const std::pair<wxBitmapButton*, const char*> sources[] = {
        {m_pFillButton, "tiw_tcmp_fillMaterial_48x48.png"},
        {m_pModifyButton, "tiw_tcmp_modifyMaterial_48x48.png"},
        {m_pEyedropperButton, "tiw_tcmp_materialEyedropper_48x48.png"},
        {m_pEraseButton, "tiw_tcmp_removeMaterial_48x48.png"},
        {m_pEraseSegmentButton, "tiw_tcmp_removeSegmentMaterial_48x48.png"},
        {m_pEraseAllButton, "tiw_tcmp_removeAllMaterials_48x48.png"},
        {m_pStandardButton, "tiw_tcmp_standardMaterial_24x24.png"},
        {m_pAdiabaticButton, "tiw_tcmp_adiabaticMaterial_24x24.png"},
        {m_pInsulationButton, "tiw_tcmp_insulationMaterial_24x24.png"},
        {m_pSegmentButton, "tiw_tcmp_standardSegmentMaterial_24x24.png"},
        {m_pTransparentButton, "tiw_tcmp_transparentMaterial_24x24.png"},
        {m_pCavityButton, "tiw_tcmp_cavityMaterial_24x24.png"},
        {m_pGasButton, "tiw_tcmp_gasMaterial_24x24.png"},
    };
    // The window owns its client object and deletes the former one, so calling this again replaces
    // the names without a leak. They are attached before the layout runs over the controls.
    for (const auto& [button, source] : sources)
        button->SetClientObject(new ci::wx::ClientData("original_bitmap_filename", source));
    m_graphicLayout->initControl(static_cast<wxWindow*>(this));
    setGraphicLayout(this);
}

void TorviConstructionMaterialsPanel::setGraphicLayout(wxWindow* window)
{
    if (!m_graphicLayout || !window)
        return;
    if (m_pColorPicker)
        m_graphicLayout->initControl(m_pColorPicker);
    for (wxWindow* child : window->GetChildren())
    {
        // The library window is a child of this panel but a top-level window, so it is left out of
        // the panel's theming.
        if (child->IsTopLevel())
            continue;
        // The order of the tests matters. The texture button shows a material's picture and must
        // be caught before the other bitmap buttons, and a wxBitmapButton is also a wxButton, so
        // the plain button test comes later. Nested panels are walked by recursion. A 48-pixel
        // bitmap passes true as the size flag, a 24-pixel one false.
        if (child == m_pTextureButton)
            m_graphicLayout->initControl(child);
        else if (auto* bitmapButton = dynamic_cast<wxBitmapButton*>(child))
            m_graphicLayout->initControl(bitmapButton, bitmapButton->GetBitmap().GetWidth() > 24);
        else if (auto* combo = dynamic_cast<TorviComboBox*>(child))
            m_graphicLayout->initControl(combo);
        else if (auto* text = dynamic_cast<wxStaticText*>(child))
            text->SetForegroundColour(m_graphicLayout->m_foregroundColor);
        else if (auto* panel = dynamic_cast<wxPanel*>(child))
            setGraphicLayout(panel);
        else if (auto* button = dynamic_cast<wxButton*>(child))
            m_graphicLayout->initControl(button);
        else
            m_graphicLayout->initControl(child);
    }
}

// --- layout switches ---

void TorviConstructionMaterialsPanel::enableFeatureGlaser(bool enable)
{
    // An unchanged setting returns here, which avoids placing the rows again; the true below
    // forces that even though the kind is the same.
    if (enable == m_bFeatureGlaser)
        return;
    m_bFeatureGlaser = enable;
    updateControls(true);
}

void TorviConstructionMaterialsPanel::enableFeatureAdvanced(bool enable)
{
    if (enable == m_bFeatureAdvanced)
        return;
    m_bFeatureAdvanced = enable;
    updateControls(true);
}

void TorviConstructionMaterialsPanel::dynamicLayout(bool enable)
{
    if (enable == m_bDynamicLayout)
        return;
    m_bDynamicLayout = enable;
    // The controls take the material's current values before they are generated anew for the other
    // layout.
    updateControls(false);
    generateControls();
}

void TorviConstructionMaterialsPanel::version3DLayout()
{
    // Read by startModifyingCycle, so it takes effect when the next cycle starts; rows already on
    // view do not change.
    m_b3DLayout = true;
}

void TorviConstructionMaterialsPanel::PXLayout(bool /*a*/, bool /*b*/)
{
    // A one-way switch: the first call turns the layout on, later calls return here, and both
    // arguments are ignored.
    if (m_bPXLayoutApplied)
        return;
    m_bPXLayoutApplied = true;
    TorviConstructionMaterialsWidget::m_bPXLayout = true;
}

} // namespace TorviKastelworksWidgets
