#pragma once

// A label pinned to a place of the viewport ("__screen__"): its "position" is
// a viewport fraction, (0, 0) bottom-left and (1, 1) top-right, so it stays
// where it is whatever the camera does. It has no world points.

#include "LabelValidator.h"

namespace boost::serialization
{
class access;
}

namespace Veltrin
{

class ScreenLabelValidator : public LabelValidator
{
public:
    ScreenLabelValidator() = default;
    explicit ScreenLabelValidator(const std::wstring& name);
    ScreenLabelValidator(const ScreenLabelValidator& other) = default;
    ScreenLabelValidator& operator=(const ScreenLabelValidator& other) = default;
    ~ScreenLabelValidator() override;

    void clear() override;
    bool validate() override;
    boost::shared_ptr<LabelValidator> clone() const override;

    // Moves the anchor by the pixel movement, kept as a viewport fraction.
    // Before its first drawing the label measures in the given settings'
    // viewport; an empty viewport leaves it where it is.
    void shiftPosition(const ci::math::vec2<float>& screenMove, const ci::math::vec3<float>& worldMove,
                       int index, const LabelScreenSettings& screen) override;

    int getNumWorldPositions() const override;
    void getWorldPosition(int index, ci::math::vec3<float>& position,
                          const LabelScreenSettings& screen) const override;
    void setWorldPosition(int index, const ci::math::vec3<float>& position,
                          const LabelScreenSettings& screen) override;
    bool getWorldSnapPositions(std::vector<ci::math::vec3<float>>& positions,
                               const LabelScreenSettings& screen) const override;
    // "position" (or, with "animated_position", that of the shown view)
    // times the viewport; the screen origin without a position.
    void getTextScreenPosition(const ci::ParameterMap& params, const LabelScreenSettings& screen,
                               ci::math::vec2<float>& position) const override;

private:
    friend class boost::serialization::access;
    // Members in LabelArchive.cpp.
    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

} // namespace Veltrin
