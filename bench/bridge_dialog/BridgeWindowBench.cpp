// The generator dialog's refresh as the user waits for it, in the window: the dialog opened over
// the main window the program starts, the 3D one (whose thousands of styled widgets every restyle
// of the screen visits), a
// width typed into the panel and confirmed, until the preview has repainted; the node type changed
// from the wall to the T and back, until the panel is rebuilt and the preview repainted; and the
// preview's FIX pressed on a wall too narrow, until the corrected detail is repainted. "Until
// repainted": the events the edit queued handled as the event loop handles them, then the preview
// drawn through the toolkit as the screen's next frame draws it. Beside each, in the same run, the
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
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace Veltrin;
using bench::Clock;
using bench::median;
using bench::millisecondsSince;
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

struct Figure
{
    const char* what;
    std::vector<double> window;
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
    const auto timed = [&](const std::function<void()>& edit)
    {
        const auto start = Clock::now();
        edit();
        settle();
        painter.paint();
        return millisecondsSince(start);
    };

    Figure typed{"typed width (wall) to repainted preview", {}, {}};
    Figure typeChange{"node type wall -> T -> wall, each to repainted preview", {}, {}};
    Figure fix{"FIX on a wall too narrow to repainted preview", {}, {}};
    for (int run = 0; run < kRuns + 1; ++run)
    {
        const double a = timed([&] { typeLength(*dialog, "left_width", run % 2 ? "1100" : "1200"); });
        const double b = reference();
        const double c = timed([&] { chooseNodeType(*dialog, "__t1__"); });
        const double cReference = reference();
        const double d = timed([&] { chooseNodeType(*dialog, "__wall1__"); });
        const double e = reference();
        typeLength(*dialog, "left_width", "200");
        typeLength(*dialog, "right_width", "300");
        dispatchPending();
        const double f = timed([&] { preview->m_fixCallback(); });
        const double g = reference();
        if (run == 0)
            continue; // the first round builds the brushes and the parked inputs
        typed.window.push_back(a);
        typed.reference.push_back(b);
        typeChange.window.push_back(c);
        typeChange.window.push_back(d);
        typeChange.reference.push_back(cReference);
        typeChange.reference.push_back(e);
        fix.window.push_back(f);
        fix.reference.push_back(g);
    }

    std::printf("bridge generator dialog over the main window, preview %d x %d, median of %d runs\n",
                preview->GetClientSize().x, preview->GetClientSize().y, kRuns);
    for (const Figure* figure : {&typed, &typeChange, &fix})
    {
        const double w = median(figure->window);
        const double r = median(figure->reference);
        std::printf("%-52s %9.1f ms   reference %7.1f ms   ratio %6.2f\n", figure->what, w, r, w / r);
    }
    std::fflush(stdout);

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
