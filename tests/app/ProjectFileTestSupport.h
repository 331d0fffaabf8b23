/*
 * Builds a ProjectData in a known state, fills it, and reduces it to values that tests can compare
 * before and after a save or a load. Tests hold a ScriptResources first, since it sets the
 * resource folder on the ProjectData class, and then make documents with newDocument. fillProject
 * runs the smaller builders on such a document; labels go in before views, because the views
 * arrange labels that must already exist. The builders write through references and shared
 * pointers into the document itself, while archiveBytes and snapshot only read it.
 */
#pragma once

// Project documents for the file tests: a resource folder with known default
// scripts, documents built like the application's, a project with content in
// every member that a file stores, a saved result with its boundary graph,
// and a snapshot of everything a document holds for "unchanged" checks.

#include "LabelGUIManager.h"
#include "LabelValidator.h"
#include "OrderedLabel.h"
#include "ProjectData.h"
#include "ProjectDataCommonSerialization.h"
#include "ProjectFileFormat.h"
#include "SimulationContext.h"
#include "View.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"

#include "../ci/support/ScratchFolder.h"
#include "../lib_core/SimulationMeshFixtures.h"

#include "AnySerializationTypes.h"
#include "StringUtils.h"
#include "ValidatorGraphInst.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/SectionElement.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "image/gl/ImageLibraryOGL.h"
#include "parameter/Parameters.h"

#include <boost/archive/binary_oarchive.hpp>
#include <boost/make_shared.hpp>
#include <boost/serialization/nvp.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Veltrin::project_file_test
{

namespace hc = ci::heat_conduction_2d;
using ci::ParameterMap;
using Mesh = hc::SimulationData2D;

inline const char* const defaultSimulationScript = "# default simulation\n";
// The two escaped bytes are one non-ASCII character in UTF-8, so a script that is read or stored
// in another encoding no longer compares equal.
inline const char* const defaultResultsScript = "# default results \xc3\xa9\n";

// The bytes of a project file's header over `summary`, written as a save writes them.
inline std::string headerBytes(const ParameterMap& summary,
                               std::optional<std::uint64_t> reportLength = std::nullopt)
{
    std::ostringstream out(std::ios::binary);
    // EXPECT and not ASSERT: the bare return inside ASSERT does not compile in a function that
    // returns a string. After a failed write the caller still gets the bytes written so far.
    EXPECT_TRUE(project_file::writeHeader(out, summary, reportLength));
    return out.str();
}

// The error text of a failed load, or "" when it succeeded.
inline std::string loadError(ProjectData& document, const std::filesystem::path& path, int type,
                             int flags = 0)
{
    try
    {
        document.load(path.wstring(), type, flags);
        return std::string();
    }
    catch (const std::runtime_error& error)
    {
        // Only std::runtime_error becomes text. Any other exception passes through and fails the
        // calling test.
        return error.what();
    }
}

// A resource folder with the two default scripts, made current for documents.
class ScriptResources
{
public:
    ScriptResources()
    {
        // The subfolder has to exist before the two scripts are written into it.
        std::filesystem::create_directories(m_folder / "ScriptEditor");
        ci::test::writeFileBytes(m_folder / "ScriptEditor" / "dynamicSimulation.py", defaultSimulationScript);
        ci::test::writeFileBytes(m_folder / "ScriptEditor" / "results.py", defaultResultsScript);
        // The path goes to the class, not to one document, and nothing here resets it. Keep this
        // object alive for as long as documents are in use, as a fixture member declared ahead of
        // them.
        ProjectData::setResourceFolder(m_folder.path());
    }

private:
    ci::test::ScratchFolder m_folder;
};

inline void registerValueTypes()
{
    // A static local is initialised once per process, so the types are registered a single time
    // however many documents the tests make.
    static const bool registered = []
    {
        addAnySerializationTypes();
        return true;
    }();
    (void)registered;
}

inline boost::shared_ptr<ProjectData> newDocument()
{
    // Registration comes first so that no document from here can be saved or loaded without the
    // value types its parameter maps need.
    registerValueTypes();
    auto countries = boost::make_shared<const std::vector<hc::ClimaticCountry>>();
    auto document = boost::make_shared<ProjectData>(countries, Settings(), ProjectDataSettings{});
    document->clear(true, false, std::string());
    return document;
}

inline ci::image::bmp_image rgbImage(int width, int height, unsigned char seed)
{
    // Three bytes a pixel, rows packed without padding. Byte i is seed + 7 * i modulo 256: a 3 x 1
    // image with seed 8 holds 8, 15, 22 up to 64, and with seed 1 byte 37 wraps from 260 to 4.
    // Different seeds therefore give different pixels.
    std::vector<unsigned char> bits(static_cast<std::size_t>(width * height * 3));
    for (std::size_t i = 0; i < bits.size(); ++i)
        bits[i] = static_cast<unsigned char>(seed + i * 7);
    ci::image::bmp_image image;
    image.set(ci::image::bmp_image::FORMAT_RGB, ci::image::bmp_image::TYPE_UNSIGNED_BYTE, width, height,
              bits.data());
    return image;
}

inline ParameterMap& firstGroupGraphParameters(ProjectData& document)
{
    // The document must already have elements group (0, 0), held by a Graph2DAlgorithmValidator.
    // The map is returned by reference, so assigning through it changes the document.
    const auto holder = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
        document.getValidatorGraph()->getElementsGroupValidator(0, 0));
    return holder->getGraph()->getParameterMap();
}

