#pragma once

// One material of a model added to the lists of used materials: its parameter
// map for the materials table, and a chart of each property that depends on
// temperature. The used-materials steps and the simulation drivers call it for
// every material they meet.

#include "heat_conduction_2d/Material.h"
#include "parameter/ParameterMap.h"

#include <boost/shared_ptr.hpp>

#include <set>
#include <string>
#include <vector>

namespace ci::image
{
class ImageLibrary;
} // namespace ci::image

namespace ci::heat_conduction_2d
{

// With `mergeCavities`, a cavity is listed as its cavity type: a copy named
// after the cavity type's label whose conductivities are the largest double
// (the cavity model supplies the real one). A material equal to one in `used`
// adds nothing. Otherwise its parameter map (textures from `images`, which may
// be null: no textures; unset cavity flow directions as
// `defaultFlowDirection`) is appended to `maps`, a plot of each property that
// is not constant to `plots` and `plotDescriptors`, and the material is
// inserted into `used`.
void getUsedMaterial(const Material& material, std::vector<ParameterMap>& maps, std::set<Material>& used,
                     std::vector<ParameterMap>& plots, std::vector<ParameterMap>& plotDescriptors,
                     const boost::shared_ptr<ci::image::ImageLibrary>& images,
                     Material::FlowDirection defaultFlowDirection, bool mergeCavities);

// Samples `curve` at 256 points over its key range into a plot map with its
// minimum and maximum and ten axis ticks, titled "<name> <label> <axis>", and
// appends the plot and its descriptor. The descriptor's bind is
// "<name>_<axis><key>" (UTF-8); a bind already present in `plotDescriptors`
// (two materials of one name) gets "_2", "_3", ... so that no plot hides
// another.
void addMaterialPlot(const Material& material, const Material::Curve& curve, const std::wstring& label,
                     const std::string& key, const std::wstring& axis, std::wstring xUnit, std::wstring yUnit,
                     std::vector<ParameterMap>& plots, std::vector<ParameterMap>& plotDescriptors);

} // namespace ci::heat_conduction_2d
