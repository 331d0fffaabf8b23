#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterMapDescriptorGUI.h"

#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUIUtil.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterMapRules.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ResultWindowPlacement.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviParamsPanel/TorviParamsScrolledDlg.h"

#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include "math/vec2.h"
#include "parameter/ParameterComparison.h"
#include "parameter/Parameters.h"

#include <wx/button.h>
#include <wx/clntdata.h>
#include <wx/gbsizer.h>
#include <wx/intl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace TorviKastelworksWidgets
{

bool ParameterMapDescriptorGUI::m_bValueCompleteCheck = true;

namespace
{

const long popupDialogStyle =
    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER | wxCLIP_CHILDREN;

bool readOnlyOf(const ci::ParameterMap& descriptor)
{
    bool readOnly = false;
    ci::get_param("read_only", descriptor, readOnly);
    return readOnly;
}

// The size at which a popup shows all it holds.
wxSize contentSizeOf(wxDialog& dialog)
{
    if (const auto* scrolled = dynamic_cast<const TorviParamsScrolledDlg*>(&dialog))
        return scrolled->contentSize();
    return dialog.GetBestSize();
}

} // namespace

ParameterMapDescriptorGUI::ParameterMapDescriptorGUI(const ci::ParameterMap& descriptor,
                                                     const ChangedCallback& changedCallback,
                                                     const ButtonCallback& buttonCallback,
                                                     const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                                     const wxString& folder)
    : ParamDescriptorGUI(descriptor, changedCallback, buttonCallback, unitsManager, -1), m_folder(folder)
{
}

ParameterMapDescriptorGUI::~ParameterMapDescriptorGUI()
{
    if (auto* subPanel = dynamic_cast<TorviParamsPanel*>(m_subPanel.get()))
        subPanel->setParamsChangedCallback({});
    if (TorviParamsWindow* window = getSubDlg())
    {
        window->setParamsChangedCallback({});
        m_pSubDlg->Destroy();
    }
}

void ParameterMapDescriptorGUI::checkValue(boost::any& value) const
{
    std::vector<ci::ParameterMap> storage;
    checkNestedMapValue(value, m_descriptor, getSubDescriptors(m_descriptor, storage), m_bValueCompleteCheck);
}

void ParameterMapDescriptorGUI::checkValue(const ci::ParameterMap& value, ci::ParameterMap& result,
                                           const ci::ParameterMap& subDescriptor) const
{
    checkNestedMapEntry(value, result, subDescriptor);
}

void ParameterMapDescriptorGUI::set(const boost::any& value)
{
    boost::any checked = value;
    checkValue(checked);
    m_parameters = boost::any_cast<const ci::ParameterMap&>(checked);
    m_value = std::move(checked);
    if (m_pSubPanel != nullptr)
        m_pSubPanel->setParametersInternal(m_parameters);
}

void ParameterMapDescriptorGUI::getTopLeftCorner(wxPoint& corner) const
{
    if (m_pSubPanel != nullptr)
        corner = m_pSubPanel->GetPosition();
    else if (m_pEditButton != nullptr)
        corner = m_pEditButton->GetPosition();
}

void ParameterMapDescriptorGUI::enableInputs(bool enable)
{
    if (m_pSubPanel != nullptr)
        m_pSubPanel->enableInputs(enable);
    if (m_pEditButton != nullptr)
        m_pEditButton->Enable(enable);
}

void ParameterMapDescriptorGUI::closeChildWindows()
{
    wxDialog* dialog = m_pSubDlg.get();
    if (dialog == nullptr || dialog->IsModal())
        return;
    updateSubDlg();
    if (dialog->IsShown())
        dialog->Hide();
}

bool ParameterMapDescriptorGUI::hasSubDlgOpen() const
{
    const wxDialog* dialog = m_pSubDlg.get();
    return dialog != nullptr && dialog->IsShown();
}

void ParameterMapDescriptorGUI::createGUI(wxWindow* parent, wxGridBagSizer* sizer,
                                          const ParamDescriptorGUIStyle& style, int row, int col)
{
    m_pParentWindow = parent;
    m_style = style;
    // A copy: the view behind the sub-descriptors may be a buffer that the
    // nested panel's own reads reuse.
    std::vector<ci::ParameterMap> storage;
    const std::vector<ci::ParameterMap> subDescriptors = getSubDescriptors(m_descriptor, storage);
    wxSize size;
    getSize(m_descriptor, "size", size, m_pControlsCreator != nullptr ? m_pControlsCreator->getGraphicLayout()
                                                                        : boost::shared_ptr<TorviGraphicLayout>());
    switch (style.subPanelsMode)
    {
    case 0:
        createInPlaceGUI(parent, sizer, row, col, subDescriptors, size);
        break;
    case 1:
        createTabbedGUI(parent, subDescriptors, size);
        break;
    case 2:
        createPopupGUI(parent, sizer, row, col);
        break;
    default:
        break;
    }
}

void ParameterMapDescriptorGUI::createPopupGUI(wxWindow* parent, wxGridBagSizer* sizer, int row, int col)
{
    if (wxDialog* dialog = m_pSubDlg.get(); dialog != nullptr && dialog->IsShown())
        dialog->Hide();
    const boost::shared_ptr<TorviGraphicLayout> layout =
        m_pControlsCreator != nullptr ? m_pControlsCreator->getGraphicLayout() : nullptr;

    std::string controlType;
    ci::get_param("control_type", m_descriptor, controlType);
    wxString text = wxGetTranslation("Edit");
    int buttonColumn = col + 2;
    if (controlType == "just_button")
    {
        std::wstring name;
        ci::get_param("name", m_descriptor, name);
        text = wxString(name);
        buttonColumn = col;
    }
    else
        addLabel(m_descriptor, layout, parent, sizer, m_style, row, col, false, false, 1, nullptr, true);

    m_pEditButton = new wxButton(parent, wxID_ANY, text, wxPoint(0, -100), wxDefaultSize, wxBU_EXACTFIT);
    sizer->Add(m_pEditButton, wxGBPosition(row, buttonColumn), wxGBSpan(1, 1),
               wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, m_style.border);
    if (layout)
        layout->initControl(m_pEditButton);

    if (m_style.navigationTree == 1)
    {
        std::string bind;
        ci::get_param("bind", m_descriptor, bind);
        m_pEditButton->SetClientObject(new wxStringClientData(wxString::FromUTF8(bind)));
        if (auto* panel = dynamic_cast<TorviParamsPanel*>(parent))
            m_pEditButton->Bind(wxEVT_BUTTON, &TorviParamsPanel::OnEditSubParam, panel);
    }
    else
        m_pEditButton->Bind(wxEVT_BUTTON, &ParameterMapDescriptorGUI::OnEdit, this);
    m_iRows = 1;
    m_iCols = 3;
}

void ParameterMapDescriptorGUI::createInPlaceGUI(wxWindow* parent, wxGridBagSizer* sizer, int row, int col,
                                                 const std::vector<ci::ParameterMap>& subDescriptors,
                                                 const wxSize& size)
{
    auto* enclosing = dynamic_cast<TorviParamsPanel*>(parent);
    // The nested panel aligns its grid as the enclosing one does.
    const long flags = enclosing != nullptr ? enclosing->getFlags() : 0;
    m_pSubPanel = new TorviParamsPanel(parent, wxID_ANY, wxDefaultPosition, size, wxTAB_TRAVERSAL, flags,
                                       m_style.orientation, 0, m_style.border, m_style.subPanelsBorder,
                                       "TorviParamsPanel", m_style, m_buttonCallback);
    connectSubPanel(enclosing);
    if (!subDescriptors.empty())
    {
        m_pSubPanel->m_bNoParentLayout = enclosing != nullptr && enclosing->m_bNoParentLayout;
        m_pSubPanel->setDescriptors(subDescriptors, ci::ParameterMap());
        m_pSubPanel->m_bNoParentLayout = false;
    }

    std::wstring name;
    ci::get_param("name", m_descriptor, name);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, parent, wxString(name));
    if (m_pControlsCreator != nullptr && m_pControlsCreator->getGraphicLayout())
        m_pControlsCreator->getGraphicLayout()->initControl(box->GetStaticBox());
    box->GetStaticBox()->Move(-1000, -1000);
    sizer->Add(box, wxGBPosition(row, col), wxGBSpan(1, 4), wxEXPAND | wxALL, m_style.border);
    box->Add(m_pSubPanel, 0, wxEXPAND | wxALL, m_style.border);
    m_iRows = 1;
    m_iCols = 4;
}

