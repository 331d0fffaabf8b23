#pragma once

// Lets several dictionary nodes see some of their entries in one common
// dictionary, the master: a whole key (a shared sub-dictionary) or a single key
// and sub-key (a shared entry). Sharing does not move entries: what a
// dictionary filed under a key before sharing it stays in its own map, still
// linked, but is no longer seen through it.
//
// Dictionaries are recognised by identity (the owner of a weak reference); the
// record of a destroyed dictionary stays in the tables. The sharer must be
// owned by a boost::shared_ptr.
//
// The tables are archived as Boost archives a std::map, but with the
// dictionaries in the order they were first filed (the order read, for a
// loaded sharer) rather than by address, so that saving a loaded project
// writes the bytes it was loaded from.

#include <boost/enable_shared_from_this.hpp>
#include <boost/serialization/access.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/version.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ci
{

class AlgorithmValidator;
class DictionaryAlgorithmValidator;

class DictionaryAlgorithmValidatorSharer
    : public boost::enable_shared_from_this<DictionaryAlgorithmValidatorSharer>
{
public:
    DictionaryAlgorithmValidatorSharer();
    // The master is a dictionary node of that name.
    explicit DictionaryAlgorithmValidatorSharer(const std::string& name);
    virtual ~DictionaryAlgorithmValidatorSharer();

    DictionaryAlgorithmValidatorSharer(const DictionaryAlgorithmValidatorSharer&) = delete;
    DictionaryAlgorithmValidatorSharer& operator=(const DictionaryAlgorithmValidatorSharer&) = delete;

    // Shares the entry (key, sub-key) of the dictionary, respectively its whole
    // key, and makes this sharer the dictionary's sharer (replacing any other).
    void share(const boost::shared_ptr<DictionaryAlgorithmValidator>& dictionary, const std::string& key,
               const std::string& subKey);
    void share(const boost::shared_ptr<DictionaryAlgorithmValidator>& dictionary, const std::string& key);
    // Ends every sharing of the dictionary, which then serves all its keys
    // itself: each key it shared whole holds, in its own map and linked below
    // it, the entries the master files under that key (what it held there
    // before is unfiled); its shared single entries show its own nodes again.
    // The dictionary has no sharer afterwards; the master keeps its entries.
    // Nothing happens for a dictionary this sharer does not serve.
    void unshare(const boost::shared_ptr<DictionaryAlgorithmValidator>& dictionary);

    // Whether the node shares that entry, respectively that whole key. A shared
    // entry does not make its key shared, and a shared key adds no entries.
    bool isShared(const boost::shared_ptr<const AlgorithmValidator>& node, const std::string& key,
                  const std::string& subKey) const;
    bool isShared(const boost::shared_ptr<const AlgorithmValidator>& node, const std::string& key) const;

    // The master dictionary, in which the shared entries are filed.
    const boost::shared_ptr<DictionaryAlgorithmValidator>& getDictionaryValidator() const
    {
        return dictionary_validator;
    }

private:
    friend class DictionaryAlgorithmValidator;
    friend class boost::serialization::access;
    // Members "dictionary_validator", "shared_sub_dicts", "shared_entries".
    template <class Archive> void serialize(Archive& ar, unsigned int version);

    using NodeKey = boost::weak_ptr<const AlgorithmValidator>;

    boost::shared_ptr<DictionaryAlgorithmValidator> dictionary_validator;
    std::map<NodeKey, std::set<std::pair<std::string, std::string>>> shared_entries;
    std::map<NodeKey, std::set<std::string>> shared_sub_dicts;
    // The keys of each table in the order they were filed; not archived.
    std::vector<NodeKey> m_vSharedEntriesOrder;
    std::vector<NodeKey> m_vSharedSubDictsOrder;
};

} // namespace ci

BOOST_CLASS_VERSION(ci::DictionaryAlgorithmValidatorSharer, 1)
BOOST_CLASS_EXPORT_KEY2(ci::DictionaryAlgorithmValidatorSharer, "ci_dictionary_algorithm_validator_sharer")
