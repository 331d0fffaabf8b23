#pragma once

// The temporary file that holds the node temperatures of the kept steps of dynamic series, so that a
// year of hourly steps keeps only small records in memory. The file has no name: the system removes
// it when the last kept step that uses it goes (a cleared series, the program's end, a crash). Each
// block is written once and only read afterwards; a block whose step is gone is reused by a later
// step of the same size, so a series run again does not grow the file.
//
// Thread safety: write, read and the release of blocks may run on any threads at once; the block
// lists and the file's end are guarded by the store's mutex, reads and writes of distinct blocks
// need no lock.

#include "heat_conduction_2d/simulation_result/simulation_result_util/StoredNodeTemperatures.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace ci::heat_conduction_2d
{

class SimulationStepStore : public boost::enable_shared_from_this<SimulationStepStore>
{
public:
    using stored_t = StoredNodeTemperatures<double>;

    // A store in `folder` (the system's temporary folder when empty). Throws std::runtime_error
    // saying why the file cannot be made.
    static boost::shared_ptr<SimulationStepStore> create(const std::string& folder);
    // The system's temporary folder (TMPDIR, else /tmp).
    static std::string defaultFolder();

    SimulationStepStore(const SimulationStepStore&) = delete;
    SimulationStepStore& operator=(const SimulationStepStore&) = delete;
    ~SimulationStepStore();

    // Writes the temperatures and returns the block that reads them back; the middle-node lists are
    // shared with the previous block when they are the same. Throws std::runtime_error with the
    // reason when the file cannot take them (a full disk, say): the blocks already written stay as
    // they were.
    boost::shared_ptr<const stored_t> write(const std::vector<double>& temperatures,
                                            const TriangleMiddleNodes& middleNodes);

    const std::string& folder() const { return m_sFolder; }
    // Bytes the file holds, used or free.
    std::uint64_t fileBytes() const;
    // Blocks that kept steps still hold.
    std::size_t usedBlocks() const;

private:
    class Block;

    SimulationStepStore(int file, std::string folder);
    void readBlock(std::uint64_t offset, std::size_t count, std::vector<double>& out) const;
    void releaseBlock(std::uint64_t offset, std::size_t count);
    std::runtime_error writeError(int error) const;

    const int m_iFile;
    const std::string m_sFolder;
    mutable std::mutex m_mutex;                             // guards the members below
    std::multimap<std::size_t, std::uint64_t> m_freeBlocks; // value count -> offset
    std::uint64_t m_uEnd = 0;
    std::size_t m_uUsedBlocks = 0;
    boost::shared_ptr<const TriangleMiddleNodes> m_lastMiddleNodes;
};

} // namespace ci::heat_conduction_2d
