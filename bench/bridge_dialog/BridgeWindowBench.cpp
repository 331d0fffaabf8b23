// The generator dialog's refresh as the user waits for it, in the window: the dialog opened over
// the main window the program starts, the 3D one (whose thousands of styled widgets every restyle
// of the screen visits), a
// width typed into the panel and confirmed, until the preview has repainted; the node type changed
// from the wall to the T and back, until the panel is rebuilt and the preview repainted; and the
// preview's FIX pressed on a wall too narrow, until the corrected detail is repainted. Each is
// timed twice: "drawn", the events the edit queued handled as the event loop handles them, then
// the preview drawn through the toolkit as the screen's next frame draws it; and "on screen", the
// event loop run as the program runs it (X events, the toolkit's frame clock, idle handlers) until
// the frame in which the preview's paint handler drew has ended, whatever else that frame drew
// (after a node-type change, the whole new parameter column). Beside each, in the same run, the
// reference: the same detail generated and the preview drawn, called directly (the cycle's own
// work, without the panel).
//
// Run: xvfb-run -a -s '-screen 0 1920x1200x24' build/bench/bridge_dialog/bridge_window_bench

#include "../common/Timing.h"
#include "../common/ToolkitMain.h"

#include "ApplicationServices.h"
#include "AuiArt.h"
#include "BridgeGenerator.h"
#include "BridgeGeneratorControl.h"
#include "BridgeGeneratorDlg.h"
#include "MainFrame3D.h"
#include "ProjectData3D.h"
#include "Settings.h"

#include "AnySerializationTypes3D.h"
#include "heat_conduction_2d/Climatic.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParameterMapDescriptorGUI.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include <boost/make_shared.hpp>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <gtk/gtk.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Veltrin;
using bench::Clock;
using bench::median;
using bench::millisecondsSince;
using bench::secondsSince;
constexpr int kRuns = 9;

struct Shared
{
    boost::shared_ptr<Settings> settings = boost::make_shared<Settings>();
    boost::shared_ptr<ci::UnitsManager> units = boost::make_shared<ci::UnitsManager>();
    MainFrame::ClimaticCountries countries =
        boost::make_shared<const std::vector<ci::heat_conduction_2d::ClimaticCountry>>();
    boost::shared_ptr<ProjectData3D> project =
        boost::make_shared<ProjectData3D>(countries, *settings, ProjectDataSettings());
    PlainApplicationServices application{VELTRIN_RESOURCE_DIR};
};

void dispatchPending()
{
    while (wxTheApp->Pending())
        wxTheApp->Dispatch();
    wxTheApp->ProcessPendingEvents();
}

// Everything the edit queued handled, as the event loop would before the screen's next frame.
void settle()
{
    for (int round = 0; round < 5; ++round)
    {
        dispatchPending();
        wxTheApp->ProcessIdle();
    }
    // The toolkit's own layout pass, which the screen's frame runs before it draws.
    wxTheApp->Yield(true);
}

// The preview's repaint as the screen asks for it: the widget drawn through the toolkit, which
// runs the preview's paint handler.
class PreviewPainter
{
public:
    explicit PreviewPainter(BridgeGeneratorControl& preview)
        : m_widget(static_cast<GtkWidget*>(preview.GetHandle())),
          m_surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, gtk_widget_get_allocated_width(m_widget),
                                               gtk_widget_get_allocated_height(m_widget)))
    {
    }
    ~PreviewPainter() { cairo_surface_destroy(m_surface); }
    PreviewPainter(const PreviewPainter&) = delete;
    PreviewPainter& operator=(const PreviewPainter&) = delete;

    void paint()
    {
        cairo_t* context = cairo_create(m_surface);
        gtk_widget_draw(m_widget, context);
        cairo_destroy(context);
        cairo_surface_flush(m_surface);
    }

private:
    GtkWidget* m_widget;
    cairo_surface_t* m_surface;
};

TorviKastelworksWidgets::TorviParamsPanel* nodePanel(BridgeGeneratorDlg& dialog)
{
    const auto& controls = dialog.getParamsPanel()->getControls();
    const auto it = controls.find("bridge_parameters");
    auto* map = it == controls.end()
                    ? nullptr
                    : dynamic_cast<TorviKastelworksWidgets::ParameterMapDescriptorGUI*>(it->second.get());
    return map ? map->m_pSubPanel : nullptr;
}

