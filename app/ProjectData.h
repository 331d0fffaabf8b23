#pragma once

// The document of one open 2D project. It owns everything a project saves
// (the validator graph with the whole pipeline, the image library, the saved
// views, the scripts and the tasks that run them, a copy of the application
// settings, the thermal-bridge generator input, the summary of the last
// results, the views-player settings, the project tags, the report parameters
// and the feature toggles); the main window, the editors, the tasks, the
// merger and the imports reach the project only through it.
//
// Threads: every operation runs on the GUI thread (the thread that built the
// document), except getScript, which a scripted task calls on its task thread,
// and load, which the loading task runs on its thread. The stored scripts are
// guarded by m_scriptsMutex; the script editor (m_scriptSourceFunction) and the
// report editor (m_loadReportFunction) are only called on the GUI thread.

#include "BridgeGeneratorInput.h"
#include "Settings.h"

#include "math/vec2.h"
#include "parameter/ParameterMap.h"

#include <boost/any.hpp>
#include <boost/enable_shared_from_this.hpp>
#include <boost/function.hpp>
#include <boost/serialization/access.hpp>
#include <boost/serialization/version.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class wxInputStream;
class wxOutputStream;

namespace ci
{
class AlgorithmValidator;
namespace image
{
class ImageLibraryOGL;
}
namespace serialization
{
class CheckedBinaryIArchive;
}
namespace heat_conduction_2d
{
class ClimaticCountry;
template <class T> class ValidatorGraph;
} // namespace heat_conduction_2d
} // namespace ci

namespace Veltrin
{

class SimulationContext;
class SimulationTask;
struct ScriptOutputTarget;
class View;

// The construction settings handed unchanged to the validator graph: the
// start size of a new section.
struct ProjectDataSettings
{
    ci::math::vec2<double> startSize{2.0, 2.0};
};

class ProjectData : public boost::enable_shared_from_this<ProjectData>
{
public:
    using ValidatorGraph2D = ci::heat_conduction_2d::ValidatorGraph<double>;
    using ClimaticCountries = boost::shared_ptr<const std::vector<ci::heat_conduction_2d::ClimaticCountry>>;
    using ViewPtr = boost::shared_ptr<View>;
    using Views = std::vector<ViewPtr>;
    using Script = std::pair<std::string, std::string>; // name, UTF-8 text
    using Scripts = std::vector<Script>;
    using FeatureParams = std::map<int, std::map<int, bool>>;
    using SaveReportFunction = boost::function<void(wxOutputStream&)>;
    using LoadReportFunction = boost::function<void(wxInputStream&)>;
    using ScriptSourceFunction = boost::function<void(const std::string& name, std::string& text)>;

    // Project types of a file, single bits so that a combination is their sum.
    enum ProjectType
    {
        ProjectTypeOX1 = 1,
        ProjectTypeOX2 = 2,
        ProjectTypePX1 = 4,
        ProjectTypePQ2 = 8,
        ProjectType3D = 16
    };

    // The file's scripts "simulation.py" and "results.py" in this order.
    static const char* const simulationScriptName;
    static const char* const resultsScriptName;

    ProjectData(ClimaticCountries countries, const Settings& settings,
                const ProjectDataSettings& dataSettings);
    ProjectData(const ProjectData&) = delete;
    ProjectData& operator=(const ProjectData&) = delete;
    // The 3D document derives from this one.
    virtual ~ProjectData();

    // Resets the document for a new project (firstSection true) or for a
    // project about to be read (false, false, ""). "utj_psij" and "all" choose
    // the U computations of every simulation; tags and settings copy stay.
    void clear(bool firstSection, bool installDefaults, const std::string& uComputation);

