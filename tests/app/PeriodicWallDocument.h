#pragma once

// A plane wall of layers with their densities and specific heats, between an internal and an
// external environment-air boundary and with adiabatic cuts above and below, built into a project
// document's one section as the editors do. The layer list doubles as the input of the
// one-dimensional periodic reference of the validation tests.

#include "PlaneWallDocument.h"

#include "../validation/app/PlaneLayersPeriodicReference.h"

#include <vector>

namespace Veltrin::test
{

struct PeriodicWall
{
    struct Layer
    {
        iso13786::Layer properties;
        const wchar_t* name;
    };

    std::vector<Layer> layers;
    double height = 0.5;
    double rsi = 0.13;
    double rse = 0.04;
    double insideAir = 20.0;
    double outsideAir = 0.0;

    std::vector<iso13786::Layer> properties() const
    {
        std::vector<iso13786::Layer> out;
        for (const Layer& layer : layers)
            out.push_back(layer.properties);
        return out;
    }

    // Layers from the internal side (x = 0) outwards.
    void build(ProjectData& document)
    {
        using driver_project::Vec;
        driver_project::DriverProject editors;
        editors.graph = document.getValidatorGraph();
        double x = 0;
        std::vector<double> faces{0};
        for (const Layer& layer : layers)
        {
            x += layer.properties.thickness;
            faces.push_back(x);
        }
        for (std::size_t i = 0; i + 1 < faces.size(); ++i)
            editors.drawRectangle(faces[i], 0, faces[i + 1], height);
        for (std::size_t i = 0; i < layers.size(); ++i)
        {
            const auto& p = layers[i].properties;
            editors.fill(
                Vec(0.5 * (faces[i] + faces[i + 1]), 0.5 * height),
                driver_project::solidMaterial(layers[i].name, p.conductivity, p.density, p.specificHeat));
        }
        inside = editors.environmentAir(L"Internal", insideAir, rsi);
        outside = editors.environmentAir(L"External", outsideAir, rse);
        const int cut = editors.adiabatic(L"Cut");
        editors.assign(Vec(0, 0), Vec(0, height), inside);
        editors.assign(Vec(x, 0), Vec(x, height), outside);
        editors.assign(Vec(0, 0), Vec(x, 0), cut);
        editors.assign(Vec(0, height), Vec(x, height), cut);
    }

    int inside = -1;
    int outside = -1;
};

// Dense concrete and expanded polystyrene as EN ISO 10456 tabulates them.
inline PeriodicWall::Layer concreteLayer(double thickness)
{
    return {{thickness, 2.0, 2400.0, 1000.0}, L"concrete"};
}
inline PeriodicWall::Layer insulationLayer(double thickness)
{
    return {{thickness, 0.04, 30.0, 1450.0}, L"EPS"};
}

} // namespace Veltrin::test
