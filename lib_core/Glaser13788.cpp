#include "Glaser13788.h"

#include "Translation.h"
#include "heat_conduction_2d/RelativeWidths.h"
#include "heat_conduction_2d/SectionElement.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolverUtil.h"
#include "parameter/Parameters.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

namespace ci::heat_conduction_2d
{

namespace
{

using glaser13788::kEpsilon;

double valueAt(const std::vector<double>& list, std::size_t i)
{
    return i < list.size() ? list[i] : 0.0;
}

const wchar_t* const kInvalidText = L"Invalid result; please check documentation";

std::wstring translated(const char* text)
{
    return ci::Translation::getTranslation(text);
}

std::wstring monthName(int month)
{
    std::vector<std::wstring> names;
    BoundarySolver::getMonthsName(names);
    return month >= 0 && month < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(month)]
                                                                 : std::wstring();
}

bool anyPositive(const std::vector<double>& values)
{
    return std::any_of(values.begin(), values.end(), [](double v) { return v > 0.0; });
}

// The month condenses when the straight vapour-pressure line between the two
// air sides rises above saturation at some inner point.
bool monthCondenses(const std::vector<double>& widths, const std::vector<double>& saturation, double pi, double pe)
{
    const std::size_t n = widths.size();
    if (n < 3 || saturation.size() < n)
        return false;
    const double total = widths[n - 1];
    for (std::size_t k = 1; k + 1 < n; ++k)
        if (pi + (pe - pi) * widths[k] / total > saturation[k])
            return true;
    return false;
}

void setResult(SectionElementResultsInputGlaser13788& record, int code, bool drying)
{
    switch (code)
    {
    case GlaserNoCondensation:
        record.result_type = "no_condensation";
        record.result = translated("No condensation in any month; structure free of interstitial condensation");
        break;
    case GlaserCondensation:
        record.result_type = "condensation";
        if (drying)
            record.result =
                translated("Structure with residual interstitial condensation after 10 years: test not passed.");
        else
            record.result = translated("Structure with residual interstitial condensation: test not passed. "
                                       "Condensation starts in") +
                            L" " + monthName(record.start_month);
        break;
    case GlaserEvaporatedCondensation:
        record.result_type = "evaporated_condensation";
        if (drying)
            record.result = translated("Complete evaporation in") +
                            (boost::wformat(L" %i ") % (record.evaporation_month + 1)).str() + translated("months");
        else
            record.result = translated("Condensation with complete evaporation") + L" (" + translated("from") + L" " +
                            monthName(record.start_month) + L" " + translated("to") + L" " +
                            monthName(record.evaporation_month) + L")";
        break;
    default:
        setGlaserInvalidResult(record);
        break;
    }
}

template <class Record> void initCommonFields(Record& record, const ParameterMap& parameters)
{
    std::string text;
    if (ci::get_param("width_type", parameters, text))
    {
        if (text == "default")
            record.width_type = GlaserWidthDefault;
        else if (text == "even")
            record.width_type = GlaserWidthEven;
        else if (text == "real")
            record.width_type = GlaserWidthReal;
    }
    text.clear();
    if (ci::get_param("label_type", parameters, text))
    {
        static const char* const labels[] = {"accumulated_gc", "total_gc",  "max_gc",
                                             "temperature",    "pressure", "saturation_pressure"};
        for (int i = 0; i < 6; ++i)
            if (text == labels[i])
                record.label_type = static_cast<GlaserLabelType>(i);
    }
    text = "g_m2";
    ci::get_param("condensation_unit", parameters, text);
    if (text == "g_m2")
        record.condensation_unit = translated("g/m²");
    else if (text == "kg_m2")
        record.condensation_unit = translated("kg/m²");
}

} // namespace

bool getTemperatures(double startTemperature, double endTemperature, const std::vector<double>& resistances,
                     std::vector<double>& out)
{
    out.clear();
    if (resistances.empty())
        return false;
    std::vector<double> cumulative(resistances.size() + 1, 0.0);
    for (std::size_t k = 1; k < cumulative.size(); ++k)
        cumulative[k] = cumulative[k - 1] + resistances[k - 1];
    const double total = cumulative.back();
    if (std::fabs(total) <= kEpsilon)
        return false;
    out.reserve(cumulative.size());
    for (const double c : cumulative)
        out.push_back(startTemperature + (endTemperature - startTemperature) * c / total);
    return true;
}

