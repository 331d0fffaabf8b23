#include "BridgeGeneratorDlg.h"

#include "AuiArt.h"
#include "BridgeGenerator.h"
#include "BridgeGeneratorControl.h"
#include "BridgeGeneratorTemplateDlg.h"

#include "Translation.h"
#include "heat_conduction_2d/Climatic.h"
#include "heat_conduction_2d/Material.h"
#include "image/gl/ImageLibraryOGL.h"
#include "parameter/ParameterTraversal.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"
#include "wxTorviBoundaryPanel/BoundaryTreeLibrary.h"
#include "wxTorviBoundaryPanel/ClimaticZoneDlg.h"
#include "wxTorviConstructionMaterials2/MaterialLibraryImages.h"
#include "wxTorviConstructionMaterials2/TorviConstructionMaterials.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wxTorviScrollBar/TorviScrollBar.h"
#include "wxTorviTreeLibrary/MaterialTreeLibraryPanel.h"
#include "wx_utility/gui/FileDialogFolders.h"
#include "wx_utility/gui/WindowPlacement.h"

#include <boost/bind/bind.hpp>

#include <algorithm>

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace Veltrin
{

namespace bridge_dialog_detail
{

wxString tr(const char* text)
{
    return wxString(ci::Translation::getTranslation(text));
}

// The text the user reads for a reason the input's reader gives.
wxString readFailureReason(const std::string& reason)
{
    if (reason == "Obsolete software")
        return tr("The file was saved by a newer version of the program.");
    return tr("The file is damaged or is not a parameter file.");
}

wxString parameterFileWildcard()
{
    const wxString extension = "brg";
    return extension + " files (*." + extension + ")|*." + extension;
}

std::string nodeTypeOf(const ci::ParameterMap& parameters, const std::string& bind)
{
    std::string id;
    const ci::ParameterMap* node = nullptr;
    if (ci::get_param(bind.c_str(), parameters, node))
        ci::get_param("__descriptor_name__", *node, id);
    return id;
}

void invalidateBestSizes(wxWindow& window)
{
    window.InvalidateBestSize();
    for (wxWindow* child : window.GetChildren())
        invalidateBestSizes(*child);
}

} // namespace bridge_dialog_detail

using namespace bridge_dialog_detail;

BridgeGeneratorDlg::BridgeGeneratorDlg(wxWindow* parent, const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                       const BridgeGeneratorInput& input,
                                       TorviKastelworksWidgets::TorviConstructionMaterials* materialsLibrary,
                                       BoundaryLibraryFrame* boundaryLibrary,
                                       const ClimaticCountries& climaticCountries)
    : BridgeGeneratorBaseDlg(parent, wxID_ANY, tr("Bridge Generator"), wxDefaultPosition, wxSize(1200, 800),
                             wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
    , m_unitsManager(unitsManager)
    , m_input(input)
    , m_materialsLibrary(materialsLibrary)
    , m_boundaryLibrary(boundaryLibrary)
    , m_climaticCountries(climaticCountries)
    , m_climaticZonePicker(&TorviKastelworksWidgets::ClimaticZoneDlg::showDlg)
{
    using namespace boost::placeholders;

    const auto layout = AuiArt::getGraphicLayout();
    layout->initControl(static_cast<wxWindow*>(this));
    layout->initWindowChildren(this);
    layout->initControl(static_cast<wxWindow*>(m_panel));
    layout->initWindowChildren(m_panel);
    // The panel takes the layout from its scrolled column, its parent.
    layout->initWindowChildren(m_paramsWindow);
    layout->initWindowChildren(m_paramsPanel);
    // The parameters' scrolled column looks like the panel around it.
    m_paramsWindow->SetBackgroundColour(m_panel->GetBackgroundColour());
    layout->initControl(m_paramsScrollBar);

    // The generator's refusal sits right under the preview, where the user
    // looks when the preview goes blank.
    m_inputErrorText = new wxStaticText(m_panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                        "BridgeGeneratorInputError");
    m_inputErrorText->SetForegroundColour(wxColour(255, 0, 0));
    m_inputErrorText->Hide();
    if (wxSizer* column = m_bridgeGeneratorControl->GetContainingSizer())
        column->Insert(1, m_inputErrorText, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);

    m_bridgeGeneratorControl->SetBackgroundColour(*wxWHITE);
    m_bridgeGeneratorControl->SetForegroundColour(*wxBLACK);
    m_bridgeGeneratorControl->m_unitsManager = m_unitsManager;
    m_bridgeGeneratorControl->m_fixCallback = boost::bind(&BridgeGeneratorDlg::fixLengthsCallback, this);

    m_paramsPanel->setButtonCallback(boost::bind(&BridgeGeneratorDlg::paramsButtonCallback, this, _1, _2));
    m_paramsPanel->setParamsChangedCallback(boost::bind(&BridgeGeneratorDlg::paramsPanelChangedCallback, this));
    m_paramsPanel->setTypeChoiceChangedCallback(
        boost::bind(&BridgeGeneratorDlg::paramsPanelTypeChoiceChangedCallback, this, _1, _2));
    m_paramsPanel->setLayoutCallback(boost::bind(&BridgeGeneratorDlg::layOut, this));
    m_paramsPanel->setUnitsManager(m_unitsManager);

    if (m_input.empty())
        BridgeGenerator::makeDefault("__wall1__", m_input.parameters, m_input.materialsMap);

    const ci::DescriptorList descriptors = BridgeGenerator::getParamDescriptors(
        boost::bind(&BridgeGeneratorDlg::layerListNameCallback, this, _1, _2, _3, _4),
        boost::bind(&BridgeGeneratorDlg::layerSwapCallback, this, _1, _2),
        boost::bind(&BridgeGeneratorDlg::layerRemoveCallback, this, _1));
    m_paramsPanel->setDescriptors(descriptors, m_input.parameters);
    paramsPanelChangedCallback();

    m_templateButton->Hide();
    layOut();
}

BridgeGeneratorDlg::~BridgeGeneratorDlg()
{
    // The panel outlives this part of the object: its callbacks must not
    // reach a half-destroyed dialog.
    m_paramsPanel->setButtonCallback({});
    m_paramsPanel->setParamsChangedCallback({});
    m_paramsPanel->setTypeChoiceChangedCallback({});
    m_paramsPanel->setLayoutCallback({});
    m_bridgeGeneratorControl->m_fixCallback.clear();
}

// --- the preview cycle ---

void BridgeGeneratorDlg::paramsPanelChangedCallback()
{
    m_input.parameters = m_paramsPanel->getParameters(false);
    regenerate();
}

void BridgeGeneratorDlg::regenerate()
{
    m_input.syncMaterials();
    BridgeGenerator::generate(m_input, m_unitsManager, m_output);
    m_bridgeGeneratorControl->m_output = m_output;

    // The layout of the whole form costs several times a generation of a
    // large detail: it is redone only when the refusal line changes, and when
    // the panel reports that its own size changed (its layout callback).
    const wxString refusal(m_output.inputError);
    if (m_inputErrorText->GetLabel() != refusal || m_inputErrorText->IsShown() == refusal.empty())
    {
        m_inputErrorText->SetLabel(refusal);
        m_inputErrorText->Show(!refusal.empty());
        layOut();
    }
    m_bridgeGeneratorControl->Refresh();
}

void BridgeGeneratorDlg::layOut()
{
    // The panel's rows changed since its last layout: the column takes the
    // panel's new width and scrolls over its new height.
    invalidateBestSizes(*m_paramsWindow);
    m_paramsWindow->FitInside();
    m_panel->Layout();
    Layout();
    Refresh();
}

void BridgeGeneratorDlg::showInput()
{
    m_paramsPanel->setParameters(m_input.parameters);
    paramsPanelChangedCallback();
}

void BridgeGeneratorDlg::fixLengthsCallback()
{
    BridgeGenerator::fixLengths(m_input, m_output);
    m_paramsPanel->setParameters(m_input.parameters);
    m_input.parameters = m_paramsPanel->getParameters(false);
    regenerate();
}

bool BridgeGeneratorDlg::paramsPanelTypeChoiceChangedCallback(const std::string& bind,
                                                              ci::ParameterMap& parameters)
{
    const std::string oldId = nodeTypeOf(m_input.parameters, bind);
    const std::string newId = nodeTypeOf(m_paramsPanel->getParameters(false), bind);
    if (oldId == newId)
        return false;

    m_nodeTypeInputs[oldId] = m_input;
    if (const auto parked = m_nodeTypeInputs.find(newId); parked != m_nodeTypeInputs.end())
    {
        m_input.parameters = parked->second.parameters;
        m_input.materialsMap = parked->second.materialsMap;
        m_input.imageLibrary = parked->second.imageLibrary;
    }
    else
        BridgeGenerator::makeDefault(newId, m_input.parameters, m_input.materialsMap);
    parameters = m_input.parameters;
    return true;
}

// --- the layer lists ---

bool BridgeGeneratorDlg::layerListNameCallback(const std::string& bind, int position, const boost::any&,
                                               std::wstring& caption)
{
    boost::any* found = nullptr;
    if (!ci::findParameterByBind(m_input.parameters, bind, found))
        return false;
    const auto* layer = boost::any_cast<ci::ParameterMap>(found);
    if (!layer)
        return false;
    double conductivity = 0.0;
    std::wstring material;
    ci::get_param("conductivity", *layer, conductivity);
    ci::get_param("material", *layer, material);
    std::wstring unit = L"W/mK";
    if (m_unitsManager)
    {
        conductivity = m_unitsManager->get<double>(conductivity, L"W/mK");
        unit = m_unitsManager->getCurrentUnit(L"W/mK");
    }
    caption = wxString::Format("%i - ", position + 1).ToStdWstring() + material +
              wxString::Format(" (%.2f", conductivity).ToStdWstring() + unit + L")";
    return true;
}

void BridgeGeneratorDlg::layerSwapCallback(const std::string& a, const std::string& b)
{
    std::swap(m_input.materialsMap[a], m_input.materialsMap[b]);
}

void BridgeGeneratorDlg::layerRemoveCallback(const std::string& bind)
{
    m_input.materialsMap.erase(bind);
}

// --- the library and climatic buttons ---

void BridgeGeneratorDlg::paramsButtonCallback(const std::string& key,
                                              TorviKastelworksWidgets::ParamDescriptorGUI* control)
{
    using TorviKastelworksWidgets::TorviParamsPanel;
    auto* owner = control ? dynamic_cast<TorviParamsPanel*>(control->getParentPanel()) : nullptr;
    TorviParamsPanel* parent = owner ? owner->getParentParamsPanel() : nullptr;
    if (!parent)
        return;
    const int page = parent->getSubpanelsNotebookSelection();
    const auto& descriptors = parent->getDescriptors();
    if (page < 0 || page >= static_cast<int>(descriptors.size()))
        return;
    m_selectedBind.clear();
    ci::get_param("bind", descriptors[static_cast<size_t>(page)], m_selectedBind);

    if (key == "material")
        CallAfter(&BridgeGeneratorDlg::showMaterialsLibraryDlg);
    else if (key == "boundary_name")
        CallAfter(&BridgeGeneratorDlg::showBoundaryLibraryDlg);
    else if (key == "climatic_zone")
        CallAfter(&BridgeGeneratorDlg::showClimaticZoneDlg);
}

ci::ParameterMap* BridgeGeneratorDlg::selectedEntry()
{
    boost::any* found = nullptr;
    if (m_selectedBind.empty() || !ci::findParameterByBind(m_input.parameters, m_selectedBind, found))
        return nullptr;
    return boost::any_cast<ci::ParameterMap>(found);
}

void BridgeGeneratorDlg::showMaterialsLibraryDlg()
{
    if (!m_materialsLibrary || !m_materialsLibrary->m_pBrowser)
        return;
    using namespace boost::placeholders;
    TorviKastelworksWidgets::TorviConstructionMaterialsDlg library(this, m_materialsLibrary->m_pBrowser);
    library.m_pBrowser->m_materialChangedCallback =
        boost::bind(&BridgeGeneratorDlg::materialChangedCallback, this, _1);
    // A texture sent from a library goes into the detail's own images, which
    // the preview draws from and which become the project's on OK; the open
    // project keeps its images as they are.
    auto& images = library.m_pBrowser->m_imageLibraries;
    if (images.size() > TorviKastelworksWidgets::ProjectImages && m_input.imageLibrary)
        images[TorviKastelworksWidgets::ProjectImages].second = m_input.imageLibrary;
    library.m_pBrowser->m_pPersonalPanel->m_bGetControlsEnabled = false;
    library.setGraphicLayout(AuiArt::getGraphicLayout());
    library.ShowModal();
}

void BridgeGeneratorDlg::materialChangedCallback(const ci::heat_conduction_2d::Material& material)
{
    ci::ParameterMap* layer = selectedEntry();
    if (!layer)
        return;
    // The material's own name: the display name carries the conductivity,
    // which the layer's caption adds once more and the next synchronisation
    // would append to the material's name again.
    (*layer)["material"] = material.m_strName;
    (*layer)["conductivity"] = material.m_conductivity.x;
    // A material without a colour of its own is drawn white.
    (*layer)["color"] = material.m_color.x >= 0.0f ? material.m_color : ci::math::vec4<float>(1, 1, 1, 1);
    (*layer)["texture_id"] = material.m_iTextureID;
    m_input.materialsMap[m_selectedBind] = material;
    showInput();
}

void BridgeGeneratorDlg::showBoundaryLibraryDlg()
{
    if (!m_boundaryLibrary)
        return;
    using namespace boost::placeholders;
    TorviKastelworksWidgets::BoundaryLibraryDialog library(this, m_boundaryLibrary);
    library.setChangedCallback(boost::bind(&BridgeGeneratorDlg::boundaryChangedCallback, this, _1));
    library.m_pPanel->m_bGetControlsEnabled = false;
    // At the pointer, inside the room below the main window's menu bar.
    ci::wx::placeInRoom(library, wxRect(wxGetMousePosition(), library.GetSize()));
    library.ShowModal();
}

void BridgeGeneratorDlg::boundaryChangedCallback(const TorviKastelworksWidgets::LibraryBoundary& boundary)
{
    ci::ParameterMap* node = nullptr;
    ci::ParameterMap* entry = nullptr;
    if (!ci::get_param("bridge_parameters", m_input.parameters, node) ||
        !ci::get_param(m_selectedBind.c_str(), *node, entry))
        return;
    const ci::ParameterMap& library = boundary.getParameterMap();
    (*entry)["library_boundary"] = library;
    std::wstring name;
    ci::get_param("name", library, name);
    (*entry)["boundary_name"] = name;
    const ci::ParameterMap* flows = nullptr;
    if (ci::get_param("flows", library, flows))
    {
        double temperature = 0.0;
        ci::get_param("air_temperature", *flows, temperature);
        (*entry)["air_temperature"] = temperature;
    }
    showInput();
}

void BridgeGeneratorDlg::showClimaticZoneDlg()
{
    ci::ParameterMap* entry = selectedEntry();
    if (!entry || !m_climaticZonePicker)
        return;
    if (!m_climaticZonePicker(this, wxGetMousePosition(), m_climaticCountries, AuiArt::getGraphicLayout(), "dew",
                              "air_temperature", *entry))
        return;
    // The picker may have run events that replaced the input's maps.
    entry = selectedEntry();
    if (!entry)
        return;
    (*entry)["climatic_zone"] = ci::heat_conduction_2d::generateClimaticString(
        m_climaticCountries, "air_temperature", *entry, m_unitsManager);
    showInput();
}

// --- files ---

bool BridgeGeneratorDlg::load(const boost::filesystem::path& path)
{
    std::string reason;
    if (!m_input.loadFromFile(path.string(), &reason))
    {
        wxMessageBox(tr("The file could not be read: ") + wxString(path.wstring()) + "\n" +
                         readFailureReason(reason),
                     tr("Error"), wxOK | wxICON_ERROR, this);
        return false;
    }
    showInput();
    return true;
}

bool BridgeGeneratorDlg::save(const boost::filesystem::path& path)
{
    if (m_input.saveToFile(path.string()))
        return true;
    wxMessageBox(tr("The file could not be written: ") + wxString(path.wstring()), tr("Error"),
                 wxOK | wxICON_ERROR, this);
    return false;
}

void BridgeGeneratorDlg::OnLoadButton(wxCommandEvent& event)
{
    event.Skip();
    wxFileDialog dialog(this, "Select a file", wxEmptyString, wxEmptyString, parameterFileWildcard(),
                        wxFD_OPEN, wxDefaultPosition, wxDefaultSize, "filedlg");
    if (ci::wx::showFileDialog(dialog, ci::wx::file_kind::bridge) == wxID_OK)
        load(boost::filesystem::path(dialog.GetPath().utf8_string()));
}

void BridgeGeneratorDlg::OnSaveButton(wxCommandEvent& event)
{
    event.Skip();
    wxFileDialog dialog(this, "Select a file", wxEmptyString, wxEmptyString, parameterFileWildcard(),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, "filedlg");
    if (ci::wx::showFileDialog(dialog, ci::wx::file_kind::bridge) == wxID_OK)
        save(boost::filesystem::path(dialog.GetPath().utf8_string()));
}

void BridgeGeneratorDlg::OnTemplateButton(wxCommandEvent& event)
{
    event.Skip();
    BridgeGeneratorTemplateDlg chooser(this, m_resourceFolder);
    if (chooser.ShowModal() == wxID_OK && !chooser.m_templatePath.empty())
        load(chooser.m_templatePath);
}

void BridgeGeneratorDlg::OnDrawLabelsCheckBox(wxCommandEvent& event)
{
    m_bridgeGeneratorControl->m_bDrawLabels = m_drawLabelsCheckBox->GetValue();
    m_bridgeGeneratorControl->Refresh();
    event.Skip();
}

// --- ending ---

void BridgeGeneratorDlg::OnClose(wxCloseEvent& event)
{
    event.Skip();
}

void BridgeGeneratorDlg::EndModal(int code)
{
    if (code == wxID_OK)
    {
        if (!m_output.inputError.empty())
        {
            wxMessageBox(wxString(m_output.inputError), tr("Error"), wxOK | wxICON_ERROR, this);
            return;
        }
        wxDialog::EndModal(code);
        return;
    }
    if (wxMessageBox(tr("Do you really want to exit Bridge Generator Tool? All unsaved data will be lost."),
                     tr("Warning"), wxYES_NO, this) == wxYES)
        wxDialog::EndModal(code);
}

} // namespace Veltrin
