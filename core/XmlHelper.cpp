/*
 * Turns three achievement record types into XML text and back, choosing the code for each by C++
 * type or by root element name. Saving runs from SaveAny through SerializeAny, which builds UTF-8
 * text, to FromUtf8, which converts it to the encoding named in the declaration. Reading ends in
 * ParseAs, whether the text comes from a file, a resource or the caller. Serializers are built on
 * first use and kept in one map. Failures come back as false, null, empty text or an empty any.
 */
#include "core/XmlHelper.h"

#include <iconv.h>
#include <regex.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <vector>

#include "core/AchievementInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/Files.h"
#include "engine/core/NumberParse.h"
#include "engine/core/Resources.h"
#include "engine/core/Xml.h"

namespace Rotmarch {

namespace {

constexpr const char* kBadFileName = "输入的文件名有误！";

// Looks at each input byte once, so the ampersand of an entity it has just written is not escaped
// again. Bytes of multi-byte UTF-8 characters never equal these ASCII signs and pass through
// unchanged.
std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string Indent(int depth) {
    // Depth 3 gives 6 spaces. Depth must not be negative, as the cast would make it a huge length.
    return std::string(static_cast<size_t>(depth) * 2, ' ');
}

// Just the value is escaped; the name goes out as it is and must be a valid element name.
std::string Leaf(int depth, const char* name, std::string_view value) {
    return Indent(depth) + "<" + name + ">" + Escape(value) + "</" + name + ">\n";
}

// The shortest text that reads back as the same double.
std::string DoubleText(double v) {
    // The longest shortest-form double takes 24 characters, as in -2.2250738585072014e-308, so 32
    // are enough and the error code needs no test. No terminator is written, hence the end pointer
    // below.
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

bool EndsWithXml(const std::filesystem::path& path) {
    std::string s = path.string();
    // With fewer than 4 characters, size() - 4 would wrap round and substr would throw.
    if (s.size() < 4) return false;
    std::string tail = s.substr(s.size() - 4);
    // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
    // above 127 can be in a plain char.
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".xml";
}

// --- the record types of this game ---

std::string WriteItem(const AchievementItem& item, int depth) {
    return Indent(depth) + "<AchievementItem>\n" + Leaf(depth + 1, "Count", DoubleText(item.Count)) +
           Leaf(depth + 1, "Rewards", item.Rewards) + Indent(depth) + "</AchievementItem>\n";
}

// The element names and their nesting must match what ReadInfo and ReadItem look up, or saved
// values are lost on loading.
std::string WriteInfo(const AchievementInfo& info, int depth) {
    std::string s = Indent(depth) + "<AchievementInfo>\n";
    s += Leaf(depth + 1, "AchiveType", AchievementTypeName(info.AchiveType));
    s += Leaf(depth + 1, "Name", info.Name);
    s += Leaf(depth + 1, "Desc", info.Desc);
    s += Indent(depth + 1) + "<AchiItems>\n";
    for (const AchievementItem& item : info.AchiItems) s += WriteItem(item, depth + 2);
    s += Indent(depth + 1) + "</AchiItems>\n";
    return s + Indent(depth) + "</AchievementInfo>\n";
}

std::string WriteInfoList(const std::vector<AchievementInfo>& list, int depth) {
    std::string s = Indent(depth) + "<ArrayOfAchievementInfo>\n";
    for (const AchievementInfo& info : list) s += WriteInfo(info, depth + 1);
    return s + Indent(depth) + "</ArrayOfAchievementInfo>\n";
}

// Returns false so that a reader can store its reason and leave in one statement; a null error
// drops the reason.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// An absent child leaves the field at its default, while a Count that is present must parse. On
// failure the record may be half filled; the callers here then throw it away.
bool ReadItem(const engine::XmlElement& e, AchievementItem& out, std::string* error) {
    if (e.name() != "AchievementItem")
        return Fail(error, "expected <AchievementItem>, found <" + std::string(e.name()) + ">");
    const engine::XmlElement count = e.Child("Count");
    if (count && !engine::ParseDouble(count.Text(), out.Count))
        return Fail(error, "AchievementItem.Count \"" + count.Text() + "\" is not a number");
    if (const engine::XmlElement rewards = e.Child("Rewards")) out.Rewards = rewards.Text();
    return true;
}

// Children are found by name, so their order does not matter, unknown ones are ignored and absent
// ones keep the defaults. A bad item fails the whole record.
bool ReadInfo(const engine::XmlElement& e, AchievementInfo& out, std::string* error) {
    if (e.name() != "AchievementInfo")
        return Fail(error, "expected <AchievementInfo>, found <" + std::string(e.name()) + ">");
    if (const engine::XmlElement type = e.Child("AchiveType")) {
        const std::string name(engine::TrimWhiteSpace(type.Text()));
        bool found = false;
        // The kind is found by comparing the text with the names of values 1 to 8, so a kind
        // numbered 9 would be refused until this bound is raised.
        for (int v = 1; v <= 8 && !found; ++v)
            if (AchievementTypeName(static_cast<AchievementType>(v)) == name) {
                out.AchiveType = static_cast<AchievementType>(v);
                found = true;
            }
        if (!found)
            return Fail(error, "AchievementInfo.AchiveType \"" + name + "\" is not an achievement kind");
    }
    if (const engine::XmlElement name = e.Child("Name")) out.Name = name.Text();
    if (const engine::XmlElement desc = e.Child("Desc")) out.Desc = desc.Text();
    if (const engine::XmlElement items = e.Child("AchiItems")) {
        for (const engine::XmlElement& child : items.Children()) {
            AchievementItem item;
            if (!ReadItem(child, item, error)) return false;
            out.AchiItems.push_back(std::move(item));
        }
    }
    return true;
}

template <class T>
XmlSerializer Make(std::string root, std::string (*write)(const T&, int),
                   bool (*read)(const engine::XmlElement&, T&, std::string*)) {
    // Hides the record type behind void pointers and std::any, so that serializers of different
    // types fit in one map. The pointer given to write must point to the very type the serializer
    // was looked up with, as the cast cannot check it.
    XmlSerializer s;
    s.rootName = std::move(root);
    s.write = [write](const void* record, int depth) { return write(*static_cast<const T*>(record), depth); };
    s.read = [read](const engine::XmlElement& e, std::string* error) -> std::any {
        T record{};
        // An empty any stands for failure. A successful read always holds a value, even if that is
        // a list without entries.
        if (!read(e, record, error)) return {};
        return record;
    };
    return s;
}

// One bad child fails the whole list; a root without children is a valid empty list.
bool ReadInfoList(const engine::XmlElement& e, std::vector<AchievementInfo>& out, std::string* error) {
    if (e.name() != "ArrayOfAchievementInfo")
        return Fail(error, "expected <ArrayOfAchievementInfo>, found <" + std::string(e.name()) + ">");
    for (const engine::XmlElement& child : e.Children()) {
        AchievementInfo info;
        if (!ReadInfo(child, info, error)) return false;
        out.push_back(std::move(info));
    }
    return true;
}

// The fixed list: nothing else is ever made from XML.
std::optional<XmlSerializer> Known(std::type_index type) {
    // The root name given here has to equal the element that the write function emits and the read
    // function expects, since lookups by root rely on it.
    if (type == std::type_index(typeid(AchievementItem)))
        return Make<AchievementItem>("AchievementItem", WriteItem, ReadItem);
    if (type == std::type_index(typeid(AchievementInfo)))
        return Make<AchievementInfo>("AchievementInfo", WriteInfo, ReadInfo);
    if (type == std::type_index(typeid(std::vector<AchievementInfo>)))
        return Make<std::vector<AchievementInfo>>("ArrayOfAchievementInfo", WriteInfoList, ReadInfoList);
    return std::nullopt;
}
// Has to list the same types as Known. A type missing here could still be used by its C++ type but
// not be found by root name; one missing there would be logged as refused during each search that
// reaches it.
const std::type_index kKnownTypes[] = {typeid(AchievementItem), typeid(AchievementInfo),
                                       typeid(std::vector<AchievementInfo>)};

// Writes to out just on success, so a failed conversion leaves the caller's string as it was.
bool Convert(std::string_view in, const char* to, const char* from, std::string& out) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    std::string result;
    // iconv takes a pointer to non-const characters, so it works on a copy of the input.
    std::vector<char> src(in.begin(), in.end());
    char* inp = src.data();
    size_t inLeft = src.size();
    char buf[4096];
    bool ok = true;
    // Each pass fills the buffer from its start and iconv moves inp and inLeft on by what it used.
    // For 10000 ASCII bytes turned into UTF-8 the passes append 4096, 4096 and 1808 bytes.
    while (inLeft > 0) {
        char* outp = buf;
        size_t outLeft = sizeof buf;
        const size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
        result.append(buf, static_cast<size_t>(outp - buf));
        // E2BIG means that the buffer is full and another pass will go on; other errors mean input
        // that is invalid or cut short.
        if (r == static_cast<size_t>(-1) && errno != E2BIG) {
            ok = false;
            break;
        }
    }
    iconv_close(cd);
    if (ok) out = std::move(result);
    return ok;
}

// These two spellings skip iconv altogether, so such text is copied without a check that it is
// valid UTF-8.
bool IsUtf8Name(std::string_view enc) {
    std::string e(enc);
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return std::tolower(c); });
    return e == "utf-8" || e == "utf8";
}

}  // namespace

