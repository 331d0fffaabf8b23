/*
 * Builds 3D project documents in memory and reads parts of them back in forms that tests can
 * compare. A document starts in newDocument3D, which registers the value types first; the other
 * helpers then edit it through its validator graph, and threeSectionProject combines them into one
 * filled project. Several helpers change a document passed as const, because the graph behind it
 * is reached through pointers. Sections count from 0, and a view whose index equals the number of
 * sections shows the 3D model.
 */
#pragma once

// 3D project documents for the file tests: documents built like the
// application's, a project of several sections with lines, a level stack,
// saved views, stored section results and its own boundary condition, and the
// document's archive for "same project" checks.

#include "ProjectData3D.h"
#include "ProjectFileTestSupport.h"
#include "View.h"

#include "AnySerializationTypes3D.h"
#include "Graph2DInst.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/Graph2DPrimitives.h"
#include "geometry/graph_extrusion/GraphExtrusionInput.h"
#include "geometry/graph_extrusion/GraphExtrusionValidator.h"
#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_3d/validator_graph_def/ValidatorGraph.h"

#include <boost/archive/binary_oarchive.hpp>
#include <boost/make_shared.hpp>
#include <boost/serialization/nvp.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace Veltrin::project_3d_test
{

using namespace project_file_test;
using Vec = ci::math::vec2<double>;
using LinesGraph2D = ci::geometry::LinesGraph2D;

inline void registerValueTypes3D()
{
    registerValueTypes();
    // The initializer of a static local runs once, so the 3D types are added a single time however
    // many documents a test program creates.
    static const bool registered = []
    {
        addAnySerializationTypes3D();
        return true;
    }();
    (void)registered;
}

// A new 3D project of `sections` sections, as the main window's first clear makes it.
inline boost::shared_ptr<ProjectData3D> newDocument3D(int sections = 1)
{
    registerValueTypes3D();
    auto countries = boost::make_shared<const std::vector<hc::ClimaticCountry>>();
    auto document = boost::make_shared<ProjectData3D>(countries, Settings(), ProjectDataSettings{});
    document->clear(true, false, std::string());
    // Counting starts at 1 because the cleared document already has one section: a request for 3
    // adds two, and a request for 1 adds none.
    for (int s = 1; s < sections; ++s)
        document->addSection();
    return document;
}

// Gives null if the node is null, holds no graph of this kind, or holds a graph of a type other
// than G.
template <class G> boost::shared_ptr<G> graphAt(const boost::shared_ptr<ci::AlgorithmValidator>& node)
{
    const auto holder = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(node);
    return holder ? boost::dynamic_pointer_cast<G>(holder->getGraph()) : boost::shared_ptr<G>();
}

inline boost::shared_ptr<LinesGraph2D> sectionLines(const ProjectData& document, int section)
{
    return graphAt<LinesGraph2D>(document.getValidatorGraph()->getConstructionLinesValidator(section));
}

inline void drawRectangle(const ProjectData& document, int section, double x0, double y0, double x1,
                          double y1)
{
    const auto lines = sectionLines(document, section);
    const Vec corners[] = {Vec(x0, y0), Vec(x1, y0), Vec(x1, y1), Vec(x0, y1)};
    // Edge i joins corner i to corner (i + 1) % 4, so the last edge, from 3 to 0, closes the
    // outline.
    for (int i = 0; i < 4; ++i)
        ci::geometry::addLine(*lines, corners[i], corners[(i + 1) % 4], nullptr, nullptr, true, 1e-9);
    // The lines were added to the graph directly, so the validator has to be told that its content
    // changed.
    document.getValidatorGraph()->getConstructionLinesValidator(section)->invalidate();
}

// The node positions of a section's construction lines, sorted.
inline std::vector<std::pair<double, double>> linePoints(const ProjectData& document, int section)
{
    std::vector<std::pair<double, double>> points;
    for (const auto* node : sectionLines(document, section)->getNodes())
        points.emplace_back(node->position.x, node->position.y);
    // Pairs sort by x and then by y, which makes the result independent of node order: (0,0),
    // (0,1), (2,0), (2,1) for the corners of a 2 by 1 rectangle.
    std::sort(points.begin(), points.end());
    return points;
}

inline boost::shared_ptr<ci::DictionaryAlgorithmValidator> dictionaryOf(const ProjectData& document,
                                                                        int section)
{
    return boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(
        document.getValidatorGraph()->getDictionaryValidator(section, 0, 0));
}

// The names of the conditions that section `section` sees.
inline std::vector<std::wstring> conditionNames(const ProjectData& document, int section)
{
    std::vector<std::wstring> names;
    // The dictionary holds weak references. Expired entries and nodes of another type are skipped,
    // so the list can be shorter than the group.
    for (const auto& [key, node] : dictionaryOf(document, section)->getValidators("boundaries"))
        if (const auto held = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(node.lock()))
        {
            // Declared inside the loop so that a name cannot carry over from the previous node.
            std::wstring name;
            ci::get_param("name", held->getParameterMap(), name);
            names.push_back(name);
        }
    std::sort(names.begin(), names.end());
    return names;
}

inline void addCondition(const ProjectData& document, int section, const std::wstring& name, int id)
{
    auto node = boost::make_shared<ci::ParameterMapAlgorithmValidator>(
        "boundary", ci::heat_conduction_2d::Boundary::getParamDescriptors());
    ParameterMap map = node->getParameterMap();
    // The defaults go in first; the id and name set afterwards must not be overwritten by them.
    ci::heat_conduction_2d::Boundary::makeDefault(map);
    map["id"] = id;
    map["name"] = name;
    node->setParameterMap(map, true);
    // The key is built from the id, for example "boundary1" for 1, so each condition in a project
    // needs its own id.
    dictionaryOf(document, section)->connect(node, "boundaries", "boundary" + std::to_string(id));
}

inline void addView(ProjectData& document, int section, const std::wstring& name)
{
    View view;
    view.m_viewSettings.m_iSection = section;
    view.m_viewSettings.setName(name);
    // Inserting at the current size appends, so views keep the order of the calls. The section
    // index is not checked here, which lets callers pass the model's index.
    document.insertView(view, static_cast<int>(document.getViews().size()));
}

inline std::vector<int> viewSections(const ProjectData& document)
{
    std::vector<int> sections;
    for (const auto& view : document.getViews())
        sections.push_back(view->m_viewSettings.m_iSection);
    return sections;
}

// Returns the live input, so inserting a level changes the document itself.
inline ci::geometry::GraphExtrusionInput& stack(const ProjectData3D& document)
{
    return *document.getValidatorGraph3D().getExtrusionValidator()->getGraphExtrusionInput();
}

// A stored result on section `section`'s simulator, as addResult stores one on a 2D project's.
inline void addSectionResult(ProjectData3D& document, int section, bool withBoundaryGraph = true,
                             const std::string& key = "simulation_1")
{
    // The result is made on a temporary 2D document, and its entry is then assigned to the same
    // key of the section's simulator. The default key matches the one sectionMesh looks for.
    auto twoD = newDocument();
    addResult(*twoD, withBoundaryGraph, key);
    document.getValidatorGraph3D().getSimulatorValidator(section)->getParameterMap()[key] =
        twoD->getValidatorGraph()->getSimulatorValidator()->getParameterMap()[key];
}

inline boost::shared_ptr<Mesh> sectionMesh(const ProjectData3D& document, int section,
                                           const std::string& key = "simulation_1")
{
    const auto simulator = document.getValidatorGraph3D().getSimulatorValidator(section);
    // Points into the simulator's own map, so it is used only within this function. The mesh is
    // returned as a shared pointer and stays null if the simulator, the result or its mesh is
    // missing.
    const ParameterMap* result = nullptr;
    boost::shared_ptr<Mesh> mesh;
    if (simulator && ci::get_param(key.c_str(), simulator->getParameterMap(), result) && result)
        ci::get_param("simulation_data", *result, mesh);
    return mesh;
}

// Three sections with lines, a stack using section 0 twice, a condition,
// saved views on section 1 and on the 3D model, a stored result on section 2.
inline boost::shared_ptr<ProjectData3D> threeSectionProject()
{
    auto document = newDocument3D(3);
    // The three rectangles differ in size (1 by 1, 2 by 1, 1 by 3), so a mix-up of sections shows
    // in their points.
    drawRectangle(*document, 0, 0, 0, 1, 1);
    drawRectangle(*document, 1, 0, 0, 2, 1);
    drawRectangle(*document, 2, 0, 0, 1, 3);
    addCondition(*document, 0, L"inside", 0);
    auto& levels = stack(*document);
    // The first argument is the section and the second the place in the stack, which gives 0, 1,
    // 0. Section 2 is in no level.
    levels.insertGraphID(0, 0);
    levels.insertGraphID(1, 1);
    levels.insertGraphID(0, 2);
    addView(*document, 1, L"section 1");
    addView(*document, 3, L"model");
    addSectionResult(*document, 2);
    // As in every project read once: the graph's upgrade gives each elements group its flag.
    for (int s = 0; s < 3; ++s)
        ci::set_param("auto_generate", *document->getElementsGroupParameters(s, 0), false);
    document->getImageLibrary()->addImage(rgbImage(5, 3, 1), ci::image::ImageID(1, 45, "brick"), true);
    document->setReportParams(ParameterMap{{"page", std::string("A4")}});
    return document;
}

inline std::string archiveBytes3D(const ProjectData3D& document)
{
    std::ostringstream out(std::ios::binary);
    {
        // The inner block destroys the archive before the string is read, so its output is
        // complete by then.
        boost::archive::binary_oarchive ar(out, 0);
        ar << boost::serialization::make_nvp("project", document);
    }
    return out.str();
}

} // namespace Veltrin::project_3d_test