void ParameterMapDescriptorGUI::createTabbedGUI(wxWindow* page, const std::vector<ci::ParameterMap>& subDescriptors,
                                                const wxSize& size)
{
    // The page lies in the enclosing panel's notebook.
    wxWindow* notebook = page->GetParent();
    auto* enclosing = notebook != nullptr ? dynamic_cast<TorviParamsPanel*>(notebook->GetParent()) : nullptr;
    wxSizer* pageSizer = page->GetSizer();
    if (pageSizer == nullptr)
    {
        pageSizer = new wxBoxSizer(wxVERTICAL);
        page->SetSizer(pageSizer);
    }
    // A page reads from its top: one lower than the notebook's tallest page
    // keeps its free room below its rows, not in a band above them.
    const long flags = enclosing != nullptr ? enclosing->getFlags() : 0;
    m_pSubPanel = new TorviParamsPanel(page, wxID_ANY, wxDefaultPosition, size, wxTAB_TRAVERSAL, flags,
                                       m_style.orientation, m_style.subPanelsMode, m_style.border,
                                       m_style.subPanelsBorder, "TorviParamsPanel", m_style, m_buttonCallback);
    std::wstring name;
    ci::get_param("name", m_descriptor, name);
    std::wstring typeName;
    if (ci::get_param("type_name", m_descriptor, typeName))
        name += L" - " + typeName;
    m_pSubPanel->SetLabel(wxString(name));
    connectSubPanel(enclosing);
    if (!subDescriptors.empty())
        m_pSubPanel->setDescriptorsInternal(subDescriptors, ci::ParameterMap());

    pageSizer->Add(m_pSubPanel, 0, wxEXPAND | wxALL, m_style.border);
    pageSizer->AddStretchSpacer(1);
    m_iRows = 1;
    m_iCols = 4;
}

