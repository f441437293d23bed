#pragma once
// A multicast event. Add returns a token; Remove takes it back (member callbacks cannot be
// compared, so tokens or an owner key stand in for "remove this listener"). Listeners added or
// removed while the event is being raised take effect for the next raise; a removed one is not
// called again even in the current raise.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    int Add(Fn fn, const void* owner = nullptr) {
        const int token = ++next_;
        entries_.push_back(std::make_shared<Entry>(Entry{token, owner, std::move(fn), false}));
        return token;
    }
    void Remove(int token) {
        for (auto& e : entries_)
            if (e->token == token) e->removed = true;
        Compact();
    }
    void RemoveOwner(const void* owner) {
        for (auto& e : entries_)
            if (e->owner == owner) e->removed = true;
        Compact();
    }
    void Clear() {
        for (auto& e : entries_) e->removed = true;
        Compact();
    }
    bool empty() const { return size() == 0; }
    size_t size() const {
        return static_cast<size_t>(
            std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->removed; }));
    }
    void operator()(Args... args) {
        ++raising_;
        const auto snapshot = entries_;
        for (auto& e : snapshot)
            if (!e->removed && e->fn) e->fn(args...);
        --raising_;
        Compact();
    }

private:
    struct Entry {
        int token;
        const void* owner;
        Fn fn;
        bool removed;
    };
    void Compact() {
        if (raising_) return;
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](auto& e) { return e->removed; }),
                       entries_.end());
    }
    std::vector<std::shared_ptr<Entry>> entries_;
    int next_ = 0;
    int raising_ = 0;
};

}  // namespace engine
