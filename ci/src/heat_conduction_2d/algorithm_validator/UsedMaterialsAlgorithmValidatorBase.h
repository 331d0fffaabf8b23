#pragma once

// The common part of the steps that list the materials a model uses: the one
// parameter "materials" (a grid, one row per material, whose columns are the
// material descriptors), the set of those materials for the panels that list
// or export them, the image library that gives material textures, and how the
// section's "cavities_default_flow_direction" becomes the flow direction of
// cavities that have none of their own. The derived steps fill the parameter
// and the set when they validate.

#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "heat_conduction_2d/Material.h"

#include <boost/shared_ptr.hpp>

#include <set>
#include <string>

namespace ci::image
{
class ImageLibrary;
} // namespace ci::image

namespace ci::heat_conduction_2d
{

class UsedMaterialsAlgorithmValidatorBase : public ParameterMapAlgorithmValidator
{
public:
    UsedMaterialsAlgorithmValidatorBase();
    // The map holds no "materials" until the first validation.
    explicit UsedMaterialsAlgorithmValidatorBase(const std::string& name);
    ~UsedMaterialsAlgorithmValidatorBase() override;

    // Replaces the descriptors with the "Materials" grid; the map is not touched.
    void initDescriptors();

    // Does not invalidate the node: the library is handed again after loading.
    void setImageLibrary(const boost::shared_ptr<ci::image::ImageLibrary>& library) { m_imageLibrary = library; }
    const boost::shared_ptr<ci::image::ImageLibrary>& getImageLibrary() const { return m_imageLibrary; }

    // The materials in use at the last validation, in Material's order.
    const std::set<Material>& getUsedMaterials() const { return m_usedMaterials; }

    int getRequiredSteps() const override;

    // "cavities_default_flow_direction" of the global parameters (0 when
    // missing or not a number): 0, 1 and 2 (the horizontal, upwards and
    // downwards buttons) give horizontal, upwards and downwards; any other
    // value (3, detection from the gravity vector, included) gives automatic.
    Material::FlowDirection getCavitiesDefaultFlowDirection(const ParameterMap& globalParameters) const;

protected:
    boost::shared_ptr<ci::image::ImageLibrary> m_imageLibrary;
    std::set<Material> m_usedMaterials;
};

} // namespace ci::heat_conduction_2d
