// The isotherm and condensation textures of the 3D rendering-data manager
// (SimulationRenderingDataManager3D.h). The temperature shader looks each fragment's normalised
// temperature up in a one-dimensional RGBA texture: isotherms show where neighbouring texels differ
// in alpha, condensation and mould risk as opaque bands below each boundary's thresholds.

#include "SimulationRenderingDataManager3D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <map>

namespace ci::heat_conduction_3d
{

namespace
{

// trunc(x) as a texel, limited to [-4n, 4n]: every rule below decides the same for a value beyond
// those limits as at them, and the cast stays defined for any double (NaN counts as below).
long long texelOf(double x, int n)
{
    const double limit = 4.0 * static_cast<double>(n);
    if (!(x > -limit))
        return static_cast<long long>(-limit);
    if (x > limit)
        return static_cast<long long>(limit);
    return static_cast<long long>(std::trunc(x));
}

unsigned char channel(float component)
{
    const float scaled = 255.0f * component;
    if (!(scaled > 0.0f))
        return 0;
    if (scaled >= 255.0f)
        return 255;
    return static_cast<unsigned char>(scaled);
}

void writeTexel(std::vector<unsigned char>& texture, std::size_t t, unsigned char r, unsigned char g,
                unsigned char b, unsigned char a)
{
    unsigned char* texel = &texture[4 * t];
    texel[0] = r;
    texel[1] = g;
    texel[2] = b;
    texel[3] = a;
}

} // namespace

template <class T> void SimulationRenderingDataManager<T>::generateIsothermsData(bool /*force*/) const
{
    IsothermsData3D& isotherms = isothermsData3D();
    isotherms.textures.resize(2);
    isotherms.textureIds.resize(2, -1);
    generateIsothermsTexture(this->isothermSettings, false, isotherms.textures[0], isotherms.textureIds[0]);
    generateIsothermsTexture(this->isothermSettings, true, isotherms.textures[1], isotherms.textureIds[1]);
    isotherms.settings = this->isothermSettings;
    // The texel scale: the colour texture spans the temperature display range.
    const SubRenderingData& temperature = *this->temperatureData;
    isotherms.valueMin = temperature.gradientMin;
    isotherms.valueMax = temperature.gradientMax;
    isotherms.valueInvRange = temperature.gradientInvRange;
    isotherms.dirty = false;

    IsothermsData3D& condensation = condensationIsothermsData3D();
    generateCondensationIsothermsTextures(this->condensationIsothermSettings, condensation.textures,
                                          condensation.textureIds);
    condensation.settings = this->condensationIsothermSettings;
    // The condensation textures span the result's own temperature range.
    condensation.valueMin = temperature.valueMin;
    condensation.valueMax = temperature.valueMax;
    condensation.valueInvRange = temperature.valueInvRange;
    condensation.dirty = false;
}

template <class T>
void SimulationRenderingDataManager<T>::generateIsothermsTexture(
    const std::vector<IsothermSettings>& settings, bool indexTexture, Texture& texture, int& textureId) const
{
    const int n = indexTexture ? kIndexTextureTexels : std::max(isothermTextureSize, 1);
    texture.resize(4 * static_cast<std::size_t>(n), 0);
    textureId = nextTextureId();
    if (settings.empty())
        return;

    // By value; of equal values the last setting decides.
    std::map<T, int> byValue;
    for (std::size_t j = 0; j < settings.size(); ++j)
        byValue[settings[j].temperature] = static_cast<int>(j);

    const double displayMin = this->temperatureData->gradientMin;
    const double inverse = this->temperatureData->gradientInvRange;
    // The colour (or index) bytes of the texels being written, made once per isotherm.
    const auto bytesOf = [indexTexture, &settings](int j)
    {
        if (indexTexture)
        {
            const auto low = static_cast<unsigned char>(j & 0xff);
            return std::array<unsigned char, 3>{low, low, low};
        }
        const ci::math::vec4<float>& c = settings[static_cast<std::size_t>(j)].color;
        return std::array<unsigned char, 3>{channel(c.x), channel(c.y), channel(c.z)};
    };
    long long p = 0;
    unsigned char alpha = 0;
    // Below the first midpoint: the first setting of the list, index 0.
    std::array<unsigned char, 3> current = bytesOf(0);
    std::size_t visited = 0;
    for (const auto& [value, j] : byValue)
    {
        const bool last = ++visited == byValue.size();
        const long long e = texelOf((value - displayMin) * inverse * n, n);
        const long long limit = std::min<long long>(last ? n : e, n);
        // An isotherm below the range, or on the texel of the one before, writes nothing and leaves
        // the parity as it was.
        if (!(p < limit))
            continue;
        // Each isotherm's colour starts halfway from the previous isotherm's texel to its own.
        const long long m = (p + e) / 2;
        bool switched = false;
        long long t = p;
        for (; t < limit; ++t)
        {
            if (!switched && t >= m)
            {
                current = bytesOf(j);
                switched = true;
            }
            writeTexel(texture, static_cast<std::size_t>(t), current[0], current[1], current[2], alpha);
            if (t == e - 1)
                alpha = alpha == 0 ? 255 : 0;
        }
        p = t;
    }
}

template <class T>
void SimulationRenderingDataManager<T>::generateCondensationIsothermsTextures(
    const std::vector<IsothermSettings>& settings, std::vector<Texture>& textures,
    std::vector<int>& textureIds) const
{
    const std::size_t groups = this->temperatureData->indices2.size();
    // Per group, by value; a later setting of the same value replaces the earlier one.
    std::vector<std::map<T, const IsothermSettings*>> byGroup(groups);
    for (const IsothermSettings& s : settings)
        if (s.boundary >= 0 && static_cast<std::size_t>(s.boundary) < groups)
            byGroup[static_cast<std::size_t>(s.boundary)][s.temperature] = &s;

    constexpr int n = kCondensationTextureTexels;
    const double valueMin = this->temperatureData->valueMin;
    const double inverse = this->temperatureData->valueInvRange;
    textures.clear();
    textureIds.clear();
    for (std::size_t g = 0; g < groups; ++g)
    {
        textures.emplace_back(4 * static_cast<std::size_t>(n), 0);
        textureIds.push_back(nextTextureId());
        Texture& texture = textures.back();
        long long p = 0;
        double previousTemperature = valueMin;
        ci::math::vec4<float> previous(0.0f, 0.0f, 0.0f, 0.0f);
        for (const auto& [value, setting] : byGroup[g])
        {
            const double t = std::max<double>(value, previousTemperature);
            const long long e = texelOf(n * (t - valueMin) * inverse, n);
            const long long limit = std::min<long long>(e, n);
            const ci::math::vec4<float>& own = setting->color;
            for (long long texel = p; texel < limit; ++texel)
            {
                ci::math::vec4<float> c = own;
                if (p != 0)
                {
                    // A ramp from the previous band's colour to this one's; a band of one texel
                    // takes its own colour.
                    const long long span = e - p - 1;
                    const float f =
                        span > 0 ? static_cast<float>(texel - p) / static_cast<float>(span) : 1.0f;
                    c = own * f + previous * (1.0f - f);
                }
                writeTexel(texture, static_cast<std::size_t>(texel), channel(c.x), channel(c.y), channel(c.z),
                           255);
            }
            previous = own;
            previousTemperature = t;
            p = std::max(p, limit);
        }
    }
}

template void SimulationRenderingDataManager<double>::generateIsothermsData(bool) const;
template void
SimulationRenderingDataManager<double>::generateIsothermsTexture(const std::vector<IsothermSettings>&, bool,
                                                                 Texture&, int&) const;
template void SimulationRenderingDataManager<double>::generateCondensationIsothermsTextures(
    const std::vector<IsothermSettings>&, std::vector<Texture>&, std::vector<int>&) const;

} // namespace ci::heat_conduction_3d
