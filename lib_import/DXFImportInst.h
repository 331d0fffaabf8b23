/*
 * Names the lines graph variants of the DXF import templates and declares them extern, so that
 * including files do not compile them again. It also fixes the class version and export key under
 * which the import step is serialized.
 */
#pragma once

// The DXF import step over the lines graph, with its reader, output policy
// and import function.

#include "Graph2DInst.h"

#include "geometry/graph2D/DXFReader.h"
#include "geometry/graph2D/ImportDXFGraph2D.h"
#include "geometry/graph2D/algorithm_validator/dxf_import/DXFImportAlgorithmValidator.h"

#include <boost/serialization/export.hpp>
#include <boost/serialization/version.hpp>

namespace ci::geometry
{

using DXFImportAlgorithmValidator2D = DXFImportAlgorithmValidator<LinesGraph2D>;
using DXFImportOutputPolicy2D = importDXF_detail::dxfImportOutputPolicy<LinesGraph2D>;
using DXFFill2D = DXFImportOutputPolicy2D::fill_t;

// Each extern declaration needs a matching instantiation definition in one source file; the
// signatures must be changed together.
extern template class DXFImportAlgorithmValidator<LinesGraph2D>;
extern template class importDXF_detail::dxfImportOutputPolicy<LinesGraph2D>;
extern template bool importDXFGraph2D<LinesGraph2D>(const std::wstring&, LinesGraph2D&,
                                                    std::vector<DXFFill2D>&, double, double, double, bool,
                                                    double, const AlgorithmValidator::StepNotifier&, int,
                                                    bool*, DXFRefusal*);
extern template DXFRefusal checkDXFDrawing<LinesGraph2D>(const std::wstring&, double, double, double, bool);

} // namespace ci::geometry

namespace io
{
extern template class dxf_io<ci::geometry::DXFImportOutputPolicy2D, char>;
}

// Boost writes this number to the archive and passes the stored one to serialize on loading. It
// must be raised when the stored layout changes. The macro specializes a Boost template and so
// stays outside the namespaces.
BOOST_CLASS_VERSION(ci::geometry::DXFImportAlgorithmValidator2D, 1)
BOOST_CLASS_EXPORT_KEY2(ci::geometry::DXFImportAlgorithmValidator2D, "dxf_import_validator_t")
