#include "serialization/ArchiveRecordTracker.h"

#include "serialization/checked_load.h"

#include <boost/serialization/extended_type_info.hpp>

namespace ci::serialization
{

ArchiveRecordTracker::ArchiveRecordTracker(unsigned int archiveFlags) : flags(archiveFlags) {}

int ArchiveRecordTracker::classIDOf(const ISerializer& serializer)
{
    // Boost numbers classes in the order it first meets them, one number per
    // type, and takes the pointer loader of the latest registration. Loaders
    // met before are found by address, which is cheaper than by type.
    int id = 0;
    auto seen = classIDsByLoader.find(&serializer);
    if (seen != classIDsByLoader.end())
    {
        id = seen->second;
    }
    else
    {
        auto found = classIDs.find(&serializer.get_eti());
        if (found == classIDs.end())
        {
            id = static_cast<int>(classes.size());
            classIDs.emplace(&serializer.get_eti(), id);
            classes.push_back({&serializer, nullptr, false, false});
        }
        else
        {
            id = found->second;
        }
        classIDsByLoader.emplace(&serializer, id);
    }
    classes[static_cast<std::size_t>(id)].pointerSerializer = serializer.get_bpis_ptr();
    return id;
}

void ArchiveRecordTracker::registerClass(const ISerializer& serializer)
{
    classIDOf(serializer);
}

void ArchiveRecordTracker::beginObject(const ISerializer& serializer)
{
    Record record{false, nullptr, nullptr, -1, Step::Body, pendingSerializer, pendingObject, pendingNext};
    if (pendingNext && &serializer == pendingSerializer)
    {
        // The body of the object the enclosing pointer record created: its
        // construction data has been read and the object constructed.
        pendingNext = false;
        objects[pendingObject].constructed = true;
        records.push_back(record);
        return;
    }
    record.classID = classIDOf(serializer);
    records.push_back(record);
    afterClass(records.back());
}

void ArchiveRecordTracker::beginPointer(const PointerISerializer* declared, Finder finder)
{
    records.push_back({true, declared, finder, -1, Step::ClassID, pendingSerializer, pendingObject, pendingNext});
}

void ArchiveRecordTracker::endRecord()
{
    if (records.empty())
        return;
    const Record& record = records.back();
    if (record.pointer)
    {
        pendingSerializer = record.savedPendingSerializer;
        pendingObject = record.savedPendingObject;
        pendingNext = record.savedPendingNext;
    }
    records.pop_back();
}

ArchiveRecordTracker::Record& ArchiveRecordTracker::current(Step expected)
{
    // A header value where the archive would not read one means the tracker
    // and the archive disagree about the record: refuse rather than guess.
    if (records.empty() || records.back().step != expected)
        throwUnsupportedFileFormat();
    return records.back();
}

void ArchiveRecordTracker::checkClassID(int classID)
{
    Record& record = current(Step::ClassID);
    if (classID == -1)
    {
        // A null pointer: the record ends here.
        record.step = Step::Body;
        return;
    }
    if (classID < 0 || static_cast<std::size_t>(classID) > classes.size())
        throwUnsupportedFileFormat();
    record.classID = classID;
    if (static_cast<std::size_t>(classID) == classes.size())
    {
        // A class met for the first time: only a type reached through a base
        // class names it, and it must be the next number.
        if (record.declared != nullptr && !record.declared->get_basic_serializer().is_polymorphic())
            throwUnsupportedFileFormat();
        record.step = Step::ClassName;
        return;
    }
    if (classes[static_cast<std::size_t>(classID)].pointerSerializer == nullptr)
        throwUnsupportedFileFormat();
    afterClass(record);
}

void ArchiveRecordTracker::checkClassName(const char* name)
{
    Record& record = current(Step::ClassName);
    const boost::serialization::extended_type_info* type =
        name[0] != '\0' ? boost::serialization::extended_type_info::find(name) : nullptr;
    if (type == nullptr || classIDs.count(type) != 0 || record.finder == nullptr)
        throwUnsupportedFileFormat();
    const PointerISerializer* loader = record.finder(*type);
    if (loader == nullptr)
        throwUnsupportedFileFormat();
    if (classIDOf(loader->get_basic_serializer()) != record.classID)
        throwUnsupportedFileFormat();
    classes[static_cast<std::size_t>(record.classID)].pointerSerializer = loader;
    afterClass(record);
}

void ArchiveRecordTracker::afterClass(Record& record)
{
    ClassEntry& entry = classes[static_cast<std::size_t>(record.classID)];
    if (!entry.initialized)
    {
        if (entry.serializer->class_info())
        {
            record.step = Step::Tracking;
            return;
        }
        entry.tracking = entry.serializer->tracking(flags);
        entry.initialized = true;
    }
    afterHeader(record);
}

void ArchiveRecordTracker::checkTracking(bool tracking)
{
    Record& record = current(Step::Tracking);
    classes[static_cast<std::size_t>(record.classID)].tracking = tracking;
    record.step = Step::Version;
}

void ArchiveRecordTracker::checkVersion()
{
    Record& record = current(Step::Version);
    classes[static_cast<std::size_t>(record.classID)].initialized = true;
    afterHeader(record);
}

void ArchiveRecordTracker::afterHeader(Record& record)
{
    const ClassEntry& entry = classes[static_cast<std::size_t>(record.classID)];
    if (record.pointer && !entry.tracking)
    {
        // Every class stored through a pointer is tracked: an untracked
        // pointer record comes from a damaged class header.
        throwUnsupportedFileFormat();
    }
    record.step = entry.tracking ? Step::ObjectID : Step::Body;
}

void ArchiveRecordTracker::checkObjectID(std::uint32_t objectID)
{
    Record& record = current(Step::ObjectID);
    record.step = Step::Body;
    if (objectID < objects.size())
    {
        // A reference to an object read before. Boost hands a pointer record
        // the object as it is: it must have been created by a pointer record
        // of the same class, and be constructed. A reference from within the
        // object's own construction data (a cycle through the counters of
        // the Boost 1.32 shared-pointer layout, say) would hand back raw
        // memory, whose reference count and lock are garbage. An object read
        // in place is simply not read again.
        const ObjectEntry& earlier = objects[objectID];
        if (record.pointer &&
            (!earlier.createdByPointer || earlier.classID != record.classID || !earlier.constructed))
            throwUnsupportedFileFormat();
        return;
    }
    objects.push_back({record.classID, record.pointer, !record.pointer});
    if (record.pointer)
    {
        const ClassEntry& entry = classes[static_cast<std::size_t>(record.classID)];
        pendingSerializer = &entry.pointerSerializer->get_basic_serializer();
        pendingObject = objects.size() - 1;
        pendingNext = true;
    }
}

} // namespace ci::serialization
