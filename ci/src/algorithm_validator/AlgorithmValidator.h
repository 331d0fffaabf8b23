#pragma once

// A node of the validator graph: one step of a project's computation, linked to
// the nodes it reads (inputs, observed through weak references) and to the
// nodes that read it (outputs, kept alive by this node).
//
// Recomputation is lazy. A change marks only the node it touches invalid and
// dirty. `validate()` of a concrete node first validates its inputs, then
// recomputes when it is invalid; a node that recomputed marks its direct
// outputs invalid, so that they recompute when they are validated in turn.
// The dirty flag means "edited since the last save, load or clean-up": a
// recomputation edits nothing, so it leaves the flags as they are.
//
// Contract of a concrete node's `validate()`:
//   1. validate the inputs with `validateInputs()`; return false when one fails;
//   2. return true when the node is still valid;
//   3. check the wiring (throw Error(1) on a mismatch), compute the result from
//      the inputs, reporting progress with `notifySteps()`;
//   4. finish with `AlgorithmValidator::validate()`.
//
// Nodes hold no lock: a chain must not be rewired or edited while a thread
// validates it; only `stop()` may be called from another thread.

#include <boost/enable_shared_from_this.hpp>
#include <boost/function.hpp>
#include <boost/serialization/access.hpp>
#include <boost/serialization/assume_abstract.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/version.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ci
{

class AlgorithmValidator : public boost::enable_shared_from_this<AlgorithmValidator>
{
public:
    // Thrown from `validate()` by a step that is wired wrongly: another number of
    // inputs or outputs than it needs, or a node of the wrong kind at one end.
    // The only code in use is 1.
    struct Error
    {
        explicit Error(int errorCode) : code(errorCode) {}
        int code;
    };

    using ValidationNotifier = boost::function0<void>;
    // (step count, message): a positive count is that many steps done since the
    // previous call, zero changes only the message, a negative count restarts
    // the progress with its absolute value as the new total. An empty message
    // keeps the previous text.
    using StepNotifier = boost::function2<void, int, const std::wstring&>;

    AlgorithmValidator();
    explicit AlgorithmValidator(const std::string& name);
    // A node in the initial state to which `other` is then assigned.
    AlgorithmValidator(const AlgorithmValidator& other);
    // Copies the name, the valid flag and the notifiers; the target becomes
    // dirty and loses its links (its former neighbours are not touched).
    AlgorithmValidator& operator=(const AlgorithmValidator& other);

    virtual ~AlgorithmValidator();
    // Marks the node valid and clean; concrete nodes reset their data first.
    virtual void clear();
    // The base step: when invalid, runs the validation notifiers, marks the
    // direct outputs invalid and sets the just-validated flag; then marks the
    // node valid and returns true.
    virtual bool validate();
    virtual bool isStoppable() const;
    virtual void stop();
    // The number of progress steps the node reports when it recomputes; 0 while
    // it is valid or when it reports none.
    virtual int getRequiredSteps() const = 0;

    const std::string& getName() const { return name; }
    bool isValid() const { return valid; }
    bool isDirty() const { return dirty; }
    // Returns the just-validated flag and clears it.
    bool justValidated() const;
    // This node only: invalid and dirty.
    void invalidate();
    // This node only: invalid, without the edit mark. For a computation asked
    // for again over the same inputs (a new run of a simulation).
    void requestRecomputation() { valid = false; }

    // True when this node and every live node upstream of it are valid.
    bool isHierarichyValid() const;
    // True when this node or any node downstream of it is dirty.
    bool isSubtreeDirty() const;
    // Sets the dirty flag of this node only.
    void makeDirty(bool makeDirty) { dirty = makeDirty; }
    // Sets the dirty flag of this node and of every node downstream of it.
    void makeSubtreeDirty(bool makeDirty);
    // Every node downstream of `roots`, the roots included, each once; the walk
    // does not enter the nodes of `stops`.
    static std::vector<boost::shared_ptr<AlgorithmValidator>>
    collectDownstream(const std::vector<boost::shared_ptr<AlgorithmValidator>>& roots,
                      const std::vector<boost::shared_ptr<AlgorithmValidator>>& stops = {});

    void setValidationNotifier(const ValidationNotifier& notifier);
    void addValidationNotifier(const ValidationNotifier& notifier);
    // Removes every validation notifier (an empty notifier would be called).
    void clearValidationNotifiers();
    std::size_t getNumValidationNotifiers() const { return validationNotifiers.size(); }
    // Installs the notifier on this node and every node upstream; an empty one
    // removes it from all of them. An expired input raises boost::bad_weak_ptr
    // before any node is changed.
    void setStepNotifier(const StepNotifier& notifier);
    // The steps that validating this node will report: its own plus those of
    // its inputs, an upstream node counted once per path that reaches it
    // (saturating at INT_MAX). An expired input raises boost::bad_weak_ptr, and
    // links that form a cycle throw Error(1).
    int getTotalRequiredSteps() const;

    const std::vector<boost::weak_ptr<AlgorithmValidator>>& getInValidators() const { return inValidators; }
    const std::vector<boost::shared_ptr<AlgorithmValidator>>& getOutValidators() const
    {
        return outValidators;
    }
    const std::map<std::string, int>& getInBindMap() const { return inBindMap; }
    const std::map<std::string, int>& getOutBindMap() const { return outBindMap; }

    // The input bound to `bindName` (expired or not), else the first live input
    // whose node name is `bindName`, else an empty reference.
    boost::weak_ptr<AlgorithmValidator> getInValidator(const std::string& bindName) const;
    // The output bound to `bindName`, else the first output whose node name is
    // `bindName`, else null.
    boost::shared_ptr<AlgorithmValidator> getOutValidator(const std::string& bindName) const;

    // Links dst below src without bind names; false (and no change) when dst is
    // already an output of src or either node is null. Marks both invalid and dirty.
    static bool connect(const boost::shared_ptr<AlgorithmValidator>& src,
                        const boost::shared_ptr<AlgorithmValidator>& dst);
    // Links dst below src; src is known to dst as the input `inName`, dst to src
    // as the output `outName`. False (and no change) when either name is already
    // bound on its side; two nodes may be linked more than once this way.
    static bool connect(const boost::shared_ptr<AlgorithmValidator>& src,
                        const boost::shared_ptr<AlgorithmValidator>& dst, const std::string& inName,
                        const std::string& outName);
    // Removes every link from src to dst, with their bind names.
    static void disconnect(const boost::shared_ptr<AlgorithmValidator>& src,
                           const boost::shared_ptr<AlgorithmValidator>& dst);
    // Removes the link bound as `outName` on src and `inName` on dst, only when
    // both bound entries belong to one link between the two nodes (the output
    // is dst and the input is src); otherwise changes nothing.
    static void disconnect(const boost::shared_ptr<AlgorithmValidator>& src,
                           const boost::shared_ptr<AlgorithmValidator>& dst, const std::string& inName,
                           const std::string& outName);
    // True when the two nodes are linked in either direction.
    static bool connected(const boost::shared_ptr<AlgorithmValidator>& a,
                          const boost::shared_ptr<AlgorithmValidator>& b);
    // Remove one end of a link (the caller removes the other end): the entry at
    // `index`, its bind name, and one off every higher bound index. The node
    // becomes invalid and dirty. An index outside the list changes nothing.
    static void disconnectInValidator(const boost::shared_ptr<AlgorithmValidator>& node, int index);
    static void disconnectOutValidator(const boost::shared_ptr<AlgorithmValidator>& node, int index);

    // Removes the inputs that expired and the null outputs. The node must be
    // owned by a boost::shared_ptr (boost::bad_weak_ptr otherwise).
    void purgeNullConnections();

    // The valid and dirty flags of a node and of every live node upstream of
    // it, taken before a rewiring that changes none of their results (a reader
    // linked below them, their entries moved to an equal shared source) and
    // put back by restore(). Linking and unlinking mark both ends invalid,
    // which would otherwise turn current results into stale ones.
    class UpstreamFlags
    {
    public:
        explicit UpstreamFlags(const boost::shared_ptr<AlgorithmValidator>& node);
        // The same for several nodes at once, each node counted once.
        explicit UpstreamFlags(const std::vector<boost::shared_ptr<AlgorithmValidator>>& nodes);
        void restore() const;

    private:
        struct Flags
        {
            boost::shared_ptr<AlgorithmValidator> node;
            bool valid;
            bool dirty;
        };
        std::vector<Flags> flags;
    };

    // The valid flags of a set of nodes, taken once and put back on request on
    // the nodes still alive; it keeps no node alive.
    class ValidFlags
    {
    public:
        ValidFlags() = default;
        explicit ValidFlags(const std::vector<boost::shared_ptr<AlgorithmValidator>>& nodes);
        void restore() const;
        // Whether a node still alive that was invalid when the flags were taken is valid now.
        bool anyValidatedSince() const;
        // Whether no node still alive has set out to compute since the flags were taken.
        bool noneComputedSince() const;

    private:
        struct Flag
        {
            boost::weak_ptr<AlgorithmValidator> node;
            bool valid;
            std::uint64_t computations;
        };
        std::vector<Flag> flags;
    };

protected:
    // Step 1 of the contract: validates each input in order and returns false
    // at the first that fails. Expired inputs are skipped with `skipExpired`,
    // and raise boost::bad_weak_ptr otherwise; links that form a cycle throw
    // Error(1). Within one validation, an input that was validated along one
    // path and is still valid is not walked again along the others, so graphs
    // with many paths validate in linear time.
    bool validateInputs(bool skipExpired);

    // Calls the step notifier when one is installed.
    void notifySteps(int steps, const std::wstring& message) const;

    // For loaders, which read a record into a scratch node and take it over
    // only once all of it was read and checked, so that a refused record
    // leaves the receiving node as it was: exchanges the stored part of the
    // base (name, valid flag, links and bind names) with `loaded`'s. The
    // receiving node is clean afterwards, as after every load; notifiers and
    // validation state stay with their nodes.
    void takeOverStoredPart(AlgorithmValidator& loaded) noexcept;

    // The whole archive form of a node that stores only that part, loaded the
    // same way. Defined in AlgorithmValidatorStoredPart.h.
    template <class Node, class Archive>
    static void serializeStoredPartOnly(Node& node, Archive& ar);

    std::string name;
    bool valid = true;
    bool dirty = false;
    mutable bool justValidatedFlag = false;
    std::vector<boost::weak_ptr<AlgorithmValidator>> inValidators;
    std::vector<boost::shared_ptr<AlgorithmValidator>> outValidators;
    std::map<std::string, int> inBindMap;
    std::map<std::string, int> outBindMap;
    std::vector<ValidationNotifier> validationNotifiers;
    StepNotifier stepNotifier;

private:
    friend class boost::serialization::access;
    // Members "name", "valid", "inValidators", "outValidators", "inBindMap",
    // "outBindMap". The node is clean after saving and after loading.
    template <class Archive> void serialize(Archive& ar, unsigned int version);

    // The validation in which this node was last validated through
    // `validateInputs` (0: none).
    std::uint64_t validationPass = 0;
    // Set while this node validates as the input of another node.
    bool validationInProgress = false;
    // How often this node set out to compute (a validation begun while it was
    // invalid); never stored. Written by the thread that validates the node,
    // read by ValidFlags while no thread does.
    std::uint64_t computations = 0;
};

} // namespace ci

BOOST_SERIALIZATION_ASSUME_ABSTRACT(ci::AlgorithmValidator)
BOOST_CLASS_VERSION(ci::AlgorithmValidator, 1)
BOOST_CLASS_EXPORT_KEY2(ci::AlgorithmValidator, "ci_algorithm_validator")