    // The modified state. The project is modified when something was edited
    // since it was last saved, opened or cleared (a node an editor or panel
    // changed, a member changed through the setters below, an edit the report
    // window holds, an edit recorded with makeDirty) and what a save would
    // write now differs from what it was then. Undoing every edit, or
    // recomputing, simulating and looking at results, which edit nothing,
    // never makes it modified. makeUndirty takes the current state as the
    // saved one.
    bool isDirty() const;
    void makeDirty();
    void makeUndirty();
    // Whether the results `node` holds are those of the saved state, computed
    // for the model as it is now: `node` and everything upstream were valid
    // when the state was saved, and what a save would write now is that state
    // (an undone edit leaves steps due for recomputation, not other results).
    bool holdsSavedResults(const boost::shared_ptr<ci::AlgorithmValidator>& node) const;
    // Steps computed since the saved state was taken, while nothing was
    // edited, belong to that state: a file saved with steps due compares
    // equal after the tabs computed them, also once an edit is undone. Call
    // after a computation ends; costs a digest only when one of those steps
    // is valid now.
    void keepComputedSteps();
    // After an undo or a redo: when every edit since the saved state is taken
    // back and no step set out to compute since, the project is that state
    // again with its steps as current as they were then: their valid flags
    // come back, the edit marks go, and the answer is true. Otherwise nothing
    // changes.
    bool backToSavedState();
    // Whether the report window holds edits of the project's report; none
    // without it. Called on the GUI thread.
    void setReportEditedFunction(boost::function<bool()> function)
    {
        m_reportEditedFunction = std::move(function);
    }

    const boost::shared_ptr<ValidatorGraph2D>& getValidatorGraph() const { return m_validatorGraph; }
    const boost::shared_ptr<ci::image::ImageLibraryOGL>& getImageLibrary() const { return m_imageLibrary; }
    const boost::shared_ptr<SimulationContext>& getSimulationContext() const { return m_simulationContext; }
    const std::vector<boost::shared_ptr<SimulationTask>>& getTasks() const { return m_tasks; }

    const Views& getViews() const { return m_views; }
    // A new copy of `view` before `index` (0 to the count; the count appends).
    void insertView(const View& view, int index);
    void updateView(const View& view, int index);
    void removeView(int index);
    void removeAllViews();

    const ci::ParameterMap& getViewsParams() const { return m_viewsParams; }
    void setViewsParams(const ci::ParameterMap& params);
    const ci::ParameterMap& getUserParams() const { return m_userParams; }
    void setUserParams(const ci::ParameterMap& params);
    const ci::ParameterMap& getReportParams() const { return m_reportParams; }
    void setReportParams(const ci::ParameterMap& params);
    const ci::ParameterMap& getSummary() const { return m_summary; }

    int getNumSections() const;
    void getSectionName(int section, std::wstring& name) const;

    // Scripts. Default texts come from the resource folder's ScriptEditor
    // folder; a missing file gives an empty text and an error-log line.
    void resetScripts();
    // The stored text of the named script; on the GUI thread it first takes
    // the script editor's text. An unknown name leaves `text` unchanged.
    void getScript(const std::string& name, std::string& text);
    // Copies the script editor's texts into the document (GUI thread): the
    // code that starts a scripted task calls it just before.
    void refreshScripts();
    // The whole file at `path`, byte for byte; empty when it cannot be read.
    void loadScript(const std::string& path, std::string& text) const;
    Scripts getScripts() const;
    // Where the scripts of every task report (GUI thread): the main window
    // sets its script editor's output and itself; a document nobody set it on
    // reports to standard error.
    void setScriptOutputTarget(const ScriptOutputTarget& target);

    // The folder that holds the program's resources (ScriptEditor/...), set
    // once at start-up before any document is built.
    static void setResourceFolder(const std::filesystem::path& folder);
    static std::filesystem::path getResourceFolder();

    // The settings copy is always the settings' project copy (no secrets).
    void setApplicationSettings(const Settings& settings);
    const Settings& getApplicationSettings() const { return m_applicationSettings; }
    const ProjectDataSettings& getProjectDataSettings() const { return m_projectDataSettings; }

    bool isFeatureEnabled(int tab, int feature, bool byDefault) const;
    void enableFeature(int tab, int feature, bool enabled);
    const FeatureParams& getFeatureParams() const { return m_featureParams; }
    // Replaces every toggle (a merge that copies the source's settings).
    void setFeatureParams(const FeatureParams& params);

