/*
 * Writes and reads the body of the project document and prepares stored simulation results for use
 * after a load. ProjectData::serialize handles the 2D graph and passes the other members to
 * commonSerialization, which the 3D document also calls after its own graph. Writing uses the
 * current layout, while reading follows the version found in the archive, so both branches must
 * keep the same member order. relinkStoredResults comes after the loaded content was taken over,
 * since it needs the graph and simulation contexts of the document in use, and sends each stored
 * value through precomputeBoundarySolver.
 */
#include "ProjectDataCommonSerialization.h"

#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/checked_load.h"

#include "BoxDimension.h"
#include "SimulationContext.h"

#include "Graph2DBoundaryInst.h"
#include "SimulationDataInst.h"
#include "ValidatorGraphInst.h"

#include "ProcessLog.h"
#include "StringUtils.h"
#include "any_serialization/AnySerialization.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/ConnectedBoundaries.h"
#include "heat_conduction_2d/SectionElement.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "image/gl/ImageLibraryOGL.h"
#include "parameter/ParameterTraversal.h"
#include "parameter/Parameters.h"
#include "serialization/shared_ptr.h"

#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Veltrin
{

namespace
{

using ci::heat_conduction_2d::SectionElementList;
using SimulationData2D = ci::heat_conduction_2d::SimulationData2D;
using BoundaryGraph2D = ci::geometry::BoundaryGraph2D;

// Members of older archives that the document no longer holds.
using WideScripts = std::vector<std::pair<std::string, std::wstring>>;
using ViewValues = std::vector<View>;

// The section elements of section 0's first elements group, created empty
// when missing; null when the graph has no such group.
SectionElementList* firstGroupSectionElements(const ProjectData::ValidatorGraph2D& graph)
{
    // The cast also gives null for a validator of another type, which is then treated like a
    // missing group.
    const auto holder = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
        graph.getElementsGroupValidator(0, 0));
    if (!holder || !holder->getGraph())
        return nullptr;
    // Held by reference: the list is created in the graph's own map, and what the caller appends
    // through the returned pointer stays in the graph.
    ci::ParameterMap& parameters = holder->getGraph()->getParameterMap();
    SectionElementList* elements = nullptr;
    if (!ci::get_param("section_elements", parameters, elements) || !elements)
    {
        parameters["section_elements"] = SectionElementList();
        // Fetched again because the pointer has to refer to the list just stored in the map, not
        // to the temporary it came from.
        ci::get_param("section_elements", parameters, elements);
    }
    return elements;
}

// The key under which `value` sits in the map held by `parent`, for log lines.
std::string entryKey(const boost::any& parent, const boost::any& value)
{
    // Entries are compared by address, so two entries with equal contents are still told apart.
    // This works only while `value` is the object inside the map; a copy would give an empty key,
    // as does a parent that holds no map.
    if (const ci::ParameterMap* map = boost::any_cast<ci::ParameterMap>(&parent))
        for (const auto& entry : *map)
            if (&entry.second == &value)
                return entry.first;
    return std::string();
}

// " of section N" for the log lines of a section's results (none for the project's own).
std::string sectionText(int section)
{
    return section < 0 ? std::string() : " of section " + std::to_string(section);
}

} // namespace

template <class Archive> void ProjectData::serialize(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    // Checked before clear, so an archive with a newer layout is refused while the document still
    // has its content.
    if (version > projectDataVersion)
        throw std::runtime_error("Obsolete software");
    if constexpr (Archive::is_loading::value)
    {
        clear(false, false, std::string());
        ar >> make_nvp("validatorGraph", *m_validatorGraph);
    }
    else
    {
        const ValidatorGraph2D& graph = *m_validatorGraph;
        ar << make_nvp("validatorGraph", graph);
    }
    commonSerialization(ar, version);
}

