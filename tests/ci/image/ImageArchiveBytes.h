#pragma once

// Image values and libraries to and from the bytes of a Boost binary archive,
// for the image tests of both the engine and the GL side.

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>

#include <sstream>
#include <string>

namespace image_test
{

template <class T> std::string saveArchive(const T& value)
{
    std::ostringstream out;
    {
        boost::archive::binary_oarchive archive(out);
        archive << value;
    }
    return out.str();
}

// Loads and tells whether the archive was read to its last byte.
template <class T> bool loadArchive(const std::string& bytes, T& value)
{
    std::istringstream in(bytes);
    boost::archive::binary_iarchive archive(in);
    archive >> value;
    return in.peek() == std::char_traits<char>::eof();
}

} // namespace image_test
