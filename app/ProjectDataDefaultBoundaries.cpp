// The default boundary conditions of new projects (the environment set) and
// of projects read from files of the OX magic (the frame set). Both sets are
// filled up by count; a condition the user has is never changed or replaced.

#include "ProjectData.h"

#include "Translation.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/BoundaryDictionaryKeys.h"
#include "heat_conduction_2d/FreeBoundaryId.h"
#include "math/vec4.h"
#include "parameter/Parameters.h"

#include "ValidatorGraphInst.h"

#include <boost/smart_ptr/bad_weak_ptr.hpp>

#include <algorithm>
#include <functional>
#include <string>

namespace Veltrin
{

namespace
{

using BoundaryNode = boost::shared_ptr<ci::ParameterMapAlgorithmValidator>;
using ci::heat_conduction_2d::boundariesDictionaryGroup;
using ci::heat_conduction_2d::Boundary;
using ci::heat_conduction_2d::boundaryDictionaryKey;

std::wstring translated(const char* english)
{
    return ci::Translation::getTranslation(english);
}

// A member of the frame set.
struct FrameBoundary
{
    const char* name;
    double airTemperature;
    double surfaceResistance;
    ci::math::vec4<float> color;
};

const FrameBoundary frameBoundaries[] = {
    {"Internal", 20.0, 0.13, {1.0f, 0.0f, 0.0f, 1.0f}},
    {"Internal increased resistance", 20.0, 0.2, {1.0f, 0.0f, 1.0f, 1.0f}},
    {"External", 0.0, 0.04, {0.0f, 0.0f, 1.0f, 1.0f}},
    {"Internal cavities increased resistance", 20.0, 0.3, {1.0f, 0.5f, 0.25f, 1.0f}},
    {"External cavities increased resistance", 0.0, 0.3, {0.0f, 0.6f, 1.0f, 1.0f}},
    {"External rsb increased resistance", 0.0, 0.13, {0.1f, 0.3f, 1.0f, 1.0f}},
};

void setVariantValue(ci::ParameterMap& map, const char* variant, const char* key, double value)
{
    ci::ParameterMap sub;
    ci::get_param(variant, map, sub);
    ci::set_param(key, sub, value);
    ci::set_param(variant, map, sub);
}

BoundaryNode createFrameBoundary(const FrameBoundary& member, int id)
{
    BoundaryNode node(new ci::ParameterMapAlgorithmValidator("boundary", Boundary::getParamDescriptors()));
    ci::ParameterMap map = node->getParameterMap();
    Boundary::makeDefault(map);
    ci::set_param("id", map, id);
    ci::set_param("name", map, translated(member.name));
    ci::set_param("type", map, std::string("environment_air"));
    setVariantValue(map, "flows", "air_temperature", member.airTemperature);
    for (const char* variant : {"flows", "dew", "mold"})
        setVariantValue(map, variant, "surface_resistance", member.surfaceResistance);
    ci::set_param("color", map, member.color);
    node->setParameterMap(map, true);
    return node;
}

// Files new conditions in one dictionary. The running count decides which
// members are still missing; the id (and key) of a new condition is the count
// unless that key is taken (freeBoundaryId), so that the user's condition stays.
class BoundaryFiller
{
public:
    explicit BoundaryFiller(ci::DictionaryAlgorithmValidator& dictionary)
        : m_dictionary(dictionary), m_before(dictionary.getValidators(boundariesDictionaryGroup)),
          m_count(static_cast<int>(m_before.size()))
    {
    }

    int count() const { return m_count; }
    const ci::DictionaryAlgorithmValidator::SubDictionary& before() const { return m_before; }

    void add(const std::function<BoundaryNode(int id)>& create)
    {
        const int id = ci::heat_conduction_2d::freeBoundaryId(m_dictionary, std::max(m_count, m_nextFreeId));
        m_dictionary.connect(create(id), boundariesDictionaryGroup, boundaryDictionaryKey(id));
        m_nextFreeId = id + 1;
        ++m_count;
    }

private:
    ci::DictionaryAlgorithmValidator& m_dictionary;
    const ci::DictionaryAlgorithmValidator::SubDictionary m_before; // a copy: the slot grows below
    int m_count;
    int m_nextFreeId = 0;
};

// True when a condition present before the pass is named "Adiabatic" (in the
// current language) or is of type "adiabatic". An expired entry raises
// boost::bad_weak_ptr.
bool hasAdiabatic(const ci::DictionaryAlgorithmValidator::SubDictionary& entries)
{
    const std::wstring adiabaticName = translated("Adiabatic");
    for (const auto& entry : entries)
    {
        const boost::shared_ptr<ci::AlgorithmValidator> node(entry.second);
        const auto boundary = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(node);
        if (!boundary)
            continue;
        std::wstring name;
        std::string type;
        ci::get_param("name", boundary->getParameterMap(), name);
        ci::get_param("type", boundary->getParameterMap(), type);
        if (name == adiabaticName || type == "adiabatic")
            return true;
    }
    return false;
}

BoundaryNode createAdiabatic(int id)
{
    return Boundary::createDefaultAdiabatic(id, translated("Adiabatic"), 0.0);
}

void fillFrameSet(ci::DictionaryAlgorithmValidator& dictionary)
{
    BoundaryFiller filler(dictionary);
    const int limits[] = {0, 1, 2, 3, 4, 5}; // member i is created while the count is at most limits[i]
    for (int i = 0; i < 6; ++i)
        if (filler.count() <= limits[i])
            filler.add([i](int id) { return createFrameBoundary(frameBoundaries[i], id); });
    if (filler.count() <= 6 && !hasAdiabatic(filler.before()))
        filler.add(createAdiabatic);
}

void fillEnvironmentSet(ci::DictionaryAlgorithmValidator& dictionary)
{
    BoundaryFiller filler(dictionary);
    if (filler.count() < 1)
        filler.add(
            [](int id) {
                return Boundary::createDefaultISO13788Internal(id, translated("Internal Environment"), 20.0);
            });
    if (filler.count() <= 1)
        filler.add(
            [](int id)
            {
                return Boundary::createDefaultISO13788External(id, translated("External Environment"), 0.0,
                                                               -1, std::wstring(), -1, 0.0f, true, true);
            });
    if (filler.count() <= 2)
        filler.add(createAdiabatic);
}

} // namespace

void ProjectData::setDefaultBoundaryConditions(int projectTypes, bool afterLoad)
{
    const int frameTypes = ProjectTypeOX1 | ProjectTypeOX2;
    const int environmentTypes = ProjectTypePX1 | ProjectTypePQ2 | ProjectType3D;
    const bool framePass = (projectTypes & frameTypes) != 0;
    const bool environmentPass =
        afterLoad ? projectTypes == environmentTypes : (projectTypes & environmentTypes) != 0;

    const auto eachDictionary = [this](void (*fill)(ci::DictionaryAlgorithmValidator&))
    {
        // The counts are read afresh at every step: filling may not change
        // them, but the graph is the authority.
        for (int s = 0; s < m_validatorGraph->getNumConstructionLinesValidators(); ++s)
            for (int a = 0; a < m_validatorGraph->getNumAreasValidators(s); ++a)
                for (int b = 0; b < m_validatorGraph->getNumBoundaryValidators(s, a); ++b)
                    if (const auto dictionary = boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(
                            m_validatorGraph->getDictionaryValidator(s, a, b)))
                        fill(*dictionary);
    };
    if (framePass)
        eachDictionary(fillFrameSet);
    if (environmentPass)
        eachDictionary(fillEnvironmentSet);
}

} // namespace Veltrin
