/*
 * Holds the single compiled copy of the DXF import templates for the lines graph and registers the
 * import step for serialization. The header declares the main templates extern, so code including
 * it links against the instantiations made here.
 */
#include "DXFImportInst.h"

#include "geometry/graph2D/algorithm_validator/dxf_import/DXFImportAlgorithmValidatorImpl.h"
#include "serialization/CheckedBinaryIArchive.h"
#include "serialization/shared_ptr.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/checked_delete.hpp>

namespace ci::geometry
{

template class importDXF_detail::dxfImportOutputPolicy<LinesGraph2D>;
template bool importDXFGraph2D<LinesGraph2D>(const std::wstring&, LinesGraph2D&, std::vector<DXFFill2D>&,
                                             double, double, double, bool, double,
                                             const AlgorithmValidator::StepNotifier&, int, bool*,
                                             DXFRefusal*);
template DXFRefusal checkDXFDrawing<LinesGraph2D>(const std::wstring&, double, double, double, bool);
template class DXFImportAlgorithmValidator<LinesGraph2D>;

// The serialize template is instantiated for one output and two input archive types. Using a
// further archive type needs another line here if its body is not visible to the caller.
template void DXFImportAlgorithmValidator2D::serialize(boost::archive::binary_oarchive&, unsigned int);
template void DXFImportAlgorithmValidator2D::serialize(boost::archive::binary_iarchive&, unsigned int);
template void DXFImportAlgorithmValidator2D::serialize(ci::serialization::CheckedBinaryIArchive&,
                                                       unsigned int);

} // namespace ci::geometry

template class io::dxf_io<ci::geometry::DXFImportOutputPolicy2D, char>;

namespace
{
// Archives in the shared-pointer layout of Boost 1.32 name the count record
// "__shared_ptr_" followed by the export key.
using DXFImportCounter = boost_132::detail::sp_counted_base_impl<
    ci::geometry::DXFImportAlgorithmValidator2D*,
    boost::checked_deleter<ci::geometry::DXFImportAlgorithmValidator2D>>;
} // namespace

// The key text is stored in archives and looked up on loading, so changing it would make existing
// archives with such a record unreadable.
BOOST_CLASS_EXPORT_KEY2(DXFImportCounter, "__shared_ptr_dxf_import_validator_t")
BOOST_CLASS_EXPORT_IMPLEMENT(DXFImportCounter)
BOOST_CLASS_EXPORT_IMPLEMENT(ci::geometry::DXFImportAlgorithmValidator2D)
