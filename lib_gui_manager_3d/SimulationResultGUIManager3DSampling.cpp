// The samplers of the 3D results editor (SimulationResultGUIManager3D.h). The static forms are the
// point sampling of the 3D model; the editor's forms take the shown step's mesh and result.

#include "SimulationResultGUIManager3D.h"

#include "MeshInst.h"
#include "Translation.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_3d/SimulationAnalysis.h"
#include "heat_conduction_3d/SimulationData.h"
#include "heat_conduction_3d/SimulationResult.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace ci::heat_conduction_3d
{

// The static form works purely on the mesh and result passed in, so it does not depend on which
// step the editor shows.
template <class T>
T SimulationResultGUIManager<T>::sampleTemperature(const vec3_t& point, T tolerance, const DataPtr& data,
                                                   const ResultPtr& result, bool* ok)
{
    return sampleResultTemperature(point, tolerance, data, result, ok);
}

template <class T>
T SimulationResultGUIManager<T>::sampleFlow(const vec3_t& point, T tolerance, const DataPtr& data,
                                            const ResultPtr& result, bool* ok)
{
    return sampleResultFlow(point, tolerance, data, result, ok);
}

template <class T>
bool SimulationResultGUIManager<T>::getSamplingInfo(const vec3_t& point, T tolerance, const DataPtr& data,
                                                    const ResultPtr& result, SamplingInfo& info)
{
    // The full qualification is needed: inside the class the plain name finds the member overloads
    // and hides the free function.
    return ci::heat_conduction_3d::getSamplingInfo(point, tolerance, data, result, info);
}

template <class T>
int SimulationResultGUIManager<T>::getBoundaryTriangleID(const vec3_t& point, T threshold, int& tetrahedron,
                                                         const DataPtr& data)
{
    // Set before the data check, so a caller without a mesh reads -1 and not a leftover index.
    tetrahedron = -1;
    return data ? ci::heat_conduction_3d::getBoundaryTriangleID(point, threshold, tetrahedron, *data) : -1;
}

template <class T>
int SimulationResultGUIManager<T>::getTetID(const vec3_t& point, T tolerance, const DataPtr& data)
{
    return data ? data->getTetID(point, tolerance) : -1;
}

template <class T> T SimulationResultGUIManager<T>::getWorldThreshold(const DataPtr& data)
{
    // The fallback without a mesh is the same value that adjustThreshold uses as its lower limit
    // in that case.
    return data ? ci::heat_conduction_3d::getWorldThreshold(*data) : T(0.0002);
}

template <class T> void SimulationResultGUIManager<T>::adjustThreshold(const DataPtr& data, T& tolerance)
{
    // Without a mesh the tolerance is scaled to a hundredth and kept at 0.0002 or more: 0.05
    // becomes 0.0005, 0.01 would be 0.0001 and is raised to 0.0002, and 0 gives 0.0002 directly.
    // The argument is changed in place, so applying this twice scales twice.
    if (data)
        ci::heat_conduction_3d::adjustThreshold(*data, tolerance);
    else
        tolerance = tolerance == T(0) ? T(0.0002) : std::max(T(0.01) * tolerance, T(0.0002));
}

template <class T>
bool SimulationResultGUIManager<T>::getSamplingInfo(DataPtr& data, AnalysisPtr& analysis,
                                                    ResultPtr& result) const
{
    // The mesh and analysis belong to the whole simulation and the result to a single step, hence
    // two maps.
    const ParameterMap* simulation = nullptr;
    const ParameterMap* step = nullptr;
    if (!this->getSamplingInfoSimulationParams(simulation, step))
        return false;
    ci::get_param("simulation_data", *simulation, data);
    ci::get_param("simulation_analysis", *simulation, analysis);
    ci::get_param("simulation_result", *step, result);
    // On false some of the three may still be set. The temperature and flow samplers rely on that
    // and test just the pointers they need.
    return data && analysis && result;
}

template <class T>
int SimulationResultGUIManager<T>::sampleFace(const vec3_t& point, T tolerance, DataPtr& data,
                                              AnalysisPtr& analysis, ResultPtr& result,
                                              int& tetrahedron) const
{
    tetrahedron = -1;
    // The three pointers are tested first, so data can be dereferenced for the mesh. Callers in
    // turn may use data, its mesh, analysis and result unchecked once the returned face is not
    // negative.
    if (!getSamplingInfo(data, analysis, result) || !data->getMesh())
        return -1;
    // The adjustment works on a copy, so the caller keeps the raw tolerance and can adjust it
    // again without scaling it twice.
    T threshold = tolerance;
    adjustThreshold(data, threshold);
    return getBoundaryTriangleID(point, threshold, tetrahedron, data);
}

template <class T> T SimulationResultGUIManager<T>::sampleTemperature(const vec3_t& point, T tolerance) const
{
    DataPtr data;
    AnalysisPtr analysis;
    ResultPtr result;
    // The return value is ignored on purpose: it is also false when the analysis is missing, which
    // this sample does not need.
    getSamplingInfo(data, analysis, result);
    if (!data || !result)
        return T(0);
    return sampleTemperature(point, tolerance, data, result);
}

template <class T>
T SimulationResultGUIManager<T>::sampleTemperature(const vec3_t& point, T tolerance, int decimals,
                                                   std::wstring& text) const
{
    const T t = sampleTemperature(point, tolerance);
    // The text is written in every case, so a point without a sample shows as a formatted 0 and
    // cannot be told from a true zero.
    this->formatSample(t, decimals, L"°C", text);
    return t;
}

template <class T> T SimulationResultGUIManager<T>::sampleFlow(const vec3_t& point, T tolerance) const
{
    DataPtr data;
    AnalysisPtr analysis;
    ResultPtr result;
    // As for the temperature, a missing analysis does not prevent the sample, so the two pointers
    // are checked here and not the return value.
    getSamplingInfo(data, analysis, result);
    if (!data || !result)
        return T(0);
    return sampleFlow(point, tolerance, data, result);
}

template <class T>
T SimulationResultGUIManager<T>::sampleFlow(const vec3_t& point, T tolerance, int decimals,
                                            std::wstring& text) const
{
    const T q = sampleFlow(point, tolerance);
    this->formatSample(q, decimals, ci::Translation::getTranslation("W/m²"), text);
    return q;
}

template <class T>
bool SimulationResultGUIManager<T>::sampleMaterial(const vec3_t& point, T tolerance, Material& material)
{
    DataPtr data;
    AnalysisPtr analysis;
    ResultPtr result;
    int tetrahedron = -1;
    // The face test must come first: a face that is not negative guarantees that result is set
    // before its coefficients are read. Without coefficients the step counts as having no sample,
    // and material stays unchanged.
    if (sampleFace(point, tolerance, data, analysis, result, tetrahedron) < 0 || result->coefficients.empty())
        return false;
    const auto& volume = data->getMesh()->volumes[static_cast<std::size_t>(tetrahedron)];
    if (!volume.data.material)
        return false;
    material = *volume.data.material;
    // A second, separate copy is stored, so later edits of the caller's material do not reach the
    // remembered one.
    this->lastMaterial = boost::make_shared<Material>(material);
    return true;
}

template <class T> bool SimulationResultGUIManager<T>::OnMouseLeftDown(const vec3_t& position, T tolerance)
{
    if (this->operationMode == base_t::NO_OPERATION)
        return false;
    // The caller gets no material back; the lasting effect is the last sampled material that
    // sampleMaterial sets. The return value tells whether that happened.
    Material material;
    return sampleMaterial(position, tolerance, material);
}

template <class T> T SimulationResultGUIManager<T>::sampleSurfaceRes(const vec3_t& point, T tolerance) const
{
    DataPtr data;
    AnalysisPtr analysis;
    ResultPtr result;
    int tetrahedron = -1;
    const int face = sampleFace(point, tolerance, data, analysis, result, tetrahedron);
    if (face < 0)
        return T(0);
    const int boundary = data->getMesh()->triangles[static_cast<std::size_t>(face)].data.boundary_id;
    // The resistance is asked for at a surface temperature, so that temperature is fetched first,
    // for the boundary of the picked face and at the same point.
    const T surface =
        analysis->getTemperatureForSurfaceResistance(data->getBoundarySolver(), boundary, point);
    return data->getBoundaryResistance(face, surface, point);
}

template <class T>
T SimulationResultGUIManager<T>::sampleFRsi(const vec3_t& point, T tolerance, int decimals,
                                            std::wstring& text) const
{
    DataPtr data;
    AnalysisPtr analysis;
    ResultPtr result;
    int tetrahedron = -1;
    const int face = sampleFace(point, tolerance, data, analysis, result, tetrahedron);
    // Leaving here does not touch text, so a caller should give it a sensible value beforehand.
    if (face < 0 || result->coefficients.empty())
        return T(0);
    // sampleFace keeps its adjusted threshold to itself, so it is worked out again from the raw
    // tolerance, with the same outcome.
    T threshold = tolerance;
    adjustThreshold(data, threshold);
    const int boundary = data->getMesh()->triangles[static_cast<std::size_t>(face)].data.boundary_id;
    return this->computeFrsi(point, threshold, boundary, decimals, data->getBoundarySolver(), text);
}

using Editor3D = SimulationResultGUIManager<double>;
using Vec3 = Editor3D::vec3_t;

// The samplers are instantiated one by one because their bodies are visible here and not where the
// class as a whole is instantiated. A new sampler defined above needs its own line in this list,
// or its callers fail to link.
template double Editor3D::sampleTemperature(const Vec3&, double, const DataPtr&, const ResultPtr&, bool*);
template double Editor3D::sampleFlow(const Vec3&, double, const DataPtr&, const ResultPtr&, bool*);
template bool Editor3D::getSamplingInfo(const Vec3&, double, const DataPtr&, const ResultPtr&, SamplingInfo&);
template int Editor3D::getBoundaryTriangleID(const Vec3&, double, int&, const DataPtr&);
template int Editor3D::getTetID(const Vec3&, double, const DataPtr&);
template double Editor3D::getWorldThreshold(const DataPtr&);
template void Editor3D::adjustThreshold(const DataPtr&, double&);
template bool Editor3D::getSamplingInfo(DataPtr&, AnalysisPtr&, ResultPtr&) const;
template int Editor3D::sampleFace(const Vec3&, double, DataPtr&, AnalysisPtr&, ResultPtr&, int&) const;
template double Editor3D::sampleTemperature(const Vec3&, double) const;
template double Editor3D::sampleTemperature(const Vec3&, double, int, std::wstring&) const;
template double Editor3D::sampleFlow(const Vec3&, double) const;
template double Editor3D::sampleFlow(const Vec3&, double, int, std::wstring&) const;
template bool Editor3D::sampleMaterial(const Vec3&, double, Material&);
template bool Editor3D::OnMouseLeftDown(const Vec3&, double);
template double Editor3D::sampleSurfaceRes(const Vec3&, double) const;
template double Editor3D::sampleFRsi(const Vec3&, double, int, std::wstring&) const;

} // namespace ci::heat_conduction_3d
