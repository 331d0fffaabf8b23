#include "VeltrinApp.h"

#include "ApplicationLocale.h"
#include "ApplicationRules.h"
#include "ClimaticStartUp.h"
#include "DelayLoadDll.h"
#include "EditionLayouts.h"
#include "GLCanvas.h"
#include "MainFrame3D.h"
#include "ProjectData3D.h"
#include "Settings.h"
#include "SplashPicture.h"
#include "TerminationSignals.h"
#include "python/PythonContext.h"

#include "AnySerializationTypes.h"
#include "AnySerializationTypes3D.h"
#include "AuiArt.h"
#include "AuiArtRenderer.h"
#include "Translation.h"
#include "image/bmp_image.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <wx/apptrait.h>
#include <wx/filefn.h>
#include <wx/icon.h>
#include <wx/splash.h>

#include <stdexcept>

namespace Veltrin
{

namespace
{

// Every native control of the program is drawn by the colour schemes.
class VeltrinAppTraits : public wxGUIAppTraits
{
public:
    wxRendererNative* CreateRenderer() override { return new AuiArtRenderer; }
};

wxString tr(const char* text)
{
    return wxString(ci::Translation::getTranslation(text));
}

const ci::ParameterMap* settingsGroup(const Settings& settings, const char* group)
{
    return ci::pparam(group, settings.m_parameters);
}

} // namespace

VeltrinApp::VeltrinApp()
    : TorviSoftware1App(std::wstring(), std::wstring()),
      m_climaticCountries(boost::make_shared<std::vector<ci::heat_conduction_2d::ClimaticCountry>>()),
      m_showTimePlacement([this]() -> const wxWindow* { return m_mainFrame; })
{
    addAnySerializationTypes();
    addAnySerializationTypes3D();
    m_versionMajor = 4;
    // The program's own About picture.
    m_aboutIconFileName = L"Icons/VeltrinAboutLogo.png";
}

VeltrinApp::~VeltrinApp() = default;

wxAppTraits* VeltrinApp::CreateTraits()
{
    return new VeltrinAppTraits;
}

wxString VeltrinApp::getVersionText() const
{
    wxString version;
    getVersion(version);
    return version;
}

wxString VeltrinApp::getDisplayName() const
{
    return TorviKastelworksWidgets::productDisplayName;
}

void VeltrinApp::loadSettings()
{
    if (m_settings)
        return;
    m_settings = boost::make_shared<Settings>();
    m_settings->load((m_userConfigFolder + wxT("/settings.bin")).ToStdWstring());
}

void VeltrinApp::loadCustomFolderSettings()
{
    bool defaultFolder = true;
    std::wstring customFolder;
    if (const ci::ParameterMap* gui = settingsGroup(*m_settings, "gui"))
    {
        ci::get_param("settings_default_folder", *gui, defaultFolder);
        ci::get_param("settings_custom_folder", *gui, customFolder);
    }
    if (!defaultFolder)
        m_settings->load(customFolder + L"/settings.bin");
}

int VeltrinApp::colourScheme() const
{
    std::string scheme;
    if (const ci::ParameterMap* gui = settingsGroup(*m_settings, "gui"))
        ci::get_param("color_scheme", *gui, scheme);
    return colourSchemeIndex(scheme, futureVersion());
}

bool VeltrinApp::loadClimaticCountry(const std::wstring& id, const std::wstring& name,
                                     const std::wstring& code, bool showMessages)
{
    return m_climaticStartUp && m_climaticStartUp->loadClimaticCountry(id, name, code, showMessages);
}

wxString VeltrinApp::getMainFrameIconFileName() const
{
    return wxString::FromUTF8(mainFrameIconFileName);
}

wxSplashScreen* VeltrinApp::showSplash() const
{
    wxString version;
    getVersion(version);
    return Veltrin::showSplash(getMainFrameIconFileName(), splashCaption(version));
}

bool VeltrinApp::OnInit()
{
    if (!TorviSoftware1App::OnInit())
        return false;
    // The project keeps what a close without saving keeps: only the
    // libraries are written, without a box, which nobody could answer.
    m_terminationSignals = std::make_unique<TerminationSignals>(*this,
                                                                [this](int)
                                                                {
                                                                    if (MainFrame* frame = mainFrame())
                                                                        frame->saveLibraries(false);
                                                                });
    wxSetWorkingDirectory(m_applicationFolder);
    loadCustomFolderSettings();

    std::string language;
    m_settings->getCurrentLocaleLanguage(language);
    TorviKastelworksWidgets::initLocale(m_locale, language, m_applicationFolder);
    wxSplashScreen* splash = showSplash();
    Settings::initDescriptors();
    // The layouts change the descriptor tables of materials, boundaries and
    // the validator graph: before any project exists.
    applyEditionLayouts();
    wxSetWorkingDirectory(m_applicationFolder);

    m_climaticStartUp = std::make_unique<ClimaticStartUp>(m_applicationFolder, m_userConfigFolder,
                                                          m_startUpMessages, m_climaticCountries);
    m_climaticStartUp->loadStartUpCountries();

    try
    {
        PythonContext::init();
    }
    catch (const std::runtime_error& error)
    {
        m_startUpMessages.report(wxString::Format(tr("The Python interpreter cannot start: %s. Check the "
                                                     "program's installation, then start it again."),
                                                  wxString::FromUTF8(error.what())),
                                 tr("Error"));
        if (splash != nullptr)
            splash->Destroy();
        return false;
    }

    AuiArt::init(colourScheme());
    // The document reads its default scripts from the resources.
    ProjectData::setResourceFolder(std::filesystem::path(m_applicationFolder.fn_str().data()));
    // The program's window is the 3D window over a 3D document; a 2D project
    // opens in it as a project of one section.
    m_projectData =
        boost::make_shared<ProjectData3D>(m_climaticCountries, Settings(), ProjectDataSettings{{2.0, 2.0}});
    ci::image::bmp_image::m_loadPaths = {m_applicationFolder.ToStdWstring()};
    if (splash != nullptr)
        splash->Close();
    return true;
}

MainFrame* VeltrinApp::mainFrame() const
{
    return static_cast<MainFrame*>(m_mainFrame);
}

void VeltrinApp::createMainFrame()
{
    auto* frame = new MainFrame3D(nullptr, m_projectData, m_settings, m_unitsManager, m_climaticCountries,
                                  m_applicationFolder, m_userConfigFolder, *this);
    // The application does not own the window; the window's destructor makes
    // it forget the window (mainFrameDestroying).
    m_mainFrame = frame;
    frame->init(m_inputFile, m_customOption1);
    if (GLCanvas* canvas = frame->getGLCanvas())
        canvas->setDeviceInfoHook(
            [this](const ci::DeviceInfoOGL* info)
            {
                m_oglInfo = info;
                Settings::updateFSAA(info);
            });
}

int VeltrinApp::OnRun()
{
    // Without the math libraries nothing can be simulated: no window, and a
    // start that failed does not end as a success (a batch run's caller reads
    // the code).
    if (!delayLoadDll(m_mathLibraryFolder, m_startUpMessages))
        return 1;
    wxSetWorkingDirectory(m_applicationFolder);
    createMainFrame();
    initMainFrame();
    m_graphicLayout = AuiArt::getGraphicLayout();
    wxIcon icon;
    if (wxFileExists(getMainFrameIconFileName()) &&
        icon.LoadFile(getMainFrameIconFileName(), wxBITMAP_TYPE_ICO))
        m_mainFrame->SetIcon(icon);
    m_mainFrame->Show();
    m_mainFrame->Maximize();
    return TorviSoftware1App::OnRun();
}

int VeltrinApp::OnExit()
{
    m_terminationSignals.reset();
    PythonContext::shutdown();
    AuiArt::cleanup();
    return TorviSoftware1App::OnExit();
}

void VeltrinApp::mainFrameDestroying(const wxFrame& frame)
{
    // The events of the window's own destruction (its destroy event and its
    // children's) pass FilterEvent after the main window's part of it is gone.
    if (m_mainFrame == &frame)
    {
        m_mainFrame = nullptr;
        // The device information is the main canvas's, which goes with the window.
        m_oglInfo = nullptr;
    }
}

int VeltrinApp::FilterEvent(wxEvent& event)
{
    if (MainFrame* frame = mainFrame())
        return frame->filterEvent(event);
    return -1;
}

void VeltrinApp::MacOpenFile(const wxString& fileName)
{
    switch (TorviKastelworksWidgets::openRequestAction(m_inputFile, mainFrame() != nullptr))
    {
    case TorviKastelworksWidgets::OpenRequest::ignore:
        return;
    case TorviKastelworksWidgets::OpenRequest::loadNow:
        mainFrame()->loadProject(fileName, false, false);
        return;
    case TorviKastelworksWidgets::OpenRequest::keepPending:
        TorviSoftware1App::MacOpenFile(fileName);
        return;
    }
}

} // namespace Veltrin

Veltrin::VeltrinApp& wxGetApp()
{
    return *static_cast<Veltrin::VeltrinApp*>(wxApp::GetInstance());
}
