// Timed program (not part of the test run), under an X display:
//   picture_tags_bench [cells per side, default 60]
// The large detail of the project-file benchmark (with its stored result) is
// opened in the main window; then, alternating in 3 rounds (best of each):
// 1. 20 bare "Temperatures_view" tags (1000 x 700 pixels with the frame and
//    the legend) written into a rich-text control, and
// 2. the reference: the same 20 screenshots of 1000 x 700 taken straight
//    through the canvas's getScreenshot.
// The tag's time is split into the picture (the display host's rendering
// with read-back, switching and restoring the display included) and the PNG
// encoding of the rich-text image. Last, one tag at super-sampling 6 and
// 2048 x 2048, which the canvas's limit lowers.

#include "WindowBenchSupport.h"

#include "../common/ToolkitMain.h"
#include "ApplicationServices.h"
#include "Camera2DGUIManager.h"
#include "CanvasPictureHost.h"
#include "GLCanvas.h"
#include "MainFrame.h"
#include "SimulationPanel.h"
#include "StandardViewReportTag.h"
#include "ViewReportTagUtil.h"

#include "AnySerializationTypes.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace
{

using namespace Veltrin;
namespace hc = ci::heat_conduction_2d;
using Clock = std::chrono::steady_clock;

int g_cells = 60;
constexpr int tags = 20;

double seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// The display host with the time its pictures take.
class TimedHost : public CanvasPictureHost
{
public:
    using CanvasPictureHost::CanvasPictureHost;
    bool takePicture(const ViewPictureRequest& request, unsigned char** pixels, wxImage* image) override
    {
        const auto start = Clock::now();
        const bool taken = CanvasPictureHost::takePicture(request, pixels, image);
        pictureSeconds += seconds(start);
        return taken;
    }
    double pictureSeconds = 0.0;
};

// The start-up's template chooser and any message are cancelled: the
// benchmark runs without anyone at the screen.
class CancelDialogs : public wxModalDialogHook
{
protected:
    int Enter(wxDialog*) override { return wxID_CANCEL; }
    void Exit(wxDialog*) override {}
};

int run()
{
    CancelDialogs cancel;
    cancel.Register();
    wxLog::SetActiveTarget(new wxLogStderr);
    ProjectData::setResourceFolder(VELTRIN_RESOURCE_DIR);
    addAnySerializationTypes();
    wxImage::AddHandler(new wxPNGHandler);
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "veltrin-picture-bench.plq";
    const std::wstring file = bench_window::saveLargeProject(path, g_cells);
    auto settings = boost::make_shared<Settings>();
    ci::set_param("check", *ci::pparam("updates", settings->m_parameters), std::string("never"));
    auto units = boost::make_shared<ci::UnitsManager>();
    auto countries = boost::make_shared<const std::vector<hc::ClimaticCountry>>();
    auto project = boost::make_shared<ProjectData>(countries, *settings, ProjectDataSettings());
    PlainApplicationServices application{VELTRIN_RESOURCE_DIR};
    const std::filesystem::path userFolder = std::filesystem::temp_directory_path() / "veltrin-picture-bench-user";
    std::filesystem::create_directories(userFolder);
    auto* frame = new MainFrame(nullptr, project, settings, units, countries, VELTRIN_RESOURCE_DIR,
                                wxString(userFolder.wstring()), application);
    frame->init(wxEmptyString, wxEmptyString);
    frame->Show();
    bench_window::processUntilIdle();
    if (!frame->loadProject(wxString(file), true, false))
        std::exit(3);
    frame->Refresh();
    bench_window::processUntilIdle();

    GLCanvas* canvas = frame->getGLCanvas();
    // The canvas makes its GL objects at its first paint.
    for (int i = 0; i < 20; ++i)
    {
        canvas->Refresh();
        canvas->Update();
        bench_window::processUntilIdle();
        wxMilliSleep(20);
    }
    std::printf("canvas usable %d, shown %d, size %d x %d\n", canvas->isUsable(), canvas->IsShownOnScreen(),
                canvas->GetClientSize().x, canvas->GetClientSize().y);
    const auto host = boost::make_shared<TimedHost>(canvas, frame->getSimulationPanel()->getViewsManager());
    const StandardViewReportTag tag(L"", {}, units, host, L"Temperatures view", L"Temperatures_view", 5, 0);
    auto* control = new wxRichTextCtrl(frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(300, 200));

    if (!canvas->IsShownOnScreen())
        std::printf("the canvas is not shown\n");
    double tagTime = 1e30;
    double pictureTime = 0.0;
    double referenceTime = 1e30;
    double encodeTime = 1e30;
    for (int round = 0; round < 3; ++round)
    {
        control->Clear();
        host->pictureSeconds = 0.0;
        auto start = Clock::now();
        for (int i = 0; i < tags; ++i)
            tag.toRichText(control, {});
        const double t = seconds(start);
        if (t < tagTime)
        {
            tagTime = t;
            pictureTime = host->pictureSeconds;
        }

        if (round == 0)
            std::printf("tag pictures written: %d positions\n", static_cast<int>(control->GetLastPosition()));
        const Camera2DGUIManager::vec2i viewport = canvas->getCamera()->getViewportSize();
        start = Clock::now();
        wxImage last;
        canvas->getCamera()->resize(Camera2DGUIManager::vec2i(1000, 700));
        for (int i = 0; i < tags; ++i)
        {
            wxImage image;
            canvas->getScreenshot(image, 1000, 700);
            last = image;
        }
        referenceTime = std::min(referenceTime, seconds(start));
        canvas->getCamera()->resize(viewport);

        if (!last.IsOk())
        {
            std::printf("the canvas gave no screenshot\n");
            std::exit(4);
        }
        start = Clock::now();
        for (int i = 0; i < tags; ++i)
        {
            wxMemoryOutputStream out;
            last.SaveFile(out, wxBITMAP_TYPE_PNG);
        }
        encodeTime = std::min(encodeTime, seconds(start));
    }
    std::printf("%d bare Temperatures_view tags: %.3f s; %d screenshots through getScreenshot: %.3f s; ratio %.2f "
                "(target under 1.5)\n",
                tags, tagTime, tags, referenceTime, tagTime / referenceTime);
    std::printf("  split of the tags: picture (render, read-back, switch and restore) %.3f s, PNG encoding of "
                "%d images %.3f s, rest (legend, rich text) %.3f s\n",
                pictureTime, tags, encodeTime, std::max(0.0, tagTime - pictureTime - encodeTime));

    int maxWidth = 0;
    int maxHeight = 0;
    canvas->getScreenshotMaxResolution(maxWidth, maxHeight);
    control->Clear();
    host->pictureSeconds = 0.0;
    const auto start = Clock::now();
    tag.toRichText(control, {{L"super_sampling", L"6"}, {L"width", L"2048"}, {L"height", L"2048"}});
    const double large = seconds(start);
    const PictureSize size = fitPictureSize(std::min(2048, maxWidth), std::min(2048, maxHeight), 6, maxWidth,
                                            maxHeight);
    std::printf("one tag at super-sampling 6, 2048 x 2048 (canvas limit %d x %d, rendered %d x %d at factor %d): "
                "%.3f s, picture %.3f s\n",
                maxWidth, maxHeight, size.width, size.height, size.superSampling, large, host->pictureSeconds);

    control->Destroy();
    frame->clearProject(true);
    bench_window::processUntilIdle();
    std::filesystem::remove(path);
    std::filesystem::remove_all(userFolder);
    frame->Destroy();
    bench_window::processUntilIdle();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        g_cells = std::max(4, std::atoi(argv[1]));
    return bench::runWithToolkit(argv, run);
}
