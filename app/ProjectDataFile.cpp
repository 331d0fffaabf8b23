// The project file around the document's archive: magic, header, report; the
// safe save and the safe open.
//
// Saving writes a temporary file beside the target and renames it over the
// target only when every byte was written and flushed, so a failed save never
// costs the previous file. Opening reads the whole file into a scratch
// document and takes its content over only when everything succeeded, so a
// damaged or hostile file leaves the open project as it was.

#include "ProjectData.h"
#include "ProjectDataCommonSerialization.h"
#include "ProjectFileFormat.h"
#include "ReplacingFile.h"
#include "SimulationContext.h"
#include "SimulationTask.h"
#include "StateFingerprint.h"

#include "serialization/CheckedBinaryIArchive.h"

#include "ProcessLog.h"
#include "ValidatorGraphInst.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "image/gl/ImageLibraryOGL.h"
#include "wx_utility/InputStream.h"
#include "wx_utility/OutputStream.h"

#include <wx/stream.h>

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/nvp.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <istream>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace Veltrin
{

namespace pf = project_file;

namespace
{

// The results of the main simulator and of every section's, taken out of
// their nodes (which then stand cleared and invalid, as a project without
// results) for as long as it lives, and put back with their flags after.
class ResultsSetAside
{
public:
    ResultsSetAside(const ProjectData::ValidatorGraph2D& graph, int sections)
    {
        std::vector<ProjectData::ValidatorGraph2D::SimulatorPtr> simulators{graph.getSimulatorValidator()};
        for (int s = 0; s < sections; ++s)
            simulators.push_back(graph.getSimulatorValidator(s));
        for (const auto& simulator : simulators)
            if (simulator && std::none_of(m_kept.begin(), m_kept.end(),
                                          [&simulator](const Kept& kept) { return kept.node == simulator; }))
                m_kept.push_back(Kept{simulator, simulator->getParameterMap(), simulator->getDescriptors(),
                                      ci::AlgorithmValidator::UpstreamFlags(simulator)});
        for (const Kept& kept : m_kept)
        {
            kept.node->clear();
            kept.node->invalidate();
        }
    }
    ~ResultsSetAside()
    {
        for (Kept& kept : m_kept)
        {
            kept.node->getParameterMap().swap(kept.results);
            kept.node->getDescriptors().swap(kept.descriptors);
            kept.flags.restore();
        }
    }
    ResultsSetAside(const ResultsSetAside&) = delete;
    ResultsSetAside& operator=(const ResultsSetAside&) = delete;

private:
    struct Kept
    {
        ProjectData::ValidatorGraph2D::SimulatorPtr node;
        ci::ParameterMap results;
        ci::DescriptorList descriptors;
        ci::AlgorithmValidator::UpstreamFlags flags;
    };
    std::vector<Kept> m_kept;
};

} // namespace

bool ProjectData::save(const std::wstring& path, int flags) const
{
    return saveProjectFile(path, flags, pf::pqMagic);
}

void ProjectData::writeArchive(std::ostream& out) const
{
    boost::archive::binary_oarchive ar(out, 0);
    ar << boost::serialization::make_nvp("project", *this);
}

bool ProjectData::saveProjectFile(const std::wstring& path, int flags, const char* magic) const
{
    const std::string file = pf::narrowPath(path);
    m_saveFailure.clear();
    ReplacingFile target(file, ReplacingFile::Permissions::KeepTarget);
    try
    {
        // The script editor's texts go into the document first; refreshing
        // changes nothing that a reader of the saved state could tell apart.
        const_cast<ProjectData*>(this)->refreshScripts();

        if (file.empty() || !target.open())
        {
            m_saveFailure = file.empty() ? std::string("the file name cannot be written on this system")
                                         : "the file cannot be created: " + target.failure();
            errorLog() << "The project file \"" << file << "\" cannot be created (" << m_saveFailure
                       << "); the project was not saved.\n";
            return false;
        }
        ReplacingFileBuffer buffer(target);
        std::ostream out(&buffer);
        out.write(magic, static_cast<std::streamsize>(pf::magicLength));

        // A compact file holds no results; the open project keeps them.
        std::optional<ResultsSetAside> compact;
        if (flags & 1)
            compact.emplace(*m_validatorGraph, getNumSections());

        if (flags & 2)
        {
            // The header alone is no saved project: the answer stays false.
            saveHeader(out);
            if (!out || !buffer.flushed() || !target.commit())
                errorLog() << "The header of \"" << file
                           << "\" could not be written; the previous file was kept.\n";
            return false;
        }

        // The report goes first into memory, so that the header can record its length.
        std::ostringstream report(std::ios::out | std::ios::binary);
        saveReportCallback(report);
        if (!report)
        {
            m_saveFailure = "the report could not be written";
            errorLog() << "The report of the project could not be written; \"" << file
                       << "\" was not saved and the previous file was kept.\n";
            return false;
        }
        const std::string reportBytes = report.str();
        saveHeader(out, reportBytes.size());
        // The archive and the report are digested on their way out: they are the saved state.
        StateFingerprint digest(&buffer);
        std::ostream body(&digest);
        // Writing clears the edit marks; only a save that succeeded may (below).
        withMarksKept([&] { writeArchive(body); });
        body.write(reportBytes.data(), static_cast<std::streamsize>(reportBytes.size()));
        if (!out || !body || !buffer.flushed() || !target.commit())
        {
            m_saveFailure = target.failure().empty()
                                ? std::string("the project could not be written completely")
                                : "the file could not be written: " + target.failure();
            errorLog() << "The project file \"" << file << "\" could not be written completely ("
                       << m_saveFailure << "); the previous file was kept.\n";
            return false;
        }
        if ((flags & 4) == 0)
        {
            compact.reset();
            m_bDirty = false;
            m_validatorGraph->makeUndirty();
            rememberSavedState(digest.digest());
        }
        return true;
    }
    catch (const std::exception& error)
    {
        // An archive that stops on a failed write says only "output stream error": the system knows why.
        m_saveFailure = target.failure().empty() ? std::string(error.what())
                                                 : "the file could not be written: " + target.failure();
        errorLog() << "The project was not saved to \"" << file << "\": " << error.what()
                   << ". The previous file was kept.\n";
    }
    catch (...)
    {
        m_saveFailure = "the project could not be written";
        errorLog() << "The project was not saved to \"" << file << "\". The previous file was kept.\n";
    }
    return false;
}

bool ProjectData::saveSection(const std::wstring& /*path*/, int /*section*/, int /*flags*/)
{
    return false;
}

void ProjectData::getProjectType(const std::wstring& path, int& projectType) const
{
    projectType = -1;
    projectType = pf::recognizeProjectType(path);
}

void ProjectData::load(const std::wstring& path, int projectType, int flags)
{
    if (pf::endsInP(path))
        flags |= 2;
    std::ifstream in;
    const std::string file = pf::narrowPath(path);
    if (!file.empty())
        in.open(file, std::ios::in | std::ios::binary);
    if ((projectType & (ProjectTypeOX2 | ProjectTypePQ2)) == 0 || !in.is_open())
        throw std::runtime_error(pf::cantOpenFile);

    boost::shared_ptr<ProjectData> loaded;
    std::string report;
    try
    {
        report = readProjectBody(in, flags,
                                 [this, &loaded](ci::serialization::CheckedBinaryIArchive& ar)
                                 {
                                     loaded = createLoadTarget();
                                     ar >> boost::serialization::make_nvp("project", *loaded);
                                 });
        if (projectType & (ProjectTypeOX1 | ProjectTypeOX2))
            loaded->setDefaultBoundaryConditions(projectType, true);
    }
    catch (...)
    {
        pf::rethrowAsOpenError();
    }

    takeOverLoaded(*loaded);
    // The scripts of a file never run: the defaults replace them.
    resetScripts();
    relinkStoredResults(-1);
    makeUndirty();
    setLoadedReport(std::move(report));
}

std::string ProjectData::readProjectBody(
    std::istream& in, int flags, const boost::function<void(ci::serialization::CheckedBinaryIArchive&)>& readArchive) const
{
    // The magic was recognised with the project type; it is not compared again.
    std::array<char, pf::magicLength> magic{};
    if (!in.read(magic.data(), static_cast<std::streamsize>(magic.size())))
        throw std::runtime_error(pf::unsupportedFileFormat);
    std::optional<std::uint64_t> reportLength;
    if (!loadHeader(in, reportLength))
        throw std::runtime_error(pf::obsoleteSoftware);
    if (flags & 2)
        throw std::runtime_error(pf::unsupportedFileFormat);
    {
        ci::serialization::CheckedBinaryIArchive ar(in, 0);
        readArchive(ar);
    }
    std::string report = pf::readRest(in);
    // A file cut short in its report, or right after its archive, or with bytes added.
    if (in.bad() || (reportLength && report.size() != *reportLength))
        throw std::runtime_error(pf::unsupportedFileFormat);
    return report;
}

void ProjectData::setLoadedReport(std::string report)
{
    m_loadedReport.swap(report);
    m_hasLoadedReport = true;
    if (onGuiThread())
        deliverLoadedReport();
}

void ProjectData::read2DProjectFile(ProjectData& loaded, const std::wstring& path, int projectType, int flags,
                                    std::string& report)
{
    // The scratch document is built and read on this thread: its report
    // editor is this capture, which takes the bytes as they were stored.
    std::string bytes;
    loaded.setLoadReportFunction(
        [&bytes](wxInputStream& in)
        {
            char chunk[4096];
            while (in.CanRead())
            {
                in.Read(chunk, sizeof(chunk));
                bytes.append(chunk, in.LastRead());
                if (in.LastRead() == 0)
                    break;
            }
        });
    loaded.ProjectData::load(path, projectType, flags);
    loaded.setLoadReportFunction(LoadReportFunction());
    report.swap(bytes);
}

boost::shared_ptr<ProjectData> ProjectData::createLoadTarget() const
{
    boost::shared_ptr<ProjectData> loaded(new ProjectData(m_simulationContext->getClimaticCountries(),
                                                          m_applicationSettings, m_projectDataSettings));
    // The loaded nodes bind this document's tasks, context and image library
    // as they are read, so that the graph's content can simply move over.
    const ValidatorGraph2D::Tasks tasks(m_tasks.begin(), m_tasks.end());
    loaded->m_validatorGraph.reset(
        new ValidatorGraph2D(m_validatorGraph->getStartSize(), tasks, m_simulationContext, m_imageLibrary));
    // Inputs of archives without their own library keep this document's.
    loaded->m_bridgeGeneratorInput.imageLibrary = m_bridgeGeneratorInput.imageLibrary;
    return loaded;
}

void ProjectData::takeOverLoaded(ProjectData& loaded)
{
    // Swaps only, so that nothing can fail half-way.
    m_validatorGraph->takeOverContent(*loaded.m_validatorGraph);
    takeOverLoadedContent(loaded);
}

void ProjectData::takeOverLoadedContent(ProjectData& loaded)
{
    m_imageLibrary->clear();
    m_imageLibrary->swapImages(*loaded.m_imageLibrary);
    m_views.swap(loaded.m_views);
    m_viewsParams.swap(loaded.m_viewsParams);
    m_summary.swap(loaded.m_summary);
    m_reportParams.swap(loaded.m_reportParams);
    m_userParams.swap(loaded.m_userParams);
    m_featureParams.swap(loaded.m_featureParams);
    std::swap(m_applicationSettings, loaded.m_applicationSettings);
    m_bridgeGeneratorInput.parameters.swap(loaded.m_bridgeGeneratorInput.parameters);
    m_bridgeGeneratorInput.materialsMap.swap(loaded.m_bridgeGeneratorInput.materialsMap);
    m_bridgeGeneratorInput.imageLibrary.swap(loaded.m_bridgeGeneratorInput.imageLibrary);
    m_simulationContext->clear();
    m_sectionSimulationContexts.clear();
}

boost::shared_ptr<ProjectData> ProjectData::takeOverAsProject2D(ProjectData& from, ValidatorGraph2D& graph)
{
    const boost::shared_ptr<ProjectData> project(
        new ProjectData(from.m_simulationContext->getClimaticCountries(), from.m_applicationSettings,
                        from.m_projectDataSettings));
    project->m_validatorGraph->takeOverContent(graph);
    project->takeOverLoadedContent(from);
    const Scripts scripts = from.getScripts();
    {
        const std::lock_guard<std::mutex> lock(project->m_scriptsMutex);
        project->m_scripts = scripts;
    }
    return project;
}

void ProjectData::saveHeader(std::ostream& stream) const
{
    if (!pf::writeHeader(stream, m_summary))
        stream.setstate(std::ios::badbit);
}

void ProjectData::saveHeader(std::ostream& stream, std::uint64_t reportLength) const
{
    if (!pf::writeHeader(stream, m_summary, reportLength))
        stream.setstate(std::ios::badbit);
}

bool ProjectData::loadHeader(std::istream& stream) const
{
    return pf::readHeader(stream);
}

bool ProjectData::loadHeader(std::istream& stream, std::optional<std::uint64_t>& reportLength) const
{
    return pf::readHeader(stream, &reportLength);
}

void ProjectData::saveReportCallback(std::ostream& stream) const
{
    if (!m_saveReportFunction)
        return;
    ci::wx::OutputStream report(&stream);
    m_saveReportFunction(report);
    if (!report.IsOk())
        stream.setstate(std::ios::badbit);
}

void ProjectData::loadReportCallback(std::istream& stream)
{
    m_loadedReport = pf::readRest(stream);
    m_hasLoadedReport = true;
    if (onGuiThread())
        deliverLoadedReport();
}

bool ProjectData::deliverLoadedReport()
{
    // The report editor is a toolkit control: only the GUI thread may fill it.
    if (!m_hasLoadedReport || !onGuiThread())
        return false;
    if (m_loadReportFunction)
    {
        std::istringstream bytes(m_loadedReport, std::ios::in | std::ios::binary);
        ci::wx::InputStream report(&bytes);
        m_loadReportFunction(report);
    }
    m_loadedReport.clear();
    m_hasLoadedReport = false;
    return true;
}

} // namespace Veltrin
