#pragma once

// The materials library browser: the user's library with its default
// materials, the built-in EN 10077-2 and passive-house libraries, and the
// catalogue pages. It answers the material editor's lookups, moves textures
// between the project's images and the libraries', and keeps each library's
// images in its file. It knows its owner only through three callbacks.

#include "wxTorviConstructionMaterials2/MaterialCatalogues.h"
#include "wxTorviConstructionMaterials2/MaterialLibraryImages.h"
#include "wxTorviConstructionMaterials2/TorviConstructionMaterialsWidgetBase.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <wx/weakref.h>

#include <limits>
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

    // --- the catalogue pages ---

    // Filling the store, type after type; the sub-type name, its use names
    // and its moisture data go onto the last UNI 10351 type, and the EN 1745
    // moisture conversion coefficient onto the EN 1745 store, before the
    // curves are added.
    void addType10351(const wxString& name);
    void addConducibilityCurves10351(const std::vector<double>& densities,
                                     const std::vector<double>& conductivities,
                                     const std::vector<double>& increases,
                                     const std::vector<double>& dryPermeabilities,
                                     const std::vector<double>& wetPermeabilities);
    void addType1745(const wxString& name);
    void addConducibilityCurves1745(const std::vector<double>& densities, const std::vector<double>& p50,
                                    const std::vector<double>& p90, const std::vector<double>& wetMu,
                                    const std::vector<double>& dryMu, double moisture23_50, double moisture23_80);
    // Builds every curve of a catalogue and fills its page's type list; both
    // catalogues, or one of them.
    void closeCatalogues();
    void closeCatalogue10351();
    void closeCatalogue1745();

    // How a computation of the results area ended.
    enum class UpdateOutcome
    {
        Computed,
        NotACataloguePage,
        NotANumber, // a density or moisture text that is not a number
        Unchanged,  // the inputs of the last computation on this page
        NoSelection,
    };
    // Computes the current catalogue page's material into the results area and
    // hands it on; unless `force`, only when an input changed.
    UpdateOutcome updateResults(bool force);

    void On1745TypeListBox(wxCommandEvent& event) override;
    void On1745P50(wxCommandEvent& event) override;
    void On1745P50LeftDown(wxMouseEvent& event) override;
    void On1745P90(wxCommandEvent& event) override;
    void On1745P90LeftDown(wxMouseEvent& event) override;
    void On1745ComputeHumidityButton(wxCommandEvent& event) override;
    void On10351TypeListBox(wxCommandEvent& event) override;
    void On10351SubTypeListBox(wxCommandEvent& event) override;
    void OnVapourDiffusionDry(wxCommandEvent& event) override;
    virtual void On1745MassTextEnter(wxCommandEvent& event);
    virtual void On1745MassKillFocus(wxFocusEvent& event);
    virtual void On1745HumidityTextEnter(wxCommandEvent& event);
    virtual void On1745HumidityKillFocus(wxFocusEvent& event);
    virtual void On10351MassTextEnter(wxCommandEvent& event);
    virtual void On10351MassKillFocus(wxFocusEvent& event);
    virtual void On10351HumidityTextEnter(wxCommandEvent& event);
    virtual void On10351HumidityKillFocus(wxFocusEvent& event);
    virtual void On10351UsageChoice(wxCommandEvent& event);

    Catalogue10351 m_catalogue10351;
    Catalogue1745 m_catalogue1745;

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
    // The results' name field as wide as the longest name of both catalogues,
    // the window grown when it must be: a material's name is never cut.
    void fitNameFieldToCatalogues();

    // The inputs of the last computation on a catalogue page.
    struct CacheRecord
    {
        double density = std::numeric_limits<double>::lowest();
        double moisture = std::numeric_limits<double>::lowest();
        int p90 = -1; // EN 1745 only
        bool dry = false;
    };
    void connectCatalogueFields(bool bind);
    // Enter (typed) or a focus loss (not typed) in a density or moisture field.
    void fieldEntered(const wxCommandEvent& event);
    void clearResults();
    void writeResults(const CatalogueFieldTexts& texts);
    void reportDensityOutOfBounds(TorviTextCtrl* field, double first, double last);

    CacheRecord m_cache1745;
    CacheRecord m_cache10351;
    int m_iLastPage = -1;
    bool m_bCatalogueFieldsConnected = false;

    // The browser this one was copied from; reloaded when this one goes.
    wxWeakRef<TorviConstructionMaterialsWidget> m_copySource;
};

} // namespace TorviKastelworksWidgets
