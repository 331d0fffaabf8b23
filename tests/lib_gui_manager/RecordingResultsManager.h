#pragma once

// A results manager without a project that counts what is sampled from it:
// every sampler records its point and answers `value` with `text`; the
// material sampler answers `material` when `hasMaterial` is set. The shown
// simulation and step are set directly.

#include "InertResultsManager.h"

#include "heat_conduction_2d/Material.h"

#include <string>
#include <vector>

namespace gui_manager_test
{

class RecordingResultsManager : public InertResultsManager
{
public:
    RecordingResultsManager() : InertResultsManager(nullptr, nullptr, nullptr) {}

    void show(int simulation, int step)
    {
        currentSimulation = simulation;
        currentDynamicStep = step;
    }

    double sampleTemperature(const vec3_t& p, double) const override { return record(p); }
    double sampleTemperature(const vec3_t& p, double, int, std::wstring& out) const override
    {
        out = text;
        return record(p);
    }
    double sampleFlow(const vec3_t& p, double) const override { return record(p); }
    double sampleFlow(const vec3_t& p, double, int, std::wstring& out) const override
    {
        out = text;
        return record(p);
    }
    bool sampleMaterial(const vec3_t& p, double, ci::heat_conduction_2d::Material& out) override
    {
        record(p);
        if (hasMaterial)
            out = material;
        return hasMaterial;
    }
    double sampleSurfaceRes(const vec3_t& p, double) const override { return record(p); }
    double sampleFRsi(const vec3_t& p, double, int, std::wstring& out) const override
    {
        out = text;
        return record(p);
    }

    double value = 1.0;
    std::wstring text = L"sampled";
    bool hasMaterial = false;
    ci::heat_conduction_2d::Material material;
    mutable std::vector<vec3_t> points;

private:
    double record(const vec3_t& p) const
    {
        points.push_back(p);
        return value;
    }
};

} // namespace gui_manager_test
