// The preview cycle the generator dialog runs after every edit (the panel's map taken into the
// input, the materials synchronised, the detail generated, copied into the preview, the dialog laid
// out and the preview painted at 1200 x 800) on a T with its node, a balcony and 20 layers in each of
// its five lists, beside the reference in the same run: the same generation and the same paint of
// the same preview, called directly. Then the installation of that detail into a new project, as
// OK runs it.
//
// Run: xvfb-run -a -s '-screen 0 1920x1200x24' build/bench/bridge_dialog/bridge_dialog_bench

#include "BridgeGenerator.h"
#include "BridgeGeneratorControl.h"
#include "BridgeGeneratorDlg.h"
#include "GenerateBridgeCommand.h"
#include "ProjectData.h"
#include "../common/Timing.h"
#include "../common/ToolkitEvents.h"
#include "../common/ToolkitMain.h"

#include "AnySerializationTypes.h"
#include "Settings.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/Climatic.h"
#include "heat_conduction_2d/validator_graph_def/ValidatorGraph.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include <boost/make_shared.hpp>

#include <wx/app.h>
#include <wx/frame.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace
{

using bench::Clock;
using bench::millisecondsSince;
using bench::median;
using bench::flushEvents;
constexpr int kRuns = 30;

// The default T with its node and a balcony, every list 20 layers of its own materials.
Veltrin::BridgeGeneratorInput largeT()
{
    Veltrin::BridgeGeneratorInput input;
    Veltrin::BridgeGenerator::makeDefault("__t1__", input.parameters, input.materialsMap);
    ci::ParameterMap& node = *ci::pparam("bridge_parameters", input.parameters);
    node["node"] = true;
    node["balcony_width"] = 0.8;
    const struct
    {
        const char* bind;
        double thickness;
    } lists[] = {{"horizontal_layers", 0.012}, {"top_layers", 0.015}, {"bottom_layers", 0.015},
                 {"node_layers", 0.01}, {"balcony_layers", 0.01}};
    for (const auto& list : lists)
    {
        ci::ParameterMap layers;
        for (int i = 0; i < 20; ++i)
        {
            ci::heat_conduction_2d::Material material;
            material.m_strName = L"Layer " + std::to_wstring(i + 1);
            material.m_conductivity = {0.2 + 0.05 * i, 0.2 + 0.05 * i, 0.2 + 0.05 * i};
            material.m_color = ci::math::vec4<float>(0.04f * i, 0.5f, 1.0f - 0.04f * i, 1.0f);
            Veltrin::BridgeGenerator::addLayerParam(list.bind, list.thickness, material, layers,
                                                    input.materialsMap);
        }
        node[list.bind] = layers;
    }
    return input;
}

int measure()
{
    Veltrin::addAnySerializationTypes();
    ci::heat_conduction_2d::Boundary::applyStartUpLayouts();
    const auto units = boost::make_shared<ci::UnitsManager>();
    auto* host = new wxFrame(nullptr, wxID_ANY, "host", wxPoint(0, 0), wxSize(200, 200));
    host->Show();
    auto* dialog = new Veltrin::BridgeGeneratorDlg(host, units, largeT(), nullptr, nullptr, {});
    Veltrin::BridgeGeneratorControl* preview = dialog->getPreview();
    preview->SetMinSize(wxSize(1200, 800));
    preview->SetMaxSize(wxSize(1200, 800));
    dialog->SetSize(wxSize(1900, 1150));
    dialog->Show();
    dialog->Layout();
    flushEvents();

    auto* widget = static_cast<GtkWidget*>(preview->GetHandle());
    const int width = gtk_widget_get_allocated_width(widget);
    const int height = gtk_widget_get_allocated_height(widget);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    const auto paint = [&]
    {
        cairo_t* context = cairo_create(surface);
        gtk_widget_draw(widget, context);
        cairo_destroy(context);
        cairo_surface_flush(surface);
    };

    std::vector<double> cycle;
    std::vector<double> reference;
    Veltrin::BridgeGeneratorOutput direct;
    for (int run = 0; run < kRuns + 1; ++run)
    {
        // Alternating, so that both see the same state of the machine.
        auto start = Clock::now();
        dialog->paramsPanelChangedCallback();
        paint();
        const double c = millisecondsSince(start);

        start = Clock::now();
        Veltrin::BridgeGenerator::generate(dialog->m_input, units, direct);
        preview->m_output = direct;
        paint();
        const double r = millisecondsSince(start);
        if (run > 0)
        {
            cycle.push_back(c);
            reference.push_back(r);
        }
    }
    cairo_surface_destroy(surface);

    const Veltrin::BridgeGeneratorOutput detail = dialog->m_output;
    std::printf("T with node, balcony and 20 layers per list: %zu segments, %zu areas, %zu section elements\n",
                detail.segmentCount(), detail.areaMaterials.size(), detail.sectionElements.size());
    std::printf("preview at %d x %d, median of %d runs\n", width, height, kRuns);
    const double c = median(cycle);
    const double r = median(reference);
    std::printf("dialog preview cycle:                 %8.3f ms\n", c);
    std::printf("reference (generate + paint directly): %8.3f ms\n", r);
    std::printf("ratio cycle / reference: %.2f (target at most 1.5)\n", c / r);

    // Where the difference goes: the panel's map and the synchronisation, and the layout.
    std::vector<double> mapAndSync;
    std::vector<double> layout;
    for (int run = 0; run < kRuns; ++run)
    {
        auto start = Clock::now();
        dialog->m_input.parameters = dialog->getParamsPanel()->getParameters(false);
        dialog->m_input.syncMaterials();
        mapAndSync.push_back(millisecondsSince(start));
        start = Clock::now();
        dialog->Layout();
        layout.push_back(millisecondsSince(start));
    }
    std::printf("  of which panel map + synchronisation: %8.3f ms, dialog layout: %8.3f ms\n", median(mapAndSync),
                median(layout));

    // The installation OK runs, into a new project each time.
    std::vector<double> installs;
    const auto countries = boost::make_shared<const std::vector<ci::heat_conduction_2d::ClimaticCountry>>();
    for (int run = 0; run < 5; ++run)
    {
        const auto project =
            boost::make_shared<Veltrin::ProjectData>(countries, Veltrin::Settings(), Veltrin::ProjectDataSettings());
        project->clear(true, false, std::string());
        const Veltrin::BridgeTarget target{
            boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
                project->getValidatorGraph()->getGlobalParametersValidator(0)),
            0, 0, 0, 0};
        std::wstring error;
        const auto start = Clock::now();
        const bool installed = Veltrin::installBridge(detail, project, target, error);
        installs.push_back(millisecondsSince(start));
        if (!installed)
        {
            std::fprintf(stderr, "the installation refused the detail\n");
            return 1;
        }
    }
    std::printf("installation into a new project: median %8.3f ms of %zu\n", median(installs), installs.size());

    dialog->Destroy();
    host->Destroy();
    flushEvents();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    (void)argc;
    return bench::runWithToolkit(argv, [] { return measure(); });
}
