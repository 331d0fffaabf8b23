#pragma once

// Two project documents for the merger's tests, built in code the way the
// editors build them, and the real lines and areas editors of the target's
// section 0 without a canvas.
//
// The source section: a 2 x 1 m block split at x = 1 into a textured "brick"
// region (left, with an unfilled 0.3 x 0.3 m hole at (0.3, 0.3)) and an
// adiabatic region (right); a segment material on the brick's left edge and
// on the hole's bottom edge; the hole's lines form a node group bound to the
// brick region; four conditions (0 "Internal", 1 "External", 2 "Cut"
// adiabatic, 3 "Internal B" whose "dew" values take their base from 0) with
// the couple (0, 1) as the internal-external pair, assigned to the brick's
// left, right (at x = 1), bottom and top edges; two elements groups with one
// section element each; two labels and a layer name; two views.
//
// The target section: a 1 x 1 m "target" square at (5, 5), the default
// conditions of a new project, one label and one view.

#include "../validation/lib_core/DriverProjectFixture.h"

#include "Graph2DCyclicGUIManagerInst.h"
#include "Graph2DGUIManagerInst.h"
#include "Graph2DGroupsCyclesSyncValidatorInst.h"
#include "LabelGUIManager.h"
#include "LabelValidator.h"
#include "Merger.h"
#include "OrderedLabel.h"
#include "ProjectFileTestSupport.h"
#include "View.h"

#include "ReportTagFactory.h"
#include "geometry/graph2D/Graph2DGroup.h"
#include "geometry/graph2D/Graph2DGroupsManager.h"
#include "heat_conduction_2d/SectionElement.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace Veltrin::merger_test
{

using ci::ParameterMap;
using ci::geometry::AreasGraph2D;
using ci::geometry::BoundaryGraph2D;
using ci::geometry::ElementsGraph2D;
using ci::geometry::LinesGraph2D;
using ci::heat_conduction_2d::Material;
using Vec = ci::math::vec2<double>;
using Dictionary = boost::shared_ptr<ci::DictionaryAlgorithmValidator>;
using SectionElements = std::vector<boost::shared_ptr<ci::heat_conduction_2d::SectionElement>>;

inline ci::image::ImageID brickImageId()
{
    return ci::image::ImageID(11, 75, "brick.bmp");
}

inline Material namedMaterial(const wchar_t* name, Material::Type type = Material::Standard)
{
    Material material = driver_project::solidMaterial(name, 0.8);
    material.m_type = type;
    return material;
}

template <class G> boost::shared_ptr<G> graphAt(const boost::shared_ptr<ci::AlgorithmValidator>& node)
{
    return driver_project::documentOf<G>(node);
}

// The cycle (not a subcycle) whose region holds p, or null.
inline AreasGraph2D::Cycle* regionAt(const AreasGraph2D& areas, const Vec& p)
{
    for (auto* cycle : areas.getCycles())
        if (!cycle->isSubcycle() && cycle->containsCheckSubcycles(p, 0.0))
            return cycle;
    return nullptr;
}

// The arch of the graph whose two ends are a and b (either way round), or null.
template <class G> typename G::Arch* archBetween(const G& graph, const Vec& a, const Vec& b)
{
    const auto near = [](const Vec& p, const Vec& q) { return std::hypot(p.x - q.x, p.y - q.y) < 1e-9; };
    for (auto* arch : graph.getArches())
        if ((near(arch->v1, a) && near(arch->v2, b)) || (near(arch->v1, b) && near(arch->v2, a)))
            return arch;
    return nullptr;
}

inline boost::shared_ptr<ci::ParameterMapAlgorithmValidator>
entryOf(const Dictionary& dictionary, const char* group, const std::string& name)
{
    return boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
        dictionary->getValidator(group, name).lock());
}

// One document with its editing helpers over section 0.
struct MergeDocument
{
    MergeDocument() : document(project_file_test::newDocument())
    {
        editors.graph = document->getValidatorGraph();
    }

