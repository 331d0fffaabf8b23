#pragma once

// The 3D simulation driver: what the main simulator node's scripts call to run
// one simulation of a 3D project. It reads the run options from the 3D
// dictionary and the script's input, builds the boundary solver, meshes the
// boundary copy step's mesh with tetrahedra, runs the adaptive steady steps or
// one time step of the 3D step simulator, keeps the last mesh, result and
// analysis for point sampling and the next time step, and publishes the
// outputs, descriptors and section-element results.
//
// It answers the 2D driver's script interface (i_simulator_t) and keeps the 2D
// driver's error, warning and progress rules; the 2D mesh, result and analysis
// members of the base stay unused; its cached boundary solver is the one of
// the last successful run, which a dynamic series reuses while
// "new_boundary_conditions" is false. Like the base it serves one run at a
// time, holds no lock and must be owned by a boost::shared_ptr. Definitions in
// the headers beside this one, instantiated in lib_core_3d (ValidatorGraphInst).

#include "heat_conduction_2d/validator_graph_simulator_def/ValidatorGraphSimulator.h"
#include "heat_conduction_2d/validator_graph_simulator_options_base/ValidatorGraphSimulatorOptionsBase.h"
#include "heat_conduction_3d/MeshTypes.h"

#include <boost/shared_ptr.hpp>

#include <set>
#include <string>
#include <vector>