void ParameterMapDescriptorGUI::connectSubPanel(TorviParamsPanel* enclosing)
{
    m_subPanel = m_pSubPanel;
    if (enclosing != nullptr)
        m_pSubPanel->setParentParamsPanel(enclosing);
    else if (m_pControlsCreator != nullptr && m_pControlsCreator->getGraphicLayout())
        m_pSubPanel->setGraphicLayout(m_pControlsCreator->getGraphicLayout());
    m_pSubPanel->setPanelText(m_folder);
    m_pSubPanel->setParamsChangedCallback([this] { changed(); });
    m_pSubPanel->setUnitsManager(m_unitsManager);
}

void ParameterMapDescriptorGUI::changed()
{
    if (m_pSubPanel != nullptr)
        m_value = m_pSubPanel->getParameters(false);
    else if (const TorviParamsWindow* window = getSubDlg())
        m_value = window->getParameters();
    else
        m_value = m_parameters;
    ParamDescriptorGUI::changed();
}

void ParameterMapDescriptorGUI::showSubDlg()
{
    if (m_pEditButton == nullptr)
        return;
    auto* click = new wxCommandEvent(wxEVT_BUTTON, 0);
    click->SetEventObject(m_pEditButton);
    m_pEditButton->GetEventHandler()->QueueEvent(click);
}