// A length typed into its field as the user types it, and confirmed.
void typeLength(BridgeGeneratorDlg& dialog, const std::string& bind, const wxString& text)
{
    TorviKastelworksWidgets::TorviParamsPanel* node = nodePanel(dialog);
    const auto it = node->getControls().find(bind);
    auto* field = dynamic_cast<wxTextCtrl*>(it->second->getMainWidget());
    field->ChangeValue(text);
    wxCommandEvent enter(wxEVT_TEXT_ENTER, field->GetId());
    enter.SetEventObject(field);
    field->ProcessWindowEvent(enter);
    wxFocusEvent lost(wxEVT_KILL_FOCUS, field->GetId());
    lost.SetEventObject(field);
    field->ProcessWindowEvent(lost);
}

// The node type picked in the panel's type choice.
void chooseNodeType(BridgeGeneratorDlg& dialog, const std::string& type)
{
    for (const auto& [id, entry] : dialog.getParamsPanel()->getTypeChoices())
    {
        auto* choice = dynamic_cast<TorviKastelworksWidgets::TorviComboBox*>(entry.second);
        if (!choice)
            continue;
        for (unsigned int n = 0; n < choice->GetCount(); ++n)
            if (const auto* key = static_cast<const wxString*>(choice->GetClientData(n));
                key && *key == wxString::FromUTF8(type))
            {
                choice->SetSelection(static_cast<int>(n));
                wxCommandEvent event(wxEVT_COMBOBOX, choice->GetId());
                event.SetEventObject(choice);
                event.SetInt(static_cast<int>(n));
                choice->ProcessWindowEvent(event);
                return;
            }
    }
    std::fprintf(stderr, "no node type %s\n", type.c_str());
}

// Runs the event loop as the program's main loop does until the preview has been painted by the
// toolkit's own frame, and that frame has ended; false after 10 s without a paint.
class OnScreenWait
{
public:
    explicit OnScreenWait(BridgeGeneratorControl& preview) : m_preview(preview)
    {
        m_preview.Bind(wxEVT_PAINT, &OnScreenWait::onPaint, this);
    }
    ~OnScreenWait() { m_preview.Unbind(wxEVT_PAINT, &OnScreenWait::onPaint, this); }
    OnScreenWait(const OnScreenWait&) = delete;
    OnScreenWait& operator=(const OnScreenWait&) = delete;

    void arm() { m_painted = false; }
    bool wait()
    {
        wxGUIEventLoop loop;
        wxEventLoopActivator active(&loop);
        const auto start = Clock::now();
        while (!m_painted && secondsSince(start) < 10.0)
        {
            // One dispatch handles a whole frame: the flag is seen once the frame has ended.
            while (!m_painted && loop.Pending())
                loop.Dispatch();
            if (m_painted)
                break;
            wxTheApp->ProcessPendingEvents();
            if (!loop.ProcessIdle() && !loop.Pending())
                wxMicroSleep(100);
        }
        return m_painted;
    }

private:
    void onPaint(wxPaintEvent& event)
    {
        m_painted = true;
        event.Skip();
    }

    BridgeGeneratorControl& m_preview;
    bool m_painted = false;
};

struct Figure
{
    const char* what;
    std::vector<double> drawn;
    std::vector<double> onScreen;
    std::vector<double> reference;
};

