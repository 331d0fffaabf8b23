#include "heat_conduction_2d/SimulationStepStore.h"

#include <boost/make_shared.hpp>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ci::heat_conduction_2d
{

namespace
{

std::string systemError(int error)
{
    return std::strerror(error);
}

// An unnamed read-write file in `folder`: O_TMPFILE where the file system has it, else a named file
// removed at once.
int openUnnamedFile(const std::string& folder)
{
#ifdef O_TMPFILE
    const int file = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (file >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return file;
#endif
    std::string name = (std::filesystem::path(folder) / "veltrin-steps-XXXXXX").string();
    const int named = ::mkostemp(name.data(), O_CLOEXEC);
    if (named >= 0)
        ::unlink(name.c_str());
    return named;
}

} // namespace

class SimulationStepStore::Block : public SimulationStepStore::stored_t
{
public:
    Block(boost::shared_ptr<SimulationStepStore> store, std::uint64_t offset, std::size_t count,
          boost::shared_ptr<const TriangleMiddleNodes> middleNodes)
        : m_store(std::move(store)), m_uOffset(offset), m_uCount(count), m_middleNodes(std::move(middleNodes))
    {
    }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    ~Block() override { m_store->releaseBlock(m_uOffset, m_uCount); }

    std::size_t size() const override { return m_uCount; }
    void read(std::vector<double>& out) const override { m_store->readBlock(m_uOffset, m_uCount, out); }
    const TriangleMiddleNodes& middleNodes() const override { return *m_middleNodes; }

private:
    const boost::shared_ptr<SimulationStepStore> m_store;
    const std::uint64_t m_uOffset;
    const std::size_t m_uCount;
    const boost::shared_ptr<const TriangleMiddleNodes> m_middleNodes;
};

boost::shared_ptr<SimulationStepStore> SimulationStepStore::create(const std::string& folder)
{
    const std::string where = folder.empty() ? defaultFolder() : folder;
    const int file = openUnnamedFile(where);
    if (file < 0)
        throw std::runtime_error(
            "The dynamic series cannot keep its steps: no temporary file can be made in \"" + where + "\" (" +
            systemError(errno) + "). Make the folder writable or set TMPDIR to a folder with free space.");
    return boost::shared_ptr<SimulationStepStore>(new SimulationStepStore(file, where));
}

std::string SimulationStepStore::defaultFolder()
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    return error ? std::string("/tmp") : folder.string();
}

SimulationStepStore::SimulationStepStore(int file, std::string folder)
    : m_iFile(file), m_sFolder(std::move(folder))
{
}

SimulationStepStore::~SimulationStepStore()
{
    ::close(m_iFile);
}

std::runtime_error SimulationStepStore::writeError(int error) const
{
    return std::runtime_error(
        "The dynamic series cannot keep this step: writing its temperatures to the temporary "
        "file in \"" +
        m_sFolder + "\" failed (" + systemError(error) +
        "). The steps kept before it are unchanged; free disk space there or set TMPDIR to "
        "a folder with room, then run the series again.");
}

boost::shared_ptr<const SimulationStepStore::stored_t>
SimulationStepStore::write(const std::vector<double>& temperatures, const TriangleMiddleNodes& middleNodes)
{
    const std::size_t count = temperatures.size();
    const std::size_t bytes = count * sizeof(double);
    std::uint64_t offset = 0;
    bool reused = false;
    boost::shared_ptr<const TriangleMiddleNodes> lists;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (const auto free = m_freeBlocks.find(count); free != m_freeBlocks.end())
        {
            offset = free->second;
            m_freeBlocks.erase(free);
            reused = true;
        }
        else
        {
            offset = m_uEnd;
            m_uEnd += bytes;
        }
        if (!m_lastMiddleNodes || *m_lastMiddleNodes != middleNodes)
            m_lastMiddleNodes = boost::make_shared<const TriangleMiddleNodes>(middleNodes);
        lists = m_lastMiddleNodes;
    }
    // Gives the block back when it cannot be written: a later step may still fit elsewhere.
    const auto giveBack = [&](int error)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (!reused && m_uEnd == offset + bytes)
            m_uEnd = offset;
        else
            m_freeBlocks.emplace(count, offset);
        return writeError(error);
    };
    // The space is taken before writing, so that a full disk fails here and not when the system
    // writes its cache back.
    if (!reused && bytes != 0)
        if (const int error =
                ::posix_fallocate(m_iFile, static_cast<off_t>(offset), static_cast<off_t>(bytes));
            error != 0 && error != EOPNOTSUPP && error != EINVAL)
            throw giveBack(error);
    const char* data = reinterpret_cast<const char*>(temperatures.data());
    std::size_t written = 0;
    while (written < bytes)
    {
        const ssize_t done =
            ::pwrite(m_iFile, data + written, bytes - written, static_cast<off_t>(offset + written));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            throw giveBack(done < 0 ? errno : ENOSPC);
        written += static_cast<std::size_t>(done);
    }
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        ++m_uUsedBlocks;
    }
    return boost::make_shared<const Block>(shared_from_this(), offset, count, std::move(lists));
}

void SimulationStepStore::readBlock(std::uint64_t offset, std::size_t count, std::vector<double>& out) const
{
    std::vector<double> values(count);
    char* data = reinterpret_cast<char*>(values.data());
    const std::size_t bytes = count * sizeof(double);
    std::size_t done = 0;
    while (done < bytes)
    {
        const ssize_t got = ::pread(m_iFile, data + done, bytes - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            throw std::runtime_error(
                "A kept step of the dynamic series cannot be read back from its temporary file "
                "in \"" +
                m_sFolder + "\" (" + systemError(got < 0 ? errno : EIO) + "): run the series again.");
        done += static_cast<std::size_t>(got);
    }
    out = std::move(values);
}

void SimulationStepStore::releaseBlock(std::uint64_t offset, std::size_t count)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_freeBlocks.emplace(count, offset);
    --m_uUsedBlocks;
}

std::uint64_t SimulationStepStore::fileBytes() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_uEnd;
}

std::size_t SimulationStepStore::usedBlocks() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_uUsedBlocks;
}

} // namespace ci::heat_conduction_2d
