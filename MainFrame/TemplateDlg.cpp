#include "TemplateDlg.h"

#include "AuiArt.h"
#include "ProjectData.h"
#include "Settings.h"
#include "Translation.h"

#include "parameter/Parameters.h"
#include "wx_utility/gui/WindowPlacement.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraphicLayout/DialogEscape.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviScrollBar/TorviScrollBar.h"
#include "wxTorviStaticBitmap/TorviStaticBitmap.h"

#include <boost/filesystem/operations.hpp>

#include <algorithm>

#include <wx/settings.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gbsizer.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

namespace Veltrin
{

namespace bfs = boost::filesystem;

namespace
{

wxString tr(const char* english)
{
    return wxString(ci::Translation::getTranslation(english));
}

// The category key stored with each choice entry.
class CategoryKey : public wxClientData
{
public:
    explicit CategoryKey(const wxString& key) : m_key(key) {}
    const wxString& key() const { return m_key; }

private:
    wxString m_key;
};

// The preview window's usual smallest size; lower displays get no less than the second height.
const wxSize kTemplatePreviewMinimum(1000, 800);
constexpr int kTemplatePreviewMinimumHeight = 300;
// Room the window manager's frame and title bar take from the display.
constexpr int kDecorationAllowance = 40;

bfs::path templatesFolder()
{
    return (ProjectData::getResourceFolder() / "Templates").string();
}

} // namespace

TemplateDlg::TemplateDlg(wxWindow* parent, const boost::shared_ptr<Settings>& settings)
    : TemplateDlg(parent, settings, templatesFolder())
{
}

TemplateDlg::TemplateDlg(wxWindow* parent, const boost::shared_ptr<Settings>& settings,
                         const bfs::path& templatesRoot)
    : wxDialog(parent, wxID_ANY, tr("Template Selection"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE),
      m_settings(settings)
{
    build(templatesRoot);
}

void TemplateDlg::build(const bfs::path& templatesRoot)
{
    std::string language;
    if (m_settings)
        m_settings->getCurrentLanguage(language);
    m_categories = scanTemplateCategories(templatesRoot, language);

    const auto layout = AuiArt::getGraphicLayout();
    auto* mainSizer = new wxBoxSizer(wxVERTICAL);

    auto* top = new wxPanel(this, wxID_ANY);
    top->SetBackgroundColour(AuiArt::getSelectionColor());
    auto* topSizer = new wxBoxSizer(wxVERTICAL);
    m_pFolderChoice = new TorviKastelworksWidgets::TorviComboBox(top, true);
    topSizer->Add(m_pFolderChoice, 0, wxEXPAND | wxALL, 1);
    top->SetSizer(topSizer);
    mainSizer->Add(top, 0, wxEXPAND);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_pPreviewWindow = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL);
    m_pPreviewWindow->SetScrollRate(5, 5);
    m_pPreviewWindow->SetMinSize(kTemplatePreviewMinimum);
    m_pGrid = new wxGridBagSizer(0, 0);
    m_pGrid->SetFlexibleDirection(wxHORIZONTAL);
    m_pGrid->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
    m_pPreviewWindow->SetSizer(m_pGrid);
    row->Add(m_pPreviewWindow, 1, wxEXPAND);
    auto* bar = new TorviKastelworksWidgets::TorviScrollBar(this, TorviKastelworksWidgets::TorviScrollBar::Vertical,
                                                            m_pPreviewWindow, true, wxID_ANY, wxDefaultPosition,
                                                            wxSize(8, -1));
    row->Add(bar, 0, wxEXPAND | wxALL, 1);
    mainSizer->Add(row, 1, wxEXPAND);

    // Not the cancel button: Escape and the close box choose nothing.
    auto* loadDefault = new wxButton(this, wxID_ANY, tr("Load default template"));
    loadDefault->Bind(wxEVT_BUTTON, &TemplateDlg::OnLoadDefault, this);
    mainSizer->Add(loadDefault, 0, wxEXPAND | wxALL, 3);
    auto* loadProject = new wxButton(this, wxID_ANY, tr("Load project"));
    loadProject->Bind(wxEVT_BUTTON, &TemplateDlg::OnLoadProject, this);
    mainSizer->Add(loadProject, 0, wxEXPAND | wxALL, 3);
    m_pShowAtStartup = new wxCheckBox(this, wxID_ANY, tr("Show this at startup"));
    bool showAtStartup = true;
    if (m_settings)
        if (const ci::ParameterMap* gui = ci::pparam("gui", m_settings->m_parameters))
            ci::get_param("startup_template_selection", *gui, showAtStartup);
    m_pShowAtStartup->SetValue(showAtStartup);
    mainSizer->Add(m_pShowAtStartup, 0, wxALL, 3);
    SetSizer(mainSizer);

    for (const TemplateCategory& category : m_categories)
        m_pFolderChoice->Append(category.shownTitle(), nullptr);
    for (unsigned int i = 0; i < m_categories.size(); ++i)
        m_pFolderChoice->SetClientObject(i, new CategoryKey(m_categories[i].key));
    if (!m_categories.empty())
        m_pFolderChoice->SetSelection(0);
    m_pFolderChoice->Bind(wxEVT_COMBOBOX, &TemplateDlg::OnFolderChoice, this);

    if (layout)
    {
        layout->initControl(static_cast<wxWindow*>(this));
        layout->initWindowChildren(this);
        layout->initWindowChildren(top);
        layout->initControl(m_pFolderChoice);
        layout->initControl(bar);
    }
    top->SetBackgroundColour(AuiArt::getSelectionColor());
    updateList();
    Bind(wxEVT_UPDATE_UI, &TemplateDlg::OnUpdateUI, this);
    TorviKastelworksWidgets::closeOnEscape(*this);
}

const TemplateDlg::Template& TemplateDlg::getTemplate() const
{
    const int index = chosenTemplateIndex(m_iClicked, m_iDefaultIndex, m_templates.size(), m_bDefaultAsked);
    return index < 0 ? m_empty : m_templates[static_cast<std::size_t>(index)];
}

bool TemplateDlg::getShowAtStartup() const
{
    return m_pShowAtStartup->GetValue();
}

bool TemplateDlg::getTemplateInfo(const wxString& path, std::multimap<std::string, std::string>& info,
                                  wxString* infoPath)
{
    const wxString file = templateInfoPath(path);
    boost::system::error_code error;
    if (!bfs::exists(bfs::path(std::string(file.utf8_str())), error) || error)
        return false;
    parseInfoFile(file, info);
    if (infoPath != nullptr)
        *infoPath = file;
    return true;
}

void TemplateDlg::parseInfoFile(const wxString& path, std::multimap<std::string, std::string>& info)
{
    readTemplateInfoFile(bfs::path(std::string(path.utf8_str())), info);
}

wxColour TemplateDlg::itemColour(bool hovered) const
{
    return GetBackgroundColour().ChangeLightness(hovered ? 180 : 140);
}

void TemplateDlg::updateList()
{
    const int selection = m_pFolderChoice->GetSelection();
    if (selection < 0 || static_cast<std::size_t>(selection) >= m_categories.size())
        return;
    m_pPreviewWindow->Freeze();
    m_pGrid->Clear(true);
    m_listed.clear();
    m_templates.clear();
    m_previews.clear();
    m_iDefaultIndex = -1;
    m_iHovered = -1;

    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    const PreviewCheck load = [this](const bfs::path& preview)
    {
        // A damaged picture must not bring up the toolkit's error box: it is reported once, in the log.
        const wxLogNull quiet;
        wxImage image;
        if (!image.LoadFile(wxString::FromUTF8(preview.string()), wxBITMAP_TYPE_PNG) || !image.IsOk())
            return false;
        m_previews[preview] = wxBitmap(image);
        return true;
    };
    const TemplateListing listing = listCategoryTemplates(m_categories[std::size_t(selection)].folders, load);
    m_listed = listing.templates;
    m_iDefaultIndex = listing.defaultIndex;
    for (std::size_t i = 0; i < m_listed.size(); ++i)
    {
        m_templates.push_back(Template{m_listed[i].project, m_listed[i].reports});
        addItem(static_cast<int>(i), m_listed[i]);
    }
    // The window scrolls vertically only and the dialog stays in the room it opens in (below the
    // main window's menu bar, inside the work area): titles too long for their column wrap, so
    // that both columns fit its width, and the previews' window is lower than its usual 800
    // pixels where the room is lower.
    const wxRect display = ci::wx::placementRoomOf(*this);
    const int widest = std::max(kTemplatePreviewMinimum.x, display.width - kDecorationAllowance);
    const int scrollBar = std::max(wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_pPreviewWindow), 0);
    wrapTitles(widest - scrollBar);
    const wxSize grid = m_pGrid->CalcMin();
    const int others = GetSizer()->CalcMin().y - m_pPreviewWindow->GetMinSize().y;
    const int lowest = std::max(kTemplatePreviewMinimumHeight, display.height - kDecorationAllowance - others);
    m_pPreviewWindow->SetMinSize(wxSize(std::min(std::max(kTemplatePreviewMinimum.x, grid.x + scrollBar), widest),
                                        std::min(kTemplatePreviewMinimum.y, lowest)));
    m_pPreviewWindow->FitInside();
    m_pPreviewWindow->Thaw();
    Layout();
    GetSizer()->Fit(this);
}

