/*
 * Fills the template picker in two steps. OnInitDialog lists the template folder and makes a tile
 * for each type folder that has a picture; a click on one posts updateTemplates, which does the
 * same for the ".brg" files of that folder. A click on a template stores its path and ends the
 * dialog. m_typeFolders and m_typePanels share one index, which the click handlers carry, so both
 * are always cleared and filled together. Entries that cannot be read or have no picture are left
 * out without an exception.
 */
#include "BridgeGeneratorTemplateDlg.h"

#include "AuiArt.h"

#include "ProcessLog.h"
#include "Translation.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviStaticBitmap/TorviStaticBitmap.h"

#include <boost/filesystem/operations.hpp>

#include <wx/gbsizer.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <functional>
#include <ostream>
#include <string>
#include <system_error>

namespace Veltrin
{

namespace fs = boost::filesystem;

namespace
{

// The direct entries of `folder` in the order the listing gives them; an
// empty list and one log line when it cannot be listed.
std::vector<fs::path> listFolder(const fs::path& folder)
{
    std::vector<fs::path> entries;
    boost::system::error_code error;
    fs::directory_iterator entry(folder, error);
    // A failing increment reports through `error` instead of throwing and ends the loop; the
    // entries read up to then are still returned.
    for (; !error && entry != fs::directory_iterator(); entry.increment(error))
        entries.push_back(entry->path());
    if (error)
        errorLog() << "Bridge generator templates: cannot list \"" << folder.string() << "\" (" << error.message()
                   << "); its templates are not shown.\n";
    return entries;
}

bool isFolder(const fs::path& path)
{
    // With the error code overload a missing or unreadable path gives false here instead of an
    // exception, so the caller just skips the entry.
    boost::system::error_code error;
    return fs::is_directory(path, error);
}

bool isFile(const fs::path& path)
{
    boost::system::error_code error;
    return fs::is_regular_file(path, error);
}

bool endsWith(const std::string& text, const std::string& ending)
{
    // The length test comes first because the subtraction would wrap around for a text shorter
    // than the ending. The comparison is case-sensitive: "a.BRG" does not end with ".brg".
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// A picture that does not decode gives an empty bitmap: the tile shows only
// its caption.
wxBitmap loadPicture(const fs::path& picture)
{
    // Silences wxWidgets' log until the function returns, so a damaged picture raises no message
    // window.
    const wxLogNull quiet;
    wxImage image;
    if (!image.LoadFile(wxString(picture.wstring()), wxBITMAP_TYPE_PNG) || !image.IsOk())
        return wxBitmap();
    return wxBitmap(image);
}

// A tile: the picture beside its caption, every part of it clickable.
wxPanel* newTile(wxWindow* parent, const fs::path& picture, const wxString& caption, const wxColour& background,
                 const std::function<void(wxMouseEvent&)>& onClick)
{
    // Created above the visible area; the tile comes into view when the sizer places it.
    auto* tile = new wxPanel(parent, wxID_ANY, wxPoint(0, -1000), wxDefaultSize, wxTAB_TRAVERSAL);
    tile->SetBackgroundColour(background);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    auto* bitmap = new TorviKastelworksWidgets::TorviStaticBitmap(tile, wxID_ANY, loadPicture(picture),
                                                                  wxDefaultPosition, wxDefaultSize, wxBORDER_NONE,
                                                                  "TorviStaticBitmap");
    sizer->Add(bitmap, 0, wxALIGN_CENTER | wxALL, 1);
    auto* text = new wxStaticText(tile, wxID_ANY, caption);
    sizer->Add(text, 1, wxALIGN_CENTER | wxALL, 5);
    tile->SetSizer(sizer);
    // Mouse events do not travel from a child window to its parent, so a handler on the panel
    // alone would miss clicks on the picture and the caption.
    for (wxWindow* part : {static_cast<wxWindow*>(tile), static_cast<wxWindow*>(bitmap), static_cast<wxWindow*>(text)})
        part->Bind(wxEVT_LEFT_DOWN, onClick);
    return tile;
}

void makeColumnGrowable(wxGridBagSizer& grid, int column)
{
    // The grid is widened first so that the index names an existing column. The test below keeps a
    // column from being registered twice: tiles 0, 3 and 6 all ask for column 0, and only the
    // first adds it.
    if (grid.GetCols() <= column)
        grid.SetCols(column + 1);
    if (!grid.IsColGrowable(static_cast<size_t>(column)))
        grid.AddGrowableCol(static_cast<size_t>(column));
}

} // namespace

// Nothing is listed yet; that waits for OnInitDialog. The style has no resize border, so the
// dialog's size comes from the Fit calls after each filling.
BridgeGeneratorTemplateDlg::BridgeGeneratorTemplateDlg(wxWindow* parent, const fs::path& resourceFolder)
    : BridgeGeneratorTemplateBaseDlg(parent, wxID_ANY, wxString(ci::Translation::getTranslation("Template")),
                                     wxDefaultPosition, wxDefaultSize,
                                     wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxCLIP_CHILDREN),
      m_resourceFolder(resourceFolder)
{
}

BridgeGeneratorTemplateDlg::~BridgeGeneratorTemplateDlg() = default;

wxColour BridgeGeneratorTemplateDlg::tileBackground() const
{
    // 100 would leave the colour as it is and higher values lighten it. It is computed from the
    // current background at each call, so it follows a change of theme.
    return GetBackgroundColour().ChangeLightness(140);
}

void BridgeGeneratorTemplateDlg::OnInitDialog(wxInitDialogEvent& event)
{
    // Listed once, however often the dialog is initialised.
    m_configurationSizer->Clear(true);
    // Clear(true) has just destroyed the tiles, so the pointers to them must not stay.
    m_typeFolders.clear();
    m_typePanels.clear();
    const fs::path templateFolder = (m_resourceFolder / "BGTemplates").lexically_normal();
    for (const fs::path& entry : listFolder(templateFolder))
    {
        if (!isFolder(entry))
            continue;
        // The picture lies beside the folder, not in it: folder "Wall" needs "Wall.png".
        const fs::path picture = entry.string() + ".png";
        if (!isFile(picture))
            continue;
        // The place this entry will take in both vectors. Skipped entries use up no number, so the
        // grid has no gaps: index 4 goes to row 1, column 1.
        const int index = static_cast<int>(m_typeFolders.size());
        wxPanel* tile = newTile(this, picture, wxString(entry.stem().wstring()), tileBackground(),
                                [this, index](wxMouseEvent& click) { OnTemplateTypeLeftDown(click, index); });
        m_configurationSizer->Add(tile, wxGBPosition(index / 3, index % 3), wxGBSpan(1, 1), wxEXPAND | wxALL, 1);
        makeColumnGrowable(*m_configurationSizer, index % 3);
        m_typeFolders.push_back(entry);
        m_typePanels.push_back(tile);
    }

    const auto layout = AuiArt::getGraphicLayout();
    layout->initControl(static_cast<wxWindow*>(this));
    layout->initWindowChildren(this);
    layout->initWindowChildren(m_buttonPanel);
    for (wxWindow* panel : {static_cast<wxWindow*>(m_configurationPanel), static_cast<wxWindow*>(m_subConfigurationPanel)})
        panel->SetBackgroundColour(AuiArt::getToolBarBgColor());
    m_configurationStaticText->SetForegroundColour(AuiArt::getLabelForegroundColor());
    m_subConfigurationStaticText->SetForegroundColour(AuiArt::getLabelForegroundColor());
    // The theme changed the dialog's background: the tiles follow it, as
    // the ones a type click marks do.
    for (wxWindow* tile : m_typePanels)
        tile->SetBackgroundColour(tileBackground());

    Layout();
    GetSizer()->Fit(this);
    // Lets wxWidgets' own handling of the event, the transfer of data to the controls, follow.
    event.Skip();
}

void BridgeGeneratorTemplateDlg::OnTemplateTypeLeftDown(wxMouseEvent& event, const int index)
{
    // Posted rather than called, so the tiles are rebuilt and the dialog resized only after the
    // mouse event has been dealt with.
    CallAfter(&BridgeGeneratorTemplateDlg::updateTemplates, index);
    event.Skip();
}

void BridgeGeneratorTemplateDlg::OnTemplateLeftDown(wxMouseEvent& event, const fs::path& path)
{
    // Set before EndModal, because the caller reads it once ShowModal has returned.
    m_templatePath = path;
    EndModal(wxID_OK);
    event.Skip();
}

void BridgeGeneratorTemplateDlg::updateTemplates(const int index)
{
    // An index without a type folder leaves the templates shown so far untouched.
    if (index < 0 || index >= static_cast<int>(m_typeFolders.size()))
        return;
    m_subConfigurationSizer->Clear(true);

    int count = 0;
    for (const fs::path& entry : listFolder(m_typeFolders[static_cast<std::size_t>(index)]))
    {
        const std::string name = entry.string();
        if (!endsWith(name, ".brg") || !isFile(entry))
            continue;
        // Cuts "brg" but keeps the dot: "corner.brg" becomes "corner.png".
        const fs::path picture = name.substr(0, name.size() - 3) + "png";
        if (!isFile(picture))
            continue;
        wxPanel* tile = newTile(this, picture, wxString(entry.stem().wstring()), tileBackground(),
                                [this, entry](wxMouseEvent& click) { OnTemplateLeftDown(click, entry); });
        tile->Layout();
        tile->GetSizer()->Fit(tile);
        makeColumnGrowable(*m_subConfigurationSizer, count % 3);
        m_subConfigurationSizer->Add(tile, wxGBPosition(count / 3, count % 3), wxGBSpan(1, 1), wxEXPAND | wxALL, 1);
        ++count;
    }

    for (std::size_t i = 0; i < m_typePanels.size(); ++i)
    {
        // Repainting all type tiles removes the red of the type chosen before, so one tile at most
        // is marked.
        m_typePanels[i]->SetBackgroundColour(static_cast<int>(i) == index ? wxColour(255, 0, 0) : tileBackground());
        m_typePanels[i]->Refresh();
    }

    // Another type can need more or fewer rows, so the dialog is fitted again.
    Layout();
    GetSizer()->Fit(this);
    Refresh();
}

} // namespace Veltrin