namespace {
// A compiled pattern, kept for the process.
class Pattern {
public:
    Pattern(const char* pattern, bool ignoreCase) {
        // A pattern that fails to compile is remembered here, and FirstGroup then finds nothing
        // instead of using an unusable regex_t.
        ok_ = regcomp(&re_, pattern, REG_EXTENDED | (ignoreCase ? REG_ICASE : 0)) == 0;
    }
    ~Pattern() {
        if (ok_) regfree(&re_);
    }
    // A copy would share the compiled expression's memory, and both destructors would free it.
    Pattern(const Pattern&) = delete;
    Pattern& operator=(const Pattern&) = delete;
    // Group 1 of the first match, or nothing.
    std::optional<std::string> FirstGroup(std::string_view text) const {
        if (!ok_) return std::nullopt;
        const std::string s(text);  // regexec needs a terminated string
        regmatch_t m[2];
        // A group that took no part in the match has offset -1. The search ends at the first zero
        // byte of the text, as regexec works on a C string.
        if (regexec(&re_, s.c_str(), 2, m, 0) != 0 || m[1].rm_so < 0) return std::nullopt;
        // The offsets are the start and one past the end: 30 and 35 give 5 characters.
        return s.substr(static_cast<size_t>(m[1].rm_so), static_cast<size_t>(m[1].rm_eo - m[1].rm_so));
    }

private:
    regex_t re_{};
    bool ok_ = false;
};

// Matched without regard to case, unlike the root pattern below, because element names in XML are
// case-sensitive.
const Pattern& RegEncode() {
    static const Pattern p(XmlHelper::EncodePattern, true);
    return p;
}
const Pattern& RegRootPattern() {
    static const Pattern p(XmlHelper::RegRoot, false);
    return p;
}
}  // namespace