namespace ci::heat_conduction_3d
{

class SimulationData;
class SimulationResult;
class SimulationAnalysis;
class SectionElement;
class StepSimulator;
template <class T> class ValidatorGraph;

// The run options of a 3D run: those of the shared record.
template <class T>
class ValidatorGraphSimulatorOptions : public ci::heat_conduction_2d::ValidatorGraphSimulatorOptionsBase<T>
{
};

// What a 3D run hands its steps.
template <class T> struct SimulationStepsInput
{
    const ParameterMap* inputMap = nullptr;
    boost::shared_ptr<ci::heat_conduction_2d::BoundarySolver> boundarySolver;
    const ValidatorGraphSimulatorOptions<T>* options = nullptr;
    // The boundary copy step's mesh: the user's model, which the run only reads.
    boost::shared_ptr<BoundaryMesh> boundaryMesh;
};

// The element budget of a steady step: `order` is the previous analysis's
// order (0 before the first solve), `tetrahedra` the mesh's count.
int maxElements3D(int order, std::size_t tetrahedra, int step, int steps, int refSteps, bool highQualityMesh);
// "flow_error_10211C2": the relative change of the reference flow over the
// last two steps, 1 with fewer than two or when both are 0.
double referenceFlowChange3D(const std::vector<double>& flows);

template <class T> class ValidatorGraphSimulator : public ci::heat_conduction_2d::ValidatorGraphSimulator<T>
{
public:
    using Base = ci::heat_conduction_2d::ValidatorGraphSimulator<T>;
    using typename Base::ParameterMapList;
    using typename Base::ProgressFunction;
    using Options = ValidatorGraphSimulatorOptions<T>;
    using StepsInput = SimulationStepsInput<T>;
    using StepsOutput = ci::heat_conduction_2d::SimulationStepsOutput<T>;
    using BoundaryMeshPtr = boost::shared_ptr<BoundaryMesh>;
    using Graph3D = ValidatorGraph<T>;
    using SectionElementList = std::vector<boost::shared_ptr<SectionElement>>;

    struct SpecialElementsAnalysisInput : public ci::heat_conduction_2d::SpecialElementsAnalysisInputBase<T>
    {
        SpecialElementsAnalysisInput(const Options& options_, const std::vector<int>& groupModes_,
                                     int section_,
                                     const boost::shared_ptr<ci::heat_conduction_2d::BoundarySolver>& solver_,
                                     const BoundaryMeshPtr& boundaryMesh_)
            : options(options_), groupModes(groupModes_), section(section_), boundarySolver(solver_),
              boundaryMesh(boundaryMesh_)
        {
        }
        const Options& options;
        const std::vector<int>& groupModes;
        int section;
        boost::shared_ptr<ci::heat_conduction_2d::BoundarySolver> boundarySolver;
        const BoundaryMeshPtr& boundaryMesh;
    };

    explicit ValidatorGraphSimulator(
        const boost::shared_ptr<const ci::heat_conduction_2d::ClimaticCountryList>& climaticCountries);
    ~ValidatorGraphSimulator() override;

    void getSpecialElementsInfo(int section, ParameterMapList& out) const override;
    // The 3D simulation settings, whatever the name, but for "pslg_boundary_descriptors"
    // (empty for indices that address no boundary node).
    void getSettings(int section, int fill, int boundary, const std::string& name,
                     ParameterMap& out) const override;

    // The indices select nothing in 3D. False when the run made no results:
    // getLastError says why (1 volumes without conductivity, 3 stopped, 4 the
    // boundary solver, 5 a failed step or a call that cannot run, 6 meshing,
    // refinement or memory, with a text). A failure leaves the kept state of
    // the last successful run usable.
    bool simulate(int section, int fill, int boundary, const std::vector<int>& groupModes,
                  const ParameterMapList& boundaryConditions, const ParameterMap& input, ParameterMap& output,
                  DescriptorList& outputDescriptors, ProgressFunction progress) override;

    // The environments of a run of the model: the groups of the boundary solver that `simulate`
    // would build, over the boundary copy step's mesh (the indices select nothing); -1 while the
    // step has not made the mesh of the current model, for a mesh without faces, or for a
    // configuration the solver refuses.
    int countEnvironments(int section, int fill, int boundary, const ParameterMapList& boundaryConditions,
                          const ParameterMap& input) override;
    bool simulatesModel3D() const override { return true; }

    // A 2D point means nothing in 3D: 0. A 3D point samples the kept result.
    double sampleTemperature(double x, double y) const override;
    double sampleTemperature(double x, double y, double z) const override;
    double sampleFlow(double x, double y) const override;
    double sampleFlow(double x, double y, double z) const override;

    void clear() override;
    bool needMultipleSteps() const override { return true; }
    bool preApplySpecialElementsConfiguration(
        ci::heat_conduction_2d::SpecialElementsAnalysisInputBase<T>&) override
    {
        return true;
    }
    const DescriptorList& getBoundaryAnalysisDescriptors() const override;
    boost::shared_ptr<ci::heat_conduction_2d::StepSimulatorBase<T>>
    createStepSimulator(const std::string& type) const override;

    // The copies of the first section flagged "use_default_directions_for_3d"
    // over the input's "global_parameters".
    void getGlobalParameters(const ParameterMap& input, ParameterMap& out) const;

    // The steps of a run.
    virtual bool initSimulationSteps(const StepsInput& input, StepsOutput& output);
    virtual bool doSimulation(const StepsInput& input, StepsOutput& output);
    int getMaxElements(
        const boost::shared_ptr<ci::heat_conduction_2d::SimulationDataBase<T>>& mesh,
        const boost::shared_ptr<ci::heat_conduction_2d::SimulationAnalysisBase<T>>& analysis, int step,
        const ci::heat_conduction_2d::ValidatorGraphSimulatorOptionsBase<T>& options) const override;

    // Outputs.
    void generateOutputDescriptors(DescriptorList& out, const Options& options) const;
    void generateOutput(const Options& options, const BoundaryMeshPtr& boundaryMesh,
                        const boost::shared_ptr<DictionaryAlgorithmValidator>& dictionary,
                        const boost::shared_ptr<ci::heat_conduction_2d::BoundarySolver>& solver,
                        const StepsOutput& stepsOutput, const ParameterMap& specialResults,
                        ParameterMap& output, DescriptorList& outputDescriptors);

    // Section-element results of a steady run, and the boundary tests.
    bool performPostSimulationAnalysisConfiguration(const SpecialElementsAnalysisInput& input,
                                                    const StepsOutput& stepsOutput, ParameterMap& output,
                                                    DescriptorList& outputDescriptors);
    static ParameterMap
    getBridgeSectionElementOutDescriptors(const boost::shared_ptr<SectionElement>& element);
    bool connectedBoundaries(const BoundaryMeshPtr& mesh, int a, int b);
    bool usedBoundary(const BoundaryMeshPtr& mesh, int id);

    // The kept state of the last successful run.
    const boost::shared_ptr<SimulationData>& getKeptData() const { return keptData; }
    const boost::shared_ptr<SimulationResult>& getKeptResult() const { return keptResult; }
    const boost::shared_ptr<SimulationAnalysis>& getKeptAnalysis() const { return keptAnalysis; }
    const boost::shared_ptr<ci::heat_conduction_2d::BoundarySolver>& getKeptBoundarySolver() const
    {
        return this->cachedBoundarySolver;
    }

    // The texts of the failure table.
    static constexpr const char* kSimulateFailedText =
        "Unable to simulate. Please try simplifying input geometry or reduce simulation quality.";
    static constexpr const char* kInitMeshFailedText =
        "Unable to init mesh. Please try simplifying input geometry or reduce simulation quality.";
    static constexpr const char* kRefineFailedText =
        "Unable to refine mesh. Please try simplifying input geometry or reduce simulation quality.";

protected:
    bool runSteadyStep(const StepsInput& input, StepsOutput& output,
                       ci::heat_conduction_2d::StepSimulatorBase<T>& simulator, T time, int subSteps, int i,
                       boost::shared_ptr<SimulationData>& previousMesh);
    bool runTimeStep(const StepsInput& input, StepsOutput& output,
                     ci::heat_conduction_2d::StepSimulatorBase<T>& simulator, T time, int subSteps);
    // A progress report of the driver; false (code 3) when the user asked to stop.
    bool report(int units);
    // Code 6 with the translated `what`, a space and `detail` (when given).
    void failWithText(const char* what, const std::string& detail);
    // Releases what a failed run made; the kept state stays usable.
    void runFailed(StepsOutput& output);

    boost::shared_ptr<StepSimulator> linearStepSimulator3D;
    boost::shared_ptr<StepSimulator> quadraticStepSimulator3D;
    boost::shared_ptr<SimulationData> keptData;
    boost::shared_ptr<SimulationResult> keptResult;
    boost::shared_ptr<SimulationAnalysis> keptAnalysis;
};

} // namespace ci::heat_conduction_3d
