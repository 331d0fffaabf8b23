/*
 * Answers which record kind a base pointer refers to, and turns the crossed layers' distances into
 * points in the plane. Each query override passes its own address to a shared helper, which
 * compares identifiers and stores that address through `out`. The two intersection getters share
 * one direction helper, so both points lie on the line from `start` to `end`. They rely on
 * `extremities` being ordered from the start of the cut.
 */
#include "heat_conduction_2d/SectionElementResultsInput.h"

#include <cmath>

namespace ci::heat_conduction_2d
{

const ci::iid_t iid_seri("{F253D1E2-27E5-4565-A4AA-DC4B07093C9A}");
const ci::iid_t iid_seri_glaser_13788("{E62A3BA3-6761-482e-8035-DC950CF2EC3E}");
const ci::iid_t iid_seri_glaser_13788_dry("{4148AD19-000D-4673-A175-2AF8A1F041BF}");
const ci::iid_t iid_seri_glaser_simulation("{0BD0BC89-CD44-44d0-9068-F69E0FEDE16C}");
const ci::iid_t iid_seri_sample("{5F230038-B5A9-498e-BC0B-18FA2C60D29B}");

namespace
{

// The records use single inheritance, so one address serves every view.
template <class Record> bool answerSeriQuery(Record* self, void* out)
{
    *static_cast<Record**>(out) = self;
    // The cast is unchecked: `out` must point to a `Record*` variable of exactly the type the
    // identifier stands for.
    return true;
}

// A kind answers the base's identifier and its own.
template <class Record>
bool answerKindQuery(Record* self, const ci::iid_t& kind, const ci::iid_t& iid, void* out)
{
    // Casting to the base first makes the stored pointer type match what a caller asking for
    // `iid_seri` declared.
    if (iid == iid_seri)
        return answerSeriQuery(static_cast<SectionElementResultsInput*>(self), out);
    if (iid == kind)
        return answerSeriQuery(self, out);
    // On a refusal `out` is not written, so the caller's variable keeps its earlier value.
    return false;
}

// Unit direction of the cut; a zero-length cut has none.
SectionElementResultsInput::Point seriCutDirection(const SectionElementResultsInput& record)
{
    const SectionElementResultsInput::Point d = record.end - record.start;
    const double length = std::sqrt(d.dot(d));
    // From (1, 2) to (4, 6) the length is 5 and the result (0.6, 0.8). Skipping the division for
    // zero length avoids NaN coordinates; the zero vector then makes both getters yield `start`.
    return length != 0.0 ? d / length : d;
}

} // namespace

SectionElementResultsInput::SectionElementResultsInput() = default;
SectionElementResultsInput::~SectionElementResultsInput() = default;

bool SectionElementResultsInput::query_interface(const ci::iid_t& iid, void* out)
{
    if (iid == iid_seri)
        return answerSeriQuery(this, out);
    return false;
}

void SectionElementResultsInput::getIntersectionStart(Point& p) const
{
    if (extremities.empty())
        return;
    // With that same cut and a first layer beginning at 0.5, the point is (1.3, 2.4).
    p = start + seriCutDirection(*this) * extremities.front().first;
}

void SectionElementResultsInput::getIntersectionEnd(Point& p) const
{
    if (extremities.empty())
        return;
    p = start + seriCutDirection(*this) * extremities.back().second;
}

SectionElementResultsInputGlaser13788::SectionElementResultsInputGlaser13788() = default;
SectionElementResultsInputGlaser13788::~SectionElementResultsInputGlaser13788() = default;

bool SectionElementResultsInputGlaser13788::query_interface(const ci::iid_t& iid, void* out)
{
    return answerKindQuery(this, iid_seri_glaser_13788, iid, out);
}

SectionElementResultsInputGlaserSimulation::SectionElementResultsInputGlaserSimulation() = default;
SectionElementResultsInputGlaserSimulation::~SectionElementResultsInputGlaserSimulation() = default;

bool SectionElementResultsInputGlaserSimulation::query_interface(const ci::iid_t& iid, void* out)
{
    return answerKindQuery(this, iid_seri_glaser_simulation, iid, out);
}

SectionElementResultsInputSample::SectionElementResultsInputSample() = default;
SectionElementResultsInputSample::~SectionElementResultsInputSample() = default;

bool SectionElementResultsInputSample::query_interface(const ci::iid_t& iid, void* out)
{
    return answerKindQuery(this, iid_seri_sample, iid, out);
}

} // namespace ci::heat_conduction_2d