template <class Archive> void ProjectData::commonSerialization(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    if (version > projectDataVersion)
        throw std::runtime_error("Obsolete software");

    if constexpr (!Archive::is_loading::value)
    {
        const ProjectData& self = *this;
        const ci::image::ImageLibraryOGL& images = *self.m_imageLibrary;
        ar << make_nvp("imageLibrary", images);
        ar << make_nvp("views", self.m_views);
        ar << make_nvp("views_params", self.m_viewsParams);
        ar << make_nvp("summry", self.m_summary);
        // Kept in a local because make_nvp holds a reference, which must stay valid while the
        // archive writes the texts.
        const Scripts scripts = getScripts();
        ar << make_nvp("scripts", scripts);
        ar << make_nvp("application_settings", self.m_applicationSettings);
        ar << make_nvp("report_params", self.m_reportParams);
        ar << make_nvp("feature_params", self.m_featureParams);
        ar << make_nvp("bridge_generator_input", self.m_bridgeGeneratorInput);
        ar << make_nvp("user_params", self.m_userParams);
    }
    else
    {
        ar >> make_nvp("imageLibrary", *m_imageLibrary);
        if (version >= 9)
        {
            // From version 9 on the views are stored as pointers and load straight into m_views;
            // older archives hold them as plain values.
            ci::serialization::loadCheckedVector(ar, "views", m_views);
        }
        else
        {
            ViewValues values;
            ci::serialization::loadCheckedVector(ar, "views", values);
            m_views.clear();
            // Assigned rather than copied: a copy would take a new id, and the
            // labels key their per-view values by the stored one.
            for (const View& view : values)
            {
                const ViewPtr held(new View(true));
                *held = view;
                m_views.push_back(held);
            }
        }
        ar >> make_nvp("views_params", m_viewsParams);

        if (version <= 6)
        {
            // The boxes are read even when they cannot be used: their bytes have to be consumed,
            // or the summary after them would be read from the wrong place.
            std::vector<BoxDimension> boxes;
            ar >> make_nvp("boxDimensions", boxes);
            // Without a first elements group there is nowhere to put them.
            if (SectionElementList* elements = firstGroupSectionElements(*m_validatorGraph))
                if (elements->empty())
                    for (const BoxDimension& box : boxes)
                    {
                        ci::heat_conduction_2d::SectionElementPtr element;
                        // Boxes are converted only into an empty list, so section elements that
                        // came with the graph are neither mixed with them nor doubled.
                        box.convertToSectionElement(element);
                        elements->push_back(element);
                    }
        }

        ar >> make_nvp("summry", m_summary);

        // Version 1 archives do not have this flag yet and version 7 no longer has it; reading it
        // there would shift every later member.
        if (version >= 2 && version <= 6)
        {
            bool generate = false;
            ar >> make_nvp("generateBoxDimensions", generate);
            setGenerateBoxDimensions(0, 0, generate);
        }

        if (version >= 3)
        {
            // Read into a local first: the mutex is held just for the swap, and a failed read
            // leaves m_scripts alone. A version 4 archive, for example, takes the wide branch,
            // then reads the settings and ends there, so the members from report_params on keep
            // what they held before.
            Scripts scripts;
            if (version <= 5)
            {
                WideScripts wide;
                ar >> make_nvp("scripts", wide);
                for (const auto& [name, text] : wide)
                {
                    std::string utf8;
                    ci::stdStringToUTF8(text, utf8);
                    scripts.emplace_back(name, std::move(utf8));
                }
            }
            else
            {
                ar >> make_nvp("scripts", scripts);
            }
            std::lock_guard<std::mutex> lock(m_scriptsMutex);
            m_scripts.swap(scripts);
        }

        if (version >= 4)
        {
            Settings settings;
            ar >> make_nvp("application_settings", settings);
            // The document keeps what projectCopy returns, not the settings as they were read.
            m_applicationSettings = settings.projectCopy();
        }
        if (version >= 5)
            ar >> make_nvp("report_params", m_reportParams);
        // The tests follow the order in the archive, not the order of the version numbers. A
        // version 8 or 9 archive goes from report_params straight to bridge_generator_input, so
        // sorting these lines by version would break reading.
        if (version >= 10)
            ar >> make_nvp("feature_params", m_featureParams);
        if (version >= 8)
            ar >> make_nvp("bridge_generator_input", m_bridgeGeneratorInput);
        if (version >= 11)
            ar >> make_nvp("user_params", m_userParams);
    }
}