void TemplateDlg::wrapTitles(int width)
{
    for (std::size_t i = 0; i < m_listed.size(); ++i)
    {
        auto* title = dynamic_cast<wxStaticText*>(m_pPreviewWindow->FindWindow(kTemplateTitleId + static_cast<int>(i)));
        auto* preview = m_pPreviewWindow->FindWindow(kTemplatePreviewId + static_cast<int>(i));
        if (!title || !preview)
            continue;
        // An item is its preview, the title and the borders of both in the grid and the item.
        const int room = width / 2 - preview->GetBestSize().x - 6;
        if (room > 0 && title->GetBestSize().x > room)
            title->Wrap(room);
    }
}

void TemplateDlg::addItem(int index, const ListedTemplate& entry)
{
    const auto [row, column] = templateGridCell(index);
    auto* panel = new wxPanel(m_pPreviewWindow, kTemplatePanelId + index);
    panel->SetBackgroundColour(itemColour(false));
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    auto* preview = new TorviKastelworksWidgets::TorviStaticBitmap(panel, kTemplatePreviewId + index,
                                                                   m_previews[entry.preview], wxDefaultPosition,
                                                                   wxDefaultSize, wxTAB_TRAVERSAL, "TorviStaticBitmap");
    sizer->Add(preview, 0, wxALIGN_CENTER | wxALL, 1);
    auto* title = new wxStaticText(panel, kTemplateTitleId + index, entry.title, wxDefaultPosition, wxDefaultSize,
                                   wxALIGN_CENTRE_HORIZONTAL);
    sizer->Add(title, 1, wxALIGN_CENTER_VERTICAL);
    panel->SetSizer(sizer);
    for (wxWindow* window : {static_cast<wxWindow*>(panel), static_cast<wxWindow*>(preview),
                             static_cast<wxWindow*>(title)})
    {
        window->Bind(wxEVT_LEFT_DOWN, &TemplateDlg::OnLeftDown, this);
        window->Bind(wxEVT_MOTION, &TemplateDlg::OnMotion, this);
    }
    m_pGrid->Add(panel, wxGBPosition(row, column), wxDefaultSpan, wxEXPAND | wxALL, 1);
    // A column grows once it holds an item.
    if (!m_pGrid->IsColGrowable(static_cast<std::size_t>(column)))
        m_pGrid->AddGrowableCol(static_cast<std::size_t>(column));
}

