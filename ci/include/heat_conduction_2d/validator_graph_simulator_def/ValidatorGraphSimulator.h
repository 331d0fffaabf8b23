#pragma once

// The 2D simulation driver: what the simulator node's scripts call to run one simulation of one
// section. It reads the run options, builds the run's boundary solver, lets the elements groups
// prepare the boundary graph, runs the step simulators step by step, keeps the last state for point
// sampling and for the next dynamic step, and fills the output map.
//
// The driver holds no lock and serves one run at a time; queries, sampling and clear are not to run
// while a run is under way. It must be owned by a boost::shared_ptr (query_interface and simulate
// hand out shared pointers to it).
//
// The definitions live in the headers beside this one, one per concern; lib_core instantiates the
// driver for double in ValidatorGraphSimulatorInst.cpp.

#include "heat_conduction_2d/Climatic.h"
#include "heat_conduction_2d/SimulatorInterface.h"
#include "heat_conduction_2d/validator_graph_def/ValidatorGraphTypes.h"
#include "heat_conduction_2d/validator_graph_simulator_def/SimulationSteps.h"
#include "heat_conduction_2d/validator_graph_simulator_def/ValidatorGraphSimulatorOptions.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <set>
#include <string>
#include <vector>

namespace ci
{
class AlgorithmValidator;
class DictionaryAlgorithmValidator;
namespace image
{
class ImageLibrary;
}
} // namespace ci

