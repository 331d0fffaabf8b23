#pragma once

// A drawing label: a node of the project's validator graph that holds one
// parameter map and draws itself on the drawing or on the report page. The
// node map holds a single entry, "label": the label's own parameters with
// "__descriptor_name__" naming its kind. The node's own descriptor list stays
// empty; the kinds' descriptors are the static tables built by
// initDescriptors.
//
// Parameters can differ between saved views. The label keeps, per animation
// key (the id of a saved view), the values its parameters had in that view;
// a parameter follows the views only while its companion flag (its key
// followed by "_animation") is true. Readers read the baked parameters: the
// label map with the values of the current animation key applied.
//
// The background texture is an OpenGL name that exists only while the
// parameters it was made from are unchanged; releasing it calls OpenGL, which
// happens only when a texture exists, so a label that was never drawn runs
// without a GL context.

#include "LabelLayoutCache.h"
#include "LabelScreenSettings.h"

#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "math/vec2.h"
#include "math/vec3.h"
#include "math/vec4.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace ci
{
class UnitsManager;
}

namespace ci::rendering
{
template <class CharT> class OGLText;
}

namespace Veltrin
{

class ReportTagFactory;

class LabelValidator : public ci::ParameterMapAlgorithmValidator
{
public:
    using Fonts = std::vector<boost::shared_ptr<ci::rendering::OGLText<wchar_t>>>;

    // The defaults of the first kind of the tables (a screen label); a kind
    // writes its own over them.
    LabelValidator();
    // The node name keeps the low byte of each character: the keys of stored
    // projects and the project merger use that form.
    explicit LabelValidator(const std::wstring& name);
    // Without per-view values, with an invalid layout (see operator=).
    LabelValidator(const LabelValidator& other);
    LabelValidator& operator=(const LabelValidator& other);
    ~LabelValidator() override;

    // Valid and clean, the label map holding the defaults of the label's kind.
    void clear() override;
    // Marks the layout for a new parse of the text (its report tags read the
    // current results) when the node recomputes.
    bool validate() override;
    int getRequiredSteps() const override;
    // Records the animated keys of map["label"] for the current view, then
    // replaces the map and invalidates the node; `compare` is not used.
    void setParameterMap(const ci::ParameterMap& map, bool compare) override;
    // The node map with "label" replaced by the baked parameters; valid until
    // the next call on this label.
    const ci::ParameterMap& getParameterMap() const override;

    // A label of the same kind, default-constructed and assigned from this one.
    virtual boost::shared_ptr<LabelValidator> clone() const = 0;
    // A clone without links or bind names.
    virtual boost::shared_ptr<LabelValidator> cloneDisconnected() const;
    using ci::AlgorithmValidator::getName;
    // "name", else the text (cut at 35 characters), else the node name.
    virtual void getName(std::wstring& name) const;
    // Draws the label in window pixels (the caller has set the projection);
    // selected labels are marked in the highlight colour.
    virtual void drawGL(const Fonts& fonts, const LabelScreenSettings& screen, bool selected,
                        const ci::math::vec4<float>& highlight, bool cameraAnimating) const = 0;

    // The world points the label is anchored to (none for a screen label).
    virtual int getNumWorldPositions() const = 0;
    virtual void getWorldPosition(int index, ci::math::vec3<float>& position,
                                  const LabelScreenSettings& screen) const = 0;
    virtual void setWorldPosition(int index, const ci::math::vec3<float>& position,
                                  const LabelScreenSettings& screen) = 0;
    // The points other tools may snap to; false when there are none.
    virtual bool getWorldSnapPositions(std::vector<ci::math::vec3<float>>& positions,
                                       const LabelScreenSettings& screen) const = 0;
    virtual bool canMoveText() const;
    // The screen point (pixels, origin bottom-left) the text is anchored at.
    virtual void getTextScreenPosition(const ci::ParameterMap& params, const LabelScreenSettings& screen,
                                       ci::math::vec2<float>& position) const = 0;
    // Whether `params` holds the companion flag of `key` set to true.
    virtual bool isParameterAnimated(const std::string& key, const ci::ParameterMap& params) const;

    // Bakes when needed.
    const ci::ParameterMap& getLabelParams() const;
    // Writes the key into the label map and into the values of the current
    // view. The node stays valid: only the baked parameters and the layout
    // become stale.
    void setLabelParam(const std::string& key, const boost::any& value);
    // The saved view whose values apply (-1: none).
    void setAnimationKey(int key);
    void bakeLabelParams() const;

    void setName(const std::wstring& name);
    int getLayer() const;
    void setLayer(int layer);
    // Labels of a lower order are drawn first.
    int zOrder() const;
    // A locked label is not moved by the mouse.
    bool locked() const;
    // The label belongs to the report page rather than to the drawing.
    bool report() const;
    void cleanupGL() const;

    // The matrix (or its inverse) this label is projected through: the flat
    // page matrix for a label on the shown report page, else the camera's.
    const ci::math::matrix4x4<double>& getViewProj(const LabelScreenSettings& screen) const;
    const ci::math::matrix4x4<double>& getViewProjInv(const LabelScreenSettings& screen) const;

    // Set by the label editor for the labels it creates and by the main
    // window for every label of a loaded project.
    void setUnitsManager(const boost::shared_ptr<ci::UnitsManager>& units) { m_unitsManager = units; }
    const boost::shared_ptr<ci::UnitsManager>& getUnitsManager() const { return m_unitsManager; }
    void setReportTagFactory(const boost::weak_ptr<ReportTagFactory>& factory)
    {
        m_reportTagFactory = factory;
    }
    const boost::weak_ptr<ReportTagFactory>& getReportTagFactory() const { return m_reportTagFactory; }

    // Builds the tables once per process; every reader calls it first.
    // Thread-safe: labels are also built on a project-loading task's thread.
    // Translated texts stay in the language of the first build.
    static void initDescriptors();

    // Read-only once built. One kind descriptor (bind "label") per label kind:
    // screen, world, directed, dimension, sample.
    static ci::DescriptorList m_descriptors;
    // The same for the 3D results view (no automatic height of samples).
    static ci::DescriptorList m_3DDescriptors;
    // What several selected labels are edited with.
    static ci::DescriptorList m_multiDescriptors;
    // The keys whose values are kept per view.
    static std::set<std::string> m_animatedParametersBind;

protected:
    // Releases the background texture when one exists.
    void releaseBackgroundTexture() const;

    // Viewport size of the last drawing.
    int m_lastViewportWidth = 1;
    int m_lastViewportHeight = 1;
    boost::shared_ptr<ci::UnitsManager> m_unitsManager;
    boost::weak_ptr<ReportTagFactory> m_reportTagFactory;
    // The caches below are filled by const readers.
    mutable LabelLayoutCache m_layoutCache;
    mutable std::wstring m_text;
    mutable std::wstring m_unprocessedText;
    mutable ci::ParameterMap m_bakedParams;
    mutable ci::ParameterMap m_parameterMapBuffer;
    mutable bool m_bakeNeeded = true;
    mutable unsigned int m_backgroundTexture = 0;
    int m_animationKey = -1;
    std::map<int, ci::ParameterMap> m_animatedParameters;
};

} // namespace Veltrin
