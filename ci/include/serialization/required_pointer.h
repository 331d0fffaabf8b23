#pragma once

// Loading a shared pointer that its record must hold. Boost reads a stored null
// pointer, and a class record damaged into the null tag, as an empty pointer
// without complaint; where the program always writes an object, that empty
// result is a damaged file.

#include "serialization/checked_load.h"
#include "serialization/shared_ptr.h"

#include <boost/serialization/nvp.hpp>
#include <boost/shared_ptr.hpp>

namespace ci::serialization
{

// Reads the pointer stored under `name` into `target`. A stored null ends in
// "Unsupported file format"; on any failure `target` keeps what it held.
template <class Archive, class T>
void loadRequiredPointer(Archive& ar, const char* name, boost::shared_ptr<T>& target)
{
    boost::shared_ptr<T> loaded;
    ar >> boost::serialization::make_nvp(name, loaded);
    if (!loaded)
        throwUnsupportedFileFormat();
    target.swap(loaded);
}

} // namespace ci::serialization