namespace ci::heat_conduction_2d
{

class BoundarySolver;
class SectionElementResultsInput;
class SimulationStepStore;
template <class T> class ValidatorGraph;
template <class T> class SimulationDataBase;
template <class T> class SimulationResultBase;
template <class T> class SimulationResult;
template <class T> class SimulationAnalysisBase;
template <class T> class StepSimulatorBase;
template <class G> class SimulationData;
template <class G> class SimulationAnalysis;
template <class G> class LinearStepSimulator;
template <class G> class QuadraticStepSimulator;

// Warning codes of a run (getLastWarnings).
enum SimulatorWarning : int
{
    // All boundary temperatures are equal during the simulation period: no heat flows.
    SimulatorWarningUniformTemperature = 1,
    // A solve ended without meeting its tolerance: the results may be inaccurate.
    SimulatorWarningNotConverged = 2,
    // A radiosity system could not be solved: its radiative flows were set to zero.
    SimulatorWarningRadiosityUnsolved = 3,
    // The radiation exchange had not settled when the passes on the final mesh ran out.
    SimulatorWarningRadiationNotSettled = 4,
};

// What the driver hands the elements groups before meshing and after the run.
template <class T> struct SpecialElementsAnalysisInputBase
{
    virtual ~SpecialElementsAnalysisInputBase() = default;
};

template <class T>
class ValidatorGraphSimulator : public i_simulator_t,
                                public boost::enable_shared_from_this<ValidatorGraphSimulator<T>>
{
public:
    using BoundaryGraph = typename ValidatorGraphTypes<T>::BoundaryGraph;
    using BoundaryGraphPtr = boost::shared_ptr<BoundaryGraph>;
    using Mesh = SimulationData<BoundaryGraph>;
    using Analysis = SimulationAnalysis<BoundaryGraph>;
    using Options = ValidatorGraphSimulatorOptions<T>;
    using OptionsBase = ValidatorGraphSimulatorOptionsBase<T>;
    using StepsInput = SimulationStepsInput<T, BoundaryGraph>;
    using StepsOutput = SimulationStepsOutput<T>;
    using ProgressFunction = SimulatorProgressFunction;
    using ConnectedTest = boost::function<bool(int, int)>;
    using UsedTest = boost::function<bool(int)>;
    using ParameterMapList = std::vector<ParameterMap>;

    struct SpecialElementsAnalysisInput : public SpecialElementsAnalysisInputBase<T>
    {
        SpecialElementsAnalysisInput(const Options* options_, const std::vector<int>* groupModes_,
                                     int section_, const boost::shared_ptr<BoundarySolver>& boundarySolver_,
                                     BoundaryGraphPtr& boundaryGraph_)
            : options(options_), groupModes(groupModes_), section(section_), boundarySolver(boundarySolver_),
              boundaryGraph(boundaryGraph_)
        {
        }

        const Options* options;
        // One mode per elements group of the section, as the script passed them.
        const std::vector<int>* groupModes;
        int section;
        boost::shared_ptr<BoundarySolver> boundarySolver;
        // The graph that will be meshed; the pre-application may replace the pointer.
        BoundaryGraphPtr& boundaryGraph;
    };

    explicit ValidatorGraphSimulator(const boost::shared_ptr<const ClimaticCountryList>& climaticCountries);
    ValidatorGraphSimulator(const ValidatorGraphSimulator&) = delete;
    ValidatorGraphSimulator& operator=(const ValidatorGraphSimulator&) = delete;
    ~ValidatorGraphSimulator() override;

    // Slot 2. For iid_simulator writes a boost::shared_ptr<i_simulator_t> sharing ownership with
    // the driver's owner at `out`; any other id answers false and leaves `out` alone.
    bool query_interface(const iid_t& iid, void* out) override;

    // Script information queries, slots 3 to 10.
    void getGeometryInfo(ParameterMapList& out) const override;
    void getSpecialElementsInfo(int section, ParameterMapList& out) const override;
    void getFillInfo(int section, ParameterMapList& out) const override;
    void getBoundaryInfo(int section, int fill, ParameterMapList& out) const override;
    void getBoundaryConditions(int section, int fill, int boundary, ParameterMapList& out) const override;
    void getSimulationSettings(int section, int fill, int boundary, ParameterMap& out) const override;
    void getSettings(int section, int fill, int boundary, const std::string& name,
                     ParameterMap& out) const override;
    void getBoundaryTiming(int section, int fill, int boundary, ParameterMap& out) const override;
    // The boundary conditions filed in a section's dictionary, indexed by boundary id.
    void getBoundaryConditions(const boost::shared_ptr<DictionaryAlgorithmValidator>& dictionaryNode,
                               ParameterMapList& out) const;

    // Slot 11. From the start of the steps to the end of the output stage every std::exception ends
    // the run as a failed step does: false, code 5 with the exception's text (kOutOfMemoryText for
    // std::bad_alloc), the failed run's objects released, the output empty and the cached state of
    // the last good run as it was. Exceptions of other types are programming errors and pass.
    bool simulate(int section, int fill, int boundary, const std::vector<int>& groupModes,
                  const ParameterMapList& boundaryConditions, const ParameterMap& input, ParameterMap& output,
                  DescriptorList& outputDescriptors, ProgressFunction progress) override;

    // The environments of a run of the section (i_simulator_t): the groups of the boundary solver
    // that `simulate` would build with these arguments, over the section's boundary graph; -1 for
    // indices that address nothing, a graph the boundary steps have not made for the current model,
    // a graph without edges (nothing to simulate, as the run says) or a configuration the solver
    // refuses.
    int countEnvironments(int section, int fill, int boundary, const ParameterMapList& boundaryConditions,
                          const ParameterMap& input) override;

    // Slots 12 to 15.
    double sampleTemperature(double x, double y) const override;
    double sampleTemperature(double x, double y, double z) const override;
    double sampleFlow(double x, double y) const override;
    double sampleFlow(double x, double y, double z) const override;

    // Slot 16: drops the errors, the caches and the state of the last run; the graph, the image
    // library, the climatic countries and the step simulators stay.
    virtual void clear();
    // Slot 17.
    virtual bool needMultipleSteps() const;

    // Slots 18 and 19: the elements groups before meshing and after the steps.
    virtual bool preApplySpecialElementsConfiguration(SpecialElementsAnalysisInputBase<T>& input);
    virtual bool performPostSimulationAnalysisConfiguration(const SpecialElementsAnalysisInputBase<T>& input,
                                                            const StepsOutput& stepsOutput,
                                                            const Options& options, ParameterMap& output,
                                                            DescriptorList& outputDescriptors);

    // Completes one section-element result record after a run: samples a sample record's quantity
    // (steady runs only) and adds a Glaser step to a Glaser-simulation record (not in an offset
    // simulation). A record without a boundary at either end is left alone.
    void performPostSimulationAnalysis(const boost::shared_ptr<Mesh>& mesh,
                                       const boost::shared_ptr<SimulationResult<T>>& result,
                                       const boost::shared_ptr<Analysis>& analysis,
                                       const BoundaryGraphPtr& graph,
                                       const boost::shared_ptr<BoundarySolver>& solver,
                                       const boost::shared_ptr<SectionElementResultsInput>& record,
                                       bool dynamic, bool staticForDynamic, bool offsetSimulation,
                                       T timeStep);
    // The temperature (quantity 0) or heat-flux density (1) of a result along a record: one vector
    // per cut layer along the section, or a single vector along the border of the record's
    // "projection_type" for a sample record (ValidatorGraphSimulatorSampling.h).
    void sampleResultsInput(const boost::shared_ptr<Mesh>& mesh,
                            const boost::shared_ptr<SimulationResult<T>>& result,
                            const boost::shared_ptr<Analysis>& analysis, const BoundaryGraphPtr& graph,
                            const boost::shared_ptr<BoundarySolver>& solver,
                            const boost::shared_ptr<SectionElementResultsInput>& record, int quantity,
                            int count, std::vector<std::vector<double>>& samples) const;

    // Slots 20 to 22: the simulation steps.
    virtual bool initSimulationSteps(const StepsInput& input, StepsOutput& output);
    virtual bool doSimulation(const StepsInput& input, StepsOutput& output);
    virtual int getMaxElements(const boost::shared_ptr<SimulationDataBase<T>>& mesh,
                               const boost::shared_ptr<SimulationAnalysisBase<T>>& previousAnalysis, int step,
                               const OptionsBase& options) const;

    // Slot 23: the boundary analysis table of the output descriptors.
    virtual const DescriptorList& getBoundaryAnalysisDescriptors() const;

    void setValidatorGraph(const boost::weak_ptr<ValidatorGraph<T>>& graph) { validatorGraph = graph; }
    void setImageLibrary(const boost::shared_ptr<ci::image::ImageLibrary>& library)
    {
        imageLibrary = library;
    }
    const boost::shared_ptr<const ClimaticCountryList>& getClimaticCountries() const
    {
        return climaticCountries;
    }
    boost::shared_ptr<ValidatorGraph<T>> lockValidatorGraph() const
    {
        return boost::shared_ptr<ValidatorGraph<T>>(validatorGraph);
    }

    // The first step of a run: empties the output, keeps the progress function and resets the
    // errors, warnings and boundary caches of the last run.
    void preSimulate(ParameterMap& output, ProgressFunction progress);
    // Announces the run's progress bar: 125 units per step times "progress_bar_multiplier".
    void initProgressBar(const ParameterMap& input, bool dynamic, int steps, ProgressFunction progress) const;
    // The step simulators' progress: forwards the advance since the last percentage.
    bool simulationProgress(int percentage);
    // Releases what a failed run made; the cached state of the last successful run stays usable.
    void simulationFailed(StepsOutput& output) const;

    // Reasons of failed runs (code 5) that no lower layer gives.
    static constexpr const char* kOutOfMemoryText =
        "Not enough memory for this model: use a coarser quality setting or a smaller section.";
    static constexpr const char* kNothingToSimulateText =
        "Nothing to simulate: the section has no area filled with a material.";

    // Where the kept steps of dynamic series put their node temperatures: a temporary file in
    // `folder` (the system's temporary folder when empty), or memory when `inFile` is false.
    void setKeptStepStore(bool inFile, const std::string& folder = std::string())
    {
        keptStepsInFile = inFile;
        keptStepStoreFolder = folder;
    }
    // The file store of the kept steps while some kept step uses it.
    boost::shared_ptr<SimulationStepStore> getKeptStepStore() const { return keptStepStore.lock(); }

    int getLastError() const { return lastError; }
    const std::string& getLastErrorString() const override { return lastErrorString; }
    const std::string& getLastUnpreparedAnalysis() const override { return lastUnpreparedAnalysis; }
    const std::vector<SimulatorWarning>& getLastWarnings() const { return lastWarnings; }
    const std::string& getLastWarningsString() const { return lastWarningsString; }
    const std::set<int>& getZeroConductivityElements() const { return zeroConductivityElements; }
    const std::set<int>& getZeroEmissivityArches() const { return zeroEmissivityArches; }
    const std::vector<boost::shared_ptr<SectionElementResultsInput>>& getSectionResults() const
    {
        return sectionResults;
    }

    // Periodic penetration depth of ISO 13786 (m); a period of 0 or less means one day.
    T computePeriodicPenetration(T conductivity, T period, T density, T specificHeat) const;

    // Boundary-solver set-up and the boundary tests handed to it. makeBoundarySolver builds the
    // solver of `variant` over the dictionary's coupling, grouping and timing settings and throws
    // std::runtime_error on a configuration error; createBoundarySolver is the run's: the cached
    // solver of a dynamic series, or a new one, with code 4 and the solver's text on failure (and,
    // for a condensation or mould run with a value derived from an external condition while none is
    // coupled, the text of getLastUnpreparedAnalysis).
    boost::shared_ptr<BoundarySolver>
    makeBoundarySolver(const boost::shared_ptr<DictionaryAlgorithmValidator>& dictionaryNode,
                       const ConnectedTest& connected, const UsedTest& used,
                       const ParameterMap& globalParameters, const ParameterMapList& boundaryConditions,
                       const std::string& variant) const;
    // The groups of the solver that the input's "global_parameters" and "boundary_variant" (by
    // default "flows") give, with the run's boundary caches left empty; -1 when the solver refuses
    // the configuration or a settings node is gone.
    int countSolverEnvironments(const boost::shared_ptr<DictionaryAlgorithmValidator>& dictionaryNode,
                                const ConnectedTest& connected, const UsedTest& used,
                                const ParameterMap& input, const ParameterMapList& boundaryConditions);
    boost::shared_ptr<BoundarySolver>
    createBoundarySolver(const ParameterMap& input, bool dynamic,
                         const boost::shared_ptr<DictionaryAlgorithmValidator>& dictionaryNode,
                         const ConnectedTest& connected, const UsedTest& used,
                         const ParameterMap& globalParameters, const ParameterMapList& boundaryConditions,
                         const std::string& variant);
    bool connectedBoundaries(const BoundaryGraphPtr& graph, int a, int b);
    bool usedBoundary(const BoundaryGraphPtr& graph, int id);

    // The simulation steps' helpers. The step simulator of a simulator type ("linear" or "quadratic"),
    // null for another. Virtual after the Part's slots (24): the test seam through which a test hands
    // the steps a step simulator of its own, one that fails as a real one may.
    virtual boost::shared_ptr<StepSimulatorBase<T>> createStepSimulator(const std::string& type) const;
    void getRadiationBoundaries(const boost::shared_ptr<BoundarySolver>& solver, std::set<int>& detailed,
                                std::set<int>& blackbody, std::vector<T>& temperatures) const;
    T getSimulationTime(const ParameterMap& input, const boost::shared_ptr<BoundarySolver>& solver,
                        bool dynamic) const;
    void getDynamicStep(const ParameterMap& input, T& timeStep, int& subSteps) const;

    // Heat-flow checks of one step.
    T getFlowError(const boost::shared_ptr<SimulationAnalysisBase<T>>& analysis,
                   const boost::shared_ptr<BoundarySolver>& solver) const;
    T getFlow10211C2(const boost::shared_ptr<SimulationAnalysisBase<T>>& analysis,
                     const boost::shared_ptr<BoundarySolver>& solver) const;
    T getFlowError10211C2(const std::vector<T>& totals) const;
    T getRadiativeError15099(const boost::shared_ptr<SimulationAnalysisBase<T>>& current,
                             const boost::shared_ptr<SimulationAnalysisBase<T>>& previous) const;

    // Outputs of a successful run.
    void generateOutputDescriptors(DescriptorList& out, const OptionsBase& options) const;
    void computeUFactors(const BoundaryGraphPtr& graph, const boost::shared_ptr<Mesh>& mesh,
                         const boost::shared_ptr<Analysis>& analysis, const ParameterMap& globalParameters,
                         ParameterMap& output, DescriptorList& outputDescriptors) const;
    void generateOutput(const Options& options, const BoundaryGraphPtr& graph,
                        const boost::shared_ptr<DictionaryAlgorithmValidator>& dictionaryNode,
                        const boost::shared_ptr<BoundarySolver>& solver, const StepsOutput& stepsOutput,
                        const ParameterMap& specialResults, ParameterMap& output,
                        DescriptorList& outputDescriptors) const;

    // Why (section, fill, boundary) addresses nothing in `graph`, or empty when it addresses a
    // boundary node. Scripts pass these indices: every slot checks them before use.
    std::string checkIndices(const ValidatorGraph<T>& graph, int section, int fill, int boundary) const;
    // Why a section index addresses nothing; empty when it is a section of `graph`.
    std::string checkSection(const ValidatorGraph<T>& graph, int section) const;

    // Start-up switches of the output layout, set by the application at every start.
    static void dynamicLayout() { m_bDynamicLayout = true; }
    static void ostrelRev2017Layout() { m_bOstrelRev2017Layout = true; }
    static bool m_bDynamicLayout;
    static bool m_bOstrelRev2017Layout;

protected:
    // What every step of one doSimulation call shares.
    struct StepsSetUp
    {
        StepSimulatorBase<T>* simulator = nullptr;
        T simulationTime = T(0);
        int subSteps = 1;
    };
    // Steady step i with the re-analysis and refinement that prepare step i + 1, and the one time
    // step of a dynamic call (ValidatorGraphSimulatorSteps.h).
    bool runSteadyStep(const StepsInput& input, StepsOutput& output, const StepsSetUp& setUp, int i);
    // The solve of steady step i (a settling pass from i = steps on) with its flow checks; appends
    // the result and the analysis, which takes over the radiative records of the one before.
    bool solveSteadyStep(const StepsInput& input, StepsOutput& output, const StepsSetUp& setUp, int i, int cap,
                         std::vector<T>& requiredAreas);
    // The re-analysis of the last solution into a copy of its mesh (cavities, radiation), refined
    // when asked; appends the copy as the next step's mesh.
    bool prepareNextStep(const StepsInput& input, StepsOutput& output, bool refine, int cap,
                         const std::vector<T>& requiredAreas);
    // Some segment of the last mesh lies on a boundary with detailed or blackbody radiation or on a
    // radiant enclosure.
    bool hasRadiatingBoundary(const StepsInput& input, const StepsOutput& output) const;
    // Radiative passes on the final mesh after the adaptive steps until the radiation settles
    // (RadiationSettling.h); a warning when it has not within the passes allowed.
    bool settleRadiation(const StepsInput& input, StepsOutput& output, const StepsSetUp& setUp);
    void releaseSettlingPass(StepsOutput& output, int steps) const;
    bool runTimeStep(const StepsInput& input, StepsOutput& output, const StepsSetUp& setUp);
    void takeOverStepWarnings(const StepSimulatorBase<T>& simulator, bool steady, bool staticForDynamic);
    // Records a warning once per run; its text, when given, is added to the warnings string.
    void addWarning(SimulatorWarning code, const char* text);
    // Code 5 with the reason.
    bool failStep(const std::string& why);

    boost::weak_ptr<ValidatorGraph<T>> validatorGraph;
    boost::shared_ptr<ci::image::ImageLibrary> imageLibrary;
    int lastError = 0;
    std::string lastErrorString;
    std::string lastUnpreparedAnalysis;
    std::vector<SimulatorWarning> lastWarnings;
    std::string lastWarningsString;
    std::set<int> zeroConductivityElements;
    std::set<int> zeroEmissivityArches;
    ProgressFunction progressFunction;
    int lastSolverPercent = 0;
    boost::shared_ptr<const ClimaticCountryList> climaticCountries;
    std::vector<std::set<int>> connectedBoundariesCache;
    std::set<int> usedBoundariesCache;
    boost::shared_ptr<LinearStepSimulator<BoundaryGraph>> linearStepSimulator;
    boost::shared_ptr<QuadraticStepSimulator<BoundaryGraph>> quadraticStepSimulator;
    BoundaryGraphPtr cachedBoundaryGraph;
    boost::shared_ptr<SimulationAnalysisBase<T>> cachedAnalysis;
    boost::shared_ptr<Mesh> cachedMesh;
    boost::shared_ptr<SimulationResultBase<T>> cachedResult;
    boost::shared_ptr<BoundarySolver> cachedBoundarySolver;
    std::vector<boost::shared_ptr<SectionElementResultsInput>> sectionResults;
    // The kept steps of the dynamic series this driver ran hold the store; it goes with the last.
    boost::weak_ptr<SimulationStepStore> keptStepStore;
    bool keptStepsInFile = true;
    std::string keptStepStoreFolder;

private:
    // Moves the node temperatures of a kept dynamic step into the store (ValidatorGraphSimulatorOutputs.h).
    void storeKeptStep(SimulationResult<T>& result);
    // The steps of simulate: the simulation steps run (false, the failure recorded, when one fails
    // or leaves no mesh, result or analysis), then a successful run's post-analysis, output and kept
    // state (the section records before the post-analysis saved into `goodSectionResults` first).
    bool runSimulationSteps(const StepsInput& stepsInput, StepsOutput& stepsOutput, const ParameterMap& input,
                            const Options& options, ProgressFunction progress);
    bool finishSuccessfulRun(int section, const SpecialElementsAnalysisInputBase<T>& specialInput,
                             const StepsOutput& stepsOutput, const Options& options,
                             const BoundaryGraphPtr& runGraph,
                             const boost::shared_ptr<DictionaryAlgorithmValidator>& dictionaryNode,
                             const boost::shared_ptr<BoundarySolver>& solver, const ParameterMap& globalParameters,
                             ParameterMap& output, DescriptorList& outputDescriptors,
                             std::vector<boost::shared_ptr<SectionElementResultsInput>>& goodSectionResults,
                             bool& sectionResultsSaved);
};

template <class T> bool ValidatorGraphSimulator<T>::m_bDynamicLayout = false;
template <class T> bool ValidatorGraphSimulator<T>::m_bOstrelRev2017Layout = false;

} // namespace ci::heat_conduction_2d
