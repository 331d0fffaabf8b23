/*
 * Builds the dialog as the single centre pane of an AUI manager, with a preview column that takes
 * the spare width and a parameter column beside it. The controls sit inside the pane's panel, not
 * directly in the dialog. Handlers are bound last, because binding dereferences the finished
 * controls, and the destructor unbinds them before it releases the manager.
 */
#include "BridgeGeneratorBaseDlg.h"

#include "BridgeGeneratorControl.h"
#include "FormBinding.h"
#include "FormParts.h"
#include "FormResources.h"

#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviGraphicLayout/DialogReturn.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include <utility>

namespace Veltrin
{

BridgeGeneratorBaseDlg::BridgeGeneratorBaseDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                                               const wxPoint& pos, const wxSize& size, long style)
    : m_mgr(nullptr, wxAUI_MGR_DEFAULT)
{
    // The base was default-constructed, so the dialog has no native window until this call; the
    // manager and the panel below need one.
    wxDialog::Create(parent, id, title, pos, size, style);
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    m_mgr.SetManagedWindow(this);

    m_panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_mgr.AddPane(m_panel, wxAuiPaneInfo().CenterPane());

    auto* rootSizer = new wxBoxSizer(wxHORIZONTAL);
    rootSizer->Add(0, 10, 0, wxEXPAND, 5);

    auto* leftColumn = new wxBoxSizer(wxVERTICAL);
    m_bridgeGeneratorControl =
        new BridgeGeneratorControl(m_panel, wxID_ANY, wxDefaultPosition, wxSize(-1, 100),
                                   wxBORDER_SIMPLE | wxFULL_REPAINT_ON_RESIZE, "BridgeGeneratorControl");
    // Proportion 1 gives the preview the height that the button row leaves; the 100 above is its
    // least height.
    leftColumn->Add(m_bridgeGeneratorControl, 1, wxEXPAND | wxALL, 5);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    // The stock ids let wxDialog handle OK and Cancel itself, so connectHandlers has no entry for
    // either button.
    m_okButton = new wxButton(m_panel, wxID_OK, translated("OK"), wxDefaultPosition, wxDefaultSize, 0);
    TorviKastelworksWidgets::pressDefaultOnReturn(*this, *m_okButton);
    buttonRow->Add(m_okButton, 0, wxEXPAND | wxALL, 5);
    m_cancelButton =
        new wxButton(m_panel, wxID_CANCEL, translated("Cancel"), wxDefaultPosition, wxDefaultSize, 0);
    buttonRow->Add(m_cancelButton, 0, wxEXPAND | wxALL, 5);
    // Each pair deduces to a member's address and a const char*, so the three have one type, as a
    // braced list needs, and the loop can store each new button in its member.
    for (auto [member, bitmap] : {std::pair{&m_templateButton, "Icons/VeltrinBGTemplate.png"},
                                  std::pair{&m_loadButton, "Icons/VeltrinBGLoad.png"},
                                  std::pair{&m_saveButton, "Icons/VeltrinBGSave.png"}})
    {
        *member = new wxBitmapButton(m_panel, wxID_ANY, formBitmap(bitmap, wxSize(24, 24)), wxDefaultPosition,
                                     wxDefaultSize, wxBU_AUTODRAW);
        buttonRow->Add(*member, 0, wxEXPAND | wxALL, 5);
    }
    // The stretching spacer takes the row's spare width and so pushes the check box to the right
    // end.
    buttonRow->Add(0, 0, 1, wxEXPAND, 5);
    m_drawLabelsCheckBox =
        new wxCheckBox(m_panel, wxID_ANY, translated("Draw labels"), wxDefaultPosition, wxDefaultSize, 0);
    m_drawLabelsCheckBox->SetValue(true);
    buttonRow->Add(m_drawLabelsCheckBox, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    leftColumn->Add(buttonRow, 0, wxEXPAND, 5);
    rootSizer->Add(leftColumn, 1, wxEXPAND, 5);

    // The parameters scroll vertically when the dialog is lower than they
    // are (a T with its node and balcony), never sideways: the column is as
    // wide as the panel.
    m_paramsWindow = formparts::scrolledArea(m_panel, true);
    auto* rightColumn = new wxBoxSizer(wxVERTICAL);
    rightColumn->Add(new wxBoxSizer(wxHORIZONTAL), 0, wxALIGN_RIGHT | wxRIGHT, 5);
    // The panel starts at the column's top for every node type, so that the type choice above its
    // parameters stays where it is when the type changes.
    m_paramsPanel = new TorviKastelworksWidgets::TorviParamsPanel(
        m_paramsWindow, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, 7, 0, 0, 2, 5,
        "TorviParamsPanel", TorviKastelworksWidgets::ParamDescriptorGUIStyle(), {});
    rightColumn->Add(m_paramsPanel, 0, wxEXPAND | wxALL, 5);
    rightColumn->Add(0, 0, 1, wxEXPAND, 5);
    m_paramsWindow->SetSizer(rightColumn);
    // Proportion 0 keeps this column at its own width, so a wider dialog enlarges the preview
    // instead.
    rootSizer->Add(formparts::scrolledBodyRow(m_panel, m_paramsWindow, &m_paramsScrollBar), 0, wxEXPAND, 0);

    m_panel->SetSizer(rootSizer);
    m_panel->Layout();
    rootSizer->Fit(m_panel);
    // AddPane only records the pane; the manager places it in the dialog at this call.
    m_mgr.Update();

    connectHandlers(true);
}

BridgeGeneratorBaseDlg::~BridgeGeneratorBaseDlg()
{
    // The child controls still exist here, since wxWindow destroys them in its own destructor
    // after this body, so the button pointers can be dereferenced.
    const int removed = connectHandlers(false);
    wxASSERT_MSG(removed == handlerCount, "the bridge generator form left handlers connected");
    wxUnusedVar(removed);
    // The manager handles events of the dialog it manages, so it has to detach while both still
    // exist.
    m_mgr.UnInit();
}

// One list serves both directions, so each bind has its matching unbind. A full pass counts the
// close event, three buttons and the check box, 1 + 3 + 1 = 5, which must equal handlerCount; a
// new entry needs that constant raised as well.
int BridgeGeneratorBaseDlg::connectHandlers(bool connect)
{
    int count = 0;
    auto add = [&count](bool done) { count += done ? 1 : 0; };
    using Self = BridgeGeneratorBaseDlg;

    // A pointer to a virtual method dispatches on the object, so naming the base's method still
    // reaches a derived override.
    add(bindFormHandler(connect, *this, wxEVT_CLOSE_WINDOW, &Self::OnClose, this));
    add(bindFormHandler(connect, *m_templateButton, wxEVT_BUTTON, &Self::OnTemplateButton, this));
    add(bindFormHandler(connect, *m_loadButton, wxEVT_BUTTON, &Self::OnLoadButton, this));
    add(bindFormHandler(connect, *m_saveButton, wxEVT_BUTTON, &Self::OnSaveButton, this));
    add(bindFormHandler(connect, *m_drawLabelsCheckBox, wxEVT_CHECKBOX, &Self::OnDrawLabelsCheckBox, this));
    return count;
}

} // namespace Veltrin
