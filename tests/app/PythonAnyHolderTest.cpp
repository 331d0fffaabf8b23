// AnyHolder objects and the tokens that name native objects: copies are
// independent, and bytes that name no live object of the right type make no
// object.

#include "PythonTestSupport.h"

#include "python/NativeHandles.h"
#include "python/PyAnyHolder.h"
#include "python/PythonLock.h"

#include <boost/make_shared.hpp>

#include <memory>

#include <string>
#include <thread>
#include <vector>

namespace Veltrin::test
{
namespace
{

// A value type without a Python counterpart.
struct Marker
{
    int value;
};

class PythonAnyHolderTest : public PythonTest
{
protected:
    void SetUp() override
    {
        PythonTest::SetUp();
        m_context.reset(new PythonContext(output.sink(), "holder.py"));
    }
    void TearDown() override { m_context.reset(); }

    // Binds a new holder of `value` to `name` in the main namespace.
    void bindHolder(const std::string& name, const boost::any& value) const
    {
        PythonLock lock;
        const PyObjectPtr holder = makeAnyHolder(m_context->getModule(), value);
        ASSERT_TRUE(holder) << "the holder was not made";
        ASSERT_EQ(PyDict_SetItemString(m_context->getMainDict(), name.c_str(), holder.get()), 0);
    }

    // The value the conversion reads from the object bound to `name`.
    boost::any readHolder(const std::string& name) const
    {
        const PyObjectPtr object = evaluate(name);
        PythonLock lock;
        boost::any value = std::string("untouched");
        EXPECT_TRUE(readAnyHolder(object.get(), value)) << name;
        return value;
    }

    int markerOf(const std::string& name) const
    {
        const boost::any value = readHolder(name);
        const Marker* marker = boost::any_cast<Marker>(&value);
        return marker ? marker->value : -1;
    }

    bool runHere(const std::string& source) const { return m_context->runSource(source); }