// Text that declares no encoding is taken to be in DefEncoding, so the result is usable without a
// test.
std::string XmlHelper::GetEncoding(std::string_view xml) {
    if (auto enc = RegEncode().FirstGroup(xml)) return *enc;
    return std::string(DefEncoding);
}

// Searches the text with a pattern instead of parsing it, so a name found here does not prove that
// the XML is well formed.
std::string XmlHelper::GetRootElement(std::string_view xml) {
    if (auto root = RegRootPattern().FirstGroup(xml)) return *root;
    engine::Debug::LogError("Invalid XML format!");
    return {};
}

std::map<std::type_index, XmlSerializer>& XmlHelper::Parsers() {
    static std::map<std::type_index, XmlSerializer> parsers;
    return parsers;
}

std::optional<XmlSerializer> XmlHelper::BuildSerializer(std::type_index type) {
    return Known(type);
}

// The pointer stays valid when more serializers are added, because std::map does not move its
// entries. Refusals are not stored, so each request for an unknown type logs again.
const XmlSerializer* XmlHelper::GetSerializer(std::type_index type) {
    auto& parsers = Parsers();
    if (auto it = parsers.find(type); it != parsers.end()) return &it->second;
    std::optional<XmlSerializer> made = BuildSerializer(type);
    if (!made) {
        engine::Debug::LogError(std::string("[XmlHelper] ") + type.name() +
                                " is not a record type of this game; refused");
        return nullptr;
    }
    return &parsers.emplace(type, std::move(*made)).first->second;
}

// Going through GetSerializer builds serializers as a side effect of the search. No match gives
// null without a log line.
const XmlSerializer* XmlHelper::SerializerForRoot(std::string_view rootName) {
    for (const std::type_index& type : kKnownTypes) {
        const XmlSerializer* s = GetSerializer(type);
        if (s && s->rootName == rootName) return s;
    }
    return nullptr;
}

bool XmlHelper::FromUtf8(std::string_view utf8, std::string_view encoding, std::string& out) {
    if (IsUtf8Name(encoding)) {
        out = std::string(utf8);
        return true;
    }
    // The view may lack a terminator, which iconv_open needs, so the name is copied into a string
    // first.
    return Convert(utf8, std::string(encoding).c_str(), "UTF-8", out);
}

bool XmlHelper::ToUtf8(std::string_view bytes, std::string_view encoding, std::string& out) {
    if (IsUtf8Name(encoding)) {
        out = std::string(bytes);
        return true;
    }
    return Convert(bytes, "UTF-8", std::string(encoding).c_str(), out);
}

// The result is UTF-8 whatever encoding the declaration names. Code that stores it must convert it
// as SaveAny does, or the declaration would be untrue.
std::string XmlHelper::SerializeAny(std::type_index type, const void* data, std::string_view encoding) {
    if (!data) return {};
    const XmlSerializer* s = GetSerializer(type);
    if (!s) return {};
    return "<?xml version=\"1.0\" encoding=\"" + std::string(encoding) + "\"?>\n" + s->write(data, 0);
}