    // The "element" map of an elements group's parameters; null when missing.
    ci::ParameterMap* getElementsGroupParameters(int section, int group) const;
    void setGenerateBoxDimensions(int section, int group, bool on);
    bool getGenerateBoxDimensions(int section, int group) const;
    bool canToggleBoxDimensionsLock(int section, int group) const;

    // Copies the simulator's key results (and the extra texts as
    // "additional_" entries) into the summary; other entries stay.
    void updateSummary(const std::map<std::string, std::string>& extra);

    void setBridgeGeneratorInput(const BridgeGeneratorInput& input);
    const BridgeGeneratorInput& getBridgeGeneratorInput() const { return m_bridgeGeneratorInput; }

    // Fills up the environment set (new projects) or the frame set (files of
    // type 2) in every boundary dictionary; never replaces a condition.
    void setDefaultBoundaryConditions(int projectTypes, bool afterLoad);

    void setSaveReportFunction(SaveReportFunction function) { m_saveReportFunction = std::move(function); }
    void setLoadReportFunction(LoadReportFunction function) { m_loadReportFunction = std::move(function); }
    void setScriptSourceFunction(ScriptSourceFunction function);

    // Descriptor lists of the views-player settings and the project tags,
    // built once (thread-safe) in the language of the first call.
    static const ci::DescriptorList& getViewsParamsDescriptors();
    static const ci::DescriptorList& getUserParamsDescriptors();

    // The project file. Flags of save: 1 drops the simulation results from
    // the file (the document keeps them), 2 writes the magic and the header
    // only, 4 writes a copy (a backup): the document's modified state stays as
    // it was. load throws std::runtime_error and leaves the document as it was
    // on any failure.
    virtual bool save(const std::wstring& path, int flags) const;
    virtual bool saveSection(const std::wstring& path, int section, int flags);
    // Why the last save or section save answered false, for the user; empty
    // after one that succeeded.
    const std::string& getSaveFailure() const { return m_saveFailure; }
    virtual void getProjectType(const std::wstring& path, int& projectType) const;
    virtual void load(const std::wstring& path, int projectType, int flags);

    void saveHeader(std::ostream& stream) const;
    bool loadHeader(std::istream& stream) const;
    // The header of a complete file, which also records the length of its
    // report section, and its reading: `reportLength` is empty for files
    // written without it.
    void saveHeader(std::ostream& stream, std::uint64_t reportLength) const;
    bool loadHeader(std::istream& stream, std::optional<std::uint64_t>& reportLength) const;
    void saveReportCallback(std::ostream& stream) const;
    void loadReportCallback(std::istream& stream);
    // The report read by the last load, handed to the report callback on the
    // GUI thread; true when there was one.
    bool deliverLoadedReport();

    // Relinks one stored boundary solver after reading (section -1: the
    // document's own context).
    void precomputeBoundarySolver(boost::any& parent, boost::any& value, int section) const;

protected:
    // Reads what follows the open of a recognised project file: the magic,
    // the header, the archive (through `readArchive`) and the report, which
    // it returns. Throws std::runtime_error with the open errors' texts for a
    // file written by newer software, cut short or with bytes added, and for
    // flags bit 2 (a file that may hold only its header).
    std::string readProjectBody(std::istream& in, int flags,
                                const boost::function<void(ci::serialization::CheckedBinaryIArchive&)>& readArchive) const;

    boost::shared_ptr<ValidatorGraph2D> m_validatorGraph;
    boost::shared_ptr<SimulationContext> m_simulationContext;
    std::vector<boost::shared_ptr<SimulationContext>> m_sectionSimulationContexts;
    std::vector<boost::shared_ptr<SimulationTask>> m_tasks;
    boost::shared_ptr<ci::image::ImageLibraryOGL> m_imageLibrary;
    Views m_views;
    ci::ParameterMap m_viewsParams;
    Settings m_applicationSettings;
    ProjectDataSettings m_projectDataSettings;
    SaveReportFunction m_saveReportFunction;
    LoadReportFunction m_loadReportFunction;
    ScriptSourceFunction m_scriptSourceFunction;
    ci::ParameterMap m_summary;
    ci::ParameterMap m_reportParams;
    ci::ParameterMap m_userParams;
    FeatureParams m_featureParams;
    Scripts m_scripts; // guarded by m_scriptsMutex
    mutable bool m_bDirty = false; // a complete save clears it
    mutable std::string m_saveFailure;
    BridgeGeneratorInput m_bridgeGeneratorInput;