void glaser(double startPressure, double endPressure, const std::vector<double>& saturationPressures,
            const std::vector<double>& cumulativeSd, const std::vector<double>& layerSd, std::vector<double>& balance,
            std::vector<double>& content, std::vector<double>& pressure, std::vector<double>& produced,
            double duration)
{
    const std::size_t n = saturationPressures.size();
    if (n == 0)
        return;
    balance.resize(n, 0.0);
    content.resize(n, 0.0);
    pressure.resize(n, 0.0);
    produced.resize(n, 0.0);
    const auto& ps = saturationPressures;
    const auto s = [&](std::size_t k) { return valueAt(cumulativeSd, k); };
    const double sEnd = s(n - 1);

    // Condensation interfaces, each found on the line from the previous one
    // (or the start-side air) to the end-side air.
    std::vector<bool> interface(n, false);
    double anchorP = startPressure;
    double anchorS = 0.0;
    for (std::size_t k = 1; k + 1 < n; ++k)
    {
        bool condenses = balance[k] > 0.0;
        if (sEnd - anchorS > 0.0)
            condenses = condenses || anchorP + (endPressure - anchorP) * (s(k) - anchorS) / (sEnd - anchorS) > ps[k];
        if (condenses)
        {
            interface[k] = true;
            anchorP = ps[k];
            anchorS = s(k);
        }
    }

    const std::vector<double> startBalance = balance;
    std::vector<double> excess(n, 0.0);
    for (std::size_t k = 1; k + 1 < n; ++k)
    {
        if (!interface[k])
        {
            pressure[k] = 0.0;
            continue;
        }
        std::size_t j = k - 1;
        while (j > 0 && !interface[j])
            --j;
        const double pj = j == 0 ? startPressure : ps[j];
        std::size_t l = k + 1;
        while (l + 1 < n && !interface[l])
            ++l;
        const double pl = l == n - 1 ? endPressure : ps[l];

        double g = 0.0;
        if (s(l) - s(k) > kEpsilon && s(k) - s(j) > kEpsilon)
            g = glaser13788::kAirPermeability * duration * ((pl - ps[k]) / (s(l) - s(k)) - (ps[k] - pj) / (s(k) - s(j))) -
                excess[j];
        balance[k] += g;
        if (balance[k] < 0.0)
        {
            excess[k] = -balance[k];
            balance[k] = 0.0;
        }
        if (startBalance[k] > 0.0)
            produced[k] = balance[k] == 0.0 ? -startBalance[k] : g;
        else
            produced[k] = g >= 0.0 ? g : 0.0;
        content[k] = balance[k];
        pressure[k] = g < 0.0 && balance[k] == 0.0 ? 0.0 : ps[k];
    }
    pressure[0] = startPressure;
    pressure[n - 1] = endPressure;

    // Straight pressure lines (over sd) between the points that hold a pressure.
    const std::size_t lastLayer = layerSd.empty() ? 0 : layerSd.size() - 1;
    double sum = 0.0;
    std::size_t b = 0;
    for (std::size_t k = 1; k < n; ++k)
    {
        sum += valueAt(layerSd, k);
        if (pressure[k] > 0.0 || k == lastLayer)
        {
            const double target = k == n - 1 ? endPressure : pressure[k];
            const double slope = sum > kEpsilon ? (target - pressure[b]) / sum : 0.0;
            for (std::size_t i = b + 1; i < k; ++i)
                pressure[i] = pressure[i - 1] + slope * valueAt(layerSd, i);
            b = k;
            sum = 0.0;
        }
    }
}

void setGlaserInvalidResult(SectionElementResultsInput& record)
{
    record.result_type = "invalid_input";
    record.result = ci::Translation::getTranslation(kInvalidText);
}