inline hc::SectionElementList firstGroupSectionElements(ProjectData& document)
{
    hc::SectionElementList elements;
    // The return value is not looked at, so a missing entry and an empty list give the caller the
    // same answer.
    ci::get_param("section_elements", firstGroupGraphParameters(document), elements);
    return elements;
}

inline boost::shared_ptr<hc::BoundarySolver> resultSolver()
{
    std::vector<ParameterMap> boundaries{
        {{"id", 0}, {"name", std::wstring(L"inside")}, {"surface_resistance", 0.13}}};
    return boost::make_shared<hc::BoundarySolver>(
        ParameterMap{}, boundaries, ParameterMap{}, ParameterMap{}, ParameterMap{}, nullptr,
        hc::BoundarySolver::ConnectedTest(), hc::BoundarySolver::UsedTest(), "flows", L"", true);
}

// A simulated result as the simulator keeps it: the mesh with its boundary
// solver beside the boundary graph it was computed on, in a nested map.
inline void addResult(ProjectData& document, bool withBoundaryGraph = true,
                      const std::string& key = "simulation_1")
{
    using namespace simulation_mesh_fixtures;
    auto graph = newGraph();
    Graph::Cycle* left = region(*graph, rect(0, 0, 1, 1), material(Material::Standard, L"left"));
    region(*graph, rect(1, 0, 2, 1), material(Material::Standard, L"right"));
    setBoundary(left, 0);
    auto mesh = boost::make_shared<Mesh>(graph, resultSolver(), Material::FlowHorizontal,
                                         Material::ConvectionRadiation, false);
    ParameterMap result{{"simulation_data", mesh}, {"width", 0.25}};
    // The entry is the same graph object the mesh was built from, not a copy. Passing false gives
    // a result that has a mesh but no graph entry.
    if (withBoundaryGraph)
        result["boundary_graph"] = graph;
    // Assigning by key replaces a result of the same name; use another key to keep several results
    // side by side.
    document.getValidatorGraph()->getSimulatorValidator()->getParameterMap()[key] = result;
}

inline boost::shared_ptr<Mesh> storedMesh(ProjectData& document, const std::string& key = "simulation_1")
{
    const ParameterMap& outputs = document.getValidatorGraph()->getSimulatorValidator()->getParameterMap();
    const ParameterMap* result = nullptr;
    boost::shared_ptr<Mesh> mesh;
    // The outer lookup yields a pointer to the nested map, so the result is not copied. The mesh
    // stays null when the key is absent, which callers can test for.
    if (ci::get_param(key.c_str(), outputs, result) && result)
        ci::get_param("simulation_data", *result, mesh);
    return mesh;
}

