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

template <class Archive, class Text> void loadTextInSteps(Archive& ar, const std::size_t length, Text& text)
{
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

// The highest library version of the first-generation archives.
constexpr unsigned char firstGenerationLibraryVersion = 17;

[[noreturn]] void throwIncompatibleFormat(const char* what)
{
    throw boost::archive::archive_exception(boost::archive::archive_exception::incompatible_native_format,
                                            what);
}
} // namespace

CheckedBinaryIArchive::CheckedBinaryIArchive(std::istream& is, unsigned int flags, ArchiveFraming framing)
    : Impl(is, flags | boost::archive::no_header), tracker(flags), m_eFraming(framing)
{
    // The header is read once the tracker exists.
    try
    {
        if ((flags & boost::archive::no_header) != 0)
            init(flags);
        else if (framing == ArchiveFraming::FirstGeneration)
            readFirstGenerationHeader();
        else
        {
            refuseHeaderEndingAfterSignature(is);
            init(flags);
        }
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

void CheckedBinaryIArchive::readFirstGenerationHeader()
{
    const std::string signature = boost::archive::BOOST_ARCHIVE_SIGNATURE();
    std::uint32_t length = 0;
    load_binary(&length, sizeof length);
    if (length != signature.size())
        throwUnsupportedFileFormat();
    std::string stored(signature.size(), '\0');
    load_binary(&stored[0], stored.size());
    if (stored != signature)
        throwUnsupportedFileFormat();

    unsigned char version = 0;
    load_binary(&version, 1);
    if (version > firstGenerationLibraryVersion)
        throw boost::archive::archive_exception(boost::archive::archive_exception::unsupported_version);
    // Boost writes a padding byte after the version from library version 6
    // on; version 7 writes it only sometimes, and then it is zero.
    unsigned char padding = 0;
    if (version == 6 || version >= 8)
        load_binary(&padding, 1);
    else if (version == 7 && m_sb.sgetc() == 0)
        m_sb.sbumpc();
    set_library_version(boost::serialization::library_version_type(version));

    unsigned char sizes[4] = {};
    load_binary(sizes, sizeof sizes);
    if (sizes[0] != 4)
        throwIncompatibleFormat("size of int");
    // sizes[1], the size of long, differs between the platforms that wrote
    // these archives and is not used by any stored value.
    if (sizes[2] != 4)
        throwIncompatibleFormat("size of float");
    if (sizes[3] != 8)
        throwIncompatibleFormat("size of double");
    std::int32_t one = 0;
    load_binary(&one, sizeof one);
    if (one != 1)
        throwIncompatibleFormat("endian");
}

std::size_t CheckedBinaryIArchive::loadStoredLength()
{
    if (m_eFraming == ArchiveFraming::FirstGeneration)
    {
        std::uint32_t length = 0;
        load_binary(&length, sizeof length);
        return length;
    }
    std::size_t length = 0;
    load_binary(&length, sizeof length);
    return length;
}

void CheckedBinaryIArchive::load(std::string& text)
{
    loadTextInSteps(*this, loadStoredLength(), text);
}

void CheckedBinaryIArchive::load(std::wstring& text)
{
    static_assert(sizeof(wchar_t) == 4, "wide texts are stored as 4-byte characters");
    loadTextInSteps(*this, loadStoredLength(), text);
}

void CheckedBinaryIArchive::load_override(boost::serialization::collection_size_type& t)
{
    if (m_eFraming == ArchiveFraming::FirstGeneration)
        t = boost::serialization::collection_size_type(loadStoredLength());
    else
        load_override<boost::serialization::collection_size_type>(t);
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
