#include "engine/core/Prefs.h"

#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/Files.h"

namespace engine {
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

using Entry = std::variant<int, float, std::string>;

struct Store {
    std::map<std::string, Entry, std::less<>> values;
    fs::path file;
    bool dirty = false;
    bool lastWriteFailed = false;
    // The file was there but could not be read: it may be whole, so it is not written over.
    bool unreadable = false;
};

// Far beyond any real settings file (a few kilobytes): a larger one is not read into memory.
constexpr uint64_t kMaxFileBytes = 16u << 20;

Store& S() {
    static Store s;
    return s;
}

template <class T>
void Set(std::string_view key, T value) {
    auto& s = S();
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        s.values.emplace(std::string(key), Entry(std::move(value)));
    } else {
        if (const T* old = std::get_if<T>(&it->second); old && *old == value) return;
        it->second = Entry(std::move(value));
    }
    s.dirty = true;
}

template <class T>
const T* Get(std::string_view key) {
    auto& s = S();
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

// JSON has no NaN or infinity; they are kept as words so no value set is lost.
Json FloatToJson(float f) {
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    return static_cast<double>(f);
}

bool FloatFromJson(const Json& j, float& out) {
    if (j.is_number()) {
        const double d = j.get<double>();
        if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) return false;
        out = static_cast<float>(d);
        return true;
    }
    if (j.is_string()) {
        const auto& w = j.get_ref<const std::string&>();
        if (w == "nan")
            out = std::numeric_limits<float>::quiet_NaN();
        else if (w == "inf")
            out = std::numeric_limits<float>::infinity();
        else if (w == "-inf")
            out = -std::numeric_limits<float>::infinity();
        else
            return false;
        return true;
    }
    return false;
}

bool IsInt32(const Json& j) {
    if (j.is_number_unsigned())
        return j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
    return j.is_number_integer() && j.get<int64_t>() >= std::numeric_limits<int>::min() &&
           j.get<int64_t>() <= std::numeric_limits<int>::max();
}

std::string Serialize(const Store& s) {
    Json values = Json::object();
    for (const auto& [key, entry] : s.values) {
        if (const int* i = std::get_if<int>(&entry))
            values[key] = {{"int", *i}};
        else if (const float* f = std::get_if<float>(&entry))
            values[key] = {{"float", FloatToJson(*f)}};
        else
            values[key] = {{"string", std::get<std::string>(entry)}};
    }
    const Json doc = {{"version", 1}, {"values", values}};
    // Text that is not valid UTF-8 is written with replacement characters rather than not at all.
    return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Fills values from the file text; false with the problem in error.
bool Parse(const std::string& text, std::map<std::string, Entry, std::less<>>& values, std::string& error) {
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::exception& e) {
        error = e.what();
        return false;
    }
    if (!doc.is_object() || !doc.contains("values") || !doc["values"].is_object()) {
        error = "no \"values\" object";
        return false;
    }
    for (const auto& [key, v] : doc["values"].items()) {
        if (!v.is_object() || v.size() != 1) {
            error = "value of '" + key + "' is not {\"int\"|\"float\"|\"string\": value}";
            return false;
        }
        const std::string& kind = v.begin().key();
        const Json& raw = v.begin().value();
        if (kind == "int" && IsInt32(raw)) {
            values.emplace(key, Entry(static_cast<int>(raw.get<int64_t>())));
        } else if (float f = 0; kind == "float" && FloatFromJson(raw, f)) {
            values.emplace(key, Entry(f));
        } else if (kind == "string" && raw.is_string()) {
            values.emplace(key, Entry(raw.get<std::string>()));
        } else {
            error = "value of '" + key + "' is not a valid " + kind;
            return false;
        }
    }
    return true;
}

// A free name beside the broken file: settings.json.broken-20240307-140509[-2...].
fs::path AsideName(const fs::path& file) {
    const std::string stamp = Clock::LocalNow().Format("yyyyMMdd-HHmmss");
    for (int n = 1;; ++n) {
        fs::path p = file;
        p += ".broken-" + stamp + (n > 1 ? "-" + std::to_string(n) : std::string());
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(p, ec))) return p;
    }
}