    ProjectData::ValidatorGraph2D& graph() const { return *document->getValidatorGraph(); }
    Dictionary dictionary() const { return editors.dictionaryNode(); }
    boost::shared_ptr<LinesGraph2D> lines() const
    {
        return graphAt<LinesGraph2D>(graph().getConstructionLinesValidator(0));
    }
    boost::shared_ptr<AreasGraph2D> areas() const
    {
        return graphAt<AreasGraph2D>(graph().getAreasValidator(0, 0));
    }
    boost::shared_ptr<BoundaryGraph2D> boundary() const
    {
        return graphAt<BoundaryGraph2D>(graph().getBoundaryValidator(0, 0, 0));
    }
    boost::shared_ptr<ElementsGraph2D> elements(int group) const
    {
        return graphAt<ElementsGraph2D>(graph().getElementsGroupValidator(0, group));
    }
    boost::shared_ptr<ci::geometry::AreasGroupsCyclesSyncValidator> sync() const
    {
        return boost::dynamic_pointer_cast<ci::geometry::AreasGroupsCyclesSyncValidator>(
            graph().getGroupsCyclesSyncValidator(0, 0));
    }
    ParameterMap couplingMap() const
    {
        return entryOf(dictionary(), "algorithm_parameters", "boundary_coupling")->getParameterMap();
    }
    void setCoupling(const ParameterMap& map) const
    {
        entryOf(dictionary(), "algorithm_parameters", "boundary_coupling")->setParameterMap(map, false);
    }
    // The conditions as (key, map), in key order.
    std::vector<std::pair<std::string, ParameterMap>> conditions() const
    {
        std::vector<std::pair<std::string, ParameterMap>> out;
        for (const auto& [key, node] : dictionary()->getValidators("boundaries"))
            out.emplace_back(key, boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(node.lock())
                                      ->getParameterMap());
        return out;
    }
    // The boundary id of the boundary-graph arch from a to b; -2 when there is none.
    int boundaryIdBetween(const Vec& a, const Vec& b) const
    {
        const auto* arch = archBetween(*boundary(), a, b);
        return arch ? arch->boundaryID : -2;
    }

    // The editors of section 0, as the main window makes them for the Lines and Areas tabs.
    void makeEditors()
    {
        linesEditor = boost::make_shared<ci::geometry::LinesGUIManager>(
            nullptr, lines(), nullptr, ci::geometry::LinesGUIManager::sync_validators_t(), 10, 32, 1e-4,
            false);
        areasEditor = boost::make_shared<ci::geometry::AreasGUIManager>(
            nullptr, graphAt<LinesGraph2D>(graph().getPSLGConstructionLinesValidator(0)), areas(), sync(),
            10);
    }

    // Files a condition of type "environment_air" under "boundary<id>" with that id.
    void fileCondition(int id, const std::wstring& name, double airTemperature) const
    {
        auto node = boost::make_shared<ci::ParameterMapAlgorithmValidator>(
            "boundary", ci::heat_conduction_2d::Boundary::getParamDescriptors());
        ParameterMap map = node->getParameterMap();
        ci::heat_conduction_2d::Boundary::makeDefault(map);
        map["id"] = id;
        map["name"] = name;
        map["type"] = std::string("environment_air");
        ParameterMap flows = boost::any_cast<ParameterMap>(map["flows"]);
        flows["air_temperature"] = airTemperature;
        map["flows"] = flows;
        node->setParameterMap(map, true);
        dictionary()->connect(node, "boundaries", "boundary" + std::to_string(id));
    }

    boost::shared_ptr<ProjectData> document;
    driver_project::DriverProject editors;
    boost::shared_ptr<ci::geometry::LinesGUIManager> linesEditor;
    boost::shared_ptr<ci::geometry::AreasGUIManager> areasEditor;
};

// A source condition's "dew" values with a base.
inline void setDewBase(const MergeDocument& doc, int id, int baseId)
{
    const auto node = entryOf(doc.dictionary(), "boundaries", "boundary" + std::to_string(id));
    ParameterMap map = node->getParameterMap();
    ParameterMap dew = boost::any_cast<ParameterMap>(map["dew"]);
    dew["base"] = std::string("flows");
    dew["base_boundary_id"] = baseId;
    map["dew"] = dew;
    node->setParameterMap(map, false);
}

inline void addSectionElement(const ElementsGraph2D& group, double width)
{
    auto& map = const_cast<ElementsGraph2D&>(group).getParameterMap();
    SectionElements elements;
    ci::get_param("section_elements", map, elements);
    auto element = boost::make_shared<ci::heat_conduction_2d::SectionElement>();
    element->m_v1 = {Vec(0.1, 0.5), Vec(0.1, 0.5)};
    element->m_v2 = {Vec(0.9, 0.5), Vec(0.9, 0.5)};
    element->m_width = width;
    elements.push_back(element);
    map["section_elements"] = elements;
}