// Called for every value the traversal visits; anything but a filled simulation data pointer
// inside a map is passed over silently. A result that lacks a part it needs throws instead, and
// relinkStoredResults turns that into a log line and a recalculation.
void ProjectData::precomputeBoundarySolver(boost::any& parent, boost::any& value, int section) const
{
    const auto* data = boost::any_cast<boost::shared_ptr<SimulationData2D>>(&value);
    ci::ParameterMap* map = boost::any_cast<ci::ParameterMap>(&parent);
    if (!data || !*data || !map)
        return;
    const boost::shared_ptr<ci::heat_conduction_2d::BoundarySolver>& solver = (*data)->getBoundarySolver();
    if (!solver)
        throw std::runtime_error("the stored result has no boundary solver");
    // A negative section means the project's own context. takeOverLoadedContent empties the
    // section contexts, so they must be filled again before a call with a section number; an index
    // beyond the list makes at() throw.
    const boost::shared_ptr<SimulationContext>& context =
        section < 0 ? m_simulationContext : m_sectionSimulationContexts.at(static_cast<std::size_t>(section));
    if (!context)
        throw std::runtime_error("the section has no simulation context");
    boost::shared_ptr<BoundaryGraph2D> graph;
    if (!ci::get_param("boundary_graph", *map, graph) || !graph)
        throw std::runtime_error("the stored result has no boundary graph");

    solver->setClimaticCountries(context->getClimaticCountries());
    // Which boundaries touch and which are used follow from the boundary
    // graph the result was computed on; both are fixed once it is loaded.
    auto adjacency = boost::make_shared<std::vector<std::set<int>>>();
    ci::heat_conduction_2d::connectedBoundaries(*graph, std::vector<bool>(), *adjacency);
    auto used = boost::make_shared<std::set<int>>();
    // Arcs with a negative ID belong to no boundary and are skipped: IDs -1, 0, 2 and 2 give the
    // set {0, 2}, so the test for 1 answers false.
    for (const auto* arch : graph->getArches())
        if (arch && arch->boundaryID >= 0)
            used->insert(arch->boundaryID);
    // The lambdas hold the shared pointers by value, which keeps both tables alive for as long as
    // the solver keeps the tests, well after this method has returned.
    solver->setTests(
        [adjacency](int a, int b)
        {
            // The range is tested before indexing: with three entries in the table, a = 3 or a =
            // -1 answers false instead of reading outside it.
            return a >= 0 && static_cast<std::size_t>(a) < adjacency->size() &&
                   (*adjacency)[static_cast<std::size_t>(a)].count(b) > 0;
        },
        [used](int id) { return used->count(id) > 0; });
    // Comes last, when the countries and both tests are in place.
    solver->precompute();
}

// Returns false when at least one stored result could not be prepared; a missing simulator counts
// as success because there is nothing to link.
bool ProjectData::relinkStoredResults(int section)
{
    // A negative section uses the simulator of section 0, but precomputeBoundarySolver still gets
    // the negative number and so takes the project's own context.
    const auto simulator = m_validatorGraph->getSimulatorValidator(section < 0 ? 0 : section);
    if (!simulator)
        return true;
    bool linked = true;
    const auto relinkEntry = [this, section, &linked](boost::any& parent, boost::any& value)
    {
        // Caught per entry, so that one bad result is logged under its key and the traversal goes
        // on to the others.
        try
        {
            precomputeBoundarySolver(parent, value, section);
        }
        catch (const std::exception& error)
        {
            linked = false;
            errorLog() << "The stored result \"" << entryKey(parent, value) << "\"" << sectionText(section)
                       << " could not be prepared (" << error.what() << "); it will be computed again.\n";
        }
    };
    // This outer catch covers failures of the traversal itself, which belong to no single entry.
    try
    {
        boost::any root;
        ci::enumerateParametersWithParent(root, simulator->getParameterMap(), relinkEntry);
    }
    catch (const std::exception& error)
    {
        linked = false;
        errorLog() << "The stored results" << sectionText(section) << " could not be prepared (" << error.what()
                   << "); they will be computed again.\n";
    }
    // Done once after the walk and for the whole simulator: if one of three results failed, the
    // two prepared ones are invalidated with it.
    if (!linked)
        simulator->invalidate();
    return linked;
}

template void ProjectData::serialize(boost::archive::binary_oarchive&, unsigned int);
template void ProjectData::serialize(boost::archive::binary_iarchive&, unsigned int);
template void ProjectData::serialize(ci::serialization::CheckedBinaryIArchive&, unsigned int);
// The 3D document's serialize calls commonSerialization from another source file, so these
// instantiations are needed besides those of serialize. A new archive type has to be added to both
// groups.
template void ProjectData::commonSerialization(boost::archive::binary_oarchive&, unsigned int);
template void ProjectData::commonSerialization(boost::archive::binary_iarchive&, unsigned int);
template void ProjectData::commonSerialization(ci::serialization::CheckedBinaryIArchive&, unsigned int);

} // namespace Veltrin
