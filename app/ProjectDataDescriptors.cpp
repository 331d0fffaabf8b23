// The descriptor lists of the views-player settings and of the project tags.

#include "ProjectData.h"

#include "Translation.h"
#include "math/vec2.h"

namespace Veltrin
{

namespace
{

ci::ParameterMap projectSetting(const char* bind, const char* type, const char* englishName,
                                boost::any byDefault)
{
    return {{"name", ci::Translation::getTranslation(englishName)},
            {"bind", std::string(bind)},
            {"type", std::string(type)},
            {"default", std::move(byDefault)}};
}

ci::DescriptorList buildViewsParamsDescriptors()
{
    ci::ParameterMap neverHide = projectSetting("never_hide_label_layer", "int", "Never hide label layer", 0);
    neverHide["min"] = 0;
    neverHide["max"] = 32;
    return {projectSetting("play_startup", "bool", "Play at startup", false),
            projectSetting("repeat", "bool", "Repeat", false),
            projectSetting("iconize", "bool", "Iconize window during play", false),
            projectSetting("hide_labels_vc", "bool", "Hide labels on visualization change", false),
            projectSetting("view_sel_components_only", "bool", "View selected component's views only", true),
            std::move(neverHide)};
}

ci::ParameterMap projectTag(const char* bind, const char* tag, const char* englishName)
{
    ci::ParameterMap descriptor = projectSetting(bind, "string", englishName, std::wstring());
    descriptor["__tag__"] = std::string(tag);
    return descriptor;
}

ci::DescriptorList buildUserParamsDescriptors()
{
    ci::ParameterMap projectName = projectTag("project_name", "p_n", "Project name");
    // The minimum width of its control, with the default height.
    projectName["size"] = ci::math::vec2<int>(250, -1);
    ci::DescriptorList tags{std::move(projectName), projectTag("client_name", "c_n", "Client name"),
                            projectTag("description", "desc", "Description")};
    ci::ParameterMap group{{"name", ci::Translation::getTranslation("Project tags")},
                           {"bind", std::string("project_tags")},
                           {"__tag__", std::string("project_tags")},
                           {"__descriptor_name__", std::string("__project_tags__")},
                           {"type", std::string("parameter_map")},
                           {"parameter_map", std::move(tags)}};
    return {std::move(group)};
}

} // namespace

// Built on first use (documents are also loaded on task threads; the static
// initialisation is thread-safe) and never changed afterwards, so the texts
// keep the language of the first call.
const ci::DescriptorList& ProjectData::getViewsParamsDescriptors()
{
    static const ci::DescriptorList descriptors = buildViewsParamsDescriptors();
    return descriptors;
}

const ci::DescriptorList& ProjectData::getUserParamsDescriptors()
{
    static const ci::DescriptorList descriptors = buildUserParamsDescriptors();
    return descriptors;
}

} // namespace Veltrin
