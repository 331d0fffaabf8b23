#pragma once

// A dimension line between two world points ("__world_dimension__"), drawn
// as a technical drawing draws one: two extension lines, the dimension line
// at "orthogonal_distance" (a fraction of the viewport width) to the left of
// the screen direction from point 0 to point 1, arrowheads, point markers and
// the measured length with its unit in the middle. The length text is the
// parameter "dimension", written by validate; the text cannot be dragged.
//
// Each measured point has an extension offset "point_ortho_distance<i>" along
// the normal of the measured direction: the visible point (marker and start of
// the extension line) stands that far from the measured point. The length
// always uses the measured points.

#include "WorldDirectedLabelValidator.h"

namespace boost::serialization
{
class access;
}

namespace Veltrin
{

class WorldDimensionLabelValidator : public WorldDirectedLabelValidator
{
public:
    WorldDimensionLabelValidator();
    explicit WorldDimensionLabelValidator(const std::wstring& name);
    WorldDimensionLabelValidator(const WorldDimensionLabelValidator& other);
    WorldDimensionLabelValidator& operator=(const WorldDimensionLabelValidator& other);
    ~WorldDimensionLabelValidator() override;

    // Writes "dimension" when invalid. Without a units manager the label
    // stays invalid and keeps its text: a length is never shown in another
    // unit than the one named.
    bool validate() override;
    boost::shared_ptr<LabelValidator> clone() const override;
    void drawGL(const Fonts& fonts, const LabelScreenSettings& screen, bool selected,
                const ci::math::vec4<float>& highlight, bool cameraAnimating) const override;
    // Only the points (index 0 or 1) move. Free: the visible point follows
    // the mouse and its offset is folded into the measured point. With
    // "lock_direction": the measured point slides along the measured
    // direction and the rest goes into the offset.
    void shiftPosition(const ci::math::vec2<float>& screenMove, const ci::math::vec3<float>& worldMove,
                       int index, const LabelScreenSettings& screen) override;
    // The anchor and the two visible points.
    int getNumWorldPositions() const override;
    bool canMoveText() const override;
    // The middle of the dimension line.
    void getTextScreenPosition(const ci::ParameterMap& params, const LabelScreenSettings& screen,
                               ci::math::vec2<float>& position) const override;
    // "dimension"; report tags are not expanded.
    const std::wstring& getText(const ci::ParameterMap& params, TagList* tags = nullptr,
                                TagOptionsList* options = nullptr,
                                std::vector<std::wstring>* prefixes = nullptr) const override;
    const std::wstring& getUnprocessedText(const ci::ParameterMap& params) const override;
    // An extension offset follows the views exactly when its point does.
    bool isParameterAnimated(const std::string& key, const ci::ParameterMap& params) const override;
    // The visible point: the measured point moved by its offset.
    using WorldDirectedLabelValidator::getPointWorldPosition;
    const ci::math::vec3<float>* getPointWorldPosition(const ci::ParameterMap& params, int index,
                                                       const LabelScreenSettings& screen) const override;

    // "point_ortho_distance<i>".
    static std::string offsetKey(int index);

private:
    struct Geometry;
    // The measured points (world), their projections and the screen
    // geometry of the dimension line for `params`.
    Geometry geometry(const ci::ParameterMap& params, const LabelScreenSettings& screen) const;

    mutable ci::math::vec3<float> m_visiblePoint{0.0f, 0.0f, 0.0f};

private:
    friend class boost::serialization::access;
    // Members in LabelArchive.cpp.
    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

} // namespace Veltrin
