// The merge step over two projects saved by the program and opened again:
// the target, a single-layer wall with its own conditions, and the source,
// the three-layer plane wall with a section element and a label; a saved
// view, which project files cannot hold yet, joins the source once read. What each option brings is counted
// from what the source holds; the copied lines are compared with the source's nodes moved by the translation.

#include "MergeValidator.h"

#include "GUIManagersGenerator.h"
#include "LabelGUIManager.h"
#include "LabelValidator.h"
#include "PlaneWallDocument.h"
#include "ProcessLog.h"
#include "View.h"

#include "../ci/support/ScratchFolder.h"
#include "Graph2DCyclicGUIManagerInst.h"
#include "Graph2DGUIManagerInst.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/SectionElement.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace merge_validator_test
{

using namespace Veltrin;
using ci::ParameterMap;
using Vec = ci::math::vec2<double>;
namespace fs = std::filesystem;
namespace geo = ci::geometry;

ParameterMap translation(float dx, float dy)
{
    return ParameterMap{
        {"transformation", ParameterMap{{"__descriptor_name__", std::string("__traslation__")},
                                        {"traslation", ci::math::vec2<float>(dx, dy)}}}};
}

ParameterMap defaultOptions()
{
    ParameterMap options;
    for (const ParameterMap& descriptor : MergeValidator::getOptionsParamDescriptors())
        options[boost::any_cast<std::string>(descriptor.at("bind"))] = descriptor.at("default");
    return options;
}

ParameterMap onlyOption(const char* key)
{
    ParameterMap options{{"elements", false}, {"boundary", false}, {"labels", false}, {"views", false}};
    options[key] = true;
    return options;
}

std::string fileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

boost::shared_ptr<geo::LinesGraph2D> linesOf(const ProjectData& document)
{
    return boost::dynamic_pointer_cast<geo::LinesGraph2D>(
        boost::dynamic_pointer_cast<geo::Graph2DAlgorithmValidator>(
            document.getValidatorGraph()->getConstructionLinesValidator(0))
            ->getGraph());
}

boost::shared_ptr<ci::DictionaryAlgorithmValidator> dictionaryOf(const ProjectData& document)
{
    return boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(
        document.getValidatorGraph()->getDictionaryValidator(0, 0, 0));
}

std::size_t entries(const ProjectData& document, const char* group)
{
    return dictionaryOf(document)->getValidators(group).size();
}

bool repeats(const ProjectData& document)
{
    bool repeat = false;
    ci::get_param("repeat", document.getViewsParams(), repeat);
    return repeat;
}

// The parameter map of the graph of elements group `group`.
ParameterMap& elementsGraphParameters(const ProjectData& document, int group)
{
    return boost::dynamic_pointer_cast<geo::Graph2DAlgorithmValidator>(
               document.getValidatorGraph()->getElementsGroupValidator(0, group))
        ->getGraph()
        ->getParameterMap();
}

std::size_t sectionElements(const ProjectData& document)
{
    std::size_t count = 0;
    const auto& graph = *document.getValidatorGraph();
    for (int g = 0; g < graph.getNumElementsGroupValidators(0); ++g)
    {
        ci::heat_conduction_2d::SectionElementList list;
        if (ci::get_param("section_elements", elementsGraphParameters(document, g), list))
            count += list.size();
    }
    return count;
}

// Reads a project file as the window's project loading does, counting reads.
struct CountingLoader
{
    int* reads;
    bool operator()(const std::wstring& file, const boost::shared_ptr<ProjectData>& project) const
    {
        ++*reads;
        try
        {
            int type = -1;
            project->getProjectType(file, type);
            project->load(file, type, 0);
            return true;
        }
        catch (...)
        {
            return false;
        }
    }
};

class MergeValidatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The source: the plane wall, a section element and a label.
        {
            const auto document = test::newRunnerDocument();
            driver_project::PlaneWall wall;
            test::buildPlaneWall(*document, wall);
            auto element = boost::make_shared<ci::heat_conduction_2d::SectionElement>();
            element->m_width = 0.07;
            elementsGraphParameters(*document, 0)["section_elements"] =
                ci::heat_conduction_2d::SectionElementList{element};
            LabelGUIManager labels({}, {}, {}, dictionaryOf(*document), {}, 0);
            labels.createLabel("__screen__", false)->setLabelParam("text", std::wstring(L"Source label"));
            ParameterMap player = document->getViewsParams();
            player["repeat"] = true;
            document->setViewsParams(player);
            ASSERT_TRUE(document->save(sourceFile.wstring(), 0)) << errorLogText();
            sourceNodes.clear();
            for (const auto* node : linesOf(*document)->getNodes())
                sourceNodes.push_back(node->position);
        }
        // The target: one layer between other air temperatures.
        {
            const auto document = test::newRunnerDocument();
            driver_project::PlaneWall wall;
            wall.layers = {{0.3, 0.5, L"concrete"}};
            wall.insideAir = 18.0;
            wall.outsideAir = 0.0;
            test::buildPlaneWall(*document, wall);
            ASSERT_TRUE(document->save(targetFile.wstring(), 0));
        }
        target = openTarget();
    }

    boost::shared_ptr<ProjectData> openTarget()
    {
        const auto document = test::newRunnerDocument();
        int reads = 0;
        EXPECT_TRUE(CountingLoader{&reads}(targetFile.wstring(), document));
        return document;
    }

    struct Editors
    {
        boost::shared_ptr<MergeValidator::LinesEditor> lines;
        boost::shared_ptr<MergeValidator::AreasEditor> areas;
    };

    static Editors editorsOf(const boost::shared_ptr<ProjectData>& document)
    {
        GUIManagersRow lines;
        GUIManagersTable elements, areas;
        GUIManagersTable3 boundaries, simulations;
        LabelGUIManagersTable3 labels;
        generateGUIManagers(document, nullptr, nullptr, lines, elements, areas, boundaries, simulations,
                            labels, true);
        return {boost::dynamic_pointer_cast<MergeValidator::LinesEditor>(lines.at(0)),
                boost::dynamic_pointer_cast<MergeValidator::AreasEditor>(areas.at(0).at(0))};
    }

    boost::shared_ptr<MergeValidator> mergeFile(const fs::path& file, const ParameterMap& options,
                                                const ParameterMap& transformation = translation(1, 0),
                                                bool load = false)
    {
        const Editors editors = editorsOf(target);
        return boost::make_shared<MergeValidator>(file.wstring(), transformation, 0, 0, 0, 0, options, load,
                                                  std::vector<Vec>(), CountingLoader{&reads},
                                                  MergeValidator::WarningCallback(), target, nullptr,
                                                  editors.lines, editors.areas);
    }

    // The source read as the road reads it, with a saved view added.
    boost::shared_ptr<ProjectData> loadedSource()
    {
        const auto source = MergeValidator::makeSourceProject(*target);
        int ownReads = 0;
        EXPECT_TRUE(CountingLoader{&ownReads}(sourceFile.wstring(), source));
        source->insertView(View(), 0);
        return source;
    }

    boost::shared_ptr<MergeValidator> mergeLoaded(const boost::shared_ptr<ProjectData>& source,
                                                  const ParameterMap& options)
    {
        const Editors editors = editorsOf(target);
        return boost::make_shared<MergeValidator>(
            sourceFile.wstring(), source, translation(1, 0), 0, 0, 0, 0, options, false, std::vector<Vec>(),
            MergeValidator::WarningCallback(), target, nullptr, editors.lines, editors.areas);
    }

    std::string targetBytes()
    {
        const fs::path path = folder / "snapshot.plq";
        EXPECT_TRUE(target->save(path.wstring(), 0));
        return fileBytes(path);
    }

    ci::test::ScratchFolder folder;
    fs::path sourceFile = folder / "source.plq";
    fs::path targetFile = folder / "target.plq";
    std::vector<Vec> sourceNodes;
    boost::shared_ptr<ProjectData> target;
    int reads = 0;
};

