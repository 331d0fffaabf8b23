#pragma once

// The Areas tab: the material editor beside the canvas, with its library
// window and the parameters of cavity and boundary detection. The tab hands
// the areas editor of the current section and areas set to its
// construction-materials bridge and to the canvas, turns the material tools
// into canvas cursors, keeps the image libraries the material library shows,
// and carries the user materials library over from the previous major
// version. Button events stop here.

#include "AreasPanelBase.h"
#include "EditorTables.h"
#include "TabPanel.h"

#include "heat_conduction_2d/Material.h"

#include <boost/shared_ptr.hpp>

#include <vector>

class wxChildFocusEvent;

namespace ci::image
{
class ImageLibraryOGL;
}

namespace TorviKastelworksWidgets
{
class TorviConstructionMaterialsPanel;
class TorviParamsPanel;
} // namespace TorviKastelworksWidgets

namespace Veltrin
{

class AreasPanel : public AreasPanelBase, public TabPanel
{
public:
    using Material = ci::heat_conduction_2d::Material;
    using ImageLibraryPtr = boost::shared_ptr<ci::image::ImageLibraryOGL>;

    explicit AreasPanel(wxWindow* parent);
    ~AreasPanel() override;

    // The initializer's call: the project's image library is the project's
    // own (it lives as long as the project document).
    void init(const TabPanelInitStruct& initStruct) override;
    // Creates the bridge over the material editor and connects the editor's
    // project-materials callback; once.
    void init(const TabPanelInitStruct& initStruct, const ImageLibraryPtr& projectImages);
    void initAui() override;
    void versionLayout() override;
    void updateControls() override {}
    // Hands the current areas editor (or none) to the bridge and the canvas,
    // and the current global parameters to the bridge. Needs init.
    void updateGUIManager() override;
    void stopOperations() override;
    void enableFeature(int feature, bool enabled) override;
    // The used materials of the current section and areas set, each once in
    // the used-materials node's order, replacing what `materials` held.
    virtual void getProjectMaterialsForLibrary(std::vector<Material>& materials, bool sectionOnly);

    EditorTable2& getAreasManagers() { return m_areasManagers; }
    // Null when the current areas set is -1 or past the section's editors.
    EditorPtr getCurrentAreasManager() const;
    BridgePtr getConstructionMaterialsBridge() const { return m_constructionMaterialsBridge; }
    // Gives `material` to every area of the current areas set whose material
    // has its name; false when no areas editor is attached or no area has
    // that name.
    bool modifySameNameMaterials(const ci::ParameterMap& material);
    TorviKastelworksWidgets::TorviConstructionMaterialsPanel* getConstructionMaterialsPanel() const
    {
        return m_constructionMaterialsPanel;
    }
    TorviKastelworksWidgets::TorviParamsPanel* getBoundaryAlgorithmParamsPanel() const
    {
        return m_boundaryAlgorithmParamsPanel;
    }
    const ImageLibraryPtr& getProjectImageLibrary() const { return m_projectImageLibrary; }
    const ImageLibraryPtr& getDefaultLibraryImages() const { return m_defaultLibraryImages; }
    const ImageLibraryPtr& getUserLibraryImages() const { return m_userLibraryImages; }
    const ImageLibraryPtr& getPhiLibraryImages() const { return m_phiLibraryImages; }

    // At start-up and whenever preferences are applied: the units, the four
    // library folders (the third is the user folder), the carry-over of the
    // user library and the library window, the one-click send option.
    void applySettings(const wxString& applicationFolder, const wxString& dataFolder,
                       const wxString& userFolder, const wxString& fontsFolder, bool oneClickSend);
    // The executable name and folder suffix that name the per-user folders;
    // the running executable's name and no suffix unless set.
    void setApplicationFolderNames(const wxString& executableName, const wxString& folderSuffix);
    void closeLibraryDlg();
    // Makes `material` the edited one and queues a click on "Assign
    // materials", which runs after the current event.
    void setFillMaterial(const Material& material);
    void projectMerged();
    // The bridge changed the editor's data: the canvas redraws and shows the
    // editor's selection.
    void renderingDataModified();

protected:
    void OnFeatureAdvancedButton(wxCommandEvent& event) override;
    void OnFeatureDynamicButton(wxCommandEvent& event) override;
    void OnFeatureGlaserButton(wxCommandEvent& event) override;

private:
    void OnButtonClicked(wxCommandEvent& event);
    void OnChildFocusLock(wxChildFocusEvent& event);

    BridgePtr m_constructionMaterialsBridge;
    EditorTable2 m_areasManagers;
    ImageLibraryPtr m_projectImageLibrary;
    ImageLibraryPtr m_defaultLibraryImages;
    ImageLibraryPtr m_userLibraryImages;
    ImageLibraryPtr m_phiLibraryImages;
    wxString m_strExecutableName;
    wxString m_strFolderSuffix;
};

} // namespace Veltrin