struct SourceProject : MergeDocument
{
    SourceProject()
    {
        editors.drawRectangle(0, 0, 1, 1);
        editors.drawRectangle(1, 0, 2, 1);
        const std::size_t before = lines()->getNodes().size();
        editors.drawRectangle(0.3, 0.3, 0.6, 0.6);
        std::list<int> holeNodes;
        for (std::size_t i = before; i < lines()->getNodes().size(); ++i)
            holeNodes.push_back(lines()->getNodes()[i]->getID());
        EXPECT_TRUE(lines()->getGroupsManager()->group(holeNodes, Vec(0.3, 0.3), Vec(0.6, 0.6), holeGroup));

        textureIndex =
            document->getImageLibrary()->addImage(project_file_test::rgbImage(3, 2, 5), brickImageId(), true);
        Material brick = namedMaterial(L"brick");
        brick.m_iTextureID = textureIndex;
        editors.fill(Vec(0.8, 0.5), brick);
        editors.fill(Vec(1.5, 0.5), namedMaterial(L"cut block", Material::Adiabatic));
        EXPECT_TRUE(graph().getAreasValidator(0, 0)->validate());

        auto* brickRegion = regionAt(*areas(), Vec(0.8, 0.5));
        EXPECT_TRUE(brickRegion && brickRegion->getSubcycles().size() == 1u);
        if (auto* edge = archBetween(*areas(), Vec(0, 0), Vec(0, 1)))
            edge->material = boost::make_shared<Material>(namedMaterial(L"paint"));
        if (auto* edge = archBetween(*areas(), Vec(0.3, 0.3), Vec(0.6, 0.3)))
            edge->material = boost::make_shared<Material>(namedMaterial(L"hole paint"));
        ci::geometry::AreasGroupsCyclesSyncValidator::bind_t bind;
        bind.group_id = holeGroup;
        bind.cycle_id = brickRegion ? brickRegion->getUniqueID() : -1;
        bind.min = Vec(0.3, 0.3);
        bind.max = Vec(0.6, 0.6);
        sync()->addBind(bind);

        internal = editors.environmentAir(L"Internal", 20.0, 0.13);
        external = editors.environmentAir(L"External", 0.0, 0.04);
        cut = editors.adiabatic(L"Cut");
        internalB = editors.environmentAir(L"Internal B", 18.0, 0.13);
        setDewBase(*this, internalB, internal);
        setCoupling(ParameterMap{
            {"couples", std::vector<ParameterMap>{{{"internal_id", internal}, {"external_id", external}}}},
            {"int_ext_couple", 0}});
        editors.assign(Vec(0, 0), Vec(0, 1), internal);
        editors.assign(Vec(1, 0), Vec(1, 1), external);
        editors.assign(Vec(0, 0), Vec(1, 0), cut);
        editors.assign(Vec(0, 1), Vec(1, 1), internalB);

        elements(0)->addCycle(std::list<Vec>{Vec(0, 0), Vec(1, 0), Vec(1, 1), Vec(0, 1)}, nullptr);
        addSectionElement(*elements(0), 0.2);
        graph().addElementsGroup(0);
        addSectionElement(*elements(1), 0.3);
        elements(1)->getParameterMap()["marker"] = std::string("second group");

        LabelGUIManager labels({}, {}, {}, dictionary(), {}, 0);
        labels.createLabel("__world__", false)->setLabelParam("text", std::wstring(L"first"));
        labels.createLabel("__screen__", false)->setLabelParam("text", std::wstring(L"second"));
        labels.setLayerName(1, L"Source walls");

        for (int i = 0; i < 2; ++i)
        {
            View view;
            view.m_viewSettings.m_parameters["name"] = std::wstring(L"source view ") + std::to_wstring(i);
            view.m_viewSettings.m_iSection = 3;
            view.m_orderedLabels.emplace(1.0f, boost::make_shared<OrderedLabel>());
            document->insertView(view, i);
        }
        ParameterMap player = document->getViewsParams();
        player["repeat"] = true;
        document->setViewsParams(player);
        document->enableFeature(4, 2, false);
    }

    int holeGroup = -1;
    int textureIndex = -1;
    int internal = -1;
    int external = -1;
    int cut = -1;
    int internalB = -1;
};

struct TargetProject : MergeDocument
{
    TargetProject()
    {
        document->clear(true, true, std::string());
        editors.graph = document->getValidatorGraph();
        editors.drawRectangle(5, 5, 6, 6);
        editors.fill(Vec(5.5, 5.5), namedMaterial(L"target"));
        EXPECT_TRUE(graph().getAreasValidator(0, 0)->validate());
        LabelGUIManager labels({}, {}, {}, dictionary(), {}, 0);
        labels.createLabel("__world__", false);
        View view;
        view.m_viewSettings.m_parameters["name"] = std::wstring(L"target view");
        document->insertView(view, 0);
        makeEditors();
    }
};

// What the warning callback was called with.
struct Warnings
{
    std::vector<std::pair<std::wstring, std::string>> calls;
    Merger::WarningCallback callback()
    {
        return [this](const std::wstring& message, const std::string& key)
        { calls.emplace_back(message, key); };
    }
};

} // namespace Veltrin::merger_test
