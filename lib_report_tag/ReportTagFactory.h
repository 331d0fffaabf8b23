#pragma once

// The vocabulary of report tags for the current project: a tree of tags for
// the fixed texts (project name, date, program version), the current
// simulation's output, the project's user parameters and the settings, and the
// lookup of tag occurrences in it with a cache of earlier answers. One factory
// lives in the main window and is shared with the report window, the label
// tool and the canvas; all of them use it on the GUI thread.

#include "ReportTag.h"

#include "parameter/ParameterMapVector.h"

#include <boost/any.hpp>
#include <boost/function.hpp>

#include <map>
#include <string>
#include <utility>
#include <vector>

class wxRichTextCtrl;

namespace Veltrin
{

class GLCanvas;
class ViewsGUIManager;

// Simulations whose pictures of surface condensation and mould the tree
// offers: the indices of the last simulations tagged "cond_s" and "dew_s"
// among descriptors bound to "simulation_N" (N from 1; index N - 1), -1 when
// there is none; when neither exists, condensation is simulation 0.
struct CondensationSimulations
{
    int condensation = -1;
    int dew = -1;
};
CondensationSimulations findCondensationSimulations(const ci::ParameterMapVector& simulationDescriptors);

class ReportTagFactory
{
public:
    using TagList = std::vector<boost::shared_ptr<ReportTag>>;
    // Releases the GL objects of the old tree's roots in the canvas's context
    // (when the canvas is shown) and appends the picture roots: the standard
    // views with the condensation views, the current viewport, the saved
    // views and the two colour legends. `canvas` may be null.
    using ViewRootsMaker = boost::function<void(GLCanvas* canvas, const CondensationSimulations& condensation,
                                                const TagList& oldRoots, TagList& roots)>;

    explicit ReportTagFactory(const boost::shared_ptr<ci::UnitsManager>& unitsManager);
    ~ReportTagFactory();
    ReportTagFactory(const ReportTagFactory&) = delete;
    ReportTagFactory& operator=(const ReportTagFactory&) = delete;

    // Drops the tree and the cache and builds the fixed tags and the tags of
    // the simulation's described output. `canvas` may be null.
    void generateTags(const ci::ParameterMap& simulation, const std::vector<ci::ParameterMap>& descriptors,
                      GLCanvas* canvas, const std::wstring& projectName);
    // Adds the tags of another described map (user parameters, settings) at
    // the root; the cache stays.
    void appendTags(const ci::ParameterMap& parameters, const std::vector<ci::ParameterMap>& descriptors);
    // Appends one tag per described value of `parameters` that has a
    // "__tag__", with the subtrees of maps, lists and periodic results.
    void generateTags(const ci::ParameterMap& parameters, const ci::ParameterMapVector& descriptors,
                      TagList& tags, const std::wstring& parentTag,
                      const std::vector<std::wstring>& parentVariants) const;

    // A tag that prints `text`, named `tagName` under `parentTag`.
    boost::shared_ptr<ReportTag> createPlainTextTag(const std::wstring& parentTag, const std::wstring& text,
                                                    const std::wstring& tagName,
                                                    const std::wstring& displayName) const;
    // The tag class for a described value, by the descriptor's "type".
    static bool createTag(const std::wstring& parentTag, const std::vector<std::wstring>& parentVariants,
                          const boost::shared_ptr<ci::UnitsManager>& unitsManager, const boost::any& value,
                          const ci::ParameterMap& descriptor, boost::shared_ptr<ReportTag>& result);

    // The tag of an occurrence text (name and options) and its options; empty
    // when no tag has that name. Successful answers are cached until the next
    // generateTags.
    boost::shared_ptr<ReportTag> findTag(const std::wstring& text, ReportTagOptions& options) const;
    // The first tag of the list or its subtrees, depth first, whose full name
    // or a variant is `name`.
    boost::shared_ptr<ReportTag> findTag(const std::wstring& name, const TagList& tags) const;

    // Writes the tag of the occurrence text into the control; false, writing
    // nothing, when no tag has that name.
    bool toRichText(const std::wstring& text, wxRichTextCtrl* control) const;
    // Draws a tag inside a label with the current simulation time; false for
    // an empty pointer or a tag that cannot draw itself.
    bool renderGL(const boost::shared_ptr<ReportTag>& tag, const ReportTagOptions& options, float x, float y,
                  float z, const ReportTagFont& font, double scale) const;

    const TagList& getTags() const { return m_tags; }
    const boost::shared_ptr<ci::UnitsManager>& getUnitsManager() const { return m_unitsManager; }

    // The saved-view manager of the Simulation tab, set once by the main
    // window's initialiser.
    void setViewsManager(const boost::shared_ptr<ViewsGUIManager>& viewsManager);
    const boost::shared_ptr<ViewsGUIManager>& getViewsManager() const { return m_viewsManager; }

    // The picture roots of the main window, set once by its initialiser; without
    // them generateTags makes no picture tags.
    void setViewRootsMaker(ViewRootsMaker maker) { m_viewRootsMaker = std::move(maker); }
    const ViewRootsMaker& getViewRootsMaker() const { return m_viewRootsMaker; }

    // The time of the simulation step the canvas shows; 0 after generateTags.
    void setCurrentTime(double time) { m_currentTime = time; }
    double getCurrentTime() const { return m_currentTime; }

    // The program's version text for "software_version", set once by the
    // main window's initialiser; empty until then.
    void setVersionText(const std::wstring& versionText) { m_versionText = versionText; }
    const std::wstring& getVersionText() const { return m_versionText; }

    std::size_t getCacheSize() const { return m_cache.size(); }

private:
    TagList m_tags;
    boost::shared_ptr<ci::UnitsManager> m_unitsManager;
    boost::shared_ptr<ViewsGUIManager> m_viewsManager;
    // Filled by the const lookups: only successful answers, emptied by
    // generateTags.
    mutable std::map<std::wstring, std::pair<boost::shared_ptr<ReportTag>, ReportTagOptions>> m_cache;
    double m_currentTime = 0.0;
    std::wstring m_versionText;
    ViewRootsMaker m_viewRootsMaker;
};

} // namespace Veltrin
