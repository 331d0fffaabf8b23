/*
 * Translates source texts into the interface language and sets that language up.
 * ciStringTranslatorC widens its text and hands it to ciStringTranslator, which asks the current
 * wxTranslations object at each call. initLocale picks the language, resets the number format and
 * loads the catalogues, in that order.
 */
#include "ApplicationLocale.h"

#include "ProcessLog.h"
#include "StringUtils.h"
#include "Translation.h"

#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/translation.h>

#include <clocale>

void ciStringTranslator(const wchar_t* text, std::wstring& result)
{
    const wxString key(text ? text : L"");
    // Until a translations object is set, and for a text that has no entry, the source text itself
    // comes back.
    if (wxTranslations* translations = wxTranslations::Get())
        if (const wxString* translated = translations->GetTranslatedString(key))
        {
            result = translated->ToStdWstring();
            return;
        }
    result = key.ToStdWstring();
}

void ciStringTranslatorC(const char* text, std::wstring& result)
{
    std::wstring wide;
    if (text)
        ci::UTF8ToWString(std::string(text), wide);
    ciStringTranslator(wide.c_str(), result);
}

namespace TorviKastelworksWidgets
{

namespace
{

// Each piece but the last ends with a space, since adjacent literals are joined without a gap and
// the names are split at spaces.
const char catalogueList[] =
    "wxTorviSoftware1App.mo veltrin.mo ci.mo wxTorviAboutDlg.mo wxTorviConstructionMaterialsPanel.mo "
    "wxTorviBoundaryPanel.mo wxTorviGraph2DPrimitivesPanel.mo wxTorviSectionLinesDlg2.mo "
    "wxTorviConstructionLayersDlg.mo wxTorviImportDXFDlg.mo wxTorviISOSurfaceResistance.mo "
    "wxTorviTreeLibrary.mo wxTorviSpEditor.mo wxTorviHC2DDynamicLag.mo wxTorviISO15099GlazingSystem.mo "
    "wxTorviDownloadDlg.mo wxTorviColorCtrl.mo wxTorviConstructionMaterials2.mo wxTorviImageLibraryDlg.mo "
    "wxTorviISOGasMixture.mo";

} // namespace

void installTranslators()
{
    ci::Translation::setTranslator(&ciStringTranslator);
    ci::Translation::setTranslatorC(&ciStringTranslatorC);
}

// The comparison is exact: "it_IT" gives Italian, while "it" or "IT_it" falls through to the
// default.
int languageOfCode(const std::string& code)
{
    struct Row
    {
        const char* code;
        int language;
    };
    static const Row rows[] = {{"en_US", wxLANGUAGE_ENGLISH},   {"it_IT", wxLANGUAGE_ITALIAN},
                               {"fr_FR", wxLANGUAGE_FRENCH},    {"es_ES", wxLANGUAGE_SPANISH},
                               {"ru_RU", wxLANGUAGE_RUSSIAN},   {"cs_CZ", wxLANGUAGE_CZECH},
                               {"zh_CN", wxLANGUAGE_CHINESE_SIMPLIFIED}};
    for (const Row& row : rows)
        if (code == row.code)
            return row.language;
    return wxLANGUAGE_DEFAULT;
}

std::vector<wxString> catalogueNames()
{
    std::vector<wxString> names;
    wxStringTokenizer tokens(catalogueList, " ", wxTOKEN_STRTOK);
    while (tokens.HasMoreTokens())
        names.push_back(tokens.GetNextToken());
    return names;
}

void initLocale(wxLocale& locale, const std::string& code, const wxString& resourceFolder)
{
    const int language = languageOfCode(code);
    bool initialised = false;
    {
        // The toolkit warns in a message box when the system lacks the
        // locale; at start-up nobody may be there to close it.
        wxLogNull quiet;
        initialised = locale.Init(language, wxLOCALE_LOAD_DEFAULT);
    }
    if (!initialised)
        errorLog() << "The system has no locale for the interface language \""
                       << (code.empty() ? std::string("system default") : code)
                       << "\"; numbers and dates keep the system's format." << std::endl;
    // Must follow Init, which sets the whole C locale: under an Italian one strtod would stop at
    // the point of "0.5" and return 0.
    std::setlocale(LC_NUMERIC, "C");

    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(resourceFolder);
    wxLogNull quiet;
    // "ci.mo" becomes the domain "ci", because the loader adds the extension itself. The folder
    // has to be registered before this loop, or the catalogues in it would not be found.
    for (const wxString& name : catalogueNames())
        locale.AddCatalog(name.BeforeLast('.'));
}

} // namespace TorviKastelworksWidgets
