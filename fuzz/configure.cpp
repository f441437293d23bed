// The 2D toolkit's sectioned key-value text. A text that loads is written and loaded again: the
// second load must succeed and write the same text (the first may drop what cannot be kept, such
// as values before any section). Every value is read back through the getters.
#include <string>

#include "fuzz/support/FuzzSupport.h"
#include "legacy2d/Configure.h"

namespace {
using fuzzsupport::Fail;
using legacy2d::Configure;

void ReadEverything(const Configure& c) {
    for (const Configure::Section& s : c.sections())
        for (const Configure::Value& v : s.values) {
            (void)c.GetSingle(s.section, v.key);
            for (int i = -1; i <= c.CountArray(s.section, v.key); ++i) (void)c.GetArray(s.section, v.key, i);
            const int rows = c.CountArray2(s.section, v.key);
            for (int i = -1; i <= rows; ++i)
                for (int j = -1; j <= c.CountArray2(s.section, v.key, i); ++j)
                    (void)c.GetArray2(s.section, v.key, i, j);
        }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Configure first;
    if (!first.Load(std::string(fuzzsupport::Text(data, size)))) {
        if (first.LastError().rfind("line ", 0) != 0) Fail("a failed load does not name its line");
        return 0;
    }
    ReadEverything(first);
    const std::string written = first.Save();
    Configure second;
    if (!second.Load(written)) Fail("a written text does not load: " + second.LastError() + "\n" + written);
    if (second.Save() != written) Fail("a written text loads back different:\n" + written);
    return 0;
}
