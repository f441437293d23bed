// One engine runs at a time. A benchmark that keeps its engine alive between runs (the battle
// frames' shared arena) says how to stop it; a fixture about to start an engine stops it first,
// whatever order the benchmarks run in.
#pragma once

namespace benchsupport {

using StopKept = void (*)();

inline StopKept& KeptEngine() {
    static StopKept stop = nullptr;
    return stop;
}

inline void StopKeptEngine() {
    if (StopKept stop = KeptEngine()) {
        KeptEngine() = nullptr;
        stop();
    }
}

}  // namespace benchsupport
