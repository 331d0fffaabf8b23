#pragma once

// A directed label whose text is a value of the shown simulation result at
// its point ("__world_sample__"): the temperature, the heat flux, the
// material (optionally with its conductivity), the surface resistance or
// fRsi. The canvas attaches the results manager before every validation; the
// label samples only when it is invalid, and it becomes invalid when another
// manager, simulation or step is attached. The manager is held weakly.

#include "WorldDirectedLabelValidator.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <string>

namespace ci::heat_conduction_2d
{
template <class T> class SimulationResultGUIManagerBase;
}

namespace boost::serialization
{
class access;
}

namespace Veltrin
{

class WorldSampleLabelValidator : public WorldDirectedLabelValidator
{
public:
    using SimulationManager = ci::heat_conduction_2d::SimulationResultGUIManagerBase<double>;

    WorldSampleLabelValidator();
    explicit WorldSampleLabelValidator(const std::wstring& name);
    // The copy keeps the sample text but not the manager.
    WorldSampleLabelValidator(const WorldSampleLabelValidator& other);
    WorldSampleLabelValidator& operator=(const WorldSampleLabelValidator& other);
    ~WorldSampleLabelValidator() override;

    // Invalidates the label unless `manager` is the live manager already
    // attached and shows the same simulation and step; null detaches.
    void setSimulationManager(const boost::shared_ptr<SimulationManager>& manager);
    // The attached manager while it lives.
    boost::shared_ptr<SimulationManager> getSimulationManager() const { return m_simulationManager.lock(); }
    const std::wstring& getSampleText() const { return m_sampleText; }

    // Samples when invalid; false, the text kept, without a live manager.
    bool validate() override;
    boost::shared_ptr<LabelValidator> clone() const override;
    // An unnamed material label is listed under its material.
    using WorldDirectedLabelValidator::getName;
    void getName(std::wstring& name) const override;
    // The user's text (tags expanded) directly followed by the sample text.
    const std::wstring& getText(const ci::ParameterMap& params, TagList* tags = nullptr,
                                TagOptionsList* options = nullptr,
                                std::vector<std::wstring>* prefixes = nullptr) const override;
    const std::wstring& getUnprocessedText(const ci::ParameterMap& params) const override;

    // The label's point is looked up within this distance of the model.
    static constexpr double samplingTolerance = 0.0001;

protected:
    // The sample of `type` at `point`, into m_sampleText; the point's z may
    // be lifted onto the result relief.
    void sample(SimulationManager& manager, const std::string& type, int decimals, bool autoHeight,
                ci::math::vec3<double>& point);

    boost::weak_ptr<SimulationManager> m_simulationManager;
    std::wstring m_sampleText;
    // The manager's simulation and step at its last attachment (-1: none).
    int m_simulation = -1;
    int m_dynamicStep = -1;

private:
    friend class boost::serialization::access;
    // Members in LabelArchive.cpp.
    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

} // namespace Veltrin