int glaserMontly13788(const boost::shared_ptr<BoundarySolver>& solver, SectionElementResultsInputGlaser13788& record,
                      int startMonth, int dryingLayer)
{
    if (!solver)
    {
        setGlaserInvalidResult(record);
        return GlaserInvalidInput;
    }
    const BoundarySolver& boundaries = *solver;
    return glaserMontly13788(
        [&boundaries](int boundary, int property, int month, const ci::math::vec2<double>& point)
        { return boundaries.getProperty(boundary, property, month, point); },
        record, startMonth, dryingLayer);
}

namespace
{

// The boundary properties the analysis reads.
constexpr int kTemperature = 0;
constexpr int kVapourPressure = 3;

// The record's results emptied and sized for `steps` steps of the analysis.
void resetGlaserRecord(SectionElementResultsInputGlaser13788& record, int steps)
{
    record.widths.clear();
    record.relative_widths.clear();
    record.temperatures.resize(12);
    record.pressures.resize(12);
    record.intersected_pressures.resize(static_cast<std::size_t>(steps));
    record.humidity_content.resize(static_cast<std::size_t>(steps));
    record.humidity_produced.clear();
    record.humidity_produced.resize(static_cast<std::size_t>(steps));
    record.per_month_humidity_content.assign(static_cast<std::size_t>(steps), 0.0);
    record.condensation_balance.clear();
    record.condensation_maximum.clear();
    record.condensation_maximum_month.clear();
    record.worst_month = 0;
    record.total_condensation = 0.0;
    record.maximum_condensation = 0.0;
    record.evaporation_month = -1;
}

// Every month's temperatures through the layers and their saturation
// pressures; false when a month's temperatures cannot be had.
template <class Property>
bool computeMonthlyProfiles(SectionElementResultsInputGlaser13788& record, const Property& property)
{
    for (int m = 0; m < 12; ++m)
    {
        auto& temperatures = record.temperatures[static_cast<std::size_t>(m)];
        if (!getTemperatures(property(true, kTemperature, m), property(false, kTemperature, m), record.resistances,
                             temperatures))
            return false;
        auto& saturation = record.pressures[static_cast<std::size_t>(m)];
        saturation.resize(temperatures.size());
        std::transform(temperatures.begin(), temperatures.end(), saturation.begin(), pSat);
    }
    return true;
}

// The first condensing month after one without condensation (January when
// none is); `noCondensingMonth` is set when no month condenses.
template <class Property>
int firstCondensingMonth(const SectionElementResultsInputGlaser13788& record, const Property& property,
                         bool& noCondensingMonth)
{
    int start = 0;
    noCondensingMonth = true;
    bool previousCondensed = true; // the month before January counts as condensing
    for (int m = 0; m < 12; ++m)
    {
        const bool condenses = monthCondenses(record.widths, record.pressures[static_cast<std::size_t>(m)],
                                              property(true, kVapourPressure, m),
                                              property(false, kVapourPressure, m));
        if (condenses && !previousCondensed)
        {
            start = m;
            noCondensingMonth = false;
            break;
        }
        if (condenses)
            noCondensingMonth = false;
        else
            previousCondensed = false;
    }
    return start;
}

// The record's maxima, content and evaporation after step `step` (month
// `month`'s entry in the steps' lists `st`); `largest` is the largest balance
// so far, `evaporationOpen` while no step has left every layer dry.
void recordGlaserStep(SectionElementResultsInputGlaser13788& record, int step, std::size_t st, double& largest,
                      bool& evaporationOpen)
{
    const std::size_t n = record.widths.size();
    for (std::size_t k = 0; k < n; ++k)
    {
        const double b = record.condensation_balance[k];
        if (b > record.condensation_maximum[k])
        {
            record.condensation_maximum[k] = b;
            record.condensation_maximum_month[k] = step;
        }
        largest = std::max(largest, b);
    }
    const auto& content = record.humidity_content[st];
    record.per_month_humidity_content[st] = std::accumulate(content.begin(), content.end(), 0.0);
    if (record.per_month_humidity_content[st] > record.maximum_condensation)
    {
        record.maximum_condensation = record.per_month_humidity_content[st];
        record.worst_month = step;
    }
    if (evaporationOpen && !anyPositive(record.condensation_balance))
    {
        record.evaporation_month = step;
        evaporationOpen = false;
    }
}

} // namespace

