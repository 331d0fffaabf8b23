// Building the tag tree: the fixed tags, then one tag per described value with
// the subtrees of parameter maps, parameter vectors and periodic results.

#include "ReportTagFactory.h"

#include "DateReportTag.h"
#include "DynamicLagReportTag.h"
#include "GridReportTag.h"
#include "ParameterMapReportTag.h"
#include "ParameterVectorReportTag.h"
#include "PlotReportTag.h"
#include "SectionElementResultsReportTag.h"
#include "TextReportTag.h"

#include "Translation.h"
#include "heat_conduction_2d/DynamicLagResults.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <limits>

namespace Veltrin
{

namespace
{

// Followed in a bind by the one-based simulation number, as in "simulation_3".
const std::string simulationBindPrefix = "simulation_";

// The number at the start of `text`; 0 without digits, saturated at the int
// range.
int leadingNumber(const std::string& text)
{
    long long value = 0;
    for (const char c : text)
    {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        // Testing after every digit keeps `value` within the int range before the next
        // multiplication, so the long long cannot overflow however many digits follow.
        if (value > std::numeric_limits<int>::max())
            return std::numeric_limits<int>::max();
    }
    return static_cast<int>(value);
}

// True if a "name" child is already described, by bind or by tag; generateTags then adds none of
// its own.
bool describesName(const ci::ParameterMapVector& descriptors)
{
    for (int i = 0; i < descriptors.size(); ++i)
    {
        const ci::ParameterMap& d = descriptors[i];
        if (ci::descriptorText(d, "bind") == "name" || ci::descriptorText(d, "__tag__") == "name")
            return true;
    }
    return false;
}

// The descriptor of one item's value: the descriptor itself, or the first of
// a list (the form in which the simulation output describes its items).
ci::ParameterMap itemDescriptor(const ci::ParameterMap& vectorDescriptor)
{
    // A vector descriptor without an item description gives an empty map. The caller still fills
    // in name, bind and tag for each item, so such items are described without a type.
    const auto it = vectorDescriptor.find("parameter_map");
    if (it == vectorDescriptor.end())
        return {};
    // The pointer form of any_cast gives null on another type instead of throwing, which lets the
    // list form be tried next.
    if (const auto* single = boost::any_cast<ci::ParameterMap>(&it->second))
        return *single;
    const ci::ParameterMapVector list(it->second);
    if (!list.empty())
        return list[0];
    return {};
}

} // namespace

CondensationSimulations findCondensationSimulations(const ci::ParameterMapVector& simulationDescriptors)
{
    CondensationSimulations found;
    for (int i = 0; i < simulationDescriptors.size(); ++i)
    {
        const ci::ParameterMap& d = simulationDescriptors[i];
        const std::string bind = ci::descriptorText(d, "bind");
        // Requires at least one character after the prefix, so a bare "simulation_" is passed
        // over.
        if (bind.size() <= simulationBindPrefix.size() ||
            bind.compare(0, simulationBindPrefix.size(), simulationBindPrefix) != 0)
            continue;
        const int number = leadingNumber(bind.substr(simulationBindPrefix.size()));
        // Zero stands both for a missing number and for a literal 0; neither has a valid index, as
        // numbering starts at 1.
        if (number == 0)
            continue;
        const std::string tag = ci::descriptorText(d, "__tag__");
        // Binds count from 1 and indices from 0: "simulation_3" tagged "cond_s" gives condensation
        // = 2. A later match overwrites an earlier one.
        if (tag == "cond_s")
            found.condensation = number - 1;
        else if (tag == "dew_s")
            found.dew = number - 1;
    }
    // The fallback applies only if both are missing; with a dew simulation alone, condensation
    // stays -1.
    if (found.condensation == -1 && found.dew == -1)
        found.condensation = 0;
    return found;
}

ReportTagFactory::ReportTagFactory(const boost::shared_ptr<ci::UnitsManager>& unitsManager)
    : m_unitsManager(unitsManager)
{
}

ReportTagFactory::~ReportTagFactory() = default;

void ReportTagFactory::setViewsManager(const boost::shared_ptr<ViewsGUIManager>& viewsManager)
{
    m_viewsManager = viewsManager;
}

void ReportTagFactory::generateTags(const ci::ParameterMap& simulation,
                                    const std::vector<ci::ParameterMap>& descriptors, GLCanvas* canvas,
                                    const std::wstring& projectName)
{
    // The old roots release their GL objects in the canvas's context, which
    // only the maker of the picture roots can make current; the new picture
    // roots are made in the same call.
    TagList pictureRoots;
    // This must run before m_tags is cleared, since the maker receives the old roots through it.
    // The new picture roots wait in a local list, because the clearing below would otherwise drop
    // them too.
    if (m_viewRootsMaker)
        m_viewRootsMaker(canvas, findCondensationSimulations(ci::ParameterMapVector(descriptors)), m_tags,
                         pictureRoots);
    m_currentTime = 0.0;
    // The cache holds shared pointers to tags of the old tree, so it is emptied together with the
    // list; otherwise lookups could go on answering with tags that are no longer in it.
    m_tags.clear();
    m_cache.clear();

    m_tags.push_back(createPlainTextTag(std::wstring(), projectName, L"project_name",
                                        ci::Translation::getTranslation("Project name")));
    m_tags.push_back(
        boost::make_shared<DateReportTag>(std::wstring(), std::vector<std::wstring>(), m_unitsManager));
    m_tags.push_back(createPlainTextTag(std::wstring(), m_versionText, L"software_version",
                                        ci::Translation::getTranslation("Software version")));

    m_tags.insert(m_tags.end(), pictureRoots.begin(), pictureRoots.end());

    // Simulation values go straight to the root: an empty parent name and no variants mean their
    // tags carry no prefix.
    generateTags(simulation, ci::ParameterMapVector(descriptors), m_tags, std::wstring(),
                 std::vector<std::wstring>());
}

void ReportTagFactory::appendTags(const ci::ParameterMap& parameters,
                                  const std::vector<ci::ParameterMap>& descriptors)
{
    // Adds to the existing list without clearing anything. As the project-wide generateTags
    // empties that list, tags added here have to be appended again after each call of it.
    generateTags(parameters, ci::ParameterMapVector(descriptors), m_tags, std::wstring(),
                 std::vector<std::wstring>());
}

void ReportTagFactory::generateTags(const ci::ParameterMap& parameters,
                                    const ci::ParameterMapVector& descriptors, TagList& tags,
                                    const std::wstring& parentTag,
                                    const std::vector<std::wstring>& parentVariants) const
{
    // Several descriptors may share one bind. They are grouped by it, and the current parameter
    // values then decide which ids are active; only those can become tags.
    std::vector<std::vector<int>> groups;
    ci::groupDescriptorsByBind(descriptors, groups);
    std::vector<int> active;
    ci::getActiveDescriptorIDs(descriptors, groups, parameters, active);

    for (const int id : active)
    {
        if (id < 0 || id >= descriptors.size())
            continue;
        const ci::ParameterMap& d = descriptors[id];
        const std::string type = ci::descriptorText(d, "type");
        const auto value = parameters.find(ci::descriptorText(d, "bind"));
        // A described value that is absent from the parameters gets no tag, and neither does
        // anything below it.
        if (value == parameters.end())
            continue;
        std::wstring tagName;
        // Descriptors without a "__tag__" are skipped with their whole subtree, so nested values
        // under an untagged map cannot be reached by name.
        if (!ci::get_param("__tag__", d, tagName))
            continue;

        boost::shared_ptr<ReportTag> tag;
        // The tag is made before its subtree because the recursive calls below take their parent
        // name and variants from it. createTag falls back to a text tag for unlisted types, so the
        // pointer is set on return.
        createTag(parentTag, parentVariants, m_unitsManager, value->second, d, tag);

        if (ci::parameterIsMapType(type))
        {
            // A map-type value that holds no map gets no children.
            if (const auto* map = boost::any_cast<ci::ParameterMap>(&value->second))
            {
                const ci::ParameterMapVector sub = ci::getParameterSubDefinitions(d);
                // A parameter map that describes no name of its own gets one more child tagged
                // "name", holding the display name of the map's descriptor. Other map types, and
                // maps that already describe a name, go through unchanged.
                if (type == "parameter_map" && !describesName(sub))
                {
                    // Copies: the sub-descriptors may be a shared dictionary entry.
                    ci::ParameterMap named = *map;
                    std::wstring displayName;
                    ci::get_param("name", d, displayName);
                    // Replaces any undescribed "name" entry, but only in the copy; the caller's
                    // parameters stay as they were.
                    named["name"] = displayName;
                    std::vector<ci::ParameterMap> subWithName = sub;
                    ci::ParameterMap nameDescriptor;
                    nameDescriptor["name"] = std::wstring(ci::Translation::getTranslation("Name"));
                    nameDescriptor["bind"] = std::string("name");
                    nameDescriptor["type"] = std::string("string");
                    nameDescriptor["__tag__"] = std::string("name");
                    nameDescriptor["default"] = displayName;
                    subWithName.push_back(nameDescriptor);
                    // The children are collected in the tag's own list, so the recursion leaves
                    // `tags` alone while this loop is running.
                    generateTags(named, ci::ParameterMapVector(subWithName), tag->getChildren(),
                                 tag->getTag(), tag->getVariants());
                }
                else
                {
                    generateTags(*map, sub, tag->getChildren(), tag->getTag(), tag->getVariants());
                }
            }
        }
        else if (type == "parameter_vector")
        {
            // The list is recast as an ordinary map with generated descriptors, so that the same
            // recursion can build its tags. Each item yields two entries: two items give the keys
            // "1", "1_name", "2" and "2_name".
            const ci::ParameterMapVector items(value->second);
            const ci::ParameterMap element = itemDescriptor(d);
            ci::ParameterMap entries;
            std::vector<ci::ParameterMap> entryDescriptors;
            for (int k = 0; k < items.size(); ++k)
            {
                const ci::ParameterMap& item = items[k];
                // Item tags count from 1, so the item at index 0 is found as "1" under the
                // vector's tag. The position is the only identity: inserting an item at the front
                // shifts the names of those behind it.
                const std::string key = std::to_string(k + 1);
                const auto itemValue = item.find("value");
                // An item without a "value" still gets an entry, holding an empty any, so the
                // lookup by bind in the recursive call finds its key.
                entries[key] = itemValue == item.end() ? boost::any() : itemValue->second;
                std::wstring itemName;
                ci::get_param("name", item, itemName);

                // Each item works on its own copy of the shared element descriptor. Name, bind and
                // tag are replaced by the item's, while the type and the remaining settings carry
                // over and decide which tag class the value gets.
                ci::ParameterMap valueDescriptor = element;
                valueDescriptor["name"] = itemName;
                valueDescriptor["bind"] = key;
                valueDescriptor["__tag__"] = key;
                entryDescriptors.push_back(valueDescriptor);

                // The suffix keeps the name's key apart from the value's key, as both live in the
                // same map and under the same parent tag.
                const std::string nameKey = key + "_name";
                entries[nameKey] = itemName;
                ci::ParameterMap nameDescriptor;
                nameDescriptor["name"] = itemName + L" " + ci::Translation::getTranslation("Name");
                nameDescriptor["bind"] = nameKey;
                nameDescriptor["type"] = std::string("string");
                nameDescriptor["__tag__"] = nameKey;
                nameDescriptor["default"] = itemName;
                entryDescriptors.push_back(nameDescriptor);
            }
            generateTags(entries, ci::ParameterMapVector(entryDescriptors), tag->getChildren(), tag->getTag(),
                         tag->getVariants());
        }
        else if (type == "hc2d_dynamic_lag_result_dlg")
        {
            using Results = ci::heat_conduction_2d::DynamicLagResults;
            const auto* results = boost::any_cast<boost::shared_ptr<Results>>(&value->second);
            // Guards two cases: a value of another type, for which any_cast gives null, and an
            // empty shared pointer. In both the tag is still added, only without children.
            if (results != nullptr && *results)
            {
                // The results write themselves into a temporary map, which is then matched with
                // the descriptors of their own class, so the keys written there and the binds
                // described there must agree.
                ci::ParameterMap map;
                (*results)->toParameterMap(map);
                generateTags(map, ci::ParameterMapVector(Results::getParameterDescriptors()),
                             tag->getChildren(), tag->getTag(), tag->getVariants());
            }
        }

        tags.push_back(tag);
    }
}

boost::shared_ptr<ReportTag> ReportTagFactory::createPlainTextTag(const std::wstring& parentTag,
                                                                  const std::wstring& text,
                                                                  const std::wstring& tagName,
                                                                  const std::wstring& displayName) const
{
    // Builds the small descriptor that a described value would have brought along, so fixed texts
    // can use the same text tag class. It has no "bind", as the text is handed over directly and
    // not looked up in a parameter map.
    ci::ParameterMap descriptor;
    descriptor["type"] = std::string("string");
    descriptor["__tag__"] = tagName;
    descriptor["name"] = displayName;
    return boost::make_shared<TextReportTag>(parentTag, std::vector<std::wstring>(), m_unitsManager, text,
                                             descriptor);
}

bool ReportTagFactory::createTag(const std::wstring& parentTag,
                                 const std::vector<std::wstring>& parentVariants,
                                 const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                 const boost::any& value, const ci::ParameterMap& descriptor,
                                 boost::shared_ptr<ReportTag>& result)
{
    // The type strings compared here and those in generateTags belong together: this function
    // picks the class, while generateTags decides which types get children. A new type with a
    // subtree needs an entry in both; an unlisted one becomes a text tag without an error.
    const std::string type = ci::descriptorText(descriptor, "type");
    if (type == "grid")
        result = boost::make_shared<GridReportTag>(parentTag, parentVariants, unitsManager, value, descriptor);
    else if (type == "parameter_map")
        result =
            boost::make_shared<ParameterMapReportTag>(parentTag, parentVariants, unitsManager, value, descriptor);
    else if (type == "parameter_vector")
        result = boost::make_shared<ParameterVectorReportTag>(parentTag, parentVariants, unitsManager, value,
                                                              descriptor);
    else if (type == "plot")
        result = boost::make_shared<PlotReportTag>(parentTag, parentVariants, unitsManager, value, descriptor);
    else if (type == "hc2d_dynamic_lag_result_dlg")
        result =
            boost::make_shared<DynamicLagReportTag>(parentTag, parentVariants, unitsManager, value, descriptor);
    else if (type == "section_line_result_dlg")
        result = boost::make_shared<SectionElementResultsReportTag>(parentTag, parentVariants, unitsManager, value,
                                                                    descriptor);
    else
        result = boost::make_shared<TextReportTag>(parentTag, parentVariants, unitsManager, value, descriptor);
    return true;
}

} // namespace Veltrin