bool Write(Store& s) {
    if (s.file.empty()) {
        Debug::LogError("Settings not written: no settings file is open (the engine has not started)");
        return false;
    }
    if (s.unreadable) {
        if (!s.lastWriteFailed)
            Debug::LogError("Settings not written: '" + s.file.string() +
                            "' could not be read at start-up and is not written over in this run");
        s.lastWriteFailed = true;
        return false;
    }
    std::string error;
    const fs::path dir = s.file.parent_path();
    const bool ok = (dir.empty() || Files::CreateDirectories(dir, &error)) &&
                    Files::WriteText(s.file, Serialize(s), &error);
    if (!ok) {
        // Once per run of failures: a read-only disk must not fill the log every frame.
        if (!s.lastWriteFailed) Debug::LogError("Settings not written: " + error);
        s.lastWriteFailed = true;
        return false;
    }
    if (s.lastWriteFailed) Debug::Log("Settings written again to '" + s.file.string() + "'");
    s.lastWriteFailed = false;
    s.dirty = false;
    return true;
}

}  // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) {
    const int* v = Get<int>(key);
    return v ? *v : defaultValue;
}
void Prefs::SetInt(std::string_view key, int value) {
    Set(key, value);
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    const float* v = Get<float>(key);
    return v ? *v : defaultValue;
}
void Prefs::SetFloat(std::string_view key, float value) {
    // NaN never equals itself; store it as a change only when it is new.
    if (std::isnan(value)) {
        const float* old = Get<float>(key);
        if (old && std::isnan(*old)) return;
        auto& s = S();
        s.values.insert_or_assign(std::string(key), Entry(value));
        s.dirty = true;
        return;
    }
    Set(key, value);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* v = Get<std::string>(key);
    return v ? *v : std::string(defaultValue);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

bool Prefs::HasKey(std::string_view key) {
    return S().values.find(key) != S().values.end();
}

void Prefs::DeleteKey(std::string_view key) {
    auto& s = S();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.dirty = true;
}

void Prefs::DeleteAll() {
    auto& s = S();
    if (s.values.empty()) return;
    s.values.clear();
    s.dirty = true;
}

bool Prefs::Save() {
    return Write(S());
}

void Prefs::Open(const fs::path& file) {
    Close();
    auto& s = S();
    s.file = file;
    Files::RemoveStaleTemporaries(file);
    std::error_code ec;
    if (Files::IsDanglingLink(file)) {
        Debug::LogWarning("Settings file '" + file.string() + "' is a link to '" +
                          fs::read_symlink(file, ec).string() +
                          "', which does not exist; starting with empty settings, written there");
        return;
    }
    // First start; a file that cannot even be looked at is taken as unreadable below.
    if (fs::symlink_status(file, ec).type() == fs::file_type::not_found) return;
    std::string text, error;
    bool tooLarge = false;
    std::map<std::string, Entry, std::less<>> values;
    if (!Files::ReadTextUpTo(file, kMaxFileBytes, text, &tooLarge, &error) && !tooLarge) {
        // It may be whole and only unreadable now (permissions, a disk error): leave it as it is.
        Debug::LogError("Settings file cannot be read: " + error +
                        "; starting with empty settings and writing none this run");
        s.unreadable = true;
        return;
    }
    if (!tooLarge && Parse(text, values, error)) {
        s.values = std::move(values);
        return;
    }
    // Keep the broken file for the player or a developer to look at; start empty. A link keeps
    // pointing where it did: its target is what is moved.
    fs::path broken = file;
    Files::ResolveLinks(file, broken);
    const fs::path aside = AsideName(broken);
    fs::rename(broken, aside, ec);
    if (ec) {
        Debug::LogError("Settings file '" + file.string() + "' is broken (" + error +
                        ") and could not be kept aside (" + ec.message() + "); starting with empty settings");
        // It stays where it was: written over, it would be lost.
        s.unreadable = true;
    } else {
        Debug::LogError("Settings file '" + file.string() + "' is broken (" + error + "); kept aside as '" +
                        aside.filename().string() + "', starting with empty settings");
    }
}

void Prefs::Flush() {
    auto& s = S();
    if (s.dirty && !s.file.empty()) Write(s);
}

void Prefs::Close() {
    Flush();
    S() = Store{};
}

const fs::path& Prefs::file() {
    return S().file;
}
bool Prefs::hasUnsavedChanges() {
    return S().dirty;
}

}  // namespace engine
