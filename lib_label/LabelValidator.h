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

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class wxImage;

namespace ci
{
class UnitsManager;
}

namespace ci::rendering
{
template <class CharT> class OGLText;
}

namespace boost::serialization
{
class access;
}

namespace Veltrin
{

class ReportTag;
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
    // Draws the label in window pixels (the caller has set the projection of
    // one unit per pixel, origin bottom-left): bakes, then the three phases.
    // Selected labels are marked in the highlight colour. Leaves depth test
    // on, line width 1, stipple off, polygon mode filled, point size 1,
    // blending and 2D textures off.
    virtual void drawGL(const Fonts& fonts, const LabelScreenSettings& screen, bool selected,
                        const ci::math::vec4<float>& highlight, bool cameraAnimating) const;

    // Whether the mouse at `mouse` (window pixels, y downward) hits the label
    // within `tolerance` pixels: a size handle first, then the box. Nothing
    // is hit in an empty viewport.
    // `subSelection` receives -1 for the body or a handle with its top bit set.
    virtual bool hitTest(const ci::math::vec2<double>& mouse, const ci::math::vec3<double>& world,
                         double tolerance, const Fonts& fonts, const LabelScreenSettings& screen,
                         int& subSelection, ci::math::vec2<float>& hitPoint,
                         ci::math::vec3<float>& hitWorld) const;
    // The laid-out text and box; `flip` gives the positions with y downward
    // from the top of the viewport. Index -1 only (the kinds answer their
    // points).
    virtual bool getExtents(const Fonts& fonts, const LabelScreenSettings& screen,
                            ci::math::vec2<float>& textPosition, ci::math::vec2<float>& textSize,
                            ci::math::vec2<float>& boxPosition, ci::math::vec2<float>& boxSize, bool flip,
                            int index) const;
    // The base part of a move: embedded tags drop their cached rendering.
    // Every kind calls it first and then moves its anchor or points.
    virtual void shiftPosition(const ci::math::vec2<float>& screenMove,
                               const ci::math::vec3<float>& worldMove, int index,
                               const LabelScreenSettings& screen);
    // Rubber-band selection: whether the band between the two window corners
    // (y downward) overlaps the box grown by `tolerance`.
    virtual bool contained(const ci::math::vec2<double>& corner, const ci::math::vec2<double>& opposite,
                           double tolerance, const Fonts& fonts, const LabelScreenSettings& screen) const;
    // Resizes the box with size handle `handle` (0 width, 1 height, 2 both),
    // keeping the top edge where it was.
    virtual void shiftSize(const ci::math::vec2<float>& screenMove, const ci::math::vec3<float>& worldMove,
                           int handle, const Fonts& fonts, const LabelScreenSettings& screen);

    // The drawing phases. beginDrawGL lays out and answers whether the label
    // is drawn this time; when it is, drawBodyGL and endDrawGL follow.
    virtual bool beginDrawGL(const ci::ParameterMap& params, const Fonts& fonts,
                             const LabelScreenSettings& screen, bool selected,
                             const ci::math::vec4<float>& highlight, bool cameraAnimating) const;
    virtual void drawBodyGL(const ci::ParameterMap& params, const Fonts& fonts,
                            const LabelScreenSettings& screen, bool selected,
                            const ci::math::vec4<float>& highlight) const;
    virtual void endDrawGL(bool selected) const;
    // Background (colour or picture), border, selection outline and handles.
    virtual void drawTextDecorationGL(const ci::ParameterMap& params, bool selected,
                                      const ci::math::vec4<float>& highlight,
                                      const ci::math::vec2<float>& boxPosition,
                                      const ci::math::vec2<float>& boxSize) const;
    // The text or the table; with `decorate` the decoration first.
    virtual void drawTextGL(const ci::ParameterMap& params,
                            const boost::shared_ptr<ci::rendering::OGLText<wchar_t>>& font, bool selected,
                            const ci::math::vec4<float>& highlight, const std::wstring& text, double scale,
                            const ci::math::vec2<float>& textPosition, const ci::math::vec2<float>& textSize,
                            const ci::math::vec2<float>& boxPosition, const ci::math::vec2<float>& boxSize,
                            bool decorate) const;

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

    using Font = boost::shared_ptr<ci::rendering::OGLText<wchar_t>>;
    using TagList = std::vector<boost::shared_ptr<ReportTag>>;
    using TagOptionsList = std::vector<std::vector<std::pair<std::wstring, std::wstring>>>;

