#pragma once

// Stand-ins for the labels subsystem: a label that records how it was drawn
// and a label editor whose labels, layers, selection and guide lines the test
// sets.

#include "LabelGUIManager.h"
#include "LabelValidator.h"
#include "NullEditor.h"
#include "WorldSampleLabelValidator.h"

#include <GL/gl.h>
#include <boost/make_shared.hpp>

#include <array>
#include <cstdio>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace gui_manager_test
{

// What one drawGL call saw.
struct LabelDraw
{
    std::string name;
    bool selected = false;
    bool report = false;
    bool animating = false;
    std::array<double, 16> projection{};
    bool hasUnits = false;
    bool sampled = false;
};

// Its order, layer and report flag are in its label map, where the canvas reads them.
template <class Base> class LabelDoubleOf : public Base
{
public:
    LabelDoubleOf(const std::string& name, int order, int layer, bool onReport, std::vector<LabelDraw>& log)
        : Base(std::wstring(name.begin(), name.end())), m_log(&log)
    {
        this->setLabelParam("z_order", order);
        this->setLabelParam("layer", layer);
        this->setLabelParam("anchor_to_report", onReport);
    }
    int getRequiredSteps() const override { return 0; }
    bool validate() override
    {
        ++validations;
        return Base::validate();
    }
    boost::shared_ptr<Veltrin::LabelValidator> clone() const override
    {
        return boost::make_shared<LabelDoubleOf>(*this);
    }
    int getNumWorldPositions() const override { return 0; }
    void getWorldPosition(int, ci::math::vec3<float>&, const Veltrin::LabelScreenSettings&) const override {}
    void setWorldPosition(int, const ci::math::vec3<float>&, const Veltrin::LabelScreenSettings&) override {}
    bool getWorldSnapPositions(std::vector<ci::math::vec3<float>>&,
                               const Veltrin::LabelScreenSettings&) const override
    {
        return false;
    }
    void getTextScreenPosition(const ci::ParameterMap&, const Veltrin::LabelScreenSettings&,
                               ci::math::vec2<float>&) const override
    {
    }
    // Records the call and draws nothing: the canvas tests check what the
    // canvas hands its labels, not how a label draws.
    bool beginDrawGL(const ci::ParameterMap&, const typename Base::Fonts&,
                     const Veltrin::LabelScreenSettings& screen, bool selected, const ci::math::vec4<float>&,
                     bool animating) const override
    {
        LabelDraw draw;
        draw.name = this->getName();
        draw.selected = selected;
        draw.report = screen.m_report;
        draw.animating = animating;
        glGetDoublev(GL_PROJECTION_MATRIX, draw.projection.data());
        draw.hasUnits = this->getUnitsManager() != nullptr;
        if constexpr (std::is_base_of_v<Veltrin::WorldSampleLabelValidator, Base>)
            draw.sampled = this->getSimulationManager() != nullptr;
        m_log->push_back(draw);
        return false;
    }

    int validations = 0;

private:
    std::vector<LabelDraw>* m_log;
};

using LabelDouble = LabelDoubleOf<Veltrin::LabelValidator>;
using SampleLabelDouble = LabelDoubleOf<Veltrin::WorldSampleLabelValidator>;

class LabelEditorDouble : public NullEditorOf<Veltrin::LabelGUIManager>
{
public:
    const Labels& getLabels() const override { return labels; }
    bool isLayerVisible(int layer) const override { return hiddenLayers.count(layer) == 0; }
    const std::vector<vec2_t>& getOperationGUIPositions() const override { return guide; }
    void select(const LabelPtr& label) { m_selectedLabels.insert(label); }
    // Files the label after the others (keys sort as the order of filing).
    void add(const boost::shared_ptr<Veltrin::LabelValidator>& label)
    {
        char key[16];
        std::snprintf(key, sizeof key, "label %06zu", labels.size());
        labels[key] = label;
    }

    Labels labels;
    std::set<int> hiddenLayers;
    std::vector<vec2_t> guide;
};

} // namespace gui_manager_test
