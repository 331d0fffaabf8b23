#pragma once

// A world label whose box is joined by a leader line to a point of the model
// ("__world_directed__"), marked by a dot. Its points are numbered from 0 and
// stored as "point_position_<i>" (world coordinates, or report coordinates
// while the label belongs to the shown report page). World position 0 is the
// text anchor, position 1 + i point i. The dimension and sample labels derive
// from it and reuse its point handling.

#include "WorldLabelValidator.h"

#include <string>

namespace boost::serialization
{
class access;
}

namespace Veltrin
{

class WorldDirectedLabelValidator : public WorldLabelValidator
{
public:
    WorldDirectedLabelValidator();
    explicit WorldDirectedLabelValidator(const std::wstring& name);
    // The result slot is scratch: a copy starts from zero.
    WorldDirectedLabelValidator(const WorldDirectedLabelValidator& other);
    WorldDirectedLabelValidator& operator=(const WorldDirectedLabelValidator& other);
    ~WorldDirectedLabelValidator() override;

    void clear() override;
    bool validate() override;
    boost::shared_ptr<LabelValidator> clone() const override;
    // The box and text, then the leader from the box towards point 0 and its dot.
    void drawGL(const Fonts& fonts, const LabelScreenSettings& screen, bool selected,
                const ci::math::vec4<float>& highlight, bool cameraAnimating) const override;
    // The points first, in index order (strictly within the tolerance), then
    // the box as a world label.
    bool hitTest(const ci::math::vec2<double>& mouse, const ci::math::vec3<double>& world, double tolerance,
                 const Fonts& fonts, const LabelScreenSettings& screen, int& subSelection,
                 ci::math::vec2<float>& hitPoint, ci::math::vec3<float>& hitWorld) const override;
    // Index -1 the box; a point index its projection with no size.
    bool getExtents(const Fonts& fonts, const LabelScreenSettings& screen,
                    ci::math::vec2<float>& textPosition, ci::math::vec2<float>& textSize,
                    ci::math::vec2<float>& boxPosition, ci::math::vec2<float>& boxSize, bool flip,
                    int index) const override;
    // Index -1 moves the anchor, any other index point 0.
    void shiftPosition(const ci::math::vec2<float>& screenMove, const ci::math::vec3<float>& worldMove,
                       int index, const LabelScreenSettings& screen) override;

    int getNumWorldPositions() const override;
    void getWorldPosition(int index, ci::math::vec3<float>& position,
                          const LabelScreenSettings& screen) const override;
    // Stores the anchor or a point without invalidating; indices beyond the
    // label's world positions are ignored.
    void setWorldPosition(int index, const ci::math::vec3<float>& position,
                          const LabelScreenSettings& screen) override;
    // The box's nine points, then one per point ((0, 0, 0) for a missing one).
    bool getWorldSnapPositions(std::vector<ci::math::vec3<float>>& positions,
                               const LabelScreenSettings& screen) const override;
    void getTextScreenPosition(const ci::ParameterMap& params, const LabelScreenSettings& screen,
                               ci::math::vec2<float>& position) const override;
    const std::wstring& getText(const ci::ParameterMap& params, TagList* tags = nullptr,
                                TagOptionsList* options = nullptr,
                                std::vector<std::wstring>* prefixes = nullptr) const override;

    // The world position of point i of `params`, converted from report
    // coordinates when needed; null when the point is missing. Valid until the
    // next call or change of the label.
    virtual const ci::math::vec3<float>* getPointWorldPosition(const ci::ParameterMap& params, int index,
                                                               const LabelScreenSettings& screen) const;
    // The same for the label's own parameters; false, `position` untouched,
    // for a missing point.
    bool getPointWorldPosition(int index, ci::math::vec3<float>& position,
                               const LabelScreenSettings& screen) const;
    // The projection of point i; of the world origin, and false, when the
    // point is missing.
    bool getPointScreenPosition(const ci::ParameterMap& params, int index, const LabelScreenSettings& screen,
                                ci::math::vec2<float>& position) const;
    // Where a leader towards `target` (screen pixels) leaves the laid-out box:
    // a corner, the middle of an edge, or the centre for a target inside.
    void getDirectionRootPoint(const ci::math::vec2<float>& target, ci::math::vec2<float>& root) const;
    // Moves point i by the world movement and invalidates the label.
    void shiftPoint(const ci::ParameterMap& params, int index, const ci::math::vec3<float>& worldMove,
                    const LabelScreenSettings& screen);

    // "point_position_<i>".
    static std::string pointKey(int index);

protected:
    // The point's projection in single precision (the origin's for null).
    ci::math::vec2<float> projectPoint(const ci::math::vec3<float>* point,
                                       const LabelScreenSettings& screen) const;

    // A point converted from report coordinates, handed out by reference.
    mutable ci::math::vec3<float> m_pointResult{0.0f, 0.0f, 0.0f};

private:
    friend class boost::serialization::access;
    // Members in LabelArchive.cpp.
    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

} // namespace Veltrin
