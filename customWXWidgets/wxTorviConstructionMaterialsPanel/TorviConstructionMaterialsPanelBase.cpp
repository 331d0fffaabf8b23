/*
 * Builds the fixed part of the panel's form out of nested sizers and ties its controls to virtual
 * handlers. The constructor creates the controls, lays them out, sizes the panel and then calls
 * connect to bind the handlers; the destructor calls it again to unbind them. The handlers here
 * just skip their events, so a click without an override goes on to whoever listens further up. An
 * override in a derived panel is reached through the same binding, because the bound member
 * functions are virtual.
 */
#include "wxTorviConstructionMaterialsPanel/TorviConstructionMaterialsPanelBase.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraphicLayout/IconFile.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace TorviKastelworksWidgets
{

namespace
{
// Makes one borderless picture button as a child of `parent`, which from then on owns it. The tool
// tip is looked up in the translation catalogue, so callers pass the untranslated English text.
wxBitmapButton* bitmapButton(wxWindow* parent, const char* icon, const char* toolTip, int side, bool autoDraw)
{
    // A picture that cannot be loaded is replaced by a blank square, so the button still exists
    // and takes its place in the form. `side` is the size of that square alone: a picture that
    // does load is used at its own size. With side 48 the fallback is 48 by 48 pixels.
    const wxBitmap bitmap = loadIconFile(icon).value_or(blankIcon(wxSize(side, side)));
    auto* button = new wxBitmapButton(parent, wxID_ANY, bitmap, wxDefaultPosition, wxDefaultSize,
                                      wxBORDER_NONE | (autoDraw ? wxBU_AUTODRAW : 0));
    button->SetToolTip(wxGetTranslation(toolTip));
    return button;
}
} // namespace

// The order matters at the end: connect dereferences the control pointers, so it has to come after
// the last control is made. The controls are owned by the panel as their parent, and the sizers by
// the main sizer they are nested in.
TorviConstructionMaterialsPanelBase::TorviConstructionMaterialsPanelBase(wxWindow* parent, wxWindowID id,
                                                                         const wxPoint& pos,
                                                                         const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style)
{
    m_pMainSizer = new wxBoxSizer(wxVERTICAL);

    // The two rows of tools and the kind choice share one block. The block is centred in the
    // panel, while the choice expands to the block's width, which the wider of its rows
    // determines.
    auto* block = new wxBoxSizer(wxVERTICAL);
    auto* tools1 = new wxBoxSizer(wxHORIZONTAL);
    m_pFillButton = bitmapButton(this, "Icons/fillMaterial.png", "Assign materials", 48, false);
    m_pModifyButton = bitmapButton(this, "Icons/modifyMaterial.png", "Modify material", 48, false);
    m_pEyedropperButton = bitmapButton(this, "Icons/materialEyedropper.png", "Get materials", 48, false);
    for (wxWindow* b : {m_pFillButton, m_pModifyButton, m_pEyedropperButton})
        tools1->Add(b, 0, wxALL, 2);
    auto* tools2 = new wxBoxSizer(wxHORIZONTAL);
    m_pEraseButton = bitmapButton(this, "Icons/removeMaterial.png", "Erase materials", 48, false);
    m_pEraseSegmentButton =
        bitmapButton(this, "Icons/removeSegmentMaterial.png", "Erase segment materials", 48, false);
    m_pEraseAllButton = bitmapButton(this, "Icons/removeAllMaterials.png", "Erase all materials", 48, false);
    for (wxWindow* b : {m_pEraseButton, m_pEraseSegmentButton, m_pEraseAllButton})
        tools2->Add(b, 0, wxALL, 2);
    // No entries are added here; the derived panel holds the tables that translate between an
    // entry's position and a material kind.
    m_pTypeChoice = new TorviComboBox(this, true);
    block->Add(tools1, 0, wxALIGN_CENTER);
    block->Add(tools2, 0, wxALIGN_CENTER);
    block->Add(m_pTypeChoice, 0, wxEXPAND | wxALL, 2);
    m_pMainSizer->Add(block, 0, wxALIGN_CENTER | wxALL, 5);

    // The seven shortcut buttons are split four and three over two centred rows. Unlike the 48
    // pixel tools above, they ask for wxBU_AUTODRAW.
    auto* kinds1 = new wxBoxSizer(wxHORIZONTAL);
    m_pStandardButton =
        bitmapButton(this, "Icons/standardMaterial.png", "Select standard material", 24, true);
    m_pAdiabaticButton =
        bitmapButton(this, "Icons/adiabaticMaterial.png", "Select adiabatic material", 24, true);
    m_pInsulationButton = bitmapButton(this, "Icons/insulation10077Material.png",
                                       "Select 10077-2 panel insulation material", 24, true);
    m_pSegmentButton =
        bitmapButton(this, "Icons/standardSegmentMaterial.png", "Select segment material", 24, true);
    for (wxWindow* b : {m_pStandardButton, m_pAdiabaticButton, m_pInsulationButton, m_pSegmentButton})
        kinds1->Add(b, 0, wxALL, 2);
    auto* kinds2 = new wxBoxSizer(wxHORIZONTAL);
    m_pTransparentButton =
        bitmapButton(this, "Icons/transparentMaterial.png", "Select transparent material", 24, true);
    m_pCavityButton = bitmapButton(this, "Icons/cavityMaterial.png", "Select cavity material", 24, true);
    m_pGasButton = bitmapButton(this, "Icons/gasMaterial.png", "Select gas material", 24, true);
    for (wxWindow* b : {m_pTransparentButton, m_pCavityButton, m_pGasButton})
        kinds2->Add(b, 0, wxALL, 2);
    m_pMainSizer->Add(kinds1, 0, wxALIGN_CENTER);
    m_pMainSizer->Add(kinds2, 0, wxALIGN_CENTER);
    m_pMainSizer->AddSpacer(10);

    m_pLibraryButton = new wxButton(this, wxID_ANY, wxGetTranslation("Library"), wxDefaultPosition,
                                    wxDefaultSize, wxBORDER_NONE);
    m_pLibraryButton->SetToolTip(wxGetTranslation("Open material library"));
    m_pMainSizer->Add(m_pLibraryButton, 0, wxALIGN_CENTER | wxALL, 5);

    // The position in this list is the row's identity: the boxes, texts and sizers are stored
    // under the same index, and connect picks the click handler by it. Moving a text here means
    // moving its handler there too; index 2, for example, is the thickness row and goes to
    // OnApplyThicknessToAll.
    const char* applyTexts[] = {"Apply to materials with the same name",
                                "Apply to materials with the same color or texture",
                                "Apply thickness to all materials", "Apply to every component"};
    for (std::size_t i = 0; i < 4; ++i)
    {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        // The box gets no label of its own because the wording sits in a separate static text, so
        // a click on the words does not toggle the box by itself and needs a handler.
        m_applyBoxes[i] = new wxCheckBox(this, wxID_ANY, wxString());
        m_applyTexts[i] = new wxStaticText(this, wxID_ANY, wxGetTranslation(applyTexts[i]));
        row->Add(m_applyBoxes[i], 0, wxALL | wxALIGN_CENTER_VERTICAL, 2);
        row->Add(m_applyTexts[i], 0, wxALL | wxALIGN_CENTER_VERTICAL, 2);
        m_pMainSizer->Add(row, 0, wxLEFT | wxRIGHT, 5);
        // Keeping the sizer lets later code address a box and its text as one row of the main
        // sizer.
        m_applyRows[i] = row;
    }
    // The row for every component starts ticked, the other three unticked. SetValue sends no check
    // box event, so nobody is told of this initial state.
    m_applyBoxes[3]->SetValue(true);
    m_pOKButton =
        new wxButton(this, wxID_ANY, wxGetTranslation("OK"), wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    m_pMainSizer->Add(m_pOKButton, 0, wxALIGN_CENTER | wxALL, 5);

    // From here the panel owns the main sizer and, through it, the nested ones; none of them may
    // be deleted by hand.
    SetSizer(m_pMainSizer);
    Layout();
    // Fit shrinks or grows the panel to the least size its contents need, so the `size` given to
    // the constructor does not survive this line.
    m_pMainSizer->Fit(this);
    connect(true);
}

// The derived part is already destroyed here, but the child windows still exist, since the window
// base class destroys them later. That is why the controls can still be unbound through their
// pointers.
TorviConstructionMaterialsPanelBase::~TorviConstructionMaterialsPanelBase()
{
    connect(false);
}

// Binding and unbinding run through one list, so the two cannot drift apart: a control added here
// is handled in both directions.
void TorviConstructionMaterialsPanelBase::connect(bool bind)
{
    // The lambda is generic because the buttons take handlers of wxCommandEvent and the texts
    // handlers of wxMouseEvent.
    const auto link = [bind, this](wxEvtHandler* source, auto type, auto handler)
    {
        // Unbind finds a binding only when the event type, the method and the handler object match
        // those given to Bind, so both branches must pass the same three.
        if (bind)
            source->Bind(type, handler, this);
        else
            source->Unbind(type, handler, this);
    };
    using Self = TorviConstructionMaterialsPanelBase;
    link(m_pFillButton, wxEVT_BUTTON, &Self::OnFillButton);
    link(m_pModifyButton, wxEVT_BUTTON, &Self::OnModifyButton);
    link(m_pEyedropperButton, wxEVT_BUTTON, &Self::OnEyedropperButton);
    link(m_pEraseButton, wxEVT_BUTTON, &Self::OnEraseButton);
    link(m_pEraseSegmentButton, wxEVT_BUTTON, &Self::OnEraseSegmentButton);
    link(m_pEraseAllButton, wxEVT_BUTTON, &Self::OnEraseAllButton);
    link(m_pStandardButton, wxEVT_BUTTON, &Self::OnStandardMaterialButton);
    link(m_pAdiabaticButton, wxEVT_BUTTON, &Self::OnAdiabaticMaterialButton);
    link(m_pInsulationButton, wxEVT_BUTTON, &Self::On10077InsulationMaterialButton);
    link(m_pSegmentButton, wxEVT_BUTTON, &Self::OnStandardSegmentMaterialButton);
    link(m_pTransparentButton, wxEVT_BUTTON, &Self::OnTransparentMaterialButton);
    link(m_pCavityButton, wxEVT_BUTTON, &Self::OnCavityMaterialButton);
    link(m_pGasButton, wxEVT_BUTTON, &Self::OnGasMaterialButton);
    link(m_pLibraryButton, wxEVT_BUTTON, &Self::OnMaterialLibrary);
    // The clicks are taken from the texts, not from the boxes: a box toggles natively, whereas the
    // words beside it react only through these links.
    link(m_applyTexts[0], wxEVT_LEFT_DOWN, &Self::OnApplyToSameNameMaterials);
    link(m_applyTexts[1], wxEVT_LEFT_DOWN, &Self::OnApplyToSameColorTexMaterials);
    link(m_applyTexts[2], wxEVT_LEFT_DOWN, &Self::OnApplyThicknessToAll);
    link(m_applyTexts[3], wxEVT_LEFT_DOWN, &Self::OnApplyToEveryComponent);
    link(m_pOKButton, wxEVT_BUTTON, &Self::OnOKButton);
}

// Skip marks the event as not finished. A button event is a command event, so it then climbs to
// the parent windows, where the panel's owner can catch it. An override that leaves out the Skip
// stops it at the panel.
void TorviConstructionMaterialsPanelBase::OnFillButton(wxCommandEvent& event)
{
    event.Skip();
}
void TorviConstructionMaterialsPanelBase::OnModifyButton(wxCommandEvent& event)
{
    event.Skip();
}
void TorviConstructionMaterialsPanelBase::OnEyedropperButton(wxCommandEvent& event)
{
    event.Skip();
}
void TorviConstructionMaterialsPanelBase::OnEraseButton(wxCommandEvent& event)
{
    event.Skip();
}
void TorviConstructionMaterialsPanelBase::OnEraseSegmentButton(wxCommandEvent& event)
{
    event.Skip();
}
void TorviConstructionMaterialsPanelBase::OnEraseAllButton(wxCommandEvent& event)
{
    event.Skip();
}
void TorviConstructionMaterialsPanelBase::OnStandardMaterialButton(wxCommandEvent& event)
{
    event.Skip();
}
void TorviConstructionMaterialsPanelBase::OnAdiabaticMaterialButton(wxCommandEvent& event)
{
    event.Skip();
}
void TorviConstructionMaterialsPanelBase::On10077InsulationMaterialButton(wxCommandEvent& event)
{
    event.Skip();
}
void TorviConstructionMaterialsPanelBase::OnStandardSegmentMaterialButton(wxCommandEvent& event)
{
    event.Skip();
}
void TorviConstructionMaterialsPanelBase::OnTransparentMaterialButton(wxCommandEvent& event)
{
    event.Skip();
}
void TorviConstructionMaterialsPanelBase::OnCavityMaterialButton(wxCommandEvent& event)
{
    event.Skip();
}
void TorviConstructionMaterialsPanelBase::OnGasMaterialButton(wxCommandEvent& event)
{
    event.Skip();
}
void TorviConstructionMaterialsPanelBase::OnMaterialLibrary(wxCommandEvent& event)
{
    event.Skip();
}
// Mouse events do not climb to parent windows as command events do. Skipping here lets the text's
// remaining handlers and its default processing see the click, but a listener must be bound to the
// text itself.
void TorviConstructionMaterialsPanelBase::OnApplyToSameNameMaterials(wxMouseEvent& event)
{
    event.Skip();
}
void TorviConstructionMaterialsPanelBase::OnApplyToSameColorTexMaterials(wxMouseEvent& event)
{
    event.Skip();
}
void TorviConstructionMaterialsPanelBase::OnApplyThicknessToAll(wxMouseEvent& event)
{
    event.Skip();
}
void TorviConstructionMaterialsPanelBase::OnApplyToEveryComponent(wxMouseEvent& event)
{
    event.Skip();
}
// The form does nothing on OK by itself: it neither hides the apply rows nor reads their boxes, so
// ending a modify cycle is up to the override or a listener.
void TorviConstructionMaterialsPanelBase::OnOKButton(wxCommandEvent& event)
{
    event.Skip();
}

} // namespace TorviKastelworksWidgets
