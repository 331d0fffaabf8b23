#include "serialization/CheckedBinaryIArchive.h"

#include "serialization/checked_load.h"

#include <boost/archive/detail/archive_serializer_map.hpp>
#include <boost/archive/impl/archive_serializer_map.ipp>
#include <boost/archive/impl/basic_binary_iarchive.ipp>
#include <boost/archive/impl/basic_binary_iprimitive.ipp>

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/basic_archive.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

namespace boost::archive
{
// The parts of Boost's binary input archive that the library compiles only
// for binary_iarchive.
template class detail::archive_serializer_map<ci::serialization::CheckedBinaryIArchive>;
template class basic_binary_iprimitive<ci::serialization::CheckedBinaryIArchive, std::istream::char_type,
                                       std::istream::traits_type>;
template class basic_binary_iarchive<ci::serialization::CheckedBinaryIArchive>;
template class binary_iarchive_impl<ci::serialization::CheckedBinaryIArchive, std::istream::char_type,
                                    std::istream::traits_type>;
} // namespace boost::archive

namespace ci::serialization
{

namespace
{
// Ends a record in the tracker however its reading ends.
class TrackedRecord
{
public:
    explicit TrackedRecord(ArchiveRecordTracker& t) : tracker(t) {}
    ~TrackedRecord() { tracker.endRecord(); }
    TrackedRecord(const TrackedRecord&) = delete;
    TrackedRecord& operator=(const TrackedRecord&) = delete;

private:
    ArchiveRecordTracker& tracker;
};

// Boost reads the library version that follows the signature without
// checking that a byte is there: at the end of the data it takes -1, which a
// debug build stops on and a release build reads as a newer archive. A header
// cut right there is a damaged file. Looks ahead only in a seekable stream
// and leaves its position as it was.
void refuseHeaderEndingAfterSignature(std::istream& is)
{
    std::streambuf* buffer = is.rdbuf();
    if (buffer == nullptr)
        return;
    const std::streampos start = buffer->pubseekoff(0, std::ios::cur, std::ios::in);
    if (start == std::streampos(std::streamoff(-1)))
        return;
    const std::string signature = boost::archive::BOOST_ARCHIVE_SIGNATURE();
    std::uint64_t length = 0;
    std::string stored(signature.size(), '\0');
    const bool cut = buffer->sgetn(reinterpret_cast<char*>(&length), sizeof length) == sizeof length &&
                     length == signature.size() &&
                     buffer->sgetn(&stored[0], static_cast<std::streamsize>(stored.size())) ==
                         static_cast<std::streamsize>(stored.size()) &&
                     stored == signature && buffer->sgetc() == std::char_traits<char>::eof();
    buffer->pubseekpos(start, std::ios::in);
    if (cut)
        throwUnsupportedFileFormat();
}

// Characters read per step of a stored text.
constexpr std::size_t checkedTextChunk = 65536;

template <class Archive, class Text> void loadTextInSteps(Archive& ar, Text& text)
{
    std::size_t length = 0;
    ar.load(length);
    Text loaded;
    std::size_t remaining = length;
    while (remaining > 0)
    {
        const std::size_t n = std::min(remaining, checkedTextChunk);
        const std::size_t old = loaded.size();
        loaded.resize(old + n);
        ar.load_binary(&loaded[old], n * sizeof(typename Text::value_type));
        remaining -= n;
    }
    text.swap(loaded);
}
} // namespace

CheckedBinaryIArchive::CheckedBinaryIArchive(std::istream& is, unsigned int flags)
    : Impl(is, flags | boost::archive::no_header), tracker(flags)
{
    // The header is read once the tracker exists.
    try
    {
        if ((flags & boost::archive::no_header) == 0)
            refuseHeaderEndingAfterSignature(is);
        init(flags);
    }
    catch (const std::exception& failure)
    {
        rethrowAsFileError(failure);
    }
}

void CheckedBinaryIArchive::load_binary(void* address, std::size_t count)
{
    try
    {
        Impl::load_binary(address, count);
    }
    catch (const std::exception& failure)
    {
        rethrowAsFileError(failure);
    }
}

void CheckedBinaryIArchive::rethrowAsFileError(const std::exception& failure)
{
    static const char* const obsolete = "Obsolete software";
    if (const auto* archiveFailure = dynamic_cast<const boost::archive::archive_exception*>(&failure))
    {
        if (archiveFailure->code == boost::archive::archive_exception::unsupported_class_version ||
            archiveFailure->code == boost::archive::archive_exception::unsupported_version)
            throw std::runtime_error(obsolete);
        throwUnsupportedFileFormat();
    }
    if (dynamic_cast<const std::runtime_error*>(&failure) != nullptr &&
        (std::strcmp(failure.what(), obsolete) == 0 ||
         std::strcmp(failure.what(), "Unsupported file format") == 0))
        throw std::runtime_error(failure.what());
    throwUnsupportedFileFormat();
}

CheckedBinaryIArchive::~CheckedBinaryIArchive() = default;

void CheckedBinaryIArchive::register_basic_serializer(
    const boost::archive::detail::basic_iserializer& serializer)
{
    tracker.registerClass(serializer);
    Impl::register_basic_serializer(serializer);
}

void CheckedBinaryIArchive::load_object(void* object,
                                        const boost::archive::detail::basic_iserializer& serializer)
{
    tracker.beginObject(serializer);
    const TrackedRecord record(tracker);
    Impl::load_object(object, serializer);
}

const boost::archive::detail::basic_pointer_iserializer*
CheckedBinaryIArchive::load_pointer(void*& object,
                                    const boost::archive::detail::basic_pointer_iserializer* declared,
                                    ArchiveRecordTracker::Finder finder)
{
    tracker.beginPointer(declared, finder);
    const TrackedRecord record(tracker);
    return Impl::load_pointer(object, declared, finder);
}

void CheckedBinaryIArchive::load(std::string& text)
{
    loadTextInSteps(*this, text);
}

void CheckedBinaryIArchive::load(std::wstring& text)
{
    loadTextInSteps(*this, text);
}

bool CheckedBinaryIArchive::loadFlag()
{
    static_assert(sizeof(bool) == 1, "a stored flag is one byte");
    unsigned char byte = 0;
    load_binary(&byte, 1);
    if (byte > 1)
        throwUnsupportedFileFormat();
    return byte != 0;
}

void CheckedBinaryIArchive::load(bool& flag)
{
    flag = loadFlag();
}

void CheckedBinaryIArchive::load_override(boost::archive::class_id_type& t)
{
    Impl::load_override(t);
    tracker.checkClassID(static_cast<int>(t));
}

void CheckedBinaryIArchive::load_override(boost::archive::class_name_type& t)
{
    Impl::load_override(t);
    tracker.checkClassName(t.t);
}

void CheckedBinaryIArchive::load_override(boost::archive::tracking_type& t)
{
    // Stored as one raw byte, like a flag.
    const bool tracking = loadFlag();
    t = tracking;
    tracker.checkTracking(tracking);
}

void CheckedBinaryIArchive::load_override(boost::archive::version_type& t)
{
    Impl::load_override(t);
    tracker.checkVersion();
}

void CheckedBinaryIArchive::load_override(boost::archive::object_id_type& t)
{
    Impl::load_override(t);
    tracker.checkObjectID(static_cast<std::uint32_t>(t));
}

} // namespace ci::serialization