// Content in every member that a file stores.
// The label groups of every results view (boundary set) of the document.
inline std::vector<boost::shared_ptr<ci::DictionaryAlgorithmValidator>> labelDictionaries(const ProjectData& document)
{
    // The order is fixed: section, then areas, then boundary. Two documents of the same structure
    // therefore give lists whose entries match by index, which the label tests rely on. Views
    // without a dictionary of this type are left out, so an index here is not a boundary number.
    std::vector<boost::shared_ptr<ci::DictionaryAlgorithmValidator>> out;
    const auto& graph = *document.getValidatorGraph();
    for (int section = 0; section < document.getNumSections(); ++section)
        for (int areas = 0; areas < graph.getNumAreasValidators(section); ++areas)
            for (int boundary = 0; boundary < graph.getNumBoundaryValidators(section, areas); ++boundary)
                if (auto dictionary = boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(
                        graph.getDictionaryValidator(section, areas, boundary)))
                    out.push_back(dictionary);
    return out;
}

// Labels of the five kinds in every results view, with a named layer and per-view values.
inline void addLabels(ProjectData& document)
{
    // Runs on across the dictionaries and is not reset. The view id uses the value before the
    // increment, the text and layer the value after it: the first label gets view id 0, text
    // number 1 and layer 1, the fifth gets 1, 5 and 1, and the next dictionary starts with 2, 6
    // and 0.
    int view = 0;
    for (const auto& dictionary : labelDictionaries(document))
    {
        LabelGUIManager editor({}, {}, {}, dictionary, {}, 0);
        for (const char* kind :
             {"__screen__", "__world__", "__world_directed__", "__world_dimension__", "__world_sample__"})
        {
            editor.setViewID(view++ % 3);
            const auto label = editor.createLabel(kind, false);
            label->setLabelParam("text", std::wstring(L"\u00b0C ") + std::to_wstring(view));
            label->setLayer(view % 2);
        }
        editor.setLayerName(1, L"Second \u03bb");
    }
}

// The labels of the document's first results view, in key order.
inline std::vector<boost::shared_ptr<LabelValidator>> firstLabels(const ProjectData& document)
{
    std::vector<boost::shared_ptr<LabelValidator>> labels;
    const auto dictionaries = labelDictionaries(document);
    if (dictionaries.empty())
        return labels;
    LabelGUIManager editor({}, {}, {}, dictionaries.front(), {}, 0);
    // The nodes are weak pointers. Locking them hands out the document's own label objects, so
    // callers may compare addresses; nodes that have expired or are not labels are skipped.
    for (const auto& [key, node] : editor.getLabels())
        if (auto label = boost::dynamic_pointer_cast<LabelValidator>(node.lock()))
            labels.push_back(label);
    return labels;
}

// Two saved views; the first arranges three report labels on its page (two
// entries show the same label), the second shares the first's last entry.
inline void addViews(ProjectData& document)
{
    const auto labels = firstLabels(document);
    View first;
    first.m_viewSettings.setName(L"Fa\u00e7ade");
    first.m_viewSettings.m_iDynamicStep = 3;
    first.m_viewSettings.m_labelLayersVisibility = {true, false};
    first.m_viewSettings.m_renderingSettings = {{"isotherms", 9}};
    // A reference cast edits the page map in place; a cast by value would change a copy. It throws
    // if a new View has no "report" entry or the entry is not a ParameterMap.
    ci::ParameterMap& page = boost::any_cast<ci::ParameterMap&>(first.m_viewSettings.m_parameters.at("report"));
    page["active"] = true;
    // Assigns the camera base alone, so the settings made above stay.
    static_cast<CameraView&>(first) = CameraView({0.5, 0.25, 0.0}, 4.0, 0.0, 0.0, 0.0, 0.0, {}, false);
    // Without two labels both views are still inserted, but with no arrangement.
    if (labels.size() >= 2)
    {
        auto a = boost::make_shared<OrderedLabel>();
        a->label = labels[0];
        a->position = 0.1f;
        auto b = boost::make_shared<OrderedLabel>();
        b->label = labels[1];
        b->prevOrderedLabel = a;
        b->position = 0.4f;
        auto c = boost::make_shared<OrderedLabel>();
        c->label = labels[0];
        c->prevOrderedLabel = b;
        c->position = 0.4f;
        // Each key repeats its entry's position. Two entries share 0.4, so the container must keep
        // equal keys, and c must stay last for the second view to pick it up.
        first.m_orderedLabels = {{0.1f, a}, {0.4f, b}, {0.4f, c}};
    }
    document.insertView(first, 0);
    View second;
    second.m_viewSettings.setName(L"Section \u03bb");
    second.m_viewSettings.m_iSection = 0;
    // Copies the shared pointer to c, not the entry. The second view holds one entry, yet a and b
    // can still be reached from it through prevOrderedLabel.
    if (!first.m_orderedLabels.empty())
        second.m_orderedLabels.insert(*first.m_orderedLabels.rbegin());
    document.insertView(second, 1);
}

