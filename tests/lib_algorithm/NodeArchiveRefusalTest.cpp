// Every kind of validator node whose record starts with the base part (name,
// valid flag, links, bind names): a damaged record loaded into a populated,
// linked node is refused and leaves all of the node as it was, the base part
// included; an intact record loads. The damage is a cut and a flipped bit at
// every byte of the front (the base part) and the end of the record, at a
// stride in between, read through the checked archive that project files are
// read with.

#include "Graph2DExportKeys.h"

#include "BoundaryIncreasedResistanceValidatorInst.h"
#include "Graph2DAutoAdiabaticAlgorithmValidatorInst.h"
#include "Graph2DGroupsCyclesSyncValidatorInst.h"
#include "Graph2DMergeAlgorithmValidatorInst.h"
#include "PSLGAlgorithmValidatorInst.h"
#include "PSLGBoundaryAlgorithmValidatorInst.h"
#include "PSLGFillAlgorithmValidatorInst.h"
#include "UsedBoundariesAlgorithmValidatorInst.h"
#include "UsedMaterialsAlgorithmValidatorInst.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/Graph2DPrimitives.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/RenderingSettingsValidator.h"
#include "heat_conduction_2d/algorithm_validator/SimulationSettingsValidator.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "serialization/CheckedBinaryIArchive.h"

#include "../ci/algorithm_validator/TestArchive.h"
#include "../lib_core/BoostLeakPause.h"

