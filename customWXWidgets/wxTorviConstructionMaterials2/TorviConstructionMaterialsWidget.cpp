#include "wxTorviConstructionMaterials2/TorviConstructionMaterialsWidget.h"

#include "wxTorviConstructionMaterials2/BuiltInCatalogues.h"
#include "wxTorviConstructionMaterials2/DefaultMaterials.h"
#include "wxTorviConstructionMaterials2/MaterialGridReader.h"

#include "heat_conduction_2d/MaterialSerialization.h"
#include "serialization/CheckedBinaryIArchive.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"
#include "wxTorviTreeLibrary/TreeLibraryText.h"

#include <boost/archive/binary_oarchive.hpp>
#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>

#include <wx/aui/auibook.h>
#include <wx/checkbox.h>
#include <wx/gbsizer.h>
#include <wx/radiobut.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include <algorithm>
#include <fstream>

namespace TorviKastelworksWidgets
{

using ci::heat_conduction_2d::Material;
using ci::image::ImageLibrary;

bool TorviConstructionMaterialsWidget::m_bPXLayout = false;

namespace
{
using Tree = TorviConstructionMaterialsWidget::Tree;

std::wstring translated(const char* text)
{
    return wxGetTranslation(text).ToStdWstring();
}

// The materials of a subtree in walk order, folders included, mask 1.
std::vector<Material*> materialsOf(Tree& tree, const TorviConstructionMaterialsWidget::NodePtr& node)
{
    std::vector<Material*> materials;
    tree.enumerateNodes(node,
                        Tree::ItemCallback(
                            [&materials](Material& m)
                            {
                                materials.push_back(&m);
                                return true;
                            }),
                        false, 1);
    return materials;
}
} // namespace

TorviConstructionMaterialsWidget::TorviConstructionMaterialsWidget(wxWindow* parent)
    : TorviConstructionMaterialsWidgetBase(parent, -1, wxDefaultPosition, wxSize(600, 500), wxTAB_TRAVERSAL)
{
    const wxSize size = GetSize();
    const int f = TorviGraphicLayout::getFontSize(this);
    SetMinSize(wxSize(std::max(size.x, 35 * f), std::max(size.y, 30 * f)));
}

TorviConstructionMaterialsWidget::~TorviConstructionMaterialsWidget()
{
    Unbind(wxEVT_ACTIVATE, &TorviConstructionMaterialsWidget::OnActivate, this);
    connectCatalogueFields(false);
    saveLibraries();
    // The browser this one was copied from shows what is now in the files.
    if (m_copySource)
        m_copySource->reloadLibraries();
}

void TorviConstructionMaterialsWidget::init(const wxString& applicationFolder, const wxString& dataFolder,
                                            const wxString& userDataFolder,
                                            const MaterialImageLibraries& imageLibraries,
                                            const boost::shared_ptr<TorviGraphicLayout>& layout,
                                            MaterialCallback materialChanged, GetMaterialCallback getMaterial,
                                            GetMaterialsCallback getAllMaterials)
{
    m_applicationFolder = applicationFolder;
    m_dataFolder = dataFolder;
    m_userDataFolder = userDataFolder;
    m_imageLibraries = imageLibraries;
    m_graphicLayout = layout;
    m_materialChangedCallback = std::move(materialChanged);
    m_getMaterialCallback = std::move(getMaterial);
    m_getAllMaterialsCallback = std::move(getAllMaterials);
    if (layout)
        for (MaterialTreeLibraryPanel* panel : {m_pPersonalPanel, m_pDefaultLibraryPanel, m_pPhiPanel})
            panel->setGraphicLayout(layout);
    setSubPanelCallbacks(m_pPersonalPanel, 0);
    setSubPanelCallbacks(m_pDefaultLibraryPanel, 1);
    setSubPanelCallbacks(m_pPhiPanel, 2);
    initPages();
    // The results area's "Dry" box starts ticked on both catalogue pages.
    m_pDryCheck->SetValue(true);
    m_cache1745.dry = m_cache10351.dry = m_pDryCheck->GetValue();
    // Every browser builds its own catalogues, from the tables built into the
    // program.
    addBuiltInCatalogue10351(m_catalogue10351);
    closeCatalogue10351();
    addBuiltInCatalogue1745(m_catalogue1745);
    closeCatalogue1745();
    // The captions beside the radio buttons carry their texts.
    m_p1745P50->SetLabel(" ");
    m_p1745P90->SetLabel(" ");
    Bind(wxEVT_ACTIVATE, &TorviConstructionMaterialsWidget::OnActivate, this);
    showResultsArea();
    if (layout)
    {
        layout->initControl(static_cast<wxWindow*>(this));
        layout->initWindowChildren(this);
    }
    fitNameFieldToCatalogues();
    Layout();
    if (GetParent())
        GetParent()->Layout();
    connectCatalogueFields(true);
}

void TorviConstructionMaterialsWidget::fitNameFieldToCatalogues()
{
    int widest = 0;
    const auto measure = [&](const wxString& name)
    { widest = std::max(widest, m_pNameCtrl->GetTextExtent(name).x); };
    for (const wxString& name : m_catalogue1745.types1745)
        measure(name);
    for (const std::vector<wxString>& names : m_catalogue10351.subTypes10351)
        for (const wxString& name : names)
            measure(name);
    if (widest == 0)
        return;
    // The field's own padding on both sides and its holder's frame.
    const int padding = 2 * TorviGraphicLayout::getFontSize(this);
    m_pNameHolder->SetMinSize(wxSize(widest + padding, -1));
    // The browser's own least size holds the results, which only the
    // catalogue pages show (the sizers leave them out while hidden): the
    // labels' column, the gap and the name, inside the results' border.
    int labels = 0;
    for (wxSizerItem* item : m_pResultsSizer->GetChildren())
        if (auto* cell = dynamic_cast<wxGBSizerItem*>(item);
            cell != nullptr && cell->GetPos().GetCol() == 0 && cell->GetWindow() != nullptr)
            labels = std::max(labels, cell->GetWindow()->GetBestSize().x);
    const int results = labels + m_pResultsSizer->GetHGap() + widest + padding + 2 * 5;
    const wxSize least = GetMinSize();
    SetMinSize(wxSize(std::max(least.x, results), least.y));
    wxWindow* top = wxGetTopLevelParent(this);
    if (top == nullptr || top->GetSizer() == nullptr)
        return;
    const wxSize needed = top->GetSizer()->ComputeFittingWindowSize(top);
    const wxSize now = top->GetSize();
    if (needed.x > now.x || needed.y > now.y)
        top->SetSize(std::max(needed.x, now.x), std::max(needed.y, now.y));
}

void TorviConstructionMaterialsWidget::init(const TorviConstructionMaterialsWidget* other)
{
    const_cast<TorviConstructionMaterialsWidget*>(other)->saveLibraries();
    m_copySource = const_cast<TorviConstructionMaterialsWidget*>(other);
    init(other->m_applicationFolder, other->m_dataFolder, other->m_userDataFolder, other->m_imageLibraries,
         other->m_graphicLayout, other->m_materialChangedCallback, other->m_getMaterialCallback,
         other->m_getAllMaterialsCallback);
}

void TorviConstructionMaterialsWidget::initPages()
{
    std::wstring userFile;
    getUserLibraryFileName(m_userDataFolder.ToStdWstring(), userFile);
    m_pPersonalPanel->m_pTree->initLibrary(translated("Materials"),
                                           {{translated("User materials"), userFile, false}});
    initDefaultMaterials();
    const std::wstring data = m_dataFolder.ToStdWstring();
    m_pDefaultLibraryPanel->m_pTree->initLibrary(
        translated("EN 10077-2"), {{translated("EN 10077-2"), data + L"/customMaterials.bin", true}});
    m_pPhiPanel->m_pTree->initLibrary(translated("PHI"),
                                      {{translated("PHI"), data + L"/phiMaterials.bin", true}});
}

void TorviConstructionMaterialsWidget::reloadLibraries()
{
    for (MaterialTreeLibraryPanel* panel : {m_pPersonalPanel, m_pDefaultLibraryPanel, m_pPhiPanel})
    {
        panel->m_pTree->DeleteAllItems();
        panel->m_pTree->m_cutNodes.clear();
    }
    initPages();
}

void TorviConstructionMaterialsWidget::setSubPanelCallbacks(MaterialTreeLibraryPanel* panel, int page)
{
    using namespace boost::placeholders;
    panel->setCallbacks(
        boost::bind(&TorviConstructionMaterialsWidget::materialChanged, this, _1),
        boost::bind(&TorviConstructionMaterialsWidget::getMaterial, this, _1),
        boost::bind(&TorviConstructionMaterialsWidget::getAllMaterials, this, _1), {},
        boost::bind(&TorviConstructionMaterialsWidget::materialLibraryLoadCallback, this, page, _1, _2, _3),
        boost::bind(&TorviConstructionMaterialsWidget::materialLibrarySaveCallback, this, page, _1, _2),
        boost::bind(&TorviConstructionMaterialsWidget::materialLibrarySecondaryLoadCallback, this, _1, _2));
}

// --- default materials ---

void TorviConstructionMaterialsWidget::makeDefaultMaterial(Material::Type kind, Material& material)
{
    TorviKastelworksWidgets::makeDefaultMaterial(kind, material, m_bPXLayout);
}

void TorviConstructionMaterialsWidget::initDefaultMaterials()
{
    Tree& tree = *m_pPersonalPanel->m_pTree;
    if (tree.m_subLibraryNodes.empty() || !tree.m_subLibraryNodes[0] ||
        !tree.m_subLibraryNodes[0]->itemId.IsOk())
        return;
    Material folderMaterial;
    folderMaterial.m_strName = translated("Default materials");
    const Tree::Veto veto(&addDefaultMaterialVetoFunc);
    const NodePtr folder =
        tree.addNode(tree.m_subLibraryNodes[0]->itemId, folderMaterial, true, 2, 0, true, veto);
    if (!folder || !folder->itemId.IsOk())
        return;
    for (const Material::Type kind : defaultMaterialKinds)
    {
        Material material;
        makeDefaultMaterial(kind, material);
        tree.addNode(folder->itemId, material, false, 2, -1, true, veto);
    }
    tree.UnselectAll();
}

void TorviConstructionMaterialsWidget::getUserLibraryFileName(const std::wstring& folder,
                                                              std::wstring& fileName)
{
    fileName = folder + L"/customMaterials.bin";
}

void TorviConstructionMaterialsWidget::saveLibraries()
{
    if (m_pPersonalPanel->m_pTree->GetRootItem().IsOk())
        m_pPersonalPanel->m_pTree->saveLibrary(0, wxString());
}

// --- lookups ---

MaterialTreeLibraryPanel* TorviConstructionMaterialsWidget::panelOfLibrary(int library) const
{
    switch (library)
    {
    case 0:
        return m_pDefaultLibraryPanel;
    case 1:
        return m_pPersonalPanel;
    case 2:
        return m_pPhiPanel;
    default:
        return nullptr;
    }
}

MaterialTreeLibraryPanel* TorviConstructionMaterialsWidget::panelOfPage(int page) const
{
    switch (page)
    {
    case 0:
        return m_pPersonalPanel;
    case 1:
        return m_pDefaultLibraryPanel;
    case 2:
        return m_pPhiPanel;
    default:
        return nullptr;
    }
}

bool TorviConstructionMaterialsWidget::findMaterialCallback(const Material& node,
                                                            const std::wstring& foldedName,
                                                            Material& material, bool& found)
{
    if (foldCase(node.m_strName) != foldedName)
        return true;
    found = true;
    material = node;
    return false;
}

bool TorviConstructionMaterialsWidget::findMaterialByTypeCallback(const Material& node, Material::Type kind,
                                                                  Material& material, bool& found)
{
    if (node.m_type != kind)
        return true;
    found = true;
    material = node;
    return false;
}

bool TorviConstructionMaterialsWidget::findMaterial(const std::wstring& name, int library, int /*unused*/,
                                                    Material& material, bool checkTexture)
{
    MaterialTreeLibraryPanel* panel = panelOfLibrary(library);
    if (!panel)
        return false;
    const std::wstring folded = foldCase(name);
    bool found = false;
    panel->enumerateLibraryNodes(
        Tree::ItemCallback([&](Material& node)
                           { return findMaterialCallback(node, folded, material, found); }),
        0, true, 1);
    if (checkTexture)
        checkTextureInProject(material);
    return found;
}

bool TorviConstructionMaterialsWidget::findMaterial(Material::Type kind, int library, int mask,
                                                    Material& material, bool checkTexture)
{
    MaterialTreeLibraryPanel* panel = panelOfLibrary(library);
    if (!panel)
        return false;
    bool found = false;
    panel->enumerateLibraryNodes(
        Tree::ItemCallback([&](Material& node)
                           { return findMaterialByTypeCallback(node, kind, material, found); }),
        0, true, mask);
    if (checkTexture)
        checkTextureInProject(material);
    return found;
}

// --- textures and the owner ---

void TorviConstructionMaterialsWidget::checkTextureInProject(Material& material)
{
    moveTextureToProject(material, m_imageLibraries);
}

void TorviConstructionMaterialsWidget::materialChanged(const Material& material)
{
    if (!m_materialChangedCallback)
        return;
    Material handed = material;
    moveTextureToProject(handed, m_imageLibraries);
    m_materialChangedCallback(handed);
}

bool TorviConstructionMaterialsWidget::getMaterial(Material& material)
{
    if (!m_getMaterialCallback || !m_getMaterialCallback(m_gotMaterial))
        return false;
    checkGotMaterialTexture(m_gotMaterial);
    material = m_gotMaterial;
    return true;
}

void TorviConstructionMaterialsWidget::getAllMaterials(std::vector<Material>& materials)
{
    if (!m_getAllMaterialsCallback)
        return;
    m_getAllMaterialsCallback(materials);
    for (Material& material : materials)
        checkGotMaterialTexture(material);
}

void TorviConstructionMaterialsWidget::checkGotMaterialTexture(Material& material)
{
    moveTextureToUserLibrary(material, m_imageLibraries);
}

void TorviConstructionMaterialsWidget::enumerateCustomLibraryNodes(const Tree::ItemCallback& callback)
{
    m_pPersonalPanel->enumerateLibraryNodes(callback, -1, false, 1);
}

// --- library files ---

int TorviConstructionMaterialsWidget::subPanelIDToImageLibraryID(int page) const
{
    return imageLibraryOfPage(page);
}

void TorviConstructionMaterialsWidget::materialLibrarySaveCallback(int page, int /*subLibrary*/,
                                                                   boost::archive::binary_oarchive& ar)
{
    if (m_imageLibraries.size() <= 2)
        return;
    // A page without its image library writes an empty one, so that its file
    // keeps the layout every reader expects.
    const ImageLibrary* library = imageLibraryAt(m_imageLibraries, subPanelIDToImageLibraryID(page));
    const ImageLibrary empty(false);
    ar << boost::serialization::make_nvp("image_library", library ? *library : empty);
}

void TorviConstructionMaterialsWidget::materialLibraryLoadCallback(
    int page, int /*subLibrary*/, bool merge, ci::serialization::CheckedBinaryIArchive& ar)
{
    if (m_imageLibraries.size() <= 2)
        return;
    ImageLibrary loaded(false);
    ar >> boost::serialization::make_nvp("image_library", loaded);
    MaterialTreeLibraryPanel* panel = panelOfPage(page);
    const int pageId = subPanelIDToImageLibraryID(page);
    ImageLibrary* pageLibrary = imageLibraryAt(m_imageLibraries, pageId);
    if (!panel || !pageLibrary)
        return;
    Tree& tree = *panel->m_pTree;
    const std::vector<Material*> materials = materialsOf(tree, tree.m_lastLoadedNode);
    if (merge)
        mergeLoadedImages(materials, loaded, *pageLibrary, pageId);
    else
        adoptLoadedImages(materials, loaded, *pageLibrary, pageId);
}

bool TorviConstructionMaterialsWidget::materialLibrarySecondaryLoadCallback(const std::wstring& fileName,
                                                                            NodePtr& node)
{
    std::ifstream in(wxString(fileName).fn_str(), std::ios::binary);
    if (!in || !node)
        return false;
    std::vector<Material> materials;
    if (!readMaterialGrid(in, materials))
        return false;
    for (const Material& material : materials)
    {
        auto child = boost::make_shared<Tree::Node>();
        child->value = material;
        child->mask = 1;
        node->children.push_back(child);
    }
    return true;
}

// --- handlers ---

void TorviConstructionMaterialsWidget::showResultsArea()
{
    const int page = m_pNotebook->GetSelection();
    m_pMainSizer->Show(m_pResultsSizer, page == 3 || page == 4, true);
}

void TorviConstructionMaterialsWidget::OnNotebookPageChanged(wxAuiNotebookEvent& event)
{
    event.Skip();
    Freeze();
    showResultsArea();
    Layout();
    if (GetParent())
        GetParent()->Layout();
    Thaw();
}

void TorviConstructionMaterialsWidget::OnSize(wxSizeEvent& event)
{
    event.Skip();
}

void TorviConstructionMaterialsWidget::OnInitDialog(wxInitDialogEvent& event)
{
    event.Skip();
}

void TorviConstructionMaterialsWidget::OnActivate(wxActivateEvent& event)
{
    if (m_bCloseOnDeactivate && !event.GetActive())
        Close();
    event.Skip();
}

} // namespace TorviKastelworksWidgets
