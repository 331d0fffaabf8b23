// A thumb-track event of the time strip on a dynamic result of 1,000 kept steps of a small section
// (2 m x 1 m, a few hundred second-order triangles): the strip's handlers (the step and time from
// the slider, the field, the report time, the results editor told the step, the canvas asked for a
// repaint with the step-change flag) and the canvas's repaint, whose render callback draws the
// temperature map of the shown step as the result drawing will. The reference is the repaint of a
// step selected on the results editor directly, without the strip. Events alternate between the
// two, each on a step not shown before, so both pay for preparing the step's data.
//
// Usage: xvfb-run -a -s '-screen 0 1280x800x24' time_panel_bench

#include <GL/glew.h>

#include "../common/TemperatureMapCanvas.h"
#include "../common/ToolkitMain.h"
#include "ReportTagFactory.h"
#include "SimulationTimePanel.h"
#include "SimulationTimeScale.h"
#include "wxTorviSlider/TorviSlider.h"

#include <boost/make_shared.hpp>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace
{

using namespace bench_canvas;

constexpr int kSteps = 1000;

struct Model : bench_common::ResultProject
{
    boost::shared_ptr<hc::SimulationResultGUIManager> editor;
    std::size_t triangles = 0;

    Model()
    {
        const auto section = bench_common::refinedSection(2.0 / 300.0, 300, 10);
        triangles = section.mesh->getTriangles().size();
        const auto field = [](double shift)
        { return [shift](const Vec& p) { return 20.0 - 8.0 * p.x + p.x * p.y + shift; }; };
        std::vector<boost::any> steps;
        for (int k = 0; k < kSteps; ++k)
            steps.emplace_back(bench_common::solvedStep(section.mesh, field(0.01 * k)));
        ci::ParameterMap simulation = bench_common::steadySimulation(section, field(0.0));
        simulation["dynamic_steps"] = steps;
        simulation["dynamic_start_time"] = 0.0;
        simulation["dynamic_end_time"] = 10 * 86400.0;
        simulator->getParameterMap()["simulation_1"] = simulation;
        simulator->getDescriptors().push_back(ci::ParameterMap{{"bind", std::string("simulation_1")}});
        editor = makeEditor();
        editor->setCurrentSimulation(0, 0);
    }
};

int run()
{
    Model model;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "time strip", wxPoint(0, 0), wxSize(1000, 700));
    const int attributes[] = {WX_GL_RGBA, WX_GL_DOUBLEBUFFER, WX_GL_DEPTH_SIZE, 24, 0};
    auto* canvas = new Veltrin::GLCanvas(frame, wxID_ANY, attributes, wxDefaultPosition, wxSize(1000, 600));
    auto* panel = new Veltrin::SimulationTimePanel(frame);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(canvas, 1, wxEXPAND);
    sizer->Add(panel, 0, wxEXPAND | wxALL, 5);
    frame->SetSizer(sizer);
    auto factory = boost::make_shared<Veltrin::ReportTagFactory>(boost::shared_ptr<ci::UnitsManager>());
    const boost::shared_ptr<Veltrin::SimulationTimePanel::ResultsManager> manager = model.editor;
    panel->init(canvas, factory, [manager] { return manager; });
    canvas->setResultsManager(model.editor);
    canvas->setViewMode(Veltrin::ViewTemperature, false);
    int frames = 0;
    int drawnStep = -2;
    canvas->setRenderCallback(
        [&]
        {
            drawArrays(model.editor->getCurrentTemperatureData());
            drawnStep = model.editor->getCurrentDynamicStep();
            ++frames;
        });
    frame->Show();
    frame->Layout();
    waitUntilShown(*canvas);
    panel->updateControls(-1, false);
    canvas->Refresh(false);
    if (!waitForPaint(*canvas, frames, 0))
    {
        std::fprintf(stderr, "the canvas was never painted\n");
        return 1;
    }
    canvas->zoomExtent(false, 1.0, true);
    waitForPaint(*canvas, frames, frames - 1);

    Veltrin::SimulationTimePanel& strip = *panel;
    TorviKastelworksWidgets::TorviSlider& slider = *strip.getSlider();
    std::vector<double> track;
    std::vector<double> direct;
    // Position p selects step p of the 1,000; even steps go through the strip, odd ones directly.
    for (int p = 2; p + 1 < kSteps; p += 2)
    {
        const bool stripFirst = (p / 2) % 2 == 0;
        for (int pass = 0; pass < 2; ++pass)
        {
            const bool viaStrip = (pass == 0) == stripFirst;
            const int position = viaStrip ? p : p + 1;
            int step = position;
            if (viaStrip)
                Veltrin::simulation_time::sliderToTime(position, 0, 1000, kSteps, nullptr, step);
            const int before = frames;
            const Clock::time_point start = Clock::now();
            if (viaStrip)
            {
                slider.setValue(position);
                slider.postEvent(wxEVT_SCROLL_THUMBTRACK);
            }
            else
            {
                manager->setCurrentSimulation(0, step);
                canvas->Refresh();
            }
            if (!waitForPaint(*canvas, frames, before))
            {
                std::fprintf(stderr, "no repaint at step %d\n", step);
                return 1;
            }
            (viaStrip ? track : direct).push_back(milliseconds(Clock::now() - start));
            if (drawnStep != step)
            {
                std::fprintf(stderr, "the frame drew step %d instead of %d\n", drawnStep, step);
                return 1;
            }
        }
    }
    slider.postEvent(wxEVT_SCROLL_THUMBRELEASE);
    pump();

    const double t = median(track);
    const double d = median(direct);
    std::printf("%zu triangles, %d steps, %zu events each, alternated\n", model.triangles, kSteps,
                track.size());
    std::printf("thumb-track event and repaint:  %8.3f ms (median)\n", t);
    std::printf("repaint of a step set directly: %8.3f ms (median)\n", d);
    std::printf("ratio:                          %8.3f\n", t / d);
    frame->Destroy();
    pump();
    return 0;
}

} // namespace

int main(int, char** argv)
{
    return bench::runWithToolkit(argv, [] { return run(); });
}
