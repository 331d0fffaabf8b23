#pragma once

// The template chooser: the categories of the resource folder's "Templates" tree in a choice, the
// chosen category's templates as clickable previews in a two-column scrolled grid, "Load default
// template", "Load project" and "Show this at startup". A click on a template or "Load default
// template" (the category's default) ends the dialog with wxID_OK; "Load project" (which sets
// `m_bLoadProject`), Escape and the close box end it with wxID_CANCEL and choose no template. What
// is listed comes from TemplateRules.h.

#include "TemplateRules.h"

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include <wx/bitmap.h>
#include <wx/dialog.h>

#include <map>
#include <string>
#include <vector>

class wxCheckBox;
class wxGridBagSizer;
class wxScrolledWindow;

namespace TorviKastelworksWidgets
{
class TorviComboBox;
}

namespace Veltrin
{

class Settings;

class TemplateDlg : public wxDialog
{
public:
    struct Template
    {
        boost::filesystem::path path;
        std::vector<wxString> reports;
    };

    TemplateDlg(wxWindow* parent, const boost::shared_ptr<Settings>& settings);
    // The same, over another "Templates" folder (tests and the benchmark).
    TemplateDlg(wxWindow* parent, const boost::shared_ptr<Settings>& settings,
                const boost::filesystem::path& templatesRoot);

    const boost::filesystem::path& getTemplatePath() const { return getTemplate().path; }
    // The clicked template; else the category's default after "Load default template"; else an
    // empty record.
    const Template& getTemplate() const;
    const std::vector<wxString>& getTemplateReports() const { return getTemplate().reports; }
    bool getShowAtStartup() const;

    // The information file of `path` (TemplateRules.h's rule): when present, its entries are added to
    // `info`, its path stored through `infoPath` (when not null) and true returned.
    static bool getTemplateInfo(const wxString& path, std::multimap<std::string, std::string>& info,
                                wxString* infoPath = nullptr);
    // Adds the entries of the file; a file that cannot be read adds nothing.
    static void parseInfoFile(const wxString& path, std::multimap<std::string, std::string>& info);

    // Set by "Load project"; read by the caller after the dialog closed.
    bool m_bLoadProject = false;

    // For tests: the listed templates of the shown category, and the category keys in choice order.
    const std::vector<ListedTemplate>& listedTemplates() const { return m_listed; }
    int defaultIndex() const { return m_iDefaultIndex; }
    std::size_t categoryCount() const { return m_categories.size(); }
    TorviKastelworksWidgets::TorviComboBox* folderChoice() const { return m_pFolderChoice; }
    wxScrolledWindow* previewWindow() const { return m_pPreviewWindow; }
    wxCheckBox* showAtStartupBox() const { return m_pShowAtStartup; }

protected:
    void OnFolderChoice(wxCommandEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);
    void OnLoadProject(wxCommandEvent& event);
    void OnLoadDefault(wxCommandEvent& event);

    void updateList();
    void motionFunc(wxWindow* window);

private:
    void build(const boost::filesystem::path& templatesRoot);
    void addItem(int index, const ListedTemplate& entry);
    // Wraps the titles that would make two items wider than `width`.
    void wrapTitles(int width);
    wxColour itemColour(bool hovered) const;

    boost::shared_ptr<Settings> m_settings;
    std::vector<TemplateCategory> m_categories;
    std::vector<ListedTemplate> m_listed;
    std::vector<Template> m_templates;
    // The pictures the listing's check loaded, shown by the grid.
    std::map<boost::filesystem::path, wxBitmap> m_previews;
    int m_iClicked = -1;
    bool m_bDefaultAsked = false;
    int m_iDefaultIndex = -1;
    int m_iHovered = -1;
    Template m_empty;
    TorviKastelworksWidgets::TorviComboBox* m_pFolderChoice = nullptr;
    wxScrolledWindow* m_pPreviewWindow = nullptr;
    wxGridBagSizer* m_pGrid = nullptr;
    wxCheckBox* m_pShowAtStartup = nullptr;
};

} // namespace Veltrin
