#pragma once

// A label pinned to a point of the model ("__world__"): its "position" is a
// world point (report coordinates while the label belongs to the shown report
// page) and the text follows it as the camera pans, zooms or rotates. The
// directed, dimension and sample labels derive from it.

#include "LabelValidator.h"

namespace boost::serialization
{
class access;
}

namespace Veltrin
{

class WorldLabelValidator : public LabelValidator
{
public:
    WorldLabelValidator() = default;
    explicit WorldLabelValidator(const std::wstring& name);
    WorldLabelValidator(const WorldLabelValidator& other) = default;
    WorldLabelValidator& operator=(const WorldLabelValidator& other) = default;
    ~WorldLabelValidator() override;

    void clear() override;
    bool validate() override;
    boost::shared_ptr<LabelValidator> clone() const override;

    // The base's hit of a handle or the box; a body hit grabs the anchor, in
    // a 2D view moved to the mouse's world x and y.
    bool hitTest(const ci::math::vec2<double>& mouse, const ci::math::vec3<double>& world, double tolerance,
                 const Fonts& fonts, const LabelScreenSettings& screen, int& subSelection,
                 ci::math::vec2<float>& hitPoint, ci::math::vec3<float>& hitWorld) const override;
    // Moves the anchor by the world movement.
    void shiftPosition(const ci::math::vec2<float>& screenMove, const ci::math::vec3<float>& worldMove,
                       int index, const LabelScreenSettings& screen) override;

    // World position 0 is the anchor; other indices are left alone.
    int getNumWorldPositions() const override;
    void getWorldPosition(int index, ci::math::vec3<float>& position,
                          const LabelScreenSettings& screen) const override;
    // Stores without invalidating.
    void setWorldPosition(int index, const ci::math::vec3<float>& position,
                          const LabelScreenSettings& screen) override;
    // Nine points of the laid-out box: its corner (with the depth it
    // unprojects to), the other corners, the middles of the edges and the
    // centre (at depth 0). False before the first layout and in an empty
    // viewport.
    bool getWorldSnapPositions(std::vector<ci::math::vec3<float>>& positions,
                               const LabelScreenSettings& screen) const override;
    // The projection of the anchor; `params` is not read.
    void getTextScreenPosition(const ci::ParameterMap& params, const LabelScreenSettings& screen,
                               ci::math::vec2<float>& position) const override;

    // Any world point projected as this label projects its own.
    void getScreenPosition(const ci::math::vec3<double>& world, ci::math::vec2<double>& screenPosition,
                           const LabelScreenSettings& screen) const;

private:
    friend class boost::serialization::access;
    // Members in LabelArchive.cpp.
    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

} // namespace Veltrin