const ci::ParameterMap& ParameterMapDescriptorGUI::heldMap() const
{
    static const ci::ParameterMap none;
    const auto* held = boost::any_cast<ci::ParameterMap>(&m_value);
    return held != nullptr ? *held : none;
}

TorviParamsWindow* ParameterMapDescriptorGUI::getSubDlg() const
{
    return dynamic_cast<TorviParamsWindow*>(m_pSubDlg.get());
}

void ParameterMapDescriptorGUI::updateSubDlg()
{
    if (TorviParamsWindow* window = getSubDlg())
    {
        if (readOnlyOf(m_descriptor))
            return;
        const ci::ParameterMap& held = heldMap();
        if (!ci::equal(boost::any(held), boost::any(window->getParameters()), m_descriptor))
            window->setParameters(held);
        return;
    }

    ParamDescriptorGUIStyle local = m_style;
    ci::get_param("center_horizontal", m_descriptor, local.centerHorizontal);
    ci::get_param("center_vertical", m_descriptor, local.centerVertical);
    boost::shared_ptr<TorviGraphicLayout> layout;
    if (const auto* enclosing = dynamic_cast<TorviParamsPanel*>(m_pParentWindow))
        layout = enclosing->getGraphicLayout();
    else if (m_pControlsCreator != nullptr)
        layout = m_pControlsCreator->getGraphicLayout();
    std::vector<ci::ParameterMap> storage;
    const std::vector<ci::ParameterMap> subDescriptors = getSubDescriptors(m_descriptor, storage);
    const ci::ParameterMap values = heldMap();

    bool scrolled = false;
    ci::get_param("scrolled", m_descriptor, scrolled);
    TorviParamsWindow* window = nullptr;
    if (scrolled)
    {
        auto* dialog = new TorviParamsScrolledDlg(m_pParentWindow, subDescriptors, values, popupDialogStyle, local,
                                                  m_folder, m_unitsManager, layout, m_buttonCallback);
        m_pSubDlg = dialog;
        window = dialog;
    }
    else
    {
        auto* dialog = new TorviParamsDlg(m_pParentWindow, subDescriptors, values, popupDialogStyle, local, m_folder,
                                          m_unitsManager, layout, m_buttonCallback);
        m_pSubDlg = dialog;
        window = dialog;
    }

    std::string mapStyle;
    ci::get_param("parameter_map_style", m_descriptor, mapStyle);
    if (mapStyle == "popup_rt")
        window->setParamsChangedCallback([this] { changed(); });

    std::wstring title;
    if (!ci::get_param("type_name", m_descriptor, title))
        ci::get_param("name", m_descriptor, title);
    m_pSubDlg->SetTitle(wxString(title));

    wxSize size(-1, -1);
    ci::math::vec2<int> pair;
    if (!ci::get_param("size", m_descriptor, size) && ci::get_param("size", m_descriptor, pair))
        size = wxSize(pair.x, pair.y);
    m_pSubDlg->SetSize(-1, -1, size.x, size.y, wxSIZE_AUTO);
}

void ParameterMapDescriptorGUI::OnEdit(wxCommandEvent& event)
{
    event.Skip();
    updateSubDlg();
    TorviParamsWindow* window = getSubDlg();
    if (window == nullptr)
        return;
    wxDialog* dialog = m_pSubDlg.get();
    if (m_pEditButton != nullptr)
        window->place(wholeBesideOwningPanel(*m_pEditButton, contentSizeOf(*dialog)));
    if (readOnlyOf(m_descriptor))
    {
        dialog->Show();
        return;
    }
    const ci::ParameterMap opened = window->getParameters();
    const int result = dialog->ShowModal();
    // The dialog goes with its parent window, which a long modal run may
    // have seen destroyed.
    window = getSubDlg();
    if (window == nullptr)
        return;
    if (result == wxID_OK)
        changed();
    else if (!ci::equal(boost::any(opened), boost::any(window->getParameters()), m_descriptor))
    {
        window->setParameters(opened);
        changed();
    }
    window->closeChildWindows();
}

} // namespace TorviKastelworksWidgets