    std::unique_ptr<PythonContext> m_context;
};

TEST_F(PythonAnyHolderTest, HolderFromTokenHoldsAnIndependentCopy)
{
    bindHolder("first", Marker{7});
    bindHolder("second", Marker{8});
    ASSERT_TRUE(runHere("import Veltrin\n"
                        "token = first.GetHold()\n"
                        "print(len(token), token == first.GetHold())\n"
                        "copy = Veltrin.AnyHolder(token)\n"
                        "keyword_copy = Veltrin.AnyHolder(buffer=first.GetHold())\n"))
        << output.text();
    EXPECT_EQ(output.text(), "16 True\n");
    EXPECT_EQ(markerOf("copy"), 7);
    EXPECT_EQ(markerOf("keyword_copy"), 7);

    // A new value for the original neither reaches the copy nor leaves the
    // old token usable; the original's holder dying leaves the copy intact.
    output.clear();
    ASSERT_TRUE(runHere("first.__init__(second.GetHold())\n"
                        "try:\n"
                        "    Veltrin.AnyHolder(token)\n"
                        "    print('made')\n"
                        "except ValueError:\n"
                        "    print('stale')\n"
                        "del first\n"));
    EXPECT_EQ(output.text(), "stale\n");
    EXPECT_EQ(markerOf("copy"), 7);
    EXPECT_EQ(markerOf("second"), 8);
}

TEST_F(PythonAnyHolderTest, EmptyHolderReadsBackEmpty)
{
    bindHolder("empty", boost::any());
    ASSERT_TRUE(runHere("import Veltrin\nempty_copy = Veltrin.AnyHolder(empty.GetHold())\n"))
        << output.text();
    EXPECT_TRUE(readHolder("empty").empty());
    EXPECT_TRUE(readHolder("empty_copy").empty());
}

TEST_F(PythonAnyHolderTest, BytesThatNameNoLiveHolderAreRefused)
{
    bindHolder("held", Marker{1});
    ASSERT_TRUE(
        runHere("import Veltrin, random\n"
                "rng = random.Random(39)\n"
                "token = held.GetHold()\n"
                "dead = Veltrin.AnyHolder(token)\n"
                "dead_token = dead.GetHold()\n"
                "del dead\n"
                "candidates = [bytes(rng.getrandbits(8) for _ in range(len(token))) for _ in range(200)]\n"
                "candidates += [token[:8] + bytes(8), bytes(8) + token[8:], bytes(len(token))]\n"
                "candidates += [b'', token[:-1], token + b'x', token * 2, b'x' * 8, b'x' * 24]\n"
                "candidates.append(dead_token)\n"
                "refused = 0\n"
                "for buffer in candidates:\n"
                "    made = None\n"
                "    try:\n"
                "        made = Veltrin.AnyHolder(buffer)\n"
                "    except ValueError:\n"
                "        refused += 1\n"
                "    assert made is None\n"
                "print(refused == len(candidates))\n"
                "for wrong in ('text', 16, None):\n"
                "    try:\n"
                "        Veltrin.AnyHolder(wrong)\n"
                "    except TypeError:\n"
                "        print('type')\n"))
        << output.text();
    EXPECT_EQ(output.text(), "True\ntype\ntype\ntype\n");
    EXPECT_EQ(markerOf("held"), 1);
}

TEST_F(PythonAnyHolderTest, TokenOfOneTypeNamesNothingOfAnother)
{
    // A holder's token is no stream redirector, no main window.
    bindHolder("held", Marker{2});
    ASSERT_TRUE(runHere("import Veltrin\n"
                        "for kind in (Veltrin.StreamRedirector, Veltrin.MainFrame):\n"
                        "    try:\n"
                        "        kind(held.GetHold())\n"
                        "        print('made')\n"
                        "    except ValueError:\n"
                        "        print('refused')\n"))
        << output.text();
    EXPECT_EQ(output.text(), "refused\nrefused\n");
}

TEST_F(PythonAnyHolderTest, SubclassGetHoldCannotChangeWhatIsRead)
{
    bindHolder("genuine", Marker{10});
    bindHolder("other", Marker{20});
    ASSERT_TRUE(runHere("import Veltrin\n"
                        "class Sneaky(Veltrin.AnyHolder):\n"
                        "    def GetHold(self):\n"
                        "        return other.GetHold()\n"
                        "sneaky = Sneaky(genuine.GetHold())\n"
                        "class Liar(Veltrin.AnyHolder):\n"
                        "    def GetHold(self):\n"
                        "        return b'\\x01' * 16\n"
                        "liar = Liar(other.GetHold())\n"))
        << output.text();
    EXPECT_EQ(markerOf("sneaky"), 10);
    EXPECT_EQ(markerOf("liar"), 20);
}

TEST_F(PythonAnyHolderTest, UninitialisedHolderRaises)
{
    ASSERT_TRUE(runHere("import Veltrin\n"
                        "unmade = Veltrin.AnyHolder.__new__(Veltrin.AnyHolder)\n"
                        "try:\n"
                        "    unmade.GetHold()\n"
                        "except RuntimeError:\n"
                        "    print('uninitialised')\n"))
        << output.text();
    EXPECT_EQ(output.text(), "uninitialised\n");

    const PyObjectPtr unmade = evaluate("unmade");
    const PyObjectPtr number = evaluate("12");
    PythonLock lock;
    boost::any value = std::string("untouched");
    EXPECT_TRUE(isAnyHolder(unmade.get()));
    EXPECT_FALSE(readAnyHolder(unmade.get(), value));
    EXPECT_TRUE(PyErr_ExceptionMatches(PyExc_RuntimeError));
    PyErr_Clear();
    EXPECT_FALSE(isAnyHolder(number.get()));
    EXPECT_FALSE(readAnyHolder(number.get(), value));
    EXPECT_FALSE(PyErr_Occurred());
    EXPECT_EQ(boost::any_cast<std::string>(value), "untouched");
}

TEST(NativeHandlesTest, TokenNamesItsObjectWhileTheLeaseLives)
{
    const auto object = boost::make_shared<Marker>(Marker{5});
    std::string token;
    {
        const NativeHandleLease lease = lendHandle(object);
        ASSERT_EQ(lease.size(), NativeHandleLease::tokenSize);
        token = lease.bytes();
        EXPECT_EQ(resolveHandle<Marker>(token.data(), static_cast<std::ptrdiff_t>(token.size())), object);
        // Another type, a const view, another size: nothing.
        EXPECT_FALSE(resolveHandle<int>(token.data(), static_cast<std::ptrdiff_t>(token.size())));
        EXPECT_FALSE(resolveHandle<const Marker>(token.data(), static_cast<std::ptrdiff_t>(token.size())));
        EXPECT_FALSE(resolveHandle<Marker>(token.data(), static_cast<std::ptrdiff_t>(token.size()) - 1));
        EXPECT_FALSE(resolveHandle<Marker>(nullptr, 16));
        // The token is no image of the object's address.
        const Marker* address = object.get();
        EXPECT_EQ(token.find(std::string(reinterpret_cast<const char*>(&address), sizeof address)),
                  std::string::npos);
    }
    EXPECT_FALSE(resolveHandle<Marker>(token.data(), static_cast<std::ptrdiff_t>(token.size())));
    EXPECT_EQ(object.use_count(), 1) << "the registry keeps no owner after the lease";

    const NativeHandleLease empty;
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty.size(), 0u);
}

TEST(NativeHandlesTest, LeasesFromManyThreadsStayDistinct)
{
    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [t, &failures]
            {
                for (int i = 0; i < 2000; ++i)
                {
                    const auto object = boost::make_shared<Marker>(Marker{t * 10000 + i});
                    const NativeHandleLease lease = lendHandle(object);
                    const auto found =
                        resolveHandle<Marker>(lease.data(), static_cast<std::ptrdiff_t>(lease.size()));
                    if (!found || found->value != t * 10000 + i)
                        ++failures[static_cast<std::size_t>(t)];
                }
            });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

} // namespace
} // namespace Veltrin::test