    // The thread that built the document: the only one that may call the
    // script editor and the report editor.
    std::thread::id m_guiThread;
    mutable std::mutex m_scriptsMutex;
    // Report bytes read by load, waiting for the GUI thread.
    std::string m_loadedReport;
    bool m_hasLoadedReport = false;

    bool onGuiThread() const { return std::this_thread::get_id() == m_guiThread; }

    // Every member but the graph; shared with the 3D document.
    template <class Archive> void commonSerialization(Archive& ar, unsigned int version);

    // Relinks every stored boundary solver of the simulator of `section` (-1:
    // the document's own) to this document's simulation context. A result that
    // cannot be prepared is logged with its key and the simulator node is
    // invalidated, so that it is computed again; false then.
    bool relinkStoredResults(int section);

    // The safe save of a project file: `magic`, the header, the document's
    // archive (writeArchive) and the report, into a temporary file renamed
    // over `path` only once complete. Flag 1 leaves the results of the main
    // simulator and of every section's out of the file; flag 2 writes the
    // magic and the header only and answers false; flag 4 keeps the modified
    // state.
    bool saveProjectFile(const std::wstring& path, int flags, const char* magic) const;
    // The document's archive, as a project file holds it.
    virtual void writeArchive(std::ostream& out) const;
    // Runs `work` and puts the steps' valid and dirty flags and the
    // construction axes' marks back as they were, however it ends: writing an
    // archive clears the marks, which only a save of the project may do.
    void withMarksKept(const boost::function<void()>& work) const;

    // Loading: a document to read a file into, built like this one and whose
    // graph binds this document's tasks, context and image library; and the
    // take-over of its content once everything was read.
    boost::shared_ptr<ProjectData> createLoadTarget() const;
    void takeOverLoaded(ProjectData& loaded);
    // Everything of `loaded` but its validator graph (swapped).
    void takeOverLoadedContent(ProjectData& loaded);
    // A new 2D document built like `from` that takes over the content of
    // `graph`, a 2D graph of one section, and every other member of `from`
    // (its scripts too). `from` is left without them.
    static boost::shared_ptr<ProjectData> takeOverAsProject2D(ProjectData& from, ValidatorGraph2D& graph);
    // Reads the 2D project file at `path` into `loaded` with the 2D
    // document's safe open and takes the report it holds into `report`
    // instead of handing it to a report editor.
    static void read2DProjectFile(ProjectData& loaded, const std::wstring& path, int projectType, int flags,
                                  std::string& report);
    // Hands report bytes read by a load to the report editor (now on the GUI
    // thread, else by deliverLoadedReport).
    void setLoadedReport(std::string report);

private:
    friend class boost::serialization::access;
    template <class Archive> void serialize(Archive& ar, unsigned int version);

    // What was edited since the saved state, whether it changed anything or not.
    bool hasEdits() const;
    // The digest of the archive and the report as a save writes them, the
    // edit marks kept; with the saved state's valid flags when asked, which a
    // recomputation changes without changing the project.
    std::uint64_t stateDigest(bool withSavedValidFlags) const;
    // The current state as the saved one, whose archive and report had `digest`.
    void rememberSavedState(std::uint64_t digest) const;

    struct SavedState;
    // Unknown (null) until the document was first saved, opened or made clean.
    mutable std::shared_ptr<const SavedState> m_savedState;
    boost::function<bool()> m_reportEditedFunction;
};

} // namespace Veltrin

BOOST_CLASS_VERSION(Veltrin::ProjectData, 11)
