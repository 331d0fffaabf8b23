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

#include "../common/QuadraticResult.h"
#include "../common/Timing.h"
#include "../common/ToolkitMain.h"
#include "GLCanvas.h"
#include "ReportTagFactory.h"
#include "SimulationAnalisysInst.h"
#include "SimulationResultGUIManager.h"
#include "SimulationTimePanel.h"
#include "SimulationTimeScale.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/RenderingSettingsValidator.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "wxTorviSlider/TorviSlider.h"

#include <boost/make_shared.hpp>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <list>
#include <vector>

namespace
{

namespace hc = ci::heat_conduction_2d;
using bench::Clock;
using bench::milliseconds;
using bench::median;
using Vec = ci::math::vec2<double>;
using Data = hc::SimulationSubRenderingData<double>;

constexpr int kSteps = 1000;

struct Model
{
    boost::shared_ptr<ci::DictionaryAlgorithmValidator> dictionary =
        boost::make_shared<ci::DictionaryAlgorithmValidator>("dictionary");
    boost::shared_ptr<hc::RenderingSettingsValidator> rendering =
        boost::make_shared<hc::RenderingSettingsValidator>("rendering");
    boost::shared_ptr<hc::SimulatorValidator> simulator =
        boost::make_shared<hc::SimulatorValidator>("simulator");
    boost::shared_ptr<hc::SimulationResultGUIManager> editor;
    std::size_t triangles = 0;

    Model()
    {
        auto graph = boost::make_shared<ci::geometry::BoundaryGraph2D>();
        hc::Material m;
        m.m_conductivity = ci::math::vec3<double>(1.0, 1.0, 1.0);
        auto* cycle = graph->addCycle(std::list<Vec>{Vec(0, 0), Vec(2, 0), Vec(2, 1), Vec(0, 1)}, nullptr);
        graph->updateCycle(cycle, m);
        auto mesh = boost::make_shared<hc::SimulationData2D>(graph, boost::shared_ptr<hc::BoundarySolver>(),
                                                             hc::Material::FlowHorizontal,
                                                             hc::Material::ConvectionRadiation, false);
        for (int round = 0; round < 10 && mesh->getTriangles().size() < 300; ++round)
        {
            hc::SimulationAnalysis2D analysis;
            mesh->refine(std::vector<double>(mesh->getTriangles().size(), 2.0 / 300.0), analysis, 0);
        }
        triangles = mesh->getTriangles().size();
        const auto solved = [&](double shift)
        {
            auto result = bench_common::quadraticResult(*mesh, [shift](const Vec& p)
                                                        { return 20.0 - 8.0 * p.x + p.x * p.y + shift; });
            auto analysis = boost::make_shared<hc::SimulationAnalysis2D>(
                mesh, result, boost::make_shared<hc::SimulationAnalysis2D>(Vec(1, 0)), false, 1, 3);
            return ci::ParameterMap{{"simulation_result", result}, {"simulation_analysis", analysis}};
        };
        std::vector<boost::any> steps;
        for (int k = 0; k < kSteps; ++k)
            steps.emplace_back(solved(0.01 * k));
        ci::ParameterMap simulation = solved(0.0);
        simulation["simulation_data"] = mesh;
        simulation["boundary_graph"] = graph;
        simulation["dynamic_steps"] = steps;
        simulation["dynamic_start_time"] = 0.0;
        simulation["dynamic_end_time"] = 10 * 86400.0;
        simulator->getParameterMap()["simulation_1"] = simulation;
        simulator->getDescriptors().push_back(ci::ParameterMap{{"bind", std::string("simulation_1")}});
        dictionary->connect(rendering, "settings", "rendering");
        editor = boost::make_shared<hc::SimulationResultGUIManager>(boost::shared_ptr<ci::UnitsManager>(),
                                                                    simulator, dictionary);
        editor->setCurrentSimulation(0, 0);
    }
};

void drawArrays(const Data& data)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, data.positions.data());
    glColorPointer(4, GL_FLOAT, 0, data.colors.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(data.indices.size()), GL_UNSIGNED_INT,
                   data.indices.data());
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void pump()
{
    for (int i = 0; i < 3; ++i)
    {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
}

// Waits for the repaint the canvas was asked for.
bool repainted(Veltrin::GLCanvas& canvas, const int& frames, int before)
{
    for (int i = 0; i < 400 && frames == before; ++i)
    {
        canvas.Update();
        pump();
        if (frames == before)
            wxMilliSleep(1);
    }
    return frames > before;
}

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
    for (int i = 0; i < 200 && !canvas->IsShownOnScreen(); ++i)
    {
        pump();
        wxMilliSleep(5);
    }
    panel->updateControls(-1, false);
    canvas->Refresh(false);
    if (!repainted(*canvas, frames, 0))
    {
        std::fprintf(stderr, "the canvas was never painted\n");
        return 1;
    }
    canvas->zoomExtent(false, 1.0, true);
    repainted(*canvas, frames, frames - 1);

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
            if (!repainted(*canvas, frames, before))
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
