#pragma once

// Pieces the 3D result drawing units share. Include after GLEW.

#include "RenderingResultsGL.h"

#include "SimulationIsothermsSubRenderingData.h"

namespace Veltrin
{
class GLShaders;
}

namespace Veltrin::results_3d
{

using results_gl::Results;
using Isotherms3D = ci::heat_conduction_3d::SimulationIsothermsSubRenderingData<double>;

// The gradient slot the isotherm program reads its isotherm bands from.
constexpr int isothermSlot = 1;

bool hasCurrentSimulation(const Results& results);

// Uploads the first texture of a 3D isotherm record into the isotherm slot.
// False, with nothing uploaded, for a record that is not a 3D one or holds no
// usable texture and id.
bool uploadIsothermTexture(GLShaders& shaders, const Results::IsothermsData& record);

// The canvas size in pixels, as the programs take it.
ci::math::vec2<float> screenSize(const TextData& text);

// A temperature record drawn by the temperature program through the camera,
// in the program's mode (GLShaders::RenderMode).
void drawSurface(const RenderingObjects& objects, const TextData& text,
                 const ci::heat_conduction_2d::SimulationSubRenderingData<double>& data, float offset,
                 float scale, int shaderMode);

} // namespace Veltrin::results_3d
