#pragma once

// The DXF import step: reads a drawing into the construction lines of a
// section (importDXFGraph2D) and keeps the fill records of its hatches for
// the import with fill. Every validate() reads the file again and appends to
// the graph, which this step never clears. The archive holds the base node
// only; a loaded node has the default settings and no graph.
//
// Member definitions are in DXFImportAlgorithmValidatorImpl.h; the instance
// in use lives in lib_import.

#include "algorithm_validator/AlgorithmValidator.h"
#include "geometry/graph2D/DXFImportOutputPolicy.h"
#include "geometry/graph2D/ImportDXFGraph2D.h"

#include <boost/serialization/access.hpp>
#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace ci::geometry
{

template <class Graph> class DXFImportAlgorithmValidator : public AlgorithmValidator
{
public:
    using fill_t = typename importDXF_detail::dxfImportOutputPolicy<Graph>::fill_t;
    static constexpr int kRequiredSteps = 10;

    DXFImportAlgorithmValidator() = default;
    DXFImportAlgorithmValidator(const std::string& name, const std::wstring& file,
                                boost::shared_ptr<Graph> graph, double scaleFactor, double lengthStep,
                                double angleStep, bool centre, double weldTolerance);
    ~DXFImportAlgorithmValidator() override;

    // True when the drawing was imported; false (graph and fills as they
    // were, one error-log line) when an input failed or the drawing could not
    // be opened or read.
    bool validate() override;
    int getRequiredSteps() const override { return kRequiredSteps; }

    // The warning of the last import, translated, for the user to see: a
    // drawing that ends before its end marker was imported only as far as it
    // goes. Empty when there is none.
    const std::wstring& getWarning() const { return m_strWarning; }

    // Why the last import refused the drawing; empty after an import.
    const DXFRefusal& getRefusal() const { return m_refusal; }

    // One record per kept hatch boundary of the last import.
    const std::vector<fill_t>& getFills() const { return m_fills; }
    const boost::shared_ptr<Graph>& getGraph() const { return m_pGraph; }

protected:
    std::wstring m_strDXFFile;
    boost::shared_ptr<Graph> m_pGraph;
    std::vector<fill_t> m_fills;
    double m_dScaleFactor = 1.0;
    double m_dLengthStep = 0.002;
    double m_dAngleStep = 0.05;
    bool m_bCentre = false;
    double m_dWeldTolerance = 0.00005;
    std::wstring m_strWarning;
    DXFRefusal m_refusal;

private:
    friend class boost::serialization::access;
    // The only member is "validator" (the base).
    template <class Archive> void serialize(Archive& ar, unsigned int version);
};

} // namespace ci::geometry