TEST(MergeOptionsTest, OneSharedListOfElementsBoundaryLabelsViews)
{
    const ci::DescriptorList& descriptors = MergeValidator::getOptionsParamDescriptors();
    EXPECT_EQ(&descriptors, &MergeValidator::getOptionsParamDescriptors());
    const struct
    {
        const char* bind;
        const wchar_t* name;
        bool byDefault;
    } expected[] = {{"elements", L"Merge section elements", true},
                    {"boundary", L"Merge boundary", false},
                    {"labels", L"Merge labels", false},
                    {"views", L"Merge views", false}};
    ASSERT_EQ(descriptors.size(), std::size(expected));
    for (std::size_t i = 0; i < descriptors.size(); ++i)
    {
        EXPECT_EQ(boost::any_cast<std::string>(descriptors[i].at("bind")), expected[i].bind);
        EXPECT_EQ(boost::any_cast<std::wstring>(descriptors[i].at("name")), expected[i].name);
        EXPECT_EQ(boost::any_cast<std::string>(descriptors[i].at("type")), "bool");
        EXPECT_EQ(boost::any_cast<bool>(descriptors[i].at("default")), expected[i].byDefault);
    }
}

TEST_F(MergeValidatorTest, EachOptionMergesItsPart)
{
    const std::size_t conditions = entries(*target, "boundaries");
    const std::size_t labels = entries(*target, "labels");
    const std::size_t views = target->getViews().size();
    const std::size_t elements = sectionElements(*target);
    // Of the source's "Internal", "External" and "Cut", only "Cut" equals one of the target's.
    const struct
    {
        const char* what;
        ParameterMap options;
        std::size_t elements, conditions, labels, views;
    } rows[] = {
        {"the defaults", defaultOptions(), elements + 1, conditions, labels, views},
        {"boundary", onlyOption("boundary"), elements, conditions + 2, labels, views},
        {"labels", onlyOption("labels"), elements, conditions, labels + 1, views},
        {"views", onlyOption("views"), elements, conditions, labels, views + 1},
        {"every option", ParameterMap(), elements + 1, conditions + 2, labels + 1, views + 1},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        target = openTarget();
        const std::size_t nodes = linesOf(*target)->getNodes().size();
        const auto step = mergeLoaded(loadedSource(), row.options);
        ASSERT_TRUE(step->isReady());
        ASSERT_TRUE(step->validate());
        EXPECT_EQ(linesOf(*target)->getNodes().size(), nodes + sourceNodes.size());
        EXPECT_EQ(sectionElements(*target), row.elements);
        EXPECT_EQ(entries(*target, "boundaries"), row.conditions);
        EXPECT_EQ(entries(*target, "labels"), row.labels);
        EXPECT_EQ(target->getViews().size(), row.views);
    }
}