void TemplateDlg::OnFolderChoice(wxCommandEvent& event)
{
    updateList();
    event.Skip();
}

void TemplateDlg::OnLeftDown(wxMouseEvent& event)
{
    event.Skip();
    // The id of the window clicked (the item panel, its preview or its title) carries the index.
    const auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    const int id = window != nullptr ? window->GetId() : event.GetId();
    const int index = templateIndexOfId(id);
    if (id < 0 || static_cast<std::size_t>(index) >= m_templates.size())
        return;
    m_iClicked = index;
    EndModal(wxID_OK);
}

void TemplateDlg::OnMotion(wxMouseEvent& event)
{
    event.Skip();
    if (auto* window = dynamic_cast<wxWindow*>(event.GetEventObject()))
        motionFunc(window);
}

void TemplateDlg::OnUpdateUI(wxUpdateUIEvent& event)
{
    event.Skip();
    // The update-UI events of every child reach this handler on their way up: the pointer is looked
    // for once per idle round, at the dialog's own event, not once per window of the grid.
    if (event.GetEventObject() != this)
        return;
    wxPoint pointer;
    if (wxWindow* window = wxFindWindowAtPointer(pointer))
        motionFunc(window);
}

void TemplateDlg::OnLoadDefault(wxCommandEvent& event)
{
    event.Skip();
    m_bDefaultAsked = true;
    EndModal(wxID_OK);
}

void TemplateDlg::OnLoadProject(wxCommandEvent& event)
{
    event.Skip();
    m_bLoadProject = true;
    EndModal(wxID_CANCEL);
}

void TemplateDlg::motionFunc(wxWindow* window)
{
    const int index = templateIndexOfId(window->GetId());
    if (index == m_iHovered)
        return;
    wxWindow* hovered = window->GetParent() == m_pPreviewWindow ? window : window->GetParent();
    for (wxWindow* child : m_pPreviewWindow->GetChildren())
        if (auto* panel = dynamic_cast<wxPanel*>(child))
            panel->SetBackgroundColour(itemColour(panel == hovered));
    m_iHovered = index;
    Refresh();
}

} // namespace Veltrin
