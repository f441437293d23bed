#pragma once
// Reusable lists for code whose callbacks may call the same code again (a handler sending a
// message, an OnEnable activating another tree): each nesting level has its own vector, kept with
// its capacity for the next call, so steady calls do not allocate. Main thread only.
#include <cstddef>
#include <deque>
#include <vector>

namespace engine {

template <class T>
class NestedScratch {
public:
    // The list of the current nesting level, empty, for as long as the lease lives.
    class Lease {
    public:
        explicit Lease(NestedScratch& s)
            : s_(s), list_(s.depth_ < s.lists_.size() ? s.lists_[s.depth_] : s.lists_.emplace_back()) {
            ++s_.depth_;
        }
        ~Lease() {
            list_.clear();
            --s_.depth_;
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        std::vector<T>& operator*() const { return list_; }
        std::vector<T>* operator->() const { return &list_; }

    private:
        NestedScratch& s_;
        std::vector<T>& list_;
    };

private:
    std::deque<std::vector<T>> lists_;  // a deque keeps its elements in place as it grows
    size_t depth_ = 0;
};

}  // namespace engine