TEST_F(MergeValidatorTest, TheTransformationPlacesTheCopiedLines)
{
    const struct
    {
        float dx, dy;
    } rows[] = {{1, 0}, {2.5f, -3}};
    for (const auto& row : rows)
    {
        target = openTarget();
        const std::size_t before = linesOf(*target)->getNodes().size();
        // The lines are copied by the constructor already.
        const auto step = mergeFile(sourceFile, defaultOptions(), translation(row.dx, row.dy));
        ASSERT_TRUE(step->isReady());
        const auto& nodes = linesOf(*target)->getNodes();
        ASSERT_EQ(nodes.size(), before + sourceNodes.size());
        for (std::size_t i = 0; i < sourceNodes.size(); ++i)
        {
            const Vec& p = nodes[before + i]->position;
            EXPECT_NEAR(p.x, sourceNodes[i].x + row.dx, 1e-6) << i;
            EXPECT_NEAR(p.y, sourceNodes[i].y + row.dy, 1e-6) << i;
        }
    }
}

TEST_F(MergeValidatorTest, AFileThatDoesNotLoadLeavesTheTargetAsItWas)
{
    const std::string bytes = fileBytes(sourceFile);
    std::ofstream(folder / "truncated.plq", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    std::ofstream(folder / "unknown.plq", std::ios::binary) << std::string(200, 'x');
    const std::string before = targetBytes();
    for (const char* name : {"truncated.plq", "unknown.plq", "missing.plq"})
    {
        const auto step = mergeFile(folder / name, ParameterMap());
        EXPECT_FALSE(step->isReady()) << name;
        EXPECT_FALSE(step->validate()) << name;
        EXPECT_EQ(targetBytes(), before) << name;
    }
}

TEST_F(MergeValidatorTest, AnAlreadyLoadedSourceMergesAsTheLoaderDoes)
{
    const auto viaLoader = mergeFile(sourceFile, ParameterMap());
    ASSERT_TRUE(viaLoader->validate());
    EXPECT_EQ(reads, 1);
    const std::string merged = targetBytes();

    target = openTarget();
    const auto source = MergeValidator::makeSourceProject(*target);
    int ownReads = 0;
    ASSERT_TRUE(CountingLoader{&ownReads}(sourceFile.wstring(), source));
    const auto loaded = mergeLoaded(source, ParameterMap());
    ASSERT_TRUE(loaded->isReady());
    ASSERT_TRUE(loaded->validate());
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(targetBytes(), merged);
}

TEST_F(MergeValidatorTest, ValidatingTwiceMergesOnceAndReportsProgress)
{
    const auto step = mergeFile(sourceFile, ParameterMap());
    int reports = 0;
    step->setStepNotifier([&reports](int, const std::wstring&) { ++reports; });
    ASSERT_TRUE(step->validate());
    EXPECT_GT(reports, 0);
    const std::string once = targetBytes();
    EXPECT_TRUE(step->validate());
    EXPECT_EQ(targetBytes(), once);
}

TEST_F(MergeValidatorTest, TheLoadFlagCarriesTheSettingsAlong)
{
    for (const bool load : {false, true})
    {
        target = openTarget();
        ASSERT_FALSE(repeats(*target));
        ASSERT_TRUE(mergeFile(sourceFile, ParameterMap(), translation(1, 0), load)->validate());
        EXPECT_EQ(repeats(*target), load);
    }
}

TEST_F(MergeValidatorTest, ARefusedMergeKeepsTheCopiedLines)
{
    const auto source = MergeValidator::makeSourceProject(*target);
    ASSERT_TRUE(CountingLoader{&reads}(sourceFile.wstring(), source));
    // A label entry whose label is gone: the merger refuses the source.
    {
        const auto gone =
            LabelGUIManager({}, {}, {}, dictionaryOf(*source), {}, 0).createLabel("__screen__", false);
        ci::AlgorithmValidator::disconnect(dictionaryOf(*source), gone);
    }
    const std::size_t before = linesOf(*target)->getNodes().size();
    const auto step = mergeLoaded(source, ParameterMap());
    ASSERT_TRUE(step->isReady());
    const std::size_t conditions = entries(*target, "boundaries");
    EXPECT_FALSE(step->validate());
    EXPECT_EQ(linesOf(*target)->getNodes().size(), before + sourceNodes.size());
    EXPECT_EQ(entries(*target, "boundaries"), conditions);
}

} // namespace merge_validator_test
