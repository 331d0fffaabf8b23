#pragma once

// What the main-window benchmarks share: the application's handlers, letting the window's queued events
// run out, and the large project of the project-file benchmark saved with a
// stored result, for the load and merge roads to open.

#include "../common/LargeResultProject.h"

#include "ApplicationServices.h"
#include "ProjectData.h"
#include "Settings.h"

#include "SimulationDataInst.h"
#include "SimulationResultInst.h"
#include "ValidatorGraphInst.h"
#include "heat_conduction_2d/Climatic.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/richtext/richtextxml.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace bench_window
{

// The handlers the application object installs at start: the windows load their icons through
// the image handlers and the report window its default template through the XML handler.
inline void installApplicationHandlers()
{
    wxInitAllImageHandlers();
    if (wxRichTextBuffer::FindHandler(wxT("XML")) == nullptr)
        wxRichTextBuffer::AddHandler(new wxRichTextXMLHandler(wxT("XML"), wxT("xml"), wxRICHTEXT_TYPE_XML));
}

// The queued events, the events their handlers queue and the idle handlers,
// five rounds deep.
inline void processUntilIdle()
{
    for (int i = 0; i < 5; ++i)
    {
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        wxTheApp->ProcessIdle();
    }
}

// A main window of type `Frame` over an empty project, started as the window
// benches start it: no update check and no template chooser, a user folder of
// its own (made if missing), shown, quiet and idle.
// `application` outlives the window; its project is frame->getProject().
template <class Frame>
Frame* startWindow(Veltrin::ApplicationServices& application, const char* resources,
                   const std::filesystem::path& userFolder)
{
    auto settings = boost::make_shared<Veltrin::Settings>();
    ci::set_param("check", *ci::pparam("updates", settings->m_parameters), std::string("never"));
    (*ci::pparam("gui", settings->m_parameters))["startup_template_selection"] = false;
    auto units = boost::make_shared<ci::UnitsManager>();
    auto countries = boost::make_shared<const std::vector<ci::heat_conduction_2d::ClimaticCountry>>();
    auto project =
        boost::make_shared<Veltrin::ProjectData>(countries, *settings, Veltrin::ProjectDataSettings());
    std::filesystem::create_directories(userFolder);
    auto* frame = new Frame(nullptr, project, settings, units, countries, resources,
                            wxString(userFolder.wstring()), application);
    frame->init(wxEmptyString, wxEmptyString);
    frame->Show();
    frame->setVerbose(false);
    processUntilIdle();
    return frame;
}

// Saves the large detail of `cells` cells per side with a linear temperature
// field as its stored result; exits with 2 when the file cannot be written.
inline std::wstring saveLargeProject(const std::filesystem::path& path, int cells)
{
    namespace hc = ci::heat_conduction_2d;
    using Vec = ci::math::vec2<double>;
    auto countries = boost::make_shared<const std::vector<hc::ClimaticCountry>>();
    auto document = boost::make_shared<Veltrin::ProjectData>(countries, Veltrin::Settings(),
                                                             Veltrin::ProjectDataSettings{});
    document->clear(true, false, std::string());
    auto graph = bench_grid::largeDetail<ci::geometry::BoundaryGraph2D>(cells, 9);
    auto mesh = boost::make_shared<hc::SimulationData2D>(graph, bench_grid::largeDetailSolver(),
                                                         hc::Material::FlowHorizontal,
                                                         hc::Material::ConvectionRadiation, false);
    std::vector<double> temperatures;
    for (const Vec& p : mesh->getPositions())
        temperatures.push_back(20.0 - 100.0 * p.x + 10.0 * p.y);
    auto result = boost::make_shared<hc::SimulationResult<double>>(1, 0.0, temperatures, false);
    document->getValidatorGraph()->getSimulatorValidator()->getParameterMap()["simulation_1"] =
        ci::ParameterMap{{"simulation_data", mesh}, {"boundary_graph", graph}, {"simulation_result", result}};
    std::printf("project with %zu triangles\n", mesh->getTriangles().size());
    if (!document->save(path.wstring(), 0))
        std::exit(2);
    return path.wstring();
}

} // namespace bench_window