// The text is built and converted completely before the file is touched, so a refused type or a
// failed conversion leaves an existing file unchanged.
bool XmlHelper::SaveAny(const Path& path, std::type_index type, const void* data, std::string_view encoding) {
    if (!EndsWithXml(path)) {
        engine::Debug::LogError(std::string(kBadFileName) + " " + path.string());
        return false;
    }
    if (!data) return false;
    const std::string text = SerializeAny(type, data, encoding);
    // Empty means that the type was refused, which is already logged; even an empty list gives a
    // declaration and a root element.
    if (text.empty()) return false;
    std::string bytes;
    if (!FromUtf8(text, encoding, bytes)) {
        engine::Debug::LogError("[XmlHelper] " + path.string() + ": cannot write in the encoding \"" +
                                std::string(encoding) + "\"");
        return false;
    }
    std::string error;
    if (!engine::Files::WriteText(path, bytes, &error)) {
        engine::Debug::LogError("[XmlHelper] " + error);
        return false;
    }
    return true;
}

std::any XmlHelper::ParseAs(std::type_index type, std::string_view xml, std::string_view source) {
    engine::Debug::Log(std::string(xml));
    // Text without a recognisable root stops here, before the parser runs. Whether the root suits
    // the type is decided later by the reader.
    if (GetRootElement(xml).empty()) return {};
    const XmlSerializer* s = GetSerializer(type);
    if (!s) return {};
    engine::XmlDocument doc;
    if (!doc.Parse(xml, source)) {
        engine::Debug::LogError("[XmlHelper] " + doc.error());
        return {};
    }
    std::string error;
    std::any record = s->read(doc.root(), &error);
    // The reader's reason does not say which document it concerns, so the source is put in front.
    if (!record.has_value()) engine::Debug::LogError("[XmlHelper] " + std::string(source) + ": " + error);
    return record;
}

std::any XmlHelper::ParseFileAs(std::type_index type, const Path& path) {
    if (!EndsWithXml(path)) {
        engine::Debug::LogError(std::string(kBadFileName) + " " + path.string());
        return {};
    }
    // Read through a copy, so a writer holding the file cannot change it under the reader.
    const Path copy = path.string() + "temp";
    std::string text, error;
    std::error_code ec;
    // Overwriting lets a copy left by an interrupted run be replaced. For a.xml the copy is
    // a.xmltemp, in the same folder.
    std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec || !engine::Files::ReadText(copy, text, &error)) {
        engine::Debug::LogError("[XmlHelper] " + path.string() + ": " + (ec ? ec.message() : error));
        // Removed after the message is built, because this call overwrites ec.
        std::filesystem::remove(copy, ec);
        return {};
    }
    // The text is already in memory, so a failed removal does not affect the result.
    std::filesystem::remove(copy, ec);
    return ParseAs(type, text, path.string());
}

std::any XmlHelper::ParseResourceAs(std::type_index type, std::string_view name) {
    engine::Debug::Log(std::string(name));
    std::filesystem::path joined;
    std::string error;
    if (!engine::Files::SafeJoin("data", name, joined, &error, true)) {
        engine::Debug::LogError("[XmlHelper] refused the resource name \"" + std::string(name) +
                                "\": " + error);
        return {};
    }
    // The generic form has forward slashes on every platform, so the asset name does not depend on
    // the system's path separator.
    auto asset = engine::Resources::Load<engine::TextAsset>(joined.generic_string());
    if (!asset) {
        engine::Debug::LogError("[XmlHelper] no text asset \"" + joined.generic_string() + "\"");
        return {};
    }
    std::string text = asset->text;
    // The declaration is searched in the raw bytes, before conversion, which works for encodings
    // that keep ASCII characters as single bytes.
    const std::string encoding = GetEncoding(text);
    if (!IsUtf8Name(encoding)) {
        std::string converted;
        if (!ToUtf8(text, encoding, converted)) {
            engine::Debug::LogError("[XmlHelper] " + joined.generic_string() +
                                    ": cannot read the encoding \"" + encoding + "\"");
            return {};
        }
        // Just the bytes change; the declaration inside the text keeps naming the old encoding.
        text = std::move(converted);
    }
    return ParseAs(type, text, joined.generic_string());
}

// The root element decides the type held by the result, so the caller has to test it: an
// AchievementInfo root gives one record, ArrayOfAchievementInfo a vector of them.
std::any XmlHelper::ParseUnknown(std::string_view xml) {
    const std::string root = GetRootElement(xml);
    if (root.empty()) return {};
    // Searches as SerializerForRoot does but keeps the type, which ParseAs needs.
    for (const std::type_index& type : kKnownTypes) {
        const XmlSerializer* s = GetSerializer(type);
        if (s && s->rootName == root) return ParseAs(type, xml, "XML text");
    }
    engine::Debug::LogError("[XmlHelper] <" + root + "> names no record type of this game; refused");
    return {};
}

}  // namespace Rotmarch
