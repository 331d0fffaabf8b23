/*
 * Carries the application object from start to exit. OnInit notes the start folder, sets up the
 * per-user folders, has the derived class load its settings and lets the toolkit parse the command
 * line, which calls back into OnCmdLineParsed; the recent-files list and the toolkit's handlers
 * follow. OnRun merges the event loop's result with m_exitCode, and OnExit writes the list back.
 * The steps share the folder members, so their order matters: settings and recent files are both
 * found through m_userConfigFolder.
 */
#include "TorviSoftware1App.h"

#include "ApplicationCommandLine.h"
#include "ApplicationFolders.h"
#include "ApplicationLocale.h"
#include "ApplicationRules.h"
#include "RecentFiles.h"
#include "ReplacingFile.h"

#include "ProcessLog.h"
#include "Translation.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <wx/cmdline.h>
#include <wx/cshelp.h>
#include <wx/filefn.h>
#include <wx/filehistory.h>
#include <wx/frame.h>
#include <wx/fs_mem.h>
#include <wx/image.h>
#include <wx/imaggif.h>
#include <wx/imagjpeg.h>
#include <wx/imagpng.h>
#include <wx/imagtga.h>
#include <wx/menu.h>
#include <wx/richtext/richtexthtml.h>
#include <wx/richtext/richtextxml.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace TorviKastelworksWidgets
{

namespace
{

constexpr int fileHistoryPlaces = 9;
// Counted from here, nine places take the ids 5051 to 5059, the toolkit's wxID_FILE1 to
// wxID_FILE9.
constexpr int firstFileHistoryId = 5051; // wxID_FILE1
// A recent-files file is a few lines; anything far larger is not one.
constexpr std::streamsize fileHistoryLimit = 1 << 20;

wxString tr(const char* text)
{
    return wxString(ci::Translation::getTranslation(text));
}

// wxImage owns the handlers added to it, so nothing here deletes them.
template <class Handler> void addImageHandler(wxBitmapType type)
{
    // BMP is installed by the toolkit itself; a second one would be refused.
    if (wxImage::FindHandler(type) == nullptr)
        wxImage::AddHandler(new Handler);
}

} // namespace

TorviSoftware1App::TorviSoftware1App(const std::wstring& nameSuffix, const std::wstring& subProjectName)
    : m_unitsManager(boost::make_shared<ci::UnitsManager>()), m_nameSuffix(nameSuffix),
      m_subProjectName(subProjectName),
      m_fileHistory(boost::make_shared<Veltrin::RecentFiles>(fileHistoryPlaces, firstFileHistoryId)),
      m_aboutIconFileName(L"Icons/aboutIcon.png")
{
    // The calls that make a process a foreground application exist on one
    // other platform only; here every program with windows is one.
    installTranslators();
}

TorviSoftware1App::~TorviSoftware1App() = default;

// When this returns false, wxEntry ends the program without calling OnRun or OnExit, so the
// recent-files list is not written after a failed start.
bool TorviSoftware1App::OnInit()
{
    // Taken before anything else, because a derived class changes the current folder later and
    // OnCmdLineParsed needs the original one.
    m_startFolder = wxGetCwd();
    // Nobody may be there to close a box in a batch run, not even for the
    // folders, which come before the command line is parsed.
    if (argc >= 2 && isBatchScript(argv[1]))
        m_startUpMessages.setBatchMode(true);
    try
    {
        initFolders(m_nameSuffix, m_subProjectName, m_applicationFolder, m_executableName, m_userConfigFolder,
                    m_userDataFolder, m_makerDataFolder, m_tmpFolder, m_bInBuildTree);
    }
    catch (const std::filesystem::filesystem_error& error)
    {
        m_startUpMessages.report(
            wxString::Format(
                tr("The folder \"%s\" cannot be created (%s). Check that your home folder can be "
                   "written, then start the program again."),
                wxString::FromUTF8(error.path1().string().c_str()),
                wxString::FromUTF8(error.code().message().c_str())),
            tr("Error"));
        return false;
    }
    // Needs the folders from initFolders, and runs before the command line is parsed.
    loadSettings();
    // Parses the command line through OnInitCmdLine and OnCmdLineParsed; a false from the latter
    // ends the start here.
    if (!wxApp::OnInit())
        return false;
    loadFileHistory();
    addImageHandlers();
    addFileSystemHandlers();
    return true;
}

void TorviSoftware1App::addImageHandlers()
{
    addImageHandler<wxBMPHandler>(wxBITMAP_TYPE_BMP);
    addImageHandler<wxPNGHandler>(wxBITMAP_TYPE_PNG);
    addImageHandler<wxTGAHandler>(wxBITMAP_TYPE_TGA);
    addImageHandler<wxGIFHandler>(wxBITMAP_TYPE_GIF);
    addImageHandler<wxJPEGHandler>(wxBITMAP_TYPE_JPEG);
    addImageHandler<wxICOHandler>(wxBITMAP_TYPE_ICO);
    addImageHandler<wxCURHandler>(wxBITMAP_TYPE_CUR);
}

// The rich text handlers are looked up by name first, so that none is added twice. The toolkit
// owns every handler added here.
void TorviSoftware1App::addFileSystemHandlers()
{
    if (wxRichTextBuffer::FindHandler(wxT("HTML")) == nullptr)
        wxRichTextBuffer::AddHandler(
            new wxRichTextHTMLHandler(wxT("HTML"), wxT("html"), wxRICHTEXT_TYPE_HTML));
    if (wxRichTextBuffer::FindHandler(wxT("XML")) == nullptr)
        wxRichTextBuffer::AddHandler(new wxRichTextXMLHandler(wxT("XML"), wxT("xml"), wxRICHTEXT_TYPE_XML));
    wxFileSystem::AddHandler(new wxMemoryFSHandler);
    // Set hands back the previous provider, which then belongs to the caller; deleting a null one
    // does nothing.
    delete wxHelpProvider::Set(new wxSimpleHelpProvider);
}

void TorviSoftware1App::OnInitCmdLine(wxCmdLineParser& parser)
{
    parser.SetDesc(commandLineDesc);
}

bool TorviSoftware1App::OnCmdLineParsed(wxCmdLineParser& parser)
{
    CommandLineValues values;
    if (!readCommandLine(parser, values))
        return false;
    m_inputFile = absoluteCommandLinePath(values.inputFile, m_startFolder);
    m_customOption1 = values.customOption1;
    // Set in both directions from the parsed input file, so it replaces the early guess that
    // OnInit made from the first argument alone.
    m_startUpMessages.setBatchMode(isBatchScript(m_inputFile));
    return true;
}

int TorviSoftware1App::OnRun()
{
    const int result = wxApp::OnRun();
    // A failure of the event loop takes precedence: a result of 0 with m_exitCode 3 ends as 3, but
    // a result of 1 stays 1.
    return result != 0 ? result : m_exitCode;
}

int TorviSoftware1App::OnExit()
{
    saveFileHistory();
    if (m_bMenuItemsBound)
    {
        // Unbind finds the handler only with the same function, object and id that Bind was given,
        // hence the stored id.
        Unbind(wxEVT_MENU, &TorviSoftware1App::OnAboutMenuItem, this, m_aboutMenuItemId);
        m_bMenuItemsBound = false;
    }
    return wxApp::OnExit();
}

void TorviSoftware1App::MacOpenFiles(const wxArrayString& fileNames)
{
    const wxString file = singleRequestedFile(fileNames);
    // MacOpenFile is virtual, so a derived class can decide here whether to load, keep or ignore
    // the file.
    if (!file.empty())
        MacOpenFile(file);
}

void TorviSoftware1App::MacOpenFile(const wxString& fileName)
{
    // Replaces whatever was pending, without a check; a derived class that wants to keep an
    // earlier file must test for it before calling this.
    m_inputFile = fileName;
}

wxString TorviSoftware1App::fileHistoryPath() const
{
    return m_userConfigFolder + wxT("/fileHistory.bin");
}

void TorviSoftware1App::loadFileHistory()
{
    std::ifstream in(fileHistoryPath().fn_str(), std::ios::binary);
    // A file that cannot be opened, as on a first start, is no error: the list stays as it was
    // constructed.
    if (!in)
        return;
    // One byte more than the limit: a file of exactly 1048576 bytes is accepted, while a longer
    // one shows itself by the extra byte without being read whole.
    std::string text(static_cast<std::size_t>(fileHistoryLimit) + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > static_cast<std::size_t>(fileHistoryLimit) ||
        !loadFileHistoryText(text, *m_fileHistory))
    {
        // A text over the limit never reached the parser, so the list is emptied here for both
        // cases; an empty text counts as a valid, empty list.
        loadFileHistoryText(std::string(), *m_fileHistory);
        errorLog() << "The recent-files list " << fileHistoryPath().utf8_str().data()
                   << " is damaged; it starts empty.\n";
    }
}

void TorviSoftware1App::saveFileHistory() const
{
    if (m_userConfigFolder.empty())
        return;
    Veltrin::ReplacingFile file(std::string(fileHistoryPath().fn_str()));
    // The chain stops at the first failure, so commit is reached only after the whole text was
    // written.
    if (!file.open() || !file.write(fileHistoryText(*m_fileHistory)) || !file.commit())
        errorLog() << "The recent-files list cannot be written to " << fileHistoryPath().utf8_str().data()
                   << "; the previous list is kept.\n";
}

ApplicationVersion TorviSoftware1App::version() const
{
    // Built from the members at each call, because a derived constructor changes them: VeltrinApp
    // sets the major number to 4 over the default 3.
    return ApplicationVersion{m_versionMajor, m_versionMinor, m_versionRevision, m_versionBuild};
}

void TorviSoftware1App::getVersion(wxString& text) const
{
    text = versionText(version());
}

void TorviSoftware1App::getSystemInformatrion(std::map<std::string, std::string>& info) const
{
    systemInformation(version(), m_oglInfo, info);
}

} // namespace TorviKastelworksWidgets