int glaserMontly13788(const GlaserClimate& climate, SectionElementResultsInputGlaser13788& record, int startMonth,
                      int dryingLayer)
{
    setGlaserInvalidResult(record);
    if (record.start_boundary == -1 || record.end_boundary == -1 || !climate)
        return GlaserInvalidInput;

    SectionElementResultsInput::Point pointA;
    SectionElementResultsInput::Point pointB;
    record.getIntersectionStart(pointA);
    record.getIntersectionEnd(pointB);
    const auto property = [&](bool startSide, int prop, int month)
    {
        return startSide ? climate(record.start_boundary, prop, month, pointA)
                         : climate(record.end_boundary, prop, month, pointB);
    };

    const bool drying = dryingLayer != -1;
    const int steps = drying ? glaser13788::kDryingSteps : glaser13788::kMonthlySteps;
    resetGlaserRecord(record, steps);
    if (!computeMonthlyProfiles(record, property))
        return GlaserInvalidInput;

    getRelativeWidths(record.thicknesses, record.vapour_diffusions, record.materials, record.relative_widths,
                      record.widths);
    const std::size_t n = record.widths.size();
    record.condensation_balance.assign(n, 0.0);
    record.condensation_maximum.assign(n, 0.0);
    record.condensation_maximum_month.assign(n, 0);

    // The built-in moisture must sit at an inner point of the construction:
    // moisture on an air side could never leave it.
    if (drying && (dryingLayer < 0 || static_cast<std::size_t>(dryingLayer) + 2 >= n))
        return GlaserInvalidInput;

    bool noCondensingMonth = false;
    if (startMonth != -1)
        record.start_month = startMonth;
    else
        record.start_month = firstCondensingMonth(record, property, noCondensingMonth);

    if (drying)
        record.condensation_balance[static_cast<std::size_t>(dryingLayer) + 1] = glaser13788::kBuiltInMoisture;

    std::vector<double> monthsSeconds;
    BoundarySolver::getMonthsSeconds(monthsSeconds);
    int month = record.start_month;
    int step = drying ? 0 : record.start_month;
    double largest = 0.0;
    bool evaporationOpen = true;
    for (;;)
    {
        const std::size_t ms = static_cast<std::size_t>(month);
        const std::size_t st = static_cast<std::size_t>(step);
        const double duration = monthsSeconds[ms + 1] - monthsSeconds[ms];
        glaser(property(true, kVapourPressure, month), property(false, kVapourPressure, month), record.pressures[ms],
               record.widths, record.relative_widths, record.condensation_balance, record.humidity_content[st],
               record.intersected_pressures[st], record.humidity_produced[st], duration);
        recordGlaserStep(record, step, st, largest, evaporationOpen);

        month = month == 11 ? 0 : month + 1;
        if (drying)
        {
            if (++step >= glaser13788::kDryingSteps)
                break;
        }
        else
        {
            if (month == record.start_month)
                break;
            step = month;
        }
    }

    if (anyPositive(record.condensation_balance))
        record.evaporation_month = -1;
    record.total_condensation =
        std::accumulate(record.condensation_balance.begin(), record.condensation_balance.end(), 0.0);

    // In drying mode the built-in moisture is what is judged, so a climate
    // without condensing months does not decide the verdict.
    int code = GlaserNoCondensation;
    if (!(noCondensingMonth && !drying) && largest >= glaser13788::kNegligibleCondensation)
        code = record.evaporation_month == -1 ? GlaserCondensation : GlaserEvaporatedCondensation;
    setResult(record, code, drying);
    return code;
}

void initGlaserCommonFields(SectionElementResultsInputGlaser13788& record, const ParameterMap& parameters)
{
    initCommonFields(record, parameters);
}

void initGlaserCommonFields(SectionElementResultsInputGlaserSimulation& record, const ParameterMap& parameters)
{
    initCommonFields(record, parameters);
}

} // namespace ci::heat_conduction_2d
