#pragma once

// The THERM-XML import step: a ".thmx" detail becomes the construction lines,
// the filled areas with their materials and cavities, the radiating and
// U-factor surfaces, the boundary conditions and their assignment of one
// section. The whole import runs in validate(). The file is parsed and
// checked completely before the first change; a stage that fails after it
// puts the section back as it was. Each failure writes one error-log line.
//
// Member definitions are in ThermImportAlgorithmValidatorImpl.h; the instance
// in use lives in lib_import.

#include "algorithm_validator/AlgorithmValidator.h"
#include "math/vec2.h"
#include "math/vec4.h"

#include <boost/shared_ptr.hpp>

#include <functional>
#include <list>
#include <map>
#include <string>

namespace tinyxml2
{
class XMLElement;
}

namespace ci
{
class DictionaryAlgorithmValidator;
class ParameterMapAlgorithmValidator;
} // namespace ci

namespace ci::geometry
{

class Graph2DAlgorithmValidator;
template <class G> class Graph2DBoundaryGUIManager;

template <class GLines, class GElements, class GAreas, class GBoundary>
class ThermImportAlgorithmValidator : public AlgorithmValidator
{
public:
    using GraphNode = boost::shared_ptr<Graph2DAlgorithmValidator>;
    using Cycle = typename GAreas::cycle_t;
    using Arch = typename GAreas::arch_t;
    using PolygonMap = std::map<int, Cycle*>;
    using Points = std::list<ci::math::vec2<double>>;
    static constexpr int kRequiredSteps = 5;

    ThermImportAlgorithmValidator() = default;
    ThermImportAlgorithmValidator(const std::string& name, const std::wstring& file, GraphNode lines,
                                  GraphNode elements, GraphNode pslg, GraphNode areas, GraphNode boundary,
                                  boost::shared_ptr<ParameterMapAlgorithmValidator> globalParameters,
                                  boost::shared_ptr<DictionaryAlgorithmValidator> dictionary);
    ~ThermImportAlgorithmValidator() override;

    // True when the file was imported; false (the section unchanged) when an
    // input failed, the file does not parse, has no "THERM-XML" root, holds
    // a number that is not finite or more elements than the import takes, or
    // a stage failed.
    bool validate() override;
    int getRequiredSteps() const override { return kRequiredSteps; }
    // Why the last validate() answered false, in words for the user; empty
    // after an import that worked.
    const std::string& getFailure() const { return m_failure; }

    void generateLines(const tinyxml2::XMLElement& root);
    void generateElements(const tinyxml2::XMLElement& root) {}
    void generateAreas(const tinyxml2::XMLElement& root, PolygonMap& polygons);
    void generateBoundary(const tinyxml2::XMLElement& root, const PolygonMap& polygons);
    static void importPolygonPoints(const tinyxml2::XMLElement& element, Points& points);
    static Arch* findArchByBoundaryElement(const PolygonMap& polygons, const tinyxml2::XMLElement& element);
    static void parseColor(const char* text, ci::math::vec4<float>& colour);

    // Test hook: called between the stages with the stage's name; it may
    // throw to stand for a stage that fails.
    void setStageHook(std::function<void(const char*)> hook) { m_stageHook = std::move(hook); }

private:
    using BoundaryEditor = Graph2DBoundaryGUIManager<GBoundary>;
    // A temporary editor over the section's boundary list, for its list
    // operations only.
    boost::shared_ptr<BoundaryEditor> boundaryEditor() const;

    std::wstring m_strFile;
    GraphNode m_pLines;
    GraphNode m_pElements;
    GraphNode m_pPSLG;
    GraphNode m_pAreas;
    GraphNode m_pBoundary;
    boost::shared_ptr<ParameterMapAlgorithmValidator> m_pGlobalParameters;
    boost::shared_ptr<DictionaryAlgorithmValidator> m_pDictionary;
    std::function<void(const char*)> m_stageHook;
    std::string m_failure;
};

} // namespace ci::geometry