inline void fillProject(ProjectData& document)
{
    auto element = boost::make_shared<hc::SectionElement>();
    element->m_width = 0.07;
    firstGroupGraphParameters(document)["section_elements"] = hc::SectionElementList{element};
    // As in every project read once: the graph's upgrade gives a group its flag.
    ci::set_param("auto_generate", *document.getElementsGroupParameters(0, 0), true);
    // The second number of each ImageID equals the byte count of its image: 5 * 3 * 3 = 45 here, 2
    // * 7 * 3 = 42 below. Change size and id together.
    document.getImageLibrary()->addImage(rgbImage(5, 3, 1), ci::image::ImageID(1, 45, "brick"), true);
    document.getImageLibrary()->addImage(rgbImage(2, 7, 9), ci::image::ImageID(2, 42, "wood"), true);
    addResult(document);

    // Works on a copy and sets it back, which keeps the entries already there. The user parameters
    // are handled alike, whereas the report parameters are replaced as a whole.
    ParameterMap views = document.getViewsParams();
    views["repeat"] = true;
    document.setViewsParams(views);
    ParameterMap tags = document.getUserParams();
    tags["client"] = std::wstring(L"Client A");
    document.setUserParams(tags);
    document.setReportParams(ParameterMap{{"page", std::string("A4")}});
    document.enableFeature(3, 7, false);
    document.enableFeature(5, 1, true);

    BridgeGeneratorInput input;
    input.parameters["source"] = std::wstring(L"Edilclima");
    input.parameters["bridge_parameters"] = ParameterMap{{"thickness", 0.3}};
    input.materialsMap["concrete"].m_strName = L"Concrete";
    input.imageLibrary->addImage(rgbImage(3, 3, 4), ci::image::ImageID(3, 27, "mortar"), true);
    document.setBridgeGeneratorInput(input);
    document.updateSummary({{"cpu", "x86"}});
    addLabels(document);
    // Must follow addLabels, or firstLabels finds nothing to arrange.
    addViews(document);
}

// The document's archive; two documents with equal bytes hold the same project.
inline std::string archiveBytes(const ProjectData& document)
{
    std::ostringstream out(std::ios::binary);
    {
        // The inner scope destroys the archive before the stream is read, so its output is
        // complete by then. Boost writes tracked pointers as object numbers, not addresses, which
        // lets separate documents give equal bytes.
        boost::archive::binary_oarchive ar(out, 0);
        ar << boost::serialization::make_nvp("project", document);
    }
    return out.str();
}

// Everything a failed open must leave as it was.
struct DocumentState
{
    std::string archive;
    ProjectData::Scripts scripts;
    bool dirty = false;
    std::size_t images = 0;
    std::size_t bridgeImages = 0;
    // Addresses reveal a graph or library that was swapped for an equal one, which the archive
    // bytes cannot show. They are compared but never dereferenced, and they do not keep the
    // objects alive.
    const void* graph = nullptr;
    const void* imageLibrary = nullptr;

    bool operator==(const DocumentState& other) const
    {
        // A field added to the struct has to be added here too, or a change in it goes unnoticed.
        return archive == other.archive && scripts == other.scripts && dirty == other.dirty &&
               images == other.images && bridgeImages == other.bridgeImages && graph == other.graph &&
               imageLibrary == other.imageLibrary;
    }
};

inline DocumentState snapshot(const ProjectData& document)
{
    DocumentState state;
    state.archive = archiveBytes(document);
    state.scripts = document.getScripts();
    state.dirty = document.isDirty();
    state.images = document.getImageLibrary()->getImages().size();
    state.bridgeImages = document.getBridgeGeneratorInput().imageLibrary->getImages().size();
    state.graph = document.getValidatorGraph().get();
    state.imageLibrary = document.getImageLibrary().get();
    return state;
}

} // namespace Veltrin::project_file_test
