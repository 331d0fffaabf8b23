#pragma once

// A section for the section-element editor tests: a construction-lines
// graph, an elements graph and the editor over them, owned by a shared
// pointer, with a test clock and recording callbacks in place of the
// Elements tab.

#include "CyclicRenderingSupport.h"
#include "EditorInputScript.h"
#include "Graph2DElementsGUIManagerInst.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <string>
#include <utility>
#include <vector>

namespace elements_editor_test
{

using namespace cyclic_rendering_test;
using namespace editor_input_test;
using ci::geometry::ElementsGUIManager;
using ci::geometry::LinesGraph2D;
using Mode = ElementsGUIManager::OperationMode;
using Section = ci::heat_conduction_2d::SectionElement;
using SectionPtr = ci::heat_conduction_2d::SectionElementPtr;
using Options = ci::ParameterMap;
using Record = ElementsGUIManager::elements_result_t;
using Kind = Record::OperationType;
using Vec3 = editor_input_test::Vec3;

// The pick tolerance of the drawing scripts, in world units.
constexpr double kTol = 0.1;

inline bool near(const Vec& a, const Vec& b, double eps = 1e-12)
{
    return std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps;
}

// The geometry of an element, for comparing two states.
struct Shape
{
    std::vector<Vec> v1, v2;
    double width = 0, lengthOffset = 0, widthOffset = 0;

    explicit Shape(const Section& e)
        : v1(e.m_v1), v2(e.m_v2), width(e.m_width), lengthOffset(e.m_lengthOffset),
          widthOffset(e.m_widthOffset)
    {
    }
    bool operator==(const Shape& o) const
    {
        return v1 == o.v1 && v2 == o.v2 && width == o.width && lengthOffset == o.lengthOffset &&
               widthOffset == o.widthOffset;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Shape& s)
{
    out << "V1(0) (" << s.v1[0].x << ", " << s.v1[0].y << ") V2(0) (" << s.v2[0].x << ", " << s.v2[0].y
        << ") W " << s.width << " LO " << s.lengthOffset << " WO " << s.widthOffset;
    return out;
}

struct ElementsSection
{
    boost::shared_ptr<LinesGraph2D> lines = boost::make_shared<LinesGraph2D>(Vec(16, 16), true, true);
    boost::shared_ptr<Elements> elements = emptyGraph<Elements>();
    boost::shared_ptr<ElementsGUIManager> editor =
        boost::make_shared<ElementsGUIManager>(nullptr, lines, elements, 40);
    boost::shared_ptr<ci::geometry::ManualEditorClock> clock =
        boost::make_shared<ci::geometry::ManualEditorClock>();
    ScriptPlayer player{*editor, clock, kTol};

    // What the Elements tab was told.
    std::vector<std::pair<Options, bool>> edits; // the map offered and whether the element was new
    std::vector<SectionPtr> modified;
    std::vector<int> started;
    int notified = 0;
    // What the tab answers: accept, with these entries written into the map.
    bool accept = true;
    Options answer;

    explicit ElementsSection(bool withCallbacks = true)
    {
        editor->setClock(clock);
        editor->addGraphChangeNotifier([this] { ++notified; });
        if (!withCallbacks)
            return;
        editor->setModifyElementCallback(
            [this](Options& map, bool isNew)
            {
                edits.emplace_back(map, isNew);
                for (const auto& entry : answer)
                    map[entry.first] = entry.second;
                return accept;
            });
        editor->setModifiedElementCallback([this](const SectionPtr& e) { modified.push_back(e); });
        editor->setOperationStartedCallback([this](Mode m) { started.push_back(m); });
    }

    const ci::heat_conduction_2d::SectionElementList& list() const { return editor->getSectionElements(); }
    std::size_t records() const { return editor->getUndoStack().getStack().size(); }
    boost::shared_ptr<Record> lastRecord() const
    {
        const auto& stack = editor->getUndoStack().getStack();
        return stack.empty() ? nullptr : boost::dynamic_pointer_cast<Record>(stack.back());
    }
    // A straight element from a to b through the programmatic add.
    SectionPtr add(const Vec& a, const Vec& b, double width = 0.0, const Options& options = Options())
    {
        return editor->addSectionElement(a, b, 0.0, width, 0.0, options, Vec(0, 0), Vec(0, 0));
    }
    void setInsulationPanel()
    {
        elements->getParameterMap()["element"] =
            Options{{"__descriptor_name__", std::string("__10077-2_insulation_panel__")}};
    }
};

} // namespace elements_editor_test
