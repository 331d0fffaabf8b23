#pragma once

// Stand-ins for the 3D model's extrusion editors and drawing data: what a
// test puts in them is what the canvas and the drawing functions read. The 3D
// model's own classes replace them where they are tested end to end.

#include "GraphExtrusionGUIManager.h"
#include "NullEditor.h"

#include "heat_conduction_3d/SectionElement.h"

#include <boost/make_shared.hpp>

#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace gui_manager_test
{

using vec3d = ci::math::vec3<double>;

// The empty box: lower corner at +max, upper at -max.
inline std::pair<vec3d, vec3d> emptyBox()
{
    const double big = std::numeric_limits<double>::max();
    return {vec3d(big, big, big), vec3d(-big, -big, -big)};
}

class ExtrusionDataDouble : public ci::geometry::GraphExtrusionRenderingDataManager
{
public:
    void generate() const override { ++generated; }
    const layers_t& getLayers() const override { return layers; }
    bool isRenderingDataVisible(int layer) const override { return hidden.count(layer) == 0; }
    void getExtents(vec3_t& min, vec3_t& max) const override
    {
        min = box.first;
        max = box.second;
    }

    layers_t layers;
    std::set<int> hidden;
    std::pair<vec3d, vec3d> box = emptyBox();
    mutable int generated = 0;
};

// The graph-extrusion editor and the 3D section-element editor share these.
template <class Base> class ExtrusionEditorDoubleOf : public NullEditorOf<Base>
{
public:
    using typename Base::vec3_t;

    bool computeSnappedPosition(const vec3_t& position, double, bool, bool, vec3_t& snapped,
                                vec3_t& marker) const override
    {
        snapped = marker = position;
        return false;
    }
    boost::shared_ptr<const ci::geometry::GraphExtrusionRenderingDataManager>
    getRenderingDataManager() const override
    {
        return data;
    }
    void setSection(int section) { this->m_iCurrentSection = section; }
    void setOperation(int mode, int step)
    {
        this->m_iOperationMode = mode;
        this->m_iOperationStep = step;
    }
    void setPendingOffset(const vec3_t& offset) { this->m_pendingOffset = offset; }

    boost::shared_ptr<ExtrusionDataDouble> data = boost::make_shared<ExtrusionDataDouble>();
};

using ExtrusionEditorDouble = ExtrusionEditorDoubleOf<ci::geometry::GraphExtrusionGUIManager>;

class ElementsExtrusionEditorDouble
    : public ExtrusionEditorDoubleOf<ci::geometry::ElementsGraphExtrusionGUIManager>
{
public:
    void setSelectionHint(int hint) override { selectionHint = hint; }
    const std::vector<boost::shared_ptr<ci::heat_conduction_3d::SectionElement>>&
    getSectionElements() const override
    {
        return elements;
    }
    const ci::geometry::ElementsRenderingData& getRenderingData(int element) const override
    {
        return renderingData.at(static_cast<std::size_t>(element));
    }
    std::vector<vec3_t>& operationPositions3D() { return m_operationGUIPositions3D; }

    // Adds an element with the drawing data it generates itself.
    void add(const boost::shared_ptr<ci::heat_conduction_3d::SectionElement>& element)
    {
        elements.push_back(element);
        renderingData.emplace_back();
        element->generateRenderingData(renderingData.back());
    }

    std::vector<boost::shared_ptr<ci::heat_conduction_3d::SectionElement>> elements;
    std::vector<ci::geometry::ElementsRenderingData> renderingData;
    int selectionHint = -1;
};

} // namespace gui_manager_test