    // "text" of `params` (empty when missing), into a buffer of the label.
    virtual const std::wstring& getUnprocessedText(const ci::ParameterMap& params) const;
    // The text with its report tags processed (parseText); with the lists,
    // the tags that draw themselves are taken out into them.
    virtual const std::wstring& getText(const ci::ParameterMap& params, TagList* tags = nullptr,
                                        TagOptionsList* options = nullptr,
                                        std::vector<std::wstring>* prefixes = nullptr) const;
    // Replaces text tags by their text; an unknown tag becomes "-". With the
    // three lists (given together or not at all), other tags leave the text
    // for the lists: a clone, its options and the processed text before it.
    // Without a live report-tag factory the text stays as it is.
    void parseText(std::wstring& text, TagList* tags = nullptr, TagOptionsList* options = nullptr,
                   std::vector<std::wstring>* prefixes = nullptr) const;
    // True when "text" is one whole tag; `tag` then receives what lies
    // between its brackets.
    bool getTag(const ci::ParameterMap& params, std::wstring& tag) const;
    // Loads a picture from `path`, or from the picture search folders for a
    // relative one; only regular files are opened. `mirror` flips it
    // vertically (for a texture).
    static bool loadImage(const std::wstring& path, wxImage& image, bool mirror);
    // "auto_size": "xy", "x" (width), "y" (height), other texts neither; a
    // bool both; missing or another type both. True when either is automatic.
    static bool hasAutoSize(const ci::ParameterMap& params, bool* autoWidth = nullptr,
                            bool* autoHeight = nullptr);
    double getScale(const LabelScreenSettings& screen, const ci::ParameterMap& params) const;
    // The label's font from the canvas's list; font 0 for an id the list
    // lacks, null without fonts. `params` are the label's baked parameters.
    Font getOGLText(const Fonts& fonts, const ci::ParameterMap& params) const;
    // Brings the layout cache up to date for `params`; a moved label only
    // translates a valid cache.
    void validateLayoutCache(const ci::ParameterMap& params, const Font& font,
                             const LabelScreenSettings& screen) const;
    // Splits a table text into rows and cells and measures them (pixels at
    // `scale`, `spacing` around the cells). A separator is "\t", or "\<width>t"
    // giving the width of the following column; a line feed ends a row.
    void getTextGrid(Font font, const std::wstring& text, double scale, double spacing,
                     std::vector<std::vector<std::wstring>>& cells, std::vector<float>& rowHeights,
                     std::vector<float>& columnWidths, std::vector<bool>& automaticColumns) const;
    // The size handles of the box: width, height, corner. Only the handles of
    // fixed dimensions; with placeholders the missing ones are points that
    // nothing hits.
    static void getSizeScreenPoints(const ci::math::vec2<float>& boxPosition,
                                    const ci::math::vec2<float>& boxSize,
                                    std::vector<ci::math::vec2<float>>& points, bool autoWidth,
                                    bool autoHeight, bool placeholders);
    // Whether a sub-selection is a size handle; `handle` receives its number.
    static bool isSubSelectionSize(int subSelection, int* handle = nullptr);

    // Bakes when needed.
    const ci::ParameterMap& getLabelParams() const;
    // Writes the key into the label map and into the values of the current
    // view. The node stays valid: only the baked parameters and the layout
    // become stale.
    void setLabelParam(const std::string& key, const boost::any& value);
    // The saved view whose values apply (-1: none).
    void setAnimationKey(int key);
    int getAnimationKey() const { return m_animationKey; }
    // The values recorded per saved view. A copy or clone starts without
    // them; the label editor's snapshots carry them over, so that undo keeps
    // what each view showed.
    const std::map<int, ci::ParameterMap>& getAnimatedParameters() const { return m_animatedParameters; }
    void setAnimatedParameters(const std::map<int, ci::ParameterMap>& values);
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

    // The layout of the last drawing. Printing and view pictures lay labels out for other views;
    // the label editor copies the layouts out before and puts them back afterwards. Putting one
    // back bakes the parameters first, so that a pending bake does not throw it away, and takes
    // the layout's inputs from the parameters now in force.
    const LabelLayoutCache& getLayoutCache() const { return m_layoutCache; }
    void restoreLayoutCache(const LabelLayoutCache& cache);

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

    // The viewport the label's positions in pixels refer to: that of its last
    // drawing, or the given settings' while it has never been drawn (the
    // recorded size is then the 1 x 1 of construction).
    void recordedViewport(const LabelScreenSettings& screen, int& width, int& height) const;

    // Viewport size of the last drawing.
    mutable int m_lastViewportWidth = 1;
    mutable int m_lastViewportHeight = 1;
    mutable bool m_viewportRecorded = false;
    // How many world points beyond the text anchor the label has (point i is
    // "point_position_<i>"): 0 for a plain label.
    std::int32_t m_numPoints = 0;
    boost::shared_ptr<ci::UnitsManager> m_unitsManager;
    boost::weak_ptr<ReportTagFactory> m_reportTagFactory;
    // The caches below are filled by const readers.
    mutable LabelLayoutCache m_layoutCache;
    // What the last full layout read of the baked parameters. Any parameter
    // change invalidates the layout, so while it stays valid the per-frame
    // check reads these instead of looking the keys up again.
    struct LayoutInputs
    {
        double ownScale = 1.0;
        bool report = false;
        // The id "font" names (-1: not looked up since the layout was invalid).
        int fontId = -1;
        bool autoWidth = true;
        bool autoHeight = true;
    };
    mutable LayoutInputs m_layoutInputs;
    mutable std::wstring m_text;
    mutable std::wstring m_unprocessedText;
    mutable ci::ParameterMap m_bakedParams;
    mutable ci::ParameterMap m_parameterMapBuffer;
    mutable bool m_bakeNeeded = true;
    mutable unsigned int m_backgroundTexture = 0;
    int m_animationKey = -1;
    std::map<int, ci::ParameterMap> m_animatedParameters;

private:
    friend class boost::serialization::access;
    // Members in LabelArchive.cpp.
    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

} // namespace Veltrin
