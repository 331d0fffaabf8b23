#pragma once

// The value serializer: every boost::any inside an archive (parameter-map
// values, vectors of values, any other boost::any member) is stored as its
// registered type name, a std::string, followed by the value in the form Boost
// serialization gives that type. An empty value is the name "empty" alone.
//
// One registry per archive direction. `init` creates it with the built-in names;
// the program registers its own types once at start-up, before the first
// archive is opened:
//
//     ci::AnySerializer<boost::archive::binary_oarchive>::addSerializationType<T>("name");
//     ci::AnySerializer<boost::archive::binary_iarchive>::addSerializationType<T>("name");
//
// The registries are not locked: after start-up saving and loading only read them.

#include "any_serialization/SerializationTypesWrapper.h"
#include "serialization/CheckedBinaryIArchive.h"

#include <boost/any.hpp>
#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <stdexcept>
#include <string>
#include <type_traits>

namespace ci
{

template <class Archive> class AnySerializer
{
public:
    using ValueRef = std::conditional_t<Archive::is_saving::value, const boost::any&, boost::any&>;

    // Creates the registry with the built-in names on the first call; later
    // calls do nothing. Safe to call from several threads.
    static void init();

    // Registers (or re-registers) the value type T under `name`. Start-up only:
    // the registry must exist (call `init` first) and no archive may be open.
    template <class T> static void addSerializationType(const std::string& name)
    {
        if (!m_pAnySerializationTypes)
            throw std::logic_error(
                "The value type registry does not exist yet: call AnySerializer::init first.");
        m_pAnySerializationTypes->add(name, boost::make_shared<AnyWrapperSerializer<Archive, T>>());
    }

    // Saving: writes the type name and the value. A NaN double or float is
    // stored as +0.0; wide-string values are stored as their UTF-8 twins; a
    // value whose type has no registered name is stored as "empty" and reported
    // in the error log.
    // Loading: reads the type name and the value into `value`; "empty" leaves
    // `value` as it was. A name that is not registered throws
    // std::runtime_error, since the bytes of the value that follows cannot be
    // skipped.
    static void serializeAny(Archive& ar, ValueRef value);

    // The registry (null before `init`).
    static boost::shared_ptr<const SerializationTypesWrapper<Archive>> getSerializationTypes()
    {
        return m_pAnySerializationTypes;
    }

private:
    static void save(Archive& ar, const boost::any& value);
    static void load(Archive& ar, boost::any& value);

    // Created once by `init`, filled at start-up, read-only afterwards.
    static boost::shared_ptr<SerializationTypesWrapper<Archive>> m_pAnySerializationTypes;
};

// Instantiated once, in the library, for Boost's binary archives and the
// checked binary input archive.
extern template class AnySerializer<boost::archive::binary_oarchive>;
extern template class AnySerializer<boost::archive::binary_iarchive>;
extern template class AnySerializer<ci::serialization::CheckedBinaryIArchive>;

} // namespace ci