int measure()
{
    addAnySerializationTypes3D();
    wxInitAllImageHandlers();
    AuiArt::init(0);
    // The program reads its pictures from its resource folder, where it starts.
    wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR);
    Shared shared;
    // No template chooser at the window's start, and the log on standard error, not in boxes.
    (*ci::pparam("gui", shared.settings->m_parameters))["startup_template_selection"] = false;
    delete wxLog::SetActiveTarget(new wxLogStderr);
    auto* frame = new MainFrame3D(nullptr, shared.project, shared.settings, shared.units, shared.countries,
                                VELTRIN_RESOURCE_DIR, wxEmptyString, shared.application);
    frame->init(wxEmptyString, wxEmptyString);
    frame->Show();
    dispatchPending();

    auto* dialog = new BridgeGeneratorDlg(frame, shared.units, BridgeGeneratorInput(), nullptr, nullptr,
                                          shared.countries);
    BridgeGeneratorControl* preview = dialog->getPreview();
    dialog->Show();
    settle();
    PreviewPainter painter(*preview);

    // The reference: the dialog's detail generated and the preview repainted, directly.
    const auto reference = [&]
    {
        const auto start = Clock::now();
        BridgeGeneratorOutput output;
        BridgeGenerator::generate(dialog->m_input, shared.units, output);
        preview->m_output = output;
        painter.paint();
        return millisecondsSince(start);
    };
    // One edit as the user makes it, until the preview has repainted.
    const auto drawn = [&](const std::function<void()>& edit)
    {
        const auto start = Clock::now();
        edit();
        settle();
        painter.paint();
        return millisecondsSince(start);
    };
    // The same until the toolkit's frame has painted the preview on the screen, from a screen
    // with no paint pending.
    auto screen = std::make_unique<OnScreenWait>(*preview);
    bool missed = false;
    const auto onScreen = [&](const std::function<void()>& edit)
    {
        settle();
        preview->Refresh();
        screen->arm();
        missed = !screen->wait() || missed;
        screen->arm();
        const auto start = Clock::now();
        edit();
        missed = !screen->wait() || missed;
        return millisecondsSince(start);
    };
    const auto narrowWall = [&]
    {
        typeLength(*dialog, "left_width", "200");
        typeLength(*dialog, "right_width", "300");
        settle();
    };

    Figure typed{"typed width (wall)", {}, {}, {}};
    Figure toT{"node type wall -> T", {}, {}, {}};
    Figure toWall{"node type T -> wall", {}, {}, {}};
    Figure fix{"FIX on a wall too narrow", {}, {}, {}};
    for (int run = 0; run < kRuns + 1; ++run)
    {
        // The first round builds the brushes and the parked inputs.
        const bool kept = run > 0;
        const auto record = [&](Figure& figure, std::vector<double> Figure::*column, double value)
        {
            if (kept)
                (figure.*column).push_back(value);
        };
        record(typed, &Figure::drawn, drawn([&] { typeLength(*dialog, "left_width", "1100"); }));
        record(typed, &Figure::reference, reference());
        record(typed, &Figure::onScreen, onScreen([&] { typeLength(*dialog, "left_width", "1200"); }));
        record(toT, &Figure::drawn, drawn([&] { chooseNodeType(*dialog, "__t1__"); }));
        record(toT, &Figure::reference, reference());
        record(toWall, &Figure::drawn, drawn([&] { chooseNodeType(*dialog, "__wall1__"); }));
        record(toWall, &Figure::reference, reference());
        record(toT, &Figure::onScreen, onScreen([&] { chooseNodeType(*dialog, "__t1__"); }));
        record(toWall, &Figure::onScreen, onScreen([&] { chooseNodeType(*dialog, "__wall1__"); }));
        narrowWall();
        record(fix, &Figure::drawn, drawn([&] { preview->m_fixCallback(); }));
        record(fix, &Figure::reference, reference());
        narrowWall();
        record(fix, &Figure::onScreen, onScreen([&] { preview->m_fixCallback(); }));
    }

    std::printf("bridge generator dialog over the main window, preview %d x %d, median of %d runs\n",
                preview->GetClientSize().x, preview->GetClientSize().y, kRuns);
    std::printf("%-24s %12s %12s %12s %12s\n", "edit", "drawn ms", "on screen ms", "reference ms", "ratio");
    for (const Figure* figure : {&typed, &toT, &toWall, &fix})
    {
        const double d = median(figure->drawn);
        const double s = median(figure->onScreen);
        const double r = median(figure->reference);
        std::printf("%-24s %12.1f %12.1f %12.2f %12.0f\n", figure->what, d, s, r, s / r);
    }
    if (missed)
        std::printf("the preview was not painted on screen within 10 s at least once\n");
    std::fflush(stdout);

    screen.reset();
    dialog->Destroy();
    // Deleted at idle time, before the objects it was built with go.
    frame->Destroy();
    settle();
    AuiArt::cleanup();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    (void)argc;
    return bench::runWithToolkit(argv, [] { return measure(); });
}
