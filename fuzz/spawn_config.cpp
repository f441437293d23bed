// The enemy wave lists of the XML game configuration, read for a level as the older spawners ask:
// the first level, a middle one, one past the list (a random one of the last ten) and level 0.
#include "core/GameParametersXML.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Start(fuzzsupport::Assets::Scratch);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::NextInput();
    for (int level : {1, 3, 0, 1000}) {
        const auto config = Rotmarch::GameParametersXML::LoadFromText(fuzzsupport::Text(data, size),
                                                                      "config/config.xml", level);
        if (!config) continue;
        for (const Rotmarch::Wave& wave : config->Waves)
            for (const Rotmarch::Round& round : wave.Rounds)
                for (const Rotmarch::EnemyInfo& e : round.EnemyInfos)
                    if (static_cast<int>(e.EType) < 0 || e.EType >= Rotmarch::EnemyType::ZOMBIE_NUM)
                        fuzzsupport::Fail("an enemy of no known kind was read");
    }
    return 0;
}
