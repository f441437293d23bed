/*
 * Turns a page value into its name by searching the enum's registered entries.
 */
#include "screens/UIPage.h"

#include <string>

namespace Rotmarch {

const char* UIPageName(UIPage page) {
    for (const auto& [name, value] : EngineEnumEntries(static_cast<UIPage*>(nullptr)))
        if (value == page) return name.data();
    return "(no page)";
}

}  // namespace Rotmarch
