#include "algorithm_validator/AlgorithmValidator.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace ci
{

namespace
{

// Identifies one validation so that `validateInputs` can tell which nodes it
// has already walked. Ids are unique across threads (atomic counter); the
// nesting depth and the current id belong to the validating thread.
std::atomic<std::uint64_t> nextAlgorithmValidatorPass{1};
thread_local std::uint64_t currentAlgorithmValidatorPass = 0;
thread_local int algorithmValidatorPassDepth = 0;

// The outermost `validateInputs` on a thread opens a new validation.
class AlgorithmValidatorPassScope
{
public:
    AlgorithmValidatorPassScope()
    {
        if (algorithmValidatorPassDepth++ == 0)
            currentAlgorithmValidatorPass = nextAlgorithmValidatorPass.fetch_add(1);
    }
    ~AlgorithmValidatorPassScope() { --algorithmValidatorPassDepth; }

    AlgorithmValidatorPassScope(const AlgorithmValidatorPassScope&) = delete;
    AlgorithmValidatorPassScope& operator=(const AlgorithmValidatorPassScope&) = delete;

    std::uint64_t id() const { return currentAlgorithmValidatorPass; }
};

bool validatorBindIndexValid(int index, std::size_t size)
{
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

// Erases the entry at `index` of a link list and renumbers the bind map.
template <class Links>
void eraseValidatorLinkEnd(Links& links, std::map<std::string, int>& bindMap, int index)
{
    links.erase(links.begin() + index);
    for (auto it = bindMap.begin(); it != bindMap.end(); ++it)
    {
        if (it->second == index)
        {
            bindMap.erase(it);
            break;
        }
    }
    for (auto& bound : bindMap)
    {
        if (bound.second > index)
            --bound.second;
    }
}

} // namespace

AlgorithmValidator::AlgorithmValidator() = default;

AlgorithmValidator::AlgorithmValidator(const std::string& nodeName) : name(nodeName) {}

AlgorithmValidator::AlgorithmValidator(const AlgorithmValidator& other)
    : boost::enable_shared_from_this<AlgorithmValidator>()
{
    *this = other;
}

AlgorithmValidator& AlgorithmValidator::operator=(const AlgorithmValidator& other)
{
    if (this == &other)
        return *this;
    name = other.name;
    valid = other.valid;
    validationNotifiers = other.validationNotifiers;
    stepNotifier = other.stepNotifier;
    dirty = true;
    inValidators.clear();
    outValidators.clear();
    inBindMap.clear();
    outBindMap.clear();
    return *this;
}

AlgorithmValidator::~AlgorithmValidator() = default;

void AlgorithmValidator::takeOverStoredPart(AlgorithmValidator& loaded) noexcept
{
    name.swap(loaded.name);
    std::swap(valid, loaded.valid);
    inValidators.swap(loaded.inValidators);
    outValidators.swap(loaded.outValidators);
    inBindMap.swap(loaded.inBindMap);
    outBindMap.swap(loaded.outBindMap);
    dirty = false;
}

void AlgorithmValidator::clear()
{
    valid = true;
    dirty = false;
}

bool AlgorithmValidator::validate()
{
    if (!valid)
    {
        ++computations;
        // Index loops: a notifier may append notifiers, which would invalidate iterators.
        for (std::size_t i = 0; i < validationNotifiers.size(); ++i)
            validationNotifiers[i]();
        for (std::size_t i = 0; i < outValidators.size(); ++i)
        {
            if (outValidators[i])
                outValidators[i]->valid = false;
        }
        justValidatedFlag = true;
    }
    valid = true;
    return true;
}

bool AlgorithmValidator::isStoppable() const
{
    return false;
}

void AlgorithmValidator::stop() {}

bool AlgorithmValidator::justValidated() const
{
    const bool was = justValidatedFlag;
    justValidatedFlag = false;
    return was;
}

void AlgorithmValidator::invalidate()
{
    valid = false;
    dirty = true;
}

bool AlgorithmValidator::isHierarichyValid() const
{
    // Each node once, however many paths reach it; the answer is the same as
    // a walk along every path.
    std::unordered_set<const AlgorithmValidator*> visited{this};
    std::vector<const AlgorithmValidator*> pending{this};
    while (!pending.empty())
    {
        const AlgorithmValidator* node = pending.back();
        pending.pop_back();
        if (!node->valid)
            return false;
        for (const auto& weakInput : node->inValidators)
        {
            const boost::shared_ptr<AlgorithmValidator> input = weakInput.lock();
            if (input && visited.insert(input.get()).second)
                pending.push_back(input.get());
        }
    }
    return true;
}

AlgorithmValidator::UpstreamFlags::UpstreamFlags(const boost::shared_ptr<AlgorithmValidator>& node)
    : UpstreamFlags(std::vector<boost::shared_ptr<AlgorithmValidator>>{node})
{
}

AlgorithmValidator::UpstreamFlags::UpstreamFlags(
    const std::vector<boost::shared_ptr<AlgorithmValidator>>& nodes)
{
    std::unordered_set<const AlgorithmValidator*> visited;
    std::vector<boost::shared_ptr<AlgorithmValidator>> pending;
    for (const auto& node : nodes)
        if (node && visited.insert(node.get()).second)
            pending.push_back(node);
    while (!pending.empty())
    {
        boost::shared_ptr<AlgorithmValidator> current = std::move(pending.back());
        pending.pop_back();
        for (const auto& weakInput : current->inValidators)
        {
            boost::shared_ptr<AlgorithmValidator> input = weakInput.lock();
            if (input && visited.insert(input.get()).second)
                pending.push_back(std::move(input));
        }
        flags.push_back(Flags{current, current->valid, current->dirty});
    }
}

void AlgorithmValidator::UpstreamFlags::restore() const
{
    for (const Flags& entry : flags)
    {
        entry.node->valid = entry.valid;
        entry.node->dirty = entry.dirty;
    }
}

bool AlgorithmValidator::isSubtreeDirty() const
{
    std::unordered_set<const AlgorithmValidator*> visited{this};
    std::vector<const AlgorithmValidator*> pending{this};
    while (!pending.empty())
    {
        const AlgorithmValidator* node = pending.back();
        pending.pop_back();
        if (node->dirty)
            return true;
        for (const auto& output : node->outValidators)
        {
            if (output && visited.insert(output.get()).second)
                pending.push_back(output.get());
        }
    }
    return false;
}

void AlgorithmValidator::makeSubtreeDirty(bool makeDirty)
{
    std::unordered_set<AlgorithmValidator*> visited{this};
    std::vector<AlgorithmValidator*> pending{this};
    while (!pending.empty())
    {
        AlgorithmValidator* node = pending.back();
        pending.pop_back();
        node->dirty = makeDirty;
        for (const auto& output : node->outValidators)
        {
            if (output && visited.insert(output.get()).second)
                pending.push_back(output.get());
        }
    }
}

std::vector<boost::shared_ptr<AlgorithmValidator>>
AlgorithmValidator::collectDownstream(const std::vector<boost::shared_ptr<AlgorithmValidator>>& roots,
                                      const std::vector<boost::shared_ptr<AlgorithmValidator>>& stops)
{
    std::unordered_set<const AlgorithmValidator*> seen;
    for (const auto& stop : stops)
        if (stop)
            seen.insert(stop.get());
    std::vector<boost::shared_ptr<AlgorithmValidator>> found;
    std::vector<boost::shared_ptr<AlgorithmValidator>> pending;
    for (const auto& root : roots)
        if (root && seen.insert(root.get()).second)
            pending.push_back(root);
    while (!pending.empty())
    {
        boost::shared_ptr<AlgorithmValidator> node = std::move(pending.back());
        pending.pop_back();
        for (const auto& output : node->outValidators)
            if (output && seen.insert(output.get()).second)
                pending.push_back(output);
        found.push_back(std::move(node));
    }
    return found;
}

AlgorithmValidator::ValidFlags::ValidFlags(const std::vector<boost::shared_ptr<AlgorithmValidator>>& nodes)
{
    flags.reserve(nodes.size());
    for (const auto& node : nodes)
        if (node)
            flags.push_back(Flag{node, node->valid, node->computations});
}

void AlgorithmValidator::ValidFlags::restore() const
{
    for (const Flag& flag : flags)
        if (const auto node = flag.node.lock())
            node->valid = flag.valid;
}

bool AlgorithmValidator::ValidFlags::anyValidatedSince() const
{
    for (const Flag& flag : flags)
        if (!flag.valid)
            if (const auto node = flag.node.lock(); node && node->valid)
                return true;
    return false;
}

bool AlgorithmValidator::ValidFlags::noneComputedSince() const
{
    for (const Flag& flag : flags)
        if (const auto node = flag.node.lock(); node && node->computations != flag.computations)
            return false;
    return true;
}

void AlgorithmValidator::setValidationNotifier(const ValidationNotifier& notifier)
{
    validationNotifiers.assign(1, notifier);
}

void AlgorithmValidator::addValidationNotifier(const ValidationNotifier& notifier)
{
    validationNotifiers.push_back(notifier);
}

void AlgorithmValidator::clearValidationNotifiers()
{
    validationNotifiers.clear();
}

void AlgorithmValidator::setStepNotifier(const StepNotifier& notifier)
{
    // Collect first, so that an expired input leaves every node as it was.
    std::unordered_set<AlgorithmValidator*> visited{this};
    std::vector<AlgorithmValidator*> upstream{this};
    std::vector<boost::shared_ptr<AlgorithmValidator>> keepAlive;
    for (std::size_t next = 0; next < upstream.size(); ++next)
    {
        for (const auto& weakInput : upstream[next]->inValidators)
        {
            boost::shared_ptr<AlgorithmValidator> input(weakInput); // throws boost::bad_weak_ptr when expired
            if (visited.insert(input.get()).second)
            {
                upstream.push_back(input.get());
                keepAlive.push_back(std::move(input));
            }
        }
    }
    for (AlgorithmValidator* node : upstream)
        node->stepNotifier = notifier;
}

int AlgorithmValidator::getTotalRequiredSteps() const
{
    // total(node) = own steps + sum of total(input) over the inputs: the count
    // of every path, computed once per node (post-order, without recursion).
    enum class Visit
    {
        expanding,
        done
    };
    std::unordered_map<const AlgorithmValidator*, Visit> state;
    std::unordered_map<const AlgorithmValidator*, long long> totals;
    std::vector<std::pair<const AlgorithmValidator*, bool>> pending{{this, false}};
    std::vector<boost::shared_ptr<AlgorithmValidator>> keepAlive;
    while (!pending.empty())
    {
        const auto [node, inputsDone] = pending.back();
        pending.pop_back();
        if (!inputsDone)
        {
            if (state.count(node))
                continue;
            state[node] = Visit::expanding;
            pending.emplace_back(node, true);
            for (auto it = node->inValidators.rbegin(); it != node->inValidators.rend(); ++it)
            {
                boost::shared_ptr<AlgorithmValidator> input(*it); // throws boost::bad_weak_ptr when expired
                const auto seen = state.find(input.get());
                if (seen != state.end() && seen->second == Visit::expanding)
                    throw Error(1); // the links form a cycle
                if (seen == state.end())
                    pending.emplace_back(input.get(), false);
                keepAlive.push_back(std::move(input));
            }
            continue;
        }
        long long total = node->getRequiredSteps();
        for (const auto& weakInput : node->inValidators)
            total = std::min<long long>(total + totals.at(weakInput.lock().get()), INT_MAX);
        totals.emplace(node, total);
        state[node] = Visit::done;
    }
    return static_cast<int>(totals.at(this));
}

boost::weak_ptr<AlgorithmValidator> AlgorithmValidator::getInValidator(const std::string& bindName) const
{
    const auto bound = inBindMap.find(bindName);
    if (bound != inBindMap.end() && validatorBindIndexValid(bound->second, inValidators.size()))
        return inValidators[bound->second];
    for (const auto& weakInput : inValidators)
    {
        const boost::shared_ptr<AlgorithmValidator> input = weakInput.lock();
        if (input && input->name == bindName)
            return weakInput;
    }
    return boost::weak_ptr<AlgorithmValidator>();
}

boost::shared_ptr<AlgorithmValidator> AlgorithmValidator::getOutValidator(const std::string& bindName) const
{
    const auto bound = outBindMap.find(bindName);
    if (bound != outBindMap.end() && validatorBindIndexValid(bound->second, outValidators.size()))
        return outValidators[bound->second];
    for (const auto& output : outValidators)
    {
        if (output && output->name == bindName)
            return output;
    }
    return boost::shared_ptr<AlgorithmValidator>();
}

bool AlgorithmValidator::connect(const boost::shared_ptr<AlgorithmValidator>& src,
                                 const boost::shared_ptr<AlgorithmValidator>& dst)
{
    if (!src || !dst)
        return false;
    if (std::find(src->outValidators.begin(), src->outValidators.end(), dst) != src->outValidators.end())
        return false;
    src->outValidators.push_back(dst);
    dst->inValidators.push_back(src);
    src->invalidate();
    dst->invalidate();
    return true;
}

bool AlgorithmValidator::connect(const boost::shared_ptr<AlgorithmValidator>& src,
                                 const boost::shared_ptr<AlgorithmValidator>& dst, const std::string& inName,
                                 const std::string& outName)
{
    if (!src || !dst)
        return false;
    if (src->outBindMap.count(outName) || dst->inBindMap.count(inName))
        return false;
    src->outValidators.push_back(dst);
    dst->inValidators.push_back(src);
    src->invalidate();
    dst->invalidate();
    src->outBindMap[outName] = static_cast<int>(src->outValidators.size()) - 1;
    dst->inBindMap[inName] = static_cast<int>(dst->inValidators.size()) - 1;
    return true;
}

void AlgorithmValidator::disconnect(const boost::shared_ptr<AlgorithmValidator>& src,
                                    const boost::shared_ptr<AlgorithmValidator>& dst)
{
    if (!src || !dst)
        return;
    for (std::size_t i = 0; i < src->outValidators.size();)
    {
        if (src->outValidators[i] == dst)
            disconnectOutValidator(src, static_cast<int>(i));
        else
            ++i;
    }
    // An expired input cannot be src (src is alive): it is left for
    // purgeNullConnections instead of aborting halfway through the removal.
    for (std::size_t i = 0; i < dst->inValidators.size();)
    {
        if (dst->inValidators[i].lock() == src)
            disconnectInValidator(dst, static_cast<int>(i));
        else
            ++i;
    }
}

void AlgorithmValidator::disconnect(const boost::shared_ptr<AlgorithmValidator>& src,
                                    const boost::shared_ptr<AlgorithmValidator>& dst,
                                    const std::string& inName, const std::string& outName)
{
    if (!src || !dst)
        return;
    const auto outBound = src->outBindMap.find(outName);
    const auto inBound = dst->inBindMap.find(inName);
    if (outBound == src->outBindMap.end() || inBound == dst->inBindMap.end())
        return;
    const int outIndex = outBound->second;
    const int inIndex = inBound->second;
    if (!validatorBindIndexValid(outIndex, src->outValidators.size()) ||
        !validatorBindIndexValid(inIndex, dst->inValidators.size()))
        return;
    // Two bound entries of different links would otherwise leave each of those
    // links recorded on one side only.
    if (src->outValidators[outIndex] != dst || dst->inValidators[inIndex].lock() != src)
        return;
    disconnectOutValidator(src, outIndex);
    disconnectInValidator(dst, inIndex);
}

bool AlgorithmValidator::connected(const boost::shared_ptr<AlgorithmValidator>& a,
                                   const boost::shared_ptr<AlgorithmValidator>& b)
{
    if (!a || !b)
        return false;
    const auto isIn = [](const std::vector<boost::shared_ptr<AlgorithmValidator>>& outputs,
                         const boost::shared_ptr<AlgorithmValidator>& node)
    { return std::find(outputs.begin(), outputs.end(), node) != outputs.end(); };
    return isIn(a->outValidators, b) || isIn(b->outValidators, a);
}

void AlgorithmValidator::disconnectInValidator(const boost::shared_ptr<AlgorithmValidator>& node, int index)
{
    if (!node || !validatorBindIndexValid(index, node->inValidators.size()))
        return;
    eraseValidatorLinkEnd(node->inValidators, node->inBindMap, index);
    node->invalidate();
}

void AlgorithmValidator::disconnectOutValidator(const boost::shared_ptr<AlgorithmValidator>& node, int index)
{
    if (!node || !validatorBindIndexValid(index, node->outValidators.size()))
        return;
    eraseValidatorLinkEnd(node->outValidators, node->outBindMap, index);
    node->invalidate();
}

void AlgorithmValidator::purgeNullConnections()
{
    const boost::shared_ptr<AlgorithmValidator> self = shared_from_this();
    for (;;)
    {
        const auto expired =
            std::find_if(inValidators.begin(), inValidators.end(),
                         [](const boost::weak_ptr<AlgorithmValidator>& w) { return w.expired(); });
        if (expired == inValidators.end())
            break;
        disconnectInValidator(self, static_cast<int>(expired - inValidators.begin()));
    }
    for (;;)
    {
        const auto null = std::find(outValidators.begin(), outValidators.end(), nullptr);
        if (null == outValidators.end())
            break;
        disconnectOutValidator(self, static_cast<int>(null - outValidators.begin()));
    }
}

bool AlgorithmValidator::validateInputs(bool skipExpired)
{
    // Step 1 of a node about to compute (step 2 returns for a valid one).
    if (!valid)
        ++computations;
    const AlgorithmValidatorPassScope pass;
    for (std::size_t i = 0; i < inValidators.size(); ++i)
    {
        boost::shared_ptr<AlgorithmValidator> input = inValidators[i].lock();
        if (!input)
        {
            if (skipExpired)
                continue;
            input = boost::shared_ptr<AlgorithmValidator>(inValidators[i]); // raises boost::bad_weak_ptr
        }
        // Walked along another path of this validation and unchanged since:
        // validating it again would only walk the same upstream nodes again.
        if (input->validationPass == pass.id() && input->valid)
            continue;
        // Reaching a node again while it is still validating its own inputs
        // means the links form a cycle (possible in a damaged file).
        if (input->validationInProgress)
            throw Error(1);
        input->validationInProgress = true;
        bool inputValid = false;
        try
        {
            inputValid = input->validate();
        }
        catch (...)
        {
            input->validationInProgress = false;
            throw;
        }
        input->validationInProgress = false;
        if (!inputValid)
            return false;
        input->validationPass = pass.id();
    }
    return true;
}

void AlgorithmValidator::notifySteps(int steps, const std::wstring& message) const
{
    if (stepNotifier)
        stepNotifier(steps, message);
}

} // namespace ci
