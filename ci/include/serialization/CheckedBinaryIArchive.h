#pragma once

// The binary input archive for files from outside: it reads exactly what
// boost::archive::binary_iarchive reads (the same format, byte for byte), but
// checks the archive's own record headers before acting on them, which Boost
// 1.74 does not do (see ArchiveRecordTracker), and reads every text in steps
// rather than taking memory for a stored length first, and refuses a stored
// flag that is neither 0 nor 1 (Boost copies the byte into a bool as it is),
// and leaves a pointer whose record fails as it was (Boost sets it first).
// A damaged file ends in "Unsupported file format" instead of undefined
// behaviour, and every failure leaves the archive as one std::runtime_error:
// "Obsolete software" for a class or archive version newer than this program
// reads, "Unsupported file format" for everything else (Boost's own archive
// exceptions, stream errors, failed allocations, damage found by a loader).
//
// Loading code is instantiated for this archive next to binary_iarchive: every
// file that instantiates or exports a loader includes this header before its
// export macros.
//
// In the first-generation framing (the project archives of the product
// family's first programs) every collection count and text length is a
// 32-bit value at every library version, the size-of-long byte of the header
// is read and not checked, and library versions above 17 are refused; record
// headers, tracking and class versions are read as in the standard framing.

#include "serialization/ArchiveRecordTracker.h"
#include "serialization/checked_load.h"

#include <boost/archive/binary_iarchive_impl.hpp>
#include <boost/archive/detail/register_archive.hpp>
#include <boost/serialization/array_optimization.hpp>

#include <cstdint>
#include <exception>
#include <istream>
#include <list>
#include <string>
#include <type_traits>
#include <vector>

namespace ci::serialization
{

enum class ArchiveFraming
{
    Standard,
    FirstGeneration
};

class CheckedBinaryIArchive
    : public boost::archive::binary_iarchive_impl<CheckedBinaryIArchive, std::istream::char_type,
                                                  std::istream::traits_type>
{
    using Impl = boost::archive::binary_iarchive_impl<CheckedBinaryIArchive, std::istream::char_type,
                                                      std::istream::traits_type>;

public:
    // Reads the archive header from `is` (unless flags hold no_header).
    explicit CheckedBinaryIArchive(std::istream& is, unsigned int flags = 0,
                                   ArchiveFraming framing = ArchiveFraming::Standard);

    ArchiveFraming framing() const { return m_eFraming; }
    ~CheckedBinaryIArchive() override;

    // Called by Boost's loaders instantiated for this archive in place of
    // the functions of the same names in basic_iarchive.
    void register_basic_serializer(const boost::archive::detail::basic_iserializer& serializer);
    void load_object(void* object, const boost::archive::detail::basic_iserializer& serializer);
    const boost::archive::detail::basic_pointer_iserializer*
    load_pointer(void*& object, const boost::archive::detail::basic_pointer_iserializer* declared,
                 ArchiveRecordTracker::Finder finder);

    // Raw bytes, for loaders that read a stored form by hand; a short stream
    // ends in "Unsupported file format" like every other failure.
    void load_binary(void* address, std::size_t count);

    // Primitive loads; texts are read in steps, flags checked.
    using Impl::load;
    void load(std::string& text);
    void load(std::wstring& text);
    void load(bool& flag);

protected:
    friend class boost::archive::detail::interface_iarchive<CheckedBinaryIArchive>;
    friend class boost::archive::basic_binary_iarchive<CheckedBinaryIArchive>;
    friend class boost::archive::load_access;

    template <class T> void load_override(T& t)
    {
        try
        {
            if constexpr (std::is_pointer_v<T>)
            {
                // Boost sets the pointer it loads before the record is
                // complete: to raw memory before the object is constructed,
                // and to an object of another class before it finds that the
                // class cannot be converted to the pointer's type. An owner
                // cleaning up after the failure (a Boost 1.32 shared count,
                // say) would then use that memory as its own. The pointer is
                // set only once its whole record has been read and checked.
                std::remove_cv_t<T> loaded = nullptr;
                Impl::load_override(loaded);
                t = loaded;
            }
            else
            {
                Impl::load_override(t);
            }
        }
        catch (const std::exception& failure)
        {
            rethrowAsFileError(failure);
        }
    }
    void load_override(boost::archive::class_id_type& t);
    void load_override(boost::archive::class_name_type& t);
    void load_override(boost::archive::tracking_type& t);
    void load_override(boost::archive::version_type& t);
    void load_override(boost::archive::object_id_type& t);
    void load_override(boost::serialization::collection_size_type& t);

private:
    bool loadFlag();
    // A stored collection count or text length in this archive's framing.
    std::size_t loadStoredLength();
    void readFirstGenerationHeader();
    // Throws the one error a failed load ends with (see the top of this file).
    [[noreturn]] static void rethrowAsFileError(const std::exception& failure);

    ArchiveRecordTracker tracker;
    ArchiveFraming m_eFraming;
};

// Every std::vector (std::vector<bool> included) and std::list read through
// this archive is read by the checked loaders (same bytes, no memory taken
// for a stored count). Found by argument-dependent lookup, these overloads
// are preferred to Boost's own.
template <class T, class = std::enable_if_t<!std::is_same_v<T, bool>>>
void load(CheckedBinaryIArchive& ar, std::vector<T>& list, const unsigned int /*version*/)
{
    loadCheckedVectorBody(ar, list);
}

// Flags have a layout of their own (count, then one byte per flag); Boost's
// loader would resize to the stored count before reading a single flag.
inline void load(CheckedBinaryIArchive& ar, std::vector<bool>& flags, const unsigned int /*version*/)
{
    loadCheckedBoolVectorBody(ar, flags);
}

template <class T> void load(CheckedBinaryIArchive& ar, std::list<T>& list, const unsigned int /*version*/)
{
    detail::CheckedListBody<T>::load(ar, list);
}

} // namespace ci::serialization

BOOST_SERIALIZATION_REGISTER_ARCHIVE(ci::serialization::CheckedBinaryIArchive)
BOOST_SERIALIZATION_USE_ARRAY_OPTIMIZATION(ci::serialization::CheckedBinaryIArchive)
