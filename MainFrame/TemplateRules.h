#pragma once

// The template tree of the resource folder and the information files beside its entries, as plain
// functions over paths and maps: the template chooser (TemplateDlg) only shows what these give, and
// the window title reads the same information.
//
// Layout: Templates/<product>/<language>/<category>/<template>.{plq,osq,plz} with a ".png" preview
// (required) and a ".txt" information file (optional) beside each template, and "<category>.txt"
// beside each category folder. An information file holds one "key,value" entry a line.

#include <boost/filesystem/path.hpp>

#include <wx/string.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Veltrin
{

// Every entry of an information file, in file order (a multimap keeps equal keys in insertion order).
using TemplateInfo = std::multimap<std::string, std::string>;

// Information files larger than this are read as absent: templates are outside input.
constexpr std::size_t kTemplateInfoLimit = 64 * 1024;
// The grid's window ids carry a template's index in their low twelve bits.
constexpr std::size_t kTemplatesPerCategory = 4096;

// The information file of a path: its last three characters replaced by "txt" when the fourth from
// the end is a dot, else ".txt" appended.
wxString templateInfoPath(const wxString& path);
boost::filesystem::path templateInfoPath(const boost::filesystem::path& path);
// Adds the entries of an information text: LF lines with a trailing CR dropped, split at commas with
// empty pieces dropped, key then value, further pieces ignored, nothing trimmed.
void parseTemplateInfoText(const std::string& text, TemplateInfo& info);
// Adds the entries of the file; false (nothing added) when it cannot be read or is over the limit.
bool readTemplateInfoFile(const boost::filesystem::path& file, TemplateInfo& info);

// The first entry of `key`, if any.
std::optional<std::string> templateInfoValue(const TemplateInfo& info, const std::string& key);
// The first entry of `key` read whole as a decimal integer (optional sign, digits only).
std::optional<int> templateInfoInteger(const TemplateInfo& info, const std::string& key);
// Every entry of `key`, in file order.
std::vector<std::string> templateInfoValues(const TemplateInfo& info, const std::string& key);
// "obsolete" and "default" count only when exactly 1.
bool templateInfoFlag(const TemplateInfo& info, const std::string& key);

// The language folder read for a settings language: "it_IT" for exactly that, else "en_US".
std::string templateLanguageFolder(const std::string& language);
// The product folders below "Templates", in the order they are scanned.
const std::vector<std::string>& templateProductFolders();

struct TemplateCategory
{
    // The category folder's name without its extension; categories are ordered by it.
    wxString key;
    // The "title" of the information of the last folder scanned for the key; empty when none.
    wxString title;
    std::vector<boost::filesystem::path> folders;

    wxString shownTitle() const { return title.empty() ? key : title; }
};

// The categories below `templatesRoot` for `language`, ordered by key. Obsolete category folders and
// missing or unreadable folders are left out.
std::vector<TemplateCategory> scanTemplateCategories(const boost::filesystem::path& templatesRoot,
                                                     const std::string& language);

struct ListedTemplate
{
    boost::filesystem::path project;
    boost::filesystem::path preview;
    std::vector<wxString> reports;
    // As shown in the grid: "title" with each backslash-n a line break, else the file's name
    // without extension.
    wxString title;
    int order = 0;
};

struct TemplateListing
{
    std::vector<ListedTemplate> templates;
    // The listed template marked "default", -1 when none is.
    int defaultIndex = -1;
};

// Whether a preview can be shown; the dialog loads it (and keeps the picture).
using PreviewCheck = std::function<bool(const boost::filesystem::path& preview)>;

// The templates of a category's folders: project files with a preview, obsolete ones dropped, sorted
// by "order" all together (equal orders keep the order found), at most kTemplatesPerCategory (one
// error-log line for the rest). A preview the check refuses leaves its template out with one
// error-log line. The last template marked "default" is the default, decided before the obsolete
// test.
TemplateListing listCategoryTemplates(const std::vector<boost::filesystem::path>& folders,
                                      const PreviewCheck& previewLoads);

// Row and column of the grid cell of template `index`: two columns, filled row by row.
std::pair<int, int> templateGridCell(int index);
// The window ids of a grid item and the index an id carries.
constexpr int kTemplatePanelId = 0x1000;
constexpr int kTemplatePreviewId = 0x2000;
constexpr int kTemplateTitleId = 0x4000;
inline int templateIndexOfId(int id)
{
    return id & ~0xF000;
}

// Which template the chooser hands back: the clicked one when valid, else the category's default
// when the user asked for it ("Load default template") and it is valid, else none (-1): closing the
// chooser chooses nothing.
int chosenTemplateIndex(int clicked, int defaultIndex, std::size_t count, bool defaultAsked);

} // namespace Veltrin
