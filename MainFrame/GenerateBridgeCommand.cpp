#include "GenerateBridgeCommand.h"

#include "BridgeGeneratorAlgorithmInst.h"
#include "BridgeGeneratorDlg.h"
#include "ProjectData.h"

#include "Translation.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/Material.h"
#include "image/gl/ImageLibraryOGL.h"
#include "wxTorviBoundaryPanel/BoundaryTreeLibrary.h"
#include "wxTorviBoundaryPanel/TorviBoundaryPanel.h"
#include "wxTorviConstructionMaterials2/TorviConstructionMaterials.h"
#include "wxTorviConstructionMaterialsPanel/TorviConstructionMaterialsPanel.h"
#include "wxTorviTreeLibrary/MaterialTreeLibraryPanel.h"
#include "wx_utility/gui/WindowPlacement.h"

#include <boost/make_shared.hpp>

#include <wx/msgdlg.h>

namespace Veltrin
{

namespace generate_bridge_detail
{

using TorviKastelworksWidgets::BoundaryLibraryFrame;
using TorviKastelworksWidgets::TorviConstructionMaterials;

// The two libraries lent to the generator dialog: while it lives their
// windows close when they lose activation and cannot take items from the
// scene, and what they send goes nowhere of the project. The destructor gives
// them back as they were, also when an exception leaves the command.
class LibraryLoan
{
public:
    LibraryLoan(TorviKastelworksWidgets::TorviConstructionMaterialsPanel* materialsPanel,
                TorviKastelworksWidgets::TorviBoundaryPanel* boundaryPanel)
    {
        if (materialsPanel)
        {
            materialsPanel->closeLibraryDlg();
            m_materials = materialsPanel->m_libraryWindow;
        }
        if (m_materials && m_materials->m_pBrowser)
        {
            auto* browser = m_materials->m_pBrowser;
            m_materialsGetControls = browser->m_pPersonalPanel->m_bGetControlsEnabled;
            m_materialsCloseOnDeactivate = browser->m_bCloseOnDeactivate;
            m_materialCallback = browser->m_materialChangedCallback;
            browser->m_pPersonalPanel->m_bGetControlsEnabled = false;
            browser->m_bCloseOnDeactivate = true;
        }
        else
            m_materials = nullptr;

        if (boundaryPanel)
        {
            boundaryPanel->closeLibraryDlg();
            m_boundaries = dynamic_cast<BoundaryLibraryFrame*>(boundaryPanel->getLibrayFrame());
        }
        if (m_boundaries)
        {
            m_boundaryGetControls = m_boundaries->m_pPanel->m_bGetControlsEnabled;
            m_boundaryCloseOnDeactivate = m_boundaries->m_bCloseOnDeactivate;
            m_boundaryCallback = m_boundaries->m_pPanel->m_sendToSceneCallback;
            m_boundaries->m_pPanel->m_bGetControlsEnabled = false;
            m_boundaries->m_bCloseOnDeactivate = true;
        }
    }

    ~LibraryLoan()
    {
        // The windows may have gone with the application's panels.
        if (TorviConstructionMaterials* materials = m_materials.get(); materials && materials->m_pBrowser)
        {
            auto* browser = materials->m_pBrowser;
            browser->m_pPersonalPanel->m_bGetControlsEnabled = m_materialsGetControls;
            browser->m_bCloseOnDeactivate = m_materialsCloseOnDeactivate;
            browser->m_materialChangedCallback = m_materialCallback;
        }
        if (BoundaryLibraryFrame* boundaries = m_boundaries.get())
        {
            boundaries->m_pPanel->m_bGetControlsEnabled = m_boundaryGetControls;
            boundaries->m_bCloseOnDeactivate = m_boundaryCloseOnDeactivate;
            boundaries->setChangedCallback(m_boundaryCallback);
        }
    }

    LibraryLoan(const LibraryLoan&) = delete;
    LibraryLoan& operator=(const LibraryLoan&) = delete;

