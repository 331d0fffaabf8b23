#pragma once

// The materials library browser: the user's library with its default
// materials, the built-in EN 10077-2 and passive-house libraries, and the
// catalogue pages. It answers the material editor's lookups, moves textures
// between the project's images and the libraries', and keeps each library's
// images in its file. It knows its owner only through three callbacks.

#include "wxTorviConstructionMaterials2/MaterialLibraryImages.h"
#include "wxTorviConstructionMaterials2/TorviConstructionMaterialsWidgetBase.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <wx/weakref.h>

#include <map>
#include <string>
#include <vector>

class wxActivateEvent;

namespace boost::archive
{
class binary_oarchive;
}
namespace ci::serialization
{
class CheckedBinaryIArchive;
}

namespace TorviKastelworksWidgets
{

class TorviGraphicLayout;

class TorviConstructionMaterialsWidget : public TorviConstructionMaterialsWidgetBase
{
public:
    using Material = ci::heat_conduction_2d::Material;
    using Tree = MaterialTreeLibraryPanel::Tree;
    using NodePtr = Tree::NodePtr;
    using MaterialCallback = boost::function<void(const Material&)>;
    using GetMaterialCallback = boost::function<bool(Material&)>;
    using GetMaterialsCallback = boost::function<void(std::vector<Material>&)>;

    explicit TorviConstructionMaterialsWidget(wxWindow* parent);
    ~TorviConstructionMaterialsWidget() override;

    void init(const wxString& applicationFolder, const wxString& dataFolder, const wxString& userDataFolder,
              const MaterialImageLibraries& imageLibraries,
              const boost::shared_ptr<TorviGraphicLayout>& layout, MaterialCallback materialChanged,
              GetMaterialCallback getMaterial, GetMaterialsCallback getAllMaterials);
    // A copy of another browser over the same files and image libraries. The
    // other browser's user library is saved first, so the copy shows its
    // edits; when the copy goes (it saves), the other reloads its pages.
    void init(const TorviConstructionMaterialsWidget* other);
    void setSubPanelCallbacks(MaterialTreeLibraryPanel* panel, int page);

    static void makeDefaultMaterial(Material::Type kind, Material& material);
    void initDefaultMaterials();
    static void getUserLibraryFileName(const std::wstring& folder, std::wstring& fileName);
    void saveLibraries();
    // Reads the three pages again from their files, without saving.
    void reloadLibraries();

    bool findMaterial(const std::wstring& name, int library, int unused, Material& material,
                      bool checkTexture);
    bool findMaterial(Material::Type kind, int library, int mask, Material& material, bool checkTexture);
    static bool findMaterialCallback(const Material& node, const std::wstring& foldedName, Material& material,
                                     bool& found);
    static bool findMaterialByTypeCallback(const Material& node, Material::Type kind, Material& material,
                                           bool& found);
    void checkTextureInProject(Material& material);
    void materialChanged(const Material& material);
    bool getMaterial(Material& material);
    void getAllMaterials(std::vector<Material>& materials);
    void checkGotMaterialTexture(Material& material);
    void enumerateCustomLibraryNodes(const Tree::ItemCallback& callback);

    void materialLibrarySaveCallback(int page, int subLibrary, boost::archive::binary_oarchive& ar);
    void materialLibraryLoadCallback(int page, int subLibrary, bool merge,
                                     ci::serialization::CheckedBinaryIArchive& ar);
    bool materialLibrarySecondaryLoadCallback(const std::wstring& fileName, NodePtr& node);
    int subPanelIDToImageLibraryID(int page) const;

    void OnInitDialog(wxInitDialogEvent& event) override;
    void OnSize(wxSizeEvent& event) override;
    void OnNotebookPageChanged(wxAuiNotebookEvent& event) override;
    void OnActivate(wxActivateEvent& event);

    wxString m_applicationFolder;
    wxString m_dataFolder;
    wxString m_userDataFolder;
    MaterialCallback m_materialChangedCallback;
    GetMaterialCallback m_getMaterialCallback;
    GetMaterialsCallback m_getAllMaterialsCallback;
    MaterialImageLibraries m_imageLibraries;
    Material m_gotMaterial;
    bool m_bCloseOnDeactivate = false;
    boost::shared_ptr<TorviGraphicLayout> m_graphicLayout;

    // Set once by the product-family layout; process-wide (GUI thread only).
    static bool m_bPXLayout;

private:
    // The panel of a library number (0 "EN 10077-2", 1 "Personal", 2 "PHI").
    MaterialTreeLibraryPanel* panelOfLibrary(int library) const;
    MaterialTreeLibraryPanel* panelOfPage(int page) const;
    void initPages();
    void showResultsArea();

    // The browser this one was copied from; reloaded when this one goes.
    wxWeakRef<TorviConstructionMaterialsWidget> m_copySource;
};

} // namespace TorviKastelworksWidgets
