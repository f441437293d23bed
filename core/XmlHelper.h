#pragma once
// XML text of the game's record types: writing a record to a file, reading one back from text, a
// file or a text asset. Only the record types of this game have a serialiser (a fixed list); any
// other type, or a text whose root element names none of them, is refused with a log line, so data
// never decides what kind of object is made.
//
// The form: the root element is named after the type (a list of T is "ArrayOf" + T), each field
// is a child element named after it, lists hold one element per entry named after the entry type.
#include <any>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace engine {
class XmlElement;
}

namespace Rotmarch {

// Writes and reads one record type.
struct XmlSerializer {
    std::string rootName;
    std::function<std::string(const void* record, int depth)> write;  // the root element's text
    // The record from its root element; an empty any with *error set when a field does not read.
    std::function<std::any(const engine::XmlElement& root, std::string* error)> read;
};

class XmlHelper {
public:
    using Path = std::filesystem::path;

    static constexpr std::string_view DefEncoding = "UTF-8";
    // Patterns (POSIX extended). EncodePattern: the first tag carrying an encoding attribute, group 1
    // its value; RegEncode is the same pattern matched case-insensitively. RegRoot: the name of the
    // first element, "<" and a run of word characters ended by a blank or ">".
    static constexpr const char* EncodePattern =
        "<[^>]*encoding[[:space:]]*=[[:space:]]*[\"']([^\"']+)[\"'][^>]*>";
    static constexpr const char* RegRoot = "<([[:alnum:]_]+)[[:space:]>]";

    // The encoding named by the declaration, else UTF-8.
    static std::string GetEncoding(std::string_view xml);
    // The first element's name; empty (and the error "Invalid XML format!" logged) when there is none.
    static std::string GetRootElement(std::string_view xml);

    // The serialiser of a record type of this game, made on first use and kept; null (one log
    // line) for any other type.
    static const XmlSerializer* GetSerializer(std::type_index type);
    static std::optional<XmlSerializer> BuildSerializer(std::type_index type);
    // The record type whose root element has this name, or null.
    static const XmlSerializer* SerializerForRoot(std::string_view rootName);

    // The XML text of the record (UTF-8 declaration); "" for null or a type without a serialiser.
    template <class T>
    static std::string Serialize(const T* data) {
        return data ? SerializeAny(typeid(T), data, DefEncoding) : std::string();
    }

    // The path must end in ".xml" (any case); false for null data. Creates or replaces the file with
    // the record's text in the encoding (UTF-8 unless given).
    template <class T>
    static bool SaveFile(const Path& path, const T* data, std::string_view encoding = DefEncoding) {
        return SaveAny(path, typeid(T), data, encoding);
    }

    // Reads the text as T; nothing (and a log line) when it has no root element, its root names
    // another type or a field does not read.
    template <class T>
    static std::optional<T> Parse(std::string_view xml) {
        std::any any = ParseAs(typeid(T), xml, "XML text");
        if (T* record = std::any_cast<T>(&any)) return std::move(*record);
        return std::nullopt;
    }
    // The path must end in ".xml"; reads a copy made beside it (path + "temp").
    template <class T>
    static std::optional<T> ParseFile(const Path& path) {
        std::any any = ParseFileAs(typeid(T), path);
        if (T* record = std::any_cast<T>(&any)) return std::move(*record);
        return std::nullopt;
    }
    // The text asset "data/" + name, converted from the encoding its declaration names. The name
    // must stay inside the data folder of the assets.
    template <class T>
    static std::optional<T> ParseFileResource(std::string_view name) {
        std::any any = ParseResourceAs(typeid(T), name);
        if (T* record = std::any_cast<T>(&any)) return std::move(*record);
        return std::nullopt;
    }
    // Reads the text as the record type its root element names, when that is one of this game's;
    // otherwise refused: an empty any and one log line.
    static std::any ParseUnknown(std::string_view xml);

    // Text conversion between UTF-8 and another encoding; false for an unknown encoding or bad bytes.
    static bool FromUtf8(std::string_view utf8, std::string_view encoding, std::string& out);
    static bool ToUtf8(std::string_view bytes, std::string_view encoding, std::string& out);

    // Type-erased forms of the templates above.
    static std::string SerializeAny(std::type_index type, const void* data, std::string_view encoding);
    static bool SaveAny(const Path& path, std::type_index type, const void* data, std::string_view encoding);
    static std::any ParseAs(std::type_index type, std::string_view xml, std::string_view source);
    static std::any ParseFileAs(std::type_index type, const Path& path);
    static std::any ParseResourceAs(std::type_index type, std::string_view name);

private:
    static std::map<std::type_index, XmlSerializer>& Parsers();
};

}  // namespace Rotmarch