    TorviConstructionMaterials* materials() const { return m_materials.get(); }
    BoundaryLibraryFrame* boundaries() const { return m_boundaries.get(); }

private:
    wxWeakRef<TorviConstructionMaterials> m_materials;
    wxWeakRef<BoundaryLibraryFrame> m_boundaries;
    bool m_materialsGetControls = true;
    bool m_materialsCloseOnDeactivate = false;
    TorviKastelworksWidgets::TorviConstructionMaterialsWidget::MaterialCallback m_materialCallback;
    bool m_boundaryGetControls = true;
    bool m_boundaryCloseOnDeactivate = false;
    TorviKastelworksWidgets::BoundaryTreeLibraryPanel::SendCallback m_boundaryCallback;
};

boost::shared_ptr<ci::geometry::Graph2DAlgorithmValidator>
graphNode(const boost::shared_ptr<ci::AlgorithmValidator>& node)
{
    return boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(node);
}

} // namespace generate_bridge_detail

bool installBridge(const BridgeGeneratorOutput& detail, const boost::shared_ptr<ProjectData>& project,
                   const BridgeTarget& target, std::wstring& error)
{
    using generate_bridge_detail::graphNode;
    const auto& graph = project->getValidatorGraph();
    const int s = target.section;
    const auto step = boost::make_shared<BridgeGeneratorAlgorithmValidator2D>(
        "Bridge Generator", detail, graphNode(graph->getConstructionLinesValidator(s)),
        graphNode(graph->getElementsGroupValidator(s, target.elementsGroup)),
        graphNode(graph->getPSLGConstructionLinesValidator(s)), graphNode(graph->getAreasValidator(s, target.areas)),
        graphNode(graph->getBoundaryValidator(s, target.areas, target.boundary)), target.globalParameters,
        boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(
            graph->getDictionaryValidator(s, target.areas, target.boundary)));
    if (step->validate())
        return true;
    error = step->getError();
    return false;
}

bool showBridgeGenerator(
    wxWindow* parent, TorviKastelworksWidgets::TorviConstructionMaterialsPanel* materialsPanel,
    TorviKastelworksWidgets::TorviBoundaryPanel* boundaryPanel, const BridgeGeneratorInput& input,
    const boost::shared_ptr<ci::UnitsManager>& unitsManager,
    const boost::shared_ptr<const std::vector<ci::heat_conduction_2d::ClimaticCountry>>& countries,
    ConfirmedBridge& confirmed)
{
    BridgeGeneratorInput own = input;
    own.imageLibrary = boost::make_shared<ci::image::ImageLibraryOGL>(false);
    if (input.imageLibrary)
        static_cast<ci::image::ImageLibrary&>(*own.imageLibrary) = *input.imageLibrary;
    const generate_bridge_detail::LibraryLoan loan(materialsPanel, boundaryPanel);

    BridgeGeneratorDlg dialog(parent, unitsManager, own, loan.materials(), loan.boundaries(), countries);
    dialog.m_resourceFolder = ProjectData::getResourceFolder().string();
    // Centred over the main window, below its menu bar, whatever a window manager does.
    ci::wx::PlacementHold placement(dialog);
    if (parent != nullptr)
        placement.place(ci::wx::centredOnMainWindow(*parent, dialog.GetSize()));
    if (dialog.ShowModal() != wxID_OK)
        return false;
    confirmed.input = dialog.m_input;
    confirmed.detail = dialog.m_output;
    return true;
}

bool installConfirmedBridge(wxWindow* parent, const ConfirmedBridge& confirmed,
                            const boost::shared_ptr<ProjectData>& project, const BridgeTarget& target,
                            const BridgeInstallation& install)
{
    project->setBridgeGeneratorInput(confirmed.input);
    // The detail's texture ids are slots of the input's images.
    const auto& projectImages = project->getImageLibrary();
    const auto& detailImages = confirmed.input.imageLibrary;
    if (projectImages && detailImages && projectImages != detailImages)
    {
        projectImages->clear();
        static_cast<ci::image::ImageLibrary&>(*projectImages) = *detailImages;
    }

    std::wstring error;
    if (install(confirmed.detail, project, target, error))
        return true;
    wxString message(ci::Translation::getTranslation("Can't generate bridge; operation aborted."));
    if (!error.empty())
        message += "\n" + wxString(error);
    wxMessageBox(message, wxString(ci::Translation::getTranslation("Error")), wxOK, parent);
    return false;
}

} // namespace Veltrin
