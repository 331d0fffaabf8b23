// Archive forms of the dictionary node and its sharer, and the registration of their export keys.

#include "algorithm_validator/AlgorithmValidatorSharedCounts.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/DictionaryAlgorithmValidatorSharer.h"
#include "serialization/CheckedBinaryIArchive.h"

#include "serialization/map_in_order.h"
#include "serialization/shared_ptr.h"

#include <boost/archive/binary_iarchive.hpp>
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/set.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/utility.hpp>

#include <stdexcept>

namespace ci
{

template <class Archive> void DictionaryAlgorithmValidator::serialize(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;
    if (version > 2)
        throw std::runtime_error("Obsolete software");
    if constexpr (Archive::is_loading::value)
    {
        // Read apart and taken over whole: a refused record changes nothing.
        DictionaryAlgorithmValidator loaded;
        ar >> make_nvp("validator", boost::serialization::base_object<AlgorithmValidator>(loaded));
        ar >> make_nvp("dictionary", loaded.dictionary);
        if (version >= 2)
            ar >> make_nvp("sharer", loaded.sharer);
        takeOverStoredPart(loaded);
        dictionary.swap(loaded.dictionary);
        // Records without a sharer keep the node's own.
        if (version >= 2)
            sharer.swap(loaded.sharer);
    }
    else
    {
        ar << make_nvp("validator", boost::serialization::base_object<AlgorithmValidator>(*this));
        ar << make_nvp("dictionary", dictionary);
        ar << make_nvp("sharer", sharer);
    }
}

template void DictionaryAlgorithmValidator::serialize(boost::archive::binary_oarchive&, unsigned int);
template void DictionaryAlgorithmValidator::serialize(boost::archive::binary_iarchive&, unsigned int);
template void DictionaryAlgorithmValidator::serialize(ci::serialization::CheckedBinaryIArchive&,
                                                      unsigned int);

template <class Archive>
void DictionaryAlgorithmValidatorSharer::serialize(Archive& ar, const unsigned int version)
{
    if (version > 1)
        throw std::runtime_error("Obsolete software");
    ar& boost::serialization::make_nvp("dictionary_validator", dictionary_validator);
    // The tables keep their map bytes, with the dictionaries in the order they were filed.
    ci::serialization::MapInOrder subDicts(shared_sub_dicts, m_vSharedSubDictsOrder);
    ci::serialization::MapInOrder entries(shared_entries, m_vSharedEntriesOrder);
    ar& boost::serialization::make_nvp("shared_sub_dicts", subDicts);
    ar& boost::serialization::make_nvp("shared_entries", entries);
}

template void DictionaryAlgorithmValidatorSharer::serialize(boost::archive::binary_oarchive&, unsigned int);
template void DictionaryAlgorithmValidatorSharer::serialize(boost::archive::binary_iarchive&, unsigned int);
template void DictionaryAlgorithmValidatorSharer::serialize(ci::serialization::CheckedBinaryIArchive&,
                                                            unsigned int);

} // namespace ci

BOOST_CLASS_EXPORT_IMPLEMENT(ci::DictionaryAlgorithmValidator)
BOOST_CLASS_EXPORT_IMPLEMENT(ci::DictionaryAlgorithmValidatorSharer)
BOOST_CLASS_EXPORT_IMPLEMENT(ci::shared_count_132::DictionaryAlgorithmValidatorCounter)
BOOST_CLASS_EXPORT_IMPLEMENT(ci::shared_count_132::DictionaryAlgorithmValidatorSharerCounter)
