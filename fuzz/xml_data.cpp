// The game's XML records in the persistent data folder, read as the achievements read theirs
// (XMLDataMgr::LoadData of "<name>.xml"), and any text read as the record type its root names.
// A record that reads is written again and read back to the same text.
#include <any>
#include <string>
#include <typeindex>
#include <vector>

#include "core/AchievementInfo.h"
#include "core/XMLDataMgr.h"
#include "core/XmlHelper.h"
#include "engine/core/Files.h"
#include "fuzz/support/FuzzSupport.h"

namespace {
using fuzzsupport::Fail;
using Rotmarch::XmlHelper;

// Checks that a record survives writing: it is written to text, read back as the same type and
// written a second time, and the two texts are compared, so the record types need no comparison of
// their own. The type has to be one of the three the entry point lists, since whatever is not an
// item or an info is taken for the vector.
void RoundTrip(std::type_index type, const std::any& record) {
    const void* p = nullptr;
    if (type == typeid(Rotmarch::AchievementItem))
        p = std::any_cast<Rotmarch::AchievementItem>(&record);
    else if (type == typeid(Rotmarch::AchievementInfo))
        p = std::any_cast<Rotmarch::AchievementInfo>(&record);
    else
        p = std::any_cast<std::vector<Rotmarch::AchievementInfo>>(&record);
    // The pointer form of any_cast gives null instead of throwing when the stored type differs, so
    // a mismatch is reported here.
    if (!p) Fail("a record read as another type");
    const std::string text = XmlHelper::SerializeAny(type, p, XmlHelper::DefEncoding);
    const std::any again = XmlHelper::ParseAs(type, text, "written record");
    if (!again.has_value()) Fail("a record written does not read back:\n" + text);
    const void* q =
        type == typeid(Rotmarch::AchievementItem)
            ? static_cast<const void*>(std::any_cast<Rotmarch::AchievementItem>(&again))
        : type == typeid(Rotmarch::AchievementInfo)
            ? static_cast<const void*>(std::any_cast<Rotmarch::AchievementInfo>(&again))
            : static_cast<const void*>(std::any_cast<std::vector<Rotmarch::AchievementInfo>>(&again));
    if (XmlHelper::SerializeAny(type, q, XmlHelper::DefEncoding) != text)
        Fail("a record written reads back different:\n" + text);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Start(fuzzsupport::Assets::Scratch);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::NextInput();
    std::filesystem::path file;
    // LoadData is asked for the same name below, so the bytes have to go to the path this call
    // fills in.
    if (!Rotmarch::XMLDataMgr::FileFor("FuzzRecord", file)) Fail("the record file name was refused");
    fuzzsupport::WriteFile(file, data, size);
    const std::type_index types[] = {typeid(Rotmarch::AchievementItem), typeid(Rotmarch::AchievementInfo),
                                     typeid(std::vector<Rotmarch::AchievementInfo>)};
    // The one file is read as each type in turn. An empty result means the text was refused as
    // that type, which is a normal outcome; a record that did load must pass the round trip.
    for (std::type_index type : types) {
        const std::any record = Rotmarch::XMLDataMgr::instance().LoadData(type, "FuzzRecord");
        if (record.has_value()) RoundTrip(type, record);
    }
    (void)XmlHelper::ParseUnknown(fuzzsupport::Text(data, size));
    return 0;
}