#include <boost/archive/basic_archive.hpp>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace node_archive_refusal_test
{
namespace
{

using ci::AlgorithmValidator;
using ci::ParameterMap;
using NodePtr = boost::shared_ptr<AlgorithmValidator>;
using Vec = ci::geometry::LinesGraph2D::vec2_t;
namespace geo = ci::geometry;
namespace hc = ci::heat_conduction_2d;

constexpr unsigned int noHeader = boost::archive::no_header;

// A node with neighbours on both sides, as in a project's pipeline.
struct Linked
{
    NodePtr upstream, node, downstream;
};

Linked linkBothWays(const NodePtr& node)
{
    Linked linked{boost::make_shared<ci::ParameterMapAlgorithmValidator>("upstream", ci::DescriptorList()),
                  node,
                  boost::make_shared<ci::ParameterMapAlgorithmValidator>("downstream", ci::DescriptorList())};
    AlgorithmValidator::connect(linked.upstream, node, "from", "to");
    AlgorithmValidator::connect(node, linked.downstream, "next", "previous");
    return linked;
}

// The links of the record to store: the neighbours do not point back, as the
// checked archive refuses a pointer to an object it read in place.
Linked linkOneWay(const NodePtr& node)
{
    Linked linked = linkBothWays(node);
    AlgorithmValidator::disconnectOutValidator(linked.upstream, 0);
    AlgorithmValidator::disconnectInValidator(linked.downstream, 0);
    return linked;
}

// Everything of a node that a load may change, but its own members: those
// are in its saved bytes, compared separately.
struct BasePart
{
    std::string name;
    bool valid = false;
    bool dirty = false;
    std::vector<const AlgorithmValidator*> in, out;
    std::map<std::string, int> inBinds, outBinds;

    explicit BasePart(const AlgorithmValidator& node)
        : name(node.getName()), valid(node.isValid()), dirty(node.isDirty()), inBinds(node.getInBindMap()),
          outBinds(node.getOutBindMap())
    {
        for (const auto& input : node.getInValidators())
            in.push_back(input.lock().get());
        for (const auto& output : node.getOutValidators())
            out.push_back(output.get());
    }
    bool operator==(const BasePart& other) const
    {
        return name == other.name && valid == other.valid && dirty == other.dirty && in == other.in &&
               out == other.out && inBinds == other.inBinds && outBinds == other.outBinds;
    }
};

// One node kind: a populated target (linked both ways, invalid and dirty) and
// a record of another node of the kind, with other content and links.
struct Kind
{
    std::string name;
    std::function<Linked()> target;
    std::function<std::string()> record;
    // Loads through the checked archive into the node, by its own class.
    std::function<void(const std::string&, AlgorithmValidator&)> load;
    std::function<std::string(const AlgorithmValidator&)> save;
};

template <class Node>
Kind kind(const std::string& name, std::function<boost::shared_ptr<Node>(bool target)> make)
{
    Kind k;
    k.name = name;
    k.target = [make]
    {
        Linked linked = linkBothWays(make(true));
        linked.node->invalidate();
        return linked;
    };
    k.record = [make]
    {
        const auto source = make(false);
        const Linked keep = linkOneWay(source);
        return ci::test::saveToBytes(*source, noHeader);
    };
    k.load = [](const std::string& bytes, AlgorithmValidator& node)
    {
        ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(bytes, dynamic_cast<Node&>(node),
                                                                          noHeader);
    };
    k.save = [](const AlgorithmValidator& node)
    { return ci::test::saveToBytes(dynamic_cast<const Node&>(node), noHeader); };
    return k;
}

boost::shared_ptr<geo::LinesGraph2D> linesWith(double length)
{
    auto lines = boost::make_shared<geo::LinesGraph2D>(Vec(1, 1), true, true);
    geo::addLine(*lines, Vec(0, 0), Vec(length, 0), nullptr, nullptr, true, 1e-9);
    return lines;
}

std::vector<Kind> nodeKinds()
{
    const auto named = [](bool target) { return std::string(target ? "target" : "stored"); };
    const auto withMap = [named](auto node, bool target)
    {
        node->getParameterMap()[target ? "kept" : "stored"] = target ? 1.5 : 2.5;
        return node;
    };
    return {
        kind<ci::ParameterMapAlgorithmValidator>(
            "parameter map",
            [withMap, named](bool t)
            {
                return withMap(
                    boost::make_shared<ci::ParameterMapAlgorithmValidator>(named(t), ci::DescriptorList()),
                    t);
            }),
        kind<ci::DictionaryAlgorithmValidator>(
            "dictionary",
            [named](bool t)
            {
                auto node = boost::make_shared<ci::DictionaryAlgorithmValidator>(named(t));
                auto filed =
                    boost::make_shared<ci::ParameterMapAlgorithmValidator>("filed", ci::DescriptorList());
                node->connect(filed, t ? "kept" : "stored", "0");
                if (!t)
                    AlgorithmValidator::disconnectInValidator(filed, 0);
                return node;
            }),
        kind<geo::Graph2DAlgorithmValidator>(
            "graph holder", [named](bool t)
            { return boost::make_shared<geo::Graph2DAlgorithmValidator>(named(t), linesWith(t ? 1 : 2)); }),
        kind<geo::AreasGroupsCyclesSyncValidator>(
            "groups and cycles sync",
            [named](bool t)
            {
                auto node = boost::make_shared<geo::AreasGroupsCyclesSyncValidator>(named(t));
                geo::AreasGroupsCyclesSyncValidator::bind_t bind;
                bind.group_id = t ? 3 : 5;
                bind.cycle_id = t ? 7 : 9;
                bind.min = Vec(0, 0);
                bind.max = Vec(1, t ? 1 : 2);
                node->addBind(bind);
                return node;
            }),
        kind<geo::LinesPSLGAlgorithmValidator>(
            "clean-up",
            [named](bool t)
            {
                auto node = boost::make_shared<geo::LinesPSLGAlgorithmValidator>(named(t));
                node->setThreshold(t ? 1e-4 : 2e-3);
                node->setAngularThreshold(t ? 1e-3 : 3e-2);
                return node;
            }),
        kind<geo::AreasPSLGFillAlgorithmValidator>(
            "region fill",
            [named](bool t) { return boost::make_shared<geo::AreasPSLGFillAlgorithmValidator>(named(t)); }),
        kind<geo::BoundaryPSLGAlgorithmValidator>(
            "boundary",
            [named](bool t) { return boost::make_shared<geo::BoundaryPSLGAlgorithmValidator>(named(t)); }),
        kind<geo::LinesGraph2DMergeAlgorithmValidator>(
            "merge", [named](bool t)
            { return boost::make_shared<geo::LinesGraph2DMergeAlgorithmValidator>(named(t)); }),
        kind<geo::LinesGraph2DAutoAdiabaticAlgorithmValidator>(
            "automatic adiabatic bands", [named](bool t)
            { return boost::make_shared<geo::LinesGraph2DAutoAdiabaticAlgorithmValidator>(named(t)); }),
        kind<geo::BoundaryIncreasedResistanceStep>(
            "increased resistance",
            [named](bool t)
            {
                auto node = boost::make_shared<geo::BoundaryIncreasedResistanceStep>(named(t));
                geo::PathClosureSimple closure;
                closure.start_node = t ? 1 : 4;
                closure.end_node = t ? 2 : 6;
                node->setClosures({closure});
                return node;
            }),
        kind<hc::AreasUsedMaterialsAlgorithmValidator>(
            "used materials", [withMap, named](bool t)
            { return withMap(boost::make_shared<hc::AreasUsedMaterialsAlgorithmValidator>(named(t)), t); }),
        kind<hc::BoundaryUsedBoundariesAlgorithmValidator>(
            "used boundaries", [withMap](bool t)
            { return withMap(boost::make_shared<hc::BoundaryUsedBoundariesAlgorithmValidator>(), t); }),
        kind<hc::SimulationSettingsValidator>(
            "simulation settings", [withMap, named](bool t)
            { return withMap(boost::make_shared<hc::SimulationSettingsValidator>(named(t)), t); }),
        kind<hc::RenderingSettingsValidator>(
            "rendering settings", [withMap, named](bool t)
            { return withMap(boost::make_shared<hc::RenderingSettingsValidator>(named(t)), t); }),
        kind<hc::SimulatorValidator>(
            "simulator", [withMap, named](bool t)
            { return withMap(boost::make_shared<hc::SimulatorValidator>(named(t)), t); }),
    };
}

// True when the load was refused with one of the two texts.
bool refused(const Kind& k, const std::string& bytes, AlgorithmValidator& node)
{
    try
    {
        const graph2d_test::BoostLeakPause pause;
        k.load(bytes, node);
        return false;
    }
    catch (const std::runtime_error& e)
    {
        const std::string what = e.what();
        EXPECT_TRUE(what == "Obsolete software" || what == "Unsupported file format") << what;
        return true;
    }
}

TEST(NodeArchiveRefusalTest, ARefusedRecordLeavesEveryKindOfNodeAsItWas)
{
    for (const Kind& k : nodeKinds())
    {
        SCOPED_TRACE(k.name);
        const std::string record = k.record();
        const std::string targetBytes = k.save(*k.target().node);

        // The intact record loads, base part and own members.
        {
            const Linked linked = k.target();
            ASSERT_FALSE(refused(k, record, *linked.node));
            EXPECT_EQ(linked.node->getName(), k.name == "used boundaries" ? "" : "stored");
            EXPECT_EQ(linked.node->getInValidators().size(), 1u);
            ASSERT_FALSE(linked.node->getOutValidators().empty());
            for (const NodePtr& output : linked.node->getOutValidators())
                EXPECT_NE(output, linked.downstream) << "the stored links replace the node's";
            EXPECT_FALSE(linked.node->isDirty());
        }

        // Every byte of the base part at the front and of the record's end; the
        // middle of a long record (the rendering settings' map) at a stride.
        std::vector<std::size_t> positions;
        const std::size_t stride = std::max<std::size_t>(1, record.size() / 600);
        for (std::size_t at = 0; at < record.size(); at += at < 400 || at + 64 >= record.size() ? 1 : stride)
            positions.push_back(at);
        for (const std::size_t at : positions)
        {
            const std::string cut = record.substr(0, at);
            std::string flipped = record;
            flipped[at] = static_cast<char>(flipped[at] ^ (1 << (at % 8)));
            for (const auto& [bytes, what] :
                 {std::pair(cut, "cut at "), std::pair(flipped, "bit flipped in byte ")})
            {
                const Linked linked = k.target();
                const BasePart before(*linked.node);
                const bool wasRefused = refused(k, bytes, *linked.node);
                if (bytes.size() < record.size())
                {
                    EXPECT_TRUE(wasRefused) << what << at;
                }
                if (!wasRefused)
                    continue;
                EXPECT_TRUE(BasePart(*linked.node) == before) << what << at;
                EXPECT_EQ(k.save(*linked.node), targetBytes) << what << at;
            }
        }
    }
}

} // namespace
} // namespace node_archive_refusal_test
